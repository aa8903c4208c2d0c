// SPDX-License-Identifier: MIT
// Whatever a person types or pastes: huge texts, control characters, broken
// UTF-16, marks, emoji and the digits of every script. No crash, no hang,
// nothing lost, and the answer the rules give.

#include "DOKV.h"
#include "Validador.h"
#include "testsupport.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

namespace {

// A size in bytes. QString counts two-byte UTF-16 units, so the tests halve it: MiB / 2 is 524,288
// units.
constexpr qsizetype MiB = 1024 * 1024;

// The text comes by value, so the caller's copy stays as it was and calls can be nested. Positions
// count UTF-16 units, and a position equal to the size appends.
QString withChar(QString text, qsizetype at, QChar c)
{
    text.insert(at, c);
    return text;
}

// Every character that Unicode counts as a number in some script, other than
// the ASCII digits: decimal digits, letter numbers and other numbers, whether
// in the basic plane or beyond it (written as surrogate pairs).
QString everyNonAsciiNumber()
{
    QString text;
    // The range takes in the surrogate code points too; their category is none of the three below,
    // so no lone half gets into the text.
    for (char32_t code = 0; code <= 0x10ffff; ++code) {
        if (code >= u'0' && code <= u'9')
            continue;
        const QChar::Category category = QChar::category(code);
        if (category == QChar::Number_DecimalDigit || category == QChar::Number_Letter
            || category == QChar::Number_Other) {
            // A code above 0xffff becomes two units here, so the size of the result is larger than
            // the count of characters.
            text += QString::fromUcs4(&code, 1);
        }
    }
    return text;
}

} // namespace

// One half of the tests hands a text and its expected Outcome straight to verifyValidar; the other
// half pastes into a shown TForm1 and presses the row's button. The _data functions fill the
// tables, and cleanup runs after each row, so a window left open is charged to the row that left
// it.
class TestHostileInput : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void cleanup();

    void hugeTexts_data();
    void hugeTexts();
    void strangeCharacters_data();
    void strangeCharacters();
    void digitsOfEveryScriptAreNotDigits();

    void hugePasteIntoEachRow_data();
    void hugePasteIntoEachRow();
    void strangePasteIsKeptWhole();
};

void TestHostileInput::initTestCase()
{
    ignorePlatformNoise();
}

void TestHostileInput::cleanup()
{
    QTRY_VERIFY2_WITH_TIMEOUT(visibleWindows().isEmpty(), "a window was left open", TestWaitMs);
}

void TestHostileInput::hugeTexts_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<Outcome>("outcome");

    // Sizes are those of the UTF-16 text in memory.
    for (qsizetype mib : { 1, 10, 50 }) {
        // Half the bytes, as a unit takes two: 10 MiB is 5,242,880 units.
        const qsizetype length = mib * MiB / 2;
        QTest::addRow("%lld MiB, cpf spread", qlonglong(mib))
                << spread(QStringLiteral("12345678909"), length) << Outcome::CpfValid;
        QTest::addRow("%lld MiB, cnpj spread", qlonglong(mib))
                << spread(QStringLiteral("11222333000181"), length) << Outcome::CnpjValid;
        QTest::addRow("%lld MiB, no digit", qlonglong(mib))
                << spread(QString(), length) << Outcome::NoDigit;
        // Far more digits than the fourteen of a CNPJ, so the expected answer is the CNPJ's and
        // not the CPF's.
        QTest::addRow("%lld MiB, digits only", qlonglong(mib))
                << QString(length, QLatin1Char('9')) << Outcome::CnpjNotValid;
        // One run of letters as long as the text swallows the CNPJ at its end.
        QTest::addRow("%lld MiB, one endless run", qlonglong(mib))
                << QString(length, QLatin1Char('A')) + QStringLiteral("12ABC34501DE35")
                << Outcome::CpfNotValid;
        // The space in front ends any run the filler may leave open, so the number stands as a run
        // of its own.
        QTest::addRow("%lld MiB, alphanumeric cnpj at the end", qlonglong(mib))
                << spread(QString(), length) + QStringLiteral(" 12.ABC.345/01DE-35")
                << Outcome::CnpjValid;
    }
}

void TestHostileInput::hugeTexts()
{
    QFETCH(QString, text);
    QFETCH(Outcome, outcome);

    QElapsedTimer timer;
    timer.start();
    verifyValidar(text, outcome);
    // Reported, not asserted: timings belong to the benchmarks.
    qInfo("%lld characters answered in %lld ms", qlonglong(text.size()),
          qlonglong(timer.elapsed()));
}

void TestHostileInput::strangeCharacters_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<Outcome>("outcome");

    const QString cpf = QStringLiteral("123.456.789-09");
    // Position 3 is the first dot, so the NUL lands right after 123. The eight digits behind it
    // must still be read, which a reading that stops at a terminator would miss.
    QTest::newRow("NUL inside") << withChar(cpf, 3, QChar(0)) << Outcome::CpfValid;
    QTest::newRow("NUL only") << QString(5, QChar(0)) << Outcome::NoDigit;
    QTest::newRow("lone high surrogate") << withChar(cpf, 0, QChar(0xd83d)) << Outcome::CpfValid;
    QTest::newRow("lone low surrogate at the end")
            << withChar(cpf, cpf.size(), QChar(0xde00)) << Outcome::CpfValid;
    // The inner call runs first: the low half goes to position 4 and the high half to 5, right
    // behind it. In that order they form no pair.
    QTest::newRow("surrogates reversed")
            << withChar(withChar(cpf, 4, QChar(0xdc00)), 5, QChar(0xd800)) << Outcome::CpfValid;
    QTest::newRow("surrogate halves only")
            << QString(1, QChar(0xdfff)) + QChar(0xd800) << Outcome::NoDigit;
    QTest::newRow("combining marks on digits")
            << QStringLiteral("1\u03012\u03083\u20e3.456.789-09") << Outcome::CpfValid;
    QTest::newRow("right-to-left marks")
            << QStringLiteral("\u200f\u202e11.222.333/0001-81\u202c") << Outcome::CnpjValid;
    QTest::newRow("emoji between digits")
            << QStringLiteral("123\U0001f600456\U0001f1e7\U0001f1f7789\u2764\ufe0f09")
            << Outcome::CpfValid;
    // A keycap emoji is a plain ASCII digit with two marks after it. The digit counts, and one
    // digit is too few for a CPF.
    QTest::newRow("keycap digits") << QStringLiteral("1\ufe0f\u20e3") << Outcome::CpfNotValid;
    QTest::newRow("byte-order marks and non-characters")
            << QStringLiteral("\ufeff12345678909\ufffe\uffff") << Outcome::CpfValid;
    QTest::newRow("line and paragraph separators")
            << QStringLiteral("11.222\u2028333\u20290001\r\n81") << Outcome::CnpjValid;
    QTest::newRow("zero-width characters")
            << QStringLiteral("1\u200b2\u200c3\u200d45678909\u2060") << Outcome::CpfValid;
    QTest::newRow("private use and replacement")
            << QStringLiteral("\ue000\ufffd") << Outcome::NoDigit;
    // The high half is followed by a NUL instead of its low half; the space then separates this
    // debris from the CNPJ.
    QTest::newRow("broken UTF-16 before an alphanumeric cnpj")
            << QStringLiteral("CN") + QChar(0xda00) + QChar(0) + QStringLiteral(" 12ABC34501DE35")
            << Outcome::CnpjValid;
    // The mark splits the run between C and 3, so no alphanumeric CNPJ is found. What is left is
    // the nine digits 123450135, too few for a CPF.
    QTest::newRow("alphanumeric cnpj with a mark inside")
            << QStringLiteral("12ABC\u030134501DE35") << Outcome::CpfNotValid;
}

void TestHostileInput::strangeCharacters()
{
    QFETCH(QString, text);
    QFETCH(Outcome, outcome);
    verifyValidar(text, outcome);
}

void TestHostileInput::digitsOfEveryScriptAreNotDigits()
{
    const QString numbers = everyNonAsciiNumber();
    // Sanity: the table holds hundreds of them, beyond the basic plane too.
    QVERIFY(numbers.size() > 1000);
    // U+1D7CE, a bold mathematical zero, is stored with the high half 0xd835; finding that half
    // shows that the loop went past the basic plane.
    QVERIFY(numbers.contains(QChar::highSurrogate(0x1d7ce)));

    verifyValidar(numbers, Outcome::NoDigit);
    // With foreign digits on both sides, the answer is still that of the eleven ASCII ones;
    // counting a single other digit would make it something else.
    verifyValidar(numbers + QStringLiteral("12345678909") + numbers, Outcome::CpfValid);
}

void TestHostileInput::hugePasteIntoEachRow_data()
{
    QTest::addColumn<bool>("cpfRow");
    QTest::addColumn<QString>("text");
    QTest::addColumn<Outcome>("outcome");

    QTest::newRow("cpf row") << true << spread(QStringLiteral("12345678909"), MiB / 2)
                             << Outcome::CpfValid;
    QTest::newRow("cnpj row") << false << spread(QStringLiteral("11222333000181"), MiB / 2)
                              << Outcome::CnpjValid;
}

void TestHostileInput::hugePasteIntoEachRow()
{
    QFETCH(bool, cpfRow);
    QFETCH(QString, text);
    QFETCH(Outcome, outcome);

    TForm1 form;
    form.show();
    QVERIFY(QTest::qWaitForWindowActive(&form, TestWaitMs));
    QLineEdit *edit = cpfRow ? form.Edit1 : form.Edit2;
    QPushButton *button = cpfRow ? form.Button1 : form.Button2;

    pasteInto(edit, text);
    // QLineEdit cuts a text at 32,767 characters unless its limit is raised, so the size is
    // compared first. The content goes through QVERIFY, which does not print half a million
    // characters on failure.
    QCOMPARE(edit->text().size(), text.size());
    QVERIFY(edit->text() == text);

    // It must exist before the click, because the click opens a modal box and does not return
    // until that box is closed.
    MessageBoxCatcher catcher;
    QTest::mouseClick(button, Qt::LeftButton);
    QCOMPARE(catcher.boxes().size(), 1);
    verifyBox(catcher.boxes().first(), outcome);
    QVERIFY(edit->text() == text);
}

void TestHostileInput::strangePasteIsKeptWhole()
{
    // Control characters, broken UTF-16, marks and emoji around a valid CPF.
    const QString text = QString(1, QChar(0)) + QStringLiteral("\t123\r\n456") + QChar(0xd800)
            + QStringLiteral("\u202e789\U0001f600-0") + QChar(0xdc00)
            + QStringLiteral("\u03019\ufeff\uffff");

    TForm1 form;
    form.show();
    QVERIFY(QTest::qWaitForWindowActive(&form, TestWaitMs));
    // A CPF in the second row: the answer follows from the text, not from the row it was pasted
    // into.
    pasteInto(form.Edit2, text);
    QCOMPARE(form.Edit2->text(), text);

    MessageBoxCatcher catcher;
    QTest::mouseClick(form.Button2, Qt::LeftButton);
    QCOMPARE(catcher.boxes().size(), 1);
    verifyBox(catcher.boxes().first(), Outcome::CpfValid);
    QCOMPARE(form.Edit2->text(), text);
}

QTEST_MAIN(TestHostileInput)
#include "tst_hostileinput.moc"
