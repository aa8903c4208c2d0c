// SPDX-License-Identifier: MIT
// The component as a user meets it: a text in, one message box out.

#include "DOKV.h"
#include "testsupport.h"

#include <QApplication>
#include <QLineEdit>
#include <QMetaProperty>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QVBoxLayout>

// Drives the component through its public calls and judges it by the message boxes it opens. A
// test writes Text, puts a MessageBoxCatcher in place, calls Validar() and compares the recorded
// boxes with the expected Outcome; the table tests leave that sequence to verifyValidar(). The
// catcher has to exist before the call, since the boxes are counted as soon as Validar() returns.
// The window tests wait for activation first, because the parent of the box depends on which
// window is active. Tests share no component or window, and cleanup() checks that nothing is left
// open.
class TestDOKV : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void cleanup();

    void textStartsEmptyAndKeepsWhatIsWritten();
    void textIsAStoredProperty();
    void validarIsInvokableByName();
    void ownedByItsParent();

    void outcome_data();
    void outcome();
    void alphanumericCnpj_data();
    void alphanumericCnpj();
    void sameBoxOnEveryCall();
    void textUnchangedByValidar();
    void longText_data();
    void longText();

    void boxBelongsToTheActiveWindow();
    void boxBelongsToItsOwnersWindowWhenNoneIsActive();
    void activeWindowIsPreferredAsTheOwner_data();
    void activeWindowIsPreferredAsTheOwner();
    void boxClosesFromTheKeyboard_data();
    void boxClosesFromTheKeyboard();
};

void TestDOKV::initTestCase()
{
    ignorePlatformNoise();
}

// Qt Test calls this after each test function, and after each row of a table, so a leftover window
// is reported against the row that opened it. Polling is needed because a window may take a few
// turns of the event loop to disappear.
void TestDOKV::cleanup()
{
    QTRY_VERIFY2_WITH_TIMEOUT(visibleWindows().isEmpty(), "a window was left open", TestWaitMs);
}

void TestDOKV::textStartsEmptyAndKeepsWhatIsWritten()
{
    TDOKV dokv;
    QVERIFY(dokv.Text().isEmpty());

    // Written as given: no trimming, no filtering.
    const QString text = QStringLiteral("  CPF: 123.456.789-09\t\n");
    dokv.setText(text);
    QCOMPARE(dokv.Text(), text);
    // A null string has to clear the earlier value, not be taken as "nothing to set".
    dokv.setText(QString());
    QVERIFY(dokv.Text().isEmpty());
}

void TestDOKV::textIsAStoredProperty()
{
    TDOKV dokv;
    const QMetaObject *meta = dokv.metaObject();
    // indexOfProperty() gives -1 for an unknown name, so the index is checked before it is used.
    const int index = meta->indexOfProperty("Text");
    QVERIFY(index >= 0);
    const QMetaProperty property = meta->property(index);
    QCOMPARE(property.metaType(), QMetaType::fromType<QString>());
    QVERIFY(property.isReadable());
    QVERIFY(property.isWritable());
    QVERIFY(property.isStored());

    // setProperty() returns true only for a declared property. With a misspelt name it would
    // create a dynamic property and return false, so this also proves that the write goes through
    // the meta-object to the same value Text() reads.
    QVERIFY(dokv.setProperty("Text", QStringLiteral("11.222.333/0001-81")));
    QCOMPARE(dokv.Text(), QStringLiteral("11.222.333/0001-81"));
    QCOMPARE(dokv.property("Text").toString(), QStringLiteral("11.222.333/0001-81"));
}

void TestDOKV::validarIsInvokableByName()
{
    TDOKV dokv;
    dokv.setText(QStringLiteral("123.456.789-09"));
    MessageBoxCatcher catcher;
    // Lookup by name finds only slots and Q_INVOKABLE methods, and returns false otherwise. Caller
    // and object live in the same thread, so the call is direct and the box can be counted on the
    // next line.
    QVERIFY(QMetaObject::invokeMethod(&dokv, "Validar"));
    QCOMPARE(catcher.boxes().size(), 1);
    verifyBox(catcher.boxes().first(), Outcome::CpfValid);
}

void TestDOKV::ownedByItsParent()
{
    auto *owner = new QObject;
    // QPointer turns null when its object is destroyed, which lets the test look at the component
    // after its owner is deleted without touching freed memory.
    QPointer<TDOKV> dokv = new TDOKV(owner);
    QCOMPARE(dokv->parent(), owner);
    delete owner;
    QVERIFY(dokv.isNull());
}

// The count of ASCII digits picks the rule: none gives NoDigit, one to eleven are judged as a CPF,
// twelve or more as a CNPJ. The rows sit on both sides of each limit, and on both sides of each
// special case in the check digits.
void TestDOKV::outcome_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<Outcome>("outcome");

    // No ASCII digit at all.
    QTest::newRow("empty") << QString() << Outcome::NoDigit;
    QTest::newRow("letters") << QStringLiteral("abc") << Outcome::NoDigit;
    QTest::newRow("punctuation only") << QStringLiteral("...---///") << Outcome::NoDigit;
    QTest::newRow("spaces only") << QStringLiteral("   \t ") << Outcome::NoDigit;
    // QChar::isDigit() accepts these characters, as it does the Arabic-Indic and Devanagari ones
    // below. The rows fail if the digit test is ever widened from '0'..'9' to Unicode digits.
    QTest::newRow("full-width digits")
            << QStringLiteral("\uff11\uff12\uff13\uff14\uff15\uff16\uff17\uff18\uff19\uff10\uff19")
            << Outcome::NoDigit;
    QTest::newRow("arabic-indic digits")
            << QStringLiteral("\u0661\u0662\u0663\u0664\u0665\u0666\u0667\u0668\u0669\u0660\u0669")
            << Outcome::NoDigit;
    QTest::newRow("devanagari digits") << QStringLiteral("\u0967\u0968\u0969") << Outcome::NoDigit;
    QTest::newRow("superscripts and fractions")
            << QStringLiteral("\u00b9\u00b2\u00b3\u00bd\u2460") << Outcome::NoDigit;
    QTest::newRow("NUL characters") << QString(3, QChar(0)) << Outcome::NoDigit;

    // One to ten digits are judged as a CPF, and fail.
    QTest::newRow("one digit") << QStringLiteral("7") << Outcome::CpfNotValid;
    QTest::newRow("three digits") << QStringLiteral("123") << Outcome::CpfNotValid;
    QTest::newRow("ten digits") << QStringLiteral("1234567890") << Outcome::CpfNotValid;
    QTest::newRow("ten digits of a valid CPF")
            << QStringLiteral("123.456.789-0") << Outcome::CpfNotValid;

    // Valid CPFs, however they are written.
    QTest::newRow("cpf bare, first remainder 10")
            << QStringLiteral("12345678909") << Outcome::CpfValid;
    // Worked through with weights 1 to 9: the first nine digits sum to 285, and 285 % 11 is 10,
    // which counts as 0. For the second digit, weights 0 to 9 over ten digits give 240, and 240 %
    // 11 is 9. Hence 09.
    QTest::newRow("cpf punctuated") << QStringLiteral("123.456.789-09") << Outcome::CpfValid;
    QTest::newRow("cpf spaced") << QStringLiteral("123 456 789 09") << Outcome::CpfValid;
    QTest::newRow("cpf labelled") << QStringLiteral("CPF: 12345678909") << Outcome::CpfValid;
    QTest::newRow("cpf among letters")
            << QStringLiteral("a1b2c3d4e5f6g7h8i9j0k9z") << Outcome::CpfValid;
    QTest::newRow("cpf with non-ASCII digits around")
            << QStringLiteral("\u0663 123.456.789-09 \uff15") << Outcome::CpfValid;
    // Here only the second digit meets the special case: weights 1 to 9 give 266, remainder 2;
    // weights 0 to 9 then give 241, remainder 10, which is written as 0.
    QTest::newRow("cpf second remainder 10")
            << QStringLiteral("123.456.796-20") << Outcome::CpfValid;
    QTest::newRow("cpf both remainders 10")
            << QStringLiteral("123.456.887-00") << Outcome::CpfValid;

    // Eleven digits that are not a CPF.
    QTest::newRow("cpf wrong first check digit")
            << QStringLiteral("12345678919") << Outcome::CpfNotValid;
    QTest::newRow("cpf wrong second check digit")
            << QStringLiteral("12345678900") << Outcome::CpfNotValid;
    QTest::newRow("cpf remainder 10 taken as 10")
            << QStringLiteral("12345679629") << Outcome::CpfNotValid;
    // Eleven equal digits satisfy the check-digit arithmetic, so these three rows pass only if
    // repeated digits are refused separately.
    QTest::newRow("cpf all zeros") << QStringLiteral("00000000000") << Outcome::CpfNotValid;
    QTest::newRow("cpf all ones") << QStringLiteral("11111111111") << Outcome::CpfNotValid;
    QTest::newRow("cpf all nines punctuated")
            << QStringLiteral("999.999.999-99") << Outcome::CpfNotValid;

    // Twelve digits or more are judged as a CNPJ.
    QTest::newRow("twelve digits") << QStringLiteral("123456789012") << Outcome::CnpjNotValid;
    QTest::newRow("thirteen digits") << QStringLiteral("1122233300018") << Outcome::CnpjNotValid;
    QTest::newRow("fifteen digits") << QStringLiteral("112223330001810") << Outcome::CnpjNotValid;
    // All digits of the text are joined before they are judged. These 22 digits are therefore one
    // wrong CNPJ, not two right CPFs.
    QTest::newRow("two valid CPFs together")
            << QStringLiteral("12345678909 12345678909") << Outcome::CnpjNotValid;
    QTest::newRow("valid cnpj with one more digit")
            << QStringLiteral("11.222.333/0001-81 1") << Outcome::CnpjNotValid;

    // Valid CNPJs, however they are written.
    QTest::newRow("cnpj bare") << QStringLiteral("11222333000181") << Outcome::CnpjValid;
    // The first twelve digits, weighted 5 4 3 2 9 8 7 6 5 4 3 2, sum to 102; 102 % 11 is 3, and 11
    // - 3 gives 8. With the 8 appended and the weights starting at 6, the sum is 120, remainder
    // 10, giving 1.
    QTest::newRow("cnpj punctuated") << QStringLiteral("11.222.333/0001-81") << Outcome::CnpjValid;
    QTest::newRow("cnpj in a sentence")
            << QStringLiteral("CNPJ da empresa: 11.222.333/0001-81, ok?") << Outcome::CnpjValid;
    // In this row and the next three, one sum leaves remainder 0 or 1, where 11 minus the
    // remainder would be 11 or 10 and the check digit is 0 instead. Here the first sum is 110,
    // remainder 0.
    QTest::newRow("cnpj first remainder 0")
            << QStringLiteral("11222333000505") << Outcome::CnpjValid;
    QTest::newRow("cnpj first remainder 1")
            << QStringLiteral("11222333001404") << Outcome::CnpjValid;
    QTest::newRow("cnpj second remainder 0")
            << QStringLiteral("11222333002710") << Outcome::CnpjValid;
    QTest::newRow("cnpj second remainder 1")
            << QStringLiteral("11222333001820") << Outcome::CnpjValid;

    // Fourteen digits that are not a CNPJ.
    QTest::newRow("cnpj wrong second check digit")
            << QStringLiteral("11222333000180") << Outcome::CnpjNotValid;
    QTest::newRow("cnpj wrong first check digit")
            << QStringLiteral("11222333000191") << Outcome::CnpjNotValid;
    QTest::newRow("cnpj remainder 0 taken as 11-0")
            << QStringLiteral("11222333000506") << Outcome::CnpjNotValid;
    // Zeros sum to 0 and would earn the check digits 00, so only the refusal of repeated digits
    // stops this number. The fourteen ones below already fail the arithmetic: their first check
    // digit would be 8.
    QTest::newRow("cnpj fourteen zeros")
            << QStringLiteral("00.000.000/0000-00") << Outcome::CnpjNotValid;
    QTest::newRow("cnpj fourteen ones")
            << QStringLiteral("11111111111111") << Outcome::CnpjNotValid;
}

void TestDOKV::outcome()
{
    QFETCH(QString, text);
    QFETCH(Outcome, outcome);
    verifyValidar(text, outcome);
}

// The digits are judged first. Only when they give no valid answer does a 14-character run with
// letters change the outcome: a valid run gives CnpjValid, a false one CnpjNotValid, and with no
// such run the first answer stays.
void TestDOKV::alphanumericCnpj_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<Outcome>("outcome");

    // CNPJs whose base holds letters, however they are written.
    QTest::newRow("punctuated") << QStringLiteral("12.ABC.345/01DE-35") << Outcome::CnpjValid;
    // A letter counts as its code minus 48, so A is 17 and E is 21. The base sums to 459,
    // remainder 8, giving 3; with the 3 appended the sum is 424, remainder 6, giving 5. The digits
    // alone are only nine and would be a false CPF.
    QTest::newRow("bare") << QStringLiteral("12ABC34501DE35") << Outcome::CnpjValid;
    QTest::newRow("lowercase") << QStringLiteral("12.abc.345/01de-35") << Outcome::CnpjValid;
    QTest::newRow("mixed case in the mask")
            << QStringLiteral("12.aBc.345/01dE-35") << Outcome::CnpjValid;
    // The closing full stop is a separator too, yet it must not spoil the exact mask that
    // lowercase letters depend on.
    QTest::newRow("lowercase in the mask, closing full stop")
            << QStringLiteral("CNPJ 12.abc.345/01de-35.") << Outcome::CnpjValid;
    QTest::newRow("uppercase, separators out of place")
            << QStringLiteral("12-ABC-34501DE35") << Outcome::CnpjValid;
    QTest::newRow("letters in the branch only")
            << QStringLiteral("1345C3A5000106") << Outcome::CnpjValid;
    QTest::newRow("letters first and last of the base")
            << QStringLiteral("AA.345.678/000A-29") << Outcome::CnpjValid;
    QTest::newRow("labelled") << QStringLiteral("CNPJ: 12.ABC.345/01DE-35") << Outcome::CnpjValid;
    QTest::newRow("in a sentence")
            << QStringLiteral("A empresa (12.ABC.345/01DE-35) foi aberta.") << Outcome::CnpjValid;
    QTest::newRow("separators anywhere")
            << QStringLiteral("1-2.A/B-C.3.4.5.0.1.D.E.3.5") << Outcome::CnpjValid;
    // The search has to go on after a false candidate; stopping at the first would report
    // CnpjNotValid.
    QTest::newRow("a false one before a valid one")
            << QStringLiteral("12ABC34501DE36 ou 12ABC34501DE35") << Outcome::CnpjValid;
    // Together the two numbers hold 20 digits, which fail as a CNPJ. The valid run of letters and
    // digits then overrules that answer.
    QTest::newRow("beside a valid cpf")
            << QStringLiteral("CPF 12345678909 CNPJ 12ABC34501DE35") << Outcome::CnpjValid;

    // Shaped like one, but false.
    QTest::newRow("wrong second check digit")
            << QStringLiteral("12ABC34501DE36") << Outcome::CnpjNotValid;
    QTest::newRow("wrong check digits")
            << QStringLiteral("R55231B3000700") << Outcome::CnpjNotValid;
    // With A as 17 the sums are 986 and 1062, remainders 7 and 6, so 45 is arithmetically right.
    // The row is refused because its twelve base characters are all the same.
    QTest::newRow("all-same base whose check digits agree")
            << QStringLiteral("AA.AAA.AAA/AAAA-45") << Outcome::CnpjNotValid;

    // Near misses are no candidate: the answer from the digits alone stands.
    QTest::newRow("thirteen characters") << QStringLiteral("12ABC34501DE3") << Outcome::CpfNotValid;
    QTest::newRow("fifteen characters")
            << QStringLiteral("12ABC34501DE351") << Outcome::CpfNotValid;
    QTest::newRow("glued to a word")
            << QStringLiteral("CNPJ12ABC34501DE35") << Outcome::CpfNotValid;
    QTest::newRow("letter in the second check-digit place")
            << QStringLiteral("12ABC34501DE3A") << Outcome::CpfNotValid;
    QTest::newRow("letter in the first check-digit place")
            << QStringLiteral("12ABC34501DEA5") << Outcome::CpfNotValid;

    // Issued numbers are uppercase: lowercase letters count only where the
    // run is written exactly in the mask, so that words do not pass.
    QTest::newRow("lowercase, bare") << QStringLiteral("12abc34501de35") << Outcome::CpfNotValid;
    QTest::newRow("lowercase, mask broken")
            << QStringLiteral("12.abc.34501de-35") << Outcome::CpfNotValid;
    // Twelve letters and two digits have the right length and ending, so the lowercase rule alone
    // keeps this word from being a candidate. Its two digits are then judged as a CPF.
    QTest::newRow("a word ending in two digits")
            << QStringLiteral("Documentacao11") << Outcome::CpfNotValid;
    // The CNPJ answer comes from the digit count, eleven plus three, and not from the login, which
    // is also 14 characters long but lowercase and outside the mask.
    QTest::newRow("a login beside a false cpf")
            << QStringLiteral("CPF 123.456.789-00 (login joaodasilva170)") << Outcome::CnpjNotValid;

    // A valid answer from the digits is never looked at again.
    QTest::newRow("valid cpf among uppercase letters")
            << QStringLiteral("123A456B789C09") << Outcome::CpfValid;
    QTest::newRow("symbol inside the run")
            << QStringLiteral("12.ABC.345#01DE-35") << Outcome::CpfNotValid;
    QTest::newRow("space inside the run")
            << QStringLiteral("12ABC345 01DE35") << Outcome::CpfNotValid;
    QTest::newRow("full-width letters")
            << QStringLiteral("12\uff21\uff22\uff2334501DE35") << Outcome::CpfNotValid;
    QTest::newRow("accented letter")
            << QStringLiteral("12\u00c1BC34501DE35") << Outcome::CpfNotValid;

    // Numbers without letters go the old way.
    QTest::newRow("numeric cnpj") << QStringLiteral("11.222.333/0001-81") << Outcome::CnpjValid;
    QTest::newRow("numeric cnpj, false")
            << QStringLiteral("11.222.333/0001-80") << Outcome::CnpjNotValid;
    QTest::newRow("numeric, ten digits") << QStringLiteral("1234567890") << Outcome::CpfNotValid;
    QTest::newRow("cpf still a cpf") << QStringLiteral("CPF 12345678909") << Outcome::CpfValid;
    QTest::newRow("letters without digits") << QStringLiteral("ABCDEFGHIJKLMN") << Outcome::NoDigit;
}

void TestDOKV::alphanumericCnpj()
{
    QFETCH(QString, text);
    QFETCH(Outcome, outcome);
    verifyValidar(text, outcome);
}

void TestDOKV::sameBoxOnEveryCall()
{
    TDOKV dokv;
    dokv.setText(QStringLiteral("11.222.333/0001-81"));
    // One catcher spans both calls, so its list shows that the second call opens a box of its own
    // and that judging leaves no state behind that alters the next answer.
    MessageBoxCatcher catcher;
    dokv.Validar();
    dokv.Validar();
    QCOMPARE(catcher.boxes().size(), 2);
    verifyBox(catcher.boxes().at(0), Outcome::CnpjValid);
    verifyBox(catcher.boxes().at(1), Outcome::CnpjValid);
}

void TestDOKV::textUnchangedByValidar()
{
    // The NUL would cut the text short if it went through a C string, and the lone surrogate would
    // be replaced on a trip through UTF-8. Either change would show in the final comparison.
    const QString text =
            QStringLiteral(" 123.456.789-09 ") + QChar(0) + QChar(0xd800) + QStringLiteral(" x");
    TDOKV dokv;
    dokv.setText(text);
    MessageBoxCatcher catcher;
    dokv.Validar();
    QCOMPARE(catcher.boxes().size(), 1);
    QCOMPARE(dokv.Text(), text);
}

void TestDOKV::longText_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<Outcome>("outcome");

    // Large enough for the digits to lie far apart, so the count has to be carried across the
    // whole text.
    constexpr qsizetype length = 400'000;
    QTest::newRow("cpf spread") << spread(QStringLiteral("12345678909"), length)
                                << Outcome::CpfValid;
    QTest::newRow("cnpj spread") << spread(QStringLiteral("11222333000181"), length)
                                 << Outcome::CnpjValid;
    QTest::newRow("no digit") << spread(QString(), length) << Outcome::NoDigit;
    // Far more digits than a CNPJ holds must end in the ordinary CNPJ refusal, without overflow or
    // a special outcome.
    QTest::newRow("digits only") << QString(length, QLatin1Char('7')) << Outcome::CnpjNotValid;
}

void TestDOKV::longText()
{
    QFETCH(QString, text);
    QFETCH(Outcome, outcome);
    verifyValidar(text, outcome);
}

void TestDOKV::boxBelongsToTheActiveWindow()
{
    QWidget window;
    auto *edit = new QLineEdit(&window);
    // The button is a second control that can take the focus. Without it, finding the line edit
    // focused at the end would prove little.
    auto *button = new QPushButton(QStringLiteral("Validar"), &window);
    auto *layout = new QVBoxLayout(&window);
    layout->addWidget(edit);
    layout->addWidget(button);
    auto *dokv = new TDOKV(&window);
    window.show();
    window.activateWindow();
    // Showing and activating a window are only requests to the platform. The focus and the parent
    // of the box are meaningful only once the window is really active.
    QVERIFY(QTest::qWaitForWindowActive(&window, TestWaitMs));
    QVERIFY(giveFocus(edit, Qt::OtherFocusReason));

    dokv->setText(QStringLiteral("12345678909"));
    MessageBoxCatcher catcher;
    dokv->Validar();

    // A failing QCOMPARE leaves the test, so this count also guards first(), which must not be
    // called on an empty list.
    QCOMPARE(catcher.boxes().size(), 1);
    verifyBox(catcher.boxes().first(), Outcome::CpfValid);
    QCOMPARE(catcher.boxes().first().parent.data(), &window);
    // Once the box is gone, the window and the control the user was in are
    // active again.
    QTRY_COMPARE_WITH_TIMEOUT(QApplication::activeWindow(), &window, TestWaitMs);
    QTRY_COMPARE_WITH_TIMEOUT(QApplication::focusWidget(), edit, TestWaitMs);
}

void TestDOKV::boxBelongsToItsOwnersWindowWhenNoneIsActive()
{
    QWidget owner;
    auto *dokv = new TDOKV(&owner);
    owner.show();
    QVERIFY(QTest::qWaitForWindowExposed(&owner, TestWaitMs));
    // A window that was in front goes away and leaves no window active.
    {
        QWidget other;
        other.show();
        other.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&other, TestWaitMs));
    }
    // The precondition of this test: with any window still active, that window and not the owner
    // would be expected as the parent. Deactivation may arrive late, so it is waited for.
    QTRY_VERIFY_WITH_TIMEOUT(!QApplication::activeWindow(), TestWaitMs);

    dokv->setText(QStringLiteral("11222333000181"));
    MessageBoxCatcher catcher;
    dokv->Validar();
    QCOMPARE(catcher.boxes().size(), 1);
    verifyBox(catcher.boxes().first(), Outcome::CnpjValid);
    QCOMPARE(catcher.boxes().first().parent.data(), &owner);
}

void TestDOKV::boxClosesFromTheKeyboard_data()
{
    QTest::addColumn<MessageBoxCatcher::CloseBy>("closeBy");
    QTest::newRow("enter") << MessageBoxCatcher::CloseBy::PressingEnter;
    QTest::newRow("space") << MessageBoxCatcher::CloseBy::PressingSpace;
    QTest::newRow("escape") << MessageBoxCatcher::CloseBy::PressingEscape;
}

void TestDOKV::boxClosesFromTheKeyboard()
{
    QFETCH(MessageBoxCatcher::CloseBy, closeBy);

    TDOKV dokv;
    MessageBoxCatcher catcher(closeBy);
    // Text is never set, so the box is the NoDigit one and the rows differ in nothing but the key
    // that closes it.
    dokv.Validar();
    QCOMPARE(catcher.boxes().size(), 1);
    verifyBox(catcher.boxes().first(), Outcome::NoDigit);
}

void TestDOKV::activeWindowIsPreferredAsTheOwner_data()
{
    QTest::addColumn<bool>("ownedByAnotherWindow");
    QTest::newRow("component without an owner") << false;
    QTest::newRow("component of a window behind") << true;
}

// The user is in the active window: the box opens over it, whoever owns the
// component.
void TestDOKV::activeWindowIsPreferredAsTheOwner()
{
    QFETCH(bool, ownedByAnotherWindow);

    QWidget behind;
    behind.show();
    QVERIFY(QTest::qWaitForWindowExposed(&behind, TestWaitMs));
    QWidget active;
    active.show();
    active.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&active, TestWaitMs));

    // The component lives on the stack yet may have a parent, so it has to be declared after that
    // window. It is then destroyed first and leaves its parent's child list; in the other order
    // the parent would try to delete it.
    TDOKV dokv(ownedByAnotherWindow ? &behind : nullptr);
    dokv.setText(QStringLiteral("12345678909"));
    MessageBoxCatcher catcher;
    dokv.Validar();
    QCOMPARE(catcher.boxes().size(), 1);
    QCOMPARE(catcher.boxes().first().parent.data(), &active);
}

// Creates the application object that widgets need before any test runs. The moc include must
// follow, as the Q_OBJECT class is defined in this source file.
QTEST_MAIN(TestDOKV)
#include "tst_dokv.moc"
