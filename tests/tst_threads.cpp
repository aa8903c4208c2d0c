// SPDX-License-Identifier: MIT
// Validar called from other threads: the box is the GUI thread's, the caller
// waits for it, and boxes come one at a time whoever asks for them.

#include "DOKV.h"
#include "testsupport.h"

#include <QApplication>
#include <QMessageBox>
#include <QTest>
#include <QThread>
#include <QTimer>

#include <atomic>
#include <memory>
#include <vector>

namespace {

// Notes, at every box that opens, how many boxes are open at that moment
// and on which thread the box lives.
class OpenBoxes : public QObject
{
public:
    OpenBoxes() { qApp->installEventFilter(this); }
    ~OpenBoxes() override { qApp->removeEventFilter(this); }

    int mostAtOnce = 0;
    bool allOnTheGuiThread = true;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Show && qobject_cast<QMessageBox *>(watched)) {
            int open = 0;
            for (QWidget *w : QApplication::topLevelWidgets())
                open += qobject_cast<QMessageBox *>(w) && w->isVisible();
            mostAtOnce = qMax(mostAtOnce, open);
            allOnTheGuiThread &= watched->thread() == qApp->thread();
        }
        return QObject::eventFilter(watched, event);
    }
};

std::unique_ptr<QThread> validarOnAThread(const QString &text, std::atomic<bool> &returned)
{
    std::unique_ptr<QThread> thread(QThread::create([text, &returned] {
        TDOKV dokv;
        dokv.setText(text);
        dokv.Validar();
        returned = true;
    }));
    thread->start();
    return thread;
}

} // namespace

class TestThreads : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void cleanup();

    void workerWaitsForItsBoxOverTheActiveWindow();
    void boxesComeOneAtATime();
};

void TestThreads::initTestCase()
{
    ignorePlatformNoise();
}

void TestThreads::cleanup()
{
    QTRY_VERIFY2_WITH_TIMEOUT(visibleWindows().isEmpty(), "a window was left open", TestWaitMs);
}

void TestThreads::workerWaitsForItsBoxOverTheActiveWindow()
{
    QWidget window;
    window.show();
    window.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&window, TestWaitMs));

    OpenBoxes open;
    std::atomic<bool> returned = false;
    bool returnedWhileOpen = true;
    // The box is looked at while it is open, before the catcher closes it.
    QTimer watch;
    watch.setInterval(1);
    connect(&watch, &QTimer::timeout, this, [&] {
        if (qobject_cast<QMessageBox *>(QApplication::activeModalWidget())) {
            returnedWhileOpen = returned;
            watch.stop();
        }
    });
    watch.start();

    MessageBoxCatcher catcher;
    const std::unique_ptr<QThread> worker =
            validarOnAThread(QStringLiteral("12345678909"), returned);
    QVERIFY(QTest::qWaitFor([&] { return worker->isFinished(); }, 4 * TestWaitMs));

    QVERIFY(returned);
    QVERIFY(!returnedWhileOpen);
    QCOMPARE(catcher.boxes().size(), 1);
    verifyBox(catcher.boxes().first(), Outcome::CpfValid);
    QCOMPARE(catcher.boxes().first().parent.data(), &window);
    QVERIFY(open.allOnTheGuiThread);
}

void TestThreads::boxesComeOneAtATime()
{
    OpenBoxes open;
    MessageBoxCatcher catcher;
    constexpr int workers = 4;
    std::atomic<bool> returned[workers] = {};
    std::vector<std::unique_ptr<QThread>> threads;

    // The GUI thread's own call opens the first box; the workers' calls and
    // a timer's arrive while it is open.
    TDOKV dokv;
    dokv.setText(QStringLiteral("11.222.333/0001-81"));
    TDOKV fromTimer;
    fromTimer.setText(QString());
    QTimer::singleShot(0, this, [&] {
        for (int i = 0; i < workers; ++i)
            threads.push_back(validarOnAThread(QStringLiteral("123"), returned[i]));
        QTimer::singleShot(0, &fromTimer, &TDOKV::Validar);
    });
    dokv.Validar();

    QVERIFY(QTest::qWaitFor(
            [&] {
                for (const auto &thread : threads) {
                    if (!thread->isFinished())
                        return false;
                }
                return catcher.boxes().size() == workers + 2;
            },
            8 * TestWaitMs));
    QCOMPARE(open.mostAtOnce, 1);
    QVERIFY(open.allOnTheGuiThread);
    for (const ShownBox &box : catcher.boxes())
        QVERIFY(box.closedByUser);
    QCOMPARE(catcher.boxes().first().title, QStringLiteral("CNPJ Verdadeiro"));
    QCOMPARE(catcher.titles().count(QStringLiteral("CPF Falso")), workers);
    QCOMPARE(catcher.titles().count(QStringLiteral("Erro")), 1);
}

QTEST_MAIN(TestThreads)
#include "tst_threads.moc"
