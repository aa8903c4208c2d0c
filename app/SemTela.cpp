// SPDX-License-Identifier: MIT
#include "SemTela.h"

#include "Terminal.h"

#include <QList>
#include <QMutex>
#include <QString>
#include <QtGlobal>

#include <cstdlib>

bool podeHaverTela(bool plataformaDada)
{
#if defined(Q_OS_UNIX) && !defined(Q_OS_DARWIN) && !defined(Q_OS_ANDROID)
    return plataformaDada || !qEnvironmentVariableIsEmpty("DISPLAY")
            || !qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY")
            || !qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM");
#else
    Q_UNUSED(plataformaDada);
    return true;
#endif
}

int semTela()
{
    Terminal::avisar("não há tela onde abrir a janela; para verificar números sem janela, use "
                     "validador --check [TEXTO...]");
    return 1;
}

namespace {

struct Held
{
    QtMsgType type;
    const char *file;
    int line;
    const char *function;
    const char *category;
    QString message;
};

QMutex heldLock;
QList<Held> held;
QtMessageHandler previous = nullptr;

void holdOrLeave(QtMsgType type, const QMessageLogContext &context, const QString &message)
{
    if (type == QtFatalMsg) {
        // The only fatal message Qt gives while the application is made is
        // that no platform could be started. Nothing is cleaned up on the
        // way out: the application object is half made.
        std::_Exit(semTela());
    }
    const QMutexLocker locker(&heldLock);
    held.append({ type, context.file, context.line, context.function, context.category, message });
}

} // namespace

VigiaDaTela::VigiaDaTela()
{
    previous = qInstallMessageHandler(holdOrLeave);
}

VigiaDaTela::~VigiaDaTela()
{
    qInstallMessageHandler(previous);
    QList<Held> messages;
    {
        const QMutexLocker locker(&heldLock);
        messages.swap(held);
    }
    for (const Held &h : std::as_const(messages)) {
        const QMessageLogContext context(h.file, h.line, h.function, h.category);
        qt_message_output(h.type, context, h.message);
    }
}
