// SPDX-License-Identifier: MIT
#include "SiblingProgram.h"

#include <climits>

#include <unistd.h>

// Reads this program's path from /proc/self/exe, keeps it through the last slash and appends the
// relative path.
std::string siblingProgram(const char *relative)
{
    char self[PATH_MAX];
    const ssize_t n = ::readlink("/proc/self/exe", self, sizeof self - 1);
    if (n <= 0)
        return {};
    std::string path(self, std::size_t(n));
    path.resize(path.rfind('/') + 1);
    return path + relative;
}
