// SPDX-License-Identifier: MIT
#ifndef CORE_KERNEL_H
#define CORE_KERNEL_H

#include "Rules.h"

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>

// The checks that run for every text, once for each instruction set. Not part
// of the library's interface.
namespace core {

// What one pass over a text's digits found, in every kernel: its first
// fifteen digits packed four bits each, the first lowest (beyond fourteen
// the count alone gives the answer), how many digits there were up to there,
// whether an ASCII letter came up, and whether the pass read the whole text.
struct DigitScan
{
    std::uint64_t packed = 0;
    std::size_t count = 0;
    bool anyLetter = false;
    bool wholeText = false;
};

struct Kernel
{
    std::string_view name;
    // Whether this processor can run it; asked once, before it is used.
    bool (*supported)();
    Resultado (*verify)(const char *text, std::size_t length);
    Resultado (*verify16)(const char16_t *text, std::size_t length);
    // verify for each of n texts, in order: one call for a whole block of
    // lines, so that nothing is called indirectly for each of them.
    void (*verifyMany)(const std::string_view *texts, std::size_t n, Resultado *answers);
    // explicar
    Explicacao (*explain)(const char *text, std::size_t length);
    // extrairDigitos
    std::size_t (*compactDigits)(const char16_t *text, std::size_t length, char16_t *out);
};

// The plain one, which any processor runs: the fallback, the reference the
// others are tested against, and the tail that the others hand what they
// are not built for.
namespace scalar {
extern const Kernel kernel;
Resultado verify(const char *text, std::size_t length);
Resultado verify(const char16_t *text, std::size_t length);
void verifyMany(const std::string_view *texts, std::size_t n, Resultado *answers);
Explicacao explain(const char *text, std::size_t length);
// The answer and reason that the digits give: the first fifteen packed four
// bits each, the first lowest, and how many there were (15 standing for
// more); with the zeros or without.
Explicacao byDigits(std::uint64_t packed, std::size_t count, bool withZeros);
// The same with the zeros, for digits already found to make no valid
// number: only what the reason and the zeros need is worked out.
Explicacao byDigitsNotValid(std::uint64_t packed, std::size_t count);
// The answer and reason when the alphanumeric rule decides.
Explicacao byAlphanumeric(bool valid);
std::size_t compactDigits(const char16_t *text, std::size_t length, char16_t *out);
std::optional<bool> alphanumeric(const char *text, std::size_t length);
std::optional<bool> alphanumeric(const char16_t *text, std::size_t length);
bool cpfHolds(const char16_t *digits, std::size_t length);
bool cnpjHolds(const char16_t *digits, std::size_t length);
} // namespace scalar

#if defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__))
#  define CORE_SSSE3_KERNEL
// SSSE3 and POPCNT: short texts in two registers at once, longer ones sixteen
// and thirty-two units at a time.
namespace ssse3 {
extern const Kernel kernel;
}
#endif

// The kernel the checks use: the best this processor runs, or the one a
// test chose. Until the first check it is a stand-in whose every operation
// picks the best, puts it here and hands over to it, so that a check never
// needs to ask whether one has been picked.
extern std::atomic<const Kernel *> chosenKernel;

inline const Kernel &activeKernel()
{
    return *chosenKernel.load(std::memory_order_relaxed);
}

} // namespace core

#endif // CORE_KERNEL_H
