// SPDX-License-Identifier: MIT
#ifndef SPLITTER_H
#define SPLITTER_H

#include "Buffer.h"
#include "Tally.h"
#include "Writer.h"

#include <cstddef>
#include <cstdint>
#include <string_view>

// How the input is cut into texts: lines, or the records of a CSV file. The
// reading thread finds where whole records end, so that blocks of them can
// be answered on other threads; any thread answers a block.
class Splitter
{
public:
    virtual ~Splitter();

    // Where the last whole record of `data` ends (0 where none ends in it),
    // and through `records`, when given, how many whole records come before.
    virtual std::size_t lastBoundary(std::string_view data, std::uint64_t *records) const = 0;

    // Answers every record of `data`, which holds whole records, or at the
    // end of the input also a last one without its line ending. The first
    // is text number `firstN`. False where a record cannot be read (a quote
    // never closed), with `*failedAt` where it starts; the records before
    // it are answered.
    virtual bool answer(std::string_view data, std::uint64_t firstN, const Writer &writer,
                        Buffer &out, Tally &tally, std::size_t *failedAt) const = 0;
};

// How many times the byte occurs in the data.
std::size_t countByte(const char *data, std::size_t n, char byte);

// Just past the last LF among data[from] to data[to - 1], or 0 where there
// is none.
std::size_t endOfLastLine(const char *data, std::size_t from, std::size_t to);

#endif // SPLITTER_H
