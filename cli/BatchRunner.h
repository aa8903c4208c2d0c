// SPDX-License-Identifier: MIT
#ifndef BATCHRUNNER_H
#define BATCHRUNNER_H

#include "Options.h"
#include "OutputSink.h"
#include "Tally.h"
#include "WorkerPool.h"

#include <memory>
#include <string>
#include <vector>

class InputSource;
class Splitter;
class Writer;

// Checks texts by the million: the arguments, or the lines or CSV records
// of standard input, each answered in the output format asked for. Input is
// read in blocks of whole records; on a machine with processors to spare,
// worker threads answer the blocks, each into its own buffer, and the
// buffers are written in the order of the input. Each answer is written as
// soon as its record is whole and no more input is waiting: before any read
// that might have to wait, everything answered so far is written.
class BatchRunner
{
public:
    enum class Fault { None, Read, Write, UnclosedQuote, UnknownColumn, Interrupted };

    struct Result
    {
        Tally tally;
        Fault fault = Fault::None;
        std::string message; // for a fault, the line to show
        int writeError = 0; // for a write fault, the system's code
        bool answered = false; // whether answering began at all
    };

    explicit BatchRunner(const Options &options);
    ~BatchRunner();

    Result checkTexts(const std::vector<std::string> &texts);
    Result checkInput();

private:
    enum class Header { Done, NeedMore, Failed };

    Header takeHeader(Block &block, const InputSource &source, bool ended, Result &result);
    // Decides once, on what has arrived, whether the input is Windows-1252.
    void settleEncoding(std::string_view first, const InputSource &source);
    Block *acquire();
    void release(Block *block);
    void writeBlock(Block *block, Result &result);
    void finishAll(Result &result);
    // Answers the first `size` bytes of the block, whose records are whole,
    // and keeps what follows them for the next block.
    void dispatch(Block *&block, std::size_t size, std::uint64_t records, bool inlineOnly,
                  Result &result);
    // The end of the block's last whole record, or 0.
    std::size_t boundary(const Block &block, std::uint64_t *records);
    bool answerHere(std::string_view data, std::uint64_t firstN, Result &result);

    const Options &m_options;
    std::size_t m_blockSize;
    unsigned m_workers;
    OutputSink m_sink;
    std::unique_ptr<Writer> m_writer;
    std::unique_ptr<Splitter> m_splitter;
    std::vector<std::unique_ptr<Block>> m_blocks;
    std::vector<Block *> m_free;
    std::unique_ptr<WorkerPool> m_pool;
    std::uint64_t m_nextN = 1;
    bool m_encodingSettled = false;
    bool m_windows1252 = false;
    std::size_t m_failedAt = 0;
    // How far the block being filled is known to hold no record's end.
    std::size_t m_searchedTo = 0;
};

#endif // BATCHRUNNER_H
