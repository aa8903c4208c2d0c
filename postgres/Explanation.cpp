// SPDX-License-Identifier: MIT
// validador_explicar's JSON: the command line's --json object, less "n".
#include "Documents.h"

#include <Rules.h>

#include <cstring>
#include <string_view>

namespace {

const char *kindOf(core::Resultado r)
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

const char *reasonOf(core::Motivo m)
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

// The UTF-8 sequence at p (n > 0 bytes): its length when well formed, or
// the length of its maximal ill-formed subpart (the longest start of a
// well-formed sequence, at least one byte), which is one U+FFFD.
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

char *put(char *out, std::string_view s)
{
    std::memcpy(out, s.data(), s.size());
    return out + s.size();
}

// The string's escapes as the command line writes them.
char *putString(char *o, const unsigned char *p, std::size_t n, bool replaceInvalidUtf8)
{
    static constexpr char hex[] = "0123456789abcdef";
    std::size_t i = 0;
    while (i < n) {
        const unsigned char c = p[i];
        if (c < 0x80) {
            if (c == '"' || c == '\\') {
                *o++ = '\\';
                *o++ = char(c);
            } else if (c == '\n') {
                o = put(o, "\\n");
            } else if (c == '\r') {
                o = put(o, "\\r");
            } else if (c == '\t') {
                o = put(o, "\\t");
            } else if (c < 0x20) {
                o = put(o, "\\u00");
                *o++ = hex[c >> 4];
                *o++ = hex[c & 0xf];
            } else {
                *o++ = char(c);
            }
            ++i;
            continue;
        }
        const Sequence sequence =
                replaceInvalidUtf8 ? sequenceAt(p + i, n - i) : Sequence{ 1, true };
        if (sequence.wellFormed)
            std::memcpy(o, p + i, sequence.length);
        else
            std::memcpy(o, "\xef\xbf\xbd", 3);
        o += sequence.wellFormed ? sequence.length : 3;
        i += sequence.length;
    }
    return o;
}

} // namespace

extern "C" std::size_t textExplainRoom(std::size_t length) noexcept
{
    return 6 * length + 256;
}

extern "C" std::size_t textExplain(const char *text, std::size_t length, bool replaceInvalidUtf8,
                                   char *json) noexcept
{
    const core::Explicacao e = core::explicar(std::string_view(text, length));
    const bool valid = core::valido(e.resultado);
    char *o = put(json, "{\"text\":\"");
    o = putString(o, reinterpret_cast<const unsigned char *>(text), length, replaceInvalidUtf8);
    o = put(o, "\",\"answer\":\"");
    o = put(o, core::titulo(e.resultado));
    o = put(o, "\",\"kind\":");
    o = put(o, kindOf(e.resultado));
    o = put(o, valid ? ",\"valid\":true,\"reason\":" : ",\"valid\":false,\"reason\":");
    o = put(o, reasonOf(e.motivo));
    const std::string_view zeros = e.zerosAEsquerda();
    if (!valid && !zeros.empty()) {
        o = put(o, ",\"leading_zeros\":\"");
        o = put(o, zeros);
        *o++ = '"';
    }
    const std::string_view repair = e.reparado();
    if (!repair.empty()) {
        o = put(o, ",\"repair\":\"");
        o = put(o, repair);
        *o++ = '"';
    }
    *o++ = '}';
    *o = '\0';
    return std::size_t(o - json);
}
