// SPDX-License-Identifier: MIT
#include "CsvSplitter.h"

#include <algorithm>
#include <cstring>
#include <utility>

#if defined(__SSE2__) || defined(_M_X64)
#  include <emmintrin.h>
#  define CSV_SSE2
#endif

namespace {

// The first of data[i] to data[n - 1] that is a LF or the delimiter, or n.
// Sixteen bytes a step where that many are there: a field is a few bytes.
inline std::size_t fieldEnd(const char *data, std::size_t i, std::size_t n, char delimiter)
{
#ifdef CSV_SSE2
    const __m128i lf = _mm_set1_epi8('\n');
    const __m128i d = _mm_set1_epi8(delimiter);
    while (i + 16 <= n) {
        const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i *>(data + i));
        const int mask =
                _mm_movemask_epi8(_mm_or_si128(_mm_cmpeq_epi8(v, lf), _mm_cmpeq_epi8(v, d)));
        if (mask != 0)
            return i + std::size_t(__builtin_ctz(unsigned(mask)));
        i += 16;
    }
#endif
    while (i < n && data[i] != '\n' && data[i] != delimiter)
        ++i;
    return i;
}

enum class Parse { Whole, Unfinished, Unclosed };

struct RecordEnd
{
    std::size_t end = 0; // after its line ending
    std::size_t contentEnd = 0; // where its line ending starts
};

// Reads the record that starts at `pos`. Every field is passed to onField
// with its index and its bytes as read (quotes included), and the character
// that ended it: a delimiter, '\n', or 0 at the end of the data. Reaching
// the end of the data inside a quoted field is Unclosed when the data is all
// there is (`atEnd`), otherwise Unfinished, as is a record that the data
// ends without a line ending.
template <typename OnField>
Parse parseRecord(const char *data, std::size_t n, std::size_t pos, bool atEnd, char delimiter,
                  OnField onField, RecordEnd &record)
{
    std::size_t i = pos;
    for (std::size_t index = 0;; ++index) {
        const std::size_t begin = i;
        if (i < n && data[i] == '"') {
            for (++i;;) {
                const void *found = std::memchr(data + i, '"', n - i);
                if (!found)
                    return atEnd ? Parse::Unclosed : Parse::Unfinished;
                const std::size_t q = std::size_t(static_cast<const char *>(found) - data);
                if (q + 1 < n && data[q + 1] == '"') {
                    i = q + 2;
                    continue;
                }
                // A quote that ends the data might be the first of two.
                if (q + 1 == n && !atEnd)
                    return Parse::Unfinished;
                i = q + 1;
                break;
            }
        }
        i = fieldEnd(data, i, n, delimiter);
        if (i == n) {
            if (!atEnd)
                return Parse::Unfinished;
            onField(index, begin, i, '\0');
            record.end = record.contentEnd = n;
            return Parse::Whole;
        }
        if (data[i] != '\n') {
            onField(index, begin, i, data[i]);
            ++i;
            continue;
        }
        const std::size_t contentEnd = i > begin && data[i - 1] == '\r' ? i - 1 : i;
        onField(index, begin, contentEnd, '\n');
        record.end = i + 1;
        record.contentEnd = contentEnd;
        return Parse::Whole;
    }
}

} // namespace

std::size_t CsvSplitter::lastBoundary(std::string_view view, std::uint64_t *records) const
{
    // Jumps from quote to quote: only a quote that starts a field opens a
    // quoted part, and only the line ends outside such parts end records.
    const char *data = view.data();
    const std::size_t n = view.size();
    std::size_t pos = 0;
    std::size_t boundary = 0;
    std::size_t quotedLines = 0;
    std::size_t quotedLinesBefore = 0;
    for (;;) {
        const void *found = std::memchr(data + pos, '"', n - pos);
        const std::size_t q = found ? std::size_t(static_cast<const char *>(found) - data) : n;
        if (const std::size_t lf = endOfLastLine(data, pos, q)) {
            boundary = lf;
            quotedLinesBefore = quotedLines;
        }
        if (q == n)
            break;
        const bool opens = q == 0 || data[q - 1] == m_delimiter || data[q - 1] == '\n';
        if (!opens) {
            pos = q + 1;
            continue;
        }
        std::size_t i = q + 1;
        std::size_t close = n;
        for (;;) {
            const void *next = std::memchr(data + i, '"', n - i);
            if (!next)
                break;
            const std::size_t c = std::size_t(static_cast<const char *>(next) - data);
            if (c + 1 < n && data[c + 1] == '"') {
                i = c + 2;
                continue;
            }
            if (c + 1 < n)
                close = c;
            break;
        }
        if (close == n)
            break; // the quoted part goes on past the data
        if (records)
            quotedLines += countByte(data + q, close - q, '\n');
        pos = close + 1;
    }
    if (records)
        *records = countByte(data, boundary, '\n') - quotedLinesBefore;
    return boundary;
}

std::size_t CsvSplitter::endAfter(std::string_view view, std::size_t limit, EndScan &scan) const
{
    const char *data = view.data();
    const std::size_t n = view.size();
    const std::size_t lineEndFrom = limit > 0 ? limit - 1 : 0;
    std::size_t pos = scan.pos;
    for (;;) {
        if (scan.quoted) {
            // Up to the quote that closes the part; a doubled one is data.
            for (;;) {
                const void *next = pos < n ? std::memchr(data + pos, '"', n - pos) : nullptr;
                if (!next) {
                    scan.pos = n;
                    return 0;
                }
                const std::size_t c = std::size_t(static_cast<const char *>(next) - data);
                if (c + 1 == n) {
                    // It might be the first of two: looked at again later.
                    scan.pos = c;
                    return 0;
                }
                if (data[c + 1] == '"') {
                    pos = c + 2;
                    continue;
                }
                pos = c + 1;
                break;
            }
            scan.quoted = false;
        }
        const void *found = pos < n ? std::memchr(data + pos, '"', n - pos) : nullptr;
        const std::size_t q = found ? std::size_t(static_cast<const char *>(found) - data) : n;
        const std::size_t from = std::max(pos, lineEndFrom);
        if (from < q) {
            if (const void *lf = std::memchr(data + from, '\n', q - from))
                return std::size_t(static_cast<const char *>(lf) - data) + 1;
        }
        if (q == n) {
            scan.pos = n;
            return 0;
        }
        scan.quoted = q == 0 || data[q - 1] == m_delimiter || data[q - 1] == '\n';
        pos = q + 1;
    }
}

bool CsvSplitter::answerOneColumn(std::string_view view, std::uint64_t firstN, const Writer &writer,
                                  Buffer &out, Tally &tally, std::size_t *failedAt) const
{
    // The records go to the writer a run at a time, so that it may check
    // their texts all at once.
    constexpr std::size_t Run = 64;
    Item items[Run];
    bool blank[Run];
    // Quoted fields' texts, for the run being filled (short: no memory of
    // their own for most).
    std::string scratch[Run];
    const char *data = view.data();
    const std::size_t n = view.size();
    const char delimiter = m_delimiter;
    const std::size_t column = m_columns[0];
    std::size_t count = 0;
    const auto hand = [&] {
        Records records;
        records.items = items;
        records.blank = blank;
        records.count = count;
        writer.answer(out, records, tally);
        count = 0;
    };
    std::uint64_t number = firstN;
    std::size_t pos = 0;
    while (pos < n) {
        std::size_t width = 0;
        bool empty = true;
        std::size_t begin = 0;
        std::size_t end = 0;
        RecordEnd record;
        const Parse parse = parseRecord(
                data, n, pos, true, delimiter,
                [&](std::size_t index, std::size_t from, std::size_t to, char) {
                    width = index + 1;
                    empty &= from == to;
                    if (index == column) {
                        begin = from;
                        end = to;
                    }
                },
                record);
        if (parse != Parse::Whole) {
            hand();
            *failedAt = pos;
            tally.lines += countByte(data, pos, '\n');
            return false;
        }
        Item &item = items[count];
        item = Item();
        item.n = number++;
        item.record = std::string_view(data + pos, record.contentEnd - pos);
        item.lineEnd = std::string_view(data + record.contentEnd, record.end - record.contentEnd);
        blank[count] = empty;
        if (!empty) {
            // A field the record does not reach is an empty text.
            item.text = unquote(std::string_view(data + begin, end - begin), scratch[count]);
            item.textCount = 1;
            item.missingFields = width < m_width ? m_width - width : 0;
            if (width > m_width && tally.longRecords++ == 0)
                tally.firstLongLine = tally.lines + countByte(data, pos, '\n') + 1;
        }
        if (++count == Run)
            hand();
        pos = record.end;
    }
    hand();
    tally.lines += countByte(data, n, '\n');
    return true;
}

bool CsvSplitter::answer(std::string_view view, std::uint64_t firstN, const Writer &writer,
                         Buffer &out, Tally &tally, std::size_t *failedAt) const
{
    if (m_columns.size() == 1)
        return answerOneColumn(view, firstN, writer, out, tally, failedAt);
    const char *data = view.data();
    const std::size_t n = view.size();
    const char delimiter = m_delimiter;
    const std::size_t checked = m_columns.size();
    std::vector<std::string> scratch(checked);
    std::vector<std::string_view> texts(checked);
    std::vector<std::pair<std::size_t, std::size_t>> spans(checked);
    Item item;
    item.n = firstN;
    item.texts = texts.data();
    item.textCount = checked;
    std::size_t pos = 0;
    while (pos < n) {
        std::fill(spans.begin(), spans.end(), std::pair<std::size_t, std::size_t>(0, 0));
        std::size_t width = 0;
        bool empty = true;
        RecordEnd record;
        const Parse parse = parseRecord(
                data, n, pos, true, delimiter,
                [&](std::size_t index, std::size_t begin, std::size_t end, char) {
                    width = index + 1;
                    empty &= begin == end;
                    for (std::size_t c = 0; c < checked; ++c) {
                        if (m_columns[c] == index)
                            spans[c] = { begin, end };
                    }
                },
                record);
        if (parse != Parse::Whole) {
            *failedAt = pos;
            tally.lines += countByte(data, pos, '\n');
            return false;
        }
        item.record = std::string_view(data + pos, record.contentEnd - pos);
        item.lineEnd = std::string_view(data + record.contentEnd, record.end - record.contentEnd);
        if (empty) {
            writer.blank(out, item);
        } else {
            // A field the record does not reach is an empty text.
            for (std::size_t c = 0; c < checked; ++c) {
                const auto [begin, end] = spans[c];
                texts[c] = unquote(std::string_view(data + begin, end - begin), scratch[c]);
            }
            item.text = texts[0];
            item.missingFields = width < m_width ? m_width - width : 0;
            if (width > m_width && tally.longRecords++ == 0)
                tally.firstLongLine = tally.lines + countByte(data, pos, '\n') + 1;
            writer.answer(out, item, tally);
        }
        ++item.n;
        pos = record.end;
    }
    tally.lines += countByte(data, n, '\n');
    return true;
}

char CsvSplitter::findDelimiter(std::string_view data, bool atEnd)
{
    constexpr std::size_t MaxRecords = 20;
    constexpr std::size_t MaxBytes = std::size_t(64) << 10;
    const std::string_view looked = data.substr(0, MaxBytes);
    // Candidates in the order that wins a tie.
    const char candidates[] = { ',', ';', '\t' };
    char best = ',';
    std::size_t bestRecords = 0;
    for (const char candidate : candidates) {
        std::vector<std::size_t> widths;
        std::size_t pos = 0;
        while (pos < looked.size() && widths.size() < MaxRecords) {
            std::size_t width = 0;
            RecordEnd record;
            const Parse parse = parseRecord(
                    looked.data(), looked.size(), pos, atEnd && looked.size() == data.size(),
                    candidate,
                    [&](std::size_t index, std::size_t, std::size_t, char) { width = index + 1; },
                    record);
            if (parse != Parse::Whole)
                break;
            widths.push_back(width);
            pos = record.end;
        }
        // The most records that share one width of more than one field.
        std::size_t records = 0;
        for (const std::size_t width : widths) {
            if (width < 2)
                continue;
            records =
                    std::max(records, std::size_t(std::count(widths.begin(), widths.end(), width)));
        }
        if (records > bestRecords) {
            best = candidate;
            bestRecords = records;
        }
    }
    return best;
}

CsvSplitter::First CsvSplitter::readFirst(std::string_view data, char delimiter, bool atEnd,
                                          bool fields)
{
    First first;
    std::vector<std::pair<std::size_t, std::size_t>> spans;
    RecordEnd record;
    const Parse parse = parseRecord(
            data.data(), data.size(), 0, atEnd, delimiter,
            [&](std::size_t index, std::size_t begin, std::size_t end, char) {
                first.width = index + 1;
                if (fields)
                    spans.emplace_back(begin, end);
            },
            record);
    if (parse != Parse::Whole) {
        first.state = parse == Parse::Unclosed ? First::State::Unclosed : First::State::Unfinished;
        return first;
    }
    first.state = First::State::Whole;
    first.end = record.end;
    first.contentEnd = record.contentEnd;
    std::string scratch;
    for (const auto &[begin, end] : spans)
        first.fields.emplace_back(unquote(data.substr(begin, end - begin), scratch));
    return first;
}

std::size_t CsvSplitter::recordEnd(std::string_view data, std::size_t from, char delimiter,
                                   bool atEnd)
{
    RecordEnd record;
    const Parse parse = parseRecord(
            data.data(), data.size(), from, atEnd, delimiter,
            [](std::size_t, std::size_t, std::size_t, char) {}, record);
    return parse == Parse::Whole ? record.end : 0;
}

std::string_view CsvSplitter::unquote(std::string_view field, std::string &scratch)
{
    if (field.empty() || field[0] != '"')
        return field;
    scratch.clear();
    std::size_t i = 1;
    while (i < field.size()) {
        if (field[i] == '"') {
            if (i + 1 < field.size() && field[i + 1] == '"') {
                scratch += '"';
                i += 2;
                continue;
            }
            // What follows the closing quote is kept as it stands.
            scratch.append(field.substr(i + 1));
            return scratch;
        }
        scratch += field[i++];
    }
    return scratch;
}
