// SPDX-License-Identifier: MIT
#ifndef CORE_PLAINNUMBER_H
#define CORE_PLAINNUMBER_H

#include <cstddef>
#include <cstdint>
#include <cstring>

namespace core {

// Whether the eight bytes of w are all ASCII digits: each byte minus '0'
// (as an exclusive or) must leave no high nibble and stay below 10. A sum
// can carry into the next byte only from a byte already found wrong.
inline bool eightDigits(std::uint64_t w)
{
    const std::uint64_t x = w ^ 0x3030303030303030u;
    return ((x & 0xf0f0f0f0f0f0f0f0u) | ((x + 0x0606060606060606u) & 0x1010101010101010u)) == 0;
}

// Whether the n bytes at d (8 to 16) are all ASCII digits, in two words
// that overlap where n is under 16.
inline bool allDigits(const char *d, std::size_t n)
{
    std::uint64_t front;
    std::uint64_t back;
    std::memcpy(&front, d, 8);
    std::memcpy(&back, d + n - 8, 8);
    return eightDigits(front) && eightDigits(back);
}

// The digits of a text that is a number and nothing else, as most cells of
// a file are: 11 or 14 digits alone, or in their mask 000.000.000-00 or
// 00.000.000/0000-00. Gathers them at d (room for 14) and says how many;
// 0 for any other text, which the callers then look at the long way.
inline std::size_t plainNumberDigits(const char *t, std::size_t length, char *d)
{
    std::size_t n = 0;
    if (length == 11 || length == 14) {
        std::memcpy(d, t, length);
        if (allDigits(d, length))
            return length;
        if (length != 14 || t[3] != '.' || t[7] != '.' || t[11] != '-')
            return 0;
        std::memcpy(d + 3, t + 4, 3);
        std::memcpy(d + 6, t + 8, 3);
        std::memcpy(d + 9, t + 12, 2);
        n = 11;
    } else if (length == 18 && t[2] == '.' && t[6] == '.' && t[10] == '/' && t[15] == '-') {
        std::memcpy(d, t, 2);
        std::memcpy(d + 2, t + 3, 3);
        std::memcpy(d + 5, t + 7, 3);
        std::memcpy(d + 8, t + 11, 4);
        std::memcpy(d + 12, t + 16, 2);
        n = 14;
    } else {
        return 0;
    }
    return allDigits(d, n) ? n : 0;
}

} // namespace core

#endif // CORE_PLAINNUMBER_H
