// SPDX-License-Identifier: MIT
#include "Regras.h"

#include <algorithm>
#include <array>
#include <utility>

// The digit scan of long texts uses SSSE3 where the compiler can target it
// for one function and ask the processor for it at run time (GCC and Clang,
// MinGW included); elsewhere the plain loop serves.
#if (defined(__x86_64__) || defined(__i386__)) && (defined(__GNUC__) || defined(__clang__))
#  define REGRAS_X86_SIMD
#  include <immintrin.h>
#endif
// Short texts are looked at sixteen units at a time with SSE2, which every
// x86-64 processor has.
#if defined(__SSE2__) || defined(_M_X64)
#  define REGRAS_SSE2
#  include <emmintrin.h>
#  if defined(_MSC_VER) && !defined(__clang__)
#    include <intrin.h>
#  endif
#endif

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

constexpr bool inRun(char32_t c)
{
    return isDigit(c) || isUpper(c) || isLower(c) || isSeparator(c);
}

// The sum of value(i) times the i-th weight, written out at compile time so
// that every product is independent of the others.
template <int... Weights, typename Value, int... I>
Q_ALWAYS_INLINE int weightedSum(Value value, std::integer_sequence<int, I...>)
{
    constexpr int weights[] = { Weights... };
    return ((weights[I] * value(I)) + ...);
}

template <int... Weights, typename Value>
Q_ALWAYS_INLINE int weightedSum(Value value)
{
    return weightedSum<Weights...>(value, std::make_integer_sequence<int, sizeof...(Weights)>());
}

// The CNPJ rule over the values of fourteen characters, value(i) for i from
// 0 to 13: weights 5 to 2 and 9 to 2 for the first check digit, 6 to 2 and
// 9 to 2 for the second, each being 11 minus the remainder, or 0 where that
// exceeds 9.
template <typename Value>
Q_ALWAYS_INLINE bool cnpjCheckDigitsHold(Value value)
{
    const auto checkDigit = [](int sum) {
        const int d = 11 - sum % 11;
        return d > 9 ? 0 : d;
    };
    const int s1 = weightedSum<5, 4, 3, 2, 9, 8, 7, 6, 5, 4, 3, 2>(value);
    const int s2 = weightedSum<6, 5, 4, 3, 2, 9, 8, 7, 6, 5, 4, 3, 2>(value);
    return int(checkDigit(s1) == value(12)) & int(checkDigit(s2) == value(13));
}

// The CPF rule over the values of eleven digits. Rising weights with the
// plain remainder give the same check digits as the usual falling weights
// with "11 minus the remainder".
template <typename Value>
Q_ALWAYS_INLINE bool cpfCheckDigitsHold(Value value)
{
    const int s1 = weightedSum<1, 2, 3, 4, 5, 6, 7, 8, 9>(value);
    const int v1 = s1 % 11 == 10 ? 0 : s1 % 11;
    const int s2 = 9 * v1 + weightedSum<0, 1, 2, 3, 4, 5, 6, 7, 8>(value);
    const int v2 = s2 % 11 == 10 ? 0 : s2 % 11;
    return int(v1 == value(9)) & int(v2 == value(10));
}

template <typename Unit>
bool allSame(const Unit *d, qsizetype n)
{
    return std::all_of(d, d + n, [&](Unit c) { return c == d[0]; });
}

// Numbers made of one repeated digit are never issued, although every such
// CPF passes the rule.
template <typename Unit>
bool cpfHolds(const Unit *d, qsizetype n)
{
    if (n != CpfLength)
        return false;
    return cpfCheckDigitsHold([d](int i) { return int(unitOf(d[i]) - U'0'); }) && !allSame(d, n);
}

// The CNPJ of fourteen zeros passes the rule, and is never issued either.
template <typename Unit>
bool cnpjHolds(const Unit *d, qsizetype n)
{
    if (n != CnpjLength)
        return false;
    return cnpjCheckDigitsHold([d](int i) { return int(unitOf(d[i]) - U'0'); }) && !allSame(d, n);
}

// Up to fifteen digits packed four bits each in one word, the first digit
// lowest: the checks of a whole text then run in registers.
template <int Count>
struct PackedDigits
{
    quint64 bits;

    Q_ALWAYS_INLINE int operator()(int i) const { return int(bits >> (4 * i) & 0xf); }

    bool allSame() const
    {
        constexpr quint64 ones = ((quint64(1) << (4 * Count)) - 1) / 0xf;
        return bits == (bits & 0xf) * ones;
    }
};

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
    const bool baseAllSame = allSame(chars.data(), 12);
    const bool holds = cnpjCheckDigitsHold([&chars](int k) { return int(chars[k] - U'0'); });
    return holds && !baseAllSame ? Candidate::Valid : Candidate::NotValid;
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

// What one pass over a text found: its first fifteen digits (beyond
// fourteen the count alone gives the answer), how many digits there were up
// to there, and whether an ASCII letter was seen in all of it.
struct Scan
{
    quint64 packed = 0;
    qsizetype count = 0;
    bool anyLetter = false;
    bool wholeText = false;
};

template <typename Unit>
Scan scanOneByOne(const Unit *text, qsizetype length)
{
    Scan scan;
    qsizetype i = 0;
    for (; i < length && scan.count <= CnpjLength; ++i) {
        const char32_t c = unitOf(text[i]);
        const char32_t value = c - U'0';
        const bool digit = value <= 9;
        // A mask rather than a condition, so that no compiler makes a branch
        // of it: digits and other characters alternate unpredictably.
        const quint64 keep = quint64(0) - digit;
        scan.packed |= (quint64(value) & keep) << (4 * scan.count);
        scan.count += digit;
        scan.anyLetter |= isLetter(c);
    }
    scan.wholeText = i == length;
    return scan;
}

#if defined(REGRAS_SSE2)
constexpr qsizetype ShortText = 32;

int lowestBit(quint32 bits)
{
#  if defined(_MSC_VER) && !defined(__clang__)
    unsigned long index;
    _BitScanForward(&index, bits);
    return int(index);
#  else
    return __builtin_ctz(bits);
#  endif
}

int bitCount(quint32 bits)
{
    bits = bits - ((bits >> 1) & 0x55555555);
    bits = (bits & 0x33333333) + ((bits >> 2) & 0x33333333);
    return int((((bits + (bits >> 4)) & 0x0f0f0f0f) * 0x01010101) >> 24);
}

// Where the digits and the letters of a short text are, one bit for each
// code unit. The text is read in blocks that overlap rather than past its
// end: a block that ends at the text's end is moved back over units already
// seen, and its bits are moved up to where its units stand.
struct Positions
{
    quint32 digits;
    quint32 letters;
};

// Bytes that are 0..9 or a..z (either case), as bits.
Positions testBytes(__m128i v)
{
    const auto inRange = [](__m128i offset, char span) {
        return quint32(_mm_movemask_epi8(
                _mm_cmpeq_epi8(_mm_min_epu8(offset, _mm_set1_epi8(span)), offset)));
    };
    const __m128i lower = _mm_or_si128(v, _mm_set1_epi8(0x20));
    return { inRange(_mm_sub_epi8(v, _mm_set1_epi8('0')), 9),
             inRange(_mm_sub_epi8(lower, _mm_set1_epi8('a')), 'z' - 'a') };
}

// The same for two blocks of eight UTF-16 units, the first in the low bits.
// c - first + 0x8000 is below -32768 + span + 1, as a signed 16-bit number,
// only from first to first + span.
Positions testUnits(__m128i a, __m128i b)
{
    const auto inRange = [](__m128i x, __m128i y, short first, short span) {
        const __m128i bias = _mm_set1_epi16(short(0x8000 - first));
        const __m128i limit = _mm_set1_epi16(short(-32768 + span + 1));
        const __m128i inX = _mm_cmplt_epi16(_mm_add_epi16(x, bias), limit);
        const __m128i inY = _mm_cmplt_epi16(_mm_add_epi16(y, bias), limit);
        return quint32(_mm_movemask_epi8(_mm_packs_epi16(inX, inY)));
    };
    const __m128i lower = _mm_set1_epi16(0x20);
    return { inRange(a, b, '0', 9),
             inRange(_mm_or_si128(a, lower), _mm_or_si128(b, lower), 'a', 'z' - 'a') };
}

// For 8 to 32 bytes.
Positions positions(const char *text, qsizetype length)
{
    if (length >= 16) {
        const Positions first = testBytes(_mm_loadu_si128(reinterpret_cast<const __m128i *>(text)));
        const Positions last =
                testBytes(_mm_loadu_si128(reinterpret_cast<const __m128i *>(text + length - 16)));
        const int shift = int(length - 16);
        return { first.digits | last.digits << shift, first.letters | last.letters << shift };
    }
    const __m128i v = _mm_unpacklo_epi64(
            _mm_loadl_epi64(reinterpret_cast<const __m128i *>(text)),
            _mm_loadl_epi64(reinterpret_cast<const __m128i *>(text + length - 8)));
    const Positions both = testBytes(v);
    const int shift = int(length - 8);
    return { (both.digits & 0xff) | (both.digits >> 8) << shift,
             (both.letters & 0xff) | (both.letters >> 8) << shift };
}

// For 8 to 32 UTF-16 units: four blocks of eight, the later ones moved back
// to end at the text's end.
Positions positions(const char16_t *text, qsizetype length)
{
    Positions all{ 0, 0 };
    for (int pair = 0; pair < 2; ++pair) {
        const int first = int(qMin<qsizetype>(16 * pair, length - 8));
        const int second = int(qMin<qsizetype>(16 * pair + 8, length - 8));
        const Positions p =
                testUnits(_mm_loadu_si128(reinterpret_cast<const __m128i *>(text + first)),
                          _mm_loadu_si128(reinterpret_cast<const __m128i *>(text + second)));
        all.digits |= (p.digits & 0xff) << first | (p.digits >> 8) << second;
        all.letters |= (p.letters & 0xff) << first | (p.letters >> 8) << second;
    }
    return all;
}

// A text of 8 to 32 code units: its digits and letters found sixteen units
// at a time, then its first fifteen digits taken by their positions.
template <typename Unit>
Scan scanShort(const Unit *text, qsizetype length)
{
    const Positions found = positions(text, length);
    Scan scan;
    scan.count = bitCount(found.digits);
    scan.anyLetter = found.letters != 0;
    scan.wholeText = true;
    quint32 left = found.digits;
    const int taken = int(qMin<qsizetype>(scan.count, CnpjLength + 1));
    for (int k = 0; k < taken; ++k) {
        scan.packed |= quint64(unitOf(text[lowestBit(left)]) - U'0') << (4 * k);
        left &= left - 1;
    }
    return scan;
}
#endif

template <typename Unit>
Resultado verify(const Unit *text, qsizetype length)
{
#if defined(REGRAS_SSE2)
    const Scan scan = length >= 8 && length <= ShortText ? scanShort(text, length)
                                                         : scanOneByOne(text, length);
#else
    const Scan scan = scanOneByOne(text, length);
#endif

    Resultado answer;
    if (scan.count == 0)
        return Resultado::SemDigito;
    if (scan.count == CpfLength) {
        const PackedDigits<CpfLength> d{ scan.packed };
        answer = cpfCheckDigitsHold(d) && !d.allSame() ? Resultado::CPFValido
                                                       : Resultado::CPFInvalido;
    } else if (scan.count == CnpjLength) {
        const PackedDigits<CnpjLength> d{ scan.packed };
        answer = cnpjCheckDigitsHold(d) && !d.allSame() ? Resultado::CNPJValido
                                                        : Resultado::CNPJInvalido;
    } else {
        answer = scan.count < CpfLength ? Resultado::CPFInvalido : Resultado::CNPJInvalido;
    }

    // Since July 2026 a CNPJ's base may hold letters, which the digits alone
    // cannot see. Only a "not valid" answer is looked at again, so every
    // answer for a valid number or a text without digits stays as it was;
    // and a text read to its end without a letter holds no such CNPJ.
    if (answer == Resultado::CPFValido || answer == Resultado::CNPJValido)
        return answer;
    if (scan.wholeText && !scan.anyLetter)
        return answer;
    if (const std::optional<bool> found = alphanumeric(text, length))
        return *found ? Resultado::CNPJValido : Resultado::CNPJInvalido;
    return answer;
}

// Copies the ASCII digits among the n code units at `in` to `out`, which has
// room for n, and says how many there were. No branch per character: each
// one is written, and kept only if it is a digit.
qsizetype compactDigitsScalar(const char16_t *in, qsizetype n, char16_t *out)
{
    char16_t *o = out;
    for (qsizetype i = 0; i < n; ++i) {
        *o = in[i];
        o += isDigit(in[i]);
    }
    return o - out;
}

#if defined(REGRAS_X86_SIMD)
// For each pattern of digits among eight UTF-16 code units, the byte
// shuffle that moves those units, in order, to the front, and their number.
struct Compaction
{
    quint8 shuffle[256][16];
    quint8 count[256];
};

constexpr Compaction makeCompaction()
{
    Compaction table{};
    for (int mask = 0; mask < 256; ++mask) {
        int n = 0;
        for (int lane = 0; lane < 8; ++lane) {
            if (mask & (1 << lane)) {
                table.shuffle[mask][2 * n] = quint8(2 * lane);
                table.shuffle[mask][2 * n + 1] = quint8(2 * lane + 1);
                ++n;
            }
        }
        for (int k = 2 * n; k < 16; ++k)
            table.shuffle[mask][k] = 0x80; // zero: past the kept units
        table.count[mask] = quint8(n);
    }
    return table;
}

alignas(16) constexpr Compaction compaction = makeCompaction();

// Eight code units at a time: a digit test for all of them, then one shuffle
// that packs the digits together. The store always writes eight units; only
// those counted are kept, and it never reaches past the n of the output.
__attribute__((target("ssse3"))) qsizetype compactDigitsSsse3(const char16_t *in, qsizetype n,
                                                              char16_t *out)
{
    // c - '0' + 0x8000 is below -32768 + 10, as a signed 16-bit number, only
    // for the ten digits.
    const __m128i bias = _mm_set1_epi16(short(0x8000 - 0x30));
    const __m128i limit = _mm_set1_epi16(short(-32768 + 10));
    char16_t *o = out;
    qsizetype i = 0;
    for (; i + 8 <= n; i += 8) {
        const __m128i units = _mm_loadu_si128(reinterpret_cast<const __m128i *>(in + i));
        const __m128i digit = _mm_cmplt_epi16(_mm_add_epi16(units, bias), limit);
        const int mask = _mm_movemask_epi8(_mm_packs_epi16(digit, _mm_setzero_si128()));
        const __m128i order =
                _mm_load_si128(reinterpret_cast<const __m128i *>(compaction.shuffle[mask]));
        _mm_storeu_si128(reinterpret_cast<__m128i *>(o), _mm_shuffle_epi8(units, order));
        o += compaction.count[mask];
    }
    return (o - out) + compactDigitsScalar(in + i, n - i, o);
}
#endif

qsizetype compactDigits(const char16_t *in, qsizetype n, char16_t *out)
{
#if defined(REGRAS_X86_SIMD)
    // Every x86-64 processor made since 2008 has SSSE3; the check is kept
    // for the others, and costs one test of a flag set at start.
    static const bool ssse3 = __builtin_cpu_supports("ssse3");
    if (ssse3)
        return compactDigitsSsse3(in, n, out);
#endif
    return compactDigitsScalar(in, n, out);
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
    // One allocation for the longest possible result, then the digits packed
    // to its front.
    QString digits(texto.size(), Qt::Uninitialized);
    char16_t *out = reinterpret_cast<char16_t *>(digits.data());
    digits.truncate(compactDigits(texto.utf16(), texto.size(), out));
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

} // namespace Regras
