// SPDX-License-Identifier: MIT
#include "Damage.h"

#include "CheckDigits.h"
#include "Kernel.h"

#include <algorithm>
#include <cstring>

namespace core {

namespace {

constexpr bool isSpace(char32_t c)
{
    return c == U' ';
}

// Whether n (11 or 14) ASCII digits make a valid number.
bool validDigits(const char *d, std::size_t n)
{
    const auto value = [d](int i) { return int(d[i] - '0'); };
    const bool same = std::all_of(d, d + n, [d](char c) { return c == d[0]; });
    if (n == CpfLength)
        return cpfCheckDigitsHold(value) && !same;
    return n == CnpjLength && cnpjCheckDigitsHold(value) && !same;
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

// The run at p: how far digits go from there.
std::size_t digitsFrom(const char *text, std::size_t p, std::size_t end)
{
    std::size_t q = p;
    while (q < end && isDigit(unitOf(text[q])))
        ++q;
    return q - p;
}

// d, or d[.,]d..., then E or e, maybe +, and digits: the whole of [b, end).
bool scientific(const char *t, std::size_t b, std::size_t end)
{
    std::size_t p = b;
    if (p == end || !isDigit(unitOf(t[p])))
        return false;
    ++p;
    if (p < end && (t[p] == '.' || t[p] == ',')) {
        const std::size_t n = digitsFrom(t, p + 1, end);
        if (n == 0)
            return false;
        p += 1 + n;
    }
    if (p == end || (t[p] != 'E' && t[p] != 'e'))
        return false;
    ++p;
    if (p < end && t[p] == '+')
        ++p;
    const std::size_t exponent = digitsFrom(t, p, end);
    return exponent > 0 && p + exponent == end;
}

// 1 to 14 digits, then .0 ,0 .00 or ,00: the whole of [b, end). Says how
// many digits come before the decimal part, or 0.
std::size_t digitsBeforeADecimalPart(const char *t, std::size_t b, std::size_t end)
{
    const std::size_t k = digitsFrom(t, b, end);
    if (k == 0 || k > CnpjLength)
        return 0;
    std::size_t p = b + k;
    if (p == end || (t[p] != '.' && t[p] != ','))
        return 0;
    const std::size_t zeros = end - p - 1;
    if (zeros < 1 || zeros > 2 || t[p + 1] != '0' || t[end - 1] != '0')
        return 0;
    return k;
}

// The digits of a text made of nothing but digits, the separators . / -
// and spaces, 1 to 13 of them, written to d; or 0.
std::size_t digitsOfAPlainNumber(const char *t, std::size_t b, std::size_t end, char *d)
{
    std::size_t k = 0;
    for (std::size_t p = b; p < end; ++p) {
        const char32_t c = unitOf(t[p]);
        if (isDigit(c)) {
            if (k == CnpjLength - 1)
                return 0;
            d[k++] = char(c);
        } else if (!isSeparator(c) && !isSpace(c)) {
            return 0;
        }
    }
    return k;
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
        const std::optional<bool> judged = scalar::alphanumeric(t + begin, i - begin);
        if (!judged || *judged != valid)
            continue;
        std::uint8_t n = 0;
        for (std::size_t p = begin; p < i && n < CnpjLength; ++p) {
            if (!isSeparator(unitOf(t[p])))
                e.caracteres[n++] = t[p];
        }
        e.tamanhoDosCaracteres = n;
        return;
    }
}

// The first 11 or 14 digits of a text that has exactly that many.
void digitCharacters(const char *t, std::size_t length, Explicacao &e)
{
    std::uint8_t n = 0;
    for (std::size_t p = 0; p < length && n < CnpjLength; ++p) {
        if (isDigit(unitOf(t[p])))
            e.caracteres[n++] = t[p];
    }
    if (n == CpfLength || n == CnpjLength)
        e.tamanhoDosCaracteres = n;
}

// A decimal part or an exponent is no lost zero: the zeros that the digits
// alone would take give a number the text never stood for.
void dropZeros(Explicacao &e)
{
    std::memset(e.zeros, 0, sizeof e.zeros);
    e.tamanhoDosZeros = 0;
}

} // namespace

void completeExplanation(const char *text, std::size_t length, bool characters, Explicacao &e)
{
    const bool valid = valido(e.resultado);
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
    if (scientific(text, b, end)) {
        e.motivo = Motivo::NotacaoCientifica;
        dropZeros(e);
        return;
    }
    if (const std::size_t k = digitsBeforeADecimalPart(text, b, end)) {
        e.motivo = Motivo::CasaDecimal;
        dropZeros(e);
        repairFrom(text + b, k, e);
        return;
    }
    char digits[CnpjLength];
    if (const std::size_t k = digitsOfAPlainNumber(text, b, end, digits))
        repairFrom(digits, k, e);
}

} // namespace core
