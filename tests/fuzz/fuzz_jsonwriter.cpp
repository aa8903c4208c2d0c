// SPDX-License-Identifier: MIT
// libFuzzer target for the command line's JSON writer: the fuzzer's bytes
// as a text, answered as --json answers it. The line must be one strict
// JSON object (RFC 8259, in UTF-8), read here by a small validator of the
// target's own, and its "text" must decode to the bytes where they are
// UTF-8, and otherwise to them with one U+FFFD for each maximal ill-formed
// subpart, as a plain decoder written here from Unicode's table of
// well-formed sequences makes them. The same bytes taken as lines, as --json
// answers a run of short lines at once, must give byte for byte what each
// line answered alone gives, as UTF-8 and as Windows-1252.

#include "Captions.h"
#include "JsonWriter.h"

#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

namespace {

[[noreturn]] void fail()
{
    std::abort();
}

// The bytes as UTF-8, with U+FFFD for each maximal ill-formed subpart.
std::string replaced(std::string_view bytes)
{
    std::string out;
    const auto *p = reinterpret_cast<const unsigned char *>(bytes.data());
    const std::size_t n = bytes.size();
    for (std::size_t i = 0; i < n;) {
        const unsigned b = p[i];
        std::size_t need = 0;
        unsigned low = 0x80, high = 0xbf;
        if (b <= 0x7f) {
            out += char(b);
            ++i;
            continue;
        }
        if (b >= 0xc2 && b <= 0xdf) {
            need = 1;
        } else if (b == 0xe0) {
            need = 2, low = 0xa0;
        } else if ((b >= 0xe1 && b <= 0xec) || b == 0xee || b == 0xef) {
            need = 2;
        } else if (b == 0xed) {
            need = 2, high = 0x9f;
        } else if (b == 0xf0) {
            need = 3, low = 0x90;
        } else if (b >= 0xf1 && b <= 0xf3) {
            need = 3;
        } else if (b == 0xf4) {
            need = 3, high = 0x8f;
        }
        std::size_t good = 1;
        while (need > 0 && good <= need && i + good < n) {
            const unsigned c = p[i + good];
            const unsigned lo = good == 1 ? low : 0x80, hi = good == 1 ? high : 0xbf;
            if (c < lo || c > hi)
                break;
            ++good;
        }
        if (need > 0 && good == need + 1) {
            out.append(bytes.substr(i, good));
        } else {
            out += "\xef\xbf\xbd";
        }
        i += good;
    }
    return out;
}

// A strict JSON reader, enough to hold the writer's lines to the grammar.
class Json
{
public:
    explicit Json(std::string_view text) : m_s(text) { }

    // One object, nothing after it; the string of the key "text" kept.
    void document()
    {
        value(0);
        if (m_i != m_s.size())
            fail();
    }
    const std::string &text() const { return m_text; }
    bool hadText() const { return m_hadText; }

private:
    char peek() const { return m_i < m_s.size() ? m_s[m_i] : '\0'; }
    void expect(char c)
    {
        if (peek() != c)
            fail();
        ++m_i;
    }
    void word(std::string_view w)
    {
        if (m_s.substr(m_i, w.size()) != w)
            fail();
        m_i += w.size();
    }

    void value(int depth)
    {
        switch (peek()) {
        case '{':
            object(depth);
            break;
        case '"':
            string();
            break;
        case 't':
            word("true");
            break;
        case 'f':
            word("false");
            break;
        case 'n':
            word("null");
            break;
        default:
            number();
        }
    }

    void object(int depth)
    {
        expect('{');
        if (peek() == '}') {
            ++m_i;
            return;
        }
        for (;;) {
            const std::string key = string();
            expect(':');
            if (depth == 0 && key == "text") {
                if (peek() != '"')
                    fail();
                m_text = string();
                m_hadText = true;
            } else {
                value(depth + 1);
            }
            if (peek() == '}') {
                ++m_i;
                return;
            }
            expect(',');
        }
    }

    void number()
    {
        if (peek() == '-')
            ++m_i;
        if (peek() == '0') {
            ++m_i;
        } else {
            if (peek() < '1' || peek() > '9')
                fail();
            while (peek() >= '0' && peek() <= '9')
                ++m_i;
        }
        if (peek() == '.' || peek() == 'e' || peek() == 'E')
            fail(); // the writer writes whole numbers only
    }

    static unsigned hex(char c)
    {
        if (c >= '0' && c <= '9')
            return unsigned(c - '0');
        if (c >= 'a' && c <= 'f')
            return unsigned(c - 'a' + 10);
        if (c >= 'A' && c <= 'F')
            return unsigned(c - 'A' + 10);
        fail();
    }

    static void put(std::string &out, std::uint32_t c)
    {
        if (c < 0x80) {
            out += char(c);
        } else if (c < 0x800) {
            out += char(0xc0 | c >> 6);
            out += char(0x80 | (c & 0x3f));
        } else if (c < 0x10000) {
            out += char(0xe0 | c >> 12);
            out += char(0x80 | (c >> 6 & 0x3f));
            out += char(0x80 | (c & 0x3f));
        } else {
            out += char(0xf0 | c >> 18);
            out += char(0x80 | (c >> 12 & 0x3f));
            out += char(0x80 | (c >> 6 & 0x3f));
            out += char(0x80 | (c & 0x3f));
        }
    }

    std::string string()
    {
        expect('"');
        std::string out;
        for (;;) {
            if (m_i >= m_s.size())
                fail();
            const auto c = static_cast<unsigned char>(m_s[m_i]);
            if (c == '"') {
                ++m_i;
                break;
            }
            if (c < 0x20)
                fail();
            if (c != '\\') {
                out += char(c);
                ++m_i;
                continue;
            }
            ++m_i;
            const char e = peek();
            ++m_i;
            switch (e) {
            case '"':
            case '\\':
            case '/':
                out += e;
                break;
            case 'b':
                out += '\b';
                break;
            case 'f':
                out += '\f';
                break;
            case 'n':
                out += '\n';
                break;
            case 'r':
                out += '\r';
                break;
            case 't':
                out += '\t';
                break;
            case 'u': {
                if (m_i + 4 > m_s.size())
                    fail();
                std::uint32_t u = 0;
                for (int k = 0; k < 4; ++k)
                    u = u << 4 | hex(m_s[m_i++]);
                // Lone surrogates are not text.
                if (u >= 0xd800 && u <= 0xdfff)
                    fail();
                put(out, u);
                break;
            }
            default:
                fail();
            }
        }
        // JSON text is UTF-8: a string's bytes must be well-formed.
        if (replaced(out) != out)
            fail();
        return out;
    }

    std::string_view m_s;
    std::size_t m_i = 0;
    std::string m_text;
    bool m_hadText = false;
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *bytes, std::size_t size)
{
    static const Options options;
    static const auto writer = Writer::make(options, Options::Format::Json, 0);
    const std::string_view text(reinterpret_cast<const char *>(bytes), size);
    Buffer out;
    Item item;
    item.text = text;
    item.n = 1 + size;
    Tally tally;
    writer->answer(out, item, tally);
    const std::string_view line = out.view();
    if (line.empty() || line.back() != '\n' || line.find('\n') != line.size() - 1)
        fail();
    Json json(line.substr(0, line.size() - 1));
    json.document();
    if (!json.hadText() || json.text() != replaced(text))
        fail();

    // The lines, numbered from where a number gains a digit now and then.
    std::vector<std::string_view> lines;
    for (std::size_t at = 0; at <= size;) {
        const std::size_t lf = text.find('\n', at);
        const std::size_t end = lf == std::string_view::npos ? size : lf;
        if (end - at <= Captions::ShortText)
            lines.push_back(text.substr(at, end - at));
        at = end + 1;
    }
    const std::uint64_t first = size % 3 == 0 ? 1
            : size % 3 == 1                   ? 1000 - size % 9
                                              : 9999999999 - size;
    static const auto utf8 = Writer::make(options, Options::Format::Json, 0);
    static const auto windows1252 = [] {
        auto writer = Writer::make(options, Options::Format::Json, 0);
        writer->setEncoding(TextEncoding::Encoding::Windows1252);
        return writer;
    }();
    for (const Writer *w : { utf8.get(), windows1252.get() }) {
        Buffer alone, run;
        for (std::size_t i = 0; i < lines.size(); ++i) {
            item.text = lines[i];
            item.n = first + i;
            w->answer(alone, item, tally);
        }
        Lines all;
        all.texts = lines.data();
        all.count = lines.size();
        all.firstN = first;
        all.span = size;
        all.readable = text.data() + size;
        w->answer(run, all, tally);
        if (run.view() != alone.view())
            fail();
    }
    return 0;
}
