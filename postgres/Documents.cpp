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
constexpr int64_t CnpjWireLimit = 100000000000000; // 10^14
constexpr int64_t CnpjBaseLimit = 4738381338321616896; // 36^12
constexpr int64_t OrderSpan = 1679616; // 36^4: the values of one root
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

bool isLowerChar(char c)
{
    return core::isLower(core::unitOf(c));
}

char upper(char c)
{
    return isLowerChar(c) ? char(c - 'a' + 'A') : c;
}

std::size_t sizeOf(DocumentKind kind)
{
    return kind == DocumentCpf ? core::CpfLength : core::CnpjLength;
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

// How a text stands to the number alone of a kind.
enum class Shape {
    None, // neither its length nor its mask
    Letters, // its length or its mask, with letters where the kind has none
    Alone, // the number alone, bare or in its mask, whatever its check digits
};

struct Alone
{
    Shape shape = Shape::None;
    bool bare = false;
    bool lowerCase = false;
    char characters[core::CnpjLength]; // upper case
};

Alone numberAlone(DocumentKind kind, std::string_view text)
{
    Alone a;
    const std::size_t size = sizeOf(kind);
    const Mask &mask = kind == DocumentCpf ? cpfMask : cnpjMask;
    std::size_t count = 0;
    if (text.size() == size) {
        a.bare = true;
        for (char c : text) {
            a.lowerCase = a.lowerCase || isLowerChar(c);
            a.characters[count++] = upper(c);
        }
    } else if (text.size() == mask.length) {
        for (std::size_t i = 0; i < mask.length; ++i) {
            if (mask.layout[i] != 'x') {
                if (text[i] != mask.layout[i])
                    return a;
            } else {
                a.lowerCase = a.lowerCase || isLowerChar(text[i]);
                a.characters[count++] = upper(text[i]);
            }
        }
    } else {
        return a;
    }
    // A CPF is digits; a CNPJ's base may hold letters, its check digits not.
    const std::size_t lettersUpTo = kind == DocumentCpf ? 0 : core::CnpjBase;
    bool letters = false;
    for (std::size_t i = 0; i < size; ++i) {
        if (!isBaseChar(a.characters[i]))
            return a;
        letters = letters || (i >= lettersUpTo && !isDigitChar(a.characters[i]));
    }
    a.shape = letters ? Shape::Letters : Shape::Alone;
    return a;
}

bool digitsOnly(const char *characters, std::size_t size)
{
    return std::all_of(characters, characters + size, isDigitChar);
}

core::Tipo tipoOf(DocumentKind kind)
{
    return kind == DocumentCpf ? core::Tipo::CPF : core::Tipo::CNPJ;
}

core::Resultado validAnswer(DocumentKind kind)
{
    return kind == DocumentCpf ? core::Resultado::CPFValido : core::Resultado::CNPJValido;
}

// Whether the number's characters (upper case, bare) are valid: digits alone
// by the rules' steps for a string of digits, which is the whole answer for
// them; a base with letters by the whole answer.
bool holds(DocumentKind kind, const char *characters)
{
    const std::size_t size = sizeOf(kind);
    char16_t digits[core::CnpjLength];
    for (std::size_t i = 0; i < size; ++i) {
        if (!isDigitChar(characters[i]))
            return core::verificar(std::string_view(characters, size)) == validAnswer(kind);
        digits[i] = char16_t(characters[i]);
    }
    const std::u16string_view number(digits, size);
    return kind == DocumentCpf ? core::validarCPF(number) : core::validarCNPJ(number);
}

// The same for the number alone as it is written: letters are read by the
// whole answer on the text itself, where their case counts.
bool holdsAsWritten(DocumentKind kind, const Alone &a, std::string_view text)
{
    if (digitsOnly(a.characters, sizeOf(kind)))
        return holds(kind, a.characters);
    return core::verificar(text) == validAnswer(kind);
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

// The two check digits that a base asks for, written at `check`.
void checkDigitsOf(DocumentKind kind, const char *characters, char *check)
{
    char number[core::CnpjLength];
    std::memcpy(number, characters, sizeOf(kind) - 2);
    const auto at = [&number](int i) { return number[i] - '0'; };
    if (kind == DocumentCpf) {
        number[9] = char('0' + core::cpfCheckDigit(core::weightedSum<core::cpfFirstWeights>(at)));
        number[10] = char('0' + core::cpfCheckDigit(core::weightedSum<core::cpfSecondWeights>(at)));
        check[0] = number[9];
        check[1] = number[10];
    } else {
        number[12] = char('0' + core::cnpjCheckDigit(core::weightedSum<core::cnpjFirstWeights>(at)));
        number[13] = char('0' + core::cnpjCheckDigit(core::weightedSum<core::cnpjSecondWeights>(at)));
        check[0] = number[12];
        check[1] = number[13];
    }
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
    checkDigitsOf(kind, out, out + core::CnpjBase);
    return core::CnpjLength;
}

std::size_t masked(DocumentKind kind, const char *characters, char *out)
{
    char *end = core::inTheMask(std::string_view(characters, sizeOf(kind)), out);
    *end = '\0';
    return std::size_t(end - out);
}

// The number (11 or 14 characters, either case) in its mask as the hint,
// only where this very reading takes that text: a hint the type would
// refuse helps nobody.
void hintFor(DocumentKind kind, std::string_view number, DocumentReading *reading)
{
    reading->hint[0] = '\0';
    const std::size_t size = sizeOf(kind);
    if (number.size() != size)
        return;
    char characters[core::CnpjLength];
    for (std::size_t i = 0; i < size; ++i)
        characters[i] = upper(number[i]);
    char hint[DOCUMENT_TEXT_SIZE];
    const std::size_t length = masked(kind, characters, hint);
    const Alone a = numberAlone(kind, std::string_view(hint, length));
    if (a.shape == Shape::Alone && holdsAsWritten(kind, a, std::string_view(hint, length)))
        std::memcpy(reading->hint, hint, length + 1);
}

void refuse(DocumentReading *reading, DocumentRefusal refusal, int count = 0)
{
    reading->refusal = refusal;
    reading->count = count;
    reading->base[0] = '\0';
    reading->expected[0] = '\0';
    reading->hint[0] = '\0';
}

// Why the characters of the number alone (upper case, bare) are no valid
// number, as digits: one repeated, or check digits that are not the base's.
void refuseCharacters(DocumentKind kind, const char *characters, DocumentReading *reading)
{
    const std::size_t size = sizeOf(kind);
    if (std::all_of(characters, characters + size,
                    [characters](char c) { return c == characters[0]; })) {
        refuse(reading, RefusalRepeated);
        return;
    }
    char check[2];
    checkDigitsOf(kind, characters, check);
    if (check[0] != characters[size - 2] || check[1] != characters[size - 1]) {
        refuse(reading, RefusalCheckDigits);
        char mask[DOCUMENT_TEXT_SIZE];
        const std::size_t length = masked(kind, characters, mask);
        // The mask without its check digits and the dash before them.
        std::memcpy(reading->base, mask, length - 3);
        reading->base[length - 3] = '\0';
        reading->expected[0] = check[0];
        reading->expected[1] = check[1];
        reading->expected[2] = '\0';
        return;
    }
    // Check digits that hold on letters the rules read otherwise (a base
    // whose digits alone make a valid CPF).
    const core::Resultado answer = core::verificar(std::string_view(characters, size));
    refuse(reading, core::valido(answer) ? RefusalOtherKind : RefusalNotANumber);
}

std::size_t digitCount(std::string_view text)
{
    return std::size_t(std::count_if(text.begin(), text.end(), isDigitChar));
}

// The digits alone (what COPY of a column of numbers reads, row after row)
// by the check digits' arithmetic where they stand.
bool bareDigitsHold(DocumentKind kind, const char *digits)
{
    const std::size_t size = sizeOf(kind);
    bool repeated = true;
    for (std::size_t i = 1; i < size; ++i)
        repeated = repeated && digits[i] == digits[0];
    const auto at = [digits](int i) { return digits[i] - '0'; };
    return !repeated
            && (kind == DocumentCpf ? core::cpfCheckDigitsHold(at) : core::cnpjCheckDigitsHold(at));
}

} // namespace

extern "C" bool documentRead(DocumentKind kind, const char *text, std::size_t length,
                             DocumentReading *reading) noexcept
{
    if (length == sizeOf(kind) && digitsOnly(text, length) && bareDigitsHold(kind, text)) {
        reading->value = valueOf(kind, text);
        refuse(reading, RefusalNone);
        return true;
    }
    const std::string_view number = trimmed(text, length);
    const std::size_t size = sizeOf(kind);
    const Alone a = numberAlone(kind, number);
    if (a.shape == Shape::Alone) {
        // The answer alone first: the reasons are only worked out for a
        // refusal.
        if (holdsAsWritten(kind, a, number)) {
            reading->value = valueOf(kind, a.characters);
            refuse(reading, RefusalNone);
            return true;
        }
        if (a.bare && a.lowerCase && holds(kind, a.characters)) {
            refuse(reading, RefusalLowerCase);
            hintFor(kind, std::string_view(a.characters, size), reading);
            return false;
        }
        refuseCharacters(kind, a.characters, reading);
        return false;
    }
    if (a.shape == Shape::Letters) {
        refuse(reading, RefusalNotANumber);
        return false;
    }
    // Not the number alone: what the lenient reading finds.
    // A spreadsheet's damage first: a float-shaped text whose digits happen
    // to make a valid number is not that number. Repairs are to this kind's
    // length only.
    const core::Explicacao e = core::explicar(std::string_view(text, length), tipoOf(kind));
    if (e.motivo == core::Motivo::NotacaoCientifica) {
        refuse(reading, RefusalScientific);
        return false;
    }
    if (e.motivo == core::Motivo::Nenhum && e.resultado == validAnswer(kind)) {
        refuse(reading, RefusalNotAlone);
        hintFor(kind, e.numero(), reading);
        return false;
    }
    if (e.motivo != core::Motivo::CasaDecimal && core::valido(e.resultado)) {
        refuse(reading, RefusalOtherKind);
        return false;
    }
    if (e.motivo == core::Motivo::CasaDecimal) {
        refuse(reading, RefusalDecimalPart);
    } else if (e.numero().size() == size) {
        char characters[core::CnpjLength];
        for (std::size_t i = 0; i < size; ++i)
            characters[i] = upper(e.numero()[i]);
        if (kind == DocumentCpf && !digitsOnly(characters, size))
            refuse(reading, RefusalNotANumber);
        else
            refuseCharacters(kind, characters, reading);
    } else {
        const std::size_t digits = digitCount(std::string_view(text, length));
        const int count = int(std::min<std::size_t>(digits, 1000000000));
        if (digits == 0)
            refuse(reading, RefusalNoDigits);
        else if (digits == sizeOf(kind == DocumentCpf ? DocumentCnpj : DocumentCpf))
            refuse(reading, RefusalOtherLength, count);
        else
            refuse(reading, RefusalLength, count);
    }
    hintFor(kind, e.reparado(), reading);
    return false;
}

extern "C" bool documentReadInteger(DocumentKind kind, int64_t number,
                                    DocumentReading *reading) noexcept
{
    if (number < 0) {
        refuse(reading, RefusalNegative);
        return false;
    }
    // Up to 19 digits, with zeros in front up to the kind's size.
    const std::size_t size = sizeOf(kind);
    char digits[20];
    std::size_t count = 0;
    for (uint64_t rest = uint64_t(number); rest != 0 || count < size; rest /= 10)
        digits[sizeof digits - 1 - count++] = char('0' + rest % 10);
    return documentRead(kind, digits + sizeof digits - count, count, reading);
}

extern "C" bool documentReadLoosely(DocumentKind kind, const char *text, std::size_t length,
                                    int64_t *value) noexcept
{
    const core::Explicacao e = core::explicar(std::string_view(text, length));
    const std::size_t size = sizeOf(kind);
    if (e.resultado != validAnswer(kind) || e.numero().size() != size)
        return false;
    char characters[core::CnpjLength];
    for (std::size_t i = 0; i < size; ++i)
        characters[i] = upper(e.numero()[i]);
    *value = valueOf(kind, characters);
    return true;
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

extern "C" std::size_t documentWritePartial(int64_t value, char *text) noexcept
{
    const std::size_t length = documentWrite(DocumentCpf, value, true, text);
    for (std::size_t i : { 0, 1, 2, 12, 13 })
        text[i] = '*';
    return length;
}

extern "C" DocumentKey documentKey(DocumentKind kind, const char *text, std::size_t length) noexcept
{
    const Alone a = numberAlone(kind, trimmed(text, length));
    // A CNPJ's letters are read in either case only in its mask, as the
    // type reads them.
    if (a.shape != Shape::Alone || (a.bare && a.lowerCase))
        return { -1, 0 };
    if (kind == DocumentCpf)
        return { valueOf(kind, a.characters), 0 };
    return { valueOf(kind, a.characters), (a.characters[12] - '0') * 10 + (a.characters[13] - '0') };
}

extern "C" int documentCompareKey(DocumentKind kind, int64_t value, DocumentKey key) noexcept
{
    if (value != key.position || kind == DocumentCpf)
        return value < key.position ? -1 : value > key.position ? 1 : 0;
    char characters[core::CnpjLength];
    charactersOf(kind, value, characters);
    const int check = (characters[12] - '0') * 10 + (characters[13] - '0');
    return check < key.check ? -1 : check > key.check ? 1 : 0;
}

extern "C" int documentCompareKeys(DocumentKey a, DocumentKey b) noexcept
{
    if (a.position != b.position)
        return a.position < b.position ? -1 : 1;
    return a.check < b.check ? -1 : a.check > b.check ? 1 : 0;
}

extern "C" int64_t documentCnpjWire(int64_t value) noexcept
{
    char characters[core::CnpjLength];
    charactersOf(DocumentCnpj, value, characters);
    if (!digitsOnly(characters, core::CnpjLength))
        return -value;
    int64_t wire = 0;
    for (char c : characters)
        wire = wire * 10 + (c - '0');
    return wire;
}

extern "C" bool documentCnpjFromWire(int64_t wire, int64_t *value) noexcept
{
    if (wire >= 0) {
        if (wire >= CnpjWireLimit)
            return false;
        DocumentReading reading;
        if (!documentReadInteger(DocumentCnpj, wire, &reading))
            return false;
        *value = reading.value;
        return true;
    }
    // Minus a base with letters; a base of digits alone travels as its
    // decimal number, and no other integer is a CNPJ.
    if (wire <= -CnpjBaseLimit)
        return false;
    char characters[core::CnpjLength];
    charactersOf(DocumentCnpj, -wire, characters);
    if (digitsOnly(characters, core::CnpjBase) || !documentValueHolds(DocumentCnpj, -wire))
        return false;
    *value = -wire;
    return true;
}

extern "C" bool documentRootRange(const char *text, std::size_t length, int64_t *first,
                                  int64_t *last) noexcept
{
    const std::string_view root = trimmed(text, length);
    constexpr std::string_view layout = "xx.xxx.xxx";
    char characters[DOCUMENT_ROOT_LENGTH];
    std::size_t count = 0;
    if (root.size() == DOCUMENT_ROOT_LENGTH) {
        for (char c : root) {
            if (isLowerChar(c))
                return false;
            characters[count++] = c;
        }
    } else if (root.size() == layout.size()) {
        for (std::size_t i = 0; i < layout.size(); ++i) {
            if (layout[i] != 'x') {
                if (root[i] != layout[i])
                    return false;
            } else {
                characters[count++] = upper(root[i]);
            }
        }
    } else {
        return false;
    }
    int64_t value = 0;
    for (char c : characters) {
        if (!isBaseChar(c))
            return false;
        value = value * 36 + baseValue(c);
    }
    *first = value * OrderSpan;
    *last = *first + OrderSpan - 1;
    return true;
}

extern "C" std::size_t documentRepair(const char *text, std::size_t length, char *repair) noexcept
{
    const core::Explicacao e = core::explicar(std::string_view(text, length));
    const std::string_view r = e.reparado();
    std::memcpy(repair, r.data(), r.size());
    return r.size();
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
