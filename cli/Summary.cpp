// SPDX-License-Identifier: MIT
#include "Summary.h"

#include "Messages.h"
#include "Terminal.h"

#include <string>

void writeSummary(const Tally &tally)
{
    std::string text;
    for (int i = 0; i < 5; ++i) {
        text.append(core::titulo(core::Resultado(i)));
        text += '\t';
        text += std::to_string(tally.counts[i]);
        text += '\n';
    }
    text.append(Messages::repairable());
    text += '\t';
    text += std::to_string(tally.repairable);
    text += '\n';
    text.append(Messages::total());
    text += '\t';
    text += std::to_string(tally.total());
    text += '\n';
    Terminal::write(Terminal::Stream::Error, text.data(), text.size());
}
