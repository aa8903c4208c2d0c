// SPDX-License-Identifier: MIT
#ifndef BATCHRUNNER_H
#define BATCHRUNNER_H

#include "LookAhead.h"
#include "Options.h"
#include "OutputSink.h"
#include "SliceNumbers.h"
#include "Tally.h"
#include "Terminal.h"
#include "TextEncoding.h"
#include "WorkerPool.h"

#include <memory>
#include <string>
#include <vector>

class InputSource;
class Progress;
class Splitter;
class Writer;

// Checks texts by the million: the arguments, or the lines or CSV records
// of standard input, each answered in the output format asked for. Input is
// read in blocks of whole records; on a machine with processors to spare,
// worker threads answer the blocks, each into its own buffer, and each
// writes the buffers it answered itself, in the order of the input, so that
// the reading thread only reads. Each answer is written as
// soon as its record is whole and no more input is waiting: before any read
// that might have to wait, everything answered so far is written.
class BatchRunner
{
public:
    enum class Fault {
        None,
        Read,
        Write,
        UnclosedQuote,
        UnknownColumn,
        EmptyInput,
        ForeignBytes,
        Spreadsheet,
        Interrupted
    };

    struct Result
    {
        Tally tally;
        Fault fault = Fault::None;
        std::string message; // for a fault, the line to show
        int writeError = 0; // for a write fault, the system's code
        bool answered = false; // whether answering began at all
        // With --csv, the checked columns as the summary names them.
        std::vector<std::string> columnNames;
    };

    explicit BatchRunner(const Options &options);
    ~BatchRunner();

    Result checkTexts(const std::vector<std::string> &texts);
    Result checkInput();

private:
    enum class Header { Done, NeedMore, Failed };

    // Sets the run up as the first bytes decided: the encoding, and for CSV
    // the columns, the writer and the header, which is written. NeedMore
    // where the first record is not whole (only for input cut short).
    // Decides, past what the first bytes say, whether UTF-8 on plain ASCII
    // holds for the whole input.
    void settleEncoding(LookAhead::Decisions &decisions, const Block &block,
                        const InputSource &source, const Terminal::InputFile &file);
    // The end of a block's answers, cut before the record that holds bytes
    // that are not UTF-8 where the input's encoding is guarded.
    std::size_t beforeForeignBytes(const Block &block, std::size_t end, Result &result);
    Header begin(Block &block, const LookAhead::Decisions &decisions, const InputSource &source,
                 bool ended, Result &result);
    // How many records have been answered so far.
    std::uint64_t answeredRecords(const Result &result) const;
    Block *acquire();
    // A block to fill: a new or free one, or the oldest the workers hold
    // once written. Starts the workers the first time.
    Block *nextFree(Result &result);
    void submit(Block *block, std::size_t size, std::uint64_t firstN);
    // What a worker does with a block: reads it first if it is a slice.
    void answerBlock(Block &block);
    // The rest of a regular file, from `from`, in slices that the workers
    // read themselves.
    void answerSlices(std::uint64_t from, const Terminal::InputFile &file, Progress &progress,
                      Result &result);
    // A slice of CSV records: answered from where its first record was
    // guessed to start; in its turn, answered again where the guess was
    // wrong (a quoted line break across the slice's start).
    void answerCsvSlice(Block &block);
    // In the slice's turn, once the slices before it are written.
    bool writeCsvSlice(Block &block);
    // Reads the slice from its first record's true start and answers it
    // straight into the output, in its turn.
    bool answerCsvSliceInTurn(Block &block);
    void release(Block *block);
    // A block the workers have answered and written, back to be filled.
    void reclaim(Block *block, Result &result);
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
    // For the worker holding the output's turn, which writes a large slice
    // as it answers it.
    OutputSink m_turnSink;
    std::unique_ptr<Writer> m_writer;
    std::unique_ptr<Splitter> m_splitter;
    std::vector<std::unique_ptr<Block>> m_blocks;
    std::vector<Block *> m_free;
    std::unique_ptr<WorkerPool> m_pool;
    std::uint64_t m_nextN = 1;
    TextEncoding::Encoding m_encoding = TextEncoding::Encoding::Utf8;
    // UTF-8 decided on plain ASCII from a pipe, with the words added to the
    // records: a later byte that is not UTF-8 stops the answers, at the
    // line m_foreignLine (from 1; 0 while none came).
    bool m_guardEncoding = false;
    std::uint64_t m_foreignLine = 0;
    std::size_t m_failedAt = 0;
    // How far the block being filled is known to hold no record's end.
    std::size_t m_searchedTo = 0;
    // Where the slices read to, and the first one that could not be read.
    std::uint64_t m_sliceEnd = 0;
    bool m_sliceFailed = false;
    std::string m_sliceError;
    // For CSV slices, touched only by the thread holding the output's
    // turn: where the next slice's first record starts, and whether a
    // quote never closed stopped the records.
    std::uint64_t m_csvNext = 0;
    bool m_csvUnclosed = false;
    // For output that numbers its texts, each slice's first number.
    bool m_numberSlices = false;
    SliceNumbers m_sliceNumbers;
};

#endif // BATCHRUNNER_H
