// SPDX-License-Identifier: MIT
#include "CsvWriter.h"

#include "Captions.h"
#include "Messages.h"
#include "TextEncoding.h"

#include <CheckDigits.h>
#include <InTheMask.h>
#include <PlainNumber.h>

#include <algorithm>
#include <cstring>

namespace {

// Whether a field of digits, letters and the separators . / - can hold the
// delimiter, and so would need quotes.
bool mayHold(char delimiter)
{
    const char d = delimiter;
    return (d >= '0' && d <= '9') || (d >= 'A' && d <= 'Z') || (d >= 'a' && d <= 'z') || d == '.'
            || d == '/' || d == '-';
}

// n bytes from s to p. Most records are a cell or two, 8 to 32 bytes: those
// go in two overlapping moves of one size, which stay within both, rather
// than through a call.
inline void copyRecord(char *p, const char *s, std::size_t n)
{
    if (n - 8 <= 8) {
        std::memcpy(p, s, 8);
        std::memcpy(p + n - 8, s + n - 8, 8);
    } else if (n - 17 <= 15) {
        std::memcpy(p, s, 16);
        std::memcpy(p + n - 16, s + n - 16, 16);
    } else if (n != 0) {
        std::memcpy(p, s, n);
    }
}

} // namespace

CsvWriter::CsvWriter(char delimiter, const Options &options,
                     const std::vector<std::string> &columns)
    : m_delimiter(delimiter),
      m_reason(options.addReason),
      m_repair(options.addRepair),
      m_formatted(options.addFormatted),
      m_numbersQuoted(mayHold(delimiter)),
      m_columns(columns)
{
    for (std::size_t r = 0; r < std::size(m_captions); ++r) {
        const Caption &caption = Captions::table[r];
        const std::string_view text(caption.text, caption.size);
        Answer &answer = m_captions[r];
        const bool quoted = text.find(delimiter) != std::string_view::npos;
        answer.size = 0;
        if (quoted)
            answer.text[answer.size++] = '"';
        std::memcpy(answer.text + answer.size, text.data(), text.size());
        answer.size = std::uint8_t(answer.size + text.size());
        if (quoted)
            answer.text[answer.size++] = '"';
    }
    setEncoding(TextEncoding::Encoding::Utf8);
}

void CsvWriter::setEncoding(TextEncoding::Encoding encoding)
{
    Writer::setEncoding(encoding);
    m_reasons.clear();
    for (std::size_t m = 0; m < core::motivos; ++m) {
        const std::string_view words = core::palavras(core::Motivo(m));
        std::string field = TextEncoding::fromUtf8(words, encoding);
        // Quoted once here rather than looked at for every record.
        if (field.find(m_delimiter) != std::string::npos)
            field = '"' + field + '"';
        Reason reason{};
        // The words are a few constants of the program, far shorter.
        reason.size = std::min(field.size(), sizeof reason.text);
        std::memcpy(reason.text, field.data(), reason.size);
        m_reasons.push_back(reason);
    }
}

void CsvWriter::answer(Buffer &out, const Item &item, Tally &tally) const
{
    const bool explained = m_reason || m_repair || m_formatted;
    if (!explained && item.textCount <= 1 && item.missingFields == 0) {
        const core::Resultado r = core::verificar(item.text);
        count(tally, r, item.text);
        if (!kept(core::valido(r)))
            return;
        const Answer &caption = m_captions[std::size_t(r)];
        write(out, item, caption.text, caption.size);
        return;
    }
    // Every answer first: with --only-*, a record is written when one of
    // its fields is not valid (--only-invalid), or all are (--only-valid).
    const std::size_t texts = item.texts ? item.textCount : 1;
    // A few columns, the usual case, fit on the stack; more take memory of
    // their own for the record. Not a thread_local vector: the workers share
    // this writer, and MinGW's thread_local objects with destructors have
    // crashed at a thread's exit under Wine.
    constexpr std::size_t OnTheStack = 8;
    core::Explicacao few[OnTheStack];
    std::vector<core::Explicacao> many;
    if (texts > OnTheStack)
        many.resize(texts);
    core::Explicacao *const answers = texts > OnTheStack ? many.data() : few;
    bool allValid = true;
    for (std::size_t t = 0; t < texts; ++t) {
        const std::string_view text = item.texts ? item.texts[t] : item.text;
        core::Explicacao &e = answers[t];
        const core::Tipo kind = kindOf(t);
        if (explained) {
            e = m_formatted ? core::explicar(text, kind) : core::explicarSemNumero(text, kind);
            count(tally, e, t);
        } else {
            e.resultado = core::verificar(text);
            count(tally, e.resultado, text, t);
        }
        allValid &= core::valido(e.resultado);
    }
    if (!kept(allValid))
        return;
    put(out, item, answers, texts);
}

void CsvWriter::answer(Buffer &out, const Records &records, Tally &tally) const
{
    constexpr std::size_t Most = 64;
    std::string_view texts[Most];
    core::Resultado results[Most];
    const bool explained = m_reason || m_repair || m_formatted;
    const core::Tipo kind = kindOf(0);
    for (std::size_t done = 0; done < records.count; done += Most) {
        const std::size_t run = std::min(Most, records.count - done);
        const Item *const items = records.items + done;
        const bool *const blank = records.blank + done;
        for (std::size_t i = 0; i < run; ++i)
            texts[i] = items[i].text;
        core::verificar(texts, run, results);
        for (std::size_t i = 0; i < run; ++i) {
            const Item &item = items[i];
            if (blank[i]) {
                this->blank(out, item);
                continue;
            }
            const core::Resultado r = results[i];
            const bool valid = core::valido(r);
            core::Explicacao e{};
            if (!explained) {
                count(tally, r, item.text);
                if (!kept(valid))
                    continue;
                if (item.missingFields == 0) {
                    const Answer &caption = m_captions[std::size_t(r)];
                    write(out, item, caption.text, caption.size);
                    continue;
                }
                e.resultado = r;
            } else if (valid) {
                // Most valid answers need no second look; formatado needs
                // their number.
                e = core::explicarValido(item.text, r, m_formatted, kind);
                count(tally, e);
            } else {
                // Not valid: formatado shows the repair, if any, never the
                // characters it was reached on.
                e = core::explicarSemNumero(item.text, r, kind);
                count(tally, e);
            }
            if (kept(valid))
                put(out, item, &e, 1);
        }
    }
}

void CsvWriter::put(Buffer &out, const Item &item, const core::Explicacao *answers,
                    std::size_t texts) const
{
    // The whole answer in one piece: the record, its missing fields, every
    // group (a caption, the reason, 14 digits and a mask of 18, with their
    // delimiters and perhaps quotes) and the line ending, the program's own
    // words copied in slots of a known size.
    const std::size_t n = item.record.size();
    char *const start = out.reserve(n + item.missingFields + texts * GroupRoom + 2);
    char *p = start;
    copyRecord(p, item.record.data(), n);
    p += n;
    for (std::size_t i = 0; i < item.missingFields; ++i)
        *p++ = m_delimiter;
    for (std::size_t t = 0; t < texts; ++t) {
        const core::Explicacao &e = answers[t];
        *p++ = m_delimiter;
        const Answer &caption = m_captions[std::size_t(e.resultado)];
        std::memcpy(p, caption.text, sizeof caption.text);
        p += caption.size;
        if (m_reason) {
            const Reason &reason = m_reasons[std::size_t(e.motivo)];
            *p++ = m_delimiter;
            std::memcpy(p, reason.text, sizeof reason.text);
            p += reason.size;
        }
        if (m_repair) {
            if (m_numbersQuoted) {
                p = putField(p, e.reparado());
            } else {
                *p++ = m_delimiter;
                std::memcpy(p, e.reparo, sizeof e.reparo);
                p += e.tamanhoDoReparo;
            }
        }
        if (m_formatted) {
            const std::string_view number = e.limpo();
            if (number.empty()) {
                // Not valid and no repair, the most usual answer that is not
                // valid: an empty field.
                *p++ = m_delimiter;
            } else if (m_numbersQuoted) {
                char formatted[18];
                const char *const formattedEnd = core::inTheMask(number, formatted);
                p = putField(p, std::string_view(formatted, std::size_t(formattedEnd - formatted)));
            } else {
                *p++ = m_delimiter;
                p = core::inTheMask(number, p);
            }
        }
    }
    // A line ending is one or two bytes, written as its first and last.
    const std::size_t ends = item.lineEnd.size();
    if (ends - 1 <= 1) {
        p[0] = item.lineEnd[0];
        p[ends - 1] = item.lineEnd[ends - 1];
        p += ends;
    } else {
        for (const char c : item.lineEnd)
            *p++ = c;
    }
    out.commit(std::size_t(p - start));
}

void CsvWriter::header(Buffer &out, std::string_view record, std::string_view lineEnd) const
{
    out.append(record);
    const bool several = m_columns.size() > 1;
    const std::size_t groups = several ? m_columns.size() : 1;
    for (std::size_t g = 0; g < groups; ++g) {
        const std::string suffix = several ? "_" + m_columns[g] : std::string();
        addField(out, "resposta" + suffix);
        if (m_reason)
            addField(out, "motivo" + suffix);
        if (m_repair)
            addField(out, "reparo" + suffix);
        if (m_formatted)
            addField(out, "formatado" + suffix);
    }
    out.append(lineEnd);
}

void CsvWriter::blank(Buffer &out, const Item &item) const
{
    if (filtered())
        return;
    out.append(item.record);
    out.append(item.lineEnd);
}

char *CsvWriter::putField(char *p, std::string_view field) const
{
    // The program's own words hold no quote and no line break; only the
    // delimiter can make them need quotes.
    *p++ = m_delimiter;
    if (field.empty())
        return p; // an empty view may have no bytes behind it at all
    const bool quoted = std::memchr(field.data(), m_delimiter, field.size()) != nullptr;
    if (quoted)
        *p++ = '"';
    std::memcpy(p, field.data(), field.size());
    p += field.size();
    if (quoted)
        *p++ = '"';
    return p;
}

void CsvWriter::addField(Buffer &out, std::string_view field) const
{
    out.append(m_delimiter);
    bool quoted = false;
    for (const char c : field)
        quoted |= c == m_delimiter || c == '"' || c == '\r' || c == '\n';
    if (!quoted) {
        out.append(field);
        return;
    }
    out.append('"');
    for (char c : field) {
        if (c == '"')
            out.append('"');
        out.append(c);
    }
    out.append('"');
}

void CsvWriter::write(Buffer &out, const Item &item, const char *added, std::size_t addedSize) const
{
    const std::size_t n = item.record.size();
    if (n <= Captions::ShortText) {
        const std::size_t total = n + 1 + addedSize + item.lineEnd.size();
        char *p = out.reserve(total);
        if (n != 0)
            std::memcpy(p, item.record.data(), n);
        p[n] = m_delimiter;
        std::memcpy(p + n + 1, added, addedSize);
        if (!item.lineEnd.empty())
            std::memcpy(p + n + 1 + addedSize, item.lineEnd.data(), item.lineEnd.size());
        out.commit(total);
        return;
    }
    out.append(item.record);
    out.append(m_delimiter);
    out.append(added, addedSize);
    out.append(item.lineEnd);
}
