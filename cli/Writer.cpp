// SPDX-License-Identifier: MIT
#include "Writer.h"

#include "CheckWriter.h"
#include "CsvWriter.h"
#include "JsonWriter.h"

Writer::~Writer() = default;

void Writer::answer(Buffer &out, const Lines &lines, Tally &tally) const
{
    Item item;
    item.n = lines.firstN;
    for (std::size_t i = 0; i < lines.count; ++i, ++item.n) {
        item.text = lines.texts[i];
        tally.add(answer(out, item));
    }
}

void Writer::header(Buffer &, std::string_view, std::string_view) const { }

bool Writer::numbersTexts() const
{
    return false;
}

std::unique_ptr<Writer> Writer::make(Options::Format format, char delimiter)
{
    switch (format) {
    case Options::Format::Csv:
        return std::make_unique<CsvWriter>(delimiter);
    case Options::Format::Json:
        return std::make_unique<JsonWriter>();
    case Options::Format::Lines:
        break;
    }
    return std::make_unique<CheckWriter>();
}
