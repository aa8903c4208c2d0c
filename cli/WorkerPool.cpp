// SPDX-License-Identifier: MIT
#include "WorkerPool.h"

WorkerPool::WorkerPool(unsigned threads, Work work) : m_work(std::move(work))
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
    m_given.notify_all();
    for (std::thread &t : m_threads)
        t.join();
}

void WorkerPool::submit(Block *block)
{
    block->done = false;
    m_order.push_back(block);
    {
        const std::lock_guard<std::mutex> locker(m_lock);
        m_queue.push_back(block);
    }
    m_given.notify_one();
}

Block *WorkerPool::takeOldest()
{
    Block *oldest = m_order.front();
    m_order.pop_front();
    std::unique_lock<std::mutex> locker(m_lock);
    m_answered.wait(locker, [oldest] { return oldest->done; });
    return oldest;
}

void WorkerPool::run()
{
    for (;;) {
        Block *block = nullptr;
        {
            std::unique_lock<std::mutex> locker(m_lock);
            m_given.wait(locker, [this] { return m_stopping || !m_queue.empty(); });
            if (m_queue.empty())
                return;
            block = m_queue.front();
            m_queue.pop_front();
        }
        m_work(*block);
        {
            const std::lock_guard<std::mutex> locker(m_lock);
            block->done = true;
        }
        m_answered.notify_all();
    }
}
