// SPDX-License-Identifier: MIT
#ifndef WRITER_H
#define WRITER_H

#include "Buffer.h"
#include "Tally.h"

#include <Rules.h>

#include <cstdint>
#include <cstddef>
#include <memory>
#include <string_view>

#include "Options.h"

// One text to answer, with what the output repeats of it.
struct Item
{
    // The text to check: a line, an argument, or a CSV field unquoted.
    std::string_view text;
    // A CSV record exactly as read, without its line ending, and that line
    // ending ("\n", "\r\n", or nothing for a last record without one).
    std::string_view record;
    std::string_view lineEnd;
    // Its position among the texts, from 1.
    std::uint64_t n = 0;
};

// A run of texts that are lines of the input, in order, each at most
// Captions::ShortText bytes: what a line splitter hands a writer at once.
struct Lines
{
    const std::string_view *texts = nullptr;
    std::size_t count = 0;
    std::uint64_t firstN = 0; // the first one's position among the texts
    // The bytes of input the run spans, its line ends included: no text's
    // answer is longer than its line's bytes and a caption's slot.
    std::size_t span = 0;
    // The end of the input they were read from: a writer may read past a
    // text's end, up to here, to copy it in whole registers.
    const char *readable = nullptr;
};

// One output format: checks each text and writes its answer. The same
// writer serves every worker thread at once, each with its own buffer, so
// it holds nothing that changes.
class Writer
{
public:
    virtual ~Writer();

    // Checks the text and writes its answer; returns the answer.
    virtual core::Resultado answer(Buffer &out, const Item &item) const = 0;
    // Checks and answers a run of lines, adding their answers to the tally;
    // unless a writer has a faster way, one text at a time.
    virtual void answer(Buffer &out, const Lines &lines, Tally &tally) const;
    // What the output starts with: a CSV header with the answers' column.
    virtual void header(Buffer &out, std::string_view record, std::string_view lineEnd) const;
    // Whether answer() needs Item::n.
    virtual bool numbersTexts() const;

    static std::unique_ptr<Writer> make(Options::Format format, char delimiter);
};

#endif // WRITER_H
