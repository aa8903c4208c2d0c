// SPDX-License-Identifier: MIT
// Where the window opens on Windows, in Windows' own terms: its outer
// rectangle (GetWindowRect, invisible borders included) at the form's
// stored left and top, in device pixels, at whatever DPI the system has.
// When VALIDADOR_EXPECTED_DPI is set, the window must have been shown at
// that DPI, so that a run meant for another scale cannot pass unscaled.

#include "Validador.h"
#include "testsupport.h"

#include <QApplication>
#include <QTest>

#include <qt_windows.h>

class TestWindowRect : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void outerRectangleIsAtTheStoredPlace();
    void qtAgreesWithWindowsWhereTheWindowIs();
};

namespace {

QString describe(const RECT &rect, HWND hwnd)
{
    return QStringLiteral("outer rectangle %1,%2 to %3,%4 at %5 DPI")
            .arg(rect.left)
            .arg(rect.top)
            .arg(rect.right)
            .arg(rect.bottom)
            .arg(GetDpiForWindow(hwnd));
}

} // namespace

void TestWindowRect::initTestCase()
{
    ignorePlatformNoise();
}

void TestWindowRect::outerRectangleIsAtTheStoredPlace()
{
    TForm1 form;
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form, TestWaitMs));

    const auto hwnd = reinterpret_cast<HWND>(form.winId());
    bool dpiOk = false;
    const int expectedDpi = qEnvironmentVariableIntValue("VALIDADOR_EXPECTED_DPI", &dpiOk);
    if (dpiOk)
        QCOMPARE(int(GetDpiForWindow(hwnd)), expectedDpi);

    RECT outer;
    QVERIFY(GetWindowRect(hwnd, &outer));
    QVERIFY2(outer.left == 503 && outer.top == 300, qPrintable(describe(outer, hwnd)));
    // The window keeps the size it was made with: only its place changed.
    const qreal ratio = form.devicePixelRatioF();
    QVERIFY2(outer.right - outer.left >= qRound(form.width() * ratio),
             qPrintable(describe(outer, hwnd)));
}

// Qt learns of the move from Windows: its own idea of the window's client
// area must be where Windows has it, or clicks and boxes would be placed
// from a stale position.
void TestWindowRect::qtAgreesWithWindowsWhereTheWindowIs()
{
    TForm1 form;
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form, TestWaitMs));

    const auto hwnd = reinterpret_cast<HWND>(form.winId());
    POINT client = { 0, 0 };
    QVERIFY(ClientToScreen(hwnd, &client));
    const qreal ratio = form.devicePixelRatioF();
    // Qt's logical pixels are whole numbers; at a fractional ratio they
    // stand for the device pixels around them.
    const auto agree = [&] {
        const QPointF device = QPointF(form.mapToGlobal(QPoint(0, 0))) * ratio;
        return qAbs(device.x() - client.x) < ratio && qAbs(device.y() - client.y) < ratio;
    };
    QTRY_VERIFY2_WITH_TIMEOUT(agree(),
                              qPrintable(QStringLiteral("Qt has the client area at %1,%2, "
                                                        "Windows at %3,%4 (device pixels)")
                                                 .arg(form.mapToGlobal(QPoint(0, 0)).x() * ratio)
                                                 .arg(form.mapToGlobal(QPoint(0, 0)).y() * ratio)
                                                 .arg(client.x)
                                                 .arg(client.y)),
                              TestWaitMs);
}

QTEST_MAIN(TestWindowRect)
#include "tst_windowrect.moc"
