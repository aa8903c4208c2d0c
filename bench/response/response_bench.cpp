// SPDX-License-Identifier: MIT
// Response benchmark: in one process, the real window; a click on a row's
// button through QTest, and the time until the answer's message box has been
// painted. The box is closed as soon as it is, and the next click follows.
//
//   response_bench [REPETITIONS]

#include "DOKV.h"
#include "Validador.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>

#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

// Notes when a message box has been painted, then closes it.
class BoxWatcher : public QObject
{
public:
    explicit BoxWatcher(const QElapsedTimer &clock) : m_clock(clock) { }

    qint64 paintedAtNs = -1;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        auto *box = qobject_cast<QMessageBox *>(watched);
        if (box && event->type() == QEvent::Paint && paintedAtNs < 0) {
            QMetaObject::invokeMethod(
                    box,
                    [this, box] {
                        paintedAtNs = m_clock.nsecsElapsed();
                        box->done(QMessageBox::Ok);
                    },
                    Qt::QueuedConnection);
        }
        return QObject::eventFilter(watched, event);
    }

private:
    const QElapsedTimer &m_clock;
};

double percentile(std::vector<double> values, double p)
{
    std::sort(values.begin(), values.end());
    const size_t index = std::min(values.size() - 1, size_t(p * double(values.size() - 1) + 0.5));
    return values[index];
}

} // namespace

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    const int repetitions = argc > 1 ? std::max(1, atoi(argv[1])) : 500;

    TForm1 form;
    form.show();
    if (!QTest::qWaitForWindowActive(&form) && !QTest::qWaitForWindowExposed(&form)) {
        std::fprintf(stderr, "response_bench: the window did not appear\n");
        return 1;
    }
    form.Edit1->setText(QStringLiteral("123.456.789-09"));
    form.Edit2->setText(QStringLiteral("12.ABC.345/01DE-35"));

    QElapsedTimer clock;
    clock.start();
    BoxWatcher watcher(clock);
    app.installEventFilter(&watcher);

    std::vector<double> ms;
    ms.reserve(size_t(repetitions));
    for (int i = 0; i < repetitions; ++i) {
        QPushButton *button = i % 2 ? form.Button2 : form.Button1;
        watcher.paintedAtNs = -1;
        const qint64 start = clock.nsecsElapsed();
        QTest::mouseClick(button, Qt::LeftButton);
        if (watcher.paintedAtNs < 0) {
            std::fprintf(stderr, "response_bench: no box was painted\n");
            return 1;
        }
        ms.push_back(double(watcher.paintedAtNs - start) / 1e6);
    }

    std::printf("click to painted box, %d clicks: median %.3f ms, p99 %.3f ms, max %.3f ms\n",
                repetitions, percentile(ms, 0.5), percentile(ms, 0.99),
                *std::max_element(ms.begin(), ms.end()));
    std::printf("summary response_median_ms %.3f\n", percentile(ms, 0.5));
    std::printf("summary response_p99_ms %.3f\n", percentile(ms, 0.99));
    return 0;
}
