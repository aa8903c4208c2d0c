// SPDX-License-Identifier: MIT
#ifndef FILESLICES_H
#define FILESLICES_H

#include "Buffer.h"

#include <cstddef>
#include <cstdint>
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

#endif // FILESLICES_H
