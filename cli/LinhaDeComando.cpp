// SPDX-License-Identifier: MIT
#include "LinhaDeComando.h"

#include "BatchRunner.h"
#include "Messages.h"
#include "Options.h"
#include "Summary.h"
#include "Terminal.h"

#include <cstring>

namespace {

// Qt's own options, which the window keeps: QGuiApplication's, the X11
// platform's and QApplication's. Each takes one value except the flags.
struct OpcaoDoQt
{
    const char *nome;
    bool temValor;
};

constexpr OpcaoDoQt opcoesDoQt[] = {
    { "platform", true },
    { "platformpluginpath", true },
    { "platformtheme", true },
    { "plugin", true },
    { "qwindowgeometry", true },
    { "geometry", true },
    { "qwindowtitle", true },
    { "title", true },
    { "qwindowicon", true },
    { "icon", true },
    { "session", true },
    { "display", true },
    { "name", true },
    { "style", true },
    { "stylesheet", true },
    { "reverse", false },
    { "testability", false },
    { "widgetcount", false },
    { "sync", false },
    { "nograb", false },
    { "dograb", false },
};

// Of those, the ones also written as -name=value.
constexpr const char *opcoesComIgual[] = { "style=", "stylesheet=", "qmljsdebugger=" };

// How many arguments a Qt option takes up (1 or 2), or 0 where the argument
// is not one of them. Qt takes them with one dash or two.
int tamanhoDaOpcaoDoQt(const char *arg, bool &plataforma)
{
    if (arg[0] != '-')
        return 0;
    const char *nome = arg + (arg[1] == '-' ? 2 : 1);
    for (const char *prefixo : opcoesComIgual) {
        if (std::strncmp(nome, prefixo, std::strlen(prefixo)) == 0)
            return 1;
    }
    for (const OpcaoDoQt &opcao : opcoesDoQt) {
        if (std::strcmp(nome, opcao.nome) == 0) {
            plataforma |= std::strcmp(nome, "platform") == 0;
            return opcao.temValor ? 2 : 1;
        }
    }
    return 0;
}

void avisar(const std::string &mensagem)
{
    const std::string linha = "validador: " + mensagem + '\n';
    Terminal::write(Terminal::Stream::Error, linha.data(), linha.size());
}

int escrever(const std::string &texto, const std::string &seFalhar)
{
    if (Terminal::write(Terminal::Stream::Output, texto.data(), texto.size()))
        return 0;
    avisar(seFalhar);
    return 2;
}

} // namespace

Pedido examinarArgumentos(int argc, const char *const *argv)
{
    Pedido pedido;
    for (int i = 1; i < argc; ++i) {
        const int tamanho = tamanhoDaOpcaoDoQt(argv[i], pedido.plataformaDada);
        if (tamanho == 0) {
            pedido.linhaDeComando = true;
            return pedido;
        }
        i += tamanho - 1;
    }
    return pedido;
}

int executarLinhaDeComando(int argc, char *argv[])
{
    Terminal::attachConsole();
    const Options options = Options::parse(Terminal::arguments(argc, argv));
    if (!options.error.empty()) {
        avisar(options.error);
        return 2;
    }
    switch (options.request) {
    case Options::Request::Help:
        return escrever(Messages::help(), Messages::cannotWriteHelp());
    case Options::Request::HelpAll:
        return escrever(Messages::helpAll(), Messages::cannotWriteHelp());
    case Options::Request::Version:
        return escrever(Messages::version(), Messages::cannotWriteVersion());
    case Options::Request::Check:
        break;
    }

    BatchRunner runner(options);
    const BatchRunner::Result result =
            options.texts.empty() ? runner.checkInput() : runner.checkTexts(options.texts);
    if (options.summary && result.answered)
        writeSummary(result.tally);
    if (result.fault != BatchRunner::Fault::None) {
        avisar(result.message);
        return 2;
    }
    return result.tally.allValid() ? 0 : 1;
}

SemConsole linhaDeComandoSemConsole(int argc, char *argv[])
{
    const Options options = Options::parse(Terminal::arguments(argc, argv));
    if (!options.error.empty())
        return { SemConsole::Tipo::Erro, options.error, 2 };
    switch (options.request) {
    case Options::Request::Help:
        return { SemConsole::Tipo::Texto, Messages::help(), 0 };
    case Options::Request::HelpAll:
        return { SemConsole::Tipo::Texto, Messages::helpAll(), 0 };
    case Options::Request::Version:
        return { SemConsole::Tipo::Texto, Messages::version(), 0 };
    case Options::Request::Check:
        break;
    }
    return { SemConsole::Tipo::UseOConsole, Messages::useTheConsole(), 2 };
}
