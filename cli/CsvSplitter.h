// SPDX-License-Identifier: MIT
#ifndef CSVSPLITTER_H
#define CSVSPLITTER_H

#include "Splitter.h"

#include <string>
#include <vector>

// The records of a CSV file, one column of which is checked. Quotes follow
// RFC 4180: a field that starts with a quote may hold delimiters, doubled
// quotes and line breaks; a quote elsewhere in a field is a literal. Only LF
// or CRLF outside quotes ends a record, a lone CR is data, an empty line is
// a record of one empty field, and nothing after the last line ending is no
// record.
class CsvSplitter : public Splitter
{
public:
    // `column` counts from 0.
    CsvSplitter(char delimiter, std::size_t column) : m_delimiter(delimiter), m_column(column) { }

    std::size_t lastBoundary(std::string_view data, std::uint64_t *records) const override;
    bool answer(std::string_view data, std::uint64_t firstN, const Writer &writer, Buffer &out,
                Tally &tally, std::size_t *failedAt) const override;

    // The first record of the input, looked at before anything is answered.
    struct First
    {
        enum class State { Whole, Unfinished, Unclosed } state = State::Unfinished;
        std::size_t end = 0; // where it ends, line ending included
        std::size_t contentEnd = 0; // where its line ending starts
        std::vector<std::string> fields; // unquoted
    };
    // With no delimiter given, the most frequent of , ; and TAB outside
    // quotes in the first record; a tie goes to , then ;, and , is taken
    // when none appears. `atEnd`: the data is all the input there is.
    static char findDelimiter(std::string_view data, bool atEnd);
    // `fields`: whether to give its fields (a header's), or only its end.
    static First readFirst(std::string_view data, char delimiter, bool atEnd, bool fields);

    // A field as read, quotes and all, as its text.
    static std::string_view unquote(std::string_view field, std::string &scratch);

private:
    char m_delimiter;
    std::size_t m_column;
};

#endif // CSVSPLITTER_H
