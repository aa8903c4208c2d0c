// SPDX-License-Identifier: MIT
// Paste benchmark: in one process, the real window; a long text pasted into
// the CPF row through the clipboard and Ctrl+V, then what the user feels:
// the time until the pasted text is painted, the processor time used while
// the edit box holds the focus and nothing happens, the time from a click on
// the row's button to the painted answer, and the peak resident memory.
//
//   paste_bench MIB [IDLE_SECONDS]
//
// MIB is the length of the text in units of 2^20 characters; the answer must
// be "CPF Verdadeiro", which shows that the whole text was read.

#include "Validador.h"

#include <QApplication>
#include <QClipboard>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <cstdio>
#include <cstdlib>

#include <sys/resource.h>

namespace {

constexpr int WaitLimitMs = 600'000;

// Processor time of the whole process, user and system, in seconds.
double processorSeconds()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return double(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec)
            + double(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
}

long peakResidentKiB()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
}

long residentKiB()
{
    long kib = -1;
    if (FILE *status = std::fopen("/proc/self/status", "r")) {
        char line[256];
        while (std::fgets(line, sizeof line, status)) {
            if (std::sscanf(line, "VmRSS: %ld kB", &kib) == 1)
                break;
        }
        std::fclose(status);
    }
    return kib;
}

// Counts the paint events of the edit box, and notes when the first message
// box has been painted, then closes it.
class Watcher : public QObject
{
public:
    Watcher(QWidget *edit, const QElapsedTimer &clock) : m_edit(edit), m_clock(clock) { }

    int editPaints = 0;
    qint64 boxPaintedAtNs = -1;
    QString boxTitle;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() != QEvent::Paint)
            return QObject::eventFilter(watched, event);
        if (watched == m_edit) {
            ++editPaints;
        } else if (auto *box = qobject_cast<QMessageBox *>(watched); box && boxPaintedAtNs < 0) {
            boxPaintedAtNs = m_clock.nsecsElapsed();
            boxTitle = box->windowTitle();
            QMetaObject::invokeMethod(
                    box, [box] { box->done(QMessageBox::Ok); }, Qt::QueuedConnection);
        }
        return QObject::eventFilter(watched, event);
    }

private:
    QWidget *m_edit;
    const QElapsedTimer &m_clock;
};

// Letters, spaces and punctuation without a digit, with a valid CPF spread
// through it, so that only a text read whole gives "CPF Verdadeiro".
QString pastedText(qsizetype length)
{
    const QString filler =
            QStringLiteral("Lorem ipsum dolor sit amet, consectetur adipiscing elit. ");
    const QString cpf = QStringLiteral("12345678909");
    QString text(length, Qt::Uninitialized);
    for (qsizetype i = 0; i < length; ++i)
        text[i] = filler[i % filler.size()];
    for (qsizetype i = 0; i < cpf.size(); ++i)
        text[(i + 1) * (length / (cpf.size() + 1))] = cpf[i];
    return text;
}

[[noreturn]] void fail(const char *what)
{
    std::fprintf(stderr, "paste_bench: %s\n", what);
    std::exit(1);
}

} // namespace

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    if (argc < 2)
        fail("usage: paste_bench MIB [IDLE_SECONDS]");
    const double mib = std::atof(argv[1]);
    const double idleSeconds = argc > 2 ? std::atof(argv[2]) : 3.0;
    const auto length = qsizetype(mib * 1024 * 1024);
    if (length < 12 || idleSeconds <= 0)
        fail("the text must hold at least 12 characters, and the idle time be positive");

    TForm1 form;
    form.show();
    // Without a window manager nothing else gives the window the keyboard.
    form.activateWindow();
    if (!QTest::qWaitForWindowActive(&form))
        fail("the window did not become active");

    QElapsedTimer clock;
    clock.start();
    Watcher watcher(form.Edit1, clock);
    app.installEventFilter(&watcher);

    form.Edit1->setFocus(Qt::MouseFocusReason);
    if (!QTest::qWaitFor([&] { return QApplication::focusWidget() == form.Edit1; }))
        fail("the edit box did not get the focus");
    QTest::qWait(100);
    const long baseKiB = residentKiB();

    // An X server ignores a new clipboard owner whose timestamp is older than
    // the last owner's, as that of a process just started can be.
    const QString text = pastedText(length);
    QClipboard *clipboard = QApplication::clipboard();
    const bool offered = QTest::qWaitFor([&] {
        if (clipboard->text() == text)
            return true;
        clipboard->setText(text);
        return false;
    });
    if (!offered)
        fail("the clipboard did not take the text");
    const int paintsBefore = watcher.editPaints;
    const qint64 pasteStart = clock.nsecsElapsed();
    QTest::keyClick(form.windowHandle(), Qt::Key_V, Qt::ControlModifier);
    if (form.Edit1->text().size() != length)
        fail("the paste did not arrive whole");
    if (!QTest::qWaitFor([&] { return watcher.editPaints > paintsBefore; }, WaitLimitMs))
        fail("the pasted text was never painted");
    const double pasteMs = double(clock.nsecsElapsed() - pasteStart) / 1e6;
    clipboard->clear();

    // The edit box keeps the focus; nothing happens for a while.
    QTest::qWait(200);
    const int idlePaintsBefore = watcher.editPaints;
    const double idleCpuBefore = processorSeconds();
    const qint64 idleStart = clock.nsecsElapsed();
    // An event loop of its own: QTest::qWait() polls, and its polling would
    // count as the window's.
    QEventLoop idle;
    QTimer::singleShot(int(idleSeconds * 1000), &idle, &QEventLoop::quit);
    idle.exec();
    const double idleWall = double(clock.nsecsElapsed() - idleStart) / 1e9;
    const double idlePercent = 100.0 * (processorSeconds() - idleCpuBefore) / idleWall;
    const int idlePaints = watcher.editPaints - idlePaintsBefore;
    const long settledKiB = residentKiB();

    const qint64 clickStart = clock.nsecsElapsed();
    QTest::mouseClick(form.Button1, Qt::LeftButton);
    if (watcher.boxPaintedAtNs < 0)
        fail("no box was painted");
    const double clickMs = double(watcher.boxPaintedAtNs - clickStart) / 1e6;
    if (watcher.boxTitle != QStringLiteral("CPF Verdadeiro"))
        fail("the answer was not \"CPF Verdadeiro\": the text was not read whole");
    if (form.Edit1->text().size() != length)
        fail("the edit box lost text");

    const long peakKiB = peakResidentKiB();
    std::printf("%g MiB (%lld characters): paste to painted %.0f ms; idle with the focus in "
                "the box %.1f%% of a core, %d paints in %.1f s; click to painted box %.0f ms; "
                "memory before the paste %ld KiB, settled %ld KiB, peak %ld KiB\n",
                mib, qlonglong(length), pasteMs, idlePercent, idlePaints, idleWall, clickMs,
                baseKiB, settledKiB, peakKiB);
    const QByteArray key = QByteArray::number(mib) + "mib";
    std::printf("summary paste_%s_paste_ms %.0f\n", key.constData(), pasteMs);
    std::printf("summary paste_%s_idle_cpu_percent %.1f\n", key.constData(), idlePercent);
    std::printf("summary paste_%s_idle_paints %d\n", key.constData(), idlePaints);
    std::printf("summary paste_%s_click_ms %.0f\n", key.constData(), clickMs);
    std::printf("summary paste_%s_peak_mib %.0f\n", key.constData(), double(peakKiB) / 1024);
    std::printf("summary paste_%s_peak_bytes_per_char %.0f\n", key.constData(),
                double(peakKiB - baseKiB) * 1024 / double(length));
    std::fflush(stdout);
    return 0;
}
