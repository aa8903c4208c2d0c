// SPDX-License-Identifier: MIT
#ifndef WRITER_H
#define WRITER_H

#include "Buffer.h"
#include "Tally.h"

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

    // Checks the text and writes its answer, counted in `tally`.
    virtual void answer(Buffer &out, const Item &item, Tally &tally) const = 0;
    // What the output starts with: a CSV header with the answers' column.
    virtual void header(Buffer &out, std::string_view record, std::string_view lineEnd) const;
    // Whether answer() needs Item::n.
    virtual bool numbersTexts() const;

    static std::unique_ptr<Writer> make(const Options &options, Options::Format format,
                                        char delimiter);

protected:
    // Counts an answer; with the summary asked for, a not-valid one is
    // looked at for a repair.
    void count(Tally &tally, core::Resultado r, std::string_view text) const
    {
        tally.add(r);
        if (m_countRepairs && !core::valido(r))
            tally.repairable += core::explicar(text).tamanhoDoReparo != 0;
    }

private:
    bool m_countRepairs = false;
};

#endif // WRITER_H
