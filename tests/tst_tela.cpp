// SPDX-License-Identifier: MIT
// The program started for its window where the window cannot be shown: one
// line that names what was asked for and could not be had, and how to check
// numbers without a window, then status 1. On Windows, where there is one
// platform, a platform of another name; and Qt's own messages, which never
// reach the console the window program was started from.

#include "testwait.h"

#include <QFileInfo>
#include <QProcess>
#include <QProcessEnvironment>
#include <QSocketNotifier>
#include <QTest>

#ifdef Q_OS_WIN
#  include <windows.h>
#endif

#ifdef Q_OS_LINUX
#  include <sys/socket.h>
#  include <sys/un.h>
#  include <unistd.h>

#  include <cstddef>
#  include <cstring>
#endif

namespace {

// An X display number that nothing on this machine listens on.
int freeDisplayNumber()
{
    int number = 90;
    while (QFileInfo::exists(QStringLiteral("/tmp/.X11-unix/X%1").arg(number)))
        ++number;
    return number;
}

// Nothing to show a window on, whatever the suite runs under.
QProcessEnvironment withoutDisplay()
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    for (const char *name : { "DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM" })
        environment.remove(QString::fromLatin1(name));
    return environment;
}

struct Started
{
    bool finished = false;
    int exitCode = -1;
    QByteArray out;
    QByteArray err;
};

// The program that opens the window: on Windows the window program itself,
// whose standard error the console twin does not hand on.
QString windowProgram()
{
#ifdef Q_OS_WIN
    return QStringLiteral(VALIDADOR_WINDOW_PROGRAM);
#else
    return QStringLiteral(VALIDADOR_PROGRAM);
#endif
}

// Runs the program for its window, serving events meanwhile.
Started start(const QStringList &arguments, const QProcessEnvironment &environment)
{
    QProcess process;
    process.setProcessEnvironment(environment);
    process.start(windowProgram(), arguments);
    Started started;
    started.finished = QTest::qWaitFor(
            [&process] { return process.state() == QProcess::NotRunning; }, 10 * TestWaitMs);
    if (!started.finished) {
        process.kill();
        process.waitForFinished();
        return started;
    }
    started.exitCode = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    started.out = process.readAllStandardOutput();
    started.err = process.readAllStandardError();
#ifdef Q_OS_WIN
    // The C runtime writes the standard error in text mode there.
    started.err.replace("\r\n", "\n");
#endif
    return started;
}

constexpr char Alternative[] =
        "; para verificar números sem janela, use validador --check [TEXTO...]\n";

} // namespace

class TestTela : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();

    void namesWhatCannotBeHad_data();
    void namesWhatCannotBeHad();
    void listsThePlatformsThatExist_data();
    void listsThePlatformsThatExist();
    void anXDisplayThatDoesNotAnswerAsOne();
    void qtMessagesStayOffTheConsole_data();
    void qtMessagesStayOffTheConsole();
};

void TestTela::init()
{
#ifdef Q_OS_WIN
    if (QTest::currentTestFunction() == QByteArrayLiteral("listsThePlatformsThatExist")
        || QTest::currentTestFunction() == QByteArrayLiteral("qtMessagesStayOffTheConsole"))
        return;
#endif
#if !defined(Q_OS_UNIX) || defined(Q_OS_DARWIN)
    QSKIP("Only X11 and Wayland systems can be without a screen for the window");
#endif
}

void TestTela::namesWhatCannotBeHad_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QStringList>("environment");
    QTest::addColumn<QByteArray>("reason");

    const QString free = QStringLiteral(":%1").arg(freeDisplayNumber());
    const QByteArray notOpened = "não foi possível abrir a tela '" + free.toUtf8() + "'";
    const QByteArray nothing = "não há tela onde abrir a janela";

    QTest::newRow("nothing named") << QStringList() << QStringList() << nothing;
    QTest::newRow("nothing named, Qt's options")
            << QStringList{ "-style", "fusion", "-reverse" } << QStringList() << nothing;
    QTest::newRow("X11 asked for, no display named")
            << QStringList() << QStringList{ "QT_QPA_PLATFORM=xcb" } << nothing;
    QTest::newRow("an X display that nothing listens on")
            << QStringList() << QStringList{ "DISPLAY=" + free } << notOpened;
    QTest::newRow("the same as -display")
            << QStringList{ "-display", free } << QStringList{ "DISPLAY=:0" } << notOpened;
    QTest::newRow("X11 asked for, its display not there")
            << QStringList{ "-platform", "xcb" } << QStringList{ "DISPLAY=" + free } << notOpened;
    QTest::newRow("a Wayland display that nothing listens on")
            << QStringList() << QStringList{ "WAYLAND_DISPLAY=validador-nenhum" }
            << QByteArray("não foi possível abrir a tela Wayland 'validador-nenhum'");
    QTest::newRow("neither display there: the X one is named")
            << QStringList()
            << QStringList{ "DISPLAY=" + free, "WAYLAND_DISPLAY=validador-nenhum" } << notOpened;
}

void TestTela::namesWhatCannotBeHad()
{
    QFETCH(QStringList, arguments);
    QFETCH(QStringList, environment);
    QFETCH(QByteArray, reason);

    QProcessEnvironment env = withoutDisplay();
    for (const QString &setting : std::as_const(environment))
        env.insert(setting.section(u'=', 0, 0), setting.section(u'=', 1));
    const Started started = start(arguments, env);
    QVERIFY(started.finished);
    QCOMPARE(started.out, QByteArray());
    QCOMPARE(started.err, "validador: " + reason + Alternative);
    QCOMPARE(started.exitCode, 1);
}

void TestTela::listsThePlatformsThatExist_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QString>("platform");

    QTest::newRow("QT_QPA_PLATFORM") << QStringList() << QStringLiteral("nenhuma");
    QTest::newRow("-platform") << QStringList{ "-platform", "nenhuma" } << QString();
    QTest::newRow("with options") << QStringList() << QStringLiteral("nenhuma:size=10x10");
}

void TestTela::listsThePlatformsThatExist()
{
    QFETCH(QStringList, arguments);
    QFETCH(QString, platform);

    QProcessEnvironment env = withoutDisplay();
    if (!platform.isEmpty())
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), platform);
    const Started started = start(arguments, env);
    QVERIFY(started.finished);
    QCOMPARE(started.exitCode, 1);
    const QByteArray prefix = "validador: a plataforma 'nenhuma' não existe (há: ";
    QVERIFY2(started.err.startsWith(prefix), started.err.constData());
    QVERIFY2(started.err.endsWith(QByteArray(")") + Alternative), started.err.constData());
    QByteArray list = started.err.mid(prefix.size());
    list.truncate(list.indexOf(')'));
    const QByteArrayList names = list.split(',');
    // What the suite itself runs on is there, named once, in order.
#ifdef Q_OS_WIN
    QVERIFY2(list.contains("windows"), list.constData());
#else
    QVERIFY2(list.contains("offscreen"), list.constData());
    QVERIFY2(list.contains("xcb"), list.constData());
#endif
    QByteArrayList trimmed;
    for (const QByteArray &name : names)
        trimmed << name.trimmed();
    QByteArrayList sorted = trimmed;
    std::sort(sorted.begin(), sorted.end());
    sorted.erase(std::unique(sorted.begin(), sorted.end()), sorted.end());
    QCOMPARE(trimmed, sorted);
}

// Something listens where the X display should be, but closes every
// connection: the display is found, Qt fails on it, and the line names it.
void TestTela::anXDisplayThatDoesNotAnswerAsOne()
{
#ifndef Q_OS_LINUX
    QSKIP("Only Linux has the abstract sockets that X clients try first");
#else
    const int number = freeDisplayNumber();
    const QByteArray name = "/tmp/.X11-unix/X" + QByteArray::number(number);
    const int fake = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
    QVERIFY(fake >= 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    std::memcpy(address.sun_path + 1, name.constData(), size_t(name.size()));
    const auto length = socklen_t(offsetof(sockaddr_un, sun_path) + 1 + name.size());
    QCOMPARE(::bind(fake, reinterpret_cast<const sockaddr *>(&address), length), 0);
    QCOMPARE(::listen(fake, 8), 0);
    QSocketNotifier incoming(qintptr(fake), QSocketNotifier::Read);
    connect(&incoming, &QSocketNotifier::activated, this, [fake] {
        for (int client; (client = ::accept4(fake, nullptr, nullptr, SOCK_CLOEXEC)) >= 0;)
            ::close(client);
    });

    QProcessEnvironment env = withoutDisplay();
    env.insert(QStringLiteral("DISPLAY"), QStringLiteral(":%1").arg(number));
    const Started started = start({}, env);
    ::close(fake);
    QVERIFY(started.finished);
    QCOMPARE(started.exitCode, 1);
    QCOMPARE(started.out, QByteArray());
    // Only the last line is ours; Qt's own warnings may come before it.
    const QByteArray last = started.err.mid(started.err.lastIndexOf('\n', -2) + 1);
    QCOMPARE(last,
             "validador: não foi possível abrir a tela ':" + QByteArray::number(number) + "'"
                     + Alternative);
#endif
}

void TestTela::qtMessagesStayOffTheConsole_data()
{
    QTest::addColumn<QString>("forceStderr");
    QTest::addColumn<bool>("debug");

    // Windows.sh's prefix tells Qt to log to the standard error; a user's
    // Windows does not. Neither way may Qt's messages reach the console.
    QTest::newRow("as on a user's Windows") << QString() << false;
    QTest::newRow("QT_FORCE_STDERR_LOGGING") << QStringLiteral("1") << false;
    QTest::newRow("VALIDADOR_DEBUG") << QString() << true;
}

// The window program, its Qt messages on (every category's debug lines),
// open until its window is there: nothing on its standard error, unless
// VALIDADOR_DEBUG asks for them there.
void TestTela::qtMessagesStayOffTheConsole()
{
#ifndef Q_OS_WIN
    QSKIP("On Windows only: the window program leaves its console there");
#else
    QFETCH(QString, forceStderr);
    QFETCH(bool, debug);

    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.remove(QStringLiteral("QT_FORCE_STDERR_LOGGING"));
    env.remove(QStringLiteral("VALIDADOR_DEBUG"));
    if (!forceStderr.isEmpty())
        env.insert(QStringLiteral("QT_FORCE_STDERR_LOGGING"), forceStderr);
    if (debug)
        env.insert(QStringLiteral("VALIDADOR_DEBUG"), QStringLiteral("1"));
    env.insert(QStringLiteral("QT_LOGGING_RULES"), QStringLiteral("*.debug=true"));
    QProcess process;
    process.setProcessEnvironment(env);
    process.start(windowProgram(), {});
    QVERIFY(process.waitForStarted());
    const DWORD id = DWORD(process.processId());
    const auto hasWindow = [id] {
        struct Search
        {
            DWORD id;
            bool found;
        } search{ id, false };
        EnumWindows(
                [](HWND window, LPARAM data) -> BOOL {
                    auto *s = reinterpret_cast<Search *>(data);
                    DWORD owner = 0;
                    GetWindowThreadProcessId(window, &owner);
                    if (owner == s->id && IsWindowVisible(window))
                        s->found = true;
                    return !s->found;
                },
                reinterpret_cast<LPARAM>(&search));
        return search.found;
    };
    const bool shown = QTest::qWaitFor(hasWindow, 10 * TestWaitMs);
    process.kill();
    process.waitForFinished();
    QVERIFY(shown);
    const QByteArray err = process.readAllStandardError();
    if (debug)
        QVERIFY2(err.contains("qt."), err.constData());
    else
        QVERIFY2(err.isEmpty(), err.constData());
#endif
}

QTEST_GUILESS_MAIN(TestTela)
#include "tst_tela.moc"
