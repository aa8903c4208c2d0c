// SPDX-License-Identifier: MIT
#include "SliceNumbers.h"

// Hands out first numbers in slice order: take blocks until its index comes up.
void SliceNumbers::start(std::uint64_t first)
{
    const std::lock_guard<std::mutex> locker(m_lock);
    m_nextIndex = 0;
    m_nextNumber = first;
}

std::uint64_t SliceNumbers::take(std::uint64_t index, std::uint64_t texts)
{
    std::unique_lock<std::mutex> locker(m_lock);
    m_counted.wait(locker, [this, index] { return m_nextIndex == index; });
    const std::uint64_t first = m_nextNumber;
    m_nextNumber += texts;
    ++m_nextIndex;
    locker.unlock();
    // Wakes all, since a single wakeup could reach a slice whose turn hasn't come.
    m_counted.notify_all();
    return first;
}
