// SPDX-License-Identifier: MIT
// The `validador` command (validador.com on Windows): the command line
// itself, or, with no option of its own, the window program in its place.

#include "LinhaDeComando.h"
#include "WindowHandover.h"

int main(int argc, char *argv[])
{
    if (!examinarArgumentos(argc, argv).linhaDeComando)
        return handOverToWindow(argc, argv);
    return executarLinhaDeComando(argc, argv);
}
