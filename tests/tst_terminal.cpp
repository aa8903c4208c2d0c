// SPDX-License-Identifier: MIT
// The command line on a real terminal, a pseudo-terminal the suite opens:
// when the progress starts on its own, and how it rewrites its line in
// place. And the progress message's time left, without a terminal.

#include "Messages.h"
#include "childprocess.h"

#include <QElapsedTimer>
#include <QRegularExpression>
#include <QTemporaryFile>
#include <QTest>

#ifndef Q_OS_WIN
#  include <csignal>
#  include <fcntl.h>
#  include <poll.h>
#  include <pty.h>
#  include <termios.h>
#  include <unistd.h>
#endif

namespace {

#ifndef Q_OS_WIN
// A pseudo-terminal in raw mode, so that what the program writes comes to
// the master as it was written (no CR added before each LF).
struct Pty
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
    ~Pty()
    {
        if (slave >= 0)
            ::close(slave);
        if (master >= 0)
            ::close(master);
    }
    // What the terminal has been given, waiting up to `ms` for something.
    QByteArray take(int ms)
    {
        QByteArray got;
        pollfd ready = { master, POLLIN, 0 };
        while (::poll(&ready, 1, got.isEmpty() ? ms : 0) > 0 && (ready.revents & POLLIN)) {
            char bytes[4096];
            const ssize_t n = ::read(master, bytes, sizeof bytes);
            if (n <= 0)
                break;
            got.append(bytes, n);
        }
        return got;
    }
};

// What a terminal shows for the bytes: a CR goes back to the line's start,
// a LF to a new line, anything else is written over what was there.
QByteArrayList screen(const QByteArray &bytes)
{
    QByteArrayList lines{ QByteArray() };
    qsizetype column = 0;
    for (const char c : bytes) {
        if (c == '\r') {
            column = 0;
        } else if (c == '\n') {
            lines << QByteArray();
            column = 0;
        } else {
            QByteArray &l = lines.last();
            if (column < l.size())
                l[column] = c;
            else
                l += c;
            ++column;
        }
    }
    return lines;
}

QByteArray cpfLines(int count)
{
    return QByteArray("123.456.789-09\n").repeated(count);
}
#endif

} // namespace

class TestTerminal : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void progressStartsOnItsOwn_data();
    void progressStartsOnItsOwn();
    void progressRewritesItsLine();
    void progressEndedBeforeWhatFollows_data();
    void progressEndedBeforeWhatFollows();
    void timeLeft_data();
    void timeLeft();
    void timeLeftNeverPast59();
};

void TestTerminal::progressStartsOnItsOwn_data()
{
    QTest::addColumn<bool>("outputOnTerminal");
    QTest::addColumn<int>("threshold"); // the knob, in bytes; the input is 15,000
    QTest::addColumn<bool>("shown");

    QTest::newRow("answers on the terminal: no progress") << true << 1000 << false;
    QTest::newRow("only errors on the terminal, a large file") << false << 1000 << true;
    QTest::newRow("only errors on the terminal, exactly the threshold") << false << 15000 << true;
    QTest::newRow("only errors on the terminal, a smaller file") << false << 15001 << false;
}

// Progress starts by itself only where it cannot get in the answers' way:
// standard error on a terminal, standard output not, and a regular file of
// at least the threshold as input.
void TestTerminal::progressStartsOnItsOwn()
{
#ifdef Q_OS_WIN
    QSKIP("a pseudo-terminal is for Unix; Windows has consoles, which the suite does not open");
#else
    QFETCH(bool, outputOnTerminal);
    QFETCH(int, threshold);
    QFETCH(bool, shown);

    Pty pty;
    QVERIFY(pty.open());
    const QByteArray input = cpfLines(1000);
    QCOMPARE(input.size(), 15000);
    QTemporaryFile file;
    QVERIFY(file.open());
    file.write(input);
    file.close();

    QProcess process;
    QProcessEnvironment environment = withoutDisplay();
    environment.insert(QStringLiteral("VALIDADOR_TEST_PROGRESS_BYTES"), QString::number(threshold));
    process.setProcessEnvironment(environment);
    process.setStandardInputFile(file.fileName());
    const int slave = pty.slave;
    process.setChildProcessModifier([slave, outputOnTerminal] {
        if (outputOnTerminal)
            ::dup2(slave, STDOUT_FILENO);
        ::dup2(slave, STDERR_FILENO);
    });
    process.start(QStringLiteral(VALIDADOR_PROGRAM), { QStringLiteral("--check") });
    QVERIFY(process.waitForStarted(TestWaitMs));
    // The terminal is read while the program runs: it holds only a few
    // kilobytes before a write waits.
    QByteArray terminal;
    QElapsedTimer timer;
    timer.start();
    while (!process.waitForFinished(0) && timer.elapsed() < 10 * TestWaitMs)
        terminal += pty.take(10);
    QCOMPARE(process.state(), QProcess::NotRunning);
    QCOMPARE(process.exitCode(), 0);
    for (QByteArray more = pty.take(TestWaitMs); !more.isEmpty(); more = pty.take(0))
        terminal += more;
    const QByteArray answers = line(Outcome::CpfValid, "123.456.789-09").repeated(1000);

    if (outputOnTerminal) {
        QCOMPARE(terminal.size(), answers.size());
        QVERIFY(terminal == answers);
        return;
    }
    QCOMPARE(process.readAllStandardOutput(), answers);
    if (!shown) {
        QCOMPARE(terminal, QByteArray());
        return;
    }
    QVERIFY2(terminal.startsWith("\rlidos ") && terminal.endsWith('\n'), terminal.constData());
    QVERIFY2(terminal.contains("(100%)"), terminal.constData());
#endif
}

// On a terminal each update goes back to the line's start and writes over
// it; a shorter line leaves nothing of a longer one before it, and the last
// line ends with a LF.
void TestTerminal::progressRewritesItsLine()
{
#ifdef Q_OS_WIN
    QSKIP("a pseudo-terminal is for Unix; Windows has consoles, which the suite does not open");
#else
    Pty pty;
    QVERIFY(pty.open());
    int answers[2];
    QCOMPARE(::pipe(answers), 0);
    ::fcntl(answers[0], F_SETFD, FD_CLOEXEC);
    ::fcntl(answers[0], F_SETFL, O_NONBLOCK);
    QTemporaryFile file;
    QVERIFY(file.open());
    const QByteArray input = cpfLines(40000);
    file.write(input);
    file.close();

    QProcess process;
    // Small blocks: many reads, each a chance of an update.
    process.setProcessEnvironment(withKnobs(4096));
    process.setStandardInputFile(file.fileName());
    const int slave = pty.slave, out = answers[1];
    process.setChildProcessModifier([slave, out] {
        ::dup2(out, STDOUT_FILENO);
        ::dup2(slave, STDERR_FILENO);
    });
    process.start(QStringLiteral(VALIDADOR_PROGRAM),
                  { QStringLiteral("--check"), QStringLiteral("--progress") });
    QVERIFY(process.waitForStarted(TestWaitMs));
    ::close(answers[1]);

    // The answers are taken a little at a time, so that the program reads
    // for longer than an update's tenth of a second; meanwhile the terminal
    // is watched.
    QByteArray terminal;
    qint64 taken = 0;
    QElapsedTimer timer;
    timer.start();
    bool ended = false;
    while (!ended && timer.elapsed() < 60000) {
        char bytes[4096];
        const ssize_t n = ::read(answers[0], bytes, sizeof bytes);
        if (n > 0)
            taken += n;
        ended = n == 0;
        terminal += pty.take(10);
    }
    ::close(answers[0]);
    QVERIFY(ended);
    QVERIFY(process.waitForFinished(TestWaitMs));
    QCOMPARE(process.exitCode(), 0);
    QCOMPARE(taken, qint64(line(Outcome::CpfValid, "123.456.789-09").size()) * 40000);
    for (QByteArray more = pty.take(TestWaitMs); !more.isEmpty(); more = pty.take(0))
        terminal += more;

    QVERIFY2(terminal.count('\r') >= 3, terminal.constData());
    QVERIFY2(terminal.startsWith('\r'), terminal.constData());
    QCOMPARE(terminal.count('\n'), 1);
    QVERIFY2(terminal.endsWith('\n'), terminal.constData());
    // Updates while reading tell the time left; the last, at 100%, is
    // shorter and must cover them whole.
    QVERIFY2(terminal.contains(", faltam "), terminal.constData());
    const QByteArrayList shown = screen(terminal);
    QCOMPARE(shown.size(), 2);
    QCOMPARE(shown[1], QByteArray());
    const QByteArray last = terminal.mid(terminal.lastIndexOf('\r') + 1).chopped(1).trimmed();
    QVERIFY2(last.contains("(100%)") && !last.contains("faltam"), last.constData());
    QCOMPARE(shown[0].trimmed(), last);
#endif
}

void TestTerminal::progressEndedBeforeWhatFollows_data()
{
    QTest::addColumn<int>("signal");
#ifndef Q_OS_WIN
    QTest::newRow("SIGINT") << int(SIGINT);
    QTest::newRow("SIGTERM") << int(SIGTERM);
#endif
}

// A run stopped while its progress line is on the terminal closes that line
// before the summary and the message: neither starts in its middle.
void TestTerminal::progressEndedBeforeWhatFollows()
{
#ifdef Q_OS_WIN
    QSKIP("a pseudo-terminal is for Unix; Windows has consoles, which the suite does not open");
#else
    QFETCH(int, signal);
    Pty pty;
    QVERIFY(pty.open());
    QProcess process;
    process.setProcessEnvironment(withoutDisplay());
    const int slave = pty.slave;
    process.setChildProcessModifier([slave] { ::dup2(slave, STDERR_FILENO); });
    process.start(QStringLiteral(VALIDADOR_PROGRAM),
                  { QStringLiteral("--check"), QStringLiteral("--progress"),
                    QStringLiteral("--summary") });
    QVERIFY(process.waitForStarted(TestWaitMs));
    // Lines keep coming until an update is on the terminal; the input
    // stays open, as a slow writer's would.
    QByteArray terminal;
    QElapsedTimer timer;
    timer.start();
    while (!terminal.contains("\rlidos ") && timer.elapsed() < 10 * TestWaitMs) {
        process.write(cpfLines(10));
        process.waitForBytesWritten(TestWaitMs);
        process.readAllStandardOutput();
        terminal += pty.take(20);
    }
    QVERIFY2(terminal.contains("\rlidos "), terminal.constData());
    QCOMPARE(terminal.count('\n'), 0);
    ::kill(pid_t(process.processId()), signal);
    QVERIFY(process.waitForFinished(10 * TestWaitMs));
    QCOMPARE(process.exitCode(), 128 + signal);
    for (QByteArray more = pty.take(TestWaitMs); !more.isEmpty(); more = pty.take(0))
        terminal += more;

    const QByteArrayList shown = screen(terminal);
    QVERIFY2(shown.size() > 3, terminal.constData());
    QVERIFY2(shown[0].startsWith("lidos ") && !shown[0].contains('\t'), terminal.constData());
    QVERIFY2(shown[1].startsWith("Erro\t"), terminal.constData());
    QVERIFY2(terminal.endsWith("\nvalidador: interrompido\n"), terminal.constData());
#endif
}

void TestTerminal::timeLeft_data()
{
    QTest::addColumn<double>("seconds");
    QTest::addColumn<QByteArray>("shown");

    QTest::newRow("seconds") << 42.0 << QByteArray("faltam 42 s");
    QTest::newRow("59.6 s is a minute") << 59.6 << QByteArray("faltam 1 min 0 s");
    QTest::newRow("minutes and seconds") << 754.0 << QByteArray("faltam 12 min 34 s");
    QTest::newRow("3599.6 s is an hour") << 3599.6 << QByteArray("faltam 1 h 0 min");
    QTest::newRow("8 h 20 min") << 30000.0 << QByteArray("faltam 8 h 20 min");
    QTest::newRow("a day and more") << 90061.0 << QByteArray("faltam 25 h 1 min");
}

// The message itself, as the progress line ends with it.
void TestTerminal::timeLeft()
{
    QFETCH(double, seconds);
    QFETCH(QByteArray, shown);
    const std::string message = Messages::progress(1 << 20, 1000, 1024, true, 2 << 20, seconds);
    QVERIFY2(QByteArray::fromStdString(message).endsWith(shown), message.c_str());
}

// Every time left, a minute's worth of seconds at most and an hour's worth
// of minutes at most, and what it says is the time rounded.
void TestTerminal::timeLeftNeverPast59()
{
    const QRegularExpression form(QStringLiteral(
            "faltam (?:(\\d+) h (\\d+) min|(\\d+) min (\\d+) s|(\\d+) s)$"));
    for (double seconds = 0; seconds < 200000; seconds += 7.7) {
        const QString message = QString::fromStdString(
                Messages::progress(1 << 20, 1000, 1024, true, 2 << 20, seconds));
        const QRegularExpressionMatch match = form.match(message);
        QVERIFY2(match.hasMatch(), qPrintable(message));
        const auto part = [&match](int i) { return match.captured(i).toLongLong(); };
        const long long rounded = static_cast<long long>(seconds + 0.5);
        if (!match.captured(1).isEmpty()) {
            QVERIFY2(part(2) < 60, qPrintable(message));
            QCOMPARE(part(1) * 3600 + part(2) * 60, rounded / 60 * 60);
        } else if (!match.captured(3).isEmpty()) {
            QVERIFY2(part(3) < 60 && part(4) < 60, qPrintable(message));
            QCOMPARE(part(3) * 60 + part(4), rounded);
        } else {
            QVERIFY2(part(5) < 60, qPrintable(message));
            QCOMPARE(part(5), rounded);
        }
    }
}

QTEST_GUILESS_MAIN(TestTerminal)
#include "tst_terminal.moc"
