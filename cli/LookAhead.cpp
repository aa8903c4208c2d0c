// SPDX-License-Identifier: MIT
#include "LookAhead.h"

#include "TextEncoding.h"

#include <algorithm>
#include <cstring>

LookAhead::LookAhead(const Options &options, bool typed) : m_options(options), m_typed(typed)
{
    if (options.delimiter) {
        m_counts[m_candidates++].delimiter = options.delimiter;
        return;
    }
    // The delimiters that CsvSplitter::findDelimiter chooses among.
    for (const char delimiter : { ',', ';', '\t' })
        m_counts[m_candidates++].delimiter = delimiter;
}

void LookAhead::count(std::string_view data, bool ended)
{
    // A record that goes on past the first 64 KiB is not among the first
    // records, however much of the input has come.
    const std::string_view first = data.substr(0, MostBytes);
    const bool atEnd = ended && first.size() == data.size();
    // Records end at line ends: none more before one has come.
    const bool lineEnd = atEnd
            || (m_countedTo < first.size()
                && std::memchr(first.data() + m_countedTo, '\n', first.size() - m_countedTo));
    m_countedTo = first.size();
    if (!lineEnd)
        return;
    for (std::size_t i = 0; i < m_candidates; ++i) {
        Count &c = m_counts[i];
        while (c.records < MostRecords && c.next < first.size()) {
            const std::size_t end = CsvSplitter::recordEnd(first, c.next, c.delimiter, atEnd);
            if (end == 0)
                break;
            c.next = end;
            ++c.records;
        }
    }
}

std::optional<std::size_t> LookAhead::looked(std::string_view data, bool ended, bool waiting,
                                             bool encodingKnown) const
{
    const std::size_t most = std::min(data.size(), MostBytes);
    if (!m_options.csv) {
        if (ended || waiting || encodingKnown || data.size() >= MostBytes)
            return most;
        return std::nullopt;
    }
    if (encodingKnown && m_options.delimiter)
        return 0;
    // The first 20 records, as each delimiter finds them: more of the
    // input would not change what any of them decides.
    bool twenty = true;
    std::size_t end = 0;
    for (std::size_t i = 0; i < m_candidates; ++i) {
        twenty = twenty && m_counts[i].records == MostRecords;
        end = std::max(end, m_counts[i].next);
    }
    if (twenty)
        return end;
    if (ended || data.size() >= MostBytes || (m_typed && waiting))
        return most;
    return std::nullopt;
}

LookAhead::Decisions LookAhead::make(std::string_view data, std::size_t looked, bool ended,
                                     bool hadMark) const
{
    Decisions d;
    const std::string_view first = data.substr(0, looked);
    d.looked = first.size();
    // UTF-16 and marked input arrive as UTF-8.
    if (m_options.encoding == Options::Encoding::Windows1252)
        d.encoding = TextEncoding::Encoding::Windows1252;
    else if (m_options.encoding == Options::Encoding::Cp850)
        d.encoding = TextEncoding::Encoding::Cp850;
    else if (m_options.encoding == Options::Encoding::Automatic && !hadMark)
        d.encoding = TextEncoding::detect(first);
    if (m_options.csv) {
        char named = 0;
        d.skipped = separatorLine(data, ended, &named);
        d.delimiter = m_options.delimiter ? m_options.delimiter
                : named                   ? named
                        : CsvSplitter::findDelimiter(first, ended && looked == data.size());
        d.first = CsvSplitter::readFirst(data.substr(d.skipped), d.delimiter, ended,
                                         m_options.header);
    }
    return d;
}

std::size_t LookAhead::separatorLine(std::string_view data, bool ended, char *named)
{
    if (data.size() < 5 || data.compare(0, 4, "sep=") != 0)
        return 0;
    const char delimiter = data[4];
    if (delimiter == '"' || delimiter == '\r' || delimiter == '\n')
        return 0;
    std::size_t end = 5;
    if (end < data.size() && data[end] == '\r')
        ++end;
    if (end < data.size() && data[end] == '\n') {
        ++end;
    } else if (!(ended && end == data.size())) {
        return 0;
    }
    *named = delimiter;
    return end;
}

std::optional<LookAhead::Decisions> LookAhead::decide(std::string_view data, bool ended,
                                                      bool waiting, bool hadMark)
{
    const bool encodingKnown = hadMark || m_options.encoding != Options::Encoding::Automatic;
    if (m_options.csv && !(encodingKnown && m_options.delimiter))
        count(data, ended);
    const std::optional<std::size_t> length = looked(data, ended, waiting, encodingKnown);
    if (!length)
        return std::nullopt;
    // A first record found unfinished can only become whole at a line end
    // that has come since: one of many megabytes is not read again for
    // every read that brings more of it.
    if (m_unfinishedTo != 0 && !ended) {
        const bool lineEnd =
                std::memchr(data.data() + m_unfinishedTo, '\n', data.size() - m_unfinishedTo);
        m_unfinishedTo = data.size();
        if (!lineEnd)
            return std::nullopt;
    }
    Decisions d = make(data, *length, ended, hadMark);
    // The header row is decided once its record is whole.
    if (m_options.csv && d.first.state == CsvSplitter::First::State::Unfinished) {
        m_unfinishedTo = data.size();
        return std::nullopt;
    }
    return d;
}

LookAhead::Decisions LookAhead::decideNow(std::string_view data, bool hadMark)
{
    const bool encodingKnown = hadMark || m_options.encoding != Options::Encoding::Automatic;
    if (m_options.csv && !(encodingKnown && m_options.delimiter))
        count(data, false);
    const std::optional<std::size_t> length = looked(data, true, true, encodingKnown);
    return make(data, *length, false, hadMark);
}
