// SPDX-License-Identifier: MIT
// libFuzzer target for the command line's UTF-16 reader: the fuzzer's
// bytes behind a byte-order mark, handed to the reader in pieces of random
// sizes and read back with a random room each time (one byte and up), held
// against a plain decoder written here: every unit, in order, lone
// surrogates and an odd last byte as U+FFFD, and a read of nothing only at
// the end.

#include "InputSource.h"

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>

namespace {

struct Random
{
    std::uint32_t state;
    std::size_t below(std::size_t n)
    {
        state = state * 1103515245u + 12345u;
        return (state >> 16) % n;
    }
};

// The bytes in pieces of random sizes, and never waiting.
class Pieces final : public ByteSource
{
public:
    Pieces(std::string_view bytes, Random &random) : m_bytes(bytes), m_random(random) { }
    std::int64_t read(char *bytes, std::size_t n, std::string &) override
    {
        std::size_t give = 1 + m_random.below(m_random.below(8) == 0 ? 70000 : 300);
        give = give < n ? give : n;
        give = give < m_bytes.size() - m_at ? give : m_bytes.size() - m_at;
        std::memcpy(bytes, m_bytes.data() + m_at, give);
        m_at += give;
        return std::int64_t(give);
    }
    bool ready() const override { return true; }

private:
    std::string_view m_bytes;
    Random &m_random;
    std::size_t m_at = 0;
};

void put(std::string &out, std::uint32_t c)
{
    if (c < 0x80) {
        out += char(c);
    } else if (c < 0x800) {
        out += char(0xc0 | c >> 6);
        out += char(0x80 | (c & 0x3f));
    } else if (c < 0x10000) {
        out += char(0xe0 | c >> 12);
        out += char(0x80 | (c >> 6 & 0x3f));
        out += char(0x80 | (c & 0x3f));
    } else {
        out += char(0xf0 | c >> 18);
        out += char(0x80 | (c >> 12 & 0x3f));
        out += char(0x80 | (c >> 6 & 0x3f));
        out += char(0x80 | (c & 0x3f));
    }
}

std::string decoded(std::string_view bytes, bool little)
{
    std::string out;
    const auto unitAt = [&](std::size_t i) {
        const auto a = static_cast<unsigned char>(bytes[i]), b = static_cast<unsigned char>(bytes[i + 1]);
        return little ? std::uint32_t(a | b << 8) : std::uint32_t(a << 8 | b);
    };
    const std::size_t units = bytes.size() / 2;
    for (std::size_t i = 0; i < units; ++i) {
        const std::uint32_t u = unitAt(2 * i);
        if (u >= 0xd800 && u <= 0xdbff && i + 1 < units) {
            const std::uint32_t next = unitAt(2 * i + 2);
            if (next >= 0xdc00 && next <= 0xdfff) {
                put(out, 0x10000 + ((u - 0xd800) << 10) + (next - 0xdc00));
                ++i;
                continue;
            }
        }
        put(out, u >= 0xd800 && u <= 0xdfff ? 0xfffd : u);
    }
    if (bytes.size() % 2)
        put(out, 0xfffd);
    return out;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *bytes, std::size_t size)
{
    if (size < 2)
        return 0;
    const bool little = bytes[0] & 1;
    Random random{ std::uint32_t(bytes[1]) * 2654435761u + 7 };
    std::string input = little ? "\xff\xfe" : "\xfe\xff";
    input.append(reinterpret_cast<const char *>(bytes) + 2, size - 2);

    Pieces pieces(input, random);
    InputSource source(pieces);
    const std::string expected = decoded(std::string_view(input).substr(2), little);
    std::string got;
    char room[70000];
    for (int reads = 0;; ++reads) {
        const std::size_t n = 1 + random.below(random.below(8) == 0 ? sizeof room : 40);
        const std::int64_t made = source.read(room, n);
        if (made < 0 || std::size_t(made) > n)
            std::abort();
        if (made == 0)
            break;
        got.append(room, std::size_t(made));
        if (got.size() > expected.size() || reads > 10000000)
            std::abort();
    }
    if (got != expected || !source.hadMark())
        std::abort();
    return 0;
}
