// SPDX-License-Identifier: MIT
#include "BatchRunner.h"

#include "ColumnMatch.h"
#include "CsvSplitter.h"
#include "EncodingScan.h"
#include "SpreadsheetSignature.h"
#include "InputSource.h"
#include "Interruption.h"
#include "LineSplitter.h"
#include "Messages.h"
#include "Progress.h"
#include "Terminal.h"
#include "TestKnobs.h"
#include "TextEncoding.h"
#include "Writer.h"

#include <algorithm>
#include <cstring>
#include <optional>

namespace {

// Short records make output about twice the input for --check and --csv,
// and six times for --json; the blocks are sized so that all of them in
// flight stay within a few megabytes.
constexpr std::size_t LineBlock = std::size_t(512) << 10;
constexpr std::size_t JsonBlock = std::size_t(128) << 10;
// With the reading and the writing spread over the workers, beyond six of
// them the writes, one at a time into the same output, are the limit; and
// the blocks in flight stay within a few megabytes.
constexpr unsigned MaxWorkers = 6;
// CSV costs more to answer than to write (its fields are split, and with
// the columns of --add three times as much): there the answering is the
// limit, and more workers, on smaller blocks so that all in flight still
// take no more memory, bring the run back to the writes.
constexpr unsigned MaxCsvWorkers = 10;
constexpr std::size_t CsvBlock = std::size_t(256) << 10;
// Progress on its own only for inputs that take a while.
constexpr std::uint64_t LargeInput = std::uint64_t(64) << 20;

constexpr char Utf8Mark[] = "\xef\xbb\xbf";

bool isCsv(const Options &options)
{
    return options.format == Options::Format::Csv;
}

std::size_t blockFor(const Options &options)
{
    if (options.format == Options::Format::Json)
        return JsonBlock;
    return isCsv(options) ? CsvBlock : LineBlock;
}

} // namespace

BatchRunner::BatchRunner(const Options &options)
    : m_options(options), m_blockSize(TestKnobs::blockBytes(blockFor(options)))
{
    // One processor gains nothing from a thread of its own.
    const unsigned workers = std::min(Terminal::processorCount(),
                                      isCsv(options) ? MaxCsvWorkers : MaxWorkers);
    m_workers = TestKnobs::workers(workers < 2 ? 0 : workers);
    // The user's number counts the reading thread when it answers alone.
    if (options.workers != 0)
        m_workers = options.workers == 1 ? 0 : options.workers;
}

BatchRunner::~BatchRunner()
{
    // The threads go before the blocks they might still hold.
    m_pool.reset();
}

BatchRunner::Result BatchRunner::checkTexts(const std::vector<std::string> &texts)
{
    Result result;
    result.answered = true;
    m_writer = Writer::make(m_options,
                            m_options.format == Options::Format::Json ? Options::Format::Json
                                                                      : Options::Format::Lines,
                            0);
    Item item;
    for (const std::string &text : texts) {
        item.text = text;
        item.n = m_nextN++;
        m_writer->answer(m_sink, item, result.tally);
    }
    m_sink.flush();
    if (m_sink.failed()) {
        result.fault = Fault::Write;
        result.writeError = m_sink.error();
    }
    return result;
}

Block *BatchRunner::acquire()
{
    if (!m_free.empty()) {
        Block *block = m_free.back();
        m_free.pop_back();
        return block;
    }
    m_blocks.push_back(std::make_unique<Block>());
    Block *block = m_blocks.back().get();
    block->in.grow(m_blockSize);
    return block;
}

void BatchRunner::release(Block *block)
{
    // A line longer than a block made it grow; the memory goes back rather
    // than stay taken for the rest of the input.
    if (block->in.capacity() > m_blockSize)
        block->in.reset(m_blockSize);
    if (block->out.capacity() > 8 * m_blockSize)
        block->out.reset(0);
    block->in.clear();
    block->out.clear();
    block->tally = Tally();
    block->size = 0;
    block->sliced = false;
    block->readFailed = false;
    block->error.clear();
    block->writtenByItsWorker = false;
    block->guessedStart = 0;
    block->unclosed = false;
    m_free.push_back(block);
}

void BatchRunner::reclaim(Block *block, Result &result)
{
    result.tally += block->tally;
    if (block->sliced) {
        m_sliceEnd = std::max(m_sliceEnd, block->reached);
        if (block->readFailed && !m_sliceFailed) {
            m_sliceFailed = true;
            m_sliceError = block->error;
        }
    }
    release(block);
}

void BatchRunner::finishAll(Result &result)
{
    if (!m_pool || m_pool->pending() == 0)
        return;
    for (Block *block : m_pool->takeAll())
        reclaim(block, result);
}

std::size_t BatchRunner::boundary(const Block &block, std::uint64_t *records)
{
    // A record ends only at a LF: where none came since the last look,
    // there is still no whole record, and the block is not read over again.
    const std::size_t size = block.in.size();
    if (m_searchedTo < size
        && !std::memchr(block.in.data() + m_searchedTo, '\n', size - m_searchedTo)) {
        m_searchedTo = size;
        return 0;
    }
    const std::size_t end = m_splitter->lastBoundary(block.in.view(), records);
    m_searchedTo = end == 0 ? size : 0;
    return end;
}

bool BatchRunner::answerHere(std::string_view data, std::uint64_t firstN, Result &result)
{
    return m_splitter->answer(data, firstN, *m_writer, m_sink, result.tally, &m_failedAt);
}

std::uint64_t BatchRunner::answeredRecords(const Result &result) const
{
    // With several columns a record gives an answer for each.
    const std::size_t columns = m_options.csv ? m_options.columns.size() : 1;
    return result.tally.total() / std::max<std::size_t>(1, columns);
}

Block *BatchRunner::nextFree(Result &result)
{
    if (!m_pool) {
        m_pool = std::make_unique<WorkerPool>(
                m_workers, [this](Block &b) { answerBlock(b); },
                [this](Block &b) {
                    if (b.sliced && m_options.csv)
                        return writeCsvSlice(b);
                    // Nothing is written from a slice that could not be read
                    // on: the answers stop where the input did.
                    if (b.writtenByItsWorker)
                        return !m_turnSink.failed();
                    return !b.readFailed && m_sink.writeUnbuffered(b.out.data(), b.out.size());
                });
    }
    // Every block in flight, the one being filled and a spare: once all are
    // taken, the oldest is waited for to free one. Numbered slices, whose
    // writes are the run's limit, keep one more in flight, and this thread
    // is woken once for every two written rather than for each, a wake-up
    // that the thread writing them would pay for.
    const std::size_t spare = m_numberSlices ? 3 : 2;
    if (m_blocks.size() < m_workers + spare || !m_free.empty())
        return acquire();
    for (Block *written : m_pool->takeWritten(m_numberSlices ? 2 : 1))
        reclaim(written, result);
    return acquire();
}

void BatchRunner::submit(Block *block, std::size_t size, std::uint64_t firstN)
{
    // What this thread answered or wrote itself (a header, the answers given
    // while input was awaited) goes out before the workers' blocks; it holds
    // some only while they have none.
    if (m_sink.size() != 0)
        m_sink.flush();
    block->size = size;
    block->firstN = firstN;
    m_pool->submit(block);
}

void BatchRunner::answerBlock(Block &block)
{
    std::size_t start = 0;
    if (block.sliced && m_options.csv) {
        answerCsvSlice(block);
        return;
    }
    if (block.sliced) {
        const bool read = readSlice(block.slice, block.in, &start, &block.reached, block.error);
        block.size = read ? block.in.size() : start;
        if (m_numberSlices) {
            // Counted before the answers, so that the slices after this one
            // know their numbers while this one is still being answered.
            const std::string_view lines(block.in.data() + start, block.size - start);
            block.firstN = m_sliceNumbers.take(block.sliceIndex, LineSplitter::textsIn(lines));
        }
        if (!read) {
            block.readFailed = true;
            return;
        }
        if (block.size - start > 2 * m_blockSize) {
            // A line far longer than a block made the slice large: it is
            // answered in its turn, straight to the output, so that the
            // line is not held a second time in the block's answers.
            m_pool->waitForTurn(&block);
            block.writtenByItsWorker = true;
            // Nothing is written after a refused write or a slice that
            // could not be read.
            if (m_pool->failed())
                return;
            std::size_t ignored = 0;
            m_splitter->answer(std::string_view(block.in.data() + start, block.size - start),
                               block.firstN, *m_writer, m_turnSink, block.tally, &ignored);
            m_turnSink.flush();
            return;
        }
    }
    std::size_t ignored = 0;
    m_splitter->answer(std::string_view(block.in.data() + start, block.size - start), block.firstN,
                       *m_writer, block.out, block.tally, &ignored);
}

void BatchRunner::answerCsvSlice(Block &block)
{
    const CsvSplitter &splitter = static_cast<const CsvSplitter &>(*m_splitter);
    CsvSplitter::EndScan scan;
    RecordSlice how;
    how.start = block.slice.from;
    how.startKnown = block.slice.atLineStart;
    // A guess that needs the slice to run far past its end is most likely
    // wrong (a quoted part taken for the records between two), and a record
    // that long is answered in its turn anyway.
    how.most = 2 * m_blockSize;
    how.endOf = [&](std::string_view data, std::size_t limit) {
        return splitter.endAfter(data, limit, scan);
    };
    std::size_t start = 0;
    bool whole = true;
    if (!readRecordSlice(block.slice, how, block.in, &start, &block.reached, &whole, block.error)) {
        block.readFailed = true;
        return;
    }
    block.size = block.in.size();
    const std::uint64_t begin = block.slice.atLineStart ? block.slice.from : block.slice.from - 1;
    block.guessedStart = begin + start;
    if (!whole || block.size - start > 2 * m_blockSize) {
        // A record far longer than a block: answered in its turn, from
        // where it really starts, straight to the output.
        m_pool->waitForTurn(&block);
        block.writtenByItsWorker = true;
        answerCsvSliceInTurn(block);
        return;
    }
    std::size_t failedAt = 0;
    block.unclosed = !splitter.answer(std::string_view(block.in.data() + start, block.size - start),
                                      0, *m_writer, block.out, block.tally, &failedAt);
}

bool BatchRunner::answerCsvSliceInTurn(Block &block)
{
    block.out.clear();
    block.tally = Tally();
    block.unclosed = false;
    // Nothing is read or written after a refused write or a slice that
    // could not be read. (After a quote never closed, the slice before ran
    // to the file's end: no record starts in this one.)
    if (m_pool->failed() || m_turnSink.failed()) {
        block.reached = m_csvNext;
        return true;
    }
    const CsvSplitter &splitter = static_cast<const CsvSplitter &>(*m_splitter);
    CsvSplitter::EndScan scan;
    RecordSlice how;
    how.start = m_csvNext;
    how.startKnown = true;
    how.endOf = [&](std::string_view data, std::size_t limit) {
        return splitter.endAfter(data, limit, scan);
    };
    std::size_t start = 0;
    bool whole = true;
    if (!readRecordSlice(block.slice, how, block.in, &start, &block.reached, &whole, block.error)) {
        block.readFailed = true;
        return false;
    }
    block.size = block.in.size();
    std::size_t failedAt = 0;
    block.unclosed = !splitter.answer(std::string_view(block.in.data() + start, block.size - start),
                                      0, *m_writer, m_turnSink, block.tally, &failedAt);
    m_turnSink.flush();
    block.writtenByItsWorker = true;
    return !m_turnSink.failed();
}

bool BatchRunner::writeCsvSlice(Block &block)
{
    bool written = true;
    if (block.writtenByItsWorker) {
        // Answered in its turn already, from where its records start.
        written = !block.readFailed && !m_turnSink.failed();
    } else if (block.readFailed) {
        written = false;
    } else if (!block.slice.toTheEnd && m_csvNext >= block.slice.to) {
        // The slice before ran past this one's end (to the file's end, after
        // a quote never closed): no record starts here.
        block.tally = Tally();
        block.unclosed = false;
        block.reached = m_csvNext;
    } else if (block.guessedStart != m_csvNext) {
        // The guess fell inside a quoted line break: answered again from
        // the record's true start.
        written = answerCsvSliceInTurn(block);
    } else {
        written = m_sink.writeUnbuffered(block.out.data(), block.out.size());
    }
    m_csvUnclosed = m_csvUnclosed || block.unclosed;
    m_csvNext = std::max(m_csvNext, block.reached);
    return written;
}

void BatchRunner::answerSlices(std::uint64_t from, const Terminal::InputFile &file,
                               Progress &progress, Result &result)
{
    // Room is left in a block for the rest of its slice's last line.
    const std::uint64_t step = m_blockSize - m_blockSize / 8;
    const std::uint64_t end = file.position + file.size;
    bool first = true;
    m_csvNext = from;
    std::uint64_t index = 0;
    for (std::uint64_t at = from;; at += step) {
        Block *block = nextFree(result);
        block->sliced = true;
        block->sliceIndex = index++;
        block->slice.from = at;
        block->slice.to = at + step;
        block->slice.atLineStart = first;
        const bool last = at + step >= end;
        block->slice.toTheEnd = last;
        submit(block, 0, 0);
        first = false;
        progress.update(std::min(at + step, end) - file.position, answeredRecords(result));
        // After a refused write or a slice that could not be read nothing
        // more is written, so nothing more is read; nor once interrupted.
        if (last || m_sink.failed() || m_turnSink.failed() || m_pool->failed()
            || Interruption::requested())
            break;
    }
    finishAll(result);
}

void BatchRunner::dispatch(Block *&block, std::size_t size, std::uint64_t records, bool inlineOnly,
                           Result &result)
{
    const std::uint64_t firstN = m_nextN;
    m_nextN += records;
    const std::size_t tail = block->in.size() - size;
    const bool normal = block->in.capacity() <= m_blockSize;

    if (!inlineOnly && normal && m_workers > 0) {
        Block *next = nextFree(result);
        next->in.append(block->in.data() + size, tail);
        submit(block, size, firstN);
        block = next;
        return;
    }

    finishAll(result);
    answerHere(std::string_view(block->in.data(), size), firstN, result);
    if (!normal) {
        // A record longer than a block made this one grow; its memory goes
        // back rather than stay taken for the rest of the input.
        std::string rest(block->in.data() + size, tail);
        block->in.reset(m_blockSize);
        block->in.append(rest);
    } else {
        std::memmove(block->in.data(), block->in.data() + size, tail);
        block->in.resize(tail);
    }
}

void BatchRunner::settleEncoding(LookAhead::Decisions &decisions, const Block &block,
                                 const InputSource &source, const Terminal::InputFile &file)
{
    m_guardEncoding = false;
    const std::string_view data = block.in.view();
    if (m_options.encoding != Options::Encoding::Automatic || source.hadMark()
        || decisions.encoding != TextEncoding::Encoding::Utf8 || !source.givesBytesAsRead()
        || EncodingScan::firstHighByte(data.data(), decisions.looked) < decisions.looked)
        return;
    // UTF-8 on first bytes that are plain ASCII: a file says, further on,
    // whether it is; from anything else, a later byte that is not UTF-8
    // stops the answers where the words added to a record would be in
    // another encoding than the record's.
    if (file.regular && file.sizeKnown) {
        const std::uint64_t held = file.position + source.givenThrough();
        decisions.encoding = EncodingScan::furtherOn(data.substr(decisions.looked), held,
                                                     file.position + file.size);
        return;
    }
    m_guardEncoding = m_options.csv && m_options.format == Options::Format::Csv
            && m_options.addReason;
}

std::size_t BatchRunner::beforeForeignBytes(const Block &block, std::size_t end, Result &result)
{
    if (!m_guardEncoding)
        return end;
    const std::size_t bad = EncodingScan::firstNotUtf8(block.in.data(), end);
    if (bad == end)
        return end;
    // The records before the one that holds it are answered, no more.
    const std::size_t cut = m_splitter->lastBoundary(block.in.view().substr(0, bad), nullptr);
    finishAll(result);
    m_foreignLine = result.tally.lines + countByte(block.in.data(), cut, '\n') + 1;
    return cut;
}

BatchRunner::Header BatchRunner::begin(Block &block, const LookAhead::Decisions &decisions,
                                       const InputSource &source, bool ended, Result &result)
{
    m_encoding = decisions.encoding;
    if (!m_options.csv) {
        m_writer->setEncoding(m_encoding);
        return Header::Done;
    }
    const std::string_view data = block.in.view();
    if (data.empty() && ended) {
        // No record at all, so nothing to answer; the summary still gives
        // its zeros, as in every other mode. A file that should have had a
        // header is no clean file but a cut export, and says so.
        m_writer = Writer::make(m_options, m_options.format, ',');
        m_splitter = std::make_unique<CsvSplitter>(',', std::vector<std::size_t>{ 0 }, 1);
        result.answered = true;
        if (m_options.header) {
            result.fault = Fault::EmptyInput;
            result.message = Messages::emptyInput();
        }
        return Header::Done;
    }
    if (const std::string_view kind = spreadsheetKind(data); !kind.empty()) {
        // A workbook's bytes are no text: nothing of them is answered.
        result.answered = true;
        result.fault = Fault::Spreadsheet;
        result.message = Messages::spreadsheetGiven(kind);
        return Header::Failed;
    }
    const char delimiter = decisions.delimiter;
    const std::size_t skipped = decisions.skipped;
    CsvSplitter::First first = decisions.first;
    if (first.state == CsvSplitter::First::State::Unfinished)
        return Header::NeedMore;
    if (first.state == CsvSplitter::First::State::Unclosed) {
        result.answered = true;
        result.fault = Fault::UnclosedQuote;
        result.message = Messages::unclosedQuote(1 + countByte(data.data(), skipped, '\n'));
        return Header::Failed;
    }

    // Names are matched, and shown, as UTF-8; the CSV's own columns keep
    // the file's bytes.
    const auto decode = [this](std::vector<std::string> fields) {
        for (std::string &field : fields)
            field = TextEncoding::toUtf8(field, m_encoding);
        return fields;
    };
    const auto holdsEveryName = [this](const std::vector<std::string> &fields) {
        for (const Options::Column &wanted : m_options.columns) {
            if (!wanted.isNumber && !findColumn(fields, wanted.name))
                return false;
        }
        return true;
    };
    std::vector<std::string> decoded = decode(first.fields);
    // A report's title lines may stand above its header: where a name is
    // not in the first record, the header is the first of the first records
    // that holds every name, and those above it are written back as they
    // are, never answered.
    std::size_t headerAt = skipped;
    std::uint64_t linesLooked = 0;
    if (m_options.header && !holdsEveryName(decoded)) {
        std::size_t at = skipped + first.end;
        for (std::size_t record = 1; record < LookAhead::MostRecords; ++record) {
            const CsvSplitter::First next =
                    CsvSplitter::readFirst(data.substr(at), delimiter, ended, true);
            if (next.state == CsvSplitter::First::State::Unfinished && !ended)
                return Header::NeedMore;
            if (next.state != CsvSplitter::First::State::Whole)
                break;
            std::vector<std::string> fields = decode(next.fields);
            if (holdsEveryName(fields)) {
                headerAt = at;
                first = next;
                decoded = std::move(fields);
                break;
            }
            at += next.end;
        }
        if (headerAt == skipped)
            linesLooked = countByte(data.data(), at, '\n') + (at == data.size() && at > 0
                                                                 && data[at - 1] != '\n');
    }

    const bool json = m_options.format == Options::Format::Json;
    std::vector<std::size_t> columns;
    std::vector<std::string> names;
    std::vector<core::Tipo> kinds;
    for (const Options::Column &wanted : m_options.columns) {
        std::size_t column = std::size_t(wanted.number - 1);
        if (m_options.header) {
            if (wanted.isNumber) {
                if (wanted.number > decoded.size())
                    column = decoded.size();
            } else {
                column = findColumn(decoded, wanted.name).value_or(decoded.size());
            }
            if (column >= decoded.size()) {
                result.fault = Fault::UnknownColumn;
                result.message = Messages::unknownColumn(
                        wanted.isNumber ? std::to_string(wanted.number) : wanted.name, decoded,
                        TextEncoding::nameOf(m_encoding), linesLooked);
                return Header::Failed;
            }
            names.push_back(json ? decoded[column] : first.fields[column]);
            result.columnNames.push_back(decoded[column]);
        } else {
            names.push_back(std::to_string(wanted.number));
            result.columnNames.push_back(names.back());
        }
        columns.push_back(column);
        core::Tipo kind = wanted.kindGiven ? wanted.kind : m_options.kind;
        if (kind == core::Tipo::Auto && m_options.header)
            kind = kindOfColumn(decoded[column]);
        kinds.push_back(kind);
    }
    m_writer = Writer::make(m_options, m_options.format, delimiter, names, kinds);
    m_writer->setEncoding(m_encoding);
    m_splitter = std::make_unique<CsvSplitter>(delimiter, std::move(columns), first.width);
    result.answered = true;

    // A spreadsheet opens the answers as UTF-8 only if they keep the mark.
    if (m_options.format == Options::Format::Csv && source.hadMark())
        m_sink.append(Utf8Mark, 3);
    // The "sep=" line and the title lines go back as they came.
    if (m_options.format == Options::Format::Csv)
        m_sink.append(data.data(), headerAt);
    std::size_t answersFrom = headerAt;
    if (m_options.header) {
        m_writer->header(m_sink, data.substr(headerAt, first.contentEnd),
                         data.substr(headerAt + first.contentEnd, first.end - first.contentEnd));
        answersFrom += first.end;
    }
    result.tally.lines += countByte(data.data(), answersFrom, '\n');
    const std::size_t rest = data.size() - answersFrom;
    std::memmove(block.in.data(), block.in.data() + answersFrom, rest);
    block.in.resize(rest);
    return Header::Done;
}

BatchRunner::Result BatchRunner::checkInput()
{
    Result result;
    InputSource source;
    if (m_options.encoding == Options::Encoding::Utf16le
        || m_options.encoding == Options::Encoding::Utf16be)
        source.expectUtf16(m_options.encoding == Options::Encoding::Utf16le);
    const Terminal::InputFile file = Terminal::inputFile();
    const bool progressOn = m_options.progress == Options::Progress::On
            || (m_options.progress == Options::Progress::Automatic
                && Terminal::isTerminal(Terminal::Stream::Error)
                && !Terminal::isTerminal(Terminal::Stream::Output) && file.regular && file.sizeKnown
                && file.size >= TestKnobs::progressBytes(LargeInput));
    Progress progress(progressOn, Terminal::isTerminal(Terminal::Stream::Error), file.sizeKnown,
                      file.size);

    LookAhead lookAhead(m_options, Terminal::inputIsTerminal());
    // Nothing is answered before what the first bytes decide is decided,
    // and nothing is decided before a line has ended.
    bool pending = true;
    bool lineEnded = false;
    std::size_t scannedTo = 0;
    std::size_t lookedTo = 0;
    if (!m_options.csv) {
        m_writer = Writer::make(m_options, m_options.format, 0);
        m_splitter = std::make_unique<LineSplitter>();
        result.answered = true;
    }
    const auto numbered = [this] { return m_writer && m_writer->numbersTexts(); };

    Block *block = acquire();
    bool ended = false;
    bool readFailed = false;
    bool interrupted = false;
    bool sliced = false;
    for (;;) {
        // Asked to stop: the records that are whole are answered, no more.
        if (Interruption::requested()) {
            interrupted = true;
            break;
        }
        const bool waiting = !ended && !source.ready();
        // The first bytes are looked at again only once more of them have
        // come and the block is full, before a read that might wait, or at
        // the end.
        if (pending && !lineEnded && scannedTo < block->in.size()) {
            lineEnded =
                    std::memchr(block->in.data() + scannedTo, '\n', block->in.size() - scannedTo);
            scannedTo = block->in.size();
        }
        if (pending
            && (ended
                || ((block->in.room() == 0 || waiting) && lineEnded
                    && lookedTo < block->in.size()))) {
            lookedTo = block->in.size();
            if (std::optional<LookAhead::Decisions> decisions =
                        lookAhead.decide(block->in.view(), ended, waiting, source.hadMark())) {
                settleEncoding(*decisions, *block, source, file);
                const Header header = begin(*block, *decisions, source, ended, result);
                if (header == Header::Failed) {
                    m_sink.flush();
                    release(block);
                    return result;
                }
                pending = header == Header::NeedMore;
            }
        }
        if (pending && block->in.room() == 0)
            block->in.grow(2 * block->in.capacity());
        if (ended || m_sink.failed())
            break;
        if (!pending && block->in.room() == 0 && file.regular && file.sizeKnown && m_workers > 0
            && !(numbered() && m_options.csv) && source.givesBytesAsRead()) {
            // A file read from its first full block on by the workers
            // themselves, each its own slice. The bytes are the file's own
            // (UTF-8, or Windows-1252, where LF and the quote are never part
            // of another character), so CSV records are cut there too.
            const std::uint64_t blockAt = file.position + source.givenThrough() - block->in.size();
            std::size_t end = 0;
            if (numbered()) {
                // Numbered lines are read by the slices from this block's
                // start, each slice's numbers following the one before.
                m_numberSlices = true;
                m_sliceNumbers.start(m_nextN);
            } else {
                end = boundary(*block, nullptr);
                if (end > 0)
                    dispatch(block, end, 0, false, result);
            }
            block->in.clear();
            answerSlices(blockAt + end, file, progress, result);
            sliced = true;
            readFailed = m_sliceFailed;
            if (m_csvUnclosed && !readFailed && !m_sink.failed() && !m_turnSink.failed()) {
                // Only a quote never closed stops the records being read.
                result.fault = Fault::UnclosedQuote;
                result.message = Messages::unclosedQuote(result.tally.lines + 1);
            }
            interrupted = Interruption::requested();
            break;
        }
        if (!pending && block->in.room() == 0) {
            std::uint64_t records = 0;
            const std::size_t end = boundary(*block, numbered() ? &records : nullptr);
            const std::size_t answered = beforeForeignBytes(*block, end, result);
            if (end == 0)
                block->in.grow(2 * block->in.capacity());
            else if (answered > 0)
                dispatch(block, answered, records, false, result);
            if (m_foreignLine != 0)
                break;
            continue;
        }
        if (waiting) {
            // Nothing more is waiting: whatever is whole is answered and
            // written before the read that waits for the rest.
            if (!pending) {
                std::uint64_t records = 0;
                const std::size_t end = boundary(*block, numbered() ? &records : nullptr);
                const std::size_t answered = beforeForeignBytes(*block, end, result);
                if (answered > 0)
                    dispatch(block, answered, records, true, result);
            }
            finishAll(result);
            m_sink.flush();
            if (m_foreignLine != 0)
                break;
        }
        // What a grown block kept of its last record, put back into a block
        // of the usual size, may fill it: a read is never asked for nothing,
        // which would be taken for the end of the input.
        if (block->in.room() == 0)
            block->in.grow(2 * block->in.capacity());
        const std::size_t want = std::min(block->in.room(), m_blockSize);
        const std::int64_t got = source.read(block->in.end(), want);
        if (got < 0) {
            readFailed = true;
            break;
        }
        if (got == 0) {
            ended = !Interruption::requested();
            interrupted = !ended;
            if (interrupted)
                break;
            continue;
        }
        block->in.commit(std::size_t(got));
        progress.update(source.consumed(), std::max(m_nextN - 1, answeredRecords(result)));
    }

    if ((readFailed || interrupted) && pending && block->in.size() > 0) {
        // Input cut short, by its error or by the run's interruption: the
        // first bytes decide on what came of them, and the records that are
        // whole are answered.
        const Header header = begin(*block, lookAhead.decideNow(block->in.view(), source.hadMark()),
                                    source, false, result);
        if (header == Header::Failed) {
            m_sink.flush();
            release(block);
            return result;
        }
        pending = header == Header::NeedMore;
    }
    if ((readFailed || interrupted) && !pending) {
        // The records that were whole are answered; the one cut short is not.
        const std::size_t end = m_splitter->lastBoundary(block->in.view(), nullptr);
        block->in.resize(end);
    }
    if (m_foreignLine != 0) {
        block->in.clear();
    } else if (!pending && !m_sink.failed()) {
        const std::size_t answered = beforeForeignBytes(*block, block->in.size(), result);
        block->in.resize(answered);
    }
    if (!pending && !m_sink.failed()) {
        finishAll(result);
        const std::uint64_t linesBefore = result.tally.lines;
        if (!answerHere(block->in.view(), m_nextN, result)) {
            // Only a quote never closed stops the records being read.
            const std::uint64_t line =
                    linesBefore + countByte(block->in.data(), m_failedAt, '\n') + 1;
            result.fault = Fault::UnclosedQuote;
            result.message = Messages::unclosedQuote(line);
        }
    }
    finishAll(result);
    m_sink.flush();
    release(block);
    if (sliced) {
        // Whatever reads the input after this program goes on from where
        // this one stopped, as after reads of its own.
        Terminal::seekInput(m_sliceEnd);
    }
    const std::uint64_t read = sliced ? m_sliceEnd - file.position : source.consumed();
    if (!readFailed && !interrupted)
        progress.finish(read, answeredRecords(result));
    else
        progress.stop();

    if (readFailed) {
        result.fault = Fault::Read;
        const std::string &reason = sliced ? m_sliceError : source.error();
        result.message = m_options.input.empty()
                ? Messages::cannotRead(reason)
                : Messages::cannotReadFile(m_options.input, reason);
    } else if (m_sink.failed() || m_turnSink.failed()) {
        result.fault = Fault::Write;
        result.writeError = m_sink.failed() ? m_sink.error() : m_turnSink.error();
    } else if (interrupted) {
        result.fault = Fault::Interrupted;
        result.message = Messages::interrupted();
    } else if (m_foreignLine != 0 && result.fault == Fault::None) {
        result.fault = Fault::ForeignBytes;
        result.message = Messages::notUtf8(m_foreignLine);
    }
    return result;
}
