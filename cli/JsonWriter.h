// SPDX-License-Identifier: MIT
#ifndef JSONWRITER_H
#define JSONWRITER_H

#include "Writer.h"

#include <string>
#include <vector>

// --json: one compact JSON object a line (JSON Lines), its keys always in
// the same order: n, column (with several CSV columns), text, answer, kind,
// expected (where the column's kind is known), valid, reason, leading_zeros where
// zeros in front of the digits would make the number valid (as 1.2.0 gave
// them), and repair where a spreadsheet's damage hides a valid number.
class JsonWriter : public Writer
{
public:
    // `columns`: with several CSV columns checked, their names (or, where
    // `numbered`, their numbers), for each object's "column".
    JsonWriter(const std::vector<std::string> &columns, bool numbered);

    void answer(Buffer &out, const Item &item, Tally &tally) const override;
    void answer(Buffer &out, const Lines &lines, Tally &tally) const override;
    bool numbersTexts() const override;

    // The text as the contents of a JSON string: raw UTF-8, with `"`, `\`
    // and U+0000 to U+001F escaped, and one U+FFFD for each maximal
    // ill-formed subpart of bytes that are not UTF-8.
    static void writeString(Buffer &out, std::string_view text);
    // The same for text in a single-byte encoding, each byte of 0x80 or
    // more as the character it stands for.
    static void writeSingleByte(Buffer &out, std::string_view text, TextEncoding::Encoding from);

    // What follows an object's text when it has neither leading_zeros nor
    // repair, its end included: from the closing quote of "text" to "}\n".
    // The same for every answer of one kind and reason, so made once.
    struct Tail
    {
        char text[112];
        std::size_t size;
    };

private:
    // `column`: the checked column's place among those of --column.
    void answerOne(Buffer &out, std::uint64_t n, std::string_view text, std::size_t column,
                   Tally &tally) const;
    // The object's end after its text, at p, which has room for it.
    char *writeTail(char *p, const core::Explicacao &e, core::Tipo expected) const;
    const Tail &tailOf(core::Tipo expected, core::Resultado r, core::Motivo m) const
    {
        return m_tails[(static_cast<int>(expected) * 5 + static_cast<int>(r)) * Reasons
                       + static_cast<int>(m)];
    }

    static constexpr int Reasons = int(core::motivos);
    // For each kind a column may be known to hold, each answer and reason.
    Tail m_tails[3 * 5 * Reasons];
    std::vector<std::string> m_columns;
};

#endif // JSONWRITER_H
