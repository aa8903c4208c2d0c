// SPDX-License-Identifier: MIT
#ifndef CSVSPLITTER_H
#define CSVSPLITTER_H

#include "Splitter.h"

#include <string>
#include <vector>

// The records of a CSV file, one column or more of which are checked. Quotes
// follow RFC 4180: a field that starts with a quote may hold delimiters,
// doubled quotes and line breaks; a quote elsewhere in a field is a literal.
// Only LF or CRLF outside quotes ends a record, a lone CR is data, and
// nothing after the last line ending is no record. A record whose fields are
// all empty (an empty line, or delimiters only, as spreadsheets write an
// empty row) is not answered; one with fewer fields than the header is
// answered as if it had empty ones up to the header's width; one with more
// is counted for the warning at the end.
class CsvSplitter : public Splitter
{
public:
    // `columns` count from 0; `width` is the header's number of fields.
    CsvSplitter(char delimiter, std::vector<std::size_t> columns, std::size_t width)
        : m_delimiter(delimiter), m_columns(std::move(columns)), m_width(width)
    {
    }

    std::size_t lastBoundary(std::string_view data, std::uint64_t *records) const override;
    bool answer(std::string_view data, std::uint64_t firstN, const Writer &writer, Buffer &out,
                Tally &tally, std::size_t *failedAt) const override;

    // How far a look for a record's end got, to go on from there once more
    // bytes have come.
    struct EndScan
    {
        std::size_t pos = 0;
        bool quoted = false; // inside a quoted part
    };
    // In `data`, whose first byte starts a record: the end of the record
    // that holds data[limit - 1] (just past its LF), or 0 where the data
    // ends first, with `scan` kept so that a call with more data goes on
    // where this one stopped. Jumps from quote to quote, as lastBoundary().
    std::size_t endAfter(std::string_view data, std::size_t limit, EndScan &scan) const;

    // The first record of the input, looked at before anything is answered.
    struct First
    {
        enum class State { Whole, Unfinished, Unclosed } state = State::Unfinished;
        std::size_t end = 0; // where it ends, line ending included
        std::size_t contentEnd = 0; // where its line ending starts
        std::vector<std::string> fields; // unquoted, where asked for
        std::size_t width = 0; // how many fields it has
    };
    // With no delimiter given, the one of , ; and TAB that splits most of
    // the first records (up to 20, within 64 KiB) into the same number of
    // fields, more than one; a tie goes to , then ;, and , is taken when
    // none splits any. `atEnd`: the data is all the input there is.
    static char findDelimiter(std::string_view data, bool atEnd);
    // `fields`: whether to give its fields (a header's), or only its end.
    static First readFirst(std::string_view data, char delimiter, bool atEnd, bool fields);
    // The end (just past its line ending) of the record that starts at
    // data[from], or 0 where the data does not hold it whole: it goes on
    // past the data, or, `atEnd`, a quote in it is never closed.
    static std::size_t recordEnd(std::string_view data, std::size_t from, char delimiter,
                                 bool atEnd);

    // A field as read, quotes and all, as its text.
    static std::string_view unquote(std::string_view field, std::string &scratch);

private:
    // answer() for one checked column, the usual case, in runs of records.
    bool answerOneColumn(std::string_view data, std::uint64_t firstN, const Writer &writer,
                         Buffer &out, Tally &tally, std::size_t *failedAt) const;

    char m_delimiter;
    std::vector<std::size_t> m_columns;
    std::size_t m_width;
};

#endif // CSVSPLITTER_H
