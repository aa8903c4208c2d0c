// SPDX-License-Identifier: MIT
#ifndef WRITER_H
#define WRITER_H

#include "Buffer.h"
#include "Tally.h"
#include "TextEncoding.h"

#include <Rules.h>

#include <cstdint>
#include <cstddef>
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

// A run of CSV records with one checked column, in order, as the CSV
// splitter hands them to a writer at once; `blank[i]` where a record's
// fields are all empty (not answered).
struct Records
{
    const Item *items = nullptr;
    const bool *blank = nullptr;
    std::size_t count = 0;
};

// One output format: checks each text and writes its answer. The same
// writer serves every worker thread at once, each with its own buffer, so
// it holds nothing that changes.
class Writer
{
public:
    virtual ~Writer();

    // Checks the text and writes its answer, counted in `tally` (a CSV
    // record of several checked columns gives one answer for each).
    virtual void answer(Buffer &out, const Item &item, Tally &tally) const = 0;
    // Checks and answers a run of lines, adding their answers to the tally;
    // unless a writer has a faster way, one text at a time.
    virtual void answer(Buffer &out, const Lines &lines, Tally &tally) const;
    // Answers a run of CSV records; unless a writer has a faster way, one
    // record at a time.
    virtual void answer(Buffer &out, const Records &records, Tally &tally) const;
    // What the output starts with: a CSV header with the answers' column.
    virtual void header(Buffer &out, std::string_view record, std::string_view lineEnd) const;
    // The input's encoding: JSON text in a single-byte one is turned into
    // UTF-8, and the words added to CSV records are written in it. Set
    // before the first answer.
    virtual void setEncoding(TextEncoding::Encoding encoding) { m_encoding = encoding; }
    TextEncoding::Encoding encoding() const { return m_encoding; }

    // A CSV record whose fields are all empty: not answered, and written
    // back as it was where the output repeats the records.
    virtual void blank(Buffer &out, const Item &item) const;
    // Whether answer() needs Item::n.
    virtual bool numbersTexts() const;

    // `columns`: for CSV, the checked columns' names as the header has them,
    // or their numbers without a header; `kinds`: what each holds (one for
    // every text where there are no columns).
    static std::unique_ptr<Writer> make(const Options &options, Options::Format format,
                                        char delimiter,
                                        const std::vector<std::string> &columns = {},
                                        const std::vector<core::Tipo> &kinds = {});

protected:
    // What the texts of a checked column hold (the first, for lines).
    core::Tipo kindOf(std::size_t column) const
    {
        return column < m_kinds.size() ? m_kinds[column] : core::Tipo::Auto;
    }

    // Counts an answer; with the summary asked for, it is looked at for its
    // reason and its repair, which a valid answer can have too.
    void count(Tally &tally, core::Resultado r, std::string_view text,
               std::size_t column = 0) const
    {
        if (!m_summary) {
            tally.add(r);
            return;
        }
        const core::Tipo kind = kindOf(column);
        count(tally,
              core::valido(r) ? core::explicarValido(text, r, false, kind)
                              : core::explicarSemNumero(text, r, kind),
              column);
    }
    void count(Tally &tally, const core::Explicacao &e, std::size_t column = 0) const
    {
        tally.add(e.resultado);
        if (!m_summary)
            return;
        tally.repairable += e.tamanhoDoReparo != 0;
        ++tally.reasons[static_cast<std::size_t>(e.motivo)];
        if (m_countColumns) {
            if (tally.columns.size() <= column)
                tally.columns.resize(m_kinds.size());
            tally.columns[column].add(e);
        }
    }
    // Whether an answer is written, by --only-valid and --only-invalid.
    bool kept(bool valid) const
    {
        return m_only == Options::Only::All || (m_only == Options::Only::Valid) == valid;
    }
    bool filtered() const { return m_only != Options::Only::All; }
    // Whether each answer must be looked at one at a time: for a filter or
    // the summary's repairs, which a whole run's fast path does not see.
    bool oneByOne() const { return filtered() || m_summary; }

private:
    bool m_summary = false; // --summary: reasons, repairs and columns counted
    bool m_countColumns = false;
    std::vector<core::Tipo> m_kinds;
    TextEncoding::Encoding m_encoding = TextEncoding::Encoding::Utf8;
    Options::Only m_only = Options::Only::All;
};

#endif // WRITER_H
