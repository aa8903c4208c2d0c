// SPDX-License-Identifier: MIT
#include "LineSplitter.h"

#include <cstring>

std::size_t LineSplitter::lastBoundary(std::string_view data, std::uint64_t *records) const
{
    const std::size_t end = endOfLastLine(data.data(), 0, data.size());
    if (records)
        *records = countByte(data.data(), end, '\n');
    return end;
}

bool LineSplitter::answer(std::string_view data, std::uint64_t firstN, const Writer &writer,
                          Buffer &out, Tally &tally, std::size_t *) const
{
    const char *p = data.data();
    const char *const end = p + data.size();
    Item item;
    item.n = firstN;
    while (p < end) {
        const void *found = std::memchr(p, '\n', std::size_t(end - p));
        if (!found) {
            // The input's last line, without a LF.
            item.text = std::string_view(p, std::size_t(end - p));
            writer.answer(out, item, tally);
            break;
        }
        const char *lf = static_cast<const char *>(found);
        const char *textEnd = lf > p && lf[-1] == '\r' ? lf - 1 : lf;
        item.text = std::string_view(p, std::size_t(textEnd - p));
        writer.answer(out, item, tally);
        ++item.n;
        p = lf + 1;
    }
    return true;
}
