// SPDX-License-Identifier: MIT
#include "Pedido.h"

#include <cstring>

namespace {

// Qt's own options, which the window keeps, in one list: those that Qt 6's
// QGuiApplication documents (its constructor's reference), those the xcb
// platform reads (QXcbIntegration's constructor: -display, -name, -visual,
// -nograb, -dograb) and those QApplication documents (its constructor's
// reference). Qt takes each with one dash or two.
enum class Forma {
    Sinal, // -reverse
    ComValor, // -platform xcb
    ComValorOuIgual, // -style fusion, -style=fusion
    SoComIgual, // -qmljsdebugger=port:1234
};

struct OpcaoDoQt
{
    const char *nome;
    Forma forma;
};

constexpr OpcaoDoQt opcoesDoQt[] = {
    // QGuiApplication
    { "platform", Forma::ComValor },
    { "platformpluginpath", Forma::ComValor },
    { "platformtheme", Forma::ComValor },
    { "plugin", Forma::ComValor },
    { "qmljsdebugger", Forma::SoComIgual },
    { "qwindowgeometry", Forma::ComValor },
    { "geometry", Forma::ComValor },
    { "qwindowtitle", Forma::ComValor },
    { "title", Forma::ComValor },
    { "qwindowicon", Forma::ComValor },
    { "icon", Forma::ComValor },
    { "reverse", Forma::Sinal },
    { "session", Forma::ComValor },
    { "testability", Forma::Sinal },
    // the xcb platform
    { "display", Forma::ComValor },
    { "name", Forma::ComValor },
    { "visual", Forma::ComValor },
    { "nograb", Forma::Sinal },
    { "dograb", Forma::Sinal },
    { "sync", Forma::Sinal },
    // QApplication
    { "style", Forma::ComValorOuIgual },
    { "stylesheet", Forma::ComValorOuIgual },
    { "widgetcount", Forma::Sinal },
};

// How many arguments a Qt option takes up (1 or 2), or 0 where the argument
// is not one of them, and the option's name where it takes the next
// argument as its value.
int tamanhoDaOpcaoDoQt(const char *arg, const char *&comValor)
{
    comValor = nullptr;
    if (arg[0] != '-')
        return 0;
    const char *nome = arg + (arg[1] == '-' ? 2 : 1);
    for (const OpcaoDoQt &opcao : opcoesDoQt) {
        const std::size_t tamanho = std::strlen(opcao.nome);
        if (std::strncmp(nome, opcao.nome, tamanho) != 0)
            continue;
        const char depois = nome[tamanho];
        const bool igual = opcao.forma == Forma::ComValorOuIgual || opcao.forma == Forma::SoComIgual;
        if (depois == '=' && igual)
            return 1;
        if (depois != '\0' || opcao.forma == Forma::SoComIgual)
            continue;
        if (opcao.forma == Forma::Sinal)
            return 1;
        comValor = opcao.nome;
        return 2;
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
