// SPDX-License-Identifier: MIT
#ifndef LOOKAHEAD_H
#define LOOKAHEAD_H

#include "CsvSplitter.h"
#include "Options.h"
#include "TextEncoding.h"

#include <array>
#include <cstddef>
#include <optional>
#include <string_view>

// What the run decides on the first bytes of its input before it answers
// any, and when enough of them have come to decide. With --csv, the
// encoding, the delimiter and the header row are decided on the first 20
// records (or the first 64 KiB where 20 records do not fit in them, or the
// whole input where it is shorter), and so only once they have come; where
// standard input is a terminal, a person typing, also on what has come once
// the first record is whole and the next read would wait. Where nothing is
// left to decide but the header row (--delimiter, and --encoding or a
// mark), that is once the first record is whole. The lines of --check and
// --json are answered as they come: their encoding is decided on the first
// 64 KiB, or on what has come when the next read would wait. How the input
// happened to be cut into reads decides nothing else.
class LookAhead
{
public:
    static constexpr std::size_t MostBytes = std::size_t(64) << 10;
    static constexpr std::size_t MostRecords = 20;

    // `typed`: standard input is a terminal.
    LookAhead(const Options &options, bool typed);

    struct Decisions
    {
        TextEncoding::Encoding encoding = TextEncoding::Encoding::Utf8;
        // How many of the first bytes the encoding was decided on.
        std::size_t looked = 0;
        // For CSV: the delimiter, and the first record after Excel's
        // "sep=X" line where there is one (`skipped`, its bytes): the
        // header, or without one the first data record, whose width stands
        // for it.
        char delimiter = 0;
        std::size_t skipped = 0;
        CsvSplitter::First first;
    };

    // The decisions once the first bytes so far (after any mark) are
    // enough for them. `ended`: they are the whole input; `waiting`: the
    // next read would wait; `hadMark`: the input began with a mark, which
    // told its encoding.
    std::optional<Decisions> decide(std::string_view data, bool ended, bool waiting, bool hadMark);
    // The input stops here, cut short by a read error or an interruption:
    // the decisions on what has come. The first record may be unfinished.
    Decisions decideNow(std::string_view data, bool hadMark);

    // The length of a first line "sep=X" (Excel's way to name the
    // delimiter), its line end included, with X at *named; 0 for none.
    static std::size_t separatorLine(std::string_view data, bool ended, char *named);

private:
    // The records that one delimiter finds in the first bytes, counted as
    // they come.
    struct Count
    {
        char delimiter = 0;
        std::size_t next = 0; // where the next record starts
        std::size_t records = 0;
    };

    void count(std::string_view data, bool ended);
    // How much of the input the encoding and the delimiter are decided on,
    // once that is known.
    std::optional<std::size_t> looked(std::string_view data, bool ended, bool waiting,
                                      bool encodingKnown) const;
    Decisions make(std::string_view data, std::size_t looked, bool ended, bool hadMark) const;

    const Options &m_options;
    bool m_typed;
    std::array<Count, 3> m_counts;
    std::size_t m_candidates = 0;
    // How far the first records have been counted.
    std::size_t m_countedTo = 0;
    // Where the data ended when the first record was last found unfinished.
    std::size_t m_unfinishedTo = 0;
};

#endif // LOOKAHEAD_H
