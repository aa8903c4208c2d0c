// SPDX-License-Identifier: MIT
// The program's command line, run as a child process with no display at
// all: --help, --version, --check on arguments and on standard input, the
// exit statuses, and the window started where there is nowhere to show it.

#include "LinhaDeComando.h"
#include "childprocess.h"
#include "textosdeexemplo.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QFileInfo>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>
#include <QTest>

#include <cstring>
#include <iterator>
#include <vector>

#ifdef Q_OS_WIN
#  include <qt_windows.h>

#  include <cwchar>
#else
#  include <netinet/in.h>
#  include <sys/ioctl.h>
#  include <sys/socket.h>
#  include <unistd.h>
#endif


Q_DECLARE_METATYPE(std::vector<const char *>)

#ifndef Q_OS_WIN
// A TCP connection on the loopback: what is written at `writer` is read at
// `reader`, which a child takes as its standard input.
bool connectedPair(int &writer, int &reader)
{
    const int listener = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (listener < 0)
        return false;
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    const bool listening = ::bind(listener, reinterpret_cast<sockaddr *>(&address), sizeof address) == 0
            && ::listen(listener, 1) == 0
            && ::getsockname(listener, reinterpret_cast<sockaddr *>(&address), &length) == 0;
    writer = listening ? ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0) : -1;
    if (writer >= 0 && ::connect(writer, reinterpret_cast<sockaddr *>(&address), sizeof address) == 0)
        reader = ::accept4(listener, nullptr, nullptr, SOCK_CLOEXEC);
    ::close(listener);
    return writer >= 0 && reader >= 0;
}

// Whether the child has taken everything written to it so far.
bool allTaken(int reader)
{
    int unread = -1;
    return ::ioctl(reader, FIONREAD, &unread) == 0 && unread == 0;
}

// Closes the connection with a reset rather than an end.
void reset(int writer)
{
    const linger now = { 1, 0 };
    ::setsockopt(writer, SOL_SOCKET, SO_LINGER, &now, sizeof now);
    ::close(writer);
}
#endif

class TestLinhaDeComando : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void helpAndVersion_data();
    void helpAndVersion();
    void helpIsInPortuguese();

    void checkArgument_data();
    void checkArgument();
    void checkStandardInput_data();
    void checkStandardInput();
    void checkEveryArgumentInOrder();
    void textsAfterTheEndOfOptions();
    void linesOfStandardInput_data();
    void linesOfStandardInput();

    void argumentBytesAreKeptAsGiven();

    void usageErrors_data();
    void usageErrors();
    void unreadableInput();
    void unwritableOutput_data();
    void unwritableOutput();
    void answersBeforeAReadErrorAreKept();
    void answersBeforeAPendingReadError_data();
    void answersBeforeAPendingReadError();
    void aMarkReadOnItsOwn();
    void aTextThatLooksLikeAnOption();
    void helpLinesFitATerminal_data();
    void helpLinesFitATerminal();
    void helpOrVersionThatCannotBeWritten_data();
    void helpOrVersionThatCannotBeWritten();
    void manualPageHoldsEveryOption();

    void windowProgramRunsTheCommandLine_data();
    void windowProgramRunsTheCommandLine();
    void windowProgramWithNothingRedirected_data();
    void windowProgramWithNothingRedirected();

    void windowWithoutADisplay_data();
    void windowWithoutADisplay();
    void argumentsPickTheWindowOrTheCommandLine_data();
    void argumentsPickTheWindowOrTheCommandLine();
};

void TestLinhaDeComando::helpAndVersion_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QByteArray>("shown");

    QTest::newRow("--help") << QStringList{ "--help" } << QByteArray("--check");
    QTest::newRow("-h") << QStringList{ "-h" } << QByteArray("--version");
    QTest::newRow("--help-all") << QStringList{ "--help-all" } << QByteArray("-platform");
    QTest::newRow("--help after --check")
            << QStringList{ "--check", "--help" } << QByteArray("--check");
    QTest::newRow("--version") << QStringList{ "--version" }
                               << QByteArray("validador " VALIDADOR_VERSION "\n");
    QTest::newRow("-v") << QStringList{ "-v" } << QByteArray("validador " VALIDADOR_VERSION "\n");
}

void TestLinhaDeComando::helpAndVersion()
{
    QFETCH(QStringList, arguments);
    QFETCH(QByteArray, shown);

    const Run result = run(arguments);
    QCOMPARE(result.exitCode, 0);
    QVERIFY2(result.out.contains(shown), result.out.constData());
    QCOMPARE(result.err, QByteArray());
    if (shown.startsWith("validador "))
        QCOMPARE(result.out, shown);
}

void TestLinhaDeComando::helpIsInPortuguese()
{
    const Run result = run({ QStringLiteral("--help") });
    QCOMPARE(result.exitCode, 0);
    const QString help = QString::fromUtf8(result.out);
    QVERIFY2(help.startsWith(QStringLiteral("Uso: validador ")), qPrintable(help));
    for (const QString &part : { QStringLiteral("Op\u00e7\u00f5es:"), QStringLiteral("Argumentos:"),
                                 QStringLiteral("Mostra esta ajuda."),
                                 QStringLiteral("entrada padr\u00e3o"), QStringLiteral("TEXTO") })
        QVERIFY2(help.contains(part), qPrintable(part));
    QVERIFY(!help.contains(QStringLiteral("Displays")));
}

void TestLinhaDeComando::checkArgument_data()
{
    addSampleTexts();
}

// Each text as the only argument, its bytes exactly as given.
void TestLinhaDeComando::checkArgument()
{
    QFETCH(QString, text);
    QFETCH(Outcome, outcome);
    if (text.contains(QChar(0)))
        QSKIP("An argument cannot hold NUL");

    const Run result = run({ QStringLiteral("--check"), text });
    QCOMPARE(result.out, line(outcome, text.toUtf8()));
    QCOMPARE(result.err, QByteArray());
    QCOMPARE(result.exitCode, valid(outcome) ? 0 : 1);
}

void TestLinhaDeComando::checkStandardInput_data()
{
    addSampleTexts();
}

void TestLinhaDeComando::checkStandardInput()
{
    QFETCH(QString, text);
    QFETCH(Outcome, outcome);

    const Run result = run({ QStringLiteral("--check") }, text.toUtf8() + '\n');
    QCOMPARE(result.out, line(outcome, text.toUtf8()));
    QCOMPARE(result.err, QByteArray());
    QCOMPARE(result.exitCode, valid(outcome) ? 0 : 1);
}

void TestLinhaDeComando::checkEveryArgumentInOrder()
{
    const QStringList valid = { QStringLiteral("123.456.789-09"), QStringLiteral("11222333000181"),
                                QStringLiteral("12.ABC.345/01DE-35") };
    Run result = run(QStringList{ QStringLiteral("--check") } + valid);
    QCOMPARE(result.exitCode, 0);
    QCOMPARE(result.out,
             line(Outcome::CpfValid, "123.456.789-09") + line(Outcome::CnpjValid, "11222333000181")
                     + line(Outcome::CnpjValid, "12.ABC.345/01DE-35"));

    // One text that is not valid is enough for status 1; every one is answered.
    result = run(QStringList{ QStringLiteral("--check") } + valid + QStringList{ QString() });
    QCOMPARE(result.exitCode, 1);
    QCOMPARE(result.out.count('\n'), 4);
    QVERIFY(result.out.endsWith("Erro\t\n"));
}

void TestLinhaDeComando::textsAfterTheEndOfOptions()
{
    const Run result = run({ QStringLiteral("--check"), QStringLiteral("--"),
                             QStringLiteral("-123.456.789-09"), QStringLiteral("--help") });
    QCOMPARE(result.out,
             line(Outcome::CpfValid, "-123.456.789-09") + line(Outcome::NoDigit, "--help"));
    QCOMPARE(result.exitCode, 1);
}

void TestLinhaDeComando::linesOfStandardInput_data()
{
    QTest::addColumn<QByteArray>("input");
    QTest::addColumn<QByteArray>("output");
    QTest::addColumn<int>("exitCode");

    const QByteArray cpf = "123.456.789-09";
    const QByteArray cnpj = "11.222.333/0001-81";
    QTest::newRow("no input at all") << QByteArray() << QByteArray() << 0;
    QTest::newRow("LF line ends") << cpf + '\n' + cnpj + '\n'
                                  << line(Outcome::CpfValid, cpf) + line(Outcome::CnpjValid, cnpj)
                                  << 0;
    QTest::newRow("CRLF line ends")
            << cpf + "\r\n" + cnpj + "\r\n"
            << line(Outcome::CpfValid, cpf) + line(Outcome::CnpjValid, cnpj) << 0;
    QTest::newRow("last line without LF")
            << cpf + '\n' + cnpj << line(Outcome::CpfValid, cpf) + line(Outcome::CnpjValid, cnpj)
            << 0;
    QTest::newRow("one line without LF") << cnpj << line(Outcome::CnpjValid, cnpj) << 0;
    QTest::newRow("an empty line between") << cpf + "\n\n" + cnpj + '\n'
                                           << line(Outcome::CpfValid, cpf)
                    + line(Outcome::NoDigit, "") + line(Outcome::CnpjValid, cnpj)
                                           << 1;
    QTest::newRow("only a LF") << QByteArray("\n") << line(Outcome::NoDigit, "") << 1;
    QTest::newRow("only a CRLF") << QByteArray("\r\n") << line(Outcome::NoDigit, "") << 1;
    QTest::newRow("a CR elsewhere is text")
            << QByteArray("123\r456.789-09\n") << line(Outcome::CpfValid, "123\r456.789-09") << 0;
    // Not FF FE: at the start of the input that is UTF-16's mark.
    QTest::newRow("invalid UTF-8 kept as it is")
            << QByteArray("\xff\xff") + cpf + "\xc3\n"
            << line(Outcome::CpfValid, QByteArray("\xff\xff") + cpf + "\xc3") << 0;
    QTest::newRow("invalid UTF-8 cuts an alphanumeric CNPJ") << QByteArray("12ABC\x80"
                                                                           "34501DE35\n")
                                                             << line(Outcome::CpfNotValid,
                                                                     "12ABC\x80"
                                                                     "34501DE35")
                                                             << 1;
    QTest::newRow("NUL inside a line")
            << QByteArray("123.456.789-09\0x\n", 17)
            << line(Outcome::CpfValid, QByteArray("123.456.789-09\0x", 16)) << 0;

    // Lines far longer than any buffer of the program, between short ones.
    QByteArray longLine(6 << 20, 'a');
    longLine.replace(3 << 20, cpf.size(), cpf);
    QTest::newRow("a line of 6 MiB") << cnpj + '\n' + longLine + '\n' + cpf
                                     << line(Outcome::CnpjValid, cnpj)
                    + line(Outcome::CpfValid, longLine) + line(Outcome::CpfValid, cpf)
                                     << 0;
    QByteArray longCrLf = longLine;
    longCrLf[longCrLf.size() - 1] = '\r';
    QTest::newRow("a line of 6 MiB with CRLF, then no LF")
            << longCrLf + '\n' + longLine
            << line(Outcome::CpfValid, longCrLf.chopped(1)) + line(Outcome::CpfValid, longLine)
            << 0;
}

void TestLinhaDeComando::linesOfStandardInput()
{
    QFETCH(QByteArray, input);
    QFETCH(QByteArray, output);
    QFETCH(int, exitCode);

    const Run result = run({ QStringLiteral("--check") }, input);
    QCOMPARE(result.out.size(), output.size());
    QVERIFY(result.out == output);
    QCOMPARE(result.err, QByteArray());
    QCOMPARE(result.exitCode, exitCode);
}

// Bytes that are not UTF-8 reach the program only through a shell: the
// test's launcher takes arguments as text.
void TestLinhaDeComando::argumentBytesAreKeptAsGiven()
{
#ifdef Q_OS_WIN
    QSKIP("Windows passes arguments as UTF-16 text, never as bytes");
#else
    QProcess process;
    process.setProcessEnvironment(withoutDisplay());
    process.start(QStringLiteral("/bin/sh"),
                  { QStringLiteral("-c"),
                    QStringLiteral("exec \"$0\" --check \"$(printf '\\377\\376')123.456.789-09\" "
                                   "\"$(printf '12ABC\\20034501DE35')\""),
                    QStringLiteral(VALIDADOR_PROGRAM) });
    QVERIFY(process.waitForFinished(TestWaitMs));
    QCOMPARE(process.readAllStandardError(), QByteArray());
    QCOMPARE(process.readAllStandardOutput(),
             line(Outcome::CpfValid, "\xff\xfe"
                                     "123.456.789-09")
                     + line(Outcome::CpfNotValid, "12ABC\x80"
                                                  "34501DE35"));
    QCOMPARE(process.exitCode(), 1);
#endif
}

void TestLinhaDeComando::usageErrors_data()
{
    QTest::addColumn<QStringList>("arguments");

    QTest::newRow("unknown long option") << QStringList{ "--bogus" };
    QTest::newRow("unknown short option") << QStringList{ "-x" };
    QTest::newRow("unknown option beside --check") << QStringList{ "--check", "--bogus", "1" };
    QTest::newRow("a value for --check") << QStringList{ "--check=123" };
    QTest::newRow("a text without --check") << QStringList{ "123.456.789-09" };
    QTest::newRow("the end of options alone") << QStringList{ "--" };
    QTest::newRow("Qt's option on the command line") << QStringList{ "--check", "-style", "x" };

    QTest::newRow("--column without --csv") << QStringList{ "--check", "--column", "1" };
    QTest::newRow("--delimiter without --csv") << QStringList{ "--delimiter", ";" };
    QTest::newRow("--no-header without --csv") << QStringList{ "--json", "--no-header" };
    QTest::newRow("--csv without --column") << QStringList{ "--csv" };
    QTest::newRow("--csv with a text") << QStringList{ "--csv", "--column", "1", "123" };
    QTest::newRow("--csv with a text after --")
            << QStringList{ "--csv", "--column", "1", "--", "123" };
    QTest::newRow("--column without its value") << QStringList{ "--csv", "--column" };
    QTest::newRow("--column 0") << QStringList{ "--csv", "--column", "0" };
    QTest::newRow("--column 0 --no-header") << QStringList{ "--csv", "--column", "0", "--no-header" };
    QTest::newRow("--column=00 --no-header") << QStringList{ "--no-header", "--csv", "--column=00" };
    QTest::newRow("--column empty") << QStringList{ "--csv", "--column=" };
    QTest::newRow("a column name without a header")
            << QStringList{ "--csv", "--no-header", "--column", "doc" };
    QTest::newRow("--delimiter of two characters")
            << QStringList{ "--csv", "--column", "1", "--delimiter", ";;" };
    QTest::newRow("--delimiter a quote")
            << QStringList{ "--csv", "--column", "1", "--delimiter", "\"" };
    QTest::newRow("--delimiter CR") << QStringList{ "--csv", "--column", "1", "--delimiter", "\r" };
    QTest::newRow("--delimiter LF") << QStringList{ "--csv", "--column", "1", "--delimiter", "\n" };
    QTest::newRow("--delimiter not ASCII")
            << QStringList{ "--csv", "--column", "1", "--delimiter", QString::fromUtf8("\u00a7") };
    QTest::newRow("--delimiter empty") << QStringList{ "--csv", "--column", "1", "--delimiter=" };
    QTest::newRow("--no-progress alone") << QStringList{ "--no-progress" };
    QTest::newRow("a value for --json") << QStringList{ "--json=yes" };
    QTest::newRow("a value for --summary") << QStringList{ "--summary=1" };
}

void TestLinhaDeComando::usageErrors()
{
    QFETCH(QStringList, arguments);
    const Run result = run(arguments, "123.456.789-09\n");
    QCOMPARE(result.exitCode, 2);
    QCOMPARE(result.out, QByteArray());
    QVERIFY2(oneMessage(result.err), result.err.constData());
}

void TestLinhaDeComando::unreadableInput()
{
#ifdef Q_OS_WIN
    QSKIP("Windows opens no folder as a file");
#endif
    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    QProcess process;
    process.setProcessEnvironment(withoutDisplay());
    process.setStandardInputFile(folder.path());
    process.start(QStringLiteral(VALIDADOR_PROGRAM), { QStringLiteral("--check") });
    QVERIFY(process.waitForFinished(TestWaitMs));
    QCOMPARE(process.exitStatus(), QProcess::NormalExit);
    QCOMPARE(process.exitCode(), 2);
    QCOMPARE(process.readAllStandardOutput(), QByteArray());
    const QByteArray err = process.readAllStandardError();
    QVERIFY2(oneMessage(err), err.constData());
}

// Answers that cannot be written are a failure, not a success: /dev/full
// refuses every write, as a pipe whose reader has gone does on Windows
// (elsewhere that pipe ends the program by SIGPIPE, as it does any other).
void TestLinhaDeComando::unwritableOutput_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QByteArray>("input"); // written to standard input

    QTest::newRow("an argument") << QStringList{ "--check", "12345678909" } << QByteArray();
    const QByteArray lines = "123.456.789-09\n\xc3\xa9\n";
    QTest::newRow("--check") << QStringList{ "--check" } << lines;
    QTest::newRow("--json") << QStringList{ "--json" } << lines;
    QTest::newRow("--csv") << QStringList{ "--csv", "--column", "1" } << "doc\n" + lines;
    QTest::newRow("--csv --json") << QStringList{ "--csv", "--json", "--column", "1" } << "doc\n" + lines;
}

void TestLinhaDeComando::unwritableOutput()
{
    QFETCH(QStringList, arguments);
    QFETCH(QByteArray, input);
    QProcess process;
    process.setProcessEnvironment(withoutDisplay());
#ifdef Q_OS_WIN
    HANDLE readEnd = nullptr;
    HANDLE writeEnd = nullptr;
    SECURITY_ATTRIBUTES inherited = { sizeof(SECURITY_ATTRIBUTES), nullptr, TRUE };
    QVERIFY(CreatePipe(&readEnd, &writeEnd, &inherited, 0));
    CloseHandle(readEnd);
    process.setCreateProcessArgumentsModifier([writeEnd](QProcess::CreateProcessArguments *args) {
        args->startupInfo->dwFlags |= STARTF_USESTDHANDLES;
        args->startupInfo->hStdOutput = writeEnd;
        args->inheritHandles = true;
    });
#else
    process.setStandardOutputFile(QStringLiteral("/dev/full"));
#endif
    process.start(QStringLiteral(VALIDADOR_PROGRAM), arguments);
    QVERIFY(process.waitForStarted(TestWaitMs));
    process.write(input);
    process.closeWriteChannel();
    const bool finished = process.waitForFinished(TestWaitMs);
#ifdef Q_OS_WIN
    CloseHandle(writeEnd);
#endif
    QVERIFY(finished);
    QCOMPARE(process.exitStatus(), QProcess::NormalExit);
    QCOMPARE(process.exitCode(), 2);
    const QByteArray err = process.readAllStandardError();
    QVERIFY2(oneMessage(err), err.constData());
    // The system's reason, never its word for no error at all.
#ifdef Q_OS_WIN
    const QByteArray reason = "o outro lado do pipe foi fechado";
#else
    const QByteArray reason = "n\xc3\xa3o h\xc3\xa1 mais espa\xc3\xa7o no dispositivo";
#endif
    QCOMPARE(err, "validador: n\xc3\xa3o foi poss\xc3\xadvel escrever na sa\xc3\xad"
                  "da padr\xc3\xa3o: "
                    + reason + '\n');
}

// Standard input that fails part way, as a connection that the other end
// resets: the answers to the lines read before it are still written, then
// the reason, and the status says the input could not be read.
void TestLinhaDeComando::answersBeforeAReadErrorAreKept()
{
#ifdef Q_OS_WIN
    QSKIP("Windows gives a program's standard input no way to fail part way through");
#else
    int writer = -1, reader = -1;
    QVERIFY(connectedPair(writer, reader));

    QProcess process;
    process.setProcessEnvironment(withoutDisplay());
    process.setChildProcessModifier([reader] { ::dup2(reader, STDIN_FILENO); });
    process.start(QStringLiteral(VALIDADOR_PROGRAM), { QStringLiteral("--check") });
    QVERIFY(process.waitForStarted(TestWaitMs));

    const QByteArray lines = "123.456.789-09\n11.222.333/0001-81\n";
    QCOMPARE(::write(writer, lines.constData(), size_t(lines.size())), ssize_t(lines.size()));
    // Once the program has taken both lines, the writer resets the
    // connection instead of closing it.
    QVERIFY(QTest::qWaitFor([reader] { return allTaken(reader); }));
    reset(writer);

    const bool finished = process.waitForFinished(TestWaitMs);
    ::close(reader);
    QVERIFY(finished);
    QCOMPARE(process.exitStatus(), QProcess::NormalExit);
    QCOMPARE(process.readAllStandardOutput(),
             line(Outcome::CpfValid, "123.456.789-09")
                     + line(Outcome::CnpjValid, "11.222.333/0001-81"));
    const QByteArray err = process.readAllStandardError();
    QVERIFY2(oneMessage(err), err.constData());
    QCOMPARE(process.exitCode(), 2);
#endif
}

void TestLinhaDeComando::answersBeforeAPendingReadError_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QByteArray>("output");
    QTest::newRow("--check") << QStringList{ "--check" }
                             << line(Outcome::CpfValid, "123.456.789-09")
                                    + line(Outcome::CnpjValid, "11.222.333/0001-81");
    QTest::newRow("--csv") << QStringList{ "--csv", "--column", "1", "--no-header" }
                           << QByteArray("123.456.789-09,CPF Verdadeiro\n"
                                         "11.222.333/0001-81,CNPJ Verdadeiro\n");
}

// The lines and the reset that follows them are all there before the
// program reads at all: the lines are answered, the record the reset cut
// short is not, and the status says the input could not be read.
void TestLinhaDeComando::answersBeforeAPendingReadError()
{
#ifdef Q_OS_WIN
    QSKIP("Windows gives a program's standard input no way to fail part way through");
#else
    QFETCH(QStringList, arguments);
    QFETCH(QByteArray, output);
    int writer = -1, reader = -1;
    QVERIFY(connectedPair(writer, reader));
    const QByteArray lines = "123.456.789-09\n11.222.333/0001-81\n123.456";
    QCOMPARE(::write(writer, lines.constData(), size_t(lines.size())), ssize_t(lines.size()));
    reset(writer);

    QProcess process;
    process.setProcessEnvironment(withoutDisplay());
    process.setChildProcessModifier([reader] { ::dup2(reader, STDIN_FILENO); });
    process.start(QStringLiteral(VALIDADOR_PROGRAM), arguments);
    const bool finished = process.waitForFinished(TestWaitMs);
    ::close(reader);
    QVERIFY(finished);
    QCOMPARE(process.exitStatus(), QProcess::NormalExit);
    QCOMPARE(process.readAllStandardOutput(), output);
    const QByteArray err = process.readAllStandardError();
    QVERIFY2(oneMessage(err), err.constData());
    QCOMPARE(process.exitCode(), 2);
#endif
}

// A UTF-8 mark that comes in a read of its own is dropped, and what comes
// after it is answered.
void TestLinhaDeComando::aMarkReadOnItsOwn()
{
#ifdef Q_OS_WIN
    QSKIP("a connection as standard input, to know that the mark was read alone, is for Unix");
#else
    int writer = -1, reader = -1;
    QVERIFY(connectedPair(writer, reader));
    QProcess process;
    process.setProcessEnvironment(withoutDisplay());
    process.setChildProcessModifier([reader] { ::dup2(reader, STDIN_FILENO); });
    process.start(QStringLiteral(VALIDADOR_PROGRAM), { QStringLiteral("--check") });
    QVERIFY(process.waitForStarted(TestWaitMs));
    QCOMPARE(::write(writer, "\xef\xbb\xbf", 3), ssize_t(3));
    QVERIFY(QTest::qWaitFor([reader] { return allTaken(reader); }));
    const QByteArray rest = "123.456.789-09\n\xc3\xa9\n";
    QCOMPARE(::write(writer, rest.constData(), size_t(rest.size())), ssize_t(rest.size()));
    ::close(writer);
    const bool finished = process.waitForFinished(TestWaitMs);
    ::close(reader);
    QVERIFY(finished);
    QCOMPARE(process.readAllStandardOutput(),
             line(Outcome::CpfValid, "123.456.789-09") + line(Outcome::NoDigit, "\xc3\xa9"));
    QCOMPARE(process.readAllStandardError(), QByteArray());
    QCOMPARE(process.exitCode(), 1);
#endif
}

void TestLinhaDeComando::aTextThatLooksLikeAnOption()
{
    const Run result = run({ QStringLiteral("--check"), QStringLiteral("-123") });
    QCOMPARE(result.exitCode, 2);
    QCOMPARE(result.out, QByteArray());
    QCOMPARE(QString::fromUtf8(result.err),
             QString::fromUtf16(u"validador: op\u00e7\u00e3o desconhecida: '-123'. Para verificar "
                                u"um texto que come\u00e7a com '-', use: validador --check -- -123\n"));
}

void TestLinhaDeComando::helpLinesFitATerminal_data()
{
    QTest::addColumn<QString>("option");
    QTest::newRow("--help") << QStringLiteral("--help");
    QTest::newRow("--help-all") << QStringLiteral("--help-all");
}

// 79 characters, so that an 80-column terminal never wraps a line.
void TestLinhaDeComando::helpLinesFitATerminal()
{
    QFETCH(QString, option);
    const Run result = run({ option });
    QCOMPARE(result.exitCode, 0);
    const QStringList lines = QString::fromUtf8(result.out).split(u'\n');
    QVERIFY(lines.size() > 20);
    for (const QString &l : lines)
        QVERIFY2(l.size() <= 79, qPrintable(l));
}

void TestLinhaDeComando::helpOrVersionThatCannotBeWritten_data()
{
    QTest::addColumn<QString>("option");
    QTest::newRow("--help") << QStringLiteral("--help");
    QTest::newRow("--help-all") << QStringLiteral("--help-all");
    QTest::newRow("--version") << QStringLiteral("--version");
}

void TestLinhaDeComando::helpOrVersionThatCannotBeWritten()
{
#ifdef Q_OS_WIN
    QSKIP("Windows has no /dev/full; a closed pipe is tried for the answers");
#else
    QFETCH(QString, option);
    QProcess process;
    process.setProcessEnvironment(withoutDisplay());
    process.setStandardOutputFile(QStringLiteral("/dev/full"));
    process.start(QStringLiteral(VALIDADOR_PROGRAM), { option });
    QVERIFY(process.waitForFinished(TestWaitMs));
    QCOMPARE(process.exitStatus(), QProcess::NormalExit);
    QCOMPARE(process.exitCode(), 2);
    const QByteArray err = process.readAllStandardError();
    QVERIFY2(oneMessage(err), err.constData());
#endif
}

// Every option that --help names is in the manual page, which is written by
// hand in Portuguese, with its sections, and with no hyphenation.
void TestLinhaDeComando::manualPageHoldsEveryOption()
{
    QFile file(QStringLiteral(VALIDADOR_MANUAL_PAGE));
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QString page = QString::fromUtf8(file.readAll()).replace(QStringLiteral("\\-"),
                                                                   QStringLiteral("-"));
    for (const QString &section :
         { QStringLiteral(".SH NOME"), QStringLiteral(".SH SINOPSE"),
           QString::fromUtf16(u".SH DESCRI\u00c7\u00c3O"), QString::fromUtf16(u".SH OP\u00c7\u00d5ES"),
           QString::fromUtf16(u".SH \"STATUS DE SA\u00cdDA\""), QStringLiteral(".SH EXEMPLOS"),
           QStringLiteral("\n.nh\n") })
        QVERIFY2(page.contains(section), qPrintable(section));
    // The page a user opens with man -l in the checkout names the version
    // it describes, not a placeholder for the build to fill in.
    QVERIFY2(page.contains(QStringLiteral("\"validador " VALIDADOR_VERSION "\"")),
             qPrintable(page.section(u'\n', 2, 2)));

    const Run help = run({ QStringLiteral("--help") });
    QCOMPARE(help.exitCode, 0);
    const QRegularExpression option(QStringLiteral("(?<![\\w-])--?[a-z][a-z-]*"));
    QStringList options;
    for (const QRegularExpressionMatch &m : option.globalMatch(QString::fromUtf8(help.out)))
        options << m.captured();
    options.removeDuplicates();
    QVERIFY2(options.size() >= 12, qPrintable(options.join(u' ')));
    for (const QString &o : std::as_const(options)) {
        const QRegularExpression inPage(QStringLiteral("(?<![\\w-])%1(?![\\w-])")
                                                .arg(QRegularExpression::escape(o)));
        QVERIFY2(page.contains(inPage), qPrintable(o));
    }
    QVERIFY(page.contains(QStringLiteral(".B --\n")));
    for (const char *example : { "validador --csv", "validador --json" })
        QVERIFY2(page.contains(QString::fromLatin1(example)), example);
}

void TestLinhaDeComando::windowProgramRunsTheCommandLine_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::newRow("--version") << QStringList{ "--version" };
    QTest::newRow("--check") << QStringList{ "--check", "123.456.789-09", "abc" };
    QTest::newRow("a usage error") << QStringList{ "--bogus" };
}

// The window program, given the command line's options with its output
// redirected (as scripts and these tests run it), answers as the command
// line does.
void TestLinhaDeComando::windowProgramRunsTheCommandLine()
{
    QFETCH(QStringList, arguments);
    const Run cli = run(arguments);
    const Run window = run(arguments, QByteArray(), withoutDisplay(),
                           QStringLiteral(VALIDADOR_WINDOW_PROGRAM));
    QVERIFY(cli.exitCode >= 0);
    QCOMPARE(window.exitCode, cli.exitCode);
    QCOMPARE(window.out, cli.out);
    QCOMPARE(window.err, cli.err);
}

void TestLinhaDeComando::windowProgramWithNothingRedirected_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<int>("exitCode");
    QTest::newRow("--help") << QStringList{ "--help" } << 0;
    QTest::newRow("--version") << QStringList{ "--version" } << 0;
    QTest::newRow("--check") << QStringList{ "--check", "123.456.789-09" } << 2;
    QTest::newRow("--csv") << QStringList{ "--csv", "--column", "1" } << 2;
    QTest::newRow("a usage error") << QStringList{ "--bogus" } << 2;
}

// validador.exe typed in cmd.exe, which does not wait for a window program:
// what it would write goes to a box titled "Validador" instead, never over
// the prompt.
void TestLinhaDeComando::windowProgramWithNothingRedirected()
{
#ifndef Q_OS_WIN
    QSKIP("Only Windows tells window programs and console programs apart");
#else
    QFETCH(QStringList, arguments);
    QFETCH(int, exitCode);
    QProcess process;
    process.setCreateProcessArgumentsModifier([](QProcess::CreateProcessArguments *args) {
        args->startupInfo->dwFlags |= STARTF_USESTDHANDLES;
        args->startupInfo->hStdInput = nullptr;
        args->startupInfo->hStdOutput = nullptr;
        args->startupInfo->hStdError = nullptr;
    });
    process.start(QStringLiteral(VALIDADOR_WINDOW_PROGRAM), arguments);
    QVERIFY(process.waitForStarted(TestWaitMs));
    const DWORD pid = DWORD(process.processId());
    HWND box = nullptr;
    QVERIFY(QTest::qWaitFor(
            [&] {
                struct Search
                {
                    DWORD pid;
                    HWND found;
                } search = { pid, nullptr };
                EnumWindows(
                        [](HWND w, LPARAM p) -> BOOL {
                            auto *s = reinterpret_cast<Search *>(p);
                            DWORD owner = 0;
                            GetWindowThreadProcessId(w, &owner);
                            wchar_t title[64] = {};
                            GetWindowTextW(w, title, 64);
                            if (owner == s->pid && IsWindowVisible(w)
                                && std::wcscmp(title, L"Validador") == 0) {
                                s->found = w;
                                return FALSE;
                            }
                            return TRUE;
                        },
                        reinterpret_cast<LPARAM>(&search));
                box = search.found;
                return box != nullptr;
            },
            10 * TestWaitMs));
    PostMessageW(box, WM_CLOSE, 0, 0);
    QVERIFY(process.waitForFinished(10 * TestWaitMs));
    QCOMPARE(process.exitCode(), exitCode);
#endif
}

void TestLinhaDeComando::windowWithoutADisplay_data()
{
    QTest::addColumn<QString>("display");
    QTest::addColumn<QStringList>("arguments");

    QTest::newRow("no display named") << QString() << QStringList();
    QTest::newRow("no display named, Qt's options")
            << QString() << QStringList{ "-style", "fusion", "-reverse" };
    // An X display whose socket does not exist.
    int number = 90;
    while (QFileInfo::exists(QStringLiteral("/tmp/.X11-unix/X%1").arg(number)))
        ++number;
    QTest::newRow("an X display that cannot be reached")
            << QStringLiteral(":%1").arg(number) << QStringList();
}

void TestLinhaDeComando::windowWithoutADisplay()
{
#if !defined(Q_OS_UNIX) || defined(Q_OS_DARWIN)
    QSKIP("Only X11 and Wayland systems start without a display");
#endif
    QFETCH(QString, display);
    QFETCH(QStringList, arguments);

    QProcessEnvironment environment = withoutDisplay();
    if (!display.isEmpty())
        environment.insert(QStringLiteral("DISPLAY"), display);
    const Run result = run(arguments, QByteArray(), environment);
    QCOMPARE(result.exitCode, 1);
    QCOMPARE(result.out, QByteArray());
    QVERIFY2(oneMessage(result.err), result.err.constData());
    QVERIFY2(result.err.contains("validador --check"), result.err.constData());
}

void TestLinhaDeComando::argumentsPickTheWindowOrTheCommandLine_data()
{
    QTest::addColumn<std::vector<const char *>>("arguments");
    QTest::addColumn<bool>("commandLine");
    QTest::addColumn<bool>("platformGiven");

    using Args = std::vector<const char *>;
    QTest::newRow("none") << Args{} << false << false;
    QTest::newRow("-platform") << Args{ "-platform", "offscreen" } << false << true;
    QTest::newRow("--platform") << Args{ "--platform", "offscreen" } << false << true;
    QTest::newRow("a value that looks like an option")
            << Args{ "-qwindowtitle", "--check" } << false << false;
    QTest::newRow("Qt's options with values and flags")
            << Args{ "-style", "fusion", "-reverse", "-geometry", "200x100+0+0", "-session", "abc" }
            << false << false;
    QTest::newRow("Qt's options written with =")
            << Args{ "-style=fusion", "--stylesheet=a.qss" } << false << false;
    QTest::newRow("--check") << Args{ "--check" } << true << false;
    QTest::newRow("--help") << Args{ "--help" } << true << false;
    QTest::newRow("--version after Qt's options")
            << Args{ "-platform", "offscreen", "--version" } << true << true;
    QTest::newRow("a text") << Args{ "123" } << true << false;
    QTest::newRow("an empty argument") << Args{ "" } << true << false;
    QTest::newRow("an unknown option") << Args{ "-platformx" } << true << false;
    QTest::newRow("a flag of Qt's with a value") << Args{ "-reverse=1" } << true << false;
    QTest::newRow("-qmljsdebugger without =") << Args{ "-qmljsdebugger", "x" } << true << false;

    // Every option that Qt 6 documents for QGuiApplication, the xcb
    // platform and QApplication, with one dash and with two; those with a
    // value take the next argument, even one that looks like an option.
    const char *const withValue[] = { "platform", "platformpluginpath", "platformtheme", "plugin",
                                      "qwindowgeometry", "geometry", "qwindowtitle", "title",
                                      "qwindowicon", "icon", "session", "display", "name",
                                      "visual", "style", "stylesheet" };
    const char *const flags[] = { "reverse", "testability", "nograb", "dograb", "sync",
                                  "widgetcount" };
    static std::vector<QByteArray> names; // the arguments' bytes outlive the rows
    names.reserve(4 * (std::size(withValue) + std::size(flags)) + 4);
    for (const char *dashes : { "-", "--" }) {
        for (const char *option : withValue) {
            names.push_back(QByteArray(dashes) + option);
            const bool isPlatform = std::strcmp(option, "platform") == 0;
            QTest::addRow("%s%s VALUE", dashes, option)
                    << Args{ names.back().constData(), "0x21" } << false << isPlatform;
            QTest::addRow("%s%s --check", dashes, option)
                    << Args{ names.back().constData(), "--check" } << false << isPlatform;
        }
        for (const char *option : flags) {
            names.push_back(QByteArray(dashes) + option);
            QTest::addRow("%s%s", dashes, option) << Args{ names.back().constData() } << false << false;
            QTest::addRow("%s%s --check", dashes, option)
                    << Args{ names.back().constData(), "--check" } << true << false;
        }
    }
    QTest::newRow("-qmljsdebugger=") << Args{ "-qmljsdebugger=port:1234" } << false << false;
}

// The look at the arguments that decides, before any application object
// exists, between the window and the command line.
void TestLinhaDeComando::argumentsPickTheWindowOrTheCommandLine()
{
    QFETCH(std::vector<const char *>, arguments);
    QFETCH(bool, commandLine);
    QFETCH(bool, platformGiven);

    arguments.insert(arguments.begin(), "validador");
    const Pedido pedido = examinarArgumentos(int(arguments.size()), arguments.data());
    QCOMPARE(pedido.linhaDeComando, commandLine);
    if (!commandLine)
        QCOMPARE(pedido.plataforma != nullptr, platformGiven);
}

QTEST_GUILESS_MAIN(TestLinhaDeComando)
#include "tst_linhadecomando.moc"
