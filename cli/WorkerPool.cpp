// SPDX-License-Identifier: MIT
#include "WorkerPool.h"

// Answers blocks on several threads yet writes them in the order submit() was given them. Each
// block enters two deques under one lock: m_queue, from which a free thread takes it, and m_order,
// whose front holds the turn to write. run() then moves the written block to m_written, which
// takeWritten() and takeAll() empty.
WorkerPool::WorkerPool(unsigned threads, Work work, Write write)
    : m_work(std::move(work)), m_write(std::move(write))
{
    for (unsigned i = 0; i < threads; ++i)
        m_threads.emplace_back([this] { run(); });
}

WorkerPool::~WorkerPool()
{
    {
        const std::lock_guard<std::mutex> locker(m_lock);
        m_stopping = true;
    }
    m_queued.notify_all();
    for (std::thread &t : m_threads)
        t.join();
}

void WorkerPool::submit(Block *block)
{
    block->done = false;
    ++m_given;
    {
        const std::lock_guard<std::mutex> locker(m_lock);
        m_order.push_back(block);
        m_queue.push_back(block);
    }
    m_queued.notify_one();
}

std::vector<Block *> WorkerPool::takeWritten(std::size_t atLeast)
{
    std::unique_lock<std::mutex> locker(m_lock);
    m_wanted = atLeast;
    m_writtenOne.wait(locker,
                      [this, atLeast] { return m_written.size() >= atLeast || m_order.empty(); });
    m_wanted = 0;
    std::vector<Block *> blocks(m_written.begin(), m_written.end());
    m_written.clear();
    m_given -= blocks.size();
    return blocks;
}

std::vector<Block *> WorkerPool::takeAll()
{
    std::unique_lock<std::mutex> locker(m_lock);
    m_writtenOne.wait(locker, [this] { return m_order.empty(); });
    std::vector<Block *> blocks(m_written.begin(), m_written.end());
    m_written.clear();
    m_given = 0;
    return blocks;
}

void WorkerPool::waitForTurn(const Block *block)
{
    std::unique_lock<std::mutex> locker(m_lock);
    ++m_turnWaiters;
    m_writtenOne.wait(locker, [this, block] { return m_order.front() == block; });
    --m_turnWaiters;
}

bool WorkerPool::failed() const
{
    const std::lock_guard<std::mutex> locker(m_lock);
    return m_failed;
}

void WorkerPool::run()
{
    std::unique_lock<std::mutex> locker(m_lock);
    for (;;) {
        m_queued.wait(locker, [this] { return m_stopping || !m_queue.empty(); });
        if (m_queue.empty())
            return;
        Block *block = m_queue.front();
        m_queue.pop_front();
        locker.unlock();
        m_work(*block);
        locker.lock();
        block->done = true;
        // Whoever holds the turn writes this block when it comes to it.
        while (!m_order.empty() && m_order.front() == block) {
            const bool failedBefore = m_failed;
            // The lock is dropped for the write, but the block stays at the front of m_order, so
            // no other thread starts writing meanwhile.
            locker.unlock();
            const bool written = !failedBefore && m_write(*block);
            locker.lock();
            // After a refused write the blocks still pass on to m_written, so waiters wake and the
            // caller gets them back.
            m_failed = m_failed || !written;
            m_order.pop_front();
            m_written.push_back(block);
            if (m_turnWaiters != 0 || m_order.empty()
                || (m_wanted != 0 && m_written.size() >= m_wanted))
                m_writtenOne.notify_all();
            // Tested in the same hold of the lock as the pop: the next block is either done and
            // written here, or its worker finds it at the front later. If B and C finish before A,
            // A's thread writes all three.
            if (m_order.empty() || !m_order.front()->done)
                break;
            block = m_order.front();
        }
    }
}
