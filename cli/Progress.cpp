// SPDX-License-Identifier: MIT
#include "Progress.h"

#include "Messages.h"
#include "Terminal.h"

#include <string>

Progress::Progress(bool enabled, bool terminal, bool sizeKnown, std::uint64_t size)
    : m_enabled(enabled), m_terminal(terminal), m_sizeKnown(sizeKnown), m_size(size)
{
    m_start = enabled ? Terminal::now() : 0;
    m_next = m_start + (terminal ? 0.1 : 1.0);
}

void Progress::update(std::uint64_t read)
{
    if (!m_enabled)
        return;
    const double at = Terminal::now();
    if (at < m_next)
        return;
    m_next = at + (m_terminal ? 0.1 : 1.0);
    show(read, at, false);
}

void Progress::finish(std::uint64_t read)
{
    if (!m_enabled)
        return;
    if (m_sizeKnown && read > m_size)
        m_size = read;
    // The input ended: all of it has been read, whatever its size said.
    show(m_sizeKnown ? m_size : read, Terminal::now(), true);
}

void Progress::show(std::uint64_t read, double at, bool last)
{
    const double elapsed = at - m_start;
    const double rate = elapsed > 0 ? double(read) / elapsed : 0;
    const double left = rate > 0 && m_size > read ? double(m_size - read) / rate : 0;
    std::string line = Messages::progress(read, rate, m_sizeKnown, m_size, left);
    if (m_terminal) {
        // Spaces over what is left of a longer line before.
        const std::size_t width = line.size();
        if (width < m_shown)
            line.append(m_shown - width, ' ');
        m_shown = width;
        line.insert(line.begin(), '\r');
        if (last)
            line += '\n';
    } else {
        line += '\n';
    }
    Terminal::write(Terminal::Stream::Error, line.data(), line.size());
}
