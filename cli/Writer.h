// SPDX-License-Identifier: MIT
#ifndef WRITER_H
#define WRITER_H

#include "Buffer.h"

#include <Rules.h>

#include <cstdint>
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

// One output format: checks each text and writes its answer. The same
// writer serves every worker thread at once, each with its own buffer, so
// it holds nothing that changes.
class Writer
{
public:
    virtual ~Writer();

    // Checks the text and writes its answer; returns the answer.
    virtual core::Resultado answer(Buffer &out, const Item &item) const = 0;
    // What the output starts with: a CSV header with the answers' column.
    virtual void header(Buffer &out, std::string_view record, std::string_view lineEnd) const;
    // Whether answer() needs Item::n.
    virtual bool numbersTexts() const;

    static std::unique_ptr<Writer> make(Options::Format format, char delimiter);
};

#endif // WRITER_H
