// SPDX-License-Identifier: MIT
#include "InputSource.h"

#include "Terminal.h"

#include <algorithm>
#include <cstring>

namespace {

constexpr char Utf8Mark[] = "\xef\xbb\xbf";

char *putUtf8(char *o, std::uint32_t c)
{
    if (c < 0x80) {
        *o++ = char(c);
    } else if (c < 0x800) {
        *o++ = char(0xc0 | c >> 6);
        *o++ = char(0x80 | (c & 0x3f));
    } else if (c < 0x10000) {
        *o++ = char(0xe0 | c >> 12);
        *o++ = char(0x80 | (c >> 6 & 0x3f));
        *o++ = char(0x80 | (c & 0x3f));
    } else {
        *o++ = char(0xf0 | c >> 18);
        *o++ = char(0x80 | (c >> 12 & 0x3f));
        *o++ = char(0x80 | (c >> 6 & 0x3f));
        *o++ = char(0x80 | (c & 0x3f));
    }
    return o;
}

constexpr std::uint32_t Replacement = 0xfffd;

// The UTF-16 bytes asked for at a time.
constexpr std::size_t RawRead = std::size_t(64) << 10;

// Whether the bytes so far could still become the given mark.
bool startOf(const char *bytes, std::size_t n, const char *mark, std::size_t length)
{
    return n < length && std::memcmp(bytes, mark, n) == 0;
}

class StandardInput final : public ByteSource
{
public:
    std::int64_t read(char *bytes, std::size_t n, std::string &error) override
    {
        return Terminal::read(bytes, n, error);
    }
    bool ready() const override { return Terminal::inputReady(); }
};

StandardInput standardInput;

} // namespace

ByteSource::~ByteSource() = default;

InputSource::InputSource() : m_bytes(standardInput) { }

InputSource::InputSource(ByteSource &bytes) : m_bytes(bytes) { }

void InputSource::expectUtf16(bool littleEndian)
{
    m_expected = littleEndian ? Encoding::Utf16le : Encoding::Utf16be;
}

bool InputSource::ready() const
{
    return m_ended || m_spillAt < m_spillEnd || m_raw.size() >= 2 || m_bytes.ready();
}

std::int64_t InputSource::readRaw(char *bytes, std::size_t n)
{
    const std::int64_t got = m_bytes.read(bytes, n, m_error);
    if (got > 0)
        m_consumed += std::uint64_t(got);
    return got;
}

std::int64_t InputSource::read(char *bytes, std::size_t n)
{
    if (m_spillAt < m_spillEnd) {
        const std::size_t given = std::min(n, m_spillEnd - m_spillAt);
        std::memcpy(bytes, m_spill + m_spillAt, given);
        m_spillAt += given;
        return std::int64_t(given);
    }
    // A mark takes three bytes, a UTF-16 unit up to three of UTF-8 (a pair
    // four) and may bring a replacement before it: with less room than
    // that, the bytes are made aside and given out over this read and the
    // next ones.
    if (n < SpillRoom) {
        const std::int64_t made = readInto(m_spill, SpillRoom);
        if (made <= 0)
            return made;
        m_spillAt = 0;
        m_spillEnd = std::size_t(made);
        return read(bytes, n);
    }
    return readInto(bytes, n);
}

std::int64_t InputSource::readInto(char *bytes, std::size_t n)
{
    switch (m_encoding) {
    case Encoding::Unknown:
        return readFirst(bytes, n);
    case Encoding::Utf16le:
    case Encoding::Utf16be:
        return readUtf16(bytes, n);
    case Encoding::Bytes:
    case Encoding::Utf8:
        break;
    }
    return readRaw(bytes, n);
}

std::int64_t InputSource::readFirst(char *bytes, std::size_t n)
{
    // Enough of the input to tell whether it starts with a mark.
    std::size_t got = 0;
    for (;;) {
        const std::int64_t more = readRaw(bytes + got, n - got);
        if (more < 0)
            return -1;
        got += std::size_t(more);
        const bool couldBeMark = startOf(bytes, got, Utf8Mark, 3)
                || startOf(bytes, got, "\xff\xfe", 2) || startOf(bytes, got, "\xfe\xff", 2);
        if (more == 0 || !couldBeMark)
            break;
    }
    if (m_expected != Encoding::Unknown) {
        m_encoding = m_expected;
        const char *mark = m_expected == Encoding::Utf16le ? "\xff\xfe" : "\xfe\xff";
        const std::size_t skip = got >= 2 && std::memcmp(bytes, mark, 2) == 0 ? 2 : 0;
        m_raw.grow(RawRead);
        m_raw.append(bytes + skip, got - skip);
        m_ended = got == 0;
        return readUtf16(bytes, n);
    }
    if (got >= 3 && std::memcmp(bytes, Utf8Mark, 3) == 0) {
        m_encoding = Encoding::Utf8;
        std::memmove(bytes, bytes + 3, got - 3);
        if (got == 3)
            return readRaw(bytes, n);
        return std::int64_t(got - 3);
    }
    if (got >= 2 && (std::memcmp(bytes, "\xff\xfe", 2) == 0 || std::memcmp(bytes, "\xfe\xff", 2) == 0)) {
        m_encoding = bytes[0] == '\xff' ? Encoding::Utf16le : Encoding::Utf16be;
        m_raw.grow(RawRead);
        m_raw.append(bytes + 2, got - 2);
        return readUtf16(bytes, n);
    }
    m_encoding = Encoding::Bytes;
    return std::int64_t(got);
}

std::int64_t InputSource::readUtf16(char *bytes, std::size_t n)
{
    // A unit takes at most three bytes of UTF-8 (a pair of them, four), and
    // a high surrogate held from before and an odd last byte may add one
    // replacement each: n is at least SpillRoom, room for two units' worth.
    const std::size_t units = (n - 8) / 3;
    for (;;) {
        // What is held is turned first: reading more might wait. What is
        // read is as much as the holding buffer takes, whatever the room
        // given here: a read of zero bytes is then only ever the end.
        if (m_raw.size() < 2 && !m_ended) {
            const std::size_t want = RawRead - m_raw.size();
            const std::int64_t got = readRaw(m_raw.reserve(want), want);
            if (got < 0)
                return -1;
            m_raw.commit(std::size_t(got));
            m_ended = got == 0;
        }
        char *end = decode(bytes, units);
        const std::size_t made = std::size_t(end - bytes);
        if (made > 0 || (m_ended && m_raw.size() == 0 && m_high == 0))
            return std::int64_t(made);
    }
}

char *InputSource::decode(char *out, std::size_t units)
{
    const auto *p = reinterpret_cast<const unsigned char *>(m_raw.data());
    const std::size_t pairs = m_raw.size() / 2 < units ? m_raw.size() / 2 : units;
    const bool atEnd = m_ended && pairs == m_raw.size() / 2;
    const bool little = m_encoding == Encoding::Utf16le;
    for (std::size_t i = 0; i < pairs; ++i) {
        const std::uint32_t unit = little ? std::uint32_t(p[2 * i] | p[2 * i + 1] << 8)
                                          : std::uint32_t(p[2 * i] << 8 | p[2 * i + 1]);
        if (m_high != 0) {
            if (unit >= 0xdc00 && unit <= 0xdfff) {
                out = putUtf8(out, 0x10000 + ((m_high - 0xd800) << 10) + (unit - 0xdc00));
                m_high = 0;
                continue;
            }
            out = putUtf8(out, Replacement);
            m_high = 0;
        }
        if (unit >= 0xd800 && unit <= 0xdbff)
            m_high = unit;
        else if (unit >= 0xdc00 && unit <= 0xdfff)
            out = putUtf8(out, Replacement);
        else
            out = putUtf8(out, unit);
    }
    const std::size_t left = m_raw.size() - 2 * pairs;
    std::memmove(m_raw.data(), m_raw.data() + 2 * pairs, left);
    m_raw.resize(left);
    const bool odd = left == 1;
    if (atEnd) {
        if (m_high != 0)
            out = putUtf8(out, Replacement);
        if (odd)
            out = putUtf8(out, Replacement);
        m_high = 0;
        m_raw.clear();
    }
    return out;
}
