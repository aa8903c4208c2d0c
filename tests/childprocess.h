// SPDX-License-Identifier: MIT
#ifndef CHILDPROCESS_H
#define CHILDPROCESS_H

#include "outcomes.h"
#include "testwait.h"

#include <QByteArray>
#include <QProcess>
#include <QProcessEnvironment>
#include <QStringList>
#include <QTemporaryFile>

// The command line run as a child process, as a user or a script runs it.

struct Run
{
    int exitCode = -1;
    QByteArray out;
    QByteArray err;
};

// An environment without any display, whatever the suite runs under.
inline QProcessEnvironment withoutDisplay()
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    for (const char *name : { "DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM" })
        environment.remove(QString::fromLatin1(name));
    return environment;
}

// The environment with the command line's knobs for tests set: the size of
// an input block and the number of workers (0 leaves each as it ships; a
// negative number of workers, none).
inline QProcessEnvironment withKnobs(int blockBytes, int workers = 0,
                                     QProcessEnvironment environment = withoutDisplay())
{
    if (blockBytes > 0)
        environment.insert(QStringLiteral("VALIDADOR_TEST_BLOCK_BYTES"),
                           QString::number(blockBytes));
    if (workers != 0)
        environment.insert(QStringLiteral("VALIDADOR_TEST_WORKERS"),
                           QString::number(qMax(workers, 0)));
    return environment;
}

// Waits for a started program's end and takes what it wrote; exitCode stays
// -1 where it did not end by itself within a minute (it is then killed).
inline Run finished(QProcess &process)
{
    Run result;
    if (!process.waitForFinished(60000)) {
        process.kill();
        process.waitForFinished();
        return result;
    }
    result.out = process.readAllStandardOutput();
    result.err = process.readAllStandardError();
    if (process.exitStatus() == QProcess::NormalExit)
        result.exitCode = process.exitCode();
    return result;
}

// Runs the program with the arguments, writes the input and closes it, and
// waits for the end. exitCode stays -1 where it did not end by itself.
inline Run run(const QStringList &arguments, const QByteArray &input = QByteArray(),
               const QProcessEnvironment &environment = withoutDisplay(),
               const QString &program = QStringLiteral(VALIDADOR_PROGRAM))
{
    QProcess process;
    process.setProcessEnvironment(environment);
    process.start(program, arguments);
    if (!process.waitForStarted(TestWaitMs))
        return {};
    process.write(input);
    process.closeWriteChannel();
    // Long inputs are written while the answers are read.
    return finished(process);
}

// How the input reaches the program: from a regular file, or through a pipe
// in writes of so many bytes each, each written before the next is given.
struct Feed
{
    enum class Kind { File, Pipe } kind = Kind::Pipe;
    qsizetype write = 0; // for a pipe; 0 is all at once
};

inline Run runFed(const QStringList &arguments, const QByteArray &input, Feed feed,
                  const QProcessEnvironment &environment = withoutDisplay())
{
    if (feed.kind == Feed::Kind::Pipe && feed.write == 0)
        return run(arguments, input, environment);
    Run result;
    QTemporaryFile file;
    QProcess process;
    process.setProcessEnvironment(environment);
    if (feed.kind == Feed::Kind::File) {
        if (!file.open() || file.write(input) != input.size() || !file.flush())
            return result;
        file.close();
        process.setStandardInputFile(file.fileName());
    }
    process.start(QStringLiteral(VALIDADOR_PROGRAM), arguments);
    if (!process.waitForStarted(TestWaitMs))
        return result;
    if (feed.kind == Feed::Kind::Pipe) {
        // Waiting for each write also takes in what the program wrote, so
        // that it never waits on a full pipe of answers.
        for (qsizetype at = 0; at < input.size(); at += feed.write) {
            process.write(input.constData() + at, qMin(feed.write, input.size() - at));
            if (!process.waitForBytesWritten(10 * TestWaitMs))
                break;
        }
        process.closeWriteChannel();
    }
    return finished(process);
}

// The line that --check writes for a text.
inline QByteArray line(Outcome outcome, const QByteArray &text)
{
    return expectedBox(outcome).title.toUtf8() + '\t' + text + '\n';
}

inline bool valid(Outcome outcome)
{
    return outcome == Outcome::CpfValid || outcome == Outcome::CnpjValid;
}

// One line on standard error, from the program, saying something.
inline bool oneMessage(const QByteArray &err)
{
    return err.startsWith("validador: ") && err.endsWith('\n') && err.count('\n') == 1
            && err.size() > 20;
}

#endif // CHILDPROCESS_H
