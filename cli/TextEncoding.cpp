// SPDX-License-Identifier: MIT
#include "TextEncoding.h"

#include <Utf8Sequence.h>

#include <cstddef>
#include <cstdint>

namespace TextEncoding {

namespace {

// The UTF-8 of Windows-1252's bytes 0x80 to 0xFF.
constexpr const char *windows1252[128] = {
    "\xe2\x82\xac", "\xef\xbf\xbd", "\xe2\x80\x9a", "\xc6\x92",     "\xe2\x80\x9e", "\xe2\x80\xa6",
    "\xe2\x80\xa0", "\xe2\x80\xa1", "\xcb\x86",     "\xe2\x80\xb0", "\xc5\xa0",     "\xe2\x80\xb9",
    "\xc5\x92",     "\xef\xbf\xbd", "\xc5\xbd",     "\xef\xbf\xbd", "\xef\xbf\xbd", "\xe2\x80\x98",
    "\xe2\x80\x99", "\xe2\x80\x9c", "\xe2\x80\x9d", "\xe2\x80\xa2", "\xe2\x80\x93", "\xe2\x80\x94",
    "\xcb\x9c",     "\xe2\x84\xa2", "\xc5\xa1",     "\xe2\x80\xba", "\xc5\x93",     "\xef\xbf\xbd",
    "\xc5\xbe",     "\xc5\xb8",     "\xc2\xa0",     "\xc2\xa1",     "\xc2\xa2",     "\xc2\xa3",
    "\xc2\xa4",     "\xc2\xa5",     "\xc2\xa6",     "\xc2\xa7",     "\xc2\xa8",     "\xc2\xa9",
    "\xc2\xaa",     "\xc2\xab",     "\xc2\xac",     "\xc2\xad",     "\xc2\xae",     "\xc2\xaf",
    "\xc2\xb0",     "\xc2\xb1",     "\xc2\xb2",     "\xc2\xb3",     "\xc2\xb4",     "\xc2\xb5",
    "\xc2\xb6",     "\xc2\xb7",     "\xc2\xb8",     "\xc2\xb9",     "\xc2\xba",     "\xc2\xbb",
    "\xc2\xbc",     "\xc2\xbd",     "\xc2\xbe",     "\xc2\xbf",     "\xc3\x80",     "\xc3\x81",
    "\xc3\x82",     "\xc3\x83",     "\xc3\x84",     "\xc3\x85",     "\xc3\x86",     "\xc3\x87",
    "\xc3\x88",     "\xc3\x89",     "\xc3\x8a",     "\xc3\x8b",     "\xc3\x8c",     "\xc3\x8d",
    "\xc3\x8e",     "\xc3\x8f",     "\xc3\x90",     "\xc3\x91",     "\xc3\x92",     "\xc3\x93",
    "\xc3\x94",     "\xc3\x95",     "\xc3\x96",     "\xc3\x97",     "\xc3\x98",     "\xc3\x99",
    "\xc3\x9a",     "\xc3\x9b",     "\xc3\x9c",     "\xc3\x9d",     "\xc3\x9e",     "\xc3\x9f",
    "\xc3\xa0",     "\xc3\xa1",     "\xc3\xa2",     "\xc3\xa3",     "\xc3\xa4",     "\xc3\xa5",
    "\xc3\xa6",     "\xc3\xa7",     "\xc3\xa8",     "\xc3\xa9",     "\xc3\xaa",     "\xc3\xab",
    "\xc3\xac",     "\xc3\xad",     "\xc3\xae",     "\xc3\xaf",     "\xc3\xb0",     "\xc3\xb1",
    "\xc3\xb2",     "\xc3\xb3",     "\xc3\xb4",     "\xc3\xb5",     "\xc3\xb6",     "\xc3\xb7",
    "\xc3\xb8",     "\xc3\xb9",     "\xc3\xba",     "\xc3\xbb",     "\xc3\xbc",     "\xc3\xbd",
    "\xc3\xbe",     "\xc3\xbf"
};

// The UTF-8 of code page 850's bytes 0x80 to 0xFF (the DOS "Latin-1" of old
// ERP exports, where 0xA1 is \u00ed: "Munic\xa1pio").
constexpr const char *cp850[128] = {
    "\xc3\x87", "\xc3\xbc", "\xc3\xa9", "\xc3\xa2", "\xc3\xa4", "\xc3\xa0",
    "\xc3\xa5", "\xc3\xa7", "\xc3\xaa", "\xc3\xab", "\xc3\xa8", "\xc3\xaf",
    "\xc3\xae", "\xc3\xac", "\xc3\x84", "\xc3\x85", "\xc3\x89", "\xc3\xa6",
    "\xc3\x86", "\xc3\xb4", "\xc3\xb6", "\xc3\xb2", "\xc3\xbb", "\xc3\xb9",
    "\xc3\xbf", "\xc3\x96", "\xc3\x9c", "\xc3\xb8", "\xc2\xa3", "\xc3\x98",
    "\xc3\x97", "\xc6\x92", "\xc3\xa1", "\xc3\xad", "\xc3\xb3", "\xc3\xba",
    "\xc3\xb1", "\xc3\x91", "\xc2\xaa", "\xc2\xba", "\xc2\xbf", "\xc2\xae",
    "\xc2\xac", "\xc2\xbd", "\xc2\xbc", "\xc2\xa1", "\xc2\xab", "\xc2\xbb",
    "\xe2\x96\x91", "\xe2\x96\x92", "\xe2\x96\x93", "\xe2\x94\x82", "\xe2\x94\xa4", "\xc3\x81",
    "\xc3\x82", "\xc3\x80", "\xc2\xa9", "\xe2\x95\xa3", "\xe2\x95\x91", "\xe2\x95\x97",
    "\xe2\x95\x9d", "\xc2\xa2", "\xc2\xa5", "\xe2\x94\x90", "\xe2\x94\x94", "\xe2\x94\xb4",
    "\xe2\x94\xac", "\xe2\x94\x9c", "\xe2\x94\x80", "\xe2\x94\xbc", "\xc3\xa3", "\xc3\x83",
    "\xe2\x95\x9a", "\xe2\x95\x94", "\xe2\x95\xa9", "\xe2\x95\xa6", "\xe2\x95\xa0", "\xe2\x95\x90",
    "\xe2\x95\xac", "\xc2\xa4", "\xc3\xb0", "\xc3\x90", "\xc3\x8a", "\xc3\x8b",
    "\xc3\x88", "\xc4\xb1", "\xc3\x8d", "\xc3\x8e", "\xc3\x8f", "\xe2\x94\x98",
    "\xe2\x94\x8c", "\xe2\x96\x88", "\xe2\x96\x84", "\xc2\xa6", "\xc3\x8c", "\xe2\x96\x80",
    "\xc3\x93", "\xc3\x9f", "\xc3\x94", "\xc3\x92", "\xc3\xb5", "\xc3\x95",
    "\xc2\xb5", "\xc3\xbe", "\xc3\x9e", "\xc3\x9a", "\xc3\x9b", "\xc3\x99",
    "\xc3\xbd", "\xc3\x9d", "\xc2\xaf", "\xc2\xb4", "\xc2\xad", "\xc2\xb1",
    "\xe2\x80\x97", "\xc2\xbe", "\xc2\xb6", "\xc2\xa7", "\xc3\xb7", "\xc2\xb8",
    "\xc2\xb0", "\xc2\xa8", "\xc2\xb7", "\xc2\xb9", "\xc2\xb3", "\xc2\xb2",
    "\xe2\x96\xa0", "\xc2\xa0"
};

const char *const *tableOf(Encoding e)
{
    return e == Encoding::Cp850 ? cp850 : windows1252;
}

// U+00C0 to U+017F in lower case without accents; empty where the
// character is no letter (x and the division sign).
constexpr const char *folded[0x180 - 0xc0] = {
    "a", "a", "a",  "a",  "a", "a", "ae", "c",  "e",  "e", "e", "e", "i",  "i",  "i", "i", "d", "n",
    "o", "o", "o",  "o",  "o", "",  "o",  "u",  "u",  "u", "u", "y", "th", "ss", "a", "a", "a", "a",
    "a", "a", "ae", "c",  "e", "e", "e",  "e",  "i",  "i", "i", "i", "d",  "n",  "o", "o", "o", "o",
    "o", "",  "o",  "u",  "u", "u", "u",  "y",  "th", "y", "a", "a", "a",  "a",  "a", "a", "c", "c",
    "c", "c", "c",  "c",  "c", "c", "d",  "d",  "d",  "d", "e", "e", "e",  "e",  "e", "e", "e", "e",
    "e", "e", "g",  "g",  "g", "g", "g",  "g",  "g",  "g", "h", "h", "h",  "h",  "i", "i", "i", "i",
    "i", "i", "i",  "i",  "i", "i", "ij", "ij", "j",  "j", "k", "k", "k",  "l",  "l", "l", "l", "l",
    "l", "l", "l",  "l",  "l", "n", "n",  "n",  "n",  "n", "n", "n", "n",  "n",  "o", "o", "o", "o",
    "o", "o", "oe", "oe", "r", "r", "r",  "r",  "r",  "r", "s", "s", "s",  "s",  "s", "s", "s", "s",
    "t", "t", "t",  "t",  "t", "t", "u",  "u",  "u",  "u", "u", "u", "u",  "u",  "u", "u", "u", "u",
    "w", "w", "y",  "y",  "y", "z", "z",  "z",  "z",  "z", "z", "s"
};

} // namespace

std::string_view nameOf(Encoding e)
{
    switch (e) {
    case Encoding::Windows1252:
        return "Windows-1252";
    case Encoding::Cp850:
        return "CP850";
    case Encoding::Utf8:
        break;
    }
    return "UTF-8";
}

const char *const *singleByteTable(Encoding e)
{
    return e == Encoding::Utf8 ? nullptr : tableOf(e);
}

Encoding detect(std::string_view firstBytes)
{
    const auto *p = reinterpret_cast<const unsigned char *>(firstBytes.data());
    const std::size_t n = firstBytes.size();
    bool high = false;
    for (std::size_t i = 0; i < n; ++i) {
        if (p[i] < 0x80)
            continue;
        high = true;
        // A byte of 0x80 or more that starts a well-formed sequence starts a
        // multi-byte one.
        if (core::utf8SequenceAt(p + i, n - i).wellFormed)
            return Encoding::Utf8;
    }
    return high ? Encoding::Windows1252 : Encoding::Utf8;
}

std::string_view utf8Of(unsigned char byte, Encoding from)
{
    return tableOf(from)[byte - 0x80];
}

std::string toUtf8(std::string_view text, Encoding from)
{
    if (from == Encoding::Utf8)
        return std::string(text);
    std::string out;
    out.reserve(text.size() + text.size() / 4);
    for (const char c : text) {
        const auto b = static_cast<unsigned char>(c);
        if (b < 0x80)
            out += c;
        else
            out.append(utf8Of(b, from));
    }
    return out;
}

std::string fromUtf8(std::string_view utf8, Encoding to)
{
    if (to == Encoding::Utf8)
        return std::string(utf8);
    const char *const *table = tableOf(to);
    std::string out;
    for (std::size_t i = 0; i < utf8.size(); ++i) {
        const auto b = static_cast<unsigned char>(utf8[i]);
        if (b < 0x80) {
            out += utf8[i];
            continue;
        }
        // The byte whose character this sequence is: the program's words
        // are Portuguese letters, which both code pages hold.
        const core::Utf8Sequence sequence = core::utf8SequenceAt(
                reinterpret_cast<const unsigned char *>(utf8.data()) + i, utf8.size() - i);
        const std::size_t n = sequence.wellFormed ? sequence.length : 1;
        const std::string_view character = utf8.substr(i, n);
        char found = '?';
        for (int c = 0; c < 128; ++c) {
            if (character == table[c]) {
                found = char(0x80 + c);
                break;
            }
        }
        out += found;
        i += n - 1;
    }
    return out;
}

std::string fold(std::string_view utf8)
{
    std::size_t begin = 0, end = utf8.size();
    while (begin < end && utf8[begin] == ' ')
        ++begin;
    while (end > begin && utf8[end - 1] == ' ')
        --end;
    std::string out;
    for (std::size_t i = begin; i < end; ++i) {
        const auto b = static_cast<unsigned char>(utf8[i]);
        if (b < 0x80) {
            out += b >= 'A' && b <= 'Z' ? char(b - 'A' + 'a') : char(b);
            continue;
        }
        // Two-byte sequences from U+00C0 to U+017F.
        if (b >= 0xc3 && b <= 0xc5 && i + 1 < end) {
            const std::uint32_t c = std::uint32_t((b & 0x1f) << 6)
                    | (static_cast<unsigned char>(utf8[i + 1]) & 0x3f);
            if (c >= 0xc0 && c < 0x180 && *folded[c - 0xc0]) {
                out += folded[c - 0xc0];
                ++i;
                continue;
            }
        }
        out += char(b);
    }
    return out;
}

} // namespace TextEncoding
