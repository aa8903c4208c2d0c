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
        answer(out, item, tally);
    }
}

void Writer::answer(Buffer &out, const Records &records, Tally &tally) const
{
    for (std::size_t i = 0; i < records.count; ++i) {
        if (records.blank[i])
            blank(out, records.items[i]);
        else
            answer(out, records.items[i], tally);
    }
}

void Writer::header(Buffer &, std::string_view, std::string_view) const { }

void Writer::blank(Buffer &, const Item &) const { }

bool Writer::numbersTexts() const
{
    return false;
}

std::unique_ptr<Writer> Writer::make(const Options &options, Options::Format format, char delimiter,
                                     const std::vector<std::string> &columns,
                                     const std::vector<core::Tipo> &kinds)
{
    std::vector<core::Tipo> known = kinds;
    if (known.empty())
        known.push_back(options.kind);
    std::unique_ptr<Writer> writer;
    switch (format) {
    case Options::Format::Csv:
        writer = std::make_unique<CsvWriter>(delimiter, options, columns);
        break;
    case Options::Format::Json:
        writer = std::make_unique<JsonWriter>(
                columns.size() > 1 ? columns : std::vector<std::string>(), !options.header);
        break;
    case Options::Format::Lines:
        writer = std::make_unique<CheckWriter>();
        break;
    }
    writer->m_summary = options.summary;
    writer->m_countColumns = options.summary && known.size() > 1;
    writer->m_only = options.only;
    writer->m_kinds = std::move(known);
    return writer;
}
