// SPDX-License-Identifier: MIT
#include "ColumnMatch.h"

#include "TextEncoding.h"

std::optional<std::size_t> findColumn(const std::vector<std::string> &header,
                                      const std::string &name)
{
    for (std::size_t i = 0; i < header.size(); ++i) {
        if (header[i] == name)
            return i;
    }
    const std::string wanted = TextEncoding::fold(name);
    std::optional<std::size_t> found;
    for (std::size_t i = 0; i < header.size(); ++i) {
        if (TextEncoding::fold(header[i]) != wanted)
            continue;
        if (found)
            return std::nullopt; // more than one: none is meant
        found = i;
    }
    return found;
}
