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

// The k digits at d (1 to 14) with the fewest zeros in front that make a
// valid number: 11 digits where k is 11 or less, else 14. Eleven or fourteen
// digits are tried as they are.
void repairFrom(const char *d, std::size_t k, Explicacao &e)
{
    for (const std::size_t width : { CpfLength, CnpjLength }) {
        if (k == 0 || k > width)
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
    if (state >= Plain && digits >= 1 && digits < CnpjLength) {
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

// repairFrom for the k digits of a plain number, which are all of the
// text's digits, and so those the kernel answered on: it has already found
// that the digits as they are make no valid number, and padded 9 or 10 of
// them to 11 and 12 or 13 to 14 (its zeros). Only the paddings it never
// tried are left to try.
void repairPlainNumber(const char *d, std::size_t k, Explicacao &e)
{
    if (e.tamanhoDosZeros != 0) {
        std::memcpy(e.reparo, e.zeros, e.tamanhoDosZeros);
        e.tamanhoDoReparo = e.tamanhoDosZeros;
        return;
    }
    if (k >= CnpjLength - 2)
        return;
    if (k < CpfLength - 2) {
        repairFrom(d, k, e);
        return;
    }
    char padded[CnpjLength];
    std::fill(padded, padded + (CnpjLength - k), '0');
    std::memcpy(padded + (CnpjLength - k), d, k);
    if (validDigits(padded, CnpjLength)) {
        std::memcpy(e.reparo, padded, CnpjLength);
        e.tamanhoDoReparo = std::uint8_t(CnpjLength);
    }
}

// A decimal part or an exponent is no lost zero: the zeros that the digits
// alone would take give a number the text never stood for.
void dropZeros(Explicacao &e)
{
    std::memset(e.zeros, 0, sizeof e.zeros);
    e.tamanhoDosZeros = 0;
}

} // namespace

bool explainNotValidNumber(const char *text, std::size_t length, Resultado r, Explicacao &e)
{
    char d[CnpjLength];
    const std::size_t n = plainNumberDigits(text, length, d);
    if (n == 0 || r != (n == CpfLength ? Resultado::CPFInvalido : Resultado::CNPJInvalido))
        return false;
    // Eleven or fourteen digits and nothing else: the count is the answer's,
    // so only the check digits or repeated digits can have failed; no
    // shape of damage fits, and only eleven digits may be a CNPJ that lost
    // three zeros.
    e = Explicacao{};
    e.resultado = r;
    e.motivo = allSame(d, n) ? Motivo::DigitosRepetidos : Motivo::DigitosVerificadores;
    if (n == CpfLength)
        repairPlainNumber(d, n, e);
    return true;
}

void completeExplanation(const char *text, std::size_t length, bool characters, Explicacao &e)
{
    const bool valid = e.resultado == Resultado::CPFValido || e.resultado == Resultado::CNPJValido;
    if (e.alfanumerico) {
        if (characters)
            alphanumericCharacters(text, length, valid, e);
        return; // letters are never repaired
    }
    if (characters
        && (e.motivo == Motivo::Nenhum || e.motivo == Motivo::DigitosRepetidos
            || e.motivo == Motivo::DigitosVerificadores))
        digitCharacters(text, length, e);
    if (valid || e.resultado == Resultado::SemDigito)
        return;

    std::size_t b = 0;
    std::size_t end = length;
    while (b < end && isSpace(unitOf(text[b])))
        ++b;
    while (end > b && isSpace(unitOf(text[end - 1])))
        --end;
    const Shape shape = shapeOf(text, b, end);
    switch (shape.kind) {
    case Kind::Scientific:
        e.motivo = Motivo::NotacaoCientifica;
        dropZeros(e);
        break;
    case Kind::Decimal:
        e.motivo = Motivo::CasaDecimal;
        dropZeros(e);
        repairFrom(shape.digits, shape.count, e);
        break;
    case Kind::Plain:
        repairPlainNumber(shape.digits, shape.count, e);
        break;
    case Kind::Other:
        break;
    }
}

} // namespace core
