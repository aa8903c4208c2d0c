// SPDX-License-Identifier: MIT
#include "Documents.h"

#include <CheckDigits.h>
#include <ExactForm.h>
#include <InTheMask.h>
#include <Rules.h>

#include <algorithm>
#include <cstring>
#include <string_view>

namespace {

constexpr int64_t CpfLimit = 100000000000; // 10^11
constexpr int64_t CnpjBaseLimit = 4738381338321616896; // 36^12
constexpr std::size_t CpfMaskLength = 14;
constexpr std::size_t CnpjMaskLength = 18;

bool isSpace(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f';
}

bool isDigitChar(char c)
{
    return core::isDigit(core::unitOf(c));
}

bool isBaseChar(char c)
{
    return isDigitChar(c) || core::isLetter(core::unitOf(c));
}

char upper(char c)
{
    return core::isLower(core::unitOf(c)) ? char(c - 'a' + 'A') : c;
}

// The text without white space at either end.
std::string_view trimmed(const char *text, std::size_t length)
{
    std::size_t begin = 0;
    while (begin < length && isSpace(text[begin]))
        ++begin;
    while (length > begin && isSpace(text[length - 1]))
        --length;
    return { text + begin, length - begin };
}

// Where a mask puts its separators, and which.
struct Mask
{
    std::size_t length;
    const char *layout; // '.', '/' or '-' where a separator goes, 'x' elsewhere
};
constexpr Mask cpfMask = { CpfMaskLength, "xxx.xxx.xxx-xx" };
constexpr Mask cnpjMask = { CnpjMaskLength, "xx.xxx.xxx/xxxx-xx" };

// The number's characters, upper case, where the text is the number alone,
// bare or in its mask; 0 otherwise.
std::size_t numberAlone(DocumentKind kind, std::string_view text, char *out)
{
    const std::size_t size = kind == DocumentCpf ? core::CpfLength : core::CnpjLength;
    const Mask &mask = kind == DocumentCpf ? cpfMask : cnpjMask;
    std::size_t count = 0;
    if (text.size() == size) {
        for (char c : text)
            out[count++] = upper(c);
    } else if (text.size() == mask.length) {
        for (std::size_t i = 0; i < mask.length; ++i) {
            if (mask.layout[i] != 'x') {
                if (text[i] != mask.layout[i])
                    return 0;
            } else {
                out[count++] = upper(text[i]);
            }
        }
    } else {
        return 0;
    }
    // A CPF is digits; a CNPJ's base may hold letters, its check digits not.
    const std::size_t lettersUpTo = kind == DocumentCpf ? 0 : core::CnpjBase;
    for (std::size_t i = 0; i < size; ++i) {
        if (i < lettersUpTo ? !isBaseChar(out[i]) : !isDigitChar(out[i]))
            return 0;
    }
    return size;
}

core::Resultado validAnswer(DocumentKind kind)
{
    return kind == DocumentCpf ? core::Resultado::CPFValido : core::Resultado::CNPJValido;
}

// Whether the number's characters (upper case, as numberAlone gives them)
// are valid: digits alone by the rules' steps for a string of digits, which
// is the whole answer for them; a base with letters by the whole answer.
bool holds(DocumentKind kind, const char *characters)
{
    const std::size_t size = kind == DocumentCpf ? core::CpfLength : core::CnpjLength;
    char16_t digits[core::CnpjLength];
    for (std::size_t i = 0; i < size; ++i) {
        if (!isDigitChar(characters[i]))
            return core::verificar(std::string_view(characters, size)) == validAnswer(kind);
        digits[i] = char16_t(characters[i]);
    }
    const std::u16string_view number(digits, size);
    return kind == DocumentCpf ? core::validarCPF(number) : core::validarCNPJ(number);
}

int baseValue(char c)
{
    return isDigitChar(c) ? c - '0' : c - 'A' + 10;
}

int64_t valueOf(DocumentKind kind, const char *characters)
{
    int64_t value = 0;
    if (kind == DocumentCpf) {
        for (std::size_t i = 0; i < core::CpfLength; ++i)
            value = value * 10 + (characters[i] - '0');
    } else {
        for (std::size_t i = 0; i < core::CnpjBase; ++i)
            value = value * 36 + baseValue(characters[i]);
    }
    return value;
}

// The bare characters of a stored value, no NUL.
std::size_t charactersOf(DocumentKind kind, int64_t value, char *out)
{
    if (kind == DocumentCpf) {
        for (std::size_t i = core::CpfLength; i-- > 0; value /= 10)
            out[i] = char('0' + value % 10);
        return core::CpfLength;
    }
    static constexpr char digits36[] = "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ";
    for (std::size_t i = core::CnpjBase; i-- > 0; value /= 36)
        out[i] = digits36[value % 36];
    const auto at = [out](int i) { return out[i] - '0'; };
    out[12] = char('0' + core::cnpjCheckDigit(core::weightedSum<core::cnpjFirstWeights>(at)));
    out[13] = char('0' + core::cnpjCheckDigit(core::weightedSum<core::cnpjSecondWeights>(at)));
    return core::CnpjLength;
}

std::size_t masked(DocumentKind kind, const char *characters, char *out)
{
    const std::size_t size = kind == DocumentCpf ? core::CpfLength : core::CnpjLength;
    char *end = core::inTheMask(std::string_view(characters, size), out);
    *end = '\0';
    return std::size_t(end - out);
}

// The number of this kind that the command line's `formatado` gives for the
// text: the valid number it holds, or the repair of its damage.
void hintFor(DocumentKind kind, const core::Explicacao &e, DocumentReading *reading)
{
    reading->hint[0] = '\0';
    const std::size_t size = kind == DocumentCpf ? core::CpfLength : core::CnpjLength;
    const std::string_view number = e.resultado == validAnswer(kind) ? e.numero() : e.reparado();
    if (number.size() != size)
        return;
    char characters[core::CnpjLength];
    for (std::size_t i = 0; i < size; ++i)
        characters[i] = upper(number[i]);
    // A hint the type would refuse helps nobody: an alphanumeric CNPJ whose
    // digits alone make a valid CPF is answered as that CPF once alone.
    if (!holds(kind, characters))
        return;
    masked(kind, characters, reading->hint);
}

} // namespace

extern "C" bool documentRead(DocumentKind kind, const char *text, std::size_t length,
                             DocumentReading *reading) noexcept
{
    const std::string_view number = trimmed(text, length);
    char characters[core::CnpjLength];
    const std::size_t size = numberAlone(kind, number, characters);
    if (size != 0) {
        const std::string_view alone(characters, size);
        // The answer alone first: the reasons are only worked out for a
        // refusal.
        if (holds(kind, characters)) {
            reading->value = valueOf(kind, characters);
            reading->detail = nullptr;
            reading->hint[0] = '\0';
            return true;
        }
        const core::Explicacao e = core::explicar(alone);
        // Written as a number of this kind whose check digits fail, even
        // where the rest of the text makes another kind's valid number
        // ("1z.222.3z3/000q-81" holds the digits of a valid CPF).
        reading->detail = core::valido(e.resultado)
                ? core::palavras(core::Motivo::DigitosVerificadores).data()
                : core::palavras(e.motivo).data();
        hintFor(kind, e, reading);
        return false;
    }
    // Not the number alone: the reason the lax reading gives.
    const core::Explicacao e = core::explicar(std::string_view(text, length));
    if (e.resultado == validAnswer(kind))
        reading->detail = kind == DocumentCpf
                ? "não está escrito como um CPF: 11 dígitos, ou 000.000.000-00"
                : "não está escrito como um CNPJ: 14 caracteres, ou 00.000.000/0000-00";
    else if (e.resultado == core::Resultado::CNPJValido)
        reading->detail = "é um CNPJ válido, não um CPF";
    else if (e.resultado == core::Resultado::CPFValido)
        reading->detail = "é um CPF válido, não um CNPJ";
    else
        reading->detail = core::palavras(e.motivo).data();
    hintFor(kind, e, reading);
    return false;
}

extern "C" bool documentReadInteger(DocumentKind kind, int64_t number,
                                    DocumentReading *reading) noexcept
{
    if (number < 0) {
        reading->detail = "número negativo";
        reading->hint[0] = '\0';
        return false;
    }
    // Up to 19 digits, with zeros in front up to the kind's size.
    const std::size_t size = kind == DocumentCpf ? core::CpfLength : core::CnpjLength;
    char digits[20];
    std::size_t count = 0;
    for (uint64_t rest = uint64_t(number); rest != 0 || count < size; rest /= 10)
        digits[sizeof digits - 1 - count++] = char('0' + rest % 10);
    return documentRead(kind, digits + sizeof digits - count, count, reading);
}

extern "C" bool documentValueHolds(DocumentKind kind, int64_t value) noexcept
{
    if (value < 0 || value >= (kind == DocumentCpf ? CpfLimit : CnpjBaseLimit))
        return false;
    char characters[core::CnpjLength];
    const std::size_t size = charactersOf(kind, value, characters);
    return core::verificar(std::string_view(characters, size)) == validAnswer(kind);
}

extern "C" std::size_t documentWrite(DocumentKind kind, int64_t value, bool mask,
                                     char *text) noexcept
{
    char characters[core::CnpjLength];
    const std::size_t size = charactersOf(kind, value, characters);
    if (mask)
        return masked(kind, characters, text);
    std::memcpy(text, characters, size);
    text[size] = '\0';
    return size;
}

namespace {

// Eight bytes at once, from anywhere.
std::uint64_t word(const char *at)
{
    std::uint64_t w;
    std::memcpy(&w, at, sizeof w);
    return w;
}

// Whether n bytes (at most the memory's room) are the same, eight at a time,
// the last eight read back from the end: for a text of a few words, less
// work than a call to memcmp.
inline __attribute__((always_inline)) bool sameBytes(const char *a, const char *b, std::size_t n)
{
    if (n < sizeof(std::uint64_t)) {
        for (std::size_t i = 0; i < n; ++i) {
            if (a[i] != b[i])
                return false;
        }
        return true;
    }
    for (std::size_t i = 0; i + sizeof(std::uint64_t) < n; i += sizeof(std::uint64_t)) {
        if (word(a + i) != word(b + i))
            return false;
    }
    return word(a + n - sizeof(std::uint64_t)) == word(b + n - sizeof(std::uint64_t));
}

// The same for a copy of them.
void copyBytes(char *to, const char *from, std::size_t n)
{
    if (n < sizeof(std::uint64_t)) {
        for (std::size_t i = 0; i < n; ++i)
            to[i] = from[i];
        return;
    }
    for (std::size_t i = 0; i + sizeof(std::uint64_t) < n; i += sizeof(std::uint64_t))
        std::memcpy(to + i, from + i, sizeof(std::uint64_t));
    std::memcpy(to + n - sizeof(std::uint64_t), from + n - sizeof(std::uint64_t),
                sizeof(std::uint64_t));
}

// The answer of a text no memory holds: a number alone, in one of its usual
// forms, where it stands; any other text by the whole check.
inline __attribute__((always_inline)) core::Resultado answerAnew(const char *text,
                                                                 std::size_t length)
{
    const std::optional<core::Resultado> exact = core::exactFormAnswer(text, length);
    return exact ? *exact : core::verificar(std::string_view(text, length));
}

// A text of 8 to 32 bytes, nearly every one, as four words without a branch:
// from bytes 0, 8, 16 and its last eight, each start kept within the text.
// Two texts of the same length are the same where their words are.
constexpr std::size_t WordsMin = 8;
constexpr std::size_t WordsMax = 32;

struct Words
{
    std::uint64_t w[4];
};

inline __attribute__((always_inline)) Words wordsOf(const char *text, std::size_t length)
{
    const std::size_t last = length - sizeof(std::uint64_t);
    return { { word(text), word(text + std::min<std::size_t>(8, last)),
               word(text + std::min<std::size_t>(16, last)), word(text + last) } };
}

// The answer, from the memory where it holds this very text. Inline in
// each caller: it is most of their work, and they run once or twice a row.
inline __attribute__((always_inline)) core::Resultado answerOf(TextMemory &memory, const char *text,
                                                               std::size_t length)
{
    if (length - WordsMin <= WordsMax - WordsMin) {
        const Words words = wordsOf(text, length);
        // One branch for the lot: the first question of a row nearly always
        // misses, the second nearly always finds it.
        if (int(memory.length == length) & int(words.w[0] == word(memory.bytes))
            & int(words.w[1] == word(memory.bytes + 8)) & int(words.w[2] == word(memory.bytes + 16))
            & int(words.w[3] == word(memory.bytes + 24)))
            return core::Resultado(memory.answer);
        // Kept before the answer is worked out, word by word as they are
        // read back: held across the work, the words would be saved and
        // copied back whole, a read that the processor cannot forward from
        // their four stores.
        for (std::size_t i = 0; i < 4; ++i)
            std::memcpy(memory.bytes + 8 * i, &words.w[i], sizeof(std::uint64_t));
        const core::Resultado answer = answerAnew(text, length);
        memory.length = static_cast<unsigned char>(length);
        memory.answer = static_cast<unsigned char>(answer);
        memory.held = true;
        return answer;
    }
    // Any other length byte for byte; the lengths tell the two ways apart.
    if (memory.held && memory.length == length && sameBytes(memory.bytes, text, length))
        return core::Resultado(memory.answer);
    const core::Resultado answer = answerAnew(text, length);
    if (length <= TEXT_MEMORY_ROOM) {
        copyBytes(memory.bytes, text, length);
        memory.length = static_cast<unsigned char>(length);
        memory.answer = static_cast<unsigned char>(answer);
        memory.held = true;
    }
    return answer;
}

static_assert(sizeof(Words) <= TEXT_MEMORY_ROOM, "the words fit in the memory");
static_assert(TEXT_MEMORY_ROOM <= 255, "a remembered length fits in a byte");

} // namespace

extern "C" const char *textCaption(TextMemory *memory, const char *text, std::size_t length,
                                   std::size_t *captionLength) noexcept
{
    const std::string_view caption = core::titulo(answerOf(*memory, text, length));
    *captionLength = caption.size();
    return caption.data();
}

// A valid CPF is eleven ASCII digits with other bytes around them, and a
// valid CNPJ fourteen letters and digits: a shorter text is neither, and is
// answered without a look at its bytes (or at the memory, which it leaves
// as it is).
extern "C" bool textIsCpf(TextMemory *memory, const char *text, std::size_t length) noexcept
{
    return length >= core::CpfLength
            && answerOf(*memory, text, length) == core::Resultado::CPFValido;
}

extern "C" bool textIsCnpj(TextMemory *memory, const char *text, std::size_t length) noexcept
{
    return length >= core::CnpjLength
            && answerOf(*memory, text, length) == core::Resultado::CNPJValido;
}
