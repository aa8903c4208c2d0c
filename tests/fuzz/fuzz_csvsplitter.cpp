// SPDX-License-Identifier: MIT
// libFuzzer target for the command line's CSV splitter: random bytes, a
// delimiter and a column, cut into blocks at random places as the reading
// thread cuts them. A writer that gives back each record as it was read
// makes the property plain: every record's bytes come back, in order, the
// same from blocks as from one block, and the records counted for each
// block are the ones answered in it. And a slice of a file that starts at a
// record's start ends where the record that holds its last byte ends, found
// on bytes that come a few at a time as when the slice is read on.

#include "CsvSplitter.h"
#include "Writer.h"

#include <cstdint>
#include <cstdlib>
#include <algorithm>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

namespace {

// Writes back the record and its line ending, and counts the records,
// empty ones (which are not answered) included.
class EchoWriter final : public Writer
{
public:
    void answer(Buffer &out, const Item &item, Tally &tally) const override
    {
        out.append(item.record);
        out.append(item.lineEnd);
        ends.push_back(out.size());
        ++records;
        tally.add(core::Resultado::SemDigito);
        // The text is the column's field, found inside its record.
        if (!item.text.empty() && item.record.find(item.text) == std::string_view::npos
            && item.record.find('"') == std::string_view::npos)
            std::abort();
    }
    void blank(Buffer &out, const Item &item) const override
    {
        out.append(item.record);
        out.append(item.lineEnd);
        ends.push_back(out.size());
        ++records;
    }
    mutable std::uint64_t records = 0;
    // Where each record ends in the output, which is the data itself.
    mutable std::vector<std::size_t> ends;
};

struct Answered
{
    std::vector<std::size_t> ends;
    std::string out;
    bool whole = true;
    std::size_t failedAt = 0; // from the data's start
};

Answered inOneBlock(const CsvSplitter &splitter, std::string_view data)
{
    EchoWriter writer;
    Buffer out;
    Tally tally;
    Answered a;
    a.whole = splitter.answer(data, 1, writer, out, tally, &a.failedAt);
    a.out.assign(out.data(), out.size());
    a.ends = writer.ends;
    return a;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *bytes, std::size_t size)
{
    if (size < 2)
        return 0;
    static constexpr char delimiters[] = { ',', ';', '\t', '|' };
    const char delimiter = delimiters[bytes[0] & 3];
    const std::size_t column = bytes[0] >> 2 & 3;
    std::uint32_t seed = bytes[1] * 2654435761u + 1;
    const std::string_view data(reinterpret_cast<const char *>(bytes) + 2, size - 2);
    const CsvSplitter splitter(delimiter, { column }, column + 1);

    const Answered whole = inOneBlock(splitter, data);
    // Every record comes back, the last one without a line ending too: all
    // of the data, or all of it before a quote never closed.
    const std::string_view expected = whole.whole ? data : data.substr(0, whole.failedAt);
    if (whole.out != expected)
        std::abort();

    // A slice's end from any byte on: the end of the record that holds it,
    // where that record ends in a line end; 0 where it runs to the end.
    seed = seed * 1103515245u + 12345u;
    const std::size_t limit = data.empty() ? 0 : 1 + (seed >> 8) % data.size();
    if (limit > 0) {
        std::size_t sliceEnd = 0;
        for (const std::size_t end : whole.ends) {
            if (end >= limit) {
                sliceEnd = data[end - 1] == '\n' ? end : 0;
                break;
            }
        }
        CsvSplitter::EndScan scan;
        std::size_t found = 0;
        std::size_t have = 0;
        while (found == 0 && have < data.size()) {
            seed = seed * 1103515245u + 12345u;
            have = std::min(data.size(), have + 1 + (seed >> 16) % 61);
            found = splitter.endAfter(data.substr(0, have), limit, scan);
        }
        if (found != sliceEnd)
            std::abort();
    }

    // The same in blocks: whole records are answered as they are found,
    // what follows waits for the next block, the rest at the end.
    std::string blocks;
    std::string pending;
    std::size_t at = 0;
    while (at < data.size()) {
        seed = seed * 1103515245u + 12345u;
        const std::size_t cut = 1 + (seed >> 16) % 97;
        const std::size_t take = cut < data.size() - at ? cut : data.size() - at;
        pending.append(data.substr(at, take));
        at += take;
        std::uint64_t records = 0;
        const std::size_t end = splitter.lastBoundary(pending, &records);
        if (end == 0)
            continue;
        if (end > pending.size() || pending[end - 1] != '\n')
            std::abort();
        EchoWriter writer;
        Buffer out;
        Tally tally;
        std::size_t failedAt = 0;
        // Whole records always read.
        if (!splitter.answer(std::string_view(pending).substr(0, end), 1, writer, out, tally,
                             &failedAt))
            std::abort();
        if (writer.records != records)
            std::abort();
        blocks.append(out.data(), out.size());
        pending.erase(0, end);
    }
    const Answered rest = inOneBlock(splitter, pending);
    blocks += rest.out;
    if (blocks != whole.out || rest.whole != whole.whole)
        std::abort();
    return 0;
}
