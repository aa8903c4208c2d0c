// SPDX-License-Identifier: MIT
// The command line at data work, run as a child process: answers that come
// as their lines do, CSV files, JSON Lines, byte-order marks and UTF-16
// input, the summary and the progress, inputs long enough to be answered in
// many blocks, input from a writer that pauses, and what the first records
// decide.

#include "childprocess.h"
#include "summaryrows.h"

#include <Rules.h>

#include <QByteArrayList>
#include <QHash>
#include <QProcess>
#include <QRandomGenerator>
#include <QTemporaryFile>
#include <QTest>

#include <algorithm>
#include <cstring>

#ifndef Q_OS_WIN
#  include <csignal>
#  include <cerrno>
#  include <fcntl.h>
#  include <poll.h>
#  include <pty.h>
#  include <sys/ioctl.h>
#  include <termios.h>
#  include <unistd.h>
#endif

namespace {

QByteArray utf16(const QString &text, bool littleEndian)
{
    QByteArray bytes = littleEndian ? QByteArray("\xff\xfe") : QByteArray("\xfe\xff");
    for (const QChar c : text) {
        const char low = char(c.unicode() & 0xff), high = char(c.unicode() >> 8);
        bytes += littleEndian ? low : high;
        bytes += littleEndian ? high : low;
    }
    return bytes;
}

QByteArray utf16le(const QString &text)
{
    return utf16(text, true);
}

// One JSON Lines object as --json writes it, for a text without anything
// to escape.
QByteArray json(int n, const QByteArray &text, const QByteArray &rest)
{
    return "{\"n\":" + QByteArray::number(n) + ",\"text\":\"" + text + "\"," + rest + "}\n";
}

constexpr char CpfValid[] = "\"answer\":\"CPF Verdadeiro\",\"kind\":\"CPF\",\"valid\":true,\"reason\":null";

constexpr char NoDigit[] = "\"answer\":\"Erro\",\"kind\":null,\"valid\":false,\"reason\":\"no-digits\"";

const QByteArray Mark = "\xef\xbb\xbf";

// Where a long output first parts from the expected one, and what follows
// there; empty when they are the same. A plain comparison would print
// neither of two outputs of megabytes.
QString firstDifference(const char *where, const QByteArray &out, const QByteArray &expected)
{
    if (out == expected)
        return QString();
    qsizetype at = 0;
    while (at < qMin(out.size(), expected.size()) && out[at] == expected[at])
        ++at;
    return QStringLiteral("%1: the output differs from byte %2 on (%3 bytes, %4 expected): %5")
            .arg(where)
            .arg(at)
            .arg(out.size())
            .arg(expected.size())
            .arg(QString::fromUtf8(out.mid(at, 80)));
}

// Standard input through a real pipe from a writer that pauses, as a
// program that makes its lines as it goes, `tail -f` or a network pipe:
// each piece is written as one write, and the next only once the program
// has taken all of it and written at least the given number of lines of
// answers, so that it finds the pipe empty and its read waits. The pipe
// holds a megabyte, so that a piece that size comes in one read.
Run runSlowly(const QStringList &arguments, const QByteArrayList &pieces,
              const QList<int> &linesAfter, const QProcessEnvironment &environment)
{
    Run result;
    QProcess process;
    process.setProcessEnvironment(environment);
    QByteArray out;
    const auto take = [&](int ms) {
        process.waitForReadyRead(ms);
        out += process.readAllStandardOutput();
    };
    const auto gone = [&] { return process.state() == QProcess::NotRunning; };
    // A piece neither taken nor answered in time.
    const auto stuck = [&](qsizetype piece) {
        process.kill();
        process.waitForFinished();
        result.err = "piece " + QByteArray::number(piece) + " not taken, or not answered; "
                + QByteArray::number(out.count('\n')) + " lines of output";
        return result;
    };
#ifdef Q_OS_WIN
    process.start(QStringLiteral(VALIDADOR_PROGRAM), arguments);
    if (!process.waitForStarted(TestWaitMs))
        return result;
    for (qsizetype i = 0; i < pieces.size(); ++i) {
        process.write(pieces[i]);
        if (!QTest::qWaitFor(
                    [&] {
                        process.waitForBytesWritten(5);
                        take(5);
                        return gone()
                                || (process.bytesToWrite() == 0
                                    && out.count('\n') >= linesAfter[i]);
                    },
                    10 * TestWaitMs))
            return stuck(i);
    }
    process.closeWriteChannel();
#else
    // Written to after the program may have ended.
    ::signal(SIGPIPE, SIG_IGN);
    int pipe[2] = { -1, -1 };
    if (::pipe2(pipe, O_CLOEXEC) != 0)
        return result;
#  ifdef F_SETPIPE_SZ
    ::fcntl(pipe[1], F_SETPIPE_SZ, 1 << 20);
#  endif
    ::fcntl(pipe[1], F_SETFL, O_NONBLOCK);
    const int reader = pipe[0];
    process.setChildProcessModifier([reader] { ::dup2(reader, STDIN_FILENO); });
    process.start(QStringLiteral(VALIDADOR_PROGRAM), arguments);
    ::close(reader);
    if (!process.waitForStarted(TestWaitMs)) {
        ::close(pipe[1]);
        return result;
    }
    for (qsizetype i = 0; i < pieces.size() && !gone(); ++i) {
        const QByteArray &piece = pieces[i];
        for (qsizetype at = 0; at < piece.size() && !gone();) {
            const ssize_t n = ::write(pipe[1], piece.constData() + at, size_t(piece.size() - at));
            if (n > 0) {
                at += n;
            } else if (errno == EAGAIN) {
                // A piece larger than the pipe: the answers are taken while
                // the program reads on.
                pollfd room = { pipe[1], POLLOUT, 0 };
                ::poll(&room, 1, 5);
                take(0);
            } else if (errno != EINTR) {
                break;
            }
        }
        if (!QTest::qWaitFor(
                    [&] {
                        take(5);
                        int unread = -1;
                        return gone()
                                || (::ioctl(pipe[1], FIONREAD, &unread) == 0 && unread == 0
                                    && out.count('\n') >= linesAfter[i]);
                    },
                    10 * TestWaitMs)) {
            ::close(pipe[1]);
            return stuck(i);
        }
    }
    ::close(pipe[1]);
#endif
    // Already ended, the program is not waited for: waitForFinished() would
    // say it did not finish.
    if (!gone() && !process.waitForFinished(60000)) {
        process.kill();
        process.waitForFinished();
        return result;
    }
    result.out = out + process.readAllStandardOutput();
    result.err = process.readAllStandardError();
    if (process.exitStatus() == QProcess::NormalExit)
        result.exitCode = process.exitCode();
    return result;
}

// The same comparison for two runs of the same bytes: the output, the
// messages and the status.
QString sameRun(const char *where, const Run &got, const Run &expected)
{
    if (got.exitCode != expected.exitCode)
        return QStringLiteral("%1: status %2, %3 expected; %4")
                .arg(where)
                .arg(got.exitCode)
                .arg(expected.exitCode)
                .arg(QString::fromUtf8(got.err.left(200)));
    if (got.err != expected.err)
        return QStringLiteral("%1: standard error '%2', '%3' expected")
                .arg(where, QString::fromUtf8(got.err), QString::fromUtf8(expected.err));
    return firstDifference(where, got.out, expected.out);
}

QByteArray joined(const QByteArrayList &pieces)
{
    QByteArray all;
    for (const QByteArray &piece : pieces)
        all += piece;
    return all;
}

// The whole lines in the first bytes of ASCII text, or of its UTF-16 (with
// its mark) where `utf16`.
int wholeLines(const QByteArray &bytes, qsizetype upTo, bool utf16)
{
    if (!utf16)
        return int(bytes.left(upTo).count('\n'));
    int lines = 0;
    for (qsizetype i = 2; i + 1 < upTo; i += 2)
        lines += bytes[i] == '\n' && bytes[i + 1] == '\0';
    return lines;
}

QByteArray asUtf16(const QByteArray &ascii)
{
    return utf16(QString::fromLatin1(ascii), true);
}

#ifndef Q_OS_WIN
// A pseudo-terminal in raw mode, as standard input: what is written to it
// reaches the program as it was typed, byte for byte.
struct Typed
{
    int master = -1;
    int slave = -1;

    bool open()
    {
        termios raw{};
        cfmakeraw(&raw);
        if (::openpty(&master, &slave, nullptr, &raw, nullptr) != 0)
            return false;
        ::fcntl(master, F_SETFD, FD_CLOEXEC);
        return true;
    }
    ~Typed()
    {
        if (slave >= 0)
            ::close(slave);
        if (master >= 0)
            ::close(master);
    }
};
#endif

} // namespace

class TestDados : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void answersAsLinesCome_data();
    void answersAsLinesCome();
    void answersAsTyped_data();
    void answersAsTyped();
    void slowWriter_data();
    void slowWriter();
    void slowWriterAtRandom_data();
    void slowWriterAtRandom();
    void firstRecordsWhateverTheTiming_data();
    void firstRecordsWhateverTheTiming();
    void sameOutputWhateverTheSettings_data();
    void sameOutputWhateverTheSettings();

    void csv_data();
    void csv();

    void jsonKeys_data();
    void jsonKeys();
    void jsonTextsAmongLines_data();
    void jsonTextsAmongLines();
    void jsonNumbersEveryArgument();

    void marksAndUtf16_data();
    void marksAndUtf16();
    void utf16ManyBlocks_data();
    void utf16ManyBlocks();

    void summary_data();
    void summary();
    void progress_data();
    void progress();

    void manyBlocksInOrder_data();
    void manyBlocksInOrder();
    void fileReadInSlices_data();
    void fileReadInSlices();
    void jsonFileReadInSlices_data();
    void jsonFileReadInSlices();
    void fileLeftAtItsEnd();
    void manyBlocksAnyWorkers_data();
    void csvFileReadInSlices_data();
    void csvFileReadInSlices();
    void csvFileAsThroughAPipe_data();
    void csvFileAsThroughAPipe();
    void manyBlocksAnyWorkers();
};

void TestDados::answersAsLinesCome_data()
{
    QTest::addColumn<QStringList>("arguments");
    // What is written to the program, a piece at a time, and the answers
    // that each piece must bring before the next is written.
    QTest::addColumn<QByteArrayList>("pieces");
    QTest::addColumn<QByteArrayList>("answers");

    const QByteArray cpf = "123.456.789-09", cnpj = "11.222.333/0001-81";
    QTest::newRow("--check")
            << QStringList{ "--check" } << QByteArrayList{ cpf + '\n', "abc\r\n", cnpj + '\n' }
            << QByteArrayList{ line(Outcome::CpfValid, cpf), line(Outcome::NoDigit, "abc"),
                               line(Outcome::CnpjValid, cnpj) };
    QTest::newRow("a line in two pieces")
            << QStringList{ "--check" } << QByteArrayList{ cpf + "\nabc", "\n" }
            << QByteArrayList{ line(Outcome::CpfValid, cpf), line(Outcome::NoDigit, "abc") };
    QTest::newRow("--json") << QStringList{ "--json" } << QByteArrayList{ cpf + '\n', cpf + '\n' }
                            << QByteArrayList{ json(1, cpf, CpfValid), json(2, cpf, CpfValid) };
    // Through a pipe, CSV is answered once its first 20 records have come
    // (they decide the encoding and the delimiter), then record by record.
    const QByteArray record = "Ana;" + cpf + "\r\n";
    QTest::newRow("--csv, once 20 records have come")
            << QStringList{ "--csv", "--column", "doc" }
            << QByteArrayList{ "nome;doc\r\n" + record.repeated(18), record,
                               "\"B\nC\";" + cnpj + "\r\n" }
            << QByteArrayList{
                   QByteArray(),
                   "nome;doc;resposta\r\n"
                           + QByteArray("Ana;" + cpf + ";CPF Verdadeiro\r\n").repeated(19),
                   "\"B\nC\";" + cnpj + ";CNPJ Verdadeiro\r\n"
               };
    // With nothing to decide but the header, at once.
    QTest::newRow("--csv --delimiter --encoding, the header first")
            << QStringList{ "--csv", "--column", "doc", "--delimiter", ";", "--encoding", "utf-8" }
            << QByteArrayList{ "nome;doc\r\n", record, "\"B\nC\";" + cnpj + "\r\n" }
            << QByteArrayList{ "nome;doc;resposta\r\n", "Ana;" + cpf + ";CPF Verdadeiro\r\n",
                               "\"B\nC\";" + cnpj + ";CNPJ Verdadeiro\r\n" };
    QTest::newRow("--csv --delimiter after a mark, the header first")
            << QStringList{ "--csv", "--column", "doc", "--delimiter", ";" }
            << QByteArrayList{ Mark + "nome;doc\n", "Ana;" + cpf + "\n" }
            << QByteArrayList{ Mark + "nome;doc;resposta\n", "Ana;" + cpf + ";CPF Verdadeiro\n" };
    // The search for a line's end starts where the last one found none:
    // after a long line, that place must not be kept for the next data.
    const QByteArray longLine(3000, 'x');
    QTest::newRow("a short line after a long one")
            << QStringList{ "--check" }
            << QByteArrayList{ longLine, "\n", "abc\n" + QByteArray(4000, 'y'), "\n" }
            << QByteArrayList{ QByteArray(), line(Outcome::NoDigit, longLine),
                               line(Outcome::NoDigit, "abc"),
                               line(Outcome::NoDigit, QByteArray(4000, 'y')) };
    QTest::newRow("--json, a short line after a long one")
            << QStringList{ "--json" }
            << QByteArrayList{ longLine, "\n", "abc\n" + QByteArray(4000, 'y'), "\n" }
            << QByteArrayList{ QByteArray(), json(1, longLine, NoDigit), json(2, "abc", NoDigit),
                               json(3, QByteArray(4000, 'y'), NoDigit) };
    QTest::newRow("UTF-16") << QStringList{ "--check" }
                            << QByteArrayList{ utf16le(QString::fromLatin1(cpf + '\n')),
                                               QByteArray("a\0\n\0", 4) }
                            << QByteArrayList{ line(Outcome::CpfValid, cpf),
                                               line(Outcome::NoDigit, "a") };
}

namespace {

// Writes the pieces one at a time to the program's standard input, which
// stays open between them (a pseudo-terminal where `typed`): each piece's
// answers must come before the next is written.
void answerPieceByPiece(const QStringList &arguments, const QByteArrayList &pieces,
                        const QByteArrayList &answers, [[maybe_unused]] bool typed)
{
    QProcess process;
    process.setProcessEnvironment(withoutDisplay());
#ifndef Q_OS_WIN
    Typed terminal;
    if (typed) {
        QVERIFY(terminal.open());
        const int slave = terminal.slave;
        process.setChildProcessModifier([slave] { ::dup2(slave, STDIN_FILENO); });
    }
#endif
    const auto give = [&](const QByteArray &piece) {
#ifndef Q_OS_WIN
        if (typed)
            return ::write(terminal.master, piece.constData(), size_t(piece.size()))
                    == ssize_t(piece.size());
#endif
        process.write(piece);
        return process.waitForBytesWritten(TestWaitMs);
    };
    process.start(QStringLiteral(VALIDADOR_PROGRAM), arguments);
    QVERIFY(process.waitForStarted(TestWaitMs));
    QByteArray out;
    for (qsizetype i = 0; i < pieces.size(); ++i) {
        QVERIFY(give(pieces[i]));
        const QByteArray expected = out + answers[i];
        QVERIFY2(QTest::qWaitFor(
                         [&] {
                             process.waitForReadyRead(50);
                             out += process.readAllStandardOutput();
                             return out.size() >= expected.size();
                         },
                         10 * TestWaitMs),
                 out.constData());
        QCOMPARE(out, expected);
        QCOMPARE(process.state(), QProcess::Running);
    }
#ifndef Q_OS_WIN
    if (typed) {
        // The terminal closed: the end of the input.
        ::close(terminal.master);
        terminal.master = -1;
    }
#endif
    process.closeWriteChannel();
    QVERIFY(process.waitForFinished(10 * TestWaitMs));
    QCOMPARE(process.readAllStandardOutput(), QByteArray());
    QCOMPARE(process.readAllStandardError(), QByteArray());
    QCOMPARE(process.exitStatus(), QProcess::NormalExit);
}

} // namespace

// Standard input stays open between the pieces: each answer must come
// before the program is given more, as it does for a user typing.
void TestDados::answersAsLinesCome()
{
    QFETCH(QStringList, arguments);
    QFETCH(QByteArrayList, pieces);
    QFETCH(QByteArrayList, answers);
    answerPieceByPiece(arguments, pieces, answers, false);
}

void TestDados::answersAsTyped_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QByteArrayList>("pieces");
    QTest::addColumn<QByteArrayList>("answers");

    const QByteArray cpf = "123.456.789-09", cnpj = "11.222.333/0001-81";
    QTest::newRow("--check") << QStringList{ "--check" } << QByteArrayList{ cpf + '\n', "abc\n" }
                             << QByteArrayList{ line(Outcome::CpfValid, cpf),
                                                line(Outcome::NoDigit, "abc") };
    QTest::newRow("--csv, the header first")
            << QStringList{ "--csv", "--column", "doc" }
            << QByteArrayList{ "nome;doc\r\n", "Ana;" + cpf + "\r\n", "\"B\nC\";" + cnpj + "\r\n" }
            << QByteArrayList{ "nome;doc;resposta\r\n", "Ana;" + cpf + ";CPF Verdadeiro\r\n",
                               "\"B\nC\";" + cnpj + ";CNPJ Verdadeiro\r\n" };
    // What has been typed decides: the header alone, which splits as much
    // on the comma as on the semicolon.
    QTest::newRow("--csv, the delimiter from the header typed")
            << QStringList{ "--csv", "--column", "2" }
            << QByteArrayList{ "Nome, completo;CPF\n", "Ana;" + cpf + "\n" }
            << QByteArrayList{ "Nome, completo;CPF,resposta\n", "Ana;" + cpf + ",,Erro\n" };
    QTest::newRow("--csv, a header whose quotes hold a line break")
            << QStringList{ "--csv", "--column", "2" }
            << QByteArrayList{ "\"no\n", "me\";doc\n", "Ana;" + cpf + "\n" }
            << QByteArrayList{ QByteArray(), "\"no\nme\";doc;resposta\n",
                               "Ana;" + cpf + ";CPF Verdadeiro\n" };
}

// On a terminal, a person types: CSV too is answered as its records come,
// once the first one is whole and nothing more is waiting.
void TestDados::answersAsTyped()
{
#ifdef Q_OS_WIN
    QSKIP("a pseudo-terminal is POSIX's");
#else
    QFETCH(QStringList, arguments);
    QFETCH(QByteArrayList, pieces);
    QFETCH(QByteArrayList, answers);
    answerPieceByPiece(arguments, pieces, answers, true);
#endif
}

void TestDados::slowWriter_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QByteArrayList>("pieces");
    QTest::addColumn<QList<int>>("linesAfter");
    QTest::addColumn<int>("answers"); // the lines of output in all
    QTest::addColumn<int>("block"); // the block's knob; 0 as shipped
    QTest::addColumn<int>("workers");

    // A line longer than two blocks makes the block grow to four; its line
    // end and exactly a block of the next line then come in one write, and
    // the pipe is empty: the next line's part that the block keeps fills the
    // block it goes back into. The rest of that line, and a line without a
    // digit, come after a pause: the status must say that one is not valid.
    const QByteArray valid = "529.982.247-25", other = "123.456.789-09";
    const auto padded = [](const QByteArray &text, qsizetype size) {
        return text + QByteArray(size - text.size(), 'x');
    };
    struct Mode
    {
        const char *name;
        QStringList arguments;
        int shipped; // the block's size as shipped
        bool utf16 = false;
        bool csv = false;
    };
    const Mode modes[] = {
        { "--check", { "--check" }, 512 << 10 },
        { "--json", { "--json" }, 128 << 10 },
        { "--csv", { "--csv", "--column", "doc" }, 256 << 10, false, true },
        { "--csv --json", { "--csv", "--json", "--column", "doc" }, 256 << 10, false, true },
        { "UTF-16 --json", { "--json" }, 128 << 10, true },
    };
    for (const Mode &mode : modes) {
        for (const int block : { 64, 0 }) {
            const int size = block ? block : mode.shipped;
            // CSV answers once its first 20 records have come.
            const QByteArray lead =
                    mode.csv ? "doc\n" + QByteArray(valid + '\n').repeated(19) : QByteArray();
            QByteArrayList pieces = { lead, padded(valid, 2 * size + size / 2),
                                      "\n" + padded(other, size), "\nabc\n" };
            // --csv --json gives the header no line.
            const int before = int(lead.count('\n'))
                    - (mode.csv && mode.arguments.contains(QStringLiteral("--json")) ? 1 : 0);
            const QList<int> lines = { before, before, before + 1, 0 };
            if (mode.utf16) {
                for (QByteArray &piece : pieces)
                    piece = asUtf16(piece).mid(2);
                pieces[0] = "\xff\xfe";
            }
            const int answers = before + 3;
            for (const int workers : block ? QList<int>{ -1, 2 } : QList<int>{ 0 }) {
                QTest::addRow("%s, blocks of %d, %d workers", mode.name, size, workers)
                        << mode.arguments + QStringList{ "--summary" } << pieces << lines << answers
                        << block << workers;
            }
        }
    }
}

// A writer that pauses, through a real pipe: every line answered, and the
// summary and the status those of the same bytes from a file.
void TestDados::slowWriter()
{
    QFETCH(QStringList, arguments);
    QFETCH(QByteArrayList, pieces);
    QFETCH(QList<int>, linesAfter);
    QFETCH(int, answers);
    QFETCH(int, block);
    QFETCH(int, workers);

    const QProcessEnvironment environment = withKnobs(block, workers);
    const Run slowly = runSlowly(arguments, pieces, linesAfter, environment);
    const Run fromFile = runFed(arguments, joined(pieces), { Feed::Kind::File, 0 }, environment);
    QCOMPARE(fromFile.exitCode, 1);
    QCOMPARE(fromFile.out.count('\n'), answers);
    const QString difference = sameRun("through a pipe that pauses", slowly, fromFile);
    QVERIFY2(difference.isEmpty(), qPrintable(difference));
}

void TestDados::slowWriterAtRandom_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QByteArrayList>("pieces");
    QTest::addColumn<QList<int>>("linesAfter");
    QTest::addColumn<int>("block");
    QTest::addColumn<int>("workers");

    struct Mode
    {
        const char *name;
        QStringList arguments;
        bool csv = false;
        bool utf16 = false;
    };
    const Mode modes[] = {
        { "--check", { "--check" } },
        { "--json", { "--json" } },
        { "--csv", { "--csv", "--no-header", "--column", "1" }, true },
        { "--csv --json", { "--csv", "--json", "--no-header", "--column", "1" }, true },
        { "UTF-16 --check", { "--check" }, false, true },
    };
    const QByteArrayList texts = { "529.982.247-25", "11.222.333/0001-81",
                                   "1234567890",     "abc",
                                   "12ABC34501DE35", "" };
    // No quote, so that each line is one record; CSV lines start with
    // something other than a delimiter, so that none is an empty record.
    const QByteArray alphabet = "0123456789x.-/ ,;\tab";
    for (const Mode &mode : modes) {
        for (const int block : { 64, 1000 }) {
            for (quint32 round = 1; round <= 3; ++round) {
                QRandomGenerator random(round * 7919 + quint32(block));
                // Lines of a few bytes and lines of about a block's size
                // times a power of two.
                QByteArray input;
                const int count = 40 + int(random.bounded(40));
                for (int i = 0; i < count; ++i) {
                    const qsizetype size = random.bounded(4) == 0
                            ? qsizetype(block << random.bounded(4)) + random.bounded(5) - 2
                            : random.bounded(40);
                    QByteArray text = texts[random.bounded(int(texts.size()))].left(size);
                    while (text.size() < size)
                        text += alphabet[random.bounded(int(alphabet.size()))];
                    if (mode.csv)
                        text.prepend('x');
                    input += text + (random.bounded(4) == 0 ? "\r\n" : "\n");
                }
                // Cuts anywhere, and where the part of a line since the last
                // line end is a block's size times a power of two.
                QList<qsizetype> cuts;
                for (qsizetype at = 0; at < input.size(); ++at) {
                    if (input[at] != '\n')
                        continue;
                    for (int power = 0; power < 4; ++power) {
                        const qsizetype cut = at + 1 + (qsizetype(block) << power);
                        if (cut < input.size() && input.indexOf('\n', at + 1) >= cut
                            && random.bounded(2) == 0)
                            cuts << cut;
                    }
                    if (random.bounded(6) == 0)
                        cuts << at + 1 + random.bounded(3);
                }
                cuts << input.size();
                std::sort(cuts.begin(), cuts.end());
                cuts.erase(std::unique(cuts.begin(), cuts.end()), cuts.end());
                const qsizetype mark = mode.utf16 ? 2 : 0;
                const QByteArray bytes = mode.utf16 ? asUtf16(input) : input;
                QByteArrayList pieces;
                QList<int> lines;
                qsizetype from = 0;
                for (const qsizetype cut : cuts) {
                    const qsizetype to = qMin(cut, input.size());
                    if (to <= from)
                        continue;
                    const qsizetype start = from ? mark + 2 * from : 0;
                    pieces << (mode.utf16 ? bytes.mid(start, mark + 2 * to - start)
                                          : bytes.mid(from, to - from));
                    // CSV holds its answers back until 20 records have come;
                    // so many make a lower bound.
                    const int whole = wholeLines(input, to, false);
                    lines << (mode.csv && whole < 20 ? 0 : whole);
                    from = to;
                }
                QTest::addRow("%s, blocks of %d, round %u", mode.name, block, round)
                        << mode.arguments + QStringList{ "--summary" } << pieces << lines << block
                        << (round % 2 ? -1 : 2);
            }
        }
    }
}

// The fuzzing that once found answers lost through pipes: lines of random
// lengths about a block's size times a power of two, in every mode, written
// in random pieces by a writer that pauses after each, through a real pipe;
// the same as the same bytes from a file.
void TestDados::slowWriterAtRandom()
{
    QFETCH(QStringList, arguments);
    QFETCH(QByteArrayList, pieces);
    QFETCH(QList<int>, linesAfter);
    QFETCH(int, block);
    QFETCH(int, workers);

    const QProcessEnvironment environment = withKnobs(block, workers);
    const Run slowly = runSlowly(arguments, pieces, linesAfter, environment);
    const Run fromFile = runFed(arguments, joined(pieces), { Feed::Kind::File, 0 }, environment);
    QVERIFY(fromFile.exitCode == 0 || fromFile.exitCode == 1);
    const QString difference = sameRun("through a pipe that pauses", slowly, fromFile);
    QVERIFY2(difference.isEmpty(), qPrintable(difference));
}

void TestDados::firstRecordsWhateverTheTiming_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QByteArrayList>("pieces");
    QTest::addColumn<QByteArray>("part"); // of the output
    QTest::addColumn<int>("exitCode");

    const QByteArray cpf = "123.456.789-09";
    // Its header alone splits as much on the comma as on the semicolon;
    // the records say the semicolon.
    const QByteArray tie = "Nome, completo;CPF\n";
    const QByteArray record = "Ana;" + cpf + '\n';
    const QStringList second{ "--csv", "--column", "2" };
    QTest::newRow("the delimiter, a pause after the header")
            << second << QByteArrayList{ tie, record.repeated(25) }
            << "\n" + record.chopped(1) + ";CPF Verdadeiro\n"
            << 0;
    QByteArrayList each{ tie };
    for (int i = 0; i < 25; ++i)
        each << record;
    QTest::newRow("the delimiter, a pause after every record")
            << second << each << "\n" + record.chopped(1) + ";CPF Verdadeiro\n"
            << 0;
    QTest::newRow("the delimiter, a pause after 19 records")
            << second << QByteArrayList{ tie + record.repeated(18), record.repeated(7) }
            << "\n" + record.chopped(1) + ";CPF Verdadeiro\n"
            << 0;
    // Records of 5 KiB: the first 64 KiB come before the 20th record.
    const QByteArray wide = "Ana" + QByteArray(5000, 'a') + ';' + cpf + '\n';
    QByteArrayList wides{ tie };
    for (int i = 0; i < 20; ++i)
        wides << wide;
    QTest::newRow("the delimiter, 64 KiB before the 20th record")
            << second << wides << wide.chopped(1) + ";CPF Verdadeiro\n"
            << 0;
    // A Windows-1252 name in the 7th record, and the words of --add in it.
    QTest::newRow("the encoding, a pause after the header")
            << QStringList{ "--csv", "--column", "cpf", "--add", "motivo" }
            << QByteArrayList{ "nome;cpf\n",
                               QByteArray("Ana;7\n").repeated(5) + "Jo\xe3o;7\n"
                                       + QByteArray("Ana;7\n").repeated(14) }
            << QByteArray("Jo\xe3o;7;CPF Falso;poucos d\xedgitos\n") << 1;
    QTest::newRow("the header row, a pause inside its quotes")
            << QStringList{ "--csv", "--column", "cpf" }
            << QByteArrayList{ "\"no\n", "me\";cpf\n" + record.repeated(20) }
            << QByteArray("\"no\nme\";cpf;resposta\n") << 0;
}

// Through a pipe whose writer pauses, CSV is decided on its first 20
// records as it is from a file: the same output, messages and status.
void TestDados::firstRecordsWhateverTheTiming()
{
    QFETCH(QStringList, arguments);
    QFETCH(QByteArrayList, pieces);
    QFETCH(QByteArray, part);
    QFETCH(int, exitCode);

    QList<int> lines;
    QByteArray sofar;
    for (const QByteArray &piece : pieces) {
        sofar += piece;
        // Held back until 20 records have come.
        const int whole = int(sofar.count('\n'));
        lines << (whole < 21 ? 0 : whole);
    }
    const Run fromFile = runFed(arguments, sofar, { Feed::Kind::File, 0 });
    QCOMPARE(fromFile.exitCode, exitCode);
    QVERIFY2(fromFile.out.contains(part), fromFile.out.left(300).constData());
    const Run slowly = runSlowly(arguments, pieces, lines, withoutDisplay());
    const QString difference = sameRun("through a pipe that pauses", slowly, fromFile);
    QVERIFY2(difference.isEmpty(), qPrintable(difference));
}

void TestDados::sameOutputWhateverTheSettings_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QByteArray>("input");
    QTest::addColumn<QByteArray>("part"); // of the output
    QTest::addColumn<bool>("pipe");
    QTest::addColumn<int>("block"); // 0: as shipped
    QTest::addColumn<int>("workers"); // -1: none; 0: as shipped

    const QByteArray cpf = "123.456.789-09";
    const QStringList motivo{ "--csv", "--column", "cpf", "--add", "motivo" };
    // Names of 300 bytes, one of them in Windows-1252 in the given record:
    // far past the first block of the small sizes.
    const auto named = [](int records, int ansiAt, int size) {
        QByteArray input = "nome;cpf\n";
        for (int i = 1; i <= records; ++i)
            input += (i == ansiAt ? "Jo\xe3o" : "Ana") + QByteArray(size, 'a') + ";7\n";
        return input;
    };
    const QByteArray ansiWords = "poucos d\xedgitos\n", utf8Words = "poucos d\xc3\xadgitos\n";
    struct Case
    {
        const char *name;
        QStringList arguments;
        QByteArray input;
        QByteArray part;
        bool pipe = true; // line mode decides on what has come when a read would wait
    };
    QByteArray lines;
    for (int i = 0; i < 400; ++i)
        lines += (i == 300 ? "Jo\xe3o " : "Ana ") + cpf + '\n';
    QByteArray far;
    for (int i = 0; i < 5000; ++i)
        far += (i == 4800 ? "Jo\xe3o " : "Ana ") + cpf + '\n';
    QByteArray header = "nome";
    for (int i = 0; i < 300; ++i)
        header += ";campo" + QByteArray::number(i);
    header += ";cpf\n";
    const Case cases[] = {
        { "the delimiter from the records after the header",
          { "--csv", "--column", "2" },
          "Nome, completo;CPF\n" + QByteArray("Ana;" + cpf + '\n').repeated(25),
          "Ana;" + cpf + ";CPF Verdadeiro\n" },
        { "the delimiter without a header",
          { "--csv", "--no-header", "--column", "2" },
          "Nome, completo;" + cpf + '\n' + QByteArray("Ana;" + cpf + '\n').repeated(25),
          "Ana;" + cpf + ";CPF Verdadeiro\n" },
        { "Windows-1252 in the 15th record", motivo, named(25, 15, 300), ansiWords },
        // A file is looked at further on where its first records are plain
        // ASCII; through a pipe such input stops at the foreign byte, which
        // tst_exportacoes holds.
        { "Windows-1252 past the 20th record", motivo, named(25, 22, 300), ansiWords, false },
        { "Windows-1252 within the first 64 KiB", motivo, named(19, 12, 5000), ansiWords },
        { "Windows-1252 past the first 64 KiB", motivo, named(19, 15, 5000), ansiWords, false },
        { "a header longer than a block",
          { "--csv", "--column", "campo0" },
          header + QByteArray("Ana;" + cpf + '\n').repeated(30),
          "Ana;" + cpf + QByteArray(301, ';') + "CPF Verdadeiro\n" },
        { "--json, Windows-1252 past the first blocks",
          { "--json" },
          lines,
          "\"Jo\xc3\xa3o " + cpf + '"',
          false },
        { "--json, Windows-1252 past the first 64 KiB",
          { "--json" },
          far,
          "\"Jo\xc3\xa3o " + cpf + '"',
          false },
    };
    for (const Case &c : cases) {
        for (const int block : { 64, 1000, 4096, 70001, 0 }) {
            for (const int workers : { -1, 4 }) {
                for (const bool pipe : { false, true }) {
                    if (pipe && !c.pipe)
                        continue;
                    QTest::addRow("%s, %s, blocks of %d, %d workers", c.name,
                                  pipe ? "a pipe" : "a file", block, workers)
                            << c.arguments << c.input << c.part << pipe << block << workers;
                }
            }
        }
    }
}

// Whatever the block's size, the worker threads and how the input comes,
// the same decisions on the first records, and byte for byte the output
// of the program as it ships, from a file.
void TestDados::sameOutputWhateverTheSettings()
{
    QFETCH(QStringList, arguments);
    QFETCH(QByteArray, input);
    QFETCH(QByteArray, part);
    QFETCH(bool, pipe);
    QFETCH(int, block);
    QFETCH(int, workers);

    // The program as it ships is run once for each input.
    static QHash<QByteArray, Run> asShipped;
    const QByteArray key = arguments.join(u' ').toUtf8() + '\0' + input;
    if (!asShipped.contains(key))
        asShipped.insert(key, runFed(arguments, input, { Feed::Kind::File, 0 }));
    const Run shipped = asShipped.value(key);
    QVERIFY2(shipped.out.contains(part), shipped.out.left(300).constData());
    const Run result = runFed(arguments, input, { pipe ? Feed::Kind::Pipe : Feed::Kind::File, 0 },
                              withKnobs(block, workers));
    const QString difference = sameRun(pipe ? "through a pipe" : "from a file", result, shipped);
    QVERIFY2(difference.isEmpty(), qPrintable(difference));
}

void TestDados::csv_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QByteArray>("input");
    QTest::addColumn<QByteArray>("output");
    QTest::addColumn<int>("exitCode");
    // Empty where standard error must stay empty; otherwise a part of the
    // one line it must hold.
    QTest::addColumn<QByteArray>("message");

    const QStringList byName{ "--csv", "--column", "doc" };
    const QByteArray cpf = "123.456.789-09";
    const QByteArray ok = "CPF Verdadeiro";

    QTest::newRow("comma, column by name")
            << byName << "nome,doc\nAna," + cpf + '\n'
            << "nome,doc,resposta\nAna," + cpf + ',' + ok + '\n' << 0 << QByteArray();
    QTest::newRow("semicolon, column by number")
            << QStringList{ "--csv", "--column", "2" } << QByteArray("n;d\nAna;11.222.333/0001-81\n")
            << QByteArray("n;d;resposta\nAna;11.222.333/0001-81;CNPJ Verdadeiro\n") << 0
            << QByteArray();
    QTest::newRow("tab") << QStringList{ "--csv", "--column", "b" } << QByteArray("a\tb\n1\t2\n")
                         << QByteArray("a\tb\tresposta\n1\t2\tCPF Falso\n") << 1 << QByteArray();
    QTest::newRow("a tie goes to the comma")
            << QStringList{ "--csv", "--column", "2" } << "a,b;c\nx," + cpf + '\n'
            << "a,b;c,resposta\nx," + cpf + ',' + ok + '\n' << 0 << QByteArray();
    QTest::newRow("as many TABs as commas: the comma")
            << QStringList{ "--csv", "--column", "2" } << "a,b\tc\n1," + cpf + "\tx\n"
            << "a,b\tc,resposta\n1," + cpf + "\tx," + ok + '\n' << 0 << QByteArray();
    QTest::newRow("then to the semicolon")
            << QStringList{ "--csv", "--column", "2" } << "a;b\tc\nx;" + cpf + "\ty\n"
            << "a;b\tc;resposta\nx;" + cpf + "\ty;" + ok + '\n' << 0 << QByteArray();
    QTest::newRow("no delimiter at all: the comma")
            << byName << "doc\n" + cpf + '\n' << "doc,resposta\n" + cpf + ',' + ok + '\n' << 0
            << QByteArray();
    QTest::newRow("delimiters inside quotes do not count")
            << byName << "\"x;y;z\",doc\n\"1;2\"," + cpf + '\n'
            << "\"x;y;z\",doc,resposta\n\"1;2\"," + cpf + ',' + ok + '\n' << 0 << QByteArray();
    QTest::newRow("--delimiter")
            << QStringList{ "--csv", "--column", "doc", "--delimiter", "|" }
            << "n,x|doc\nA,B|" + cpf + '\n' << "n,x|doc|resposta\nA,B|" + cpf + '|' + ok + '\n'
            << 0 << QByteArray();
    QTest::newRow("--delimiter \\t")
            << QStringList{ "--csv", "--column", "doc", "--delimiter", "\\t" }
            << "a,b\tdoc\n1,2\t" + cpf + '\n' << "a,b\tdoc\tresposta\n1,2\t" + cpf + '\t' + ok + '\n'
            << 0 << QByteArray();
    QTest::newRow("quotes: delimiters and doubled quotes inside")
            << byName << "nome,doc\n\"Silva, \"\"J\"\"\"," + cpf + '\n'
            << "nome,doc,resposta\n\"Silva, \"\"J\"\"\"," + cpf + ',' + ok + '\n' << 0
            << QByteArray();
    QTest::newRow("doubled quotes and the delimiter in one field")
            << QStringList{ "--csv", "--column", "2", "--no-header" }
            << QByteArray("\"Empresa \"\"X\"\", Ltda\",11.222.333/0001-81\n")
            << QByteArray("\"Empresa \"\"X\"\", Ltda\",11.222.333/0001-81,CNPJ Verdadeiro\n") << 0
            << QByteArray();
    QTest::newRow("what follows a closing quote stays in the field")
            << QStringList{ "--csv", "--column", "1", "--no-header" }
            << QByteArray("\"123.456.789\"-09,x\n") << "\"123.456.789\"-09,x," + ok + '\n' << 0
            << QByteArray();
    QTest::newRow("the column's quotes are not part of its text")
            << byName << "doc\n\"" + cpf + "\"\n"
            << "doc,resposta\n\"" + cpf + "\"," + ok + '\n' << 0 << QByteArray();
    QTest::newRow("line breaks inside quotes")
            << byName << "nome,doc\n\"A\nB\r\nC\"," + cpf + "\n"
            << "nome,doc,resposta\n\"A\nB\r\nC\"," + cpf + ',' + ok + "\n" << 0 << QByteArray();
    QTest::newRow("a line break inside the quoted column")
            << byName << QByteArray("doc\n\"123.456.\n789-09\"\n")
            << "doc,resposta\n\"123.456.\n789-09\"," + ok + "\n" << 0 << QByteArray();
    QTest::newRow("CRLF kept") << byName << "nome,doc\r\nA," + cpf + "\r\n"
                               << "nome,doc,resposta\r\nA," + cpf + ',' + ok + "\r\n" << 0
                               << QByteArray();
    QTest::newRow("LF and CRLF mixed")
            << byName << "doc\r\n" + cpf + "\n" + cpf + "\r\n"
            << "doc,resposta\r\n" + cpf + ',' + ok + '\n' + cpf + ',' + ok + "\r\n" << 0
            << QByteArray();
    QTest::newRow("a lone CR is data")
            << byName << QByteArray("doc\n123\r456.789-09\n")
            << "doc,resposta\n123\r456.789-09," + ok + '\n' << 0 << QByteArray();
    QTest::newRow("a last record without a line ending")
            << byName << "doc\r\n" + cpf << "doc,resposta\r\n" + cpf + ',' + ok << 0 << QByteArray();
    QTest::newRow("an empty line is written back unanswered")
            << byName << "doc\n\n" + cpf + '\n' << "doc,resposta\n\n" + cpf + ',' + ok + '\n'
            << 0 << QByteArray();
    QTest::newRow("fewer fields than the column")
            << QStringList{ "--csv", "--column", "2" } << "a,b\n" + cpf + "\n"
            << "a,b,resposta\n" + cpf + ",,Erro\n" << 1 << QByteArray();
    QTest::newRow("a stray quote is a literal")
            << byName << QByteArray("doc\n12\"345678909\n")
            << "doc,resposta\n12\"345678909," + ok + '\n' << 0 << QByteArray();
    QTest::newRow("the mark stays at the start")
            << byName << Mark + "doc;x\n" + cpf + ";1\n"
            << Mark + "doc;x;resposta\n" + cpf + ";1;" + ok + '\n' << 0 << QByteArray();
    QTest::newRow("UTF-16 comes out as UTF-8 behind a mark")
            << byName << utf16le(QString::fromUtf16(u"doc;n\u00ba\r\n") + QString::fromLatin1(cpf)
                                 + QStringLiteral(";1\r\n"))
            << Mark + "doc;n\xc2\xba;resposta\r\n" + cpf + ";1;" + ok + "\r\n" << 0 << QByteArray();
    QTest::newRow("no header")
            << QStringList{ "--csv", "--no-header", "--column", "1" } << cpf + ",x\nabc,y\n"
            << cpf + ",x," + ok + "\nabc,y,Erro\n" << 1 << QByteArray();
    QTest::newRow("digits are a number even where a field is named so")
            << QStringList{ "--csv", "--column", "2" } << "2,doc\nabc," + cpf + '\n'
            << "2,doc,resposta\nabc," + cpf + ',' + ok + '\n' << 0 << QByteArray();
    QTest::newRow("duplicate names: the first")
            << byName << "doc,doc\n" + cpf + ",abc\n" << "doc,doc,resposta\n" + cpf + ",abc," + ok + '\n'
            << 0 << QByteArray();
    QTest::newRow("a name matches unquoted")
            << byName << "\"doc\",x\n" + cpf + ",y\n" << "\"doc\",x,resposta\n" + cpf + ",y," + ok + '\n'
            << 0 << QByteArray();
    QTest::newRow("an unknown column: case matters only where two fields differ by it")
            << byName << QByteArray("Doc,DOC\n1,2\n") << QByteArray() << 2
            << QByteArray("'doc'. O cabe\xc3\xa7" "alho tem 2 campos: 'Doc', 'DOC'");
    QTest::newRow("an unknown column: a number beyond the header")
            << QStringList{ "--csv", "--column", "3" } << QByteArray("a,b\n1,2,3\n") << QByteArray()
            << 2 << QByteArray("'3'. O cabe\xc3\xa7" "alho tem 2 campos: 'a', 'b'");
    QTest::newRow("a quote never closed")
            << byName << "doc\n" + cpf + "\n\"1\n2\n" << "doc,resposta\n" + cpf + ',' + ok + '\n' << 2
            << QByteArray("linha 3 ");
    QTest::newRow("a quote never closed after quoted line breaks")
            << byName << QByteArray("doc\n\"a\nb\"\nx\n\"1\n") << QByteArray("doc,resposta\n\"a\nb\",Erro\nx,Erro\n")
            << 2 << QByteArray("linha 5 ");
    QTest::newRow("a quote never closed in the header")
            << byName << QByteArray("\"doc\n1\n") << QByteArray() << 2 << QByteArray("linha 1 ");
    QTest::newRow("nothing after the last line ending")
            << byName << QByteArray("doc\n") << QByteArray("doc,resposta\n") << 0 << QByteArray();
    // A header was expected: an empty file is a cut export, not a clean one.
    QTest::newRow("no input at all") << byName << QByteArray() << QByteArray() << 2
                                     << QByteArray("a entrada est\xc3\xa1 vazia");
    QTest::newRow("a mark and nothing else")
            << QStringList{ "--csv", "--column", "1" } << QByteArray("\xef\xbb\xbf") << QByteArray()
            << 2 << QByteArray("a entrada est\xc3\xa1 vazia");
    QTest::newRow("no input at all, without a header")
            << QStringList{ "--csv", "--column", "1", "--no-header" } << QByteArray() << QByteArray()
            << 0 << QByteArray();
    QTest::newRow("--json instead of the records")
            << QStringList{ "--csv", "--column", "doc", "--json" }
            << "doc;x\n" + cpf + ";a\n\"a\"\"b\";c\n"
            << json(1, cpf, CpfValid)
                    + json(2, "a\\\"b",
                           "\"answer\":\"Erro\",\"kind\":null,\"valid\":false,\"reason\":\"no-digits\"")
            << 1 << QByteArray();
}

void TestDados::csv()
{
    QFETCH(QStringList, arguments);
    QFETCH(QByteArray, input);
    QFETCH(QByteArray, output);
    QFETCH(int, exitCode);
    QFETCH(QByteArray, message);

    const Run result = run(arguments, input);
    QCOMPARE(result.out, output);
    QCOMPARE(result.exitCode, exitCode);
    if (message.isEmpty()) {
        QCOMPARE(result.err, QByteArray());
    } else {
        QVERIFY2(oneMessage(result.err), result.err.constData());
        QVERIFY2(result.err.contains(message), result.err.constData());
    }
}

void TestDados::jsonKeys_data()
{
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<QByteArray>("object");

    const auto row = [](const char *tag, const QByteArray &text, const QByteArray &escaped,
                        const QByteArray &rest) {
        QTest::newRow(tag) << text << json(1, escaped, rest);
    };
    const auto plain = [&row](const char *tag, const QByteArray &text, const QByteArray &rest) {
        row(tag, text, text, rest);
    };
    plain("no digit", "abc", "\"answer\":\"Erro\",\"kind\":null,\"valid\":false,\"reason\":\"no-digits\"");
    plain("an empty text", "",
          "\"answer\":\"Erro\",\"kind\":null,\"valid\":false,\"reason\":\"no-digits\"");
    plain("a valid CPF", "123.456.789-09", CpfValid);
    plain("a valid CNPJ", "11.222.333/0001-81",
          "\"answer\":\"CNPJ Verdadeiro\",\"kind\":\"CNPJ\",\"valid\":true,\"reason\":null");
    plain("a valid alphanumeric CNPJ", "12.ABC.345/01DE-35",
          "\"answer\":\"CNPJ Verdadeiro\",\"kind\":\"CNPJ\",\"valid\":true,\"reason\":null");
    plain("one digit", "7",
          "\"answer\":\"CPF Falso\",\"kind\":\"CPF\",\"valid\":false,\"reason\":\"too-few-digits\"");
    plain("a CPF that lost its leading zero", "1234567890",
          "\"answer\":\"CPF Falso\",\"kind\":\"CPF\",\"valid\":false,\"reason\":\"too-few-digits\","
          "\"leading_zeros\":\"01234567890\",\"repair\":\"01234567890\"");
    plain("ten digits that no zero makes valid", "1234567891",
          "\"answer\":\"CPF Falso\",\"kind\":\"CPF\",\"valid\":false,\"reason\":\"too-few-digits\"");
    plain("a CNPJ that lost two leading zeros", "360305000104",
          "\"answer\":\"CNPJ Falso\",\"kind\":\"CNPJ\",\"valid\":false,\"reason\":\"cnpj-length\","
          "\"leading_zeros\":\"00360305000104\",\"repair\":\"00360305000104\"");
    plain("fifteen digits", "112223330001810",
          "\"answer\":\"CNPJ Falso\",\"kind\":\"CNPJ\",\"valid\":false,\"reason\":\"cnpj-length\"");
    plain("a repeated CPF", "111.111.111-11",
          "\"answer\":\"CPF Falso\",\"kind\":\"CPF\",\"valid\":false,\"reason\":\"repeated-digits\"");
    plain("fourteen zeros", "00.000.000/0000-00",
          "\"answer\":\"CNPJ Falso\",\"kind\":\"CNPJ\",\"valid\":false,\"reason\":\"repeated-digits\"");
    plain("a CPF's check digits", "12345678900",
          "\"answer\":\"CPF Falso\",\"kind\":\"CPF\",\"valid\":false,\"reason\":\"check-digits\"");
    plain("a CNPJ's check digits", "11222333000191",
          "\"answer\":\"CNPJ Falso\",\"kind\":\"CNPJ\",\"valid\":false,\"reason\":\"check-digits\"");
    // Its nine digits would not be padded: the alphanumeric rule decided.
    plain("an alphanumeric CNPJ's check digits", "12ABC34501DE36",
          "\"answer\":\"CNPJ Falso\",\"kind\":\"CNPJ\",\"valid\":false,\"reason\":\"check-digits\"");

    const QByteArray valid = CpfValid;
    row("quote and backslash", "\"123.456.789-09\\", "\\\"123.456.789-09\\\\", valid);
    row("control characters", "\t\x01\x1f\r123.456.789-09\x7f", "\\t\\u0001\\u001f\\r123.456.789-09\x7f",
        valid);
    row("NUL", QByteArray("\0" "123.456.789-09", 15), "\\u0000123.456.789-09", valid);
    row("UTF-8 as it is", "CPF n\xc2\xba \xe2\x82\xac\xf0\x9f\x98\x80 123.456.789-09",
        "CPF n\xc2\xba \xe2\x82\xac\xf0\x9f\x98\x80 123.456.789-09", valid);
    // One U+FFFD for each maximal ill-formed subpart, as Unicode recommends;
    // each text also holds a valid character of more than one byte.
    const QByteArray fffd = "\xef\xbf\xbd";
    row("bytes that are not UTF-8: one U+FFFD for each maximal subpart",
        "\xff\xc3\x80\x80\xe2\x82 123.456.789-09\xed\xa0\x80",
        fffd + "\xc3\x80" + fffd + fffd + " 123.456.789-09" + fffd + fffd + fffd, valid);
    row("two bad bytes in a row are two", "a\xff\xfe" "b \xc3\xa9 123.456.789-09",
        "a" + fffd + fffd + "b \xc3\xa9 123.456.789-09", valid);
    row("a sequence cut short is one", "\xf0\x9f\x98z \xe2\x82\xac 123.456.789-09",
        fffd + "z \xe2\x82\xac 123.456.789-09", valid);
    row("overlong forms are not UTF-8", "\xc0\xaf\xe0\x80\xaf.\xf4\x90\x80\x80 123.456.789-09 \xc3\xa9",
        fffd + fffd + fffd + fffd + fffd + '.' + fffd + fffd + fffd + fffd + " 123.456.789-09 \xc3\xa9",
        valid);

    // Plain text is looked at eight bytes at a time: each byte that needs
    // care, at every place in a text's first words, is still seen.
    const struct
    {
        const char *name;
        QByteArray byte;
        QByteArray escaped;
    } special[] = { { "quote", "\"", "\\\"" },
                    { "backslash", "\\", "\\\\" },
                    { "U+0001", "\x01", "\\u0001" },
                    { "U+001F", "\x1f", "\\u001f" },
                    { "a character of two bytes", "\xc3\xa9", "\xc3\xa9" } };
    const QByteArray around = "123.456.789-09" + QByteArray(16, ' ');
    for (const auto &s : special) {
        for (int at = 1; at <= 17; ++at) {
            const QByteArray tag = QByteArray(s.name) + " after " + QByteArray::number(at) + " bytes";
            row(tag.constData(), QByteArray(around).insert(at, s.byte),
                QByteArray(around).insert(at, s.escaped), valid);
        }
    }

    // Texts longer than the writer's pieces of 4 KiB: a character across
    // byte 4096 stays whole, and bad bytes there are what they are anywhere.
    const QByteArray x4094(4094, 'x'), x4095(4095, 'x');
    row("4 KiB: a character across byte 4096", x4095 + "\xc3\xa9 123.456.789-09",
        x4095 + "\xc3\xa9 123.456.789-09", valid);
    row("4 KiB: a sequence cut short across byte 4096", x4094 + "\xf0\x9f\x98z \xc3\xa9 123.456.789-09",
        x4094 + fffd + "z \xc3\xa9 123.456.789-09", valid);
    row("4 KiB: bad bytes across byte 4096", x4095 + "\xed\xa0\x80\xff \xc3\xa9 123.456.789-09",
        x4095 + fffd + fffd + fffd + fffd + " \xc3\xa9 123.456.789-09", valid);
    row("4 KiB: a four-byte character across byte 4096", x4094 + "\xf0\x9f\x98\x80 123.456.789-09",
        x4094 + "\xf0\x9f\x98\x80 123.456.789-09", valid);
}

void TestDados::jsonKeys()
{
    QFETCH(QByteArray, text);
    QFETCH(QByteArray, object);

    const Run result = run({ QStringLiteral("--json") }, text + '\n');
    QCOMPARE(result.out, object);
    QCOMPARE(result.err, QByteArray());
    QCOMPARE(result.exitCode, object.contains("\"valid\":true") ? 0 : 1);
}

void TestDados::jsonTextsAmongLines_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QByteArray>("byte");
    QTest::addColumn<QByteArray>("escaped");

    // Short lines are looked at sixteen bytes at a time, with more lines
    // after them to read into: a byte that needs care is seen wherever it
    // falls in a text's first three loads, and a text cut at a load's end
    // keeps its last character whole.
    const QStringList json{ QStringLiteral("--json") };
    const QByteArray fffd = "\xef\xbf\xbd";
    QTest::newRow("quote") << json << QByteArray("\"") << QByteArray("\\\"");
    QTest::newRow("backslash") << json << QByteArray("\\") << QByteArray("\\\\");
    QTest::newRow("U+0001") << json << QByteArray("\x01") << QByteArray("\\u0001");
    QTest::newRow("U+001F") << json << QByteArray("\x1f") << QByteArray("\\u001f");
    QTest::newRow("TAB") << json << QByteArray("\t") << QByteArray("\\t");
    QTest::newRow("NUL") << json << QByteArray(1, '\0') << QByteArray("\\u0000");
    QTest::newRow("DEL, as it is") << json << QByteArray("\x7f") << QByteArray("\x7f");
    QTest::newRow("space, as it is") << json << QByteArray(" ") << QByteArray(" ");
    QTest::newRow("two bytes") << json << QByteArray("\xc3\xa9") << QByteArray("\xc3\xa9");
    QTest::newRow("three bytes") << json << QByteArray("\xe2\x82\xac")
                                 << QByteArray("\xe2\x82\xac");
    QTest::newRow("four bytes") << json << QByteArray("\xf0\x9f\x98\x80")
                                << QByteArray("\xf0\x9f\x98\x80");
    QTest::newRow("a byte that is not UTF-8") << json << QByteArray("\xff") << fffd;
    QTest::newRow("a sequence cut short") << json << QByteArray("\xe2\x82") << fffd;
    QTest::newRow("a surrogate") << json << QByteArray("\xed\xa0\x80") << fffd + fffd + fffd;
    QTest::newRow("Windows-1252") << QStringList{ "--json", "--encoding", "windows-1252" }
                                  << QByteArray("\xe9") << QByteArray("\xc3\xa9");
    QTest::newRow("Windows-1252, a quote") << QStringList{ "--json", "--encoding", "windows-1252" }
                                           << QByteArray("\"") << QByteArray("\\\"");
}

void TestDados::jsonTextsAmongLines()
{
    QFETCH(QStringList, arguments);
    QFETCH(QByteArray, byte);
    QFETCH(QByteArray, escaped);

    // A first line that holds a character of more than one byte, so that
    // bytes that are not UTF-8 do not make the input Windows-1252.
    const bool windows1252 = arguments.contains(QStringLiteral("windows-1252"));
    QByteArray input = windows1252 ? "\xe9\n" : "\xc3\xa9\n";
    QByteArray expected = json(1, "\xc3\xa9", NoDigit);
    int n = 1;
    // The byte after `before`, then `after`; `twice`: also at the end of
    // `before`.
    const auto text = [&](const QByteArray &before, const QByteArray &after, bool twice = false) {
        input += before + (twice ? byte : QByteArray()) + byte + after + '\n';
        expected += json(++n, before + (twice ? escaped : QByteArray()) + escaped + after, NoDigit);
    };
    for (int at = 0; at <= 40; ++at) {
        // The byte at each place of a text of 41 more, and as a text's end.
        text(QByteArray(at, 'a'), QByteArray(40 - at, 'b'));
        text(QByteArray(at, 'a'), QByteArray());
        // Twice in a row, and before a plain load.
        text(QByteArray(at, 'c'), QByteArray(16, 'd'), true);
    }
    // Lines that end in CRLF are read up to their CR.
    text("crlf", QByteArray("\r"));
    expected.replace("crlf" + escaped + '\r', "crlf" + escaped);
    input += QByteArray(64, 'z') + '\n';
    expected += json(++n, QByteArray(64, 'z'), NoDigit);

    const Run result = run(arguments, input);
    QCOMPARE(result.err, QByteArray());
    QCOMPARE(result.exitCode, 1);
    if (result.out != expected) {
        // The first object that differs, rather than a megabyte of both.
        const QList<QByteArray> got = result.out.split('\n'), want = expected.split('\n');
        for (qsizetype i = 0; i < std::min(got.size(), want.size()); ++i)
            QCOMPARE(got[i], want[i]);
        QCOMPARE(got.size(), want.size());
    }
}

void TestDados::jsonNumbersEveryArgument()
{
    const Run result = run({ QStringLiteral("--json"), QStringLiteral("123.456.789-09"),
                             QStringLiteral("--"), QStringLiteral("-123.456.789-09") });
    QCOMPARE(result.out, json(1, "123.456.789-09", CpfValid) + json(2, "-123.456.789-09", CpfValid));
    QCOMPARE(result.exitCode, 0);
}

void TestDados::marksAndUtf16_data()
{
    QTest::addColumn<QByteArray>("input");
    QTest::addColumn<QByteArray>("output");

    const QByteArray cpf = "123.456.789-09";
    const QByteArray fffd = "\xef\xbf\xbd";
    QTest::newRow("UTF-8 mark dropped") << Mark + cpf + '\n' << line(Outcome::CpfValid, cpf);
    QTest::newRow("UTF-8 mark alone") << Mark << QByteArray();
    QTest::newRow("UTF-8 mark before an empty line") << Mark + '\n' << line(Outcome::NoDigit, "");
    QTest::newRow("a mark later is text")
            << "abc\n" + Mark + cpf + '\n'
            << line(Outcome::NoDigit, "abc") + line(Outcome::CpfValid, Mark + cpf);
    QTest::newRow("UTF-16LE")
            << utf16le(QStringLiteral("123.456.789-09\r\n12ABC34501DE35\n"))
            << line(Outcome::CpfValid, cpf) + line(Outcome::CnpjValid, "12ABC34501DE35");
    QTest::newRow("UTF-16BE") << utf16(QStringLiteral("abc\n123.456.789-09"), false)
                              << line(Outcome::NoDigit, "abc") + line(Outcome::CpfValid, cpf);
    QTest::newRow("UTF-16 mark alone") << QByteArray("\xff\xfe") << QByteArray();
    QTest::newRow("UTF-16, characters beyond ASCII")
            << utf16le(QString::fromUtf16(u"n\u00ba 123.456.789-09 \u20ac\U0001F600\n"))
            << line(Outcome::CpfValid, "n\xc2\xba " + cpf + " \xe2\x82\xac\xf0\x9f\x98\x80");
    QTest::newRow("UTF-16, lone surrogates")
            << utf16le(QString(QChar(0xd800)) + QStringLiteral("1") + QChar(0xdc00)
                       + QStringLiteral("\n") + QChar(0xd83d))
            << line(Outcome::CpfNotValid, fffd + '1' + fffd) + line(Outcome::NoDigit, fffd);
    QTest::newRow("UTF-16, an odd last byte")
            << utf16le(QStringLiteral("12")) + '3' << line(Outcome::CpfNotValid, "12" + fffd);
    QTest::newRow("no mark: bytes as they came")
            << QByteArray("\xfe" "123.456.789-09\n") << line(Outcome::CpfValid, "\xfe" + cpf);
    QTest::newRow("the start of a mark, then text")
            << QByteArray("\xef\xbb" "123.456.789-09\n") << line(Outcome::CpfValid, "\xef\xbb" + cpf);
}

void TestDados::marksAndUtf16()
{
    QFETCH(QByteArray, input);
    QFETCH(QByteArray, output);

    const Run result = run({ QStringLiteral("--check") }, input);
    QCOMPARE(result.out, output);
    QCOMPARE(result.err, QByteArray());
}

void TestDados::utf16ManyBlocks_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<bool>("littleEndian");
    QTest::addColumn<bool>("fromFile");
    QTest::addColumn<int>("write"); // bytes a write, through a pipe; 0 all at once
    QTest::addColumn<int>("block"); // the block's knob; 0 as shipped
    QTest::addColumn<QString>("text");

    // Units of one, two, three and four bytes of UTF-8, lines of each kind
    // of answer, CRLF and LF, over many blocks.
    const QStringList texts = { QStringLiteral("52998224725"),
                                QString::fromUtf16(u"123.456.789-09 \u00e9"),
                                QString::fromUtf16(u"\u4e00\u4e8c 11.222.333/0001-81\r"),
                                QString::fromUtf16(u"\U0001F600 n\u00ba 12ABC34501DE35"),
                                QString(),
                                QStringLiteral("abc 123") };
    const auto lines = [&](int count) {
        QString text;
        for (int i = 0; i < count; ++i)
            text += QString::number(i) + u' ' + texts[i % texts.size()] + u'\n';
        return text;
    };
    const QString shipped = lines(60000), small = lines(5000), tiny = lines(150);
    const QString cjk = QString(180000, QChar(0x4e00)) + u'\n';

    const QList<QPair<const char *, QStringList>> modes = {
        { "--check", { "--check" } },
        { "--csv", { "--csv", "--column", "1", "--no-header" } },
        { "--json", { "--json" } },
    };
    for (const bool little : { true, false }) {
        const char *order = little ? "LE" : "BE";
        for (const auto &[name, arguments] : modes) {
            QTest::addRow("%s %s, a file", order, name)
                    << arguments << little << true << 0 << 0 << shipped;
            QTest::addRow("%s %s, a pipe", order, name)
                    << arguments << little << false << 0 << 0 << shipped;
            // Blocks of an odd size, so that their room ends anywhere in a
            // unit and in a line.
            QTest::addRow("%s %s, a file, blocks of 999", order, name)
                    << arguments << little << true << 0 << 999 << small;
            for (const int write : { 1, 3 })
                QTest::addRow("%s %s, writes of %d, blocks of 101", order, name, write)
                        << arguments << little << false << write << 101 << tiny;
            for (const int write : { 4097, 65535 })
                QTest::addRow("%s %s, writes of %d, blocks of 999", order, name, write)
                        << arguments << little << false << write << 999 << small;
            if (std::strcmp(name, "--csv") != 0) {
                QTest::addRow("%s %s, 180,000 CJK, a file", order, name)
                        << arguments << little << true << 0 << 0 << cjk;
                QTest::addRow("%s %s, 180,000 CJK, a pipe", order, name)
                        << arguments << little << false << 0 << 0 << cjk;
            }
        }
    }
}

// UTF-16 of many blocks is answered as its UTF-8 is: every line, in order,
// and the run ends.
void TestDados::utf16ManyBlocks()
{
    QFETCH(QStringList, arguments);
    QFETCH(bool, littleEndian);
    QFETCH(bool, fromFile);
    QFETCH(int, write);
    QFETCH(int, block);
    QFETCH(QString, text);

    const Run result = runFed(arguments, utf16(text, littleEndian),
                              { fromFile ? Feed::Kind::File : Feed::Kind::Pipe, write },
                              withKnobs(block));
    const Run reference = run(arguments, Mark + text.toUtf8());
    QCOMPARE(result.err, QByteArray());
    QCOMPARE(result.exitCode, reference.exitCode);
    QCOMPARE(result.out.count('\n'), text.count(u'\n'));
    QCOMPARE(result.out.size(), reference.out.size());
    QVERIFY(result.out == reference.out);
    if (text.count(u'\n') == 1 && arguments.contains(QStringLiteral("--check")))
        QVERIFY(result.out == line(Outcome::NoDigit, text.chopped(1).toUtf8()));
}

void TestDados::summary_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QByteArray>("input");
    QTest::addColumn<QByteArray>("err");

    const auto counts = [](int erro, int cpfOk, int cpfNo, int cnpjOk, int cnpjNo,
                           const QList<QPair<QByteArray, int>> &reasons = {}) {
        return summaryRows(erro, cpfOk, cpfNo, cnpjOk, cnpjNo, 0, reasons);
    };
    const QByteArray fewDigits = "Poucos d\xc3\xadgitos";
    const QByteArray checkDigits = "D\xc3\xadgitos verificadores";
    const QByteArray lines = "123.456.789-09\n\nabc\n11222333000181\n123\n";
    QTest::newRow("lines") << QStringList{ "--summary" } << lines
                           << counts(2, 1, 1, 1, 0, { { fewDigits, 1 } });
    QTest::newRow("with --json") << QStringList{ "--summary", "--json" } << lines
                                 << counts(2, 1, 1, 1, 0, { { fewDigits, 1 } });
    QTest::newRow("no input") << QStringList{ "--summary" } << QByteArray() << counts(0, 0, 0, 0, 0);
    QTest::newRow("CSV records, not the header")
            << QStringList{ "--csv", "--column", "1", "--summary" }
            << QByteArray("doc\n11222333000191\n\"1\n2\"\n")
            << counts(0, 0, 1, 0, 1, { { fewDigits, 1 }, { checkDigits, 1 } });
    QTest::newRow("no input, --json") << QStringList{ "--summary", "--json" } << QByteArray()
                                      << counts(0, 0, 0, 0, 0);
    QTest::newRow("no input, --csv") << QStringList{ "--csv", "--column", "1", "--summary" }
                                     << QByteArray() << counts(0, 0, 0, 0, 0);
    QTest::newRow("a mark alone, --csv --json")
            << QStringList{ "--csv", "--column", "1", "--json", "--summary" } << Mark
            << counts(0, 0, 0, 0, 0);
    QTest::newRow("a mark alone, --csv --no-header")
            << QStringList{ "--csv", "--column", "1", "--no-header", "--summary" } << Mark
            << counts(0, 0, 0, 0, 0);
    QTest::newRow("a UTF-16 mark alone, --csv")
            << QStringList{ "--csv", "--column", "1", "--summary" } << QByteArray("\xff\xfe")
            << counts(0, 0, 0, 0, 0);
    QTest::newRow("an unknown column: the error line alone")
            << QStringList{ "--csv", "--column", "doc", "--summary" } << QByteArray("a,b\n1,2\n")
            << QByteArray();
    QTest::newRow("an unknown column by number: the error line alone")
            << QStringList{ "--csv", "--column", "3", "--summary" } << QByteArray("a,b\n1,2\n")
            << QByteArray();
    QTest::newRow("before the error line")
            << QStringList{ "--csv", "--column", "1", "--summary" }
            << QByteArray("doc\n11222333000191\n\"1\n")
            << counts(0, 0, 0, 0, 1, { { checkDigits, 1 } });
}

void TestDados::summary()
{
    QFETCH(QStringList, arguments);
    QFETCH(QByteArray, input);
    QFETCH(QByteArray, err);

    const Run result = run(arguments, input);
    QStringList without = arguments;
    without.removeAll(QStringLiteral("--summary"));
    const Run plain = run(without.isEmpty() ? QStringList{ "--check" } : without, input);
    QCOMPARE(result.out, plain.out);
    QCOMPARE(result.exitCode, plain.exitCode);
    QVERIFY2(result.err.startsWith(err), result.err.constData());
    QCOMPARE(result.err.mid(err.size()), plain.err);
}

void TestDados::progress_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<bool>("fromFile");
    QTest::addColumn<bool>("shown");

    QTest::newRow("--progress, a file") << QStringList{ "--progress" } << true << true;
    QTest::newRow("--progress, a pipe") << QStringList{ "--progress", "--json" } << false << true;
    QTest::newRow("not on its own without a terminal") << QStringList{ "--check" } << true << false;
}

// Off a terminal, newline-ended lines on standard error, and where the size
// is known a last one at 100%; standard output is the same as without.
void TestDados::progress()
{
    QFETCH(QStringList, arguments);
    QFETCH(bool, fromFile);
    QFETCH(bool, shown);

    QByteArray input;
    for (int i = 0; i < 20000; ++i)
        input += "123.456.789-09\n11.222.333/0001-81\n";
    QTemporaryFile file;
    QVERIFY(file.open());
    file.write(input);
    file.close();

    QProcess process;
    process.setProcessEnvironment(withoutDisplay());
    if (fromFile)
        process.setStandardInputFile(file.fileName());
    process.start(QStringLiteral(VALIDADOR_PROGRAM), arguments);
    QVERIFY(process.waitForStarted(TestWaitMs));
    if (!fromFile) {
        process.write(input);
        process.closeWriteChannel();
    }
    QVERIFY(process.waitForFinished(60000));
    const QByteArray out = process.readAllStandardOutput();
    const QByteArray err = process.readAllStandardError();
    QCOMPARE(process.exitCode(), 0);

    const Run plain = run(arguments.contains(QStringLiteral("--json")) ? QStringList{ "--json" }
                                                                        : QStringList{ "--check" },
                          input);
    QCOMPARE(out, plain.out);
    if (!shown) {
        QCOMPARE(err, QByteArray());
        return;
    }
    QVERIFY2(err.endsWith('\n') && !err.contains('\r'), err.constData());
    const QByteArrayList lines = err.chopped(1).split('\n');
    for (const QByteArray &l : lines)
        QVERIFY2(l.startsWith("lidos ") && l.contains("/s"), l.constData());
    QCOMPARE(lines.constLast().contains("100%"), fromFile);
    if (fromFile)
        QVERIFY2(lines.constLast().contains(",") && lines.constLast().contains(" MiB"),
                 lines.constLast().constData());
}

void TestDados::manyBlocksInOrder_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QByteArray>("input");
    QTest::addColumn<QByteArray>("output");

    // Texts of every answer, some long enough to make a block grow, many
    // times over: far more than one block of input.
    const QList<QPair<QByteArray, Outcome>> texts = {
        { "123.456.789-09", Outcome::CpfValid },
        { "11.222.333/0001-81", Outcome::CnpjValid },
        { "abc", Outcome::NoDigit },
        { "", Outcome::NoDigit },
        { "12ABC34501DE36", Outcome::CnpjNotValid },
        { "1234567890", Outcome::CpfNotValid },
    };
    QByteArray longText(3 << 20, 'x');
    longText.replace(1 << 20, 14, "123.456.789-09");

    QByteArray lines, checked, records, answered, objects;
    records = "doc,n\r\n";
    answered = "doc,n,resposta\r\n";
    int n = 0;
    for (int i = 0; i < 120000; ++i) {
        const auto &[text, outcome] = texts[i % texts.size()];
        const bool isLong = i % 50000 == 25000;
        const QByteArray t = isLong ? longText : text;
        const Outcome o = isLong ? Outcome::CpfValid : outcome;
        lines += t + (i % 3 ? "\n" : "\r\n");
        checked += line(o, t);
        ++n;
        objects += "{\"n\":" + QByteArray::number(n) + ",\"text\":\"" + t + "\",\"answer\":\"";
        // The writer is checked elsewhere; here the order and the numbers.
        const QByteArray caption = expectedBox(o).title.toUtf8();
        objects += caption + "\"";
        // A quoted field with a line break now and then.
        const QByteArray field = i % 7 == 0 ? "\"" + t + "\"" : t;
        const QByteArray second = i % 11 == 0 ? "\"a\nb\"" : QByteArray::number(i);
        records += field + ',' + second + "\r\n";
        answered += field + ',' + second + ',' + caption + "\r\n";
    }
    QTest::newRow("--check") << QStringList{ "--check" } << lines << checked;
    QTest::newRow("--csv") << QStringList{ "--csv", "--column", "doc" } << records << answered;
    QTest::newRow("--json") << QStringList{ "--json" } << lines << objects;
}

void TestDados::manyBlocksInOrder()
{
    QFETCH(QStringList, arguments);
    QFETCH(QByteArray, input);
    QFETCH(QByteArray, output);

    const Run result = run(arguments, input);
    QCOMPARE(result.err, QByteArray());
    QCOMPARE(result.exitCode, 1);
    if (!arguments.contains(QStringLiteral("--json"))) {
        QCOMPARE(result.out.size(), output.size());
        QVERIFY(result.out == output);
        return;
    }
    // Each object's start, through its answer, in order.
    const QByteArrayList got = result.out.split('\n');
    QByteArrayList expected;
    for (const QByteArray &o : output.split('{'))
        if (!o.isEmpty())
            expected << '{' + o;
    QCOMPARE(got.size(), expected.size() + 1);
    for (qsizetype i = 0; i < expected.size(); ++i) {
        if (!got[i].startsWith(expected[i]))
            QFAIL(qPrintable(QStringLiteral("object %1: %2").arg(i + 1).arg(QString::fromUtf8(got[i].left(200)))));
    }
}

void TestDados::manyBlocksAnyWorkers_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QByteArray>("input");
    QTest::addColumn<QByteArray>("output");
    QTest::addColumn<int>("exitCode");
    QTest::addColumn<QByteArray>("err"); // all of standard error, or with errPart a part of it
    QTest::addColumn<bool>("errPart");
    QTest::addColumn<int>("block");
    QTest::addColumn<int>("workers"); // -1: none, on the reading thread

    const QByteArray cpf = "123.456.789-09";
    struct Case
    {
        Case(const char *n, const QStringList &a, const QByteArray &i, const QByteArray &o,
             int e = 0, const QByteArray &message = QByteArray(), bool part = false)
            : name(n), arguments(a), input(i), output(o), exitCode(e), err(message), errPart(part)
        {
        }
        const char *name;
        QStringList arguments;
        QByteArray input, output;
        int exitCode;
        QByteArray err;
        bool errPart;
        int block = 4096;
    };
    QList<Case> cases;

    // Every answer of a file of many blocks, in input order, byte for byte.
    const int count = 30000;
    Case seqCheck{ "seq, --check", { "--check" }, {}, {}, 1 };
    Case seqCsv{ "seq, --csv", { "--csv", "--column", "1", "--no-header" }, {}, {}, 1 };
    Case seqJson{ "seq, --json", { "--json" }, {}, {}, 1 };
    for (int i = 1; i <= count; ++i) {
        const QByteArray n = QByteArray::number(i);
        seqCheck.input += n + '\n';
        seqCheck.output += "CPF Falso\t" + n + '\n';
        seqCsv.output += n + ",CPF Falso\n";
        // Some of these short numbers are CPFs that lost their zeros; what
        // is held here is the order, and the rules give the repair.
        const core::Explicacao e =
                core::explicar(std::string_view(n.constData(), size_t(n.size())));
        const std::string_view repair = e.reparado();
        seqJson.output += json(i, n,
                               "\"answer\":\"CPF Falso\",\"kind\":\"CPF\",\"valid\":false,"
                               "\"reason\":\"too-few-digits\""
                                       + (repair.empty() ? QByteArray()
                                                         : ",\"repair\":\""
                                                         + QByteArray(repair.data(), qsizetype(repair.size()))
                                                         + '"'));
    }
    seqCsv.input = seqJson.input = seqCheck.input;
    cases << seqCheck << seqCsv << seqJson;

    // The summary counts what every worker answered.
    Case counts{ "the summary's counts", { "--summary" }, {}, {}, 1 };
    counts.input = QByteArray("11.222.333/0001-80\n").repeated(10000)
            + QByteArray("11.222.333/0001-81\n").repeated(20000);
    for (int i = 0; i < 30000; ++i)
        counts.output += line(i < 10000 ? Outcome::CnpjNotValid : Outcome::CnpjValid,
                              i < 10000 ? "11.222.333/0001-80" : "11.222.333/0001-81");
    counts.err = summaryRows(0, 0, 0, 20000, 10000, 0,
                             { { "D\xc3\xadgitos verificadores", 10000 } });
    cases << counts;

    // A quoted line break where a block ends: records of 24 bytes, the LF
    // inside the quotes at their tenth, blocks that end on it and after it.
    const QByteArray broken = "\"123.456.\n789-09\",xxxxxx\n";
    for (const int block : { 24 * 170 + 9, 24 * 170 + 10 }) {
        Case c{ block % 24 == 9 ? "a block ends before a quoted LF" : "a block ends after a quoted LF",
                { "--csv", "--column", "1", "--no-header" }, broken.repeated(5000),
                QByteArray(broken.chopped(1) + ",CPF Verdadeiro\n").repeated(5000) };
        c.block = block;
        cases << c;
    }

    // --csv --json counts records, not lines, across blocks.
    Case numbered{ "--csv --json with quoted line breaks", { "--csv", "--json", "--column", "doc" },
                   "a,doc\n" + QByteArray("\"A\nB\"," + cpf + '\n').repeated(5000), {} };
    for (int i = 1; i <= 5000; ++i)
        numbered.output += json(i, cpf, CpfValid);
    cases << numbered;

    // Lines of 16 bytes with CRLF: blocks end exactly on a line's end.
    Case crlf{ "--json, lines of 16 bytes with CRLF", { "--json" }, (cpf + "\r\n").repeated(5000), {} };
    for (int i = 1; i <= 5000; ++i)
        crlf.output += json(i, cpf, CpfValid);
    cases << crlf;

    // Empty lines, ending in LF and in CRLF, where blocks start: lines of
    // three kinds, 18 bytes together. Read in slices, the cuts fall before
    // each of them in turn; read on one thread, every block goes on from
    // the same place of the pattern, which the block's size chooses: a
    // block ending on the first LF, then on the second, starts the next
    // one with an empty line, with a LF only and then with a CRLF.
    const QByteArray emptyLines = (cpf + "\n\n\r\n").repeated(3000);
    const QByteArray emptyAnswers =
            (line(Outcome::CpfValid, cpf) + line(Outcome::NoDigit, "") + line(Outcome::NoDigit, ""))
                    .repeated(3000);
    const QList<QPair<const char *, int>> emptyCuts = {
        { "empty lines where blocks start", 4096 },
        { "a block that starts with an empty line", 18 * 227 + 15 },
        { "a block that starts with an empty CRLF line", 18 * 227 + 16 },
    };
    for (const auto &[name, block] : emptyCuts) {
        Case c{ name, { "--check" }, emptyLines, emptyAnswers, 1 };
        c.block = block;
        cases << c;
    }

    // The line named for a quote never closed is where its record starts.
    Case unclosed{ "a quote never closed past the first block", { "--csv", "--column", "1" },
                   "doc\n" + QByteArray("1\n").repeated(10000) + "\"1\n2\n",
                   "doc,resposta\n" + QByteArray("1,CPF Falso\n").repeated(10000), 2,
                   "linha 10002 ", true };
    cases << unclosed;
    // The same with several columns, and the first record longer than the
    // header, each past the first block.
    for (const int block : { 64, 4096 }) {
        const int records = block == 64 ? 32 : 10000;
        const QByteArray ones = QByteArray("1\n").repeated(records);
        const QByteArray answers = QByteArray("1,,CPF Falso,Erro\n").repeated(records);
        Case twoUnclosed{ "",
                          { "--csv", "--column", "1", "--column", "2" },
                          "a,b\n" + ones + "\"\n",
                          "a,b,resposta_a,resposta_b\n" + answers,
                          2,
                          "linha " + QByteArray::number(records + 2) + ' ',
                          true };
        twoUnclosed.name = block == 64
                ? "two columns, a quote never closed past the first block of 64"
                : "two columns, a quote never closed past the first block";
        twoUnclosed.block = block;
        cases << twoUnclosed;
        Case twoLong{ "",
                      { "--csv", "--column", "1", "--column", "2" },
                      "a,b\n" + QByteArray("1,2\n").repeated(records) + "1,2,3\n",
                      "a,b,resposta_a,resposta_b\n"
                              + QByteArray("1,2,CPF Falso,CPF Falso\n").repeated(records)
                              + "1,2,3,CPF Falso,CPF Falso\n",
                      1,
                      "validador: 1 registro tem mais campos que o cabe\xc3\xa7"
                      "alho (na linha "
                              + QByteArray::number(records + 2)
                              + "); as respostas est\xc3\xa3o depois de todos os seus campos.\n" };
        twoLong.name = block == 64 ? "two columns, a long record past the first block of 64"
                                   : "two columns, a long record past the first block";
        twoLong.block = block;
        cases << twoLong;
    }

    // --csv --json numbers records, not lines: a CRLF export with a
    // two-line address in a middle column, across blocks that end inside a
    // record after its quoted line break.
    const auto addresses = [&cpf](const char *name, int records, int block) {
        Case c{ name, { "--csv", "--json", "--column", "doc" }, "id,endereco,doc\r\n", {} };
        for (int i = 1; i <= records; ++i) {
            c.input += QByteArray::number(i) + ",\"Rua A, " + QByteArray::number(i % 97)
                    + "\r\nApto " + QByteArray::number(i % 13) + "\"," + cpf + "\r\n";
            c.output += json(i, cpf, CpfValid);
        }
        c.block = block;
        return c;
    };
    cases << addresses("--csv --json, a two-line address in a middle column, CRLF", 20000, 4096)
          << addresses("--csv --json, a two-line address, blocks of 4113", 20000, 4096 + 17)
          << addresses("--csv --json, a two-line address, blocks of 64", 1000, 64);
    // The smallest: the last record's quoted line break comes in the block
    // after its record's start.
    Case smallest{ "--csv --json, a quoted line break after the first block's end",
                   { "--csv", "--json", "--column", "1" },
                   "c\n" + QByteArray("1\n").repeated(30) + "\"\n\"x\n",
                   {},
                   1 };
    const std::string_view repairOfOne = core::explicar("1").reparado();
    for (int i = 1; i <= 30; ++i)
        smallest.output +=
                json(i, "1",
                     "\"answer\":\"CPF Falso\",\"kind\":\"CPF\",\"valid\":false,"
                     "\"reason\":\"too-few-digits\""
                             + (repairOfOne.empty() ? QByteArray()
                                                    : ",\"repair\":\""
                                                + QByteArray(repairOfOne.data(),
                                                             qsizetype(repairOfOne.size()))
                                                + '"'));
    smallest.output += json(31, "\\nx", NoDigit);
    smallest.block = 64;
    cases << smallest;

    for (const Case &c : cases) {
        for (const int workers : { -1, 1, 2, 4 }) {
            const QByteArray how = workers < 0 ? QByteArray("on the reading thread")
                    : QByteArray::number(workers) + (workers == 1 ? " worker" : " workers");
            QTest::addRow("%s, %s", c.name, how.constData())
                    << c.arguments << c.input << c.output << c.exitCode << c.err << c.errPart
                    << c.block << workers;
        }
    }
}

// Inputs of many blocks, from a regular file and through a pipe, answered
// on the reading thread and by pools of 1, 2 and 4 workers, whatever the
// processors: the same answers, in input order.
void TestDados::manyBlocksAnyWorkers()
{
    QFETCH(QStringList, arguments);
    QFETCH(QByteArray, input);
    QFETCH(QByteArray, output);
    QFETCH(int, exitCode);
    QFETCH(QByteArray, err);
    QFETCH(bool, errPart);
    QFETCH(int, block);
    QFETCH(int, workers);

    for (const Feed::Kind kind : { Feed::Kind::File, Feed::Kind::Pipe }) {
        const Run result = runFed(arguments, input, { kind, 0 }, withKnobs(block, workers));
        const char *where = kind == Feed::Kind::File ? "from a file" : "through a pipe";
        QVERIFY2(result.exitCode == exitCode,
                 qPrintable(QStringLiteral("%1: status %2").arg(where).arg(result.exitCode)));
        if (errPart) {
            QVERIFY2(oneMessage(result.err) && result.err.contains(err), result.err.constData());
        } else {
            QCOMPARE(result.err, err);
        }
        const QString difference = firstDifference(where, result.out, output);
        QVERIFY2(difference.isEmpty(), qPrintable(difference));
    }
}

namespace {

// Lines of three answers and of every length from a few bytes to some forty,
// in turn, ending in LF or CRLF: across megabytes a line starts and ends on
// either side of every edge the program may cut a file at. Every `longEvery`
// lines, one longer than a block.
struct Lines
{
    QByteArray input;
    QByteArray output;
};

Lines linesOfEveryLength(int count, int longEvery)
{
    Lines lines;
    const QByteArray longText = QByteArray(1200 << 10, 'x') + "123.456.789-09";
    for (int i = 0; i < count; ++i) {
        const QByteArray tail(i % 31, 'x');
        QByteArray text;
        Outcome outcome = Outcome::NoDigit;
        switch (i % 3) {
        case 0:
            text = "123.456.789-09" + tail;
            outcome = Outcome::CpfValid;
            break;
        case 1:
            text = "1234567890" + tail;
            outcome = Outcome::CpfNotValid;
            break;
        default:
            text = tail;
            break;
        }
        if (longEvery != 0 && i % longEvery == longEvery / 2) {
            text = longText;
            outcome = Outcome::CpfValid;
        }
        lines.input += text + (i % 4 == 0 ? "\r\n" : "\n");
        lines.output += line(outcome, text);
    }
    return lines;
}

// The inputs that a read in slices is tried on in every mode, each with its
// --check answers and how many texts it holds.
struct SlicedCase
{
    const char *name;
    QByteArray input, output;
    int texts;
};

QList<SlicedCase> slicedCases()
{
    const Lines shortLines = linesOfEveryLength(200000, 0);
    const Lines withLong = linesOfEveryLength(120000, 20000);
    QByteArray unended = shortLines.input;
    unended.chop(1); // the last line loses its LF, and keeps its answer
    const QByteArray one = QByteArray(3 << 20, 'x') + "11.222.333/0001-81";
    return {
        { "lines of every length", shortLines.input, shortLines.output, 200000 },
        { "lines longer than a block", withLong.input, withLong.output, 120000 },
        { "no line end at the end", unended, shortLines.output, 200000 },
        { "a mark first", Mark + shortLines.input, shortLines.output, 200000 },
        { "one line of megabytes, no line end", one, line(Outcome::CnpjValid, one), 1 },
    };
}

} // namespace

void TestDados::fileReadInSlices_data()
{
    QTest::addColumn<QByteArray>("input");
    QTest::addColumn<QByteArray>("output");
    QTest::addColumn<int>("block"); // 0: as the program ships
    QTest::addColumn<int>("workers"); // 0: as many as the processors give

    QList<SlicedCase> cases = slicedCases();
    cases.append({ "empty lines only", QByteArray(2 << 20, '\n'),
                   line(Outcome::NoDigit, "").repeated(2 << 20), 2 << 20 });
    for (const SlicedCase &c : cases) {
        QTest::addRow("%s", c.name) << c.input << c.output << 0 << 0;
        // Small blocks: many slices, and lines longer than many of them.
        for (const int workers : { 1, 2, 4 })
            QTest::addRow("%s, blocks of 4096, %d workers", c.name, workers)
                    << c.input << c.output << 4096 << workers;
    }
}

// A regular file is read by the workers, each its own slice of it; a pipe
// of the same bytes is read by one thread. The answers are the same, in
// order.
void TestDados::fileReadInSlices()
{
    QFETCH(QByteArray, input);
    QFETCH(QByteArray, output);
    QFETCH(int, block);
    QFETCH(int, workers);

    for (const Feed::Kind kind : { Feed::Kind::File, Feed::Kind::Pipe }) {
        const Run result = runFed({ QStringLiteral("--check") }, input, { kind, 0 },
                                  withKnobs(block, workers));
        const char *where = kind == Feed::Kind::File ? "from a file" : "through a pipe";
        QVERIFY2(result.err.isEmpty(), result.err.constData());
        const QString difference = firstDifference(where, result.out, output);
        QVERIFY2(difference.isEmpty(), qPrintable(difference));
    }
}

void TestDados::jsonFileReadInSlices_data()
{
    QTest::addColumn<QByteArray>("input");
    QTest::addColumn<int>("texts");
    QTest::addColumn<int>("block"); // 0: as the program ships
    QTest::addColumn<int>("workers"); // 0: as many as the processors give

    // Lines of 17 bytes, CRLF: slices of 3584 bytes (blocks of 4096) and
    // of 3588 (4100) end at every byte of a line, between CR and LF too.
    const QByteArray crlf = QByteArray("123.456.789-091\r\n").repeated(60000);
    // Only the objects' numbers and the answers through a pipe are
    // compared here: the cases added need no answers of their own.
    QList<SlicedCase> cases = slicedCases();
    cases.append({ "CR and LF in two slices", crlf, {}, 60000 });
    cases.append({ "empty lines only, LF and CRLF", QByteArray("\n\r\n").repeated(150000), {},
                   300000 });
    cases.append({ "shorter than a slice", QByteArray("123.456.789-09\n").repeated(10), {}, 10 });
    for (const SlicedCase &c : cases) {
        QTest::addRow("%s", c.name) << c.input << c.texts << 0 << 0;
        for (const int workers : { 1, 2, 4 })
            QTest::addRow("%s, blocks of 4096, %d workers", c.name, workers)
                    << c.input << c.texts << 4096 << workers;
        QTest::addRow("%s, blocks of 4100, 3 workers", c.name) << c.input << c.texts << 4100 << 3;
    }
}

// --json of a regular file is read in slices too, and each slice's lines
// are numbered from where the slice before it ended: every object's "n" is
// its line's, 1 to the last, and the answers are those of the same bytes
// through a pipe, read by one thread.
void TestDados::jsonFileReadInSlices()
{
    QFETCH(QByteArray, input);
    QFETCH(int, texts);
    QFETCH(int, block);
    QFETCH(int, workers);

    const QStringList arguments{ QStringLiteral("--json") };
    const Run piped = runFed(arguments, input, { Feed::Kind::Pipe, 0 }, withKnobs(block, workers));
    QVERIFY(piped.exitCode == 0 || piped.exitCode == 1);
    const Run read = runFed(arguments, input, { Feed::Kind::File, 0 }, withKnobs(block, workers));
    QCOMPARE(read.exitCode, piped.exitCode);
    QVERIFY2(read.err.isEmpty(), read.err.constData());

    qsizetype at = 0;
    for (int n = 1; n <= texts; ++n) {
        const QByteArray start = "{\"n\":" + QByteArray::number(n) + ',';
        QVERIFY2(read.out.mid(at, start.size()) == start,
                 qPrintable(QStringLiteral("object %1 starts with %2")
                                    .arg(n)
                                    .arg(QString::fromUtf8(read.out.mid(at, 24)))));
        const qsizetype end = read.out.indexOf('\n', at);
        QVERIFY2(end >= 0, qPrintable(QStringLiteral("object %1 has no end").arg(n)));
        at = end + 1;
    }
    QCOMPARE(at, read.out.size());
    const QString difference = firstDifference("from a file", read.out, piped.out);
    QVERIFY2(difference.isEmpty(), qPrintable(difference));
}

namespace {

// A CSV file of `count` records (id;nome;cpf, separated by semicolons),
// where `nome` is what `name` gives for each record, and what --csv
// --column cpf answers for it, built record by record. Records end in LF or
// CRLF in turn; every `blankEvery` one is an empty line, every `shortEvery`
// one has its id alone, and every `longEvery` one a field more than the
// header (0: none).
struct CsvFile
{
    QByteArray input;
    QByteArray output;
    int lines = 0; // the line ends read
    int longRecords = 0;
    int firstLongLine = 0;
};

template <typename Name>
CsvFile csvFile(int count, Name name, int blankEvery = 0, int shortEvery = 0, int longEvery = 0)
{
    static const struct
    {
        QByteArray text, caption;
    } numbers[] = {
        { "529.982.247-25", "CPF Verdadeiro" },
        { "11.222.333/0001-81", "CNPJ Verdadeiro" },
        { "1234567890", "CPF Falso" },
        { "", "Erro" },
    };
    CsvFile file;
    file.input = file.output = "id;nome;cpf";
    file.output += ";resposta";
    file.input += '\n';
    file.output += '\n';
    file.lines = 1;
    for (int i = 0; i < count; ++i) {
        const QByteArray end = i % 2 ? "\r\n" : "\n";
        if (blankEvery && i % blankEvery == blankEvery - 1) {
            file.input += end;
            file.output += end;
            ++file.lines;
            continue;
        }
        const QByteArray id = QByteArray::number(i);
        if (shortEvery && i % shortEvery == shortEvery - 1) {
            file.input += id + end;
            file.output += id + ";;;Erro" + end;
            ++file.lines;
            continue;
        }
        const QByteArray nome = name(i);
        const auto &number = numbers[i % 4];
        QByteArray record = id + ';' + nome + ';' + number.text;
        if (longEvery && i % longEvery == longEvery - 1) {
            record += ";a mais";
            if (file.longRecords++ == 0)
                file.firstLongLine = file.lines + 1;
        }
        file.input += record + end;
        file.output += record + ';' + number.caption + end;
        file.lines += int(record.count('\n')) + 1;
    }
    return file;
}

} // namespace

void TestDados::csvFileReadInSlices_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QByteArray>("input");
    QTest::addColumn<QByteArray>("output");
    QTest::addColumn<int>("exitCode");
    QTest::addColumn<QByteArray>("err");
    QTest::addColumn<int>("block");
    QTest::addColumn<int>("workers"); // -1: none, on the reading thread

    const QStringList csv = { "--csv", "--delimiter", ";", "--column", "cpf" };
    struct Case
    {
        const char *name;
        QStringList arguments;
        CsvFile file;
        int exitCode = 1; // some answers are not valid
        QByteArray err = QByteArray();
    };
    QList<Case> cases;

    // Quoted names of 0 to 60 line breaks: across a file of many slices,
    // the break that a slice starts or ends at is often a quoted one.
    cases << Case{ "quoted line breaks across slice borders", csv, csvFile(6000, [](int i) {
                       return '"' + QByteArray("x\n").repeated(i % 61) + "a;b\"";
                   }) };

    // Names that hold whole records between their quotes, each longer than
    // a slice, and doubled quotes that open and close where a quote would
    // start a field: a slice that starts after the first line end it finds
    // starts inside the quotes, and reads those records and their quotes
    // the wrong way round.
    const QByteArray fake = "\n7;\"\"q\"\";529.982.247-25\n\"\";8;\"\"\n;11144477735";
    cases << Case{ "records inside quotes, longer than a slice", csv, csvFile(400, [&](int i) {
                       return i % 3 ? QByteArray("Bia") : '"' + fake.repeated(20 + i % 170) + '"';
                   }) };

    // Empty lines, short records and long ones, in every slice; the warning
    // names the first long one's line.
    Case ragged{ "empty lines, short and long records", csv,
                 csvFile(
                         20000,
                         [](int i) {
                             return i % 5 ? QByteArray("Bia") : QByteArray("\"Ana\nMaria\"");
                         },
                         7, 11, 13) };
    ragged.err = "validador: " + QByteArray::number(ragged.file.longRecords)
            + " registros têm mais campos que o cabeçalho (o primeiro na linha "
            + QByteArray::number(ragged.file.firstLongLine)
            + "); as respostas estão depois de todos os seus campos.\n";
    cases << ragged;

    // A quote never closed in the middle of the file: every record before
    // it is answered, and the message names the line its record starts on.
    Case unclosed{
        "a quote never closed in a later slice", csv,
        csvFile(8000, [](int i) { return i % 2 ? QByteArray("\"a\nb\"") : QByteArray("c"); }), 2
    };
    unclosed.err =
            "validador: aspas abertas e nunca fechadas no registro que começa na linha "
            + QByteArray::number(unclosed.file.lines + 1) + " da entrada.\n";
    unclosed.file.input += "8000;\"never closed\n" + QByteArray("1;2;3\n").repeated(3000);
    cases << unclosed;

    for (const Case &c : cases) {
        for (const int block : { 4096, 1000 }) {
            for (const int workers : { -1, 1, 2, 4 }) {
                QTest::addRow("%s, blocks of %d, %d workers", c.name, block, workers)
                        << c.arguments << c.file.input << c.file.output << c.exitCode << c.err
                        << block << workers;
            }
        }
    }
}

// CSV from a regular file is read by the workers, each its own slice, cut
// where a record really ends; the same bytes through a pipe are read by one
// thread. Both give every answer, in order, and the same messages.
void TestDados::csvFileReadInSlices()
{
    QFETCH(QStringList, arguments);
    QFETCH(QByteArray, input);
    QFETCH(QByteArray, output);
    QFETCH(int, exitCode);
    QFETCH(QByteArray, err);
    QFETCH(int, block);
    QFETCH(int, workers);

    for (const Feed::Kind kind : { Feed::Kind::File, Feed::Kind::Pipe }) {
        const Run result = runFed(arguments, input, { kind, 0 }, withKnobs(block, workers));
        const char *where = kind == Feed::Kind::File ? "from a file" : "through a pipe";
        QVERIFY2(result.exitCode == exitCode,
                 qPrintable(QStringLiteral("%1: status %2").arg(where).arg(result.exitCode)));
        QCOMPARE(result.err, err);
        const QString difference = firstDifference(where, result.out, output);
        QVERIFY2(difference.isEmpty(), qPrintable(difference));
    }
}

void TestDados::csvFileAsThroughAPipe_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QByteArray>("input");
    QTest::addColumn<int>("workers");

    // Customer records of two checked columns with the damages a
    // spreadsheet makes, names with accents (as UTF-8 or Windows-1252),
    // quoted line breaks and doubled quotes, short records and empty lines.
    const QByteArrayList numbers = { "529.982.247-25", "74452907881.0", "1,12223E+13", "260181528",
                                     "12.abc.345/01de-35", "11.222.333/0001-81", "111.111.111-11",
                                     "\"1234567890\"", "" };
    const auto records = [&](const QByteArray &name) {
        QByteArray input = "id;nome;cpf;cnpj\r\n";
        for (int i = 0; i < 6000; ++i) {
            const QByteArray end = i % 3 ? "\n" : "\r\n";
            if (i % 29 == 0) {
                input += end;
                continue;
            }
            const QByteArray nome = i % 4 == 0 ? '"' + name + "\n\"\"da\"\";\nSilva\"" : name;
            input += QByteArray::number(i) + ';' + nome;
            if (i % 17 != 0)
                input += ';' + numbers[i % numbers.size()] + ';' + numbers[(i / 3) % numbers.size()];
            input += end;
        }
        return input;
    };
    const QByteArray utf8 = records("Jo\xc3\xa3o");
    const QByteArray ansi = records("Jo\xe3o");
    const QStringList csv = { "--csv", "--delimiter", ";" };
    const struct
    {
        const char *name;
        QStringList arguments;
        QByteArray input;
    } cases[] = {
        { "--add, Windows-1252",
          csv + QStringList{ "--encoding", "windows-1252", "--column", "cpf", "--add",
                             "motivo,reparo,formatado" },
          ansi },
        { "a mark, two columns, --add and the summary",
          csv + QStringList{ "--column", "cpf", "--column", "cnpj", "--add", "formatado,motivo",
                             "--summary" },
          Mark + utf8 },
        { "--json of two columns", { "--json", "--csv", "--delimiter", ";", "--column", "cpf",
                                     "--column", "cnpj" }, utf8 },
        { "--only-invalid and the summary",
          csv + QStringList{ "--column", "cnpj", "--only-invalid", "--summary" }, utf8 },
        { "no header", csv + QStringList{ "--no-header", "--column", "3", "--add", "reparo" },
          utf8 },
    };
    for (const auto &c : cases) {
        for (const int workers : { 1, 2, 4 })
            QTest::addRow("%s, %d workers", c.name, workers) << c.arguments << c.input << workers;
    }
}

// The same CSV bytes from a regular file, read in slices by the workers,
// and through a pipe, read by one thread that answers them too: the same
// output, messages and status.
void TestDados::csvFileAsThroughAPipe()
{
    QFETCH(QStringList, arguments);
    QFETCH(QByteArray, input);
    QFETCH(int, workers);

    const Run piped = runFed(arguments, input, { Feed::Kind::Pipe, 0 }, withKnobs(4096, -1));
    const Run sliced = runFed(arguments, input, { Feed::Kind::File, 0 }, withKnobs(4096, workers));
    QVERIFY(piped.out.count('\n') > 5000);
    QCOMPARE(sliced.exitCode, piped.exitCode);
    QCOMPARE(sliced.err, piped.err);
    if (sliced.out != piped.out) {
        qsizetype at = 0;
        while (at < qMin(sliced.out.size(), piped.out.size()) && sliced.out[at] == piped.out[at])
            ++at;
        QFAIL(qPrintable(QStringLiteral("the output from a file differs from byte %1 on: %2")
                                 .arg(at)
                                 .arg(QString::fromUtf8(sliced.out.mid(at, 80)))));
    }
}

// A script that reads on from the same input after the program finds it
// where the program stopped: at its end.
void TestDados::fileLeftAtItsEnd()
{
#ifdef Q_OS_WIN
    QSKIP("needs a POSIX shell to share one input between two programs");
#else
    const Lines lines = linesOfEveryLength(100000, 0);
    QTemporaryFile file;
    QVERIFY(file.open());
    QCOMPARE(file.write(lines.input + "left"), lines.input.size() + 4);
    QVERIFY(file.flush());
    QProcess shell;
    shell.setProcessEnvironment(withKnobs(4096, 2));
    shell.setStandardInputFile(file.fileName());
    shell.start(QStringLiteral("/bin/sh"),
                { QStringLiteral("-c"), QStringLiteral("\"$0\" --check > /dev/null; cat"),
                  QStringLiteral(VALIDADOR_PROGRAM) });
    QVERIFY(shell.waitForFinished(60000));
    QCOMPARE(shell.readAllStandardOutput(), QByteArray());
#endif
}

QTEST_GUILESS_MAIN(TestDados)
#include "tst_dados.moc"
