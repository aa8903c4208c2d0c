// SPDX-License-Identifier: MIT
#include "CommandLineHandback.h"

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstring>
#include <string>

#include <unistd.h>

int handBackToCommandLine(char *argv[])
{
    char self[PATH_MAX];
    const ssize_t n = ::readlink("/proc/self/exe", self, sizeof self - 1);
    std::string path = n > 0 ? std::string(self, std::size_t(n)) : std::string();
    path.resize(path.rfind('/') + 1);
    // Where the build puts the command, relative to this program: the same
    // in the build tree and under any install prefix.
    path += VALIDADOR_COMMAND_PROGRAM;
    ::execv(path.c_str(), argv);
    std::fprintf(stderr, "validador: não foi possível executar %s: %s\n", path.c_str(),
                 std::strerror(errno));
    return 2;
}
