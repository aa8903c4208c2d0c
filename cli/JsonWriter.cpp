// SPDX-License-Identifier: MIT
#include "JsonWriter.h"

#include "Captions.h"
#include "TextEncoding.h"

#include <JsonWords.h>
#include <Utf8Sequence.h>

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
    // Two digits a division: every answer carries its line's number.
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

} // namespace

void JsonWriter::writeWindows1252(Buffer &out, std::string_view text)
{
    std::size_t plain = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const auto b = static_cast<unsigned char>(text[i]);
        if (b < 0x80)
            continue;
        writeString(out, text.substr(plain, i - plain));
        out.append(TextEncoding::utf8Of(b));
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
    // output bytes.
    constexpr std::size_t Piece = 4096;
    std::size_t i = 0;
    while (i < n) {
        const std::size_t pieceEnd = i + Piece < n ? i + Piece : n;
        char *o = out.reserve(6 * (Piece + 4));
        char *const start = o;
        while (i < pieceEnd) {
            if (plainAscii(p[i])) {
                std::size_t j = i + 1;
                while (j + 8 <= pieceEnd && plainAscii8(p + j))
                    j += 8;
                while (j < pieceEnd && plainAscii(p[j]))
                    ++j;
                std::memcpy(o, p + i, j - i);
                o += j - i;
                i = j;
                continue;
            }
            const unsigned char c = p[i];
            if (c < 0x80) {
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
}

void JsonWriter::answer(Buffer &out, const Item &item, Tally &tally) const
{
    if (m_columns.empty() || !item.texts) {
        answerOne(out, item.n, item.text, {}, tally);
        return;
    }
    for (std::size_t t = 0; t < item.textCount; ++t)
        answerOne(out, item.n, item.texts[t], m_columns[t], tally);
}

void JsonWriter::answerOne(Buffer &out, std::uint64_t n, std::string_view text,
                           std::string_view column, Tally &tally) const
{
    const core::Explicacao e = core::explicarSemNumero(text);
    count(tally, e);
    if (!kept(core::valido(e.resultado)))
        return;
    const Caption &caption = Captions::of(e.resultado);

    char *p = out.reserve(64);
    char *const start = p;
    std::memcpy(p, "{\"n\":", 5);
    p = writeNumber(p + 5, n);
    out.commit(std::size_t(p - start));
    out.append(column);
    out.append(",\"text\":\"", 9);

    if (windows1252())
        writeWindows1252(out, text);
    else
        writeString(out, text);

    p = out.reserve(160);
    char *const tail = p;
    std::memcpy(p, "\",\"answer\":\"", 12);
    p += 12;
    std::memcpy(p, caption.text, sizeof caption.text);
    p += caption.size;
    std::memcpy(p, "\",\"kind\":", 9);
    p += 9;
    const std::string_view kind = core::kindJson(e.resultado);
    std::memcpy(p, kind.data(), kind.size());
    p += kind.size();
    const bool valid = core::valido(e.resultado);
    const std::string_view validity =
            valid ? ",\"valid\":true,\"reason\":" : ",\"valid\":false,\"reason\":";
    std::memcpy(p, validity.data(), validity.size());
    p += validity.size();
    const std::string_view reason = core::reasonJson(e.motivo);
    std::memcpy(p, reason.data(), reason.size());
    p += reason.size();
    const std::string_view zeros = e.zerosAEsquerda();
    if (!valid && !zeros.empty()) {
        std::memcpy(p, ",\"leading_zeros\":\"", 18);
        p += 18;
        std::memcpy(p, zeros.data(), zeros.size());
        p += zeros.size();
        *p++ = '"';
    }
    const std::string_view repair = e.reparado();
    if (!repair.empty()) {
        std::memcpy(p, ",\"repair\":\"", 11);
        p += 11;
        std::memcpy(p, repair.data(), repair.size());
        p += repair.size();
        *p++ = '"';
    }
    *p++ = '}';
    *p++ = '\n';
    out.commit(std::size_t(p - tail));
}

bool JsonWriter::numbersTexts() const
{
    return true;
}
