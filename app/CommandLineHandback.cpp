// SPDX-License-Identifier: MIT
#include "CommandLineHandback.h"

#include "SiblingProgram.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>

#include <unistd.h>

// Replaces this process with the sibling command-line program, or reports the failure and returns
// 2.
int handBackToCommandLine(char *argv[])
{
    const std::string path = siblingProgram(VALIDADOR_COMMAND_PROGRAM);
    // A successful execv never returns, so the lines below run only on failure.
    if (!path.empty())
        ::execv(path.c_str(), argv);
    std::fprintf(stderr, "validador: não foi possível executar %s: %s\n",
                 path.empty() ? VALIDADOR_COMMAND_PROGRAM : path.c_str(), std::strerror(errno));
    return 2;
}
