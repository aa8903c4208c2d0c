// SPDX-License-Identifier: MIT
#ifndef WRITER_H
#define WRITER_H

#include "Buffer.h"
#include "Tally.h"

#include <Rules.h>

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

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
    // A CSV record's checked fields, unquoted, in the order of --column
    // (`text` is the first), and how many fields it lacks to be as wide as
    // the header.
    const std::string_view *texts = nullptr;
    std::size_t textCount = 0;
    std::size_t missingFields = 0;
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
    // The input's bytes are Windows-1252: the JSON text is turned into
    // UTF-8, and the words added to CSV records are written in it. Set
    // before the first answer.
    virtual void setWindows1252(bool windows1252) { m_windows1252 = windows1252; }
    bool windows1252() const { return m_windows1252; }

    // A CSV record whose fields are all empty: not answered, and written
    // back as it was where the output repeats the records.
    virtual void blank(Buffer &out, const Item &item) const;
    // Whether answer() needs Item::n.
    virtual bool numbersTexts() const;

    // `columns`: for CSV, the checked columns' names as the header has them,
    // or their numbers without a header.
    static std::unique_ptr<Writer> make(const Options &options, Options::Format format,
                                        char delimiter,
                                        const std::vector<std::string> &columns = {});

protected:
    // Counts an answer; with the summary asked for, a not-valid one is
    // looked at for a repair.
    void count(Tally &tally, core::Resultado r, std::string_view text) const
    {
        tally.add(r);
        if (m_countRepairs && !core::valido(r))
            tally.repairable += core::explicarSemNumero(text).tamanhoDoReparo != 0;
    }
    static void count(Tally &tally, const core::Explicacao &e)
    {
        tally.add(e.resultado);
        tally.repairable += e.tamanhoDoReparo != 0;
    }

    // Whether an answer is written, by --only-valid and --only-invalid.
    bool kept(bool valid) const { return m_only == Options::Only::All || (m_only == Options::Only::Valid) == valid; }
    bool filtered() const { return m_only != Options::Only::All; }

private:
    bool m_countRepairs = false;
    bool m_windows1252 = false;
    Options::Only m_only = Options::Only::All;
};

#endif // WRITER_H
