// SPDX-License-Identifier: MIT
#include "Splitter.h"

#if defined(__SSE2__) || defined(_M_X64)
#  include <emmintrin.h>
#  define CLI_SSE2
#endif

// Byte scans for the splitters: one counts a byte, the other searches backwards for a line's end.
Splitter::~Splitter() = default;

std::size_t countByte(const char *data, std::size_t n, char byte)
{
    std::size_t count = 0;
    std::size_t i = 0;
#ifdef CLI_SSE2
    // Sixteen bytes a step; the per-lane counts go into a wide sum before
    // they could overflow.
    const __m128i wanted = _mm_set1_epi8(byte);
    while (i + 16 <= n) {
        __m128i lanes = _mm_setzero_si128();
        // A lane gains at most 1 a step, so 255 steps (4080 bytes) can't overflow it.
        const std::size_t stop = i + 16 * 255 < n ? i + 16 * 255 : n;
        for (; i + 16 <= stop; i += 16) {
            const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i *>(data + i));
            // A match compares as -1, so subtracting it adds 1.
            lanes = _mm_sub_epi8(lanes, _mm_cmpeq_epi8(v, wanted));
        }
        const __m128i sums = _mm_sad_epu8(lanes, _mm_setzero_si128());
        count += std::size_t(_mm_cvtsi128_si32(sums))
                + std::size_t(_mm_cvtsi128_si32(_mm_srli_si128(sums, 8)));
    }
#endif
    // Counts the last bytes, under sixteen, or everything without SSE2.
    for (; i < n; ++i)
        count += data[i] == byte;
    return count;
}

std::size_t endOfLastLine(const char *data, std::size_t from, std::size_t to)
{
    for (std::size_t i = to; i > from; --i) {
        // A found end is at least 1, so 0 is free to mean none.
        if (data[i - 1] == '\n')
            return i;
    }
    return 0;
}
