// SPDX-License-Identifier: MIT
// Where the window opens on a screen scaled twice over. On Linux CTest runs
// this suite on a screen where the window fits at its stored place, on one
// where it does not, and on one smaller than the window itself. On Windows
// the stored place is that of the outer rectangle Windows keeps, invisible
// borders included (tst_windowrect).

#include "Validador.h"
#include "testsupport.h"

#include <QApplication>
#include <QScreen>
#include <QTest>

#ifdef Q_OS_WIN
#  include <qt_windows.h>
#endif

class TestPlacement : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void opensAtItsStoredDevicePlaceWhollyOnScreen();
};

void TestPlacement::initTestCase()
{
    ignorePlatformNoise();
    QVERIFY(QGuiApplication::primaryScreen()->devicePixelRatio() > 1);
}

// The stored left and top are device pixels; the window itself scales.
void TestPlacement::opensAtItsStoredDevicePlaceWhollyOnScreen()
{
    TForm1 form;
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form, TestWaitMs));

    const QScreen *screen = form.screen();
    const qreal ratio = screen->devicePixelRatio();
    const QRect available = screen->availableGeometry();
    const QRect frame = form.frameGeometry();
    const QString where = QStringLiteral("window at %1,%2 %3x%4 on a screen of %5x%6")
                                  .arg(frame.x())
                                  .arg(frame.y())
                                  .arg(frame.width())
                                  .arg(frame.height())
                                  .arg(available.width())
                                  .arg(available.height());

    // Larger than the screen: its title bar and first controls stay in
    // reach, and what does not fit goes off the right and bottom edges.
    if (frame.width() > available.width() || frame.height() > available.height()) {
        QVERIFY2(frame.width() <= available.width() || frame.left() == available.left(),
                 qPrintable(where));
        QVERIFY2(frame.height() <= available.height() || frame.top() == available.top(),
                 qPrintable(where));
        QVERIFY2(available.contains(frame.topLeft()), qPrintable(where));
        return;
    }
    QVERIFY2(available.contains(frame), qPrintable(where));

    const QPoint stored = (QPointF(503, 300) / ratio).toPoint();
    const bool fitsAtTheStoredPlace = available.contains(QRect(stored, frame.size()));
    if (fitsAtTheStoredPlace) {
#ifdef Q_OS_WIN
        RECT outer;
        QVERIFY(GetWindowRect(reinterpret_cast<HWND>(form.winId()), &outer));
        QCOMPARE(QPoint(outer.left, outer.top), QPoint(503, 300));
#else
        QCOMPARE(frame.topLeft(), stored);
#endif
    } else {
        // Moved just enough: it touches the edge it would have crossed.
        QVERIFY(frame.right() == available.right() || frame.bottom() == available.bottom());
        QVERIFY(frame.left() >= qMin(stored.x(), available.right() - frame.width() + 1));
    }
}

int main(int argc, char *argv[])
{
    // Scaled for the whole run, as a user's environment would have it: Qt
    // reads the factor once, when the application is made.
    qputenv("QT_SCALE_FACTOR", "2");
    QApplication app(argc, argv);
    TestPlacement test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}
#include "tst_placement.moc"
