// SPDX-License-Identifier: MIT
#ifndef INPUTSOURCE_H
#define INPUTSOURCE_H

#include "Buffer.h"

#include <cstddef>
#include <cstdint>
#include <string>

// Where the input's bytes come from: standard input, or (for the fuzz
// targets) bytes of the caller's in pieces of its choosing.
class ByteSource
{
public:
    virtual ~ByteSource();
    // The number of bytes read into `bytes` (room for n, at least 1), 0 at
    // the end, or -1 when they cannot be read, with the reason in `error`.
    virtual std::int64_t read(char *bytes, std::size_t n, std::string &error) = 0;
    // Whether a read would return at once.
    virtual bool ready() const = 0;
};

// Standard input as the rest of the command line sees it: a UTF-8 mark at
// its start is dropped; UTF-16 (little- or big-endian) with its mark is
// turned into UTF-8, lone surrogates and an odd last byte into U+FFFD;
// anything else is passed on as bytes, as it came.
class InputSource
{
public:
    // Standard input.
    InputSource();
    // Any other source, which must outlive this one.
    explicit InputSource(ByteSource &bytes);
    // Input known to be UTF-16 without its mark (a mark that matches is
    // still dropped).
    void expectUtf16(bool littleEndian);

    // Reads into `bytes`, which has room for n (at least 1): the number of
    // bytes given, 0 only at the end of the input, or -1 when it cannot be
    // read (see error()).
    std::int64_t read(char *bytes, std::size_t n);

    // Whether a read would return at once.
    bool ready() const;

    // Whether the input began with a mark, UTF-8 or UTF-16.
    bool hadMark() const
    {
        return m_encoding != Encoding::Bytes && m_encoding != Encoding::Unknown;
    }
    // Whether what read() gives is the input's own bytes after any mark, so
    // that the rest may as well be read from the file by offset.
    bool givesBytesAsRead() const
    {
        return m_encoding == Encoding::Bytes || m_encoding == Encoding::Utf8;
    }
    // Where in standard input the bytes read() has given end, for input
    // given as read: the bytes taken less those held back for later reads.
    std::uint64_t givenThrough() const { return m_consumed - (m_spillEnd - m_spillAt); }
    // The bytes taken from standard input so far.
    std::uint64_t consumed() const { return m_consumed; }
    const std::string &error() const { return m_error; }

private:
    enum class Encoding { Unknown, Bytes, Utf8, Utf16le, Utf16be };

    // As read(), with room for at least SpillRoom bytes.
    std::int64_t readInto(char *bytes, std::size_t n);
    std::int64_t readRaw(char *bytes, std::size_t n);
    std::int64_t readFirst(char *bytes, std::size_t n);
    std::int64_t readUtf16(char *bytes, std::size_t n);
    // Turns up to `units` of the UTF-16 units held into UTF-8 at `out`;
    // returns its end.
    char *decode(char *out, std::size_t units);

    // Bytes made for a read with too little room for a mark or a UTF-16
    // unit's worth, and given out over the reads that follow.
    static constexpr std::size_t SpillRoom = 16;
    char m_spill[SpillRoom] = {};
    std::size_t m_spillAt = 0;
    std::size_t m_spillEnd = 0;

    ByteSource &m_bytes;
    Encoding m_encoding = Encoding::Unknown;
    Buffer m_raw; // UTF-16 bytes read and not yet turned into UTF-8
    std::uint32_t m_high = 0; // a high surrogate waiting for its low one
    bool m_ended = false;
    std::uint64_t m_consumed = 0;
    std::string m_error;
    Encoding m_expected = Encoding::Unknown;
};

#endif // INPUTSOURCE_H
