// SPDX-License-Identifier: MIT
#include "TestKnobs.h"

#include <cstdlib>

namespace {

// Reads three environment variables as whole numbers, once, and lets each replace the default its
// caller passes. The largest 64-bit value marks a variable without a usable number, so it can
// never be a setting itself.
constexpr std::uint64_t Unset = ~std::uint64_t(0);

// The variable's value as a whole number, or Unset.
std::uint64_t number(const char *name)
{
    const char *value = std::getenv(name);
    if (!value || !*value)
        return Unset;
    std::uint64_t n = 0;
    for (const char *p = value; *p; ++p) {
        // The limit is the largest n for which n * 10 + 9 still fits, so the next step cannot wrap
        // around. A sign, a space or too many digits makes the whole value Unset.
        if (*p < '0' || *p > '9' || n > (Unset - 9) / 10)
            return Unset;
        n = n * 10 + std::uint64_t(*p - '0');
    }
    return n;
}

struct Knobs
{
    std::uint64_t blockBytes = number("VALIDADOR_TEST_BLOCK_BYTES");
    std::uint64_t workers = number("VALIDADOR_TEST_WORKERS");
    std::uint64_t progressBytes = number("VALIDADOR_TEST_PROGRESS_BYTES");
};

const Knobs &knobs()
{
    // Built at the first call, even with several threads asking; later changes to the environment
    // are not seen.
    static const Knobs read;
    return read;
}

} // namespace

namespace TestKnobs {

std::size_t blockBytes(std::size_t otherwise)
{
    const std::uint64_t n = knobs().blockBytes;
    if (n == Unset)
        return otherwise;
    constexpr std::uint64_t Least = 64, Most = std::uint64_t(1) << 30;
    // Out-of-range values are brought to the nearest limit: 10 becomes 64.
    return std::size_t(n < Least ? Least : n > Most ? Most : n);
}

unsigned workers(unsigned otherwise)
{
    const std::uint64_t n = knobs().workers;
    if (n == Unset)
        return otherwise;
    return unsigned(n > 64 ? 64 : n);
}

std::uint64_t progressBytes(std::uint64_t otherwise)
{
    const std::uint64_t n = knobs().progressBytes;
    return n == Unset ? otherwise : n;
}

} // namespace TestKnobs
