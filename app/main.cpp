// SPDX-License-Identifier: MIT
#include "Inicio.h"
#include "Pedido.h"
#include "SemTela.h"
#include "Validador.h"

#include <QtGlobal>

#ifdef Q_OS_WIN
#  include "CommandLineBox.h"
#  include "LinhaDeComando.h"

#  include <windows.h>
#else
#  include "CommandLineHandback.h"
#endif

#include <QApplication>

#include <cstdio>

#include <optional>

#ifdef Q_OS_WIN
namespace {

// The window program has left the console it was started from, whose
// prompt is back: Qt's messages go to the debugger (DebugView, a debugger's
// output), never to that console. VALIDADOR_DEBUG=1 sends them to the
// standard error instead, for whoever looks into a problem.
void toTheDebugger(QtMsgType type, const QMessageLogContext &context, const QString &message)
{
    const QString line = qFormatLogMessage(type, context, message) + QLatin1Char('\n');
    if (qEnvironmentVariableIntValue("VALIDADOR_DEBUG")) {
        const QByteArray bytes = line.toLocal8Bit();
        std::fwrite(bytes.constData(), 1, size_t(bytes.size()), stderr);
        std::fflush(stderr);
        return;
    }
    OutputDebugStringW(reinterpret_cast<const wchar_t *>(line.utf16()));
}

} // namespace
#endif

int main(int argc, char *argv[])
{
    // The command line needs no display: it is told apart before any
    // application object exists.
    const Pedido pedido = examinarArgumentos(argc, argv);
    if (pedido.linhaDeComando) {
#ifdef Q_OS_WIN
        if (!commandLineOutputRedirected())
            return showCommandLineInBox(argc, argv);
        return executarLinhaDeComando(argc, argv);
#else
        return handBackToCommandLine(argv);
#endif
    }
#ifdef Q_OS_WIN
    qInstallMessageHandler(toTheDebugger);
#endif
    const Tela tela = prepararTela(pedido, argv[0]);
    if (!tela.problema.isEmpty())
        return semTela(tela.problema);

    std::optional<VigiaDaTela> vigia(std::in_place, tela.seQtFalhar);
    QApplication app(argc, argv);
    vigia.reset();
    const std::unique_ptr<TForm1> Form1 = startValidador(app);
    return app.exec();
}
