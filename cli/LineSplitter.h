// SPDX-License-Identifier: MIT
#ifndef LINESPLITTER_H
#define LINESPLITTER_H

#include "Splitter.h"

// One text a line: a line ends at LF, a CR right before it is dropped, the
// last one may have no LF, and an empty line is a text like any other.
class LineSplitter : public Splitter
{
public:
    // How many texts answer() finds in data: one for each LF, and a last
    // one that has none.
    static std::uint64_t textsIn(std::string_view data);

    std::size_t lastBoundary(std::string_view data, std::uint64_t *records) const override;
    bool answer(std::string_view data, std::uint64_t firstN, const Writer &writer, Buffer &out,
                Tally &tally, std::size_t *failedAt) const override;
};

#endif // LINESPLITTER_H
