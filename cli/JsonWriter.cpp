// SPDX-License-Identifier: MIT
#include "JsonWriter.h"

#include "Captions.h"
#include "TextEncoding.h"

#include <JsonWords.h>
#include <Utf8Sequence.h>

#include <cstdlib>

#if defined(__SSE2__) || defined(_M_X64)
#  include <emmintrin.h>
#  define CLI_SSE2
#endif

namespace {

bool plainAscii(unsigned char c)
{
    return c >= 0x20 && c < 0x80 && c != '"' && c != '\\';
}

// Whether all eight bytes at p are plainAscii, a word at a time: no byte
// below 0x20 or from 0x80 on, no quote and no backslash.
bool plainAscii8(const unsigned char *p)
{
    constexpr std::uint64_t ones = 0x0101010101010101u;
    constexpr std::uint64_t highs = 0x8080808080808080u;
    std::uint64_t w;
    std::memcpy(&w, p, sizeof w);
    const auto zeroIn = [](std::uint64_t x) { return (x - ones) & ~x & highs; };
    const std::uint64_t bad = (w & highs) | ((w - 0x20 * ones) & ~w & highs)
            | zeroIn(w ^ ('"' * ones)) | zeroIn(w ^ ('\\' * ones));
    return bad == 0;
}

char *writeNumber(char *p, std::uint64_t n)
{
    // Two digits a division.
    static constexpr char pairs[] = "00010203040506070809101112131415161718192021222324252627282930"
                                    "31323334353637383940414243444546474849"
                                    "50515253545556575859606162636465666768697071727374757677787980"
                                    "81828384858687888990919293949596979899";
    char digits[20];
    int count = 20;
    while (n >= 100) {
        const std::size_t two = std::size_t(n % 100) * 2;
        n /= 100;
        digits[--count] = pairs[two + 1];
        digits[--count] = pairs[two];
    }
    if (n >= 10) {
        digits[--count] = pairs[n * 2 + 1];
        digits[--count] = pairs[n * 2];
    } else {
        digits[--count] = char('0' + n);
    }
    std::memcpy(p, digits + count, std::size_t(20 - count));
    return p + (20 - count);
}

// An escape of an ASCII byte that is not plainAscii.
char *escapeAscii(char *o, unsigned char c)
{
    *o++ = '\\';
    switch (c) {
    case '"':
    case '\\':
        *o++ = char(c);
        break;
    case '\n':
        *o++ = 'n';
        break;
    case '\r':
        *o++ = 'r';
        break;
    case '\t':
        *o++ = 't';
        break;
    default:
        static constexpr char hex[] = "0123456789abcdef";
        *o++ = 'u';
        *o++ = '0';
        *o++ = '0';
        *o++ = hex[c >> 4];
        *o++ = hex[c & 0xf];
        break;
    }
    return o;
}

// The n bytes at p as the contents of a JSON string, at o, which has room
// for six bytes of each, from *at to the first character that starts at
// `stop` or later, left in *at. `singleByte`: the UTF-8 of each byte from
// 0x80 on, in a single-byte encoding; without it bytes that are not UTF-8
// are U+FFFD.
char *escape(char *o, const unsigned char *p, std::size_t n, std::size_t *at, std::size_t stop,
             const char *const *singleByte)
{
    std::size_t i = *at;
    while (i < stop) {
        if (plainAscii(p[i])) {
            std::size_t j = i + 1;
            while (j + 8 <= stop && plainAscii8(p + j))
                j += 8;
            while (j < stop && plainAscii(p[j]))
                ++j;
            std::memcpy(o, p + i, j - i);
            o += j - i;
            i = j;
            continue;
        }
        const unsigned char c = p[i];
        if (c < 0x80) {
            o = escapeAscii(o, c);
            ++i;
            continue;
        }
        if (singleByte) {
            const std::string_view utf8 = singleByte[c - 0x80];
            std::memcpy(o, utf8.data(), utf8.size());
            o += utf8.size();
            ++i;
            continue;
        }
        const core::Utf8Sequence sequence = core::utf8SequenceAt(p + i, n - i);
        if (sequence.wellFormed) {
            std::memcpy(o, p + i, sequence.length);
            o += sequence.length;
        } else {
            std::memcpy(o, "\xef\xbf\xbd", 3);
            o += 3;
        }
        i += sequence.length;
    }
    *at = i;
    return o;
}

// The same for a short text, which may be read up to `readable`: sixteen
// bytes a look, and a text of plain printable ASCII (nearly every one) is
// copied as it was loaded. Where a byte needs more, the rest from it goes
// through escape(); the bytes before it are single characters, so it
// starts on a character's first byte.
char *escapeShort(char *o, const char *text, std::size_t n, const char *readable,
                  const char *const *singleByte)
{
    std::size_t i = 0;
#ifdef CLI_SSE2
    const __m128i space = _mm_set1_epi8(0x20);
    const __m128i quote = _mm_set1_epi8('"');
    const __m128i backslash = _mm_set1_epi8('\\');
    while (i < n && text + i + 16 <= readable) {
        const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i *>(text + i));
        // Signed, a byte from 0x80 on is below 0x20 too.
        const __m128i bad =
                _mm_or_si128(_mm_cmplt_epi8(v, space),
                             _mm_or_si128(_mm_cmpeq_epi8(v, quote), _mm_cmpeq_epi8(v, backslash)));
        unsigned mask = unsigned(_mm_movemask_epi8(bad));
        const std::size_t left = n - i;
        if (left < 16)
            mask &= (1u << left) - 1;
        _mm_storeu_si128(reinterpret_cast<__m128i *>(o), v);
        if (mask != 0) {
            const unsigned plain = unsigned(__builtin_ctz(mask));
            o += plain;
            i += plain;
            break;
        }
        const std::size_t step = left < 16 ? left : 16;
        o += step;
        i += step;
    }
#else
    (void)readable;
#endif
    if (i < n)
        o = escape(o, reinterpret_cast<const unsigned char *>(text), n, &i, n, singleByte);
    return o;
}

// A line's number as ASCII, counted up from one line to the next rather
// than formatted anew, behind "{\"n\":".
class Counter
{
public:
    explicit Counter(std::uint64_t n)
    {
        char *const digitsEnd = m_bytes + Lead;
        char *p = digitsEnd;
        do {
            *--p = char('0' + n % 10);
            n /= 10;
        } while (n != 0);
        m_start = p - 5;
        std::memcpy(m_start, "{\"n\":", 5);
        m_size = std::size_t(digitsEnd - m_start);
    }
    // Copies the object's start, in one piece of 32 bytes.
    char *write(char *o) const
    {
        std::memcpy(o, m_start, 32);
        return o + m_size;
    }
    void next()
    {
        char *p = m_start + m_size - 1;
        while (*p == '9')
            *p-- = '0';
        if (*p == ':') {
            // One more digit: the start moves a byte to the left.
            *p = '1';
            --m_start;
            std::memcpy(m_start, "{\"n\":", 5);
            ++m_size;
        } else {
            ++*p;
        }
    }

private:
    // The start and room for twenty digits, then what a copy of 32 bytes
    // reads past them.
    static constexpr std::size_t Lead = 5 + 20;
    char m_bytes[Lead + 32] = {};
    char *m_start;
    std::size_t m_size;
};

} // namespace

void JsonWriter::writeSingleByte(Buffer &out, std::string_view text, TextEncoding::Encoding from)
{
    std::size_t plain = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const auto b = static_cast<unsigned char>(text[i]);
        if (b < 0x80)
            continue;
        writeString(out, text.substr(plain, i - plain));
        out.append(TextEncoding::utf8Of(b, from));
        plain = i + 1;
    }
    writeString(out, text.substr(plain));
}

void JsonWriter::writeString(Buffer &out, std::string_view text)
{
    const auto *p = reinterpret_cast<const unsigned char *>(text.data());
    const std::size_t n = text.size();
    // A piece at a time, so that a long text goes out through a sink
    // without ever being held twice. Each input byte takes at most six
    // output bytes; a character that starts in a piece ends in it, up to
    // three bytes past it.
    constexpr std::size_t Piece = 4096;
    std::size_t i = 0;
    while (i < n) {
        const std::size_t pieceEnd = i + Piece < n ? i + Piece : n;
        char *const start = out.reserve(6 * (pieceEnd - i + 4));
        char *const o = escape(start, p, n, &i, pieceEnd, nullptr);
        out.commit(std::size_t(o - start));
    }
}

JsonWriter::JsonWriter(const std::vector<std::string> &columns, bool numbered)
{
    // Each column's key and value, ready to be copied.
    for (const std::string &column : columns) {
        Buffer value(column.size() + 16);
        value.append(",\"column\":");
        if (numbered) {
            value.append(column);
        } else {
            value.append('"');
            writeString(value, column);
            value.append('"');
        }
        m_columns.emplace_back(value.view());
    }
    for (int k = 0; k < 3; ++k) {
        for (int r = 0; r < 5; ++r) {
            for (int m = 0; m < Reasons; ++m) {
                const auto expected = static_cast<core::Tipo>(k);
                const auto resultado = static_cast<core::Resultado>(r);
                const auto motivo = static_cast<core::Motivo>(m);
                const Caption &caption = Captions::of(resultado);
                std::string tail = "\",\"answer\":\"";
                tail.append(caption.text, caption.size);
                tail += "\",\"kind\":";
                tail += core::kindJson(resultado);
                if (!core::expectedJson(expected).empty()) {
                    tail += ",\"expected\":";
                    tail += core::expectedJson(expected);
                }
                tail += core::valido(resultado) ? ",\"valid\":true" : ",\"valid\":false";
                tail += ",\"reason\":";
                tail += core::reasonJson(motivo);
                tail += "}\n";
                Tail &slot = m_tails[(k * 5 + r) * Reasons + m];
                if (tail.size() > sizeof slot.text)
                    std::abort();
                std::memset(slot.text, 0, sizeof slot.text);
                std::memcpy(slot.text, tail.data(), tail.size());
                slot.size = tail.size();
            }
        }
    }
}

char *JsonWriter::writeTail(char *p, const core::Explicacao &e, core::Tipo expected) const
{
    const Tail &tail = tailOf(expected, e.resultado, e.motivo);
    std::memcpy(p, tail.text, sizeof tail.text);
    p += tail.size;
    const std::string_view zeros = e.zerosAEsquerda();
    const std::string_view repair = e.reparado();
    if (zeros.empty() && repair.empty())
        return p;
    p -= 2; // before "}\n"
    if (!core::valido(e.resultado) && !zeros.empty()) {
        std::memcpy(p, ",\"leading_zeros\":\"", 18);
        p += 18;
        std::memcpy(p, zeros.data(), zeros.size());
        p += zeros.size();
        *p++ = '"';
    }
    if (!repair.empty()) {
        std::memcpy(p, ",\"repair\":\"", 11);
        p += 11;
        std::memcpy(p, repair.data(), repair.size());
        p += repair.size();
        *p++ = '"';
    }
    *p++ = '}';
    *p++ = '\n';
    return p;
}

void JsonWriter::answer(Buffer &out, const Item &item, Tally &tally) const
{
    if (m_columns.empty() || !item.texts) {
        answerOne(out, item.n, item.text, 0, tally);
        return;
    }
    for (std::size_t t = 0; t < item.textCount; ++t)
        answerOne(out, item.n, item.texts[t], t, tally);
}

void JsonWriter::answer(Buffer &out, const Lines &lines, Tally &tally) const
{
    // Every text is explained, valid or not: a first look by the kernel
    // that answers a run at once would save the explanation of the valid
    // ones only, and cost more than that for the others.
    const char *const readable = lines.readable;
    const char *const *singleByte = TextEncoding::singleByteTable(encoding());
    const core::Tipo kind = kindOf(0);
    Counter n(lines.firstN);
    for (std::size_t i = 0; i < lines.count; ++i, n.next()) {
        const std::string_view text = lines.texts[i];
        const core::Explicacao e = core::explicarSemNumero(text, kind);
        count(tally, e);
        if (!kept(core::valido(e.resultado)))
            continue;
        // The start's 32 bytes, the text's six a byte and sixteen past it,
        // the tail's slot and the two digit keys; never less than a power
        // of two, so that a block's answers, as their buffer doubles from
        // its first reserve, take the megabyte that a block of short lines
        // needs and not twice that.
        const std::size_t need = 32 + 6 * text.size() + 16 + sizeof(Tail) + 64;
        char *const start = out.reserve(need < 512 ? 512 : need);
        char *p = n.write(start);
        std::memcpy(p, ",\"text\":\"", 9);
        p = escapeShort(p + 9, text.data(), text.size(), readable, singleByte);
        p = writeTail(p, e, kind);
        out.commit(std::size_t(p - start));
    }
}

void JsonWriter::answerOne(Buffer &out, std::uint64_t n, std::string_view text,
                           std::size_t column, Tally &tally) const
{
    const core::Tipo kind = kindOf(column);
    const core::Explicacao e = core::explicarSemNumero(text, kind);
    count(tally, e, column);
    if (!kept(core::valido(e.resultado)))
        return;

    char *p = out.reserve(64);
    char *const start = p;
    std::memcpy(p, "{\"n\":", 5);
    p = writeNumber(p + 5, n);
    out.commit(std::size_t(p - start));
    if (column < m_columns.size())
        out.append(m_columns[column]);
    out.append(",\"text\":\"", 9);

    if (encoding() != TextEncoding::Encoding::Utf8)
        writeSingleByte(out, text, encoding());
    else
        writeString(out, text);

    p = out.reserve(sizeof(Tail) + 64);
    char *const tail = p;
    p = writeTail(p, e, kind);
    out.commit(std::size_t(p - tail));
}

bool JsonWriter::numbersTexts() const
{
    return true;
}
