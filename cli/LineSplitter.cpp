// SPDX-License-Identifier: MIT
#include "LineSplitter.h"

#include "Captions.h"

#include <cstring>

#if defined(__SSE2__) || defined(_M_X64)
#  include <emmintrin.h>
#  define CLI_SSE2
#endif

namespace {

// Lines handed to the writer at once.
constexpr std::size_t Run = 64;

// Calls found(lf) for each LF of data, in order. Sixteen bytes a load and
// sixty-four a step: a line is a few bytes long, and a search for each one
// would cost more than the line's own check.
template <typename Found>
void eachLineEnd(const char *data, std::size_t size, Found found)
{
    std::size_t at = 0;
#ifdef CLI_SSE2
    const __m128i lf = _mm_set1_epi8('\n');
    const auto ends = [&](std::size_t from) {
        const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i *>(data + from));
        return std::uint64_t(unsigned(_mm_movemask_epi8(_mm_cmpeq_epi8(bytes, lf))));
    };
    for (; at + 64 <= size; at += 64) {
        for (std::uint64_t left =
                     ends(at) | ends(at + 16) << 16 | ends(at + 32) << 32 | ends(at + 48) << 48;
             left; left &= left - 1)
            found(data + at + unsigned(__builtin_ctzll(left)));
    }
#endif
    for (const char *p = data + at, *end = data + size;
         (p = static_cast<const char *>(std::memchr(p, '\n', std::size_t(end - p))));)
        found(p++);
}

} // namespace

std::uint64_t LineSplitter::textsIn(std::string_view data)
{
    return countByte(data.data(), data.size(), '\n') + (!data.empty() && data.back() != '\n');
}

std::size_t LineSplitter::lastBoundary(std::string_view data, std::uint64_t *records) const
{
    const std::size_t end = endOfLastLine(data.data(), 0, data.size());
    if (records)
        *records = countByte(data.data(), end, '\n');
    return end;
}

bool LineSplitter::answer(std::string_view data, std::uint64_t firstN, const Writer &writer,
                          Buffer &out, Tally &tally, std::size_t *) const
{
    const char *const end = data.data() + data.size();
    std::string_view texts[Run];
    Lines lines;
    lines.texts = texts;
    lines.firstN = firstN;
    lines.readable = end;
    const char *runStart = data.data();
    const char *lineStart = runStart;
    // Counted here rather than in `lines`, whose count the stores of the
    // texts could otherwise, for all the compiler knows, overwrite.
    std::size_t count = 0;
    const auto answerRun = [&] {
        if (count != 0) {
            lines.count = count;
            lines.span = std::size_t(lineStart - runStart);
            writer.answer(out, lines, tally);
            lines.firstN += count;
            count = 0;
        }
        runStart = lineStart;
    };
    const auto line = [&](const char *textEnd, const char *next) {
        const std::string_view text(lineStart, std::size_t(textEnd - lineStart));
        if (text.size() > Captions::ShortText) {
            // A long line goes on its own, which writes it without a copy
            // where the output allows.
            answerRun();
            Item item;
            item.text = text;
            item.n = lines.firstN++;
            writer.answer(out, item, tally);
            lineStart = runStart = next;
            return;
        }
        texts[count++] = text;
        lineStart = next;
        if (count == Run)
            answerRun();
    };
    // A LF as the very first byte ends an empty line; past it, the byte
    // before any LF is the data's own (the LF of the line before, where the
    // line is empty), so it is read without asking first.
    std::size_t from = 0;
    if (!data.empty() && data[0] == '\n') {
        line(lineStart, lineStart + 1);
        from = 1;
    }
    eachLineEnd(data.data() + from, data.size() - from, [&](const char *lf) {
        // The CR taken off by arithmetic, not a branch: files mix line ends
        // at random.
        line(lf - int(lf[-1] == '\r'), lf + 1);
    });
    // The input's last line, without a LF.
    if (lineStart < end)
        line(end, end);
    answerRun();
    return true;
}
