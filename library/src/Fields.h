// SPDX-License-Identifier: MIT
#ifndef LIBRARY_FIELDS_H
#define LIBRARY_FIELDS_H

#include <Rules.h>

#include <cstring>

namespace library {

// A field of fixed width, padded with NULs: what the C structs and the
// batches' buffers hold.
inline void putPadded(char *field, std::size_t width, std::string_view value)
{
    // An empty view may hold no pointer at all, which memcpy must not get.
    if (!value.empty())
        std::memcpy(field, value.data(), value.size());
    std::memset(field + value.size(), 0, width - value.size());
}

// The cleaned number in its mask, padded to `width` (at least 18).
inline void putFormatted(char *field, std::size_t width, const core::Explicacao &e)
{
    char masked[18];
    putPadded(field, width, std::string_view(masked, core::formatado(e, masked)));
}

} // namespace library

#endif // LIBRARY_FIELDS_H
