// SPDX-License-Identifier: MIT
#ifndef CORE_UTF8SEQUENCE_H
#define CORE_UTF8SEQUENCE_H

#include <cstddef>

namespace core {

// The UTF-8 at p, which has n > 0 bytes: a well-formed sequence, or an
// ill-formed one as long as its maximal subpart (the longest start of a
// well-formed sequence, at least one byte), which one U+FFFD stands for, as
// Unicode recommends and Python, browsers and ICU do. The one statement of
// Unicode's table of well-formed sequences for every reader of UTF-8: the JSON
// writers of the command line and of the database, and the look at a file's
// encoding. Inline: the writers call it for every non-ASCII byte.
struct Utf8Sequence
{
    std::size_t length;
    bool wellFormed;
};

inline Utf8Sequence utf8SequenceAt(const unsigned char *p, std::size_t n)
{
    const unsigned char b = p[0];
    if (b < 0x80)
        return { 1, true };
    std::size_t length = 0;
    unsigned char low = 0x80, high = 0xbf; // for the second byte
    if (b >= 0xc2 && b <= 0xdf) {
        length = 2;
    } else if (b >= 0xe0 && b <= 0xef) {
        length = 3;
        low = b == 0xe0 ? 0xa0 : 0x80;
        high = b == 0xed ? 0x9f : 0xbf;
    } else if (b >= 0xf0 && b <= 0xf4) {
        length = 4;
        low = b == 0xf0 ? 0x90 : 0x80;
        high = b == 0xf4 ? 0x8f : 0xbf;
    } else {
        return { 1, false };
    }
    if (n < 2 || p[1] < low || p[1] > high)
        return { 1, false };
    for (std::size_t i = 2; i < length; ++i) {
        if (i >= n || p[i] < 0x80 || p[i] > 0xbf)
            return { i, false };
    }
    return { length, true };
}

} // namespace core

#endif // CORE_UTF8SEQUENCE_H
