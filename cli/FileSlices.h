// SPDX-License-Identifier: MIT
#ifndef FILESLICES_H
#define FILESLICES_H

#include "Buffer.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>

// A part of standard input, a regular file, that a worker reads by itself:
// the lines that start at an offset from `from` up to `to`, each read whole,
// past `to` where the last one goes on. Every slice finds its own first
// line from the byte before it, so that slices need nothing of each other.
struct Slice
{
    std::uint64_t from = 0;
    std::uint64_t to = 0;
    bool atLineStart = false; // a line is known to start at `from`
    bool toTheEnd = false; // the last slice: everything up to the file's end
};

// Reads the slice's lines into `in`, where they start at *start and run to
// its end; what the file held when it was read. *reached is the offset just
// past the last byte read. False where the file could not be read, with the
// reason in `error`.
bool readSlice(const Slice &slice, Buffer &in, std::size_t *start, std::uint64_t *reached,
               std::string &error);

// A slice whose records a line end does not always end (CSV, whose quoted
// fields may hold line breaks). Its first record starts at `start` where
// that is known (`startKnown`); otherwise it is taken to start after the
// first LF from the byte before `from` on, a guess that only the end of the
// slice before can confirm. The slice goes on to the end of the record that
// holds the byte before `to`, which `endOf` finds: given the bytes from the
// first record on, as they grow, the end of that record, or 0 where it is
// not in them yet. Reads into `in`, where the records start at *first; the
// slice's bytes are those up to the file's offset *reached. Past `most`
// bytes in `in` a guessed start is given up: *whole is then false, and the
// slice must be read again from where its first record really starts.
// False where the file could not be read, with the reason in `error`.
struct RecordSlice
{
    std::uint64_t start = 0;
    bool startKnown = false;
    std::size_t most = 0;
    std::function<std::size_t(std::string_view data, std::size_t limit)> endOf;
};
bool readRecordSlice(const Slice &slice, const RecordSlice &how, Buffer &in, std::size_t *first,
                     std::uint64_t *reached, bool *whole, std::string &error);

#endif // FILESLICES_H
