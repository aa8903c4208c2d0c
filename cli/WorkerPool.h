// SPDX-License-Identifier: MIT
#ifndef WORKERPOOL_H
#define WORKERPOOL_H

#include "Buffer.h"
#include "Tally.h"

#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

// A block of whole records and what is written for them.
struct Block
{
    Buffer in;
    Buffer out;
    std::size_t size = 0; // the bytes of `in` to answer
    std::uint64_t firstN = 0;
    Tally tally;
    bool done = false;
};

// Worker threads that answer blocks, each into the block's own buffer; the
// reading thread takes them back in the order it gave them, and writes them
// in that order.
class WorkerPool
{
public:
    using Work = std::function<void(Block &)>;

    WorkerPool(unsigned threads, Work work);
    // Lets the threads finish what they were given, then ends them.
    ~WorkerPool();

    WorkerPool(const WorkerPool &) = delete;
    WorkerPool &operator=(const WorkerPool &) = delete;

    void submit(Block *block);
    // Waits until the oldest block given is answered, and hands it back.
    Block *takeOldest();
    std::size_t pending() const { return m_order.size(); }

private:
    void run();

    Work m_work;
    std::mutex m_lock;
    std::condition_variable m_given;
    std::condition_variable m_answered;
    std::deque<Block *> m_queue; // waiting for a thread
    std::deque<Block *> m_order; // given and not taken back, in order
    std::vector<std::thread> m_threads;
    bool m_stopping = false;
};

#endif // WORKERPOOL_H
