// SPDX-License-Identifier: MIT
// Where the window opens on a scaled screen. CTest runs this suite with the
// screen scaled (QT_SCALE_FACTOR), on a screen where the window fits at its
// stored place and on one where it does not.

#include "Validador.h"
#include "testsupport.h"

#include <QScreen>
#include <QTest>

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
    QVERIFY2(QGuiApplication::primaryScreen()->devicePixelRatio() > 1,
             "run with QT_SCALE_FACTOR set, as CTest does");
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
    QVERIFY2(available.contains(frame),
             qPrintable(QStringLiteral("window at %1,%2 %3x%4 on a screen of %5x%6")
                                .arg(frame.x())
                                .arg(frame.y())
                                .arg(frame.width())
                                .arg(frame.height())
                                .arg(available.width())
                                .arg(available.height())));

    const QPoint stored = (QPointF(503, 300) / ratio).toPoint();
    const bool fitsAtTheStoredPlace = available.contains(QRect(stored, frame.size()));
    if (fitsAtTheStoredPlace) {
        QCOMPARE(frame.topLeft(), stored);
    } else {
        // Moved just enough: it touches the edge it would have crossed.
        QVERIFY(frame.right() == available.right() || frame.bottom() == available.bottom());
        QVERIFY(frame.left() >= qMin(stored.x(), available.right() - frame.width() + 1));
    }
}

QTEST_MAIN(TestPlacement)
#include "tst_placement.moc"
