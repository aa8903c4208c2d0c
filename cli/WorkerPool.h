// SPDX-License-Identifier: MIT
#ifndef WORKERPOOL_H
#define WORKERPOOL_H

#include "Buffer.h"
#include "FileSlices.h"
#include "Tally.h"

#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

// A block of whole records and what is written for them: records the
// reading thread read, or a slice of the input file that the worker reads.
struct Block
{
    Buffer in;
    Buffer out;
    std::size_t size = 0; // the bytes of `in` to answer
    std::uint64_t firstN = 0;
    Tally tally;
    bool done = false;
    bool sliced = false;
    Slice slice;
    std::uint64_t sliceIndex = 0; // its place among the slices, from 0
    std::uint64_t reached = 0; // the slice's end, once read
    bool readFailed = false;
    std::string error; // why the slice could not be read
    bool writtenByItsWorker = false; // already written, in its turn
    // A slice of CSV records: where its first record was taken to start,
    // which only the slice before can confirm, and whether a quote never
    // closed stops its records (the records before it answered).
    std::uint64_t guessedStart = 0;
    bool unclosed = false;
};

// Worker threads that answer blocks, each into the block's own buffer, and
// write them out in the order they were given. The thread that answers the
// oldest block not yet written holds the turn: it writes that block while
// its answers are still warm in its cache, then every later block already
// answered, and passes the turn on. A thread that finishes a block before
// its turn leaves it for the holder and takes the next block, so that no
// thread waits for another's write.
class WorkerPool
{
public:
    using Work = std::function<void(Block &)>;
    // Writes a block's answers, in the block's turn, settling first what
    // only that turn can tell; false where the output refused them.
    using Write = std::function<bool(Block &)>;

    WorkerPool(unsigned threads, Work work, Write write);
    // Lets the threads finish what they were given, then ends them.
    ~WorkerPool();

    WorkerPool(const WorkerPool &) = delete;
    WorkerPool &operator=(const WorkerPool &) = delete;

    void submit(Block *block);
    // Blocks given before, once written: waits until at least `atLeast` of
    // them are (or every one given), and hands back all that are. Waking
    // the caller once for several blocks rather than for each keeps that
    // off the thread that writes.
    std::vector<Block *> takeWritten(std::size_t atLeast);
    // Waits until every block given is written, and hands them all back.
    std::vector<Block *> takeAll();
    // From the work on a block: waits until every block given before it is
    // written, so that the block may be written as it is answered.
    void waitForTurn(const Block *block);
    // Blocks given and not yet handed back.
    std::size_t pending() const { return m_given; }
    // Whether a write was refused; nothing is written after one.
    bool failed() const;

private:
    void run();

    Work m_work;
    Write m_write;
    mutable std::mutex m_lock;
    std::condition_variable m_queued;
    std::condition_variable m_writtenOne;
    std::deque<Block *> m_queue; // waiting for a thread
    std::deque<Block *> m_order; // given and not yet written, the oldest first
    std::deque<Block *> m_written; // written and not yet handed back
    std::vector<std::thread> m_threads;
    std::size_t m_given = 0; // only the submitting thread touches it
    // How many written blocks takeWritten() waits for, 0 when it does not;
    // and the threads waiting for their turn.
    std::size_t m_wanted = 0;
    std::size_t m_turnWaiters = 0;
    bool m_failed = false;
    bool m_stopping = false;
};

#endif // WORKERPOOL_H
