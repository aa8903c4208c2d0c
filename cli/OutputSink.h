// SPDX-License-Identifier: MIT
#ifndef OUTPUTSINK_H
#define OUTPUTSINK_H

#include "Buffer.h"

#include <atomic>

// Standard output through one buffer: written when it is full, when asked
// to, and straight from the caller's memory for anything larger than itself.
// After the first refused write nothing more is written, and failed() says
// so.
class OutputSink : public Buffer
{
public:
    OutputSink();
    ~OutputSink() override;

    // Writes what is buffered.
    void flush();
    // Writes bytes that the caller holds, after what is buffered, without
    // copying them when they are many.
    void writeThrough(const char *bytes, std::size_t n);

    // Writes bytes that the caller holds and nothing else, from whichever
    // thread holds the output's turn while nothing is buffered; false where
    // they were not written.
    bool writeUnbuffered(const char *bytes, std::size_t n);

    bool failed() const { return m_failed.load(std::memory_order_relaxed); }
    // The system's code for the refused write.
    int error() const { return m_error.load(std::memory_order_relaxed); }

protected:
    void makeRoom(std::size_t n) override;
    void appendLarge(const char *bytes, std::size_t n) override;

private:
    void writeOut(const char *bytes, std::size_t n);

    // Set by whichever thread's write was refused, read by the reading one.
    std::atomic<bool> m_failed{ false };
    std::atomic<int> m_error{ 0 };
};

#endif // OUTPUTSINK_H
