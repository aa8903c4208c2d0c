// SPDX-License-Identifier: MIT
#include "Regras.h"

#include <algorithm>
#include <array>

namespace Regras {

namespace {

constexpr qsizetype CpfLength = 11;
constexpr qsizetype CnpjLength = 14;

// The code unit as an unsigned number, so that UTF-8's high bytes are never
// taken for ASCII ones whatever the signedness of char.
constexpr char32_t unitOf(char c)
{
    return static_cast<unsigned char>(c);
}
constexpr char32_t unitOf(char16_t c)
{
    return c;
}

// Only U+0030..U+0039 are digits here. QChar::isDigit() and regular
// expressions' \d would also take Arabic-Indic, full-width and other
// scripts' digits, which no registry number holds.
constexpr bool isDigit(char32_t c)
{
    return c - U'0' <= 9;
}

constexpr bool isUpper(char32_t c)
{
    return c - U'A' <= U'Z' - U'A';
}

constexpr bool isLower(char32_t c)
{
    return c - U'a' <= U'z' - U'a';
}

constexpr bool isSeparator(char32_t c)
{
    return c == U'.' || c == U'/' || c == U'-';
}

constexpr bool inRun(char32_t c)
{
    return isDigit(c) || isUpper(c) || isLower(c) || isSeparator(c);
}

// The CNPJ rule over the values of fourteen characters: weights 5 to 2 and
// 9 to 2 for the first check digit, 6 to 2 and 9 to 2 for the second, each
// being 11 minus the remainder, or 0 where that exceeds 9.
bool cnpjCheckDigitsHold(const std::array<int, CnpjLength> &v)
{
    static constexpr int firstWeights[12] = { 5, 4, 3, 2, 9, 8, 7, 6, 5, 4, 3, 2 };
    static constexpr int secondWeights[13] = { 6, 5, 4, 3, 2, 9, 8, 7, 6, 5, 4, 3, 2 };
    const auto checkDigit = [](int sum) {
        const int d = 11 - sum % 11;
        return d > 9 ? 0 : d;
    };
    int s1 = 0;
    for (int i = 0; i < 12; ++i)
        s1 += firstWeights[i] * v[i];
    int s2 = 0;
    for (int i = 0; i < 13; ++i)
        s2 += secondWeights[i] * v[i];
    return checkDigit(s1) == v[12] && checkDigit(s2) == v[13];
}

template <typename Unit>
bool allSame(const Unit *d, qsizetype n)
{
    return std::all_of(d, d + n, [&](Unit c) { return c == d[0]; });
}

// Rising weights with the plain remainder give the same check digits as the
// usual falling weights with "11 minus the remainder". Numbers made of one
// repeated digit are never issued, although every such CPF passes the rule.
template <typename Unit>
bool cpfHolds(const Unit *d, qsizetype n)
{
    if (n != CpfLength)
        return false;
    const auto value = [&](int i) { return int(unitOf(d[i]) - U'0'); };
    int s1 = 0;
    for (int i = 0; i < 9; ++i)
        s1 += (i + 1) * value(i);
    const int v1 = s1 % 11 == 10 ? 0 : s1 % 11;
    int s2 = 9 * v1;
    for (int i = 1; i < 9; ++i)
        s2 += i * value(i);
    const int v2 = s2 % 11 == 10 ? 0 : s2 % 11;
    return v1 == value(9) && v2 == value(10) && !allSame(d, n);
}

// The CNPJ of fourteen zeros passes the rule, and is never issued either.
template <typename Unit>
bool cnpjHolds(const Unit *d, qsizetype n)
{
    if (n != CnpjLength)
        return false;
    std::array<int, CnpjLength> values{};
    for (qsizetype i = 0; i < CnpjLength; ++i)
        values[i] = int(unitOf(d[i]) - U'0');
    return cnpjCheckDigitsHold(values) && !allSame(d, n);
}

// The printed form of a CNPJ, XX.XXX.XXX/XXXX-XX, where X is a letter or a
// digit.
template <typename Unit>
bool writtenInTheMask(const Unit *run, qsizetype n)
{
    static constexpr char mask[] = "XX.XXX.XXX/XXXX-XX";
    if (n != qsizetype(sizeof mask) - 1)
        return false;
    for (qsizetype i = 0; i < n; ++i) {
        const char32_t c = unitOf(run[i]);
        if (mask[i] == 'X' ? !(isDigit(c) || isUpper(c) || isLower(c)) : c != char32_t(mask[i]))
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
Candidate judgeRun(const Unit *run, qsizetype n)
{
    std::array<char32_t, CnpjLength> chars{};
    qsizetype count = 0;
    bool anyLetter = false;
    bool anyLower = false;
    for (qsizetype i = 0; i < n; ++i) {
        const char32_t c = unitOf(run[i]);
        if (isSeparator(c))
            continue;
        if (count == CnpjLength)
            return Candidate::None;
        anyLower |= isLower(c);
        anyLetter |= !isDigit(c) && count < 12;
        chars[count++] = isLower(c) ? c - U'a' + U'A' : c;
    }
    if (count != CnpjLength || !anyLetter || !isDigit(chars[12]) || !isDigit(chars[13]))
        return Candidate::None;
    if (anyLower && !writtenInTheMask(run, n))
        return Candidate::None;

    // Each character counts as its code minus 48: digits keep their values,
    // 'A' is 17 and 'Z' is 42.
    std::array<int, CnpjLength> values{};
    for (qsizetype k = 0; k < CnpjLength; ++k)
        values[k] = int(chars[k] - U'0');
    const bool baseAllSame = allSame(chars.data(), 12);
    return cnpjCheckDigitsHold(values) && !baseAllSame ? Candidate::Valid : Candidate::NotValid;
}

// A candidate stands apart from the surrounding text: it is a whole run of
// letters, digits and . / -, cut by anything else (spaces, other symbols,
// any non-ASCII character).
template <typename Unit>
std::optional<bool> alphanumeric(const Unit *text, qsizetype length)
{
    bool anyCandidate = false;
    qsizetype i = 0;
    while (i < length) {
        if (!inRun(unitOf(text[i]))) {
            ++i;
            continue;
        }
        qsizetype begin = i;
        while (i < length && inRun(unitOf(text[i])))
            ++i;
        qsizetype end = i;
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

template <typename Unit>
Resultado verify(const Unit *text, qsizetype length)
{
    // Only the first fifteen digits are kept: beyond fourteen the count alone
    // gives the answer, so the scan for digits can stop there.
    std::array<Unit, CnpjLength + 1> d{};
    qsizetype count = 0;
    for (qsizetype i = 0; i < length && count <= CnpjLength; ++i) {
        const Unit c = text[i];
        d[count] = c;
        count += isDigit(unitOf(c));
    }

    Resultado answer;
    if (count == 0)
        return Resultado::SemDigito;
    if (count <= CpfLength)
        answer = cpfHolds(d.data(), count) ? Resultado::CPFValido : Resultado::CPFInvalido;
    else
        answer = cnpjHolds(d.data(), count) ? Resultado::CNPJValido : Resultado::CNPJInvalido;

    // Since July 2026 a CNPJ's base may hold letters, which the digits alone
    // cannot see. Only a "not valid" answer is looked at again, so every
    // answer for a valid number or a text without digits stays as it was.
    if (answer == Resultado::CPFValido || answer == Resultado::CNPJValido)
        return answer;
    if (const std::optional<bool> found = alphanumeric(text, length))
        return *found ? Resultado::CNPJValido : Resultado::CNPJInvalido;
    return answer;
}

constexpr Resposta table[] = {
    { Resultado::SemDigito, u"Erro", u"Um erro foi encontrado no processo de validação.",
      Icone::Erro },
    { Resultado::CPFValido, u"CPF Verdadeiro", u"O CPF fornecido foi validado.",
      Icone::Informacao },
    { Resultado::CPFInvalido, u"CPF Falso", u"O CPF fornecido não foi validado.", Icone::Erro },
    { Resultado::CNPJValido, u"CNPJ Verdadeiro", u"O CNPJ fornecido foi validado.",
      Icone::Informacao },
    { Resultado::CNPJInvalido, u"CNPJ Falso", u"O CNPJ fornecido não foi validado.", Icone::Erro },
};

} // namespace

Resposta resposta(Resultado resultado)
{
    return table[static_cast<int>(resultado)];
}

Resultado verificar(QStringView texto)
{
    return verify(texto.utf16(), texto.size());
}

Resultado verificar(QByteArrayView texto)
{
    return verify(texto.data(), texto.size());
}

QString extrairDigitos(QStringView texto)
{
    // One allocation for the longest possible result, and no branch per
    // character: each one is written, and kept only if it is a digit.
    QString digits(texto.size(), Qt::Uninitialized);
    char16_t *out = reinterpret_cast<char16_t *>(digits.data());
    const char16_t *in = texto.utf16();
    for (qsizetype i = 0; i < texto.size(); ++i) {
        *out = in[i];
        out += isDigit(in[i]);
    }
    digits.truncate(out - reinterpret_cast<const char16_t *>(digits.constData()));
    return digits;
}

bool validarCPF(QStringView digitos)
{
    return cpfHolds(digitos.utf16(), digitos.size());
}

bool validarCNPJ(QStringView digitos)
{
    return cnpjHolds(digitos.utf16(), digitos.size());
}

std::optional<bool> validarCNPJAlfanumerico(QStringView texto)
{
    return alphanumeric(texto.utf16(), texto.size());
}

std::optional<bool> validarCNPJAlfanumerico(QByteArrayView texto)
{
    return alphanumeric(texto.data(), texto.size());
}

} // namespace Regras
