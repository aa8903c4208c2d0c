// SPDX-License-Identifier: MIT
#ifndef CORE_EXACTFORM_H
#define CORE_EXACTFORM_H

#include "CheckDigits.h"
#include "Rules.h"

#include <cstddef>
#include <cstdint>
#include <optional>

#if defined(__SSE2__) || defined(_M_X64)
#  define CORE_EXACT_FORM
#  include <emmintrin.h>
#endif

// The answer for a text that is a number written in one of its usual forms
// and nothing else: 11 digits, 14 letters and digits, 000.000.000-00 or
// XX.XXX.XXX/XXXX-XX. Such texts are most of a customer file's cells, and
// their answer needs neither the digit count nor the search for runs of the
// general check: the length says where each character stands, and one pass
// of SSE2 (which every x86-64 processor has) over the whole text, without a
// branch, weighs it. It is verificar's answer for every text it gives one
// for; any other text (white space around, a byte out of place, a lowercase
// letter outside the mask...) gets none, and goes to verificar. For callers
// that ask about one text at a time (a database's functions); verificar's
// many texts at once are faster still.
namespace core {

#if defined(CORE_EXACT_FORM)

namespace exactform {

// A text of 11 to 18 bytes is read as three blocks of eight, with no read
// past its end: lanes 0-7 hold bytes 0-7, lanes 8-15 the eight from
// min(8, length - 8) and lanes 16-23 the last eight. A byte read twice
// counts in its first lane only.
constexpr int secondBlock(int length)
{
    return length - 8 < 8 ? length - 8 : 8;
}

constexpr int laneOf(int at, int length)
{
    return at < 8                          ? at
            : at < secondBlock(length) + 8 ? 8 + at - secondBlock(length)
                                           : 16 + at - (length - 8);
}

// What each lane of a form must hold, and how it counts.
struct Form
{
    alignas(16) std::uint8_t separator[32]; // the separator a lane must hold
    alignas(16) std::int16_t first[24]; // the weights of the first sum
    alignas(16) std::int16_t second[24];
    int length = 0;
    std::uint32_t separators = 0; // lanes that hold a separator
    std::uint32_t digits = 0; // lanes that must hold a digit
    std::uint32_t base = 0; // lanes that hold a digit or a letter (a CNPJ's base)
    std::uint8_t firstCheck = 0; // where the check digits stand in the text
    std::uint8_t secondCheck = 0;
    bool cnpj = false;
    // A lowercase letter is read as its uppercase, in the mask only: numbers
    // are issued in uppercase, and a bare run of letters is usually a word.
    bool lowercase = false;
};

// 'd' a digit, 'x' a digit or a letter, any other character itself.
constexpr Form makeForm(const char *shape)
{
    Form f{};
    int length = 0;
    int count = 0;
    for (; shape[length] != '\0'; ++length)
        count += shape[length] == 'd' || shape[length] == 'x';
    f.length = length;
    f.cnpj = count == int(CnpjLength);
    int rank = 0;
    for (int at = 0; at < length; ++at) {
        const int lane = laneOf(at, length);
        const char c = shape[at];
        if (c != 'd' && c != 'x') {
            f.separator[lane] = std::uint8_t(c);
            f.separators |= std::uint32_t(1) << lane;
            f.lowercase = f.cnpj;
            continue;
        }
        (c == 'd' ? f.digits : f.base) |= std::uint32_t(1) << lane;
        if (f.cnpj) {
            f.first[lane] = std::int16_t(rank < 12 ? cnpjFirstWeights[rank] : 0);
            f.second[lane] = std::int16_t(rank < 13 ? cnpjSecondWeights[rank] : 0);
        } else {
            f.first[lane] = std::int16_t(rank < 9 ? cpfFirstWeights[rank] : 0);
            f.second[lane] = std::int16_t(rank < 10 ? cpfSecondWeights[rank] : 0);
        }
        if (rank == count - 2)
            f.firstCheck = std::uint8_t(at);
        if (rank == count - 1)
            f.secondCheck = std::uint8_t(at);
        ++rank;
    }
    return f;
}

// All ones in the bytes whose value is 0 to span.
inline __m128i within(__m128i values, char span)
{
    return _mm_cmpeq_epi8(_mm_min_epu8(values, _mm_set1_epi8(span)), values);
}

inline std::uint32_t bitsOf(__m128i low, __m128i high)
{
    return std::uint32_t(_mm_movemask_epi8(low)) | std::uint32_t(_mm_movemask_epi8(high)) << 16;
}

inline __m128i load8(const char *at)
{
    return _mm_loadl_epi64(reinterpret_cast<const __m128i *>(at));
}

inline __m128i load16(const void *at)
{
    return _mm_load_si128(reinterpret_cast<const __m128i *>(at));
}

inline int popcount(std::uint32_t x)
{
    x -= (x >> 1) & 0x55555555u;
    x = (x & 0x33333333u) + ((x >> 2) & 0x33333333u);
    x = (x + (x >> 4)) & 0x0f0f0f0fu;
    return int((x * 0x01010101u) >> 24);
}

// The check digit (as a character) that each weighted sum asks for, by
// kind: a load in place of a division. The largest sum is that of a CNPJ's
// second check digit with every character a 'Z' (42); the lanes that count
// for nothing weigh 0.
constexpr int largestSum()
{
    int weights = 0;
    for (int w : cnpjSecondWeights)
        weights += w;
    return 42 * weights;
}
constexpr int LargestSum = largestSum();

struct CheckDigitTable
{
    std::uint8_t digit[2][LargestSum + 1];
};

constexpr CheckDigitTable makeCheckDigits()
{
    CheckDigitTable table{};
    for (int sum = 0; sum <= LargestSum; ++sum) {
        table.digit[0][sum] = std::uint8_t('0' + cpfCheckDigit(sum));
        table.digit[1][sum] = std::uint8_t('0' + cnpjCheckDigit(sum));
    }
    return table;
}

inline constexpr CheckDigitTable checkDigits = makeCheckDigits();

// The two registers of lanes, the second only for a text longer than 16.
template <bool Wide>
struct Lanes
{
    __m128i low;
    __m128i high;
};

template <bool Wide>
inline std::uint32_t bitsOf(Lanes<Wide> x)
{
    if constexpr (Wide)
        return bitsOf(x.low, x.high);
    return std::uint32_t(_mm_movemask_epi8(x.low));
}

template <bool Wide, typename Step>
inline Lanes<Wide> each(Lanes<Wide> x, Step step)
{
    if constexpr (Wide)
        return { step(x.low), step(x.high) };
    return { step(x.low), x.low };
}

// The weighted sum of the lanes' values, in four parts.
template <bool Wide>
inline __m128i sumOf(Lanes<Wide> values, const std::int16_t *weights)
{
    const __m128i zero = _mm_setzero_si128();
    const __m128i low =
            _mm_add_epi32(_mm_madd_epi16(_mm_unpacklo_epi8(values.low, zero), load16(weights)),
                          _mm_madd_epi16(_mm_unpackhi_epi8(values.low, zero), load16(weights + 8)));
    if constexpr (Wide)
        return _mm_add_epi32(
                low, _mm_madd_epi16(_mm_unpacklo_epi8(values.high, zero), load16(weights + 16)));
    return low;
}

// The answer for a text of the form's length. Everything the form decides
// is known when this is compiled: a CPF's form looks for no letter.
template <const Form &f>
inline std::optional<Resultado> answerIn(const char *text)
{
    constexpr int n = f.length;
    constexpr bool Wide = n > 16;
    const Lanes<Wide> units = { _mm_unpacklo_epi64(load8(text), load8(text + secondBlock(n))),
                                load8(text + n - 8) };
    const Lanes<Wide> values =
            each(units, [](__m128i x) { return _mm_sub_epi8(x, _mm_set1_epi8('0')); });
    const std::uint32_t digits = bitsOf(each(values, [](__m128i x) { return within(x, 9); }));
    std::uint32_t separators = f.separators;
    if constexpr (f.separators != 0) {
        separators = bitsOf(Lanes<Wide>{ _mm_cmpeq_epi8(units.low, load16(f.separator)),
                                         _mm_cmpeq_epi8(units.high, load16(f.separator + 16)) });
    }
    Lanes<Wide> folded = values;
    std::uint32_t letters = 0;
    if constexpr (f.cnpj) {
        const Lanes<Wide> lower = each(units, [](__m128i x) {
            return within(_mm_sub_epi8(x, _mm_set1_epi8('a')), 'z' - 'a');
        });
        const std::uint32_t upper = bitsOf(each(units, [](__m128i x) {
            return within(_mm_sub_epi8(x, _mm_set1_epi8('A')), 'Z' - 'A');
        }));
        letters = (upper | (f.lowercase ? bitsOf(lower) : 0)) & f.base;
        if constexpr (f.lowercase) {
            // A lowercase letter counts as its uppercase.
            const __m128i fold = _mm_set1_epi8('a' - 'A');
            folded = { _mm_sub_epi8(values.low, _mm_and_si128(lower.low, fold)),
                       _mm_sub_epi8(values.high, _mm_and_si128(lower.high, fold)) };
        }
    }
    const bool written = int((separators & f.separators) == f.separators)
            & int((digits & f.digits) == f.digits) & int(((digits | letters) & f.base) == f.base);
    if (!written)
        return std::nullopt;
    // With letters, eleven digits may make a valid CPF, which comes first:
    // that is the general check's to say.
    if (letters != 0 && popcount(digits & (f.digits | f.base)) == int(CpfLength))
        return std::nullopt;

    // Each character counts as its code minus 48: 'A' is 17.
    const __m128i first = sumOf(folded, f.first);
    const __m128i second = sumOf(folded, f.second);
    // Four parts of each sum, added up: the first in lane 0, the second in 2.
    const __m128i parts =
            _mm_add_epi32(_mm_unpacklo_epi64(first, second), _mm_unpackhi_epi64(first, second));
    const __m128i sums = _mm_add_epi32(parts, _mm_shuffle_epi32(parts, _MM_SHUFFLE(2, 3, 0, 1)));
    const int firstSum = _mm_cvtsi128_si32(sums);
    const int secondSum = _mm_cvtsi128_si32(_mm_unpackhi_epi64(sums, sums));
    const std::uint8_t *checkDigitOf = checkDigits.digit[f.cnpj];
    const bool holds = int(checkDigitOf[firstSum] == unitOf(text[f.firstCheck]))
            & int(checkDigitOf[secondSum] == unitOf(text[f.secondCheck]));

    // Numbers of one repeated digit are never issued; nor, with letters, a
    // base of one repeated character.
    const __m128i firstValue = _mm_set1_epi8(char(_mm_cvtsi128_si32(folded.low)));
    const std::uint32_t same =
            bitsOf(each(folded, [firstValue](__m128i x) { return _mm_cmpeq_epi8(x, firstValue); }));
    const std::uint32_t compared = letters != 0 ? f.base : f.digits | f.base;
    const bool repeated = (same & compared) == compared;

    constexpr int notValid = f.cnpj ? int(Resultado::CNPJInvalido) : int(Resultado::CPFInvalido);
    static_assert(int(Resultado::CPFValido) == int(Resultado::CPFInvalido) - 1
                  && int(Resultado::CNPJValido) == int(Resultado::CNPJInvalido) - 1);
    return Resultado(notValid - (int(holds) & int(!repeated)));
}

constexpr Form cpfBare = makeForm("ddddddddddd");
constexpr Form cpfMasked = makeForm("ddd.ddd.ddd-dd");
constexpr Form cnpjBare = makeForm("xxxxxxxxxxxxdd");
constexpr Form cnpjMasked = makeForm("xx.xxx.xxx/xxxx-dd");

} // namespace exactform

inline std::optional<Resultado> exactFormAnswer(const char *text, std::size_t length)
{
    using namespace exactform;
    switch (length) {
    case CpfLength:
        return answerIn<cpfBare>(text);
    case CnpjLength:
        // The CPF's mask or a bare CNPJ, whose base holds no '.'.
        if (text[3] == '.')
            return answerIn<cpfMasked>(text);
        return answerIn<cnpjBare>(text);
    case 18:
        return answerIn<cnpjMasked>(text);
    default:
        return std::nullopt;
    }
}

#else

// Without SSE2 the general check answers every text.
inline std::optional<Resultado> exactFormAnswer(const char *, std::size_t)
{
    return std::nullopt;
}

#endif

} // namespace core

#endif // CORE_EXACTFORM_H
