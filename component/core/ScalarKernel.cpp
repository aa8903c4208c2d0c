// SPDX-License-Identifier: MIT
// The rules one code unit at a time, in plain C++ that any processor runs.

#include "CheckDigits.h"
#include "Kernel.h"

#include <algorithm>
#include <array>

namespace core::scalar {

namespace {

// Up to fifteen digits packed four bits each in one word, the first digit
// lowest: the checks of a whole text then run in registers.
template <std::size_t Count>
struct PackedDigits
{
    std::uint64_t bits;

    int operator()(int i) const { return int(bits >> (4 * i) & 0xf); }

    bool allSame() const
    {
        constexpr std::uint64_t ones = ((std::uint64_t(1) << (4 * Count)) - 1) / 0xf;
        return bits == (bits & 0xf) * ones;
    }
};

// Numbers made of one repeated digit are never issued, although every such
// CPF, and the CNPJ of fourteen zeros, pass the arithmetic.
template <std::size_t Count>
bool holds(PackedDigits<Count> digits)
{
    static_assert(Count == CpfLength || Count == CnpjLength);
    if constexpr (Count == CpfLength)
        return cpfCheckDigitsHold(digits) && !digits.allSame();
    else
        return cnpjCheckDigitsHold(digits) && !digits.allSame();
}

template <typename Unit>
bool allSame(const Unit *d, std::size_t n)
{
    return std::all_of(d, d + n, [&](Unit c) { return c == d[0]; });
}

// The printed form of a CNPJ, XX.XXX.XXX/XXXX-XX, where X is a letter or a
// digit.
template <typename Unit>
bool writtenInTheMask(const Unit *run, std::size_t n)
{
    static constexpr char mask[] = "XX.XXX.XXX/XXXX-XX";
    if (n != sizeof mask - 1)
        return false;
    for (std::size_t i = 0; i < n; ++i) {
        const char32_t c = unitOf(run[i]);
        if (mask[i] == 'X' ? !(isDigit(c) || isLetter(c)) : c != char32_t(mask[i]))
            return false;
    }
    return true;
}

enum class Candidate { None, NotValid, Valid };

// One run of letters, digits and separators, with the separators at its ends
// already dropped. It is a candidate when it holds exactly fourteen letters
// and digits: twelve base characters with at least one letter, then two
// check digits. Numbers are issued in uppercase, so a lowercase letter is
// taken (as its uppercase) only in a run written exactly in the mask; that
// keeps ordinary words such as "Documentacao11" from passing.
template <typename Unit>
Candidate judgeRun(const Unit *run, std::size_t n)
{
    std::array<char32_t, CnpjLength> chars{};
    std::size_t count = 0;
    bool anyLetter = false;
    bool anyLower = false;
    for (std::size_t i = 0; i < n; ++i) {
        const char32_t c = unitOf(run[i]);
        if (isSeparator(c))
            continue;
        if (count == CnpjLength)
            return Candidate::None;
        anyLower |= isLower(c);
        anyLetter |= !isDigit(c) && count < CnpjBase;
        chars[count++] = isLower(c) ? c - U'a' + U'A' : c;
    }
    if (count != CnpjLength || !anyLetter || !isDigit(chars[12]) || !isDigit(chars[13]))
        return Candidate::None;
    if (anyLower && !writtenInTheMask(run, n))
        return Candidate::None;

    const bool baseAllSame = allSame(chars.data(), CnpjBase);
    const bool checkDigits = cnpjCheckDigitsHold([&chars](int k) { return int(chars[k] - U'0'); });
    return checkDigits && !baseAllSame ? Candidate::Valid : Candidate::NotValid;
}

// A candidate stands apart from the surrounding text: it is a whole run of
// letters, digits and . / -, cut by anything else (spaces, other symbols,
// any non-ASCII character).
template <typename Unit>
std::optional<bool> lookForAlphanumeric(const Unit *text, std::size_t length)
{
    bool anyCandidate = false;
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
        while (begin < end && isSeparator(unitOf(text[begin])))
            ++begin;
        while (end > begin && isSeparator(unitOf(text[end - 1])))
            --end;
        switch (judgeRun(text + begin, end - begin)) {
        case Candidate::Valid:
            return true;
        case Candidate::NotValid:
            anyCandidate = true;
            break;
        case Candidate::None:
            break;
        }
    }
    if (anyCandidate)
        return false;
    return std::nullopt;
}

// One unit at a time, until the count alone decides.
template <typename Unit>
DigitScan scan(const Unit *text, std::size_t length)
{
    DigitScan scan;
    std::size_t i = 0;
    for (; i < length && scan.count <= CnpjLength; ++i) {
        const char32_t c = unitOf(text[i]);
        const char32_t value = c - U'0';
        const bool digit = value <= 9;
        // A mask rather than a condition, so that no compiler makes a branch
        // of it: digits and other characters alternate unpredictably.
        const std::uint64_t keep = std::uint64_t(0) - digit;
        scan.packed |= (std::uint64_t(value) & keep) << (4 * scan.count);
        scan.count += digit;
        scan.anyLetter |= isLetter(c);
    }
    scan.wholeText = i == length;
    return scan;
}

// The zeros that make 9 or 10 digits a CPF, or 12 or 13 a CNPJ, when the
// number they make is valid.
template <std::size_t Count>
void padWithZeros(std::uint64_t packed, std::size_t count, Explicacao &e)
{
    const PackedDigits<Count> padded{ packed << (4 * (Count - count)) };
    if (!holds(padded))
        return;
    for (std::size_t i = 0; i < Count; ++i)
        e.zeros[i] = char('0' + padded(int(i)));
    e.tamanhoDosZeros = std::uint8_t(Count);
}

// padWithZeros for the counts that zeros can mend.
void padIfShort(std::uint64_t packed, std::size_t count, Explicacao &e)
{
    if (count == 9 || count == 10)
        padWithZeros<CpfLength>(packed, count, e);
    else if (count == 12 || count == 13)
        padWithZeros<CnpjLength>(packed, count, e);
}

template <typename Unit>
Explicacao explainText(const Unit *text, std::size_t length, bool withZeros)
{
    const DigitScan found = scan(text, length);
    const Explicacao e = byDigits(found.packed, found.count, withZeros);
    // Since July 2026 a CNPJ's base may hold letters, which the digits alone
    // cannot see. Only a "not valid" answer is looked at again, so every
    // answer for a valid number or a text without digits stays as it was;
    // and a text read to its end without a letter holds no such CNPJ.
    if (e.resultado == Resultado::SemDigito || valido(e.resultado)
        || (found.wholeText && !found.anyLetter))
        return e;
    if (const std::optional<bool> alphanumeric = lookForAlphanumeric(text, length))
        return byAlphanumeric(*alphanumeric);
    return e;
}

bool always()
{
    return true;
}

} // namespace

Explicacao byDigits(std::uint64_t packed, std::size_t count, bool withZeros)
{
    Explicacao e{};
    if (count == 0) {
        e.resultado = Resultado::SemDigito;
        e.motivo = Motivo::SemDigitos;
        return e;
    }
    const bool cpf = count <= CpfLength;
    bool valid = false;
    if (count == CpfLength || count == CnpjLength) {
        const bool same = cpf ? PackedDigits<CpfLength>{ packed }.allSame()
                              : PackedDigits<CnpjLength>{ packed }.allSame();
        valid = cpf ? holds(PackedDigits<CpfLength>{ packed })
                    : holds(PackedDigits<CnpjLength>{ packed });
        e.motivo = valid ? Motivo::Nenhum
                         : (same ? Motivo::DigitosRepetidos : Motivo::DigitosVerificadores);
    } else {
        e.motivo = cpf ? Motivo::PoucosDigitos : Motivo::TamanhoDeCnpj;
    }
    if (valid) {
        e.resultado = cpf ? Resultado::CPFValido : Resultado::CNPJValido;
        return e;
    }
    e.resultado = cpf ? Resultado::CPFInvalido : Resultado::CNPJInvalido;
    if (withZeros)
        padIfShort(packed, count, e);
    return e;
}

Explicacao byDigitsNotValid(std::uint64_t packed, std::size_t count)
{
    Explicacao e{};
    const bool cpf = count <= CpfLength;
    e.resultado = cpf ? Resultado::CPFInvalido : Resultado::CNPJInvalido;
    if (count == CpfLength || count == CnpjLength) {
        const bool same = cpf ? PackedDigits<CpfLength>{ packed }.allSame()
                              : PackedDigits<CnpjLength>{ packed }.allSame();
        e.motivo = same ? Motivo::DigitosRepetidos : Motivo::DigitosVerificadores;
        return e;
    }
    e.motivo = cpf ? Motivo::PoucosDigitos : Motivo::TamanhoDeCnpj;
    padIfShort(packed, count, e);
    return e;
}

Explicacao byAlphanumeric(bool valid)
{
    Explicacao e{};
    e.resultado = valid ? Resultado::CNPJValido : Resultado::CNPJInvalido;
    e.motivo = valid ? Motivo::Nenhum : Motivo::DigitosVerificadores;
    e.alfanumerico = true;
    return e;
}

// Copies the ASCII digits among the n code units at `in` to `out`, which has
// room for n, and says how many there were. No branch per character: each
// one is written, and kept only if it is a digit.
std::size_t compactDigits(const char16_t *in, std::size_t n, char16_t *out)
{
    char16_t *o = out;
    for (std::size_t i = 0; i < n; ++i) {
        *o = in[i];
        o += isDigit(in[i]);
    }
    return std::size_t(o - out);
}

Resultado verify(const char *text, std::size_t length)
{
    return explainText(text, length, false).resultado;
}

Resultado verify(const char16_t *text, std::size_t length)
{
    return explainText(text, length, false).resultado;
}

void verifyMany(const std::string_view *texts, std::size_t n, Resultado *answers)
{
    for (std::size_t i = 0; i < n; ++i)
        answers[i] = explainText(texts[i].data(), texts[i].size(), false).resultado;
}

Explicacao explain(const char *text, std::size_t length)
{
    return explainText(text, length, true);
}

std::optional<bool> alphanumeric(const char *text, std::size_t length)
{
    return lookForAlphanumeric(text, length);
}

std::optional<bool> alphanumeric(const char16_t *text, std::size_t length)
{
    return lookForAlphanumeric(text, length);
}

bool cpfHolds(const char16_t *d, std::size_t n)
{
    return n == CpfLength && cpfCheckDigitsHold([d](int i) { return int(d[i] - u'0'); })
            && !allSame(d, n);
}

bool cnpjHolds(const char16_t *d, std::size_t n)
{
    return n == CnpjLength && cnpjCheckDigitsHold([d](int i) { return int(d[i] - u'0'); })
            && !allSame(d, n);
}

const Kernel kernel = {
    "scalar", always, verify, verify, verifyMany, explain, compactDigits,
};

} // namespace core::scalar
