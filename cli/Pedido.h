// SPDX-License-Identifier: MIT
#ifndef PEDIDO_H
#define PEDIDO_H

// What the arguments ask for, looked at before anything else, without
// allocating: the window (no arguments but Qt's own, such as -platform or
// -style) or the command line (anything else, which may be a usage error).
struct Pedido
{
    bool linhaDeComando = false;
    // For the window: the values of Qt's options that say where it is to be
    // shown, -platform, -display and -platformpluginpath, where given (the
    // last of each, as Qt takes it), pointing into the arguments.
    const char *plataforma = nullptr;
    const char *tela = nullptr;
    const char *pastaDePlataformas = nullptr;
};

Pedido examinarArgumentos(int argc, const char *const *argv);

#endif // PEDIDO_H
