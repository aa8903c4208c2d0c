// SPDX-License-Identifier: MIT
#include "Progress.h"

#include "Messages.h"
#include "Terminal.h"

#include <string>

namespace {

// Columns of UTF-8 text whose characters each take one.
std::size_t widthOf(const std::string &text)
{
    std::size_t width = 0;
    for (const char c : text)
        width += (static_cast<unsigned char>(c) & 0xc0) != 0x80;
    return width;
}

std::string cutToWidth(const std::string &text, std::size_t columns)
{
    std::size_t width = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if ((static_cast<unsigned char>(text[i]) & 0xc0) == 0x80)
            continue;
        if (width++ == columns)
            return text.substr(0, i);
    }
    return text;
}

} // namespace

Progress::Progress(bool enabled, bool terminal, bool sizeKnown, std::uint64_t size)
    : m_enabled(enabled), m_terminal(terminal), m_sizeKnown(sizeKnown), m_size(size)
{
    m_start = enabled ? Terminal::now() : 0;
    m_next = m_start + (terminal ? 0.1 : 1.0);
}

void Progress::update(std::uint64_t read, std::uint64_t records)
{
    if (!m_enabled)
        return;
    const double at = Terminal::now();
    if (at < m_next)
        return;
    m_next = at + (m_terminal ? 0.1 : 1.0);
    show(read, records, at, false);
}

void Progress::finish(std::uint64_t read, std::uint64_t records)
{
    if (!m_enabled)
        return;
    if (m_sizeKnown && read > m_size)
        m_size = read;
    // The input ended: all of it has been read, whatever its size said.
    show(m_sizeKnown ? m_size : read, records, Terminal::now(), true);
}

void Progress::show(std::uint64_t read, std::uint64_t records, double at, bool last)
{
    const double elapsed = at - m_start;
    const double rate = elapsed > 0 ? double(read) / elapsed : 0;
    const double left = rate > 0 && m_size > read ? double(m_size - read) / rate : 0;
    std::string line = Messages::progress(read, records, rate, m_sizeKnown, m_size, left);
    if (m_terminal) {
        // Within the terminal's width less one column, where some terminals
        // already wrap; a character is cut whole.
        const std::size_t columns = Terminal::columns(Terminal::Stream::Error);
        if (columns > 1)
            line = cutToWidth(line, columns - 1);
        // Spaces over what is left of a longer line before.
        const std::size_t width = widthOf(line);
        if (width < m_shown)
            line.append(m_shown - width, ' ');
        m_shown = width;
        line.insert(line.begin(), '\r');
        if (last)
            line += '\n';
        m_lineOpen = !last;
    } else {
        line += '\n';
    }
    Terminal::write(Terminal::Stream::Error, line.data(), line.size());
}

void Progress::stop()
{
    if (!m_lineOpen)
        return;
    m_lineOpen = false;
    Terminal::write(Terminal::Stream::Error, "\n", 1);
}
