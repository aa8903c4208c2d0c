// SPDX-License-Identifier: MIT
#include "Inicio.h"
#include "Pedido.h"
#include "SemTela.h"
#include "Validador.h"

#include <QtGlobal>

#ifdef Q_OS_WIN
#  include "CommandLineBox.h"
#  include "LinhaDeComando.h"
#else
#  include "CommandLineHandback.h"
#endif

#include <QApplication>

#include <optional>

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
    const Tela tela = prepararTela(pedido, argv[0]);
    if (!tela.problema.isEmpty())
        return semTela(tela.problema);

    std::optional<VigiaDaTela> vigia(std::in_place, tela.seQtFalhar);
    QApplication app(argc, argv);
    vigia.reset();
    const std::unique_ptr<TForm1> Form1 = startValidador(app);
    return app.exec();
}
