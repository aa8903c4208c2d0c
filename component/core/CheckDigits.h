// SPDX-License-Identifier: MIT
#ifndef CORE_CHECKDIGITS_H
#define CORE_CHECKDIGITS_H

#include <cstddef>
#include <cstdint>
#include <iterator>
#include <utility>

// The arithmetic of the check digits and the classes of code units, shared by
// every kernel. Everything here is constexpr or a template, and holds no
// instruction-set choice of its own.
namespace core {

constexpr std::size_t CpfLength = 11;
constexpr std::size_t CnpjLength = 14;
// The base of a CNPJ, before its two check digits.
constexpr std::size_t CnpjBase = 12;

// Rising weights with the plain remainder give the CPF the same check digits
// as the usual falling weights with "11 minus the remainder". The second sum
// takes the tenth digit in place of the first check digit: the number can
// only hold when they are equal.
constexpr int cpfFirstWeights[] = { 1, 2, 3, 4, 5, 6, 7, 8, 9 };
constexpr int cpfSecondWeights[] = { 0, 1, 2, 3, 4, 5, 6, 7, 8, 9 };
// The CNPJ's weights fall from 5 (then 6) to 2 and start again at 9; the
// second sum takes the thirteenth character as its first check digit.
constexpr int cnpjFirstWeights[] = { 5, 4, 3, 2, 9, 8, 7, 6, 5, 4, 3, 2 };
constexpr int cnpjSecondWeights[] = { 6, 5, 4, 3, 2, 9, 8, 7, 6, 5, 4, 3, 2 };

// The check digit that a weighted sum asks for.
constexpr int cpfCheckDigit(int sum)
{
    const int remainder = sum % 11;
    return remainder == 10 ? 0 : remainder;
}

// 11 minus the remainder, or 0 where that exceeds 9.
constexpr int cnpjCheckDigit(int sum)
{
    const int remainder = sum % 11;
    return remainder < 2 ? 0 : 11 - remainder;
}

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

// Only U+0030..U+0039 are digits here: no registry number holds the digits
// of other scripts (Arabic-Indic, full-width...).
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

// Either case, in one comparison: setting bit 5 turns A..Z into a..z and
// maps nothing else into that range.
constexpr bool isLetter(char32_t c)
{
    return (c | 0x20) - U'a' <= U'z' - U'a';
}

constexpr bool isSeparator(char32_t c)
{
    return c == U'.' || c == U'/' || c == U'-';
}

// What an alphanumeric CNPJ may be written with.
constexpr bool inRun(char32_t c)
{
    return isDigit(c) || isLetter(c) || isSeparator(c);
}

// The sum of value(i) times the i-th weight, written out at compile time so
// that every product is independent of the others.
template <const auto &Weights, typename Value, std::size_t... I>
constexpr int weightedSum(Value value, std::index_sequence<I...>)
{
    return ((Weights[I] * value(int(I))) + ...);
}

template <const auto &Weights, typename Value>
constexpr int weightedSum(Value value)
{
    return weightedSum<Weights>(value, std::make_index_sequence<std::size(Weights)>());
}

// The CPF rule over the values of eleven digits, value(i) for i from 0 to 10.
template <typename Value>
constexpr bool cpfCheckDigitsHold(Value value)
{
    return int(cpfCheckDigit(weightedSum<cpfFirstWeights>(value)) == value(9))
            & int(cpfCheckDigit(weightedSum<cpfSecondWeights>(value)) == value(10));
}

// The CNPJ rule over the values of fourteen characters, each its code minus
// 48: digits keep their values, 'A' is 17 and 'Z' is 42.
template <typename Value>
constexpr bool cnpjCheckDigitsHold(Value value)
{
    return int(cnpjCheckDigit(weightedSum<cnpjFirstWeights>(value)) == value(12))
            & int(cnpjCheckDigit(weightedSum<cnpjSecondWeights>(value)) == value(13));
}

} // namespace core

#endif // CORE_CHECKDIGITS_H
