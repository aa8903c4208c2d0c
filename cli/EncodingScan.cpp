// SPDX-License-Identifier: MIT
#include "EncodingScan.h"

#include "Terminal.h"

#include <Utf8Sequence.h>

#include <cstring>
#include <string>
#include <vector>

namespace EncodingScan {

std::size_t firstHighByte(const char *bytes, std::size_t n)
{
    std::size_t i = 0;
    for (; i + 8 <= n; i += 8) {
        std::uint64_t w;
        std::memcpy(&w, bytes + i, 8);
        if (w & 0x8080808080808080u)
            break;
    }
    for (; i < n; ++i) {
        if (static_cast<unsigned char>(bytes[i]) >= 0x80)
            return i;
    }
    return n;
}

std::size_t firstNotUtf8(const char *bytes, std::size_t n)
{
    const auto *p = reinterpret_cast<const unsigned char *>(bytes);
    std::size_t i = 0;
    for (;;) {
        i += firstHighByte(bytes + i, n - i);
        if (i == n)
            return n;
        const core::Utf8Sequence sequence = core::utf8SequenceAt(p + i, n - i);
        if (!sequence.wellFormed)
            return i;
        i += sequence.length;
    }
}

TextEncoding::Encoding furtherOn(std::string_view held, std::uint64_t from, std::uint64_t end)
{
    constexpr std::size_t Window = std::size_t(64) << 10;
    const std::size_t inHeld = firstHighByte(held.data(), held.size());
    if (inHeld < held.size()) {
        const std::string_view window = held.substr(inHeld, Window);
        // The window may go on past what is held.
        if (window.size() == Window || from >= end)
            return TextEncoding::detect(window);
    }
    // A megabyte a read: the scan runs at the speed the file comes from
    // memory, and the first high byte of a file that has one is usually
    // near its start.
    constexpr std::size_t Chunk = std::size_t(1) << 20;
    std::vector<char> chunk(Chunk + Window);
    std::string error;
    std::string window;
    if (inHeld < held.size())
        window.assign(held.substr(inHeld));
    std::uint64_t at = from;
    while (at < end && (window.empty() || window.size() < Window)) {
        const std::int64_t got = Terminal::readAt(chunk.data(), Chunk, at, error);
        if (got <= 0)
            break;
        const std::size_t n = std::size_t(got);
        at += n;
        if (window.empty()) {
            const std::size_t high = firstHighByte(chunk.data(), n);
            if (high < n)
                window.assign(chunk.data() + high, std::min(Window, n - high));
        } else {
            window.append(chunk.data(), std::min(Window - window.size(), n));
        }
    }
    // Windows moves a file's position with the offset of every read.
    Terminal::seekInput(from);
    return window.empty() ? TextEncoding::Encoding::Utf8 : TextEncoding::detect(window);
}

} // namespace EncodingScan
