// SPDX-License-Identifier: MIT
#ifndef CHECKWRITER_H
#define CHECKWRITER_H

#include "Writer.h"

// --check's own lines: the caption of the answer, a TAB, the text exactly
// as given, byte for byte, and a LF.
class CheckWriter : public Writer
{
public:
    using Writer::answer;
    void answer(Buffer &out, const Item &item, Tally &tally) const override;
    // The whole run checked by the rules at once, then written in one pass.
    void answer(Buffer &out, const Lines &lines, Tally &tally) const override;
};

#endif // CHECKWRITER_H
