// SPDX-License-Identifier: MIT
#include "Captions.h"

#include <cstring>

namespace Captions {

// Looks up an answer's caption in a table that the first call fills from core::titulo and later
// calls only index.
const Caption &of(core::Resultado r)
{
    static const struct Table
    {
        Caption captions[5];
        Table() : captions()
        {
            for (int i = 0; i < 5; ++i) {
                const std::string_view title = core::titulo(core::Resultado(i));
                // A title has to fit the slot's sixteen bytes.
                std::memcpy(captions[i].text, title.data(), title.size());
                captions[i].size = title.size();
            }
        }
    } table;
    return table.captions[static_cast<int>(r)];
}

} // namespace Captions
