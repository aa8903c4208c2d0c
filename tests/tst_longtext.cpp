// SPDX-License-Identifier: MIT
// The window holding a long text: while nothing happens, nothing is drawn
// again. An edit box repaints its whole line on every blink of its cursor,
// and with megabytes in it each repaint takes a noticeable share of a second.

#include "Validador.h"
#include "testsupport.h"

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

namespace {

// A flash period short enough to see many blinks in a fraction of a second;
// it stands for whatever the platform sets.
constexpr int FlashTimeMs = 100;

// No number comes near this length; it is what a stray paste brings.
constexpr qsizetype LongLength = 50'000;

// Counts the paint events that reach one widget.
class PaintCounter : public QObject
{
public:
    explicit PaintCounter(QWidget *widget) : m_widget(widget) { widget->installEventFilter(this); }
    ~PaintCounter() override { m_widget->removeEventFilter(this); }

    int paints = 0;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (watched == m_widget && event->type() == QEvent::Paint)
            ++paints;
        return QObject::eventFilter(watched, event);
    }

private:
    QWidget *m_widget;
};

// Waits until what the text's arrival made the box draw is drawn, then
// starts the count afresh; false if the box was never drawn.
bool settle(PaintCounter &counter)
{
    if (!QTest::qWaitFor([&counter] { return counter.paints > 0; }))
        return false;
    QApplication::processEvents();
    counter.paints = 0;
    return true;
}

// Absence cannot be waited for as a condition: the event loop runs for a few
// flash periods, each of which holds two blinks, and the count must stay 0.
void runForFlashPeriods(int periods)
{
    QTest::qWait(periods * FlashTimeMs);
}

enum class Arrival { Pasted, TabbedInto, ClickedInto };

} // namespace

Q_DECLARE_METATYPE(Arrival)

class TestLongText : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void cleanup();

    void nothingIsRepaintedWhileNothingHappens_data();
    void nothingIsRepaintedWhileNothingHappens();
    void keysThatChangeNothingRepaintNothing_data();
    void keysThatChangeNothingRepaintNothing();
    void shortTextsBlinkAsThePlatformSays();
    void blinkingReturnsOnceTheTextIsShort();
    void aSecondLongPasteIsHeldStillToo();

private:
    int platformFlashTime = 0;
};

void TestLongText::initTestCase()
{
    ignorePlatformNoise();
    platformFlashTime = QApplication::cursorFlashTime();
    QApplication::setCursorFlashTime(FlashTimeMs);
}

void TestLongText::cleanup()
{
    QTRY_VERIFY2(visibleWindows().isEmpty(), "a window was left open");
    // The window gives the cursor back as it found it.
    QCOMPARE(QApplication::cursorFlashTime(), FlashTimeMs);
}

void TestLongText::nothingIsRepaintedWhileNothingHappens_data()
{
    QTest::addColumn<bool>("cpfRow");
    QTest::addColumn<Arrival>("arrival");

    QTest::newRow("pasted into the cpf row") << true << Arrival::Pasted;
    QTest::newRow("pasted into the cnpj row") << false << Arrival::Pasted;
    // The whole text is selected then.
    QTest::newRow("cnpj row entered by tab") << false << Arrival::TabbedInto;
    QTest::newRow("cpf row clicked into") << true << Arrival::ClickedInto;
}

void TestLongText::nothingIsRepaintedWhileNothingHappens()
{
    QFETCH(bool, cpfRow);
    QFETCH(Arrival, arrival);

    TForm1 form;
    form.show();
    QVERIFY(QTest::qWaitForWindowActive(&form));
    QLineEdit *edit = cpfRow ? form.Edit1 : form.Edit2;
    PaintCounter counter(edit);
    const QString text = spread(QStringLiteral("12345678909"), LongLength);

    switch (arrival) {
    case Arrival::Pasted:
        pasteInto(edit, text);
        break;
    case Arrival::TabbedInto:
        edit->setText(text);
        QVERIFY(giveFocus(form.Button2, Qt::TabFocusReason));
        QTest::keyClick(form.windowHandle(), Qt::Key_Tab);
        break;
    case Arrival::ClickedInto:
        edit->setText(text);
        QTest::mouseClick(edit, Qt::LeftButton, Qt::NoModifier, QPoint(10, edit->height() / 2));
        break;
    }
    QTRY_COMPARE(QApplication::focusWidget(), edit);
    QCOMPARE(edit->text(), text);
    QVERIFY(settle(counter));

    runForFlashPeriods(5);
    QCOMPARE(counter.paints, 0);
    QCOMPARE(QApplication::focusWidget(), edit);
}

void TestLongText::keysThatChangeNothingRepaintNothing_data()
{
    QTest::addColumn<Qt::Key>("key");

    QTest::newRow("shift") << Qt::Key_Shift;
    QTest::newRow("control") << Qt::Key_Control;
    QTest::newRow("caps lock") << Qt::Key_CapsLock;
}

void TestLongText::keysThatChangeNothingRepaintNothing()
{
    QFETCH(Qt::Key, key);

    TForm1 form;
    form.show();
    QVERIFY(QTest::qWaitForWindowActive(&form));
    PaintCounter counter(form.Edit2);
    const QString text = spread(QStringLiteral("11222333000181"), LongLength);
    pasteInto(form.Edit2, text);
    QVERIFY(settle(counter));

    QTest::keyClick(form.windowHandle(), key);
    QApplication::processEvents();
    QCOMPARE(counter.paints, 0);
    QCOMPARE(form.Edit2->text(), text);
}

void TestLongText::shortTextsBlinkAsThePlatformSays()
{
    TForm1 form;
    form.show();
    QVERIFY(QTest::qWaitForWindowActive(&form));
    PaintCounter counter(form.Edit2);
    pasteInto(form.Edit2, QStringLiteral("11.222.333/0001-81"));
    QVERIFY(settle(counter));

    QTRY_VERIFY(counter.paints >= 2);
}

void TestLongText::blinkingReturnsOnceTheTextIsShort()
{
    TForm1 form;
    form.show();
    QVERIFY(QTest::qWaitForWindowActive(&form));
    PaintCounter counter(form.Edit1);
    pasteInto(form.Edit1, spread(QStringLiteral("12345678909"), LongLength));
    QVERIFY(settle(counter));

    // The long text typed over: the cursor blinks again.
    QTest::keyClick(form.windowHandle(), Qt::Key_A, Qt::ControlModifier);
    for (char c : { '1', '2', '3' })
        QTest::keyClick(form.windowHandle(), c);
    QCOMPARE(form.Edit1->text(), QStringLiteral("123"));
    QVERIFY(settle(counter));
    QTRY_VERIFY(counter.paints >= 2);
}

// The guard lets go once the text is short, and takes hold again for the
// next long one.
void TestLongText::aSecondLongPasteIsHeldStillToo()
{
    TForm1 form;
    form.show();
    QVERIFY(QTest::qWaitForWindowActive(&form));
    PaintCounter counter(form.Edit2);
    const QString text = spread(QStringLiteral("11222333000181"), LongLength);
    pasteInto(form.Edit2, text);
    QVERIFY(settle(counter));

    // Each paste replaces the whole text.
    QTest::keyClick(form.windowHandle(), Qt::Key_A, Qt::ControlModifier);
    pasteInto(form.Edit2, QStringLiteral("11.222.333/0001-81"));
    QCOMPARE(form.Edit2->text(), QStringLiteral("11.222.333/0001-81"));
    QVERIFY(settle(counter));
    QTRY_VERIFY(counter.paints >= 2);

    QTest::keyClick(form.windowHandle(), Qt::Key_A, Qt::ControlModifier);
    pasteInto(form.Edit2, text);
    QCOMPARE(form.Edit2->text(), text);
    QVERIFY(settle(counter));
    runForFlashPeriods(5);
    QCOMPARE(counter.paints, 0);
}

QTEST_MAIN(TestLongText)
#include "tst_longtext.moc"
