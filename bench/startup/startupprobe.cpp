// SPDX-License-Identifier: MIT
// Preloaded into a Qt program by the start-up benchmark, so that the very
// binary that users run is measured, unchanged. When the application object
// is created it starts watching; once the first top-level window has been
// painted it writes the monotonic clock, in nanoseconds, to the file named by
// VALIDADOR_STARTUP_STAMP and ends the process; with VALIDADOR_STARTUP_SETTLE_MS
// set, it lets the program run on that long first, so that the peak memory
// counts whatever the start left for later.

#include <QCoreApplication>
#include <QEvent>
#include <QFile>
#include <QTimer>
#include <QWidget>

#include <time.h>
#include <unistd.h>

namespace {

class FirstPaintWatcher : public QObject
{
protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Paint && !m_seen) {
            auto *widget = qobject_cast<QWidget *>(watched);
            if (widget && widget->isWindow()) {
                m_seen = true;
                // Queued, so that it runs once this paint and its flush to the
                // screen are done.
                QMetaObject::invokeMethod(this, &FirstPaintWatcher::stamp, Qt::QueuedConnection);
            }
        }
        return QObject::eventFilter(watched, event);
    }

private:
    void stamp()
    {
        timespec now{};
        clock_gettime(CLOCK_MONOTONIC, &now);
        QFile file(qEnvironmentVariable("VALIDADOR_STARTUP_STAMP"));
        if (file.open(QIODevice::WriteOnly))
            file.write(QByteArray::number(qint64(now.tv_sec) * 1'000'000'000 + now.tv_nsec));
        file.close();
        // The peak resident size is taken from the process's exit status.
        const int settleMs = qEnvironmentVariableIntValue("VALIDADOR_STARTUP_SETTLE_MS");
        if (settleMs <= 0)
            _exit(0);
        QTimer::singleShot(settleMs, [] { _exit(0); });
    }

    bool m_seen = false;
};

void watchFirstPaint()
{
    QCoreApplication::instance()->installEventFilter(new FirstPaintWatcher);
}

} // namespace

Q_COREAPP_STARTUP_FUNCTION(watchFirstPaint)
