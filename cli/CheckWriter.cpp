// SPDX-License-Identifier: MIT
#include "CheckWriter.h"

#include "Captions.h"

void CheckWriter::answer(Buffer &out, const Item &item, Tally &tally) const
{
    const core::Resultado r = core::verificar(item.text);
    count(tally, r, item.text);
    if (!kept(core::valido(r)))
        return;
    const Caption &caption = Captions::of(r);
    const std::size_t n = item.text.size();
    if (n <= Captions::ShortText) {
        // The caption's whole slot is copied; the room covers it.
        char *p = out.reserve(sizeof caption.text + n + 2);
        std::memcpy(p, caption.text, sizeof caption.text);
        p[caption.size] = '\t';
        // An empty text may come with no bytes at all behind it.
        if (n != 0)
            std::memcpy(p + caption.size + 1, item.text.data(), n);
        p[caption.size + 1 + n] = '\n';
        out.commit(caption.size + 1 + n + 1);
        return;
    }
    out.append(caption.text, caption.size);
    out.append('\t');
    out.append(item.text);
    out.append('\n');
}
