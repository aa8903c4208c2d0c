// SPDX-License-Identifier: MIT
#ifndef CSVWRITER_H
#define CSVWRITER_H

#include "Writer.h"

// --csv: each record exactly as it was read, with the delimiter and the
// answer's caption added just before its line ending; the header gets the
// column "resposta" in the same way.
class CsvWriter : public Writer
{
public:
    explicit CsvWriter(char delimiter) : m_delimiter(delimiter) { }

    void answer(Buffer &out, const Item &item, Tally &tally) const override;
    void header(Buffer &out, std::string_view record, std::string_view lineEnd) const override;

private:
    void write(Buffer &out, const Item &item, const char *added, std::size_t addedSize) const;

    char m_delimiter;
};

#endif // CSVWRITER_H
