// SPDX-License-Identifier: MIT
#include "Summary.h"

#include "Messages.h"
#include "Terminal.h"

#include <string>

namespace {

void line(std::string &text, std::string_view name, std::uint64_t count)
{
    text.append(name);
    text += '\t';
    text += std::to_string(count);
    text += '\n';
}

// One block: the captions, the repairable, the total and the reasons.
void block(std::string &text, const std::uint64_t (&counts)[5], std::uint64_t repairable,
           const std::uint64_t (&reasons)[core::motivos])
{
    std::uint64_t total = 0;
    for (int i = 0; i < 5; ++i) {
        line(text, core::titulo(core::Resultado(i)), counts[i]);
        total += counts[i];
    }
    line(text, Messages::repairable(), repairable);
    line(text, Messages::total(), total);
    // Every reason but that of a valid answer with nothing to say.
    for (std::size_t m = 1; m < core::motivos; ++m)
        line(text, Messages::reasonLine(core::Motivo(m)), reasons[m]);
}

} // namespace

void writeSummary(const Tally &tally, const std::vector<std::string> &columns)
{
    std::string text;
    block(text, tally.counts, tally.repairable, tally.reasons);
    if (columns.size() > 1) {
        for (std::size_t c = 0; c < columns.size(); ++c) {
            text.append(Messages::columnLine(columns[c]));
            text += '\n';
            const ColumnTally none;
            const ColumnTally &column = c < tally.columns.size() ? tally.columns[c] : none;
            block(text, column.counts, column.repairable, column.reasons);
        }
    }
    Terminal::write(Terminal::Stream::Error, text.data(), text.size());
}
