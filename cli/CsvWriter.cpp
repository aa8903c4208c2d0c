// SPDX-License-Identifier: MIT
#include "CsvWriter.h"

#include "Captions.h"

void CsvWriter::answer(Buffer &out, const Item &item, Tally &tally) const
{
    const core::Resultado r = core::verificar(item.text);
    count(tally, r, item.text);
    const Caption &caption = Captions::of(r);
    write(out, item, caption.text, caption.size);
}

void CsvWriter::header(Buffer &out, std::string_view record, std::string_view lineEnd) const
{
    Item item;
    item.record = record;
    item.lineEnd = lineEnd;
    write(out, item, "resposta", 8);
}

void CsvWriter::write(Buffer &out, const Item &item, const char *added, std::size_t addedSize) const
{
    const std::size_t n = item.record.size();
    if (n <= Captions::ShortText) {
        const std::size_t total = n + 1 + addedSize + item.lineEnd.size();
        char *p = out.reserve(total);
        if (n != 0)
            std::memcpy(p, item.record.data(), n);
        p[n] = m_delimiter;
        std::memcpy(p + n + 1, added, addedSize);
        if (!item.lineEnd.empty())
            std::memcpy(p + n + 1 + addedSize, item.lineEnd.data(), item.lineEnd.size());
        out.commit(total);
        return;
    }
    out.append(item.record);
    out.append(m_delimiter);
    out.append(added, addedSize);
    out.append(item.lineEnd);
}
