// SPDX-License-Identifier: MIT
#ifndef LINHADECOMANDO_H
#define LINHADECOMANDO_H

#include "Pedido.h"

#include <string>

// The program's command line: --help, --version, --check and the bulk
// options. Plain C++, no Qt: it needs no display and never opens a window.

// Runs the command line and returns the program's exit status: 0 when every
// text checked was valid (and for --help and --version), 1 when one was not,
// 2 for a usage error, input that cannot be read or output that cannot be
// written.
int executarLinhaDeComando(int argc, char *argv[]);

// For a window program that cannot show the command line's output (Windows,
// with nothing redirected): what it would have shown, and its status.
struct SemConsole
{
    enum class Tipo { Texto, Erro, UseOConsole } tipo;
    std::string texto;
    int status;
};
SemConsole linhaDeComandoSemConsole(int argc, char *argv[]);

#endif // LINHADECOMANDO_H
