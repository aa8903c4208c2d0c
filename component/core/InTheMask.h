// SPDX-License-Identifier: MIT
#ifndef CORE_INTHEMASK_H
#define CORE_INTHEMASK_H

#include <cstdint>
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
    // Upper case eight bytes at a time, the two words overlapping by two:
    // a byte is a..z when its low seven bits plus 0x1f reach 0x80 and plus
    // 5 do not, and its own high bit is clear. No sum carries into the next
    // byte, so each byte is judged alone, whatever it holds.
    const auto upperCased = [](std::uint64_t w) {
        const std::uint64_t low = w & 0x7f7f7f7f7f7f7f7fu;
        const std::uint64_t lower = (low + 0x1f1f1f1f1f1f1f1fu) & ~(low + 0x0505050505050505u) & ~w
                & 0x8080808080808080u;
        return w ^ (lower >> 2);
    };
    std::uint64_t front;
    std::uint64_t back;
    std::memcpy(&front, n, 8);
    std::memcpy(&back, n + 6, 8);
    front = upperCased(front);
    back = upperCased(back);
    char upper[14];
    std::memcpy(upper, &front, 8);
    std::memcpy(upper + 6, &back, 8);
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
