// SPDX-License-Identifier: MIT
#include "Damage.h"

#include "CheckDigits.h"
#include "Kernel.h"
#include "PlainNumber.h"

#include <algorithm>
#include <cstring>

namespace core {

namespace {

constexpr bool isSpace(char32_t c)
{
    return c == U' ';
}

// Whether the n digits at d are one repeated digit, which no number is.
bool allSame(const char *d, std::size_t n)
{
    return std::all_of(d, d + n, [d](char c) { return c == d[0]; });
}

// Whether n (11 or 14) ASCII digits make a valid number.
bool validDigits(const char *d, std::size_t n)
{
    const auto value = [d](int i) { return int(d[i] - '0'); };
    // The check digits first: most numbers tried fail there, and the
    // repeated digits need no look.
    if (n == CpfLength)
        return cpfCheckDigitsHold(value) && !allSame(d, n);
    return n == CnpjLength && cnpjCheckDigitsHold(value) && !allSame(d, n);
}

// Whether a repair to `width` digits is one of the column's kind.
bool allows(Tipo kind, std::size_t width)
{
    return kind == Tipo::Auto || width == (kind == Tipo::CPF ? CpfLength : CnpjLength);
}

// Whether a valid answer is a number of the other kind than its column's.
bool otherKind(Resultado r, Tipo kind)
{
    return (kind == Tipo::CPF && r == Resultado::CNPJValido)
            || (kind == Tipo::CNPJ && r == Resultado::CPFValido);
}

// The k digits at d (1 to 14) as they are, when they make a valid number, or
// else with the fewest zeros in front that make one: 11 digits where k is 11
// or less, else 14, of the widths the column's kind allows. Digits that
// start with a zero lost none: a spreadsheet drops every zero in front.
void repairFrom(const char *d, std::size_t k, Tipo kind, Explicacao &e)
{
    for (const std::size_t width : { CpfLength, CnpjLength }) {
        if (k == 0 || k > width || !allows(kind, width) || (k < width && d[0] == '0'))
            continue;
        char padded[CnpjLength];
        std::fill(padded, padded + (width - k), '0');
        std::memcpy(padded + (width - k), d, k);
        if (validDigits(padded, width)) {
            std::memcpy(e.reparo, padded, width);
            e.tamanhoDoReparo = std::uint8_t(width);
            return;
        }
    }
}

// The shapes a not-valid text is looked at for, all in one pass over its
// characters: a state machine for scientific notation and a decimal part,
// and beside it whether only digits, separators and spaces came up.
enum class Kind : std::uint8_t { Other, Scientific, Decimal, Plain };

struct Shape
{
    Kind kind = Kind::Other;
    // The digits before a decimal part, or every digit of a plain number:
    // the first ones of `digits`.
    std::size_t count = 0;
    char digits[16];
    // Nothing but digits, the separators . / - and spaces: no letter to
    // look at.
    bool lettersFree = false;
};

// The classes of characters the shapes are made of, by byte.
enum Class : std::uint8_t { Zero, Digit, Point, Comma, Exponent, Plus, Separator, Space, Else };

struct Classes
{
    Class of[256];
};

constexpr Classes makeClasses()
{
    Classes classes{};
    for (int c = 0; c < 256; ++c) {
        Class k = Else;
        if (c == '0')
            k = Zero;
        else if (isDigit(char32_t(c)))
            k = Digit;
        else if (c == '.')
            k = Point;
        else if (c == ',')
            k = Comma;
        else if (c == 'E' || c == 'e')
            k = Exponent;
        else if (c == '+')
            k = Plus;
        else if (c == '/' || c == '-')
            k = Separator;
        else if (c == ' ')
            k = Space;
        classes.of[c] = k;
    }
    return classes;
}

constexpr Classes classes = makeClasses();

// Where the text stands in the two shapes that have a structure:
// d, or d[.,]d..., then E or e, maybe +, and digits (scientific); 1 to 14
// digits, then .0 ,0 .00 or ,00 (a decimal part). Some states stand in both.
enum Structure : std::uint8_t {
    Dead, // neither
    Start,
    OneDigit, // "d": either shape
    Digits, // "dd...": a decimal part only
    OnePoint, // "d.": either
    OneZero, // "d.0": a decimal part, or a mantissa
    TwoZeros, // "d.00": the same
    Mantissa, // "d.dd...": scientific only
    DigitsPoint, // "dd...[.,]"
    DigitsZero, // "dd....0"
    DigitsZeros, // "dd....00"
    AfterE, // "...E"
    AfterEPlus, // "...E+"
    ExponentDigits, // "...E+d...": scientific, whole
    Structures
};

// A state of the machine is a structure, plus Structures while every
// character so far may stand in a plain number (digits, . / - and spaces).
// So the state Dead is the end of every shape, and the pass stops there.
// Each state is kept times sixteen, the row of its next states, so that a
// step is one addition and one load.
constexpr unsigned Plain = Structures * 16;

struct Machine
{
    std::uint16_t next[2 * Structures * 16];
};

constexpr Machine makeMachine()
{
    Structure next[Structures][Else + 1] = {};
    const auto digits = [&next](Structure from, Structure to) {
        next[from][Zero] = to;
        next[from][Digit] = to;
    };
    const auto point = [&next](Structure from, Structure to) {
        next[from][Point] = to;
        next[from][Comma] = to;
    };
    digits(Start, OneDigit);
    digits(OneDigit, Digits);
    point(OneDigit, OnePoint);
    next[OneDigit][Exponent] = AfterE;
    digits(Digits, Digits);
    point(Digits, DigitsPoint);
    next[OnePoint][Zero] = OneZero;
    next[OnePoint][Digit] = Mantissa;
    next[OneZero][Zero] = TwoZeros;
    next[OneZero][Digit] = Mantissa;
    next[OneZero][Exponent] = AfterE;
    digits(TwoZeros, Mantissa);
    next[TwoZeros][Exponent] = AfterE;
    digits(Mantissa, Mantissa);
    next[Mantissa][Exponent] = AfterE;
    next[DigitsPoint][Zero] = DigitsZero;
    next[DigitsZero][Zero] = DigitsZeros;
    next[AfterE][Plus] = AfterEPlus;
    digits(AfterE, ExponentDigits);
    digits(AfterEPlus, ExponentDigits);
    digits(ExponentDigits, ExponentDigits);

    Machine m{};
    for (int state = 0; state < 2 * Structures; ++state) {
        const bool plain = state >= Structures;
        for (int c = 0; c <= Else; ++c) {
            const bool stillPlain = plain
                    && (c == Zero || c == Digit || c == Point || c == Separator || c == Space);
            m.next[16 * state + c] =
                    std::uint16_t(16 * next[state % Structures][c] + (stillPlain ? Plain : 0));
        }
    }
    return m;
}

constexpr Machine machine = makeMachine();

// Past every structure, a character's step in a plain number: 0 where it
// may not stand in one, 2 for a digit, 1 for a separator or a space.
struct PlainSteps
{
    std::uint8_t of[256];
};

constexpr PlainSteps makePlainSteps()
{
    PlainSteps steps{};
    for (int c = 0; c < 256; ++c) {
        const Class k = classes.of[c];
        steps.of[c] = k == Zero || k == Digit ? 2 : k == Point || k == Separator || k == Space;
    }
    return steps;
}

constexpr PlainSteps plainSteps = makePlainSteps();

// Which of the three shapes [b, end), its spaces at either end already
// dropped, has: scientific notation, digits with a decimal part, or a
// number of 1 to 13 digits with nothing else but the separators . / - and
// spaces; in that order where more than one fits.
Shape shapeOf(const char *t, std::size_t b, std::size_t end)
{
    Shape shape;
    const unsigned char *p = reinterpret_cast<const unsigned char *>(t) + b;
    const unsigned char *const last = reinterpret_cast<const unsigned char *>(t) + end;
    std::size_t digits = 0;
    // Past sixteen digits the first ones are written over: no shape wants
    // them then.
    char kept[sizeof shape.digits] = {};
    // Still one pass, in three stretches: the digits in front, which most
    // texts here begin with, in a loop of their own; then the machine, from
    // where they leave it, until no structure is left; then only whether
    // the rest may stand in a plain number.
    for (; p != last && isDigit(*p); ++p)
        kept[digits++ % sizeof kept] = char(*p);
    unsigned state = 16 * (digits == 0 ? Start : digits == 1 ? OneDigit : Digits) + Plain;
    for (; p != last && state != Dead && state != Plain; ++p) {
        const unsigned c = classes.of[*p];
        state = machine.next[state + c];
        // Every character is written and only a digit kept.
        kept[digits % sizeof kept] = char(*p);
        digits += c <= Digit;
    }
    if (state == Plain) {
        for (; p != last; ++p) {
            const unsigned step = plainSteps.of[*p];
            if (step == 0) {
                state = Dead;
                break;
            }
            kept[digits % sizeof kept] = char(*p);
            digits += step >> 1;
        }
    }
    std::memcpy(shape.digits, kept, sizeof kept);
    const unsigned structure = state / 16 % Structures;
    switch (structure) {
    case ExponentDigits:
        shape.kind = Kind::Scientific;
        return shape;
    case OneZero:
    case TwoZeros:
        // The digit before the point, then the zeros.
        shape.kind = Kind::Decimal;
        shape.count = 1;
        return shape;
    case DigitsZero:
    case DigitsZeros: {
        const std::size_t before = digits - (structure == DigitsZero ? 1 : 2);
        if (before <= CnpjLength) {
            shape.kind = Kind::Decimal;
            shape.count = before;
            return shape;
        }
        break;
    }
    default:
        break;
    }
    shape.lettersFree = state >= Plain;
    if (shape.lettersFree && digits >= 1 && digits < CnpjLength) {
        shape.kind = Kind::Plain;
        shape.count = digits;
    }
    return shape;
}

// The letters and digits of the first run of the text that the alphanumeric
// rule judges valid (or, for a not-valid answer, the first it judges at all).
void alphanumericCharacters(const char *t, std::size_t length, bool valid, Explicacao &e)
{
    std::size_t i = 0;
    while (i < length) {
        if (!inRun(unitOf(t[i]))) {
            ++i;
            continue;
        }
        const std::size_t begin = i;
        while (i < length && inRun(unitOf(t[i])))
            ++i;
        // A run that is the whole text is the one the kernel judged: its
        // answer came from there, and needs no second look.
        if (begin != 0 || i != length) {
            const std::optional<bool> judged = scalar::alphanumeric(t + begin, i - begin);
            if (!judged || *judged != valid)
                continue;
        }
        std::uint8_t n = 0;
        for (std::size_t p = begin; p < i && n < CnpjLength; ++p) {
            if (!isSeparator(unitOf(t[p])))
                e.caracteres[n++] = t[p];
        }
        e.tamanhoDosCaracteres = n;
        return;
    }
}

// The 11 or 14 digits of a text whose answer was reached on exactly that
// many digits: it runs for every valid answer of a file. Past the usual
// shapes, every character is written and only a digit kept, with no branch
// a character.
void digitCharacters(const char *t, std::size_t length, Explicacao &e)
{
    // The usual texts first: the digits alone, or a CPF in its mask, whose
    // digits are known to be 11 or 14 by the answer.
    const bool cpf = e.resultado == Resultado::CPFValido || e.resultado == Resultado::CPFInvalido;
    const std::size_t count = cpf ? CpfLength : CnpjLength;
    if (length == count) {
        std::memcpy(e.caracteres, t, count);
        e.tamanhoDosCaracteres = std::uint8_t(count);
        return;
    }
    if (cpf && length == CnpjLength && t[3] == '.' && t[7] == '.' && t[11] == '-') {
        std::memcpy(e.caracteres, t, 3);
        std::memcpy(e.caracteres + 3, t + 4, 3);
        std::memcpy(e.caracteres + 6, t + 8, 3);
        std::memcpy(e.caracteres + 9, t + 12, 2);
        e.tamanhoDosCaracteres = std::uint8_t(CpfLength);
        return;
    }
    char d[CnpjLength + 1];
    std::size_t n = 0;
    for (std::size_t p = 0; p < length; ++p) {
        d[n] = t[p];
        n += std::size_t(isDigit(unitOf(t[p])) & (n < CnpjLength));
    }
    if (n == CpfLength || n == CnpjLength) {
        std::memcpy(e.caracteres, d, n);
        e.tamanhoDosCaracteres = std::uint8_t(n);
    }
}

// repairFrom for the k digits of a bare number that does not start with a
// zero, which are all of the text's characters, and so those the kernel
// answered on: it has already found that the digits as they are make no
// valid number, and padded 9 or 10 of them to 11 and 12 or 13 to 14 (its
// zeros). Only the paddings it never tried are left to try.
void repairPlainNumber(const char *d, std::size_t k, Tipo kind, Explicacao &e)
{
    if (e.tamanhoDosZeros != 0 && allows(kind, e.tamanhoDosZeros)) {
        std::memcpy(e.reparo, e.zeros, e.tamanhoDosZeros);
        e.tamanhoDoReparo = e.tamanhoDosZeros;
        return;
    }
    if (k >= CnpjLength - 2)
        return;
    if (k < CpfLength - 2) {
        repairFrom(d, k, kind, e);
        return;
    }
    if (!allows(kind, CnpjLength))
        return;
    char padded[CnpjLength];
    std::fill(padded, padded + (CnpjLength - k), '0');
    std::memcpy(padded + (CnpjLength - k), d, k);
    if (validDigits(padded, CnpjLength)) {
        std::memcpy(e.reparo, padded, CnpjLength);
        e.tamanhoDoReparo = std::uint8_t(CnpjLength);
    }
}

// A text of 14 letters and digits, one of them a lowercase letter, whose
// upper case is a valid alphanumeric CNPJ: that upper case is the repair.
// The rules read a lowercase letter only in the mask, where no word can
// pass for a number; a bare run in lower case is what a careless export or
// a typist makes of one.
bool upperCaseRepair(const char *t, std::size_t n, Explicacao &e)
{
    if (n != CnpjLength)
        return false;
    char upper[CnpjLength];
    bool anyLower = false;
    for (std::size_t i = 0; i < n; ++i) {
        const char32_t c = unitOf(t[i]);
        if (!isDigit(c) && !isLetter(c))
            return false;
        anyLower |= isLower(c);
        upper[i] = isLower(c) ? char(c - U'a' + U'A') : t[i];
    }
    if (!anyLower || scalar::alphanumeric(upper, n) != std::optional<bool>(true))
        return false;
    e.motivo = Motivo::LetrasMinusculas;
    std::memcpy(e.reparo, upper, n);
    e.tamanhoDoReparo = std::uint8_t(n);
    return true;
}

// Whether a valid answer's text [b, end), its spaces at either end dropped,
// may have the shape of a decimal part or of scientific notation: only those
// end in a zero after a point or a comma, or have a point, a comma or an
// exponent right after their first character. Most valid texts are
// neither, and need no further look.
bool mayHaveFloatShape(const char *t, std::size_t b, std::size_t end)
{
    const std::size_t n = end - b;
    if (n < 3)
        return false;
    const char *const p = t + b;
    const auto point = [](char c) { return c == '.' || c == ','; };
    if (point(p[1]) || p[1] == 'E' || p[1] == 'e')
        return true;
    return p[n - 1] == '0' && (point(p[n - 2]) || (p[n - 2] == '0' && point(p[n - 3])));
}

// A decimal part or an exponent is no lost zero: the zeros that the digits
// alone would take give a number the text never stood for.
void dropZeros(Explicacao &e)
{
    std::memset(e.zeros, 0, sizeof e.zeros);
    e.tamanhoDosZeros = 0;
}

// The spaces at either end of [0, length) dropped: [b, end).
void trim(const char *t, std::size_t length, std::size_t &b, std::size_t &end)
{
    b = 0;
    end = length;
    while (b < end && isSpace(unitOf(t[b])))
        ++b;
    while (end > b && isSpace(unitOf(t[end - 1])))
        --end;
}

// A valid answer's characters for a text with letters. A CNPJ whose text
// does not hold 14 digits was decided by the alphanumeric rule, and when
// the whole text is one run of letters, digits and separators, that run is
// the one decided on: its characters are its letters and digits. Any other
// text is left to the long way.
bool letteredCharacters(const char *t, std::size_t length, Explicacao &e)
{
    if (e.resultado != Resultado::CNPJValido)
        return false;
    std::size_t digits = 0;
    std::uint8_t n = 0;
    for (std::size_t i = 0; i < length; ++i) {
        const char32_t u = unitOf(t[i]);
        if (!inRun(u))
            return false;
        digits += isDigit(u);
        if (!isSeparator(u) && n < CnpjLength)
            e.caracteres[n++] = t[i];
    }
    if (digits == CnpjLength)
        return false;
    e.alfanumerico = true;
    e.tamanhoDosCaracteres = n;
    return true;
}

} // namespace

bool explainNotValidNumber(const char *text, std::size_t length, Resultado r, Tipo expected,
                           Explicacao &e)
{
    char d[CnpjLength];
    const std::size_t n = plainNumberDigits(text, length, d);
    if (n == 0 || r != (n == CpfLength ? Resultado::CPFInvalido : Resultado::CNPJInvalido))
        return false;
    // Eleven or fourteen digits and nothing else: the count is the answer's,
    // so only the check digits or repeated digits can have failed; no
    // shape of damage fits, and only eleven bare digits may be a CNPJ that
    // lost three zeros.
    e = Explicacao{};
    e.resultado = r;
    e.motivo = allSame(d, n) ? Motivo::DigitosRepetidos : Motivo::DigitosVerificadores;
    if (n == CpfLength && length == CpfLength && d[0] != '0')
        repairPlainNumber(d, n, expected, e);
    return true;
}

bool explainValidNumber(const char *text, std::size_t length, Resultado r, bool characters,
                        Tipo expected, Explicacao &e)
{
    e.resultado = r;
    e.motivo = otherKind(r, expected) ? Motivo::OutroTipo : Motivo::Nenhum;
    e.alfanumerico = false;
    e.tamanhoDosZeros = 0;
    e.tamanhoDoReparo = 0;
    e.tamanhoDosCaracteres = 0;
    // Most valid texts are a number alone or in its mask, whose digits are
    // the characters, and which has no float's shape.
    const std::size_t plain = plainNumberDigits(text, length, e.caracteres);
    if (plain == (r == Resultado::CPFValido ? CpfLength : CnpjLength)) {
        e.tamanhoDosCaracteres = std::uint8_t(characters ? plain : 0);
        return true;
    }
    std::size_t b;
    std::size_t end;
    trim(text, length, b, end);
    if (mayHaveFloatShape(text, b, end))
        return false;
    if (!characters)
        return true;
    // A text without ASCII letters is decided by its digits, which are
    // those characters; one with letters may have been decided by the
    // alphanumeric rule.
    std::size_t digits = 0;
    for (std::size_t i = 0; i < length; ++i) {
        const char32_t c = unitOf(text[i]);
        if (isDigit(c)) {
            if (digits == CnpjLength)
                return false;
            e.caracteres[digits++] = text[i];
        } else if (isLetter(c)) {
            return letteredCharacters(text, length, e);
        }
    }
    if (digits != CpfLength && digits != CnpjLength)
        return false;
    e.tamanhoDosCaracteres = std::uint8_t(digits);
    return true;
}

void completeExplanation(const char *text, std::size_t length, bool characters, Tipo expected,
                         Explicacao &e)
{
    const bool valid = valido(e.resultado);
    if (e.alfanumerico) {
        if (characters)
            alphanumericCharacters(text, length, valid, e);
        if (valid && otherKind(e.resultado, expected))
            e.motivo = Motivo::OutroTipo;
        return; // letters are never repaired
    }
    if (characters
        && (e.motivo == Motivo::Nenhum || e.motivo == Motivo::DigitosRepetidos
            || e.motivo == Motivo::DigitosVerificadores))
        digitCharacters(text, length, e);
    if (e.resultado == Resultado::SemDigito)
        return;

    std::size_t b;
    std::size_t end;
    trim(text, length, b, end);
    // The text's own shape first: digits that a float's writing left are
    // valid only by chance. Most valid texts can have none, and need no
    // look at it.
    if (valid && !mayHaveFloatShape(text, b, end)) {
        if (otherKind(e.resultado, expected))
            e.motivo = Motivo::OutroTipo;
        return;
    }
    const Shape shape = shapeOf(text, b, end);
    switch (shape.kind) {
    case Kind::Scientific:
        e.motivo = Motivo::NotacaoCientifica;
        dropZeros(e);
        return;
    case Kind::Decimal:
        e.motivo = Motivo::CasaDecimal;
        dropZeros(e);
        repairFrom(shape.digits, shape.count, expected, e);
        return;
    case Kind::Plain:
        // Only a bare number can have lost zeros, and only one that does
        // not start with a zero.
        if (!valid && shape.count == end - b && shape.digits[0] != '0')
            repairPlainNumber(shape.digits, shape.count, expected, e);
        break;
    case Kind::Other:
        if (!valid && !shape.lettersFree && allows(expected, CnpjLength))
            upperCaseRepair(text + b, end - b, e);
        break;
    }
    if (valid && otherKind(e.resultado, expected))
        e.motivo = Motivo::OutroTipo;
}

} // namespace core
