// SPDX-License-Identifier: MIT
#include "Rules.h"

#include <cstddef>
#include <cstring>

namespace core {

namespace {

// Judges a text as a CPF or CNPJ by its ASCII digits and, failing that, by its runs of letters and
// digits. verificar() and explicar() both go through explain(), which returns at once when the
// digits hold. Otherwise alphanumeric() cuts a text with letters into runs for judgeRun(), and a
// number one or two digits short is tried with leading zeros.
constexpr bool isDigit(char32_t c) { return c - U'0' <= 9; }
// The subtraction is unsigned: a character below the range wraps to a huge value, so one
// comparison tests both ends.
constexpr bool isUpper(char32_t c) { return c - U'A' <= 25; }
constexpr bool isLower(char32_t c) { return c - U'a' <= 25; }
constexpr bool isSeparator(char32_t c) { return c == U'.' || c == U'/' || c == U'-'; }
constexpr bool inRun(char32_t c) { return isDigit(c) || isUpper(c) || isLower(c) || isSeparator(c); }

template <typename Unit>
constexpr char32_t unitOf(Unit c)
{
    return static_cast<std::make_unsigned_t<Unit>>(c);
}

// Weights run 1 to 9 for the first check digit and 0 to 9 for the second; a remainder of 10
// becomes 0. For 123456789 the first sum is 285, remainder 10, so 0; the second is 240, remainder
// 9, so the number ends in 09.
bool cpfHolds(const int *d)
{
    int s1 = 0, s2 = 0;
    for (int i = 0; i < 9; ++i) {
        s1 += (i + 1) * d[i];
        s2 += i * d[i];
    }
    const int v1 = s1 % 11 == 10 ? 0 : s1 % 11;
    s2 += 9 * v1;
    const int v2 = s2 % 11 == 10 ? 0 : s2 % 11;
    return v1 == d[9] && v2 == d[10];
}

// Values may exceed 9, since judgeRun() passes letters too. Remainders 0 and 1 give 11 and 10,
// which both become 0. For 112223330001 the sums are 102 and 120, with remainders 3 and 10, so the
// check digits are 81.
bool cnpjHolds(const int *d)
{
    static constexpr int w1[] = { 5, 4, 3, 2, 9, 8, 7, 6, 5, 4, 3, 2 };
    static constexpr int w2[] = { 6, 5, 4, 3, 2, 9, 8, 7, 6, 5, 4, 3, 2 };
    int s1 = 0, s2 = 0;
    for (int i = 0; i < 12; ++i)
        s1 += w1[i] * d[i];
    for (int i = 0; i < 13; ++i)
        s2 += w2[i] * d[i];
    const auto dv = [](int s) { return 11 - s % 11 > 9 ? 0 : 11 - s % 11; };
    return dv(s1) == d[12] && dv(s2) == d[13];
}

bool allSame(const int *d, int n)
{
    for (int i = 1; i < n; ++i) {
        if (d[i] != d[0])
            return false;
    }
    return true;
}

enum class Candidate { None, NotValid, Valid };

template <typename Unit>
bool writtenInTheMask(const Unit *run, std::size_t n)
{
    static constexpr char mask[] = "XX.XXX.XXX/XXXX-XX";
    if (n != sizeof mask - 1)
        return false;
    for (std::size_t i = 0; i < n; ++i) {
        const char32_t c = unitOf(run[i]);
        if (mask[i] == 'X' ? !(isDigit(c) || isUpper(c) || isLower(c)) : c != char32_t(mask[i]))
            return false;
    }
    return true;
}

template <typename Unit>
Candidate judgeRun(const Unit *run, std::size_t n)
{
    int chars[14];
    int count = 0;
    bool anyLetter = false, anyLower = false;
    for (std::size_t i = 0; i < n; ++i) {
        char32_t c = unitOf(run[i]);
        if (isSeparator(c))
            continue;
        if (count == 14)
            return Candidate::None;
        anyLower |= isLower(c);
        // `count` is still this character's own position, so only a letter in the first 12 marks
        // the number as alphanumeric.
        anyLetter |= !isDigit(c) && count < 12;
        if (isLower(c))
            c = c - U'a' + U'A';
        // A letter's value is its ASCII distance from '0', so 'A' is 17; this is why lower case is
        // folded first.
        chars[count++] = int(c) - '0';
    }
    if (count != 14 || !anyLetter || chars[12] > 9 || chars[13] > 9)
        return Candidate::None;
    if (anyLower && !writtenInTheMask(run, n))
        return Candidate::None;
    // Only the base is compared: it holds a letter and the check digits do not, so all 14 could
    // never be equal.
    return cnpjHolds(chars) && !allSame(chars, 12) ? Candidate::Valid : Candidate::NotValid;
}

// 1: a valid alphanumeric CNPJ, 0: candidates, none valid, -1: none.
template <typename Unit>
int alphanumeric(const Unit *text, std::size_t length)
{
    bool any = false;
    std::size_t i = 0;
    while (i < length) {
        if (!inRun(unitOf(text[i]))) {
            ++i;
            continue;
        }
        std::size_t begin = i;
        while (i < length && inRun(unitOf(text[i])))
            ++i;
        std::size_t end = i;
        // Separators at the ends, such as a sentence's full stop, would make the run too long for
        // the mask.
        while (begin < end && isSeparator(unitOf(text[begin])))
            ++begin;
        while (end > begin && isSeparator(unitOf(text[end - 1])))
            --end;
        switch (judgeRun(text + begin, end - begin)) {
        case Candidate::Valid:
            return 1;
        case Candidate::NotValid:
            any = true;
            break;
        case Candidate::None:
            break;
        }
    }
    return any ? 0 : -1;
}

template <typename Unit>
Explicacao explain(const Unit *text, std::size_t length)
{
    Explicacao e{};
    int digits[15];
    std::size_t count = 0;
    bool anyLetter = false;
    for (std::size_t i = 0; i < length; ++i) {
        const char32_t c = unitOf(text[i]);
        if (isDigit(c)) {
            // Digits past the fifteenth are counted but not stored; the checks below read the
            // array only for counts up to 14.
            if (count < 15)
                digits[count] = int(c - U'0');
            ++count;
        }
        anyLetter |= isUpper(c) || isLower(c);
    }
    if (count == 0) {
        e.resultado = Resultado::SemDigito;
        e.motivo = Motivo::SemDigitos;
        return e;
    }
    const bool cpf = count <= 11;
    if (count == 11 || count == 14) {
        // Equal digits can pass the arithmetic: eleven ones give 45 for both sums, remainder 1.
        const bool same = allSame(digits, int(count));
        const bool holds = count == 11 ? cpfHolds(digits) : cnpjHolds(digits);
        if (holds && !same) {
            e.resultado = count == 11 ? Resultado::CPFValido : Resultado::CNPJValido;
            e.motivo = Motivo::Nenhum;
            return e;
        }
        e.motivo = same ? Motivo::DigitosRepetidos : Motivo::DigitosVerificadores;
    } else {
        e.motivo = count < 11 ? Motivo::PoucosDigitos : Motivo::TamanhoDeCnpj;
    }
    e.resultado = cpf ? Resultado::CPFInvalido : Resultado::CNPJInvalido;

    // Reached only once the digits alone have failed. 12ABC34501DE35 has nine digits, so it stands
    // as an invalid CPF until its run proves a valid CNPJ.
    if (anyLetter) {
        const int found = alphanumeric(text, length);
        if (found >= 0) {
            e.resultado = found ? Resultado::CNPJValido : Resultado::CNPJInvalido;
            e.motivo = found ? Motivo::Nenhum : Motivo::DigitosVerificadores;
            e.alfanumerico = true;
            return e;
        }
    }

    // Ten digits get one leading zero and twelve get two. The verdict stays invalid; only the
    // padded number is offered in `zeros`.
    const std::size_t padded = count == 9 || count == 10 ? 11 : count == 12 || count == 13 ? 14 : 0;
    if (padded != 0) {
        int d[14] = {};
        const std::size_t lead = padded - count;
        for (std::size_t i = 0; i < count; ++i)
            d[lead + i] = digits[i];
        const bool holds = padded == 11 ? cpfHolds(d) : cnpjHolds(d);
        // Nine zeros would become eleven and pass the arithmetic, so repeated digits are refused
        // here too.
        if (holds && !allSame(d, int(padded))) {
            for (std::size_t i = 0; i < padded; ++i)
                e.zeros[i] = char('0' + d[i]);
            e.tamanhoDosZeros = std::uint8_t(padded);
        }
    }
    return e;
}

// Indexed by the value of Resultado, so the order must follow that enum.
constexpr std::string_view titles[] = { "Erro", "CPF Verdadeiro", "CPF Falso", "CNPJ Verdadeiro",
                                        "CNPJ Falso" };

} // namespace

Resultado verificar(std::string_view texto)
{
    return explain(texto.data(), texto.size()).resultado;
}

Resultado verificar(std::u16string_view texto)
{
    return explain(texto.data(), texto.size()).resultado;
}

Explicacao explicar(std::string_view texto)
{
    return explain(texto.data(), texto.size());
}

std::string_view titulo(Resultado r)
{
    return titles[static_cast<int>(r)];
}

bool valido(Resultado r)
{
    return r == Resultado::CPFValido || r == Resultado::CNPJValido;
}

} // namespace core
