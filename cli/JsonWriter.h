// SPDX-License-Identifier: MIT
#ifndef JSONWRITER_H
#define JSONWRITER_H

#include "Writer.h"

// --json: one compact JSON object a line (JSON Lines), its keys always in
// the same order: n, text, answer, kind, valid, reason, leading_zeros where
// zeros in front of the digits would make the number valid (as 1.2.0 gave
// them), and repair where a spreadsheet's damage hides a valid number.
class JsonWriter : public Writer
{
public:
    void answer(Buffer &out, const Item &item, Tally &tally) const override;
    bool numbersTexts() const override;

    // The text as the contents of a JSON string: raw UTF-8, with `"`, `\`
    // and U+0000 to U+001F escaped, and each run of bytes that are not
    // UTF-8 as one U+FFFD.
    static void writeString(Buffer &out, std::string_view text);
};

#endif // JSONWRITER_H
