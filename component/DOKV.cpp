// SPDX-License-Identifier: MIT
#include "DOKV.h"

#include <QApplication>
#include <QEventLoop>
#include <QMessageBox>
#include <QPointer>
#include <QThread>

#include <atomic>

namespace {

// The box that is open now, if any; touched by the GUI thread only.
QPointer<QMessageBox> openBox;

// Waits, still serving events, until no box of ours is open. A call that
// comes in while a box is open (a worker's, or a timer's on the GUI thread)
// is run inside that box's event loop, and must not open a second box there.
void waitUntilNoBoxIsOpen()
{
    while (openBox && openBox->isVisible()) {
        QEventLoop loop;
        QObject::connect(openBox, &QDialog::finished, &loop, &QEventLoop::quit);
        QObject::connect(openBox, &QObject::destroyed, &loop, &QEventLoop::quit);
        loop.exec();
    }
}

// The box belongs to the active window, so that it opens over it and the focus
// goes back to the window's focused control once it is closed. Where no window
// is active (no window manager, or the program is not in front), the visible
// window that owns the component stands in, so that the box still opens over
// it rather than at the middle of the screen.
QWidget *ownerFor(const QObject *component)
{
    if (QWidget *active = QApplication::activeWindow())
        return active;
    for (const QObject *o = component ? component->parent() : nullptr; o; o = o->parent()) {
        if (auto *widget = qobject_cast<const QWidget *>(o))
            return widget->window()->isVisible() ? widget->window() : nullptr;
    }
    return nullptr;
}

// Runs on the GUI thread. The component may be deleted while the box is open,
// and so may the owner window, which then takes the box with it: both are
// only ever reached through guards.
void show(const Regras::Resposta &resposta, const QPointer<QObject> &component)
{
    waitUntilNoBoxIsOpen();

    const QPointer<QWidget> owner = ownerFor(component.data());
    const bool ownerWasActive = owner && owner->isActiveWindow();
    const QMessageBox::Icon icon = resposta.icone == Regras::Icone::Informacao
            ? QMessageBox::Information
            : QMessageBox::Critical;

    QPointer<QMessageBox> box = new QMessageBox(icon, resposta.titulo.toString(),
                                                resposta.texto.toString(), QMessageBox::Ok, owner);
    box->setWindowModality(Qt::ApplicationModal);
    openBox = box;
    box->exec();
    delete box.data();

    // Most window managers hand the activation back to the owner by
    // themselves; not every platform does.
    if (ownerWasActive && owner && owner->isVisible() && !owner->isActiveWindow())
        owner->activateWindow();
}

} // namespace

TDOKV::TDOKV(QObject *parent) : QObject(parent) { }

QString TDOKV::Text() const
{
    return Texto;
}

void TDOKV::setText(const QString &text)
{
    Texto = text;
}

Regras::Resposta TDOKV::Responder(const QString &texto)
{
    return Regras::resposta(Regras::verificar(texto));
}

void TDOKV::Validar()
{
    const Regras::Resposta resposta = Responder(Texto);

    auto *app = qobject_cast<QApplication *>(QCoreApplication::instance());
    if (!app) {
        static std::atomic_flag warned = ATOMIC_FLAG_INIT;
        if (!warned.test_and_set())
            qWarning("TDOKV::Validar: no QApplication exists, so no message box can be shown");
        return;
    }

    // From here on the component is reached only through this guard: it may
    // be deleted while its box is open.
    const QPointer<QObject> self(this);
    if (QThread::currentThread() == app->thread()) {
        show(resposta, self);
        return;
    }
    QMetaObject::invokeMethod(
            app, [&resposta, &self] { show(resposta, self); }, Qt::BlockingQueuedConnection);
}

QString TDOKV::ExtrairDigitos(const QString &s)
{
    return Regras::extrairDigitos(s);
}

bool TDOKV::ValidarCPF(const QString &d)
{
    return Regras::validarCPF(d);
}

bool TDOKV::ValidarCNPJ(const QString &d)
{
    return Regras::validarCNPJ(d);
}

std::optional<bool> TDOKV::ValidarCNPJAlfanumerico(const QString &texto)
{
    return Regras::validarCNPJAlfanumerico(texto);
}
