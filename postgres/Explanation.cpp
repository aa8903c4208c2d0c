// SPDX-License-Identifier: MIT
// validador_explicar's JSON: the command line's --json object, less "n".
#include "Documents.h"

#include <JsonWords.h>
#include <Rules.h>
#include <Utf8Sequence.h>

#include <cstring>
#include <string_view>

namespace {

// Returns the position just past the copied bytes, so calls chain. It checks no bound and writes
// no NUL: the caller's buffer must already be large enough.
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
        // Without replacement, a byte from 0x80 up counts as a whole sequence of one and is copied
        // unchanged.
        const core::Utf8Sequence sequence = replaceInvalidUtf8 ? core::utf8SequenceAt(p + i, n - i)
                                                               : core::Utf8Sequence{ 1, true };
        if (sequence.wellFormed)
            std::memcpy(o, p + i, sequence.length);
        else
            std::memcpy(o, "\xef\xbf\xbd", 3);
        o += sequence.wellFormed ? sequence.length : 3;
        // Input moves by the sequence's length, output by what was written, which is three bytes
        // for a replacement.
        i += sequence.length;
    }
    return o;
}

} // namespace

extern "C" std::size_t textExplainRoom(std::size_t length) noexcept
{
    // A control character grows most, from one byte to six. Ten bytes of text get 316: 60 for
    // their escapes, 256 for all the rest, the final NUL included.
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
    // Kind and reason go in without quotes added here, so each must already be a complete JSON
    // value.
    o = put(o, core::kindJson(e.resultado));
    o = put(o, valid ? ",\"valid\":true,\"reason\":" : ",\"valid\":false,\"reason\":");
    o = put(o, core::reasonJson(e.motivo));
    const std::string_view zeros = e.zerosAEsquerda();
    // An absent key, not an empty string, tells that there are no zeros to report.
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
    // The length leaves out the NUL, which is there for readers of C strings.
    return std::size_t(o - json);
}
