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

// The length of the well-formed UTF-8 sequence at p (n > 0 bytes), or 0.
std::size_t sequenceAt(const unsigned char *p, std::size_t n)
{
    const unsigned char b = p[0];
    const auto continuation = [&](std::size_t i, unsigned char low, unsigned char high) {
        return i < n && p[i] >= low && p[i] <= high;
    };
    if (b < 0x80)
        return 1;
    if (b >= 0xc2 && b <= 0xdf)
        return continuation(1, 0x80, 0xbf) ? 2 : 0;
    if (b >= 0xe0 && b <= 0xef) {
        const unsigned char low = b == 0xe0 ? 0xa0 : 0x80;
        const unsigned char high = b == 0xed ? 0x9f : 0xbf;
        return continuation(1, low, high) && continuation(2, 0x80, 0xbf) ? 3 : 0;
    }
    if (b >= 0xf0 && b <= 0xf4) {
        const unsigned char low = b == 0xf0 ? 0x90 : 0x80;
        const unsigned char high = b == 0xf4 ? 0x8f : 0xbf;
        return continuation(1, low, high) && continuation(2, 0x80, 0xbf)
                        && continuation(3, 0x80, 0xbf)
                ? 4
                : 0;
    }
    return 0;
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
    bool inBadRun = false;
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
            inBadRun = false;
            continue;
        }
        const std::size_t length = replaceInvalidUtf8 ? sequenceAt(p + i, n - i) : 1;
        if (length == 0) {
            if (!inBadRun)
                o = put(o, "\xef\xbf\xbd");
            inBadRun = true;
            ++i;
            continue;
        }
        std::memcpy(o, p + i, length);
        o += length;
        i += length;
        inBadRun = false;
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
