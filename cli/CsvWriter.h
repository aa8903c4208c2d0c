// SPDX-License-Identifier: MIT
#ifndef CSVWRITER_H
#define CSVWRITER_H

#include "Captions.h"
#include "Writer.h"

#include <iterator>
#include <string>
#include <vector>

// --csv: each record exactly as it was read, with empty fields up to the
// header's width where it is shorter, then for each checked column the
// delimiter and the answer's caption, and those of --add (motivo, reparo,
// formatado), just before its line ending. The header gets the columns
// "resposta" (and "motivo", ...) in the same way; with several checked
// columns each group's names end in "_" and the column's header field, or
// its number without a header.
class CsvWriter : public Writer
{
public:
    CsvWriter(char delimiter, const Options &options, const std::vector<std::string> &columns);

    void answer(Buffer &out, const Item &item, Tally &tally) const override;
    // One checked column: the texts checked all at once, and only the
    // answers that need more than their caption looked at further.
    void answer(Buffer &out, const Records &records, Tally &tally) const override;
    void header(Buffer &out, std::string_view record, std::string_view lineEnd) const override;
    void blank(Buffer &out, const Item &item) const override;
    void setEncoding(TextEncoding::Encoding encoding) override;

private:
    // The record, its missing fields and each answer's group of columns.
    void put(Buffer &out, const Item &item, const core::Explicacao *answers,
             std::size_t texts) const;
    // One column and one caption: the record and the caption, in one copy.
    void write(Buffer &out, const Item &item, const char *added, std::size_t addedSize) const;
    // The delimiter and a field, quoted where it holds the delimiter, a
    // quote or a line break.
    void addField(Buffer &out, std::string_view field) const;
    // The same into room already reserved, for the program's own words.
    char *putField(char *p, std::string_view field) const;
    // Room enough for one group of answers.
    static constexpr std::size_t GroupRoom = 160;

    char m_delimiter;
    bool m_reason;
    bool m_repair;
    bool m_formatted;
    // Whether the delimiter can stand in a number or its mask (none of the
    // delimiters that are found on their own can), so that formatado may need quotes.
    bool m_numbersQuoted;
    std::vector<std::string> m_columns;
    // Each answer's caption, quoted where it holds the delimiter (a space,
    // or one of its letters), in slots copied whole.
    struct Answer
    {
        char text[18];
        std::uint8_t size;
    };
    Answer m_captions[std::size(Captions::table)];
    // motivo's words for each reason, in the file's own encoding, quoted
    // where they hold the delimiter, in slots copied whole.
    struct Reason
    {
        char text[48];
        std::size_t size;
    };
    std::vector<Reason> m_reasons;
};

#endif // CSVWRITER_H
