// SPDX-License-Identifier: MIT
// The rules with SSSE3 and POPCNT, which nearly every x86-64 processor made
// since 2008 has. A text of 8 to 32 code units, the length of a number
// written in any usual way, is taken in two registers at once: its digits
// found, gathered and weighed without a branch per character. A longer text
// is read sixteen and thirty-two units at a time. A shorter one holds too
// few digits for any number, and only whether it holds one is asked.

#include "Kernel.h"

#if defined(CORE_SSSE3_KERNEL)

#  include "CheckDigits.h"

#  include <immintrin.h>

#  include <algorithm>
#  include <cstring>

namespace core::ssse3 {

namespace {

constexpr std::size_t ShortMin = 8;
constexpr std::size_t ShortMax = 32;

// A short text is read as four blocks of eight units, block k from unit
// min(8k, n - 8), so that no read reaches past the text, and lane 8k + j of
// the two registers holds unit j of block k. A unit that a block shares with
// the block before it does not count there: its lane is cleared to NUL,
// which is in no class. Lanes keep the order of the units they hold.
constexpr int laneOf(int unit, int length)
{
    const int block = unit / 8;
    return 8 * block + unit - std::min(8 * block, length - 8);
}

// How a text of each length is read, so that no branch depends on it.
struct Reading
{
    alignas(16) std::uint8_t keep[32];
    std::uint32_t live;
    std::uint8_t blockAt[4];
};

struct Readings
{
    Reading length[ShortMax + 1];
};

constexpr Readings makeReadings()
{
    Readings readings{};
    for (int n = int(ShortMin); n <= int(ShortMax); ++n) {
        Reading &r = readings.length[n];
        for (int i = 0; i < n; ++i) {
            r.live |= std::uint32_t(1) << laneOf(i, n);
            r.keep[laneOf(i, n)] = 0xff;
        }
        for (int k = 0; k < 4; ++k)
            r.blockAt[k] = std::uint8_t(std::min(8 * k, n - 8));
    }
    return readings;
}

alignas(64) constexpr Readings readings = makeReadings();

enum Kind : std::uint8_t { Cpf, Cnpj };

// The check digit each weighted sum asks for, by kind. The largest sum is
// that of an alphanumeric CNPJ's second check digit, all Z (42).
constexpr int LargestSum = 42 * (6 + 5 + 4 + 3 + 2 + 9 + 8 + 7 + 6 + 5 + 4 + 3 + 2);

struct CheckDigits
{
    std::uint8_t digit[2][LargestSum + 1];
};

constexpr CheckDigits makeCheckDigits()
{
    CheckDigits table{};
    for (int sum = 0; sum <= LargestSum; ++sum) {
        table.digit[Cpf][sum] = std::uint8_t(cpfCheckDigit(sum));
        table.digit[Cnpj][sum] = std::uint8_t(cnpjCheckDigit(sum));
    }
    return table;
}

constexpr CheckDigits checkDigits = makeCheckDigits();

// The weights of a number whose digits (or letters and digits) stand in a
// given set of lanes: each character's weights depend only on how many come
// before it, so the set decides them. Made at compile time for the sets
// that usual numbers give, so that most texts need no gathering at all.
struct alignas(16) Layout
{
    alignas(16) std::int8_t first[32];
    alignas(16) std::int8_t second[32];
    // Bring the two check digits to bytes 0 and 1, from each register.
    alignas(16) std::uint8_t checkFromLow[16];
    alignas(16) std::uint8_t checkFromHigh[16];
    std::uint32_t lanes;
    // The lanes of the first twelve: the base of a CNPJ.
    std::uint32_t base;
    Kind kind;
    // The check digit that each weighted sum asks for.
    const std::uint8_t *checkDigitOf;
};

constexpr Layout makeLayout(const char *shape, bool gathered)
{
    int length = 0;
    int count = 0;
    for (; shape[length]; ++length)
        count += shape[length] == 'd';
    Layout l{};
    l.kind = count == int(CnpjLength) ? Cnpj : Cpf;
    l.checkDigitOf = checkDigits.digit[l.kind];
    for (int k = 0; k < 16; ++k)
        l.checkFromLow[k] = l.checkFromHigh[k] = 0x80; // zero
    const int firstCheck = l.kind == Cnpj ? int(CnpjBase) : 9;
    int rank = 0;
    for (int i = 0; i < length; ++i) {
        if (shape[i] != 'd')
            continue;
        const int lane = gathered ? i : laneOf(i, length);
        l.lanes |= std::uint32_t(1) << lane;
        if (rank < int(CnpjBase))
            l.base |= std::uint32_t(1) << lane;
        if (l.kind == Cnpj) {
            l.first[lane] = std::int8_t(rank < 12 ? cnpjFirstWeights[rank] : 0);
            l.second[lane] = std::int8_t(rank < 13 ? cnpjSecondWeights[rank] : 0);
        } else {
            l.first[lane] = std::int8_t(rank < 9 ? cpfFirstWeights[rank] : 0);
            l.second[lane] = std::int8_t(rank < 10 ? cpfSecondWeights[rank] : 0);
        }
        if (rank == firstCheck || rank == firstCheck + 1) {
            if (lane < 16)
                l.checkFromLow[rank - firstCheck] = std::uint8_t(lane);
            else
                l.checkFromHigh[rank - firstCheck] = std::uint8_t(lane - 16);
        }
        ++rank;
    }
    return l;
}

// The first two are the gathered forms, which any set of lanes comes down
// to; then the numbers as they are usually written, bare and in their
// masks. Every one starts at lane 0.
constexpr Layout layouts[] = {
    makeLayout("ddddddddddd", true),     makeLayout("dddddddddddddd", true),
    makeLayout("ddddddddddd", false),    makeLayout("ddd.ddd.ddd-dd", false),
    makeLayout("dddddddddddddd", false), makeLayout("dd.ddd.ddd/dddd-dd", false),
};

// The layouts by a hash of their lanes, without collisions.
constexpr int LayoutSlots = 16;

constexpr std::uint32_t slotOf(std::uint32_t lanes, std::uint32_t multiplier)
{
    return (lanes * multiplier) >> 28;
}

constexpr std::uint32_t findMultiplier()
{
    for (std::uint32_t multiplier = 0x9e3779b1u;; multiplier += 2) {
        bool used[LayoutSlots] = {};
        bool distinct = true;
        for (const Layout &l : layouts) {
            distinct = distinct && !used[slotOf(l.lanes, multiplier)];
            used[slotOf(l.lanes, multiplier)] = true;
        }
        if (distinct)
            return multiplier;
    }
}

constexpr std::uint32_t multiplier = findMultiplier();

struct LayoutTable
{
    Layout slots[LayoutSlots];
};

constexpr LayoutTable makeLayoutTable()
{
    LayoutTable table{};
    for (const Layout &l : layouts)
        table.slots[slotOf(l.lanes, multiplier)] = l;
    return table;
}

alignas(64) constexpr LayoutTable layoutTable = makeLayoutTable();

// For each pattern of eight lanes, the byte shuffle that moves the chosen
// ones, in order, to the front, zeros behind them.
struct Gathering
{
    std::uint8_t shuffle[256][8];
};

constexpr Gathering makeGathering()
{
    Gathering table{};
    for (int mask = 0; mask < 256; ++mask) {
        int n = 0;
        for (int lane = 0; lane < 8; ++lane) {
            if (mask & (1 << lane))
                table.shuffle[mask][n++] = std::uint8_t(lane);
        }
        while (n < 8)
            table.shuffle[mask][n++] = 0x80;
    }
    return table;
}

alignas(64) constexpr Gathering gathering = makeGathering();

// joins[c] keeps the first c bytes and moves bytes 8 on down behind them.
struct Joins
{
    alignas(16) std::uint8_t shuffle[9][16];
};

constexpr Joins makeJoins()
{
    Joins table{};
    for (int c = 0; c <= 8; ++c) {
        for (int i = 0; i < 16; ++i)
            table.shuffle[c][i] =
                    i < c ? std::uint8_t(i) : (8 + i - c < 16 ? std::uint8_t(8 + i - c) : 0x80);
    }
    return table;
}

alignas(64) constexpr Joins joins = makeJoins();

// Loaded from 16 - c, moves a register c bytes up.
alignas(64) constexpr std::uint8_t slide[48] = {
    0x80, 0x80, 0x80, 0x80, 0x80, 0x80, 0x80, 0x80, 0x80, 0x80, 0x80, 0x80, 0x80, 0x80, 0x80, 0x80,
    0,    1,    2,    3,    4,    5,    6,    7,    8,    9,    10,   11,   12,   13,   14,   15,
    0x80, 0x80, 0x80, 0x80, 0x80, 0x80, 0x80, 0x80, 0x80, 0x80, 0x80, 0x80, 0x80, 0x80, 0x80, 0x80,
};

// For each pattern of digits among eight UTF-16 code units, the byte
// shuffle that moves those units, in order, to the front, and their number.
struct Compaction
{
    std::uint8_t shuffle[256][16];
    std::uint8_t count[256];
};

constexpr Compaction makeCompaction()
{
    Compaction table{};
    for (int mask = 0; mask < 256; ++mask) {
        int n = 0;
        for (int lane = 0; lane < 8; ++lane) {
            if (mask & (1 << lane)) {
                table.shuffle[mask][2 * n] = std::uint8_t(2 * lane);
                table.shuffle[mask][2 * n + 1] = std::uint8_t(2 * lane + 1);
                ++n;
            }
        }
        for (int k = 2 * n; k < 16; ++k)
            table.shuffle[mask][k] = 0x80; // zero: past the kept units
        table.count[mask] = std::uint8_t(n);
    }
    return table;
}

alignas(16) constexpr Compaction compaction = makeCompaction();

} // namespace

} // namespace core::ssse3

// Only the functions between here and the matching pop may use SSSE3 and
// POPCNT: nothing inline that other files share is compiled for them.
#  if defined(__clang__)
#    pragma clang attribute push(__attribute__((target("ssse3,popcnt"))), apply_to = function)
#  else
#    pragma GCC push_options
#    pragma GCC target("ssse3,popcnt")
#  endif

namespace core::ssse3 {

namespace {

// The steps of the check are small and run once or twice a text: a call
// for each would cost more than its work.
#  define KERNEL_STEP inline __attribute__((always_inline))

// The text's lanes as bytes: UTF-16 units are narrowed with saturation, so
// that no unit beyond ASCII becomes an ASCII byte.
struct Lanes
{
    __m128i low;
    __m128i high;
};

KERNEL_STEP __m128i block(const char *text, std::size_t at)
{
    return _mm_loadl_epi64(reinterpret_cast<const __m128i *>(text + at));
}

KERNEL_STEP __m128i block(const char16_t *text, std::size_t at)
{
    return _mm_loadu_si128(reinterpret_cast<const __m128i *>(text + at));
}

KERNEL_STEP __m128i join(__m128i first, __m128i second, const char *)
{
    return _mm_unpacklo_epi64(first, second);
}

KERNEL_STEP __m128i join(__m128i first, __m128i second, const char16_t *)
{
    return _mm_packus_epi16(first, second);
}

template <typename Unit>
KERNEL_STEP __m128i half(const Unit *text, const Reading &r, int first)
{
    return _mm_and_si128(
            join(block(text, r.blockAt[first]), block(text, r.blockAt[first + 1]), text),
            _mm_load_si128(reinterpret_cast<const __m128i *>(r.keep + 8 * first)));
}

template <typename Unit>
KERNEL_STEP Lanes load(const Unit *text, const Reading &r)
{
    return { half(text, r, 0), half(text, r, 2) };
}

KERNEL_STEP std::uint32_t bitsOf(__m128i low, __m128i high)
{
    return std::uint32_t(_mm_movemask_epi8(low)) | std::uint32_t(_mm_movemask_epi8(high)) << 16;
}

// All ones in the bytes whose value is 0 to span.
KERNEL_STEP __m128i within(__m128i values, char span)
{
    return _mm_cmpeq_epi8(_mm_min_epu8(values, _mm_set1_epi8(span)), values);
}

// Bytes whose value is 0 to span, as bits.
KERNEL_STEP std::uint32_t upTo(Lanes values, char span)
{
    return bitsOf(within(values.low, span), within(values.high, span));
}

KERNEL_STEP Lanes minus(Lanes lanes, char c)
{
    const __m128i v = _mm_set1_epi8(c);
    return { _mm_sub_epi8(lanes.low, v), _mm_sub_epi8(lanes.high, v) };
}

KERNEL_STEP std::uint32_t separators(Lanes lanes)
{
    const auto of = [](__m128i x) {
        return _mm_or_si128(_mm_or_si128(_mm_cmpeq_epi8(x, _mm_set1_epi8('.')),
                                         _mm_cmpeq_epi8(x, _mm_set1_epi8('/'))),
                            _mm_cmpeq_epi8(x, _mm_set1_epi8('-')));
    };
    return bitsOf(of(lanes.low), of(lanes.high));
}

// Letters of either case as all ones: setting bit 5 turns A..Z into a..z
// and maps nothing else into that range.
KERNEL_STEP __m128i letterBytes(__m128i units)
{
    return within(_mm_sub_epi8(_mm_or_si128(units, _mm_set1_epi8(0x20)), _mm_set1_epi8('a')),
                  'z' - 'a');
}

KERNEL_STEP std::uint32_t lettersOf(Lanes units)
{
    return bitsOf(letterBytes(units.low), letterBytes(units.high));
}

KERNEL_STEP bool anyLetter(Lanes units)
{
    return _mm_movemask_epi8(_mm_or_si128(letterBytes(units.low), letterBytes(units.high))) != 0;
}

KERNEL_STEP const Layout *layoutOf(std::uint32_t lanes)
{
    const Layout &l = layoutTable.slots[slotOf(lanes, multiplier)];
    return l.lanes == lanes ? &l : nullptr;
}

// The first sixteen chosen lanes moved, in order, to the front of one
// register, eight lanes at a time. The registers come apart, so that they
// are passed as registers.
__m128i gather(__m128i lowLanes, __m128i highLanes, std::uint32_t chosen)
{
    const auto shuffle = [](std::uint32_t mask) {
        return _mm_loadl_epi64(reinterpret_cast<const __m128i *>(gathering.shuffle[mask & 0xff]));
    };
    const __m128i second = _mm_set_epi8(8, 8, 8, 8, 8, 8, 8, 8, 0, 0, 0, 0, 0, 0, 0, 0);
    const __m128i low = _mm_shuffle_epi8(
            lowLanes,
            _mm_add_epi8(_mm_unpacklo_epi64(shuffle(chosen), shuffle(chosen >> 8)), second));
    const __m128i high = _mm_shuffle_epi8(
            highLanes,
            _mm_add_epi8(_mm_unpacklo_epi64(shuffle(chosen >> 16), shuffle(chosen >> 24)), second));
    const unsigned inFirst = unsigned(_mm_popcnt_u32(chosen & 0xff));
    const unsigned inLow = unsigned(_mm_popcnt_u32(chosen & 0xffff));
    const unsigned inThird = unsigned(_mm_popcnt_u32(chosen & 0xff0000));
    const __m128i lowJoined = _mm_shuffle_epi8(
            low, _mm_load_si128(reinterpret_cast<const __m128i *>(joins.shuffle[inFirst])));
    const __m128i highJoined = _mm_shuffle_epi8(
            high, _mm_load_si128(reinterpret_cast<const __m128i *>(joins.shuffle[inThird])));
    return _mm_or_si128(lowJoined,
                        _mm_shuffle_epi8(highJoined,
                                         _mm_loadu_si128(reinterpret_cast<const __m128i *>(
                                                 slide + 16 - inLow))));
}

// The weighted values, four lanes to each of eight sums.
KERNEL_STEP __m128i weighed(Lanes values, const std::int8_t *weights)
{
    return _mm_add_epi16(
            _mm_maddubs_epi16(values.low,
                              _mm_load_si128(reinterpret_cast<const __m128i *>(weights))),
            _mm_maddubs_epi16(values.high,
                              _mm_load_si128(reinterpret_cast<const __m128i *>(weights + 16))));
}

// The two check digits of a layout, in bytes 0 and 1.
KERNEL_STEP unsigned checkDigitsOf(Lanes values, const Layout &l)
{
    const __m128i checks = _mm_or_si128(
            _mm_shuffle_epi8(values.low,
                             _mm_load_si128(reinterpret_cast<const __m128i *>(l.checkFromLow))),
            _mm_shuffle_epi8(values.high,
                             _mm_load_si128(reinterpret_cast<const __m128i *>(l.checkFromHigh))));
    return unsigned(_mm_cvtsi128_si32(checks)) & 0xffff;
}

// Whether the characters in the layout's lanes, as values (code minus 48),
// make a number whose check digits hold. `different` is nonzero where not
// all of them that must differ are the same.
KERNEL_STEP bool holds(Lanes values, const Layout &l, std::uint32_t different)
{
    // Both sums at once: their parts side by side, then added up.
    const __m128i parts = _mm_madd_epi16(
            _mm_hadd_epi16(weighed(values, l.first), weighed(values, l.second)), _mm_set1_epi16(1));
    const std::uint64_t both = std::uint64_t(_mm_cvtsi128_si64(_mm_hadd_epi32(parts, parts)));
    const unsigned wanted =
            l.checkDigitOf[std::uint32_t(both)] | unsigned(l.checkDigitOf[both >> 32]) << 8;
    return (checkDigitsOf(values, l) == wanted) & (different != 0);
}

// The lanes among `mask` whose value differs from that of lane 0.
KERNEL_STEP std::uint32_t differentFromTheFirst(Lanes values, std::uint32_t mask)
{
    const __m128i first = _mm_shuffle_epi8(values.low, _mm_setzero_si128());
    return ~bitsOf(_mm_cmpeq_epi8(values.low, first), _mm_cmpeq_epi8(values.high, first)) & mask;
}

// The chosen lanes and the layout they are weighed by: their own, or where
// they have none, gathered into the front of one register, the layout of
// the gathered form.
struct Arranged
{
    Lanes values;
    const Layout *layout;
};

KERNEL_STEP Arranged arrange(Lanes values, std::uint32_t chosen, Kind kind)
{
    if (const Layout *l = layoutOf(chosen))
        return { values, l };
    return { { gather(values.low, values.high, chosen), _mm_setzero_si128() }, &layouts[kind] };
}

// The reason for a not-valid answer the digits gave, and the zeros that
// would mend 9, 10, 12 or 13 of them, as the scalar kernel works them out
// from the digits packed four bits each.
Explicacao explainByDigits(Lanes values, std::uint32_t digits, int count)
{
    // Each pair of gathered digits a and b becomes a + 16b, the sixteen bits
    // of each pair then one byte.
    const __m128i pairs =
            _mm_maddubs_epi16(gather(values.low, values.high, digits), _mm_set1_epi16(0x1001));
    const std::uint64_t packed =
            std::uint64_t(_mm_cvtsi128_si64(_mm_packus_epi16(pairs, _mm_setzero_si128())));
    const int kept = std::min(count, int(CnpjLength) + 1);
    return scalar::byDigitsNotValid(packed & ((std::uint64_t(1) << (4 * kept)) - 1),
                                    std::size_t(kept));
}

// The unit of the text that a lane of a short text holds.
KERNEL_STEP std::size_t unitInLane(const Reading &r, int lane)
{
    return r.blockAt[lane >> 3] + std::size_t(lane & 7);
}

// The values (code minus 48) of lowercase letters made those of their
// uppercase, as a CNPJ in the mask is read.
KERNEL_STEP __m128i uppercased(__m128i values, __m128i units)
{
    const __m128i lower = within(_mm_sub_epi8(units, _mm_set1_epi8('a')), 'z' - 'a');
    return _mm_sub_epi8(values, _mm_and_si128(lower, _mm_set1_epi8('a' - 'A')));
}

// A text whose digits gave no valid number and which holds letters: each run
// of letters, digits and separators, lanes that count for nothing taken as
// part of whatever run they stand in, is a candidate when it holds fourteen
// letters and digits, some letter, and two digits at the end; one with a
// lowercase letter only where it is written in the mask. A function of its own, which reads the text again,
// so that the check does not save registers for it at every text.
template <bool Explain, typename Unit>
__attribute__((noinline)) Resultado lookAtRuns(const Unit *text, std::size_t length, int count,
                                               Explicacao &e)
{
    const Reading &reading = readings.length[length];
    const Lanes units = load(text, reading);
    const Lanes values = minus(units, '0');
    const std::uint32_t digits = upTo(values, 9);
    const std::uint32_t letters = lettersOf(units);
    const std::uint32_t upper = upTo(minus(units, 'A'), 'Z' - 'A');
    bool anyCandidate = false;
    for (std::uint32_t runs = digits | letters | separators(units) | ~reading.live; runs;) {
        const std::uint32_t run = runs & ~(runs + (runs & (0 - runs)));
        runs &= ~run;
        const std::uint32_t chosen = run & (digits | letters);
        if (_mm_popcnt_u32(chosen) != int(CnpjLength) || !(chosen & letters))
            continue;
        Lanes folded = values;
        if (chosen & letters & ~upper) {
            // A lowercase letter counts only in a run written in the mask,
            // XX.XXX.XXX/XXXX-XX: from its first letter or digit to its
            // last, eighteen units with the separators in their places, and
            // so the other fourteen its letters and digits.
            const std::size_t first = unitInLane(reading, __builtin_ctz(chosen));
            const std::size_t last = unitInLane(reading, 31 - __builtin_clz(chosen));
            if (last - first != 17 || text[first + 2] != '.' || text[first + 6] != '.'
                || text[first + 10] != '/' || text[first + 15] != '-')
                continue;
            folded = { uppercased(values.low, units.low), uppercased(values.high, units.high) };
        }
        const auto [arranged, l] = arrange(folded, chosen, Cnpj);
        // The check digits must be digits, and so every letter is in the base.
        const unsigned given = checkDigitsOf(arranged, *l);
        if ((given & 0xff) > 9 || (given >> 8) > 9)
            continue;
        if (holds(arranged, *l, differentFromTheFirst(arranged, l->base))) {
            if constexpr (Explain) {
                e.motivo = Motivo::Nenhum;
                e.alfanumerico = true;
            }
            return e.resultado = Resultado::CNPJValido;
        }
        anyCandidate = true;
    }
    if (anyCandidate) {
        if constexpr (Explain) {
            e.motivo = Motivo::DigitosVerificadores;
            e.alfanumerico = true;
        }
        return e.resultado = Resultado::CNPJInvalido;
    }
    if constexpr (Explain)
        e = explainByDigits(values, digits, count);
    return e.resultado;
}

// A text of 8 to 32 units, and with Explain its reason too. Texts the
// registers do not settle go to the scalar kernel.
template <bool Explain, typename Unit>
KERNEL_STEP Resultado examine(const Unit *text, std::size_t length, Explicacao &e)
{
    const Reading &reading = readings.length[length];
    const Lanes units = load(text, reading);
    const Lanes values = minus(units, '0');
    const std::uint32_t digits = upTo(values, 9);
    const int count = _mm_popcnt_u32(digits);
    bool valid = false;
    if (count == int(CpfLength) || count == int(CnpjLength)) {
        const auto [arranged, l] = arrange(values, digits, count == int(CnpjLength) ? Cnpj : Cpf);
        valid = holds(arranged, *l, differentFromTheFirst(arranged, l->lanes));
    }
    // Letters are looked for whatever the digits gave: a branch on the
    // answer, which goes either way at random in a file, would cost more.
    const bool letters = anyLetter(units);
    if (count == 0) {
        if constexpr (Explain)
            e.motivo = Motivo::SemDigitos;
        return e.resultado = Resultado::SemDigito;
    }
    // CPFInvalido or CNPJInvalido, one less where valid.
    static_assert(int(Resultado::CPFValido) == int(Resultado::CPFInvalido) - 1
                  && int(Resultado::CNPJInvalido) == int(Resultado::CPFInvalido) + 2
                  && int(Resultado::CNPJValido) == int(Resultado::CNPJInvalido) - 1);
    e.resultado =
            Resultado(int(Resultado::CPFInvalido) + 2 * int(count > int(CpfLength)) - int(valid));
    if (valid || !letters) {
        if constexpr (Explain) {
            if (valid)
                e.motivo = Motivo::Nenhum;
            else
                e = explainByDigits(values, digits, count);
        }
        return e.resultado;
    }
    return lookAtRuns<Explain>(text, length, count, e);
}

// Sixteen units from `at` as sixteen bytes.
KERNEL_STEP __m128i sixteen(const char *text, std::size_t at)
{
    return _mm_loadu_si128(reinterpret_cast<const __m128i *>(text + at));
}

KERNEL_STEP __m128i sixteen(const char16_t *text, std::size_t at)
{
    return _mm_packus_epi16(_mm_loadu_si128(reinterpret_cast<const __m128i *>(text + at)),
                            _mm_loadu_si128(reinterpret_cast<const __m128i *>(text + at + 8)));
}

// The digits of a longer text, sixteen units at a time until the count
// alone decides; the last block is read back from the text's end, without
// the units it shares with the block before.
template <typename Unit>
DigitScan digitsOf(const Unit *text, std::size_t length)
{
    DigitScan found;
    std::size_t at = 0;
    for (; at < length && found.count <= CnpjLength; at += 16) {
        const std::size_t start = std::min(at, length - 16);
        const std::uint32_t fresh = ~std::uint32_t(0) << (at - start);
        const __m128i units = sixteen(text, start);
        const __m128i values = _mm_sub_epi8(units, _mm_set1_epi8('0'));
        std::uint32_t digits = std::uint32_t(_mm_movemask_epi8(within(values, 9))) & fresh;
        found.anyLetter |= (std::uint32_t(_mm_movemask_epi8(letterBytes(units))) & fresh) != 0;
        if (!digits)
            continue;
        alignas(16) std::uint8_t value[16];
        _mm_store_si128(reinterpret_cast<__m128i *>(value), values);
        for (; digits && found.count <= CnpjLength; digits &= digits - 1)
            found.packed |= std::uint64_t(value[__builtin_ctz(digits)]) << (4 * found.count++);
    }
    found.wholeText = at >= length;
    return found;
}

// The alphanumeric look over a longer text, thirty-two units at a time: a
// run can only be a candidate if it holds fourteen letters and digits and
// some letter, so only such runs are handed to the scalar kernel to judge;
// the others pass at the speed of the registers. A run may go on from one
// block into the next.
template <typename Unit>
std::optional<bool> alphanumericIn(const Unit *text, std::size_t length)
{
    bool anyCandidate = false;
    bool open = false;
    std::size_t openStart = 0;
    int openCount = 0;
    bool openLetter = false;
    // Whether the open run, ending at `end`, is a valid candidate.
    const auto close = [&](std::size_t end) {
        open = false;
        if (openCount != int(CnpjLength) || !openLetter)
            return false;
        const std::optional<bool> found = scalar::alphanumeric(text + openStart, end - openStart);
        anyCandidate |= found.has_value();
        return found.value_or(false);
    };
    for (std::size_t at = 0; at < length; at += 32) {
        const std::size_t start = std::min(at, length - 32);
        const unsigned skip = unsigned(at - start);
        const int width = int(32 - skip);
        const Lanes units = { sixteen(text, start), sixteen(text, start + 16) };
        const std::uint32_t digits = upTo(minus(units, '0'), 9) >> skip;
        const std::uint32_t letters = lettersOf(units) >> skip;
        std::uint32_t runs = digits | letters | (separators(units) >> skip);
        if (open && !(runs & 1) && close(at))
            return true;
        while (runs) {
            const std::uint32_t run = runs & ~(runs + (runs & (0 - runs)));
            runs &= ~run;
            const int first = __builtin_ctz(run);
            const int count = _mm_popcnt_u32(run & (digits | letters));
            const bool letter = (run & letters) != 0;
            if (first == 0 && open) {
                openCount = std::min(openCount + count, int(CnpjLength) + 1);
                openLetter |= letter;
            } else {
                open = true;
                openStart = at + unsigned(first);
                openCount = count;
                openLetter = letter;
            }
            const int end = first + _mm_popcnt_u32(run);
            if (end < width && close(at + unsigned(end)))
                return true;
        }
    }
    if (open && close(length))
        return true;
    if (anyCandidate)
        return false;
    return std::nullopt;
}

template <bool Explain, typename Unit>
Explicacao examineLong(const Unit *text, std::size_t length)
{
    const DigitScan found = digitsOf(text, length);
    const Explicacao e = scalar::byDigits(found.packed, found.count, Explain);
    if (e.resultado == Resultado::SemDigito || valido(e.resultado)
        || (found.wholeText && !found.anyLetter))
        return e;
    if (const std::optional<bool> alphanumeric = alphanumericIn(text, length))
        return scalar::byAlphanumeric(*alphanumeric);
    return e;
}

// A text of fewer than eight units holds seven digits at most: too few for
// any number, and too few characters for an alphanumeric CNPJ. Its answer is
// only whether a digit is there, which one word of its bytes tells: the
// first four and the last four, or the first, middle and last.
KERNEL_STEP Resultado fewUnits(const char *text, std::size_t length)
{
    std::uint64_t bytes = 0;
    if (length >= 4) {
        std::uint32_t head;
        std::uint32_t tail;
        std::memcpy(&head, text, 4);
        std::memcpy(&tail, text + length - 4, 4);
        bytes = head | std::uint64_t(tail) << 32;
    } else if (length != 0) {
        bytes = unitOf(text[0]) | unitOf(text[length / 2]) << 8 | unitOf(text[length - 1]) << 16;
    }
    // Digits become bytes 0 to 9, and only they (the zero bytes that stand
    // for no unit become '0' ^ 0). Whether any byte is below 10: the
    // subtraction borrows into the top bit of the lowest such byte first,
    // so the test is exact for the word as a whole.
    constexpr std::uint64_t ones = 0x0101010101010101;
    const std::uint64_t x = bytes ^ (ones * '0');
    const bool digit = ((x - ones * 10) & ~x & (ones * 0x80)) != 0;
    return digit ? Resultado::CPFInvalido : Resultado::SemDigito;
}

KERNEL_STEP Resultado fewUnits(const char16_t *text, std::size_t length)
{
    bool digit = false;
    for (std::size_t i = 0; i < length; ++i)
        digit |= isDigit(text[i]);
    return digit ? Resultado::CPFInvalido : Resultado::SemDigito;
}

template <typename Unit>
Resultado verifyText(const Unit *text, std::size_t length)
{
    if (length < ShortMin)
        return fewUnits(text, length);
    if (length > ShortMax)
        return examineLong<false>(text, length).resultado;
    Explicacao e;
    return examine<false>(text, length, e);
}

Resultado verify(const char *text, std::size_t length)
{
    return verifyText(text, length);
}

Resultado verify16(const char16_t *text, std::size_t length)
{
    return verifyText(text, length);
}

// The short texts of a run, which are nearly all of a file's lines, are
// checked in the loop itself: no call, nothing saved and restored each time.
void verifyMany(const std::string_view *texts, std::size_t n, Resultado *answers)
{
    for (std::size_t i = 0; i < n; ++i) {
        const char *text = texts[i].data();
        const std::size_t length = texts[i].size();
        if (length - ShortMin <= ShortMax - ShortMin) {
            Explicacao e;
            answers[i] = examine<false>(text, length, e);
        } else if (length < ShortMin) {
            answers[i] = fewUnits(text, length);
        } else {
            answers[i] = verifyText(text, length);
        }
    }
}

Explicacao explain(const char *text, std::size_t length)
{
    if (length < ShortMin) {
        // Seven digits at most: too few for any zeros to mend.
        Explicacao e{};
        e.resultado = fewUnits(text, length);
        e.motivo = e.resultado == Resultado::SemDigito ? Motivo::SemDigitos : Motivo::PoucosDigitos;
        return e;
    }
    if (length > ShortMax)
        return examineLong<true>(text, length);
    Explicacao e{};
    examine<true>(text, length, e);
    return e;
}

// Eight code units at a time: a digit test for all of them, then one shuffle
// that packs the digits together. The store always writes eight units; only
// those counted are kept, and it never reaches past the n of the output.
std::size_t compactDigits(const char16_t *in, std::size_t n, char16_t *out)
{
    // c - '0' + 0x8000 is below -32768 + 10, as a signed 16-bit number, only
    // for the ten digits.
    const __m128i bias = _mm_set1_epi16(short(0x8000 - 0x30));
    const __m128i limit = _mm_set1_epi16(short(-32768 + 10));
    char16_t *o = out;
    std::size_t i = 0;
    for (; i + 8 <= n; i += 8) {
        const __m128i units = _mm_loadu_si128(reinterpret_cast<const __m128i *>(in + i));
        const __m128i digit = _mm_cmplt_epi16(_mm_add_epi16(units, bias), limit);
        const int mask = _mm_movemask_epi8(_mm_packs_epi16(digit, _mm_setzero_si128()));
        const __m128i order =
                _mm_load_si128(reinterpret_cast<const __m128i *>(compaction.shuffle[mask]));
        _mm_storeu_si128(reinterpret_cast<__m128i *>(o), _mm_shuffle_epi8(units, order));
        o += compaction.count[mask];
    }
    return std::size_t(o - out) + scalar::compactDigits(in + i, n - i, o);
}

} // namespace

} // namespace core::ssse3

#  if defined(__clang__)
#    pragma clang attribute pop
#  else
#    pragma GCC pop_options
#  endif

namespace core::ssse3 {

namespace {

bool supported()
{
    return __builtin_cpu_supports("ssse3") && __builtin_cpu_supports("popcnt");
}

} // namespace

const Kernel kernel = {
    "ssse3", supported, verify, verify16, verifyMany, explain, compactDigits,
};

} // namespace core::ssse3

#endif
