// SPDX-License-Identifier: MIT
#ifndef PEDIDO_H
#define PEDIDO_H

// What the arguments ask for, looked at before anything else, without
// allocating: the window (no arguments but Qt's own, such as -platform or
// -style) or the command line (anything else, which may be a usage error).
struct Pedido
{
    bool linhaDeComando = false;
    // A -platform option was among Qt's arguments.
    bool plataformaDada = false;
};

Pedido examinarArgumentos(int argc, const char *const *argv);

#endif // PEDIDO_H
