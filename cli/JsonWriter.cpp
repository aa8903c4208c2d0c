// SPDX-License-Identifier: MIT
#include "JsonWriter.h"

#include "Captions.h"
#include "TextEncoding.h"

namespace {

std::string_view kindOf(core::Resultado r)
{
    switch (r) {
    case core::Resultado::CPFValido:
    case core::Resultado::CPFInvalido:
        return "\"CPF\"";
    case core::Resultado::CNPJValido:
    case core::Resultado::CNPJInvalido:
        return "\"CNPJ\"";
    case core::Resultado::SemDigito:
        break;
    }
    return "null";
}

std::string_view reasonOf(core::Motivo m)
{
    switch (m) {
    case core::Motivo::Nenhum:
        return "null";
    case core::Motivo::SemDigitos:
        return "\"no-digits\"";
    case core::Motivo::PoucosDigitos:
        return "\"too-few-digits\"";
    case core::Motivo::TamanhoDeCnpj:
        return "\"cnpj-length\"";
    case core::Motivo::DigitosRepetidos:
        return "\"repeated-digits\"";
    case core::Motivo::NotacaoCientifica:
        return "\"scientific-notation\"";
    case core::Motivo::CasaDecimal:
        return "\"decimal-part\"";
    case core::Motivo::DigitosVerificadores:
        break;
    }
    return "\"check-digits\"";
}

// The UTF-8 at p (which has n > 0 bytes): a well-formed sequence, or an
// ill-formed one as long as its maximal subpart (the longest start of a
// well-formed sequence, at least one byte), which one U+FFFD stands for, as
// Unicode recommends and Python, browsers and ICU do.
struct Sequence
{
    std::size_t length;
    bool wellFormed;
};

Sequence sequenceAt(const unsigned char *p, std::size_t n)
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

bool plainAscii(unsigned char c)
{
    return c >= 0x20 && c < 0x80 && c != '"' && c != '\\';
}

char *writeNumber(char *p, std::uint64_t n)
{
    char digits[20];
    int count = 0;
    do {
        digits[count++] = char('0' + n % 10);
        n /= 10;
    } while (n != 0);
    while (count > 0)
        *p++ = digits[--count];
    return p;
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
            const Sequence sequence = sequenceAt(p + i, n - i);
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
    const std::string_view kind = kindOf(e.resultado);
    std::memcpy(p, kind.data(), kind.size());
    p += kind.size();
    const bool valid = core::valido(e.resultado);
    const std::string_view validity =
            valid ? ",\"valid\":true,\"reason\":" : ",\"valid\":false,\"reason\":";
    std::memcpy(p, validity.data(), validity.size());
    p += validity.size();
    const std::string_view reason = reasonOf(e.motivo);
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
