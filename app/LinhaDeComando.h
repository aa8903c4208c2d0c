// SPDX-License-Identifier: MIT
#ifndef LINHADECOMANDO_H
#define LINHADECOMANDO_H

// The program's command line: --help, --version and --check [TEXTO...].
// It needs no display and never creates a window.

// What the arguments ask for, looked at before any application object
// exists, without allocating: the window (no arguments but Qt's own, such as
// -platform or -style) or the command line (anything else, which may be a
// usage error).
struct Pedido
{
    bool linhaDeComando = false;
    // A -platform option was among Qt's arguments.
    bool plataformaDada = false;
};

Pedido examinarArgumentos(int argc, const char *const *argv);

// Runs the command line and returns the program's exit status: 0 when every
// text checked was valid (and for --help and --version), 1 when one was not,
// 2 for a usage error or input that cannot be read.
int executarLinhaDeComando(int argc, char *argv[]);

#endif // LINHADECOMANDO_H
