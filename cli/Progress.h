// SPDX-License-Identifier: MIT
#ifndef PROGRESS_H
#define PROGRESS_H

#include <cstddef>
#include <cstdint>

// How much of the input has been read, on standard error: on a terminal one
// line rewritten in place about ten times a second at most, elsewhere a line
// a second at most. Where the input's size is known it shows the share and
// the time left, and ends with a line at 100%. On a terminal the line is cut
// to its width, asked at each update, so that it never wraps.
class Progress
{
public:
    Progress(bool enabled, bool terminal, bool sizeKnown, std::uint64_t size);

    // `records`: how many have been answered so far.
    void update(std::uint64_t read, std::uint64_t records);
    void finish(std::uint64_t read, std::uint64_t records);
    // The run stopped short (a signal, a read error): the line shown on the
    // terminal is closed where it stands, before the lines that follow.
    void stop();

private:
    void show(std::uint64_t read, std::uint64_t records, double at, bool last);

    bool m_enabled;
    bool m_terminal;
    bool m_sizeKnown;
    std::uint64_t m_size;
    double m_start;
    double m_next;
    std::size_t m_shown = 0; // the width of the line on the terminal
    bool m_lineOpen = false; // a line there without its LF yet
};

#endif // PROGRESS_H
