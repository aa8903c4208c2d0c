// SPDX-License-Identifier: MIT
#include "Pedido.h"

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
// is not one of them, and the option's name where it takes a value of its
// own. Qt takes them with one dash or two.
int tamanhoDaOpcaoDoQt(const char *arg, const char *&comValor)
{
    comValor = nullptr;
    if (arg[0] != '-')
        return 0;
    const char *nome = arg + (arg[1] == '-' ? 2 : 1);
    for (const char *prefixo : opcoesComIgual) {
        if (std::strncmp(nome, prefixo, std::strlen(prefixo)) == 0)
            return 1;
    }
    for (const OpcaoDoQt &opcao : opcoesDoQt) {
        if (std::strcmp(nome, opcao.nome) == 0) {
            if (!opcao.temValor)
                return 1;
            comValor = opcao.nome;
            return 2;
        }
    }
    return 0;
}

} // namespace

Pedido examinarArgumentos(int argc, const char *const *argv)
{
    Pedido pedido;
    for (int i = 1; i < argc; ++i) {
        const char *comValor = nullptr;
        const int tamanho = tamanhoDaOpcaoDoQt(argv[i], comValor);
        if (tamanho == 0) {
            pedido.linhaDeComando = true;
            return pedido;
        }
        // A value missing at the end is Qt's to ignore.
        const char *valor = comValor && i + 1 < argc ? argv[i + 1] : nullptr;
        if (valor && std::strcmp(comValor, "platform") == 0)
            pedido.plataforma = valor;
        else if (valor && std::strcmp(comValor, "display") == 0)
            pedido.tela = valor;
        else if (valor && std::strcmp(comValor, "platformpluginpath") == 0)
            pedido.pastaDePlataformas = valor;
        i += tamanho - 1;
    }
    return pedido;
}
