// SPDX-License-Identifier: MIT
#include "OutputSink.h"

#include "Terminal.h"

namespace {
// Each write into a file costs the system far more than its bytes' copy
// alone: on one thread, whose every answer passes here, writes of a
// megabyte cost a quarter less of the system's time than writes of a
// quarter of one. (Pages never written to are not taken, so where the
// workers write their own blocks this costs no memory.)
constexpr std::size_t SinkSize = std::size_t(1024) << 10;
} // namespace

OutputSink::OutputSink() : Buffer(SinkSize) { }

OutputSink::~OutputSink() = default;

void OutputSink::flush()
{
    writeOut(data(), size());
    clear();
}

void OutputSink::writeThrough(const char *bytes, std::size_t n)
{
    if (n <= room()) {
        append(bytes, n);
        return;
    }
    flush();
    if (n < capacity() / 2)
        append(bytes, n);
    else
        writeOut(bytes, n);
}

void OutputSink::makeRoom(std::size_t n)
{
    flush();
    // Only the writers' fixed pieces come here, each far smaller than the
    // buffer; the texts go through appendLarge.
    if (n > capacity())
        grow(n);
}

void OutputSink::appendLarge(const char *bytes, std::size_t n)
{
    writeThrough(bytes, n);
}

bool OutputSink::writeUnbuffered(const char *bytes, std::size_t n)
{
    writeOut(bytes, n);
    return !failed();
}

void OutputSink::writeOut(const char *bytes, std::size_t n)
{
    if (n == 0 || failed())
        return;
    if (!Terminal::write(Terminal::Stream::Output, bytes, n)) {
        m_error.store(Terminal::lastErrorCode(), std::memory_order_relaxed);
        m_failed.store(true, std::memory_order_relaxed);
    }
}
