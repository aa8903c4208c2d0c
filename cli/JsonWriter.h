// SPDX-License-Identifier: MIT
#ifndef JSONWRITER_H
#define JSONWRITER_H

#include "Writer.h"

// --json: one compact JSON object a line (JSON Lines), its keys always in
// the same order: n, text, answer, kind, valid, reason, and leading_zeros
// where zeros in front of the digits would make the number valid.
class JsonWriter : public Writer
{
public:
    core::Resultado answer(Buffer &out, const Item &item) const override;
    bool numbersTexts() const override;

    // The text as the contents of a JSON string: raw UTF-8, with `"`, `\`
    // and U+0000 to U+001F escaped, and one U+FFFD for each maximal
    // ill-formed subpart of bytes that are not UTF-8.
    static void writeString(Buffer &out, std::string_view text);
};

#endif // JSONWRITER_H
