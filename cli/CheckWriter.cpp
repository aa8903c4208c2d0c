// SPDX-License-Identifier: MIT
#include "CheckWriter.h"

#include "Captions.h"

#include <algorithm>
#include <type_traits>

namespace {

// Each caption with its TAB, in a slot of sixteen bytes copied whole.
struct Lead
{
    char text[16];
    std::size_t size;
};

constexpr Lead leadOf(const Caption &caption)
{
    Lead lead{};
    for (std::size_t i = 0; i < caption.size; ++i)
        lead.text[i] = caption.text[i];
    lead.text[caption.size] = '\t';
    lead.size = caption.size + 1;
    return lead;
}

constexpr Lead leads[5] = {
    leadOf(Captions::table[0]), leadOf(Captions::table[1]), leadOf(Captions::table[2]),
    leadOf(Captions::table[3]), leadOf(Captions::table[4]),
};
static_assert(sizeof Captions::table / sizeof Captions::table[0] == 5);

// The most texts checked at once: their answers stay in a small array.
constexpr std::size_t Run = 64;

} // namespace

void CheckWriter::answer(Buffer &out, const Item &item, Tally &tally) const
{
    const core::Resultado r = core::verificar(item.text);
    count(tally, r, item.text);
    if (!kept(core::valido(r)))
        return;
    const Lead &lead = leads[static_cast<int>(r)];
    const std::size_t n = item.text.size();
    if (n <= Captions::ShortText) {
        // The caption's whole slot is copied; the room covers it.
        char *p = out.reserve(sizeof lead.text + n + 1);
        std::memcpy(p, lead.text, sizeof lead.text);
        // An empty text may come with no bytes at all behind it.
        if (n != 0)
            std::memcpy(p + lead.size, item.text.data(), n);
        p[lead.size + n] = '\n';
        out.commit(lead.size + n + 1);
        return;
    }
    out.append(lead.text, lead.size);
    out.append(item.text);
    out.append('\n');
}

void CheckWriter::answer(Buffer &out, const Lines &lines, Tally &tally) const
{
    if (oneByOne()) {
        Writer::answer(out, lines, tally);
        return;
    }
    // Kept in locals: the bytes written could otherwise, for all the
    // compiler knows, be the tally or the run, and each be read again.
    const char *const readable = lines.readable;
    std::uint64_t counts[5] = {};
    for (std::size_t done = 0; done < lines.count; done += Run) {
        const std::size_t count = std::min(Run, lines.count - done);
        const std::string_view *const texts = lines.texts + done;
        core::Resultado answers[Run];
        core::verificar(texts, count, answers);
        // Every line's answer fits in its bytes and a slot; what is copied
        // in whole registers may reach thirty-two bytes further.
        char *const start = out.reserve(lines.span + count * sizeof(Lead::text) + 32);
        char *p = start;
        // Where the run's last text has thirty-two readable bytes, every
        // text before it has too, and only its length is asked.
        const auto write = [&](auto roomy) {
            for (std::size_t i = 0; i < count; ++i) {
                const int answer = static_cast<int>(answers[i]);
                const Lead &lead = leads[answer];
                std::memcpy(p, lead.text, sizeof lead.text);
                p += lead.size;
                const char *const text = texts[i].data();
                const std::size_t n = texts[i].size();
                // Nearly every text is up to thirty-two bytes and copied as
                // one block of that size whatever its length: a branch on
                // the length, which goes either way at random in a file,
                // would cost more.
                if (n <= 32 && (roomy || text + 32 <= readable)) {
                    std::memcpy(p, text, 32);
                } else if (text + n + 32 <= readable) {
                    for (std::size_t k = 0; k < n; k += 32)
                        std::memcpy(p + k, text + k, 32);
                } else if (n != 0) {
                    std::memcpy(p, text, n);
                }
                p[n] = '\n';
                p += n + 1;
                ++counts[answer];
            }
        };
        if (texts[count - 1].data() + 32 <= readable)
            write(std::true_type{});
        else
            write(std::false_type{});
        out.commit(std::size_t(p - start));
    }
    for (int r = 0; r < 5; ++r)
        tally.counts[r] += counts[r];
}
