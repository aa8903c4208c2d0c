// SPDX-License-Identifier: MIT
#ifndef CORE_INTHEMASK_H
#define CORE_INTHEMASK_H

#include <cstring>
#include <string_view>

namespace core {

// A valid number in its mask, 000.000.000-00 or 00.000.000/0000-00, its
// letters upper case, written at p (room for 18); says where it ends. The
// groups go in whole, and only a CNPJ can hold letters. The one statement of
// the masks, for the command line's formatado and the database's output.
inline char *inTheMask(std::string_view number, char *p)
{
    const char *n = number.data();
    if (number.size() == 11) {
        std::memcpy(p, n, 3);
        p[3] = '.';
        std::memcpy(p + 4, n + 3, 3);
        p[7] = '.';
        std::memcpy(p + 8, n + 6, 3);
        p[11] = '-';
        std::memcpy(p + 12, n + 9, 2);
        return p + 14;
    }
    char upper[14];
    for (std::size_t i = 0; i < 14; ++i) {
        const char c = n[i];
        upper[i] = char(c - (int(static_cast<unsigned char>(c - 'a') < 26) << 5));
    }
    std::memcpy(p, upper, 2);
    p[2] = '.';
    std::memcpy(p + 3, upper + 2, 3);
    p[6] = '.';
    std::memcpy(p + 7, upper + 5, 3);
    p[10] = '/';
    std::memcpy(p + 11, upper + 8, 4);
    p[15] = '-';
    std::memcpy(p + 16, upper + 12, 2);
    return p + 18;
}

} // namespace core

#endif
