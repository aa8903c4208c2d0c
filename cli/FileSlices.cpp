// SPDX-License-Identifier: MIT
#include "FileSlices.h"

#include "Terminal.h"

#include <algorithm>
#include <cstring>

namespace {

// The first look past a slice's end: a line is a few bytes long.
constexpr std::size_t FirstLookPast = std::size_t(4) << 10;
constexpr std::size_t LargestLookPast = std::size_t(1) << 20;

// Appends up to n bytes read at `at`: as many as the file holds there.
std::int64_t appendAt(Buffer &in, std::size_t n, std::uint64_t at, std::string &error)
{
    char *const into = in.reserve(n);
    std::size_t got = 0;
    while (got < n) {
        const std::int64_t more = Terminal::readAt(into + got, n - got, at + got, error);
        if (more < 0)
            return -1;
        if (more == 0)
            break;
        got += std::size_t(more);
    }
    in.commit(got);
    return std::int64_t(got);
}

} // namespace

bool readSlice(const Slice &slice, Buffer &in, std::size_t *start, std::uint64_t *reached,
               std::string &error)
{
    in.clear();
    // The byte before the slice tells whether a line starts at its first.
    const std::uint64_t begin = slice.atLineStart ? slice.from : slice.from - 1;
    const std::size_t range = std::size_t(slice.to - begin);
    const std::int64_t got = appendAt(in, range, begin, error);
    if (got < 0)
        return false;
    bool ended = std::size_t(got) < range;
    std::size_t look = FirstLookPast;
    // The last slice holds everything to the file's end, however far the
    // file has grown since its size was taken.
    while (slice.toTheEnd && !ended) {
        const std::int64_t more = appendAt(in, look, begin + in.size(), error);
        if (more < 0)
            return false;
        ended = std::size_t(more) < look;
        look = std::min(2 * look, LargestLookPast);
    }
    *start = 0;
    if (!slice.atLineStart) {
        const void *lf = std::memchr(in.data(), '\n', in.size());
        *start = lf ? std::size_t(static_cast<const char *>(lf) - in.data()) + 1 : in.size();
    }
    *reached = begin + in.size();
    if (slice.toTheEnd)
        return true;
    // A line that starts at `to` or later is the next slice's.
    if (*start >= range) {
        *start = in.size();
        return true;
    }
    // The slice's last line ends at the first LF from its last byte on.
    while (!ended && in.data()[in.size() - 1] != '\n') {
        const std::size_t before = in.size();
        const std::int64_t more = appendAt(in, look, begin + before, error);
        if (more < 0)
            return false;
        ended = std::size_t(more) < look;
        look = std::min(2 * look, LargestLookPast);
        if (const void *lf = std::memchr(in.data() + before, '\n', in.size() - before)) {
            in.resize(std::size_t(static_cast<const char *>(lf) - in.data()) + 1);
            break;
        }
    }
    *reached = begin + in.size();
    return true;
}

bool readRecordSlice(const Slice &slice, const RecordSlice &how, Buffer &in, std::size_t *first,
                     std::uint64_t *reached, bool *whole, std::string &error)
{
    in.clear();
    *whole = true;
    const std::uint64_t begin = how.startKnown ? how.start : slice.from - 1;
    // A record that starts at `to` or later is the next slice's; so is the
    // whole slice when the one before ran past its end.
    if (how.startKnown && how.start >= slice.to && !slice.toTheEnd) {
        *first = 0;
        *reached = how.start;
        return true;
    }
    const std::size_t range = slice.to > begin ? std::size_t(slice.to - begin) : 0;
    const std::int64_t got = appendAt(in, range + FirstLookPast, begin, error);
    if (got < 0)
        return false;
    bool ended = std::size_t(got) < range + FirstLookPast;
    *first = 0;
    if (!how.startKnown) {
        const void *lf = std::memchr(in.data(), '\n', in.size());
        *first = lf ? std::size_t(static_cast<const char *>(lf) - in.data()) + 1 : in.size();
        if (*first >= range) {
            // Not one record that might start in the slice.
            *first = in.size();
            *reached = begin + in.size();
            in.resize(*first);
            return true;
        }
    }
    std::size_t look = FirstLookPast;
    for (;;) {
        const std::string_view records(in.data() + *first, in.size() - *first);
        if (!slice.toTheEnd) {
            if (const std::size_t end = how.endOf(records, range - *first)) {
                in.resize(*first + end);
                break;
            }
        }
        if (ended)
            break; // the records run to the file's end
        if (!how.startKnown && in.size() >= how.most) {
            *whole = false;
            break;
        }
        const std::int64_t more = appendAt(in, look, begin + in.size(), error);
        if (more < 0)
            return false;
        ended = std::size_t(more) < look;
        look = std::min(2 * look, LargestLookPast);
    }
    *reached = begin + in.size();
    return true;
}
