// SPDX-License-Identifier: MIT
// The program's window as a user meets it: its layout, the mouse and the
// keyboard, and the real message boxes its buttons bring up.

#include "DOKV.h"
#include "Inicio.h"
#include "Validador.h"
#include "testsupport.h"

#include <QAccessible>
#include <QApplication>
#include <QFontInfo>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QPushButton>
#include <QTest>

namespace {

// Builds TForm1 windows, compares their stored properties with fixed values, and drives them with
// simulated mouse and key events. The tests up to the last put their own form on the stack, so no
// text or focus carries over between data rows; the last one takes its window from startValidador.
// Tests of user input first show and activate the form, then set up the text and focus, then
// create a MessageBoxCatcher, and after that send the event and read what the catcher recorded.
// Row, with editOf and buttonOf, lets a data table name a row of controls before any form exists.
bool showAndActivate(TForm1 &form)
{
    form.show();
    form.activateWindow();
    // Activation is granted by the windowing system some time after the request. Until it comes
    // the application has no focus widget, so keys sent earlier would not reach the intended
    // control.
    return QTest::qWaitForWindowActive(&form, TestWaitMs);
}

// Keys go to the window, as the keyboard's do, and reach its focused control.
void press(TForm1 &form, Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    // The form must have been shown before this call: windowHandle() is null until the widget has
    // a native window.
    QTest::keyClick(form.windowHandle(), key, modifiers);
}

enum class Row { Cpf, Cnpj };

QLineEdit *editOf(TForm1 &form, Row row)
{
    return row == Row::Cpf ? form.Edit1 : form.Edit2;
}

QPushButton *buttonOf(TForm1 &form, Row row)
{
    return row == Row::Cpf ? form.Button1 : form.Button2;
}

} // namespace

// Test data is stored by meta-type, so addColumn and QFETCH need Row known to Qt. The macro
// specialises a Qt template and therefore stands at global scope, outside the unnamed namespace.
Q_DECLARE_METATYPE(Row)

class TestValidador : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Qt Test runs initTestCase once before the tests and cleanup after every test function and
    // every data row, including failed ones. A slot ending in _data fills the table for the slot
    // of the same name without the suffix.
    void initTestCase();
    void cleanup();

    void fieldsAreTheFormsComponents();
    void windowMatchesTheStoredForm();
    void controlsMatchTheStoredForm_data();
    void controlsMatchTheStoredForm();
    void labelsShowTheirWholeCaption();
    void windowLeavesTheApplicationFont();
    void iconIsTheInstalledPngs_data();
    void iconIsTheInstalledPngs();
    void editBoxesTakeAnyLength();
    void accessibleNamesTellTheRow();
    void tabChainFollowsTheStoredOrder();

    void clickingAButtonChecksItsRow_data();
    void clickingAButtonChecksItsRow();
    void boxOpensOverTheWindow();
    void enterRightAfterStartChecksTheEmptyCpfRow();
    void enterAfterABoxRepeatsTheSameRow();
    void keysClickTheFocusedButton_data();
    void keysClickTheFocusedButton();
    void enterOrEscapeInAnEditBoxChecksNothing_data();
    void enterOrEscapeInAnEditBoxChecksNothing();
    void keysMoveTheFocus_data();
    void keysMoveTheFocus();
    void enteringAnEditBoxSelectsItsText_data();
    void enteringAnEditBoxSelectsItsText();
    void focusReturnsToTheClickedButton_data();
    void focusReturnsToTheClickedButton();
    void longPasteIsKeptWholeAndAnswered();
    void closingTheWindowAsksNothing();
    void buttonsAnswerOnAWholeClick_data();
    void buttonsAnswerOnAWholeClick();
    void startShowsTheWindowAsTheProgramDoes();
};

void TestValidador::initTestCase()
{
    ignorePlatformNoise();
}

void TestValidador::cleanup()
{
    // By now the test's form has gone out of scope, so a window still visible is one the test left
    // behind, and it could take the focus or the keys of the next test. The check is retried
    // because a window may need a few turns of the event loop to disappear.
    QTRY_VERIFY2_WITH_TIMEOUT(visibleWindows().isEmpty(), "a window was left open", TestWaitMs);
}

void TestValidador::fieldsAreTheFormsComponents()
{
    TForm1 form;
    QCOMPARE(form.objectName(), QStringLiteral("TForm1"));
    // The fields are held as QObject pointers so that DOKV1 can be checked in the same loop as the
    // widgets.
    const QList<std::pair<QObject *, QString>> fields = {
        { form.Button1, QStringLiteral("Button1") }, { form.Edit1, QStringLiteral("Edit1") },
        { form.Label1, QStringLiteral("Label1") },   { form.Button2, QStringLiteral("Button2") },
        { form.Edit2, QStringLiteral("Edit2") },     { form.Label2, QStringLiteral("Label2") },
        { form.DOKV1, QStringLiteral("DOKV1") },
    };
    for (const auto &[field, name] : fields) {
        // A null field ends the test here with the field's name, before the next lines dereference
        // it.
        QVERIFY2(field, qPrintable(name));
        QCOMPARE(field->objectName(), name);
        QCOMPARE(field->parent(), &form);
        // The lookup by name must give the very object the field points to; a second child with
        // the same name could be found in its place.
        QCOMPARE(form.findChild<QObject *>(name), field);
    }
    // The component starts without text. It receives the row's text when a button is clicked,
    // which clickingAButtonChecksItsRow verifies.
    QVERIFY(form.DOKV1->Text().isEmpty());
}

void TestValidador::windowMatchesTheStoredForm()
{
    TForm1 form;
    QCOMPARE(form.windowTitle(), QStringLiteral("Componente DOKV"));
    QCOMPARE(form.size(), QSize(242, 115));
    // The position is read before the form is shown, because a window manager may place a shown
    // window somewhere else.
    QCOMPARE(form.pos(), QPoint(503, 300));
    QVERIFY(form.layout() == nullptr);

    // QFont::family() returns the family that was asked for, not the face that was found, so this
    // holds even where Tahoma is not installed. QFontInfo, used below for Windows, reports the
    // face really in use.
    QCOMPARE(form.font().family(), QStringLiteral("Tahoma"));
    // pixelSize() gives -1 for a font sized in points, so this also proves that the size was set
    // in pixels and does not vary with the screen's resolution.
    QCOMPARE(form.font().pixelSize(), 11);
#ifdef Q_OS_WIN
    // Windows has Tahoma itself (and Wine its own), so no other face stands in.
    QCOMPARE(QFontInfo(form.font()).family(), QStringLiteral("Tahoma"));
#endif

    const Qt::WindowFlags flags = form.windowFlags();
    QVERIFY(flags & Qt::Window);
    QVERIFY(flags & Qt::WindowMinimizeButtonHint);
    QVERIFY(flags & Qt::WindowMaximizeButtonHint);
    // These two values are Qt's defaults and mean that no limit is set. A window of fixed size
    // would fail both, and the resize in controlsMatchTheStoredForm depends on there being no
    // limit.
    QCOMPARE(form.minimumSize(), QSize(0, 0));
    QCOMPARE(form.maximumSize(), QSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX));

    const QIcon icon = form.windowIcon();
    QVERIFY(!icon.isNull());
    QVERIFY(icon.availableSizes().contains(QSize(16, 16)));
    QVERIFY(icon.availableSizes().contains(QSize(64, 64)));
}

void TestValidador::controlsMatchTheStoredForm_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QRect>("geometry");
    QTest::addColumn<QString>("caption");

    // The labels are left out of this table because their width and height depend on the font
    // found; labelsShowTheirWholeCaption checks them instead.
    QTest::newRow("Button1") << "Button1" << QRect(151, 32, 75, 25) << "Validar";
    QTest::newRow("Edit1") << "Edit1" << QRect(24, 32, 121, 21) << QString();
    QTest::newRow("Button2") << "Button2" << QRect(151, 80, 75, 25) << "Validar";
    QTest::newRow("Edit2") << "Edit2" << QRect(24, 80, 121, 21) << QString();
}

void TestValidador::controlsMatchTheStoredForm()
{
    QFETCH(QString, name);
    QFETCH(QRect, geometry);
    QFETCH(QString, caption);

    TForm1 form;
    QVERIFY(showAndActivate(form));
    // Resizing the window moves nothing.
    form.resize(600, 400);
    // The windowing system may apply the new size later, so the test waits for it; the geometry
    // read below is then really the one after the resize.
    QTRY_COMPARE_WITH_TIMEOUT(form.size(), QSize(600, 400), TestWaitMs);

    auto *control = form.findChild<QWidget *>(name);
    QVERIFY(control);
    QCOMPARE(control->geometry(), geometry);
    if (auto *button = qobject_cast<QPushButton *>(control)) {
        QCOMPARE(button->text(), caption);
    } else {
        auto *edit = qobject_cast<QLineEdit *>(control);
        QVERIFY(edit);
        QVERIFY(edit->text().isEmpty());
        // With neither a mask nor a validator the box accepts any characters, so dots, slashes and
        // stray text reach the check as they were typed.
        QVERIFY(edit->inputMask().isEmpty());
        QVERIFY(!edit->validator());
    }
}

void TestValidador::labelsShowTheirWholeCaption()
{
    TForm1 form;
    QCOMPARE(form.Label1->text(), QStringLiteral("Validar CPF"));
    QCOMPARE(form.Label2->text(), QStringLiteral("Validar CNPJ"));
    for (QLabel *label : { form.Label1, form.Label2 }) {
        QCOMPARE(label->pos(), label == form.Label1 ? QPoint(24, 13) : QPoint(24, 61));
        // Whatever face stands in for Tahoma, the caption fits.
        const QFontMetrics metrics(label->font());
        // The size is compared with the metrics of the font in use rather than with fixed numbers,
        // since another face may be wider or taller than Tahoma.
        QVERIFY(label->width() >= metrics.horizontalAdvance(label->text()));
        QVERIFY(label->height() >= metrics.height());
        QCOMPARE(label->font().pixelSize(), 11);
        QCOMPARE(label->textFormat() == Qt::RichText, false);
    }
}

// The window borrows the application's font while it builds its controls;
// the message boxes, which use the application's, must not notice.
void TestValidador::windowLeavesTheApplicationFont()
{
    const QFont before = QApplication::font();
    TForm1 form;
    // The form is still alive here, so the application's font has to be back by the end of the
    // constructor, not merely when the form is destroyed.
    QCOMPARE(QApplication::font(), before);
    QCOMPARE(QApplication::font().family(), before.family());
    // Restoring the application's font must not reach back into the form: each child widget still
    // has to report the form's own family and size.
    for (QWidget *control : form.findChildren<QWidget *>()) {
        QCOMPARE(control->font().family(), QStringLiteral("Tahoma"));
        QCOMPARE(control->font().pixelSize(), 11);
    }
}

void TestValidador::iconIsTheInstalledPngs_data()
{
    QTest::addColumn<int>("size");
    for (int size : { 16, 22, 24, 32, 48, 64 })
        QTest::addRow("%dpx", size) << size;
}

// The window's icon is carried as raw pixels; they must be the PNGs' that the
// desktop entry installs, as that decodes them.
void TestValidador::iconIsTheInstalledPngs()
{
    QFETCH(int, size);
    // The directory macro is a string literal, joined to the file name at compile time. A PNG that
    // cannot be loaded gives a null image of size 0 by 0, which the size comparison below catches.
    const QImage png(QStringLiteral(VALIDADOR_ICON_DIR "/validador-%1.png").arg(size));
    QCOMPARE(png.size(), QSize(size, size));

    TForm1 form;
    const QIcon icon = form.windowIcon();
    // This comes before the pixels are compared because QIcon::pixmap can scale a larger picture
    // down when the requested size is absent.
    QVERIFY(icon.availableSizes().contains(QSize(size, size)));
    // Both sides pass through QPixmap so that they end in the same pixel format; QImage treats
    // images of different formats as unequal even when they look alike.
    QCOMPARE(icon.pixmap(QSize(size, size)).toImage(), QPixmap::fromImage(png).toImage());
}

void TestValidador::editBoxesTakeAnyLength()
{
    TForm1 form;
    // QLineEdit keeps 32,767 characters by default and cuts off the rest, so 70,000 characters
    // stay whole only if the form has raised that limit.
    const QString text(70'000, QLatin1Char('1'));
    for (QLineEdit *edit : { form.Edit1, form.Edit2 }) {
        edit->setText(text);
        QCOMPARE(edit->text().size(), text.size());
    }
}

// Both buttons show the same caption, "Validar", so a screen reader could not tell them apart
// without a separate accessible name.
void TestValidador::accessibleNamesTellTheRow()
{
    TForm1 form;
    QCOMPARE(form.Edit1->accessibleName(), QStringLiteral("Validar CPF"));
    QCOMPARE(form.Button1->accessibleName(), QStringLiteral("Validar CPF"));
    QCOMPARE(form.Edit2->accessibleName(), QStringLiteral("Validar CNPJ"));
    QCOMPARE(form.Button2->accessibleName(), QStringLiteral("Validar CNPJ"));
    // The visible caption stays as it is.
    QCOMPARE(form.Button1->text(), QStringLiteral("Validar"));

    // This asks through the interface that assistive tools use, so it shows that the name set on
    // the widget takes precedence over the button's caption there.
    QAccessibleInterface *button = QAccessible::queryAccessibleInterface(form.Button2);
    QVERIFY(button);
    QCOMPARE(button->text(QAccessible::Name), QStringLiteral("Validar CNPJ"));
}

void TestValidador::tabChainFollowsTheStoredOrder()
{
    TForm1 form;
    const QList<QWidget *> expected = { form.Button1, form.Edit1, form.Button2, form.Edit2 };
    QList<QWidget *> chain;
    QWidget *w = &form;
    // The focus chain is a ring through the form, so the walk starts and ends at the form. The
    // condition stands at the end because w equals &form before the first step. Widgets without
    // the Tab focus bit, such as the labels, are passed over.
    do {
        w = w->nextInFocusChain();
        if (w->focusPolicy() & Qt::TabFocus)
            chain << w;
    } while (w != &form);
    QCOMPARE(chain, expected);
    QCOMPARE(form.Label1->focusPolicy(), Qt::NoFocus);
}

void TestValidador::clickingAButtonChecksItsRow_data()
{
    QTest::addColumn<Row>("row");
    QTest::addColumn<QString>("text");
    QTest::addColumn<Outcome>("outcome");

    QTest::newRow("cpf row, empty") << Row::Cpf << QString() << Outcome::NoDigit;
    QTest::newRow("cnpj row, empty") << Row::Cnpj << QString() << Outcome::NoDigit;
    QTest::newRow("cpf row, valid cpf") << Row::Cpf << "123.456.789-09" << Outcome::CpfValid;
    // The false numbers differ from the valid ones in the last digit alone: 09 becomes 00 here,
    // and 81 becomes 80 in the CNPJ row below.
    QTest::newRow("cpf row, false cpf") << Row::Cpf << "123.456.789-00" << Outcome::CpfNotValid;
    QTest::newRow("cnpj row, valid cnpj")
            << Row::Cnpj << "11.222.333/0001-81" << Outcome::CnpjValid;
    QTest::newRow("cnpj row, false cnpj")
            << Row::Cnpj << "11.222.333/0001-80" << Outcome::CnpjNotValid;
    // The count of digits, not the row, decides the kind.
    QTest::newRow("cnpj row, cpf digits") << Row::Cnpj << "12345678909" << Outcome::CpfValid;
    // Without its punctuation 11.222.333/0001-81 has 2 + 3 + 3 + 4 + 2 = 14 digits, so it is
    // answered as a CNPJ, while the 11 digits of 12345678909 in the row above are answered as a
    // CPF.
    QTest::newRow("cpf row, cnpj digits") << Row::Cpf << "11.222.333/0001-81" << Outcome::CnpjValid;
}

void TestValidador::clickingAButtonChecksItsRow()
{
    QFETCH(Row, row);
    QFETCH(QString, text);
    QFETCH(Outcome, outcome);

    TForm1 form;
    QVERIFY(showAndActivate(form));
    // The other row's text holds no digits, so checking it by mistake would give NoDigit in place
    // of the expected outcome. For the two empty rows both texts give NoDigit, and there the
    // comparison of DOKV1's text at the end tells the rows apart.
    const QString otherText = QStringLiteral("not this row");
    editOf(form, row)->setText(text);
    editOf(form, row == Row::Cpf ? Row::Cnpj : Row::Cpf)->setText(otherText);

    // The catcher has to exist before the click. The box is modal and holds up the click until it
    // is closed, so by the time mouseClick returns the box has come and gone and the count can be
    // read without waiting.
    MessageBoxCatcher catcher;
    QTest::mouseClick(buttonOf(form, row), Qt::LeftButton);
    QCOMPARE(catcher.boxes().size(), 1);
    verifyBox(catcher.boxes().first(), outcome);

    // Nothing typed is lost or changed by the check.
    QCOMPARE(editOf(form, row)->text(), text);
    QCOMPARE(editOf(form, row == Row::Cpf ? Row::Cnpj : Row::Cpf)->text(), otherText);
    QCOMPARE(form.DOKV1->Text(), text);
}

void TestValidador::boxOpensOverTheWindow()
{
    TForm1 form;
    QVERIFY(showAndActivate(form));
    MessageBoxCatcher catcher;
    QTest::mouseClick(form.Button2, Qt::LeftButton);
    QCOMPARE(catcher.boxes().size(), 1);
    const ShownBox &box = catcher.boxes().first();
    QCOMPARE(box.parent.data(), &form);
    QCOMPARE(box.modality, Qt::ApplicationModal);
    // The centres are compared, not the corners, because the box's size depends on its text and
    // style. The distance is the sum of the horizontal and vertical offsets: 30 across and 15 down
    // gives 45 and passes, 30 and 20 gives 50 and fails.
    const QPoint offset = box.geometry.center() - form.frameGeometry().center();
    QVERIFY2(offset.manhattanLength() < 50,
             qPrintable(QStringLiteral("box at %1,%2 %3x%4, window at %5,%6 %7x%8")
                                .arg(box.geometry.x())
                                .arg(box.geometry.y())
                                .arg(box.geometry.width())
                                .arg(box.geometry.height())
                                .arg(form.frameGeometry().x())
                                .arg(form.frameGeometry().y())
                                .arg(form.frameGeometry().width())
                                .arg(form.frameGeometry().height())));
}

void TestValidador::enterRightAfterStartChecksTheEmptyCpfRow()
{
    TForm1 form;
    QVERIFY(showAndActivate(form));
    // The key goes to whatever has the focus, so the test waits until the focus has settled on
    // Button1, the first control in the tab chain. Edit1 is still empty, hence NoDigit.
    QTRY_COMPARE_WITH_TIMEOUT(QApplication::focusWidget(), form.Button1, TestWaitMs);

    MessageBoxCatcher catcher;
    press(form, Qt::Key_Return);
    QCOMPARE(catcher.boxes().size(), 1);
    verifyBox(catcher.boxes().first(), Outcome::NoDigit);
}

void TestValidador::enterAfterABoxRepeatsTheSameRow()
{
    TForm1 form;
    QVERIFY(showAndActivate(form));
    // The two rows hold valid numbers of different kinds, so a repeat of the wrong row would show
    // up as CpfValid.
    form.Edit1->setText(QStringLiteral("123.456.789-09"));
    form.Edit2->setText(QStringLiteral("11.222.333/0001-81"));

    MessageBoxCatcher catcher(MessageBoxCatcher::CloseBy::PressingEnter);
    QTest::mouseClick(form.Button2, Qt::LeftButton);
    // While a box is open it has the focus. The next Enter must wait until the focus is back on
    // Button2, or it would not click that button.
    QTRY_COMPARE_WITH_TIMEOUT(QApplication::focusWidget(), form.Button2, TestWaitMs);
    press(form, Qt::Key_Return);
    QTRY_COMPARE_WITH_TIMEOUT(QApplication::focusWidget(), form.Button2, TestWaitMs);
    press(form, Qt::Key_Enter);

    // One mouse click, one Return and one keypad Enter make three boxes. A fourth would mean that
    // the Enter which closed a box also clicked the button beneath it.
    QCOMPARE(catcher.boxes().size(), 3);
    for (const ShownBox &box : catcher.boxes())
        verifyBox(box, Outcome::CnpjValid);
}

void TestValidador::keysClickTheFocusedButton_data()
{
    QTest::addColumn<Row>("row");
    QTest::addColumn<Qt::Key>("key");
    QTest::addColumn<QString>("text");
    QTest::addColumn<Outcome>("outcome");

    QTest::newRow("return on Button1")
            << Row::Cpf << Qt::Key_Return << "123.456.789-09" << Outcome::CpfValid;
    QTest::newRow("keypad enter on Button1")
            << Row::Cpf << Qt::Key_Enter << "123.456.789-00" << Outcome::CpfNotValid;
    QTest::newRow("space on Button1") << Row::Cpf << Qt::Key_Space << "" << Outcome::NoDigit;
    QTest::newRow("return on Button2")
            << Row::Cnpj << Qt::Key_Return << "11.222.333/0001-81" << Outcome::CnpjValid;
    QTest::newRow("space on Button2")
            << Row::Cnpj << Qt::Key_Space << "12345678909" << Outcome::CpfValid;
}

void TestValidador::keysClickTheFocusedButton()
{
    QFETCH(Row, row);
    QFETCH(Qt::Key, key);
    QFETCH(QString, text);
    QFETCH(Outcome, outcome);

    TForm1 form;
    QVERIFY(showAndActivate(form));
    // The other row stays empty, so a key that clicked the wrong button would give NoDigit. The
    // space on Button1 row expects NoDigit itself and so shows just that the key clicks.
    editOf(form, row)->setText(text);
    QVERIFY(giveFocus(buttonOf(form, row), Qt::TabFocusReason));

    MessageBoxCatcher catcher;
    press(form, key);
    QCOMPARE(catcher.boxes().size(), 1);
    verifyBox(catcher.boxes().first(), outcome);
}

void TestValidador::enterOrEscapeInAnEditBoxChecksNothing_data()
{
    QTest::addColumn<Row>("row");
    QTest::addColumn<Qt::Key>("key");

    QTest::newRow("return in cpf row") << Row::Cpf << Qt::Key_Return;
    QTest::newRow("keypad enter in cpf row") << Row::Cpf << Qt::Key_Enter;
    QTest::newRow("escape in cpf row") << Row::Cpf << Qt::Key_Escape;
    QTest::newRow("return in cnpj row") << Row::Cnpj << Qt::Key_Return;
    QTest::newRow("escape in cnpj row") << Row::Cnpj << Qt::Key_Escape;
}

void TestValidador::enterOrEscapeInAnEditBoxChecksNothing()
{
    QFETCH(Row, row);
    QFETCH(Qt::Key, key);

    TForm1 form;
    QVERIFY(showAndActivate(form));
    QLineEdit *edit = editOf(form, row);
    // The text is a valid number, so a check set off by mistake would bring up a box to be caught.
    edit->setText(QStringLiteral("12345678909"));
    QVERIFY(giveFocus(edit, Qt::MouseFocusReason));

    MessageBoxCatcher catcher;
    press(form, key);
    // A click or close that the key had merely queued would run here, before the test concludes
    // that nothing happened.
    QApplication::processEvents();
    // The titles are compared, not the number of boxes, so a failure names the box that appeared.
    QCOMPARE(catcher.titles(), QString());
    QVERIFY(form.isVisible());
    QCOMPARE(QApplication::focusWidget(), edit);
    QCOMPARE(edit->text(), QStringLiteral("12345678909"));
}

void TestValidador::keysMoveTheFocus_data()
{
    QTest::addColumn<QString>("from");
    QTest::addColumn<Qt::Key>("key");
    QTest::addColumn<Qt::KeyboardModifiers>("modifiers");
    QTest::addColumn<QString>("to");

    const Qt::KeyboardModifiers none = Qt::NoModifier;
    QTest::newRow("tab from Button1") << "Button1" << Qt::Key_Tab << none << "Edit1";
    QTest::newRow("tab from Edit1") << "Edit1" << Qt::Key_Tab << none << "Button2";
    QTest::newRow("tab from Button2") << "Button2" << Qt::Key_Tab << none << "Edit2";
    QTest::newRow("tab from Edit2 wraps") << "Edit2" << Qt::Key_Tab << none << "Button1";
    // Qt reports Shift+Tab as Key_Backtab with the Shift modifier, so the test sends it in that
    // form.
    QTest::newRow("shift+tab from Button1 wraps")
            << "Button1" << Qt::Key_Backtab << Qt::KeyboardModifiers(Qt::ShiftModifier) << "Edit2";
    QTest::newRow("shift+tab from Button2")
            << "Button2" << Qt::Key_Backtab << Qt::KeyboardModifiers(Qt::ShiftModifier) << "Edit1";
    // From a button, right and down follow the tab order and left and up go against it, whatever
    // the controls' places on the form. Left from Button1 therefore wraps round to Edit2, the last
    // in the chain, though Edit1 is the box beside it.
    QTest::newRow("right from Button1") << "Button1" << Qt::Key_Right << none << "Edit1";
    QTest::newRow("down from Button1") << "Button1" << Qt::Key_Down << none << "Edit1";
    QTest::newRow("left from Button1 wraps") << "Button1" << Qt::Key_Left << none << "Edit2";
    QTest::newRow("up from Button1 wraps") << "Button1" << Qt::Key_Up << none << "Edit2";
    QTest::newRow("right from Button2") << "Button2" << Qt::Key_Right << none << "Edit2";
    QTest::newRow("down from Button2") << "Button2" << Qt::Key_Down << none << "Edit2";
    QTest::newRow("left from Button2") << "Button2" << Qt::Key_Left << none << "Edit1";
    QTest::newRow("up from Button2") << "Button2" << Qt::Key_Up << none << "Edit1";
    // In an edit box the arrows move the cursor, not the focus.
    QTest::newRow("right in Edit1") << "Edit1" << Qt::Key_Right << none << "Edit1";
    QTest::newRow("down in Edit2") << "Edit2" << Qt::Key_Down << none << "Edit2";
}

void TestValidador::keysMoveTheFocus()
{
    QFETCH(QString, from);
    QFETCH(Qt::Key, key);
    QFETCH(Qt::KeyboardModifiers, modifiers);
    QFETCH(QString, to);

    TForm1 form;
    QVERIFY(showAndActivate(form));
    auto *start = form.findChild<QWidget *>(from);
    QVERIFY(giveFocus(start, Qt::TabFocusReason));

    MessageBoxCatcher catcher;
    press(form, key, modifiers);
    QTRY_COMPARE_WITH_TIMEOUT(QApplication::focusWidget()->objectName(), to, TestWaitMs);
    // Moving the focus onto or away from a button must not click it.
    QCOMPARE(catcher.titles(), QString());
}

void TestValidador::enteringAnEditBoxSelectsItsText_data()
{
    QTest::addColumn<QString>("from");
    QTest::addColumn<Qt::Key>("key");
    QTest::addColumn<Qt::KeyboardModifiers>("modifiers");
    QTest::addColumn<Row>("row");

    const Qt::KeyboardModifiers none = Qt::NoModifier;
    QTest::newRow("tab into Edit1") << "Button1" << Qt::Key_Tab << none << Row::Cpf;
    QTest::newRow("shift+tab into Edit2") << "Button1" << Qt::Key_Backtab
                                          << Qt::KeyboardModifiers(Qt::ShiftModifier) << Row::Cnpj;
    QTest::newRow("right arrow into Edit2") << "Button2" << Qt::Key_Right << none << Row::Cnpj;
}

void TestValidador::enteringAnEditBoxSelectsItsText()
{
    QFETCH(QString, from);
    QFETCH(Qt::Key, key);
    QFETCH(Qt::KeyboardModifiers, modifiers);
    QFETCH(Row, row);

    TForm1 form;
    QVERIFY(showAndActivate(form));
    QLineEdit *edit = editOf(form, row);
    edit->setText(QStringLiteral("11.222.333/0001-81"));
    // Any selection left over from setting the text is cleared, so the one found later must come
    // from entering the box by key.
    edit->deselect();
    auto *start = form.findChild<QWidget *>(from);
    QVERIFY(giveFocus(start, Qt::TabFocusReason));

    press(form, key, modifiers);
    QTRY_COMPARE_WITH_TIMEOUT(QApplication::focusWidget(), edit, TestWaitMs);
    QCOMPARE(edit->selectedText(), edit->text());

    // Typing then replaces the whole number.
    for (char c : { '1', '2', '3' })
        QTest::keyClick(form.windowHandle(), c);
    // Had the text not been selected, the three characters would have been inserted into the old
    // number instead of replacing it.
    QCOMPARE(edit->text(), QStringLiteral("123"));
}

void TestValidador::focusReturnsToTheClickedButton_data()
{
    QTest::addColumn<Row>("row");
    QTest::addColumn<MessageBoxCatcher::CloseBy>("closeBy");

    QTest::newRow("cpf row, ok clicked") << Row::Cpf << MessageBoxCatcher::CloseBy::ClickingOk;
    QTest::newRow("cnpj row, ok clicked") << Row::Cnpj << MessageBoxCatcher::CloseBy::ClickingOk;
    QTest::newRow("cnpj row, escape") << Row::Cnpj << MessageBoxCatcher::CloseBy::PressingEscape;
}

void TestValidador::focusReturnsToTheClickedButton()
{
    QFETCH(Row, row);
    QFETCH(MessageBoxCatcher::CloseBy, closeBy);

    TForm1 form;
    QVERIFY(showAndActivate(form));
    // The focus starts in the edit box, so the button has to gain it from the click and get it
    // back after the box closes.
    editOf(form, row)->setFocus(Qt::MouseFocusReason);

    MessageBoxCatcher catcher(closeBy);
    QTest::mouseClick(buttonOf(form, row), Qt::LeftButton);
    QCOMPARE(catcher.boxes().size(), 1);
    // The form must be active again first, as the application has no focus widget while none of
    // its windows is active.
    QTRY_COMPARE_WITH_TIMEOUT(QApplication::activeWindow(), &form, TestWaitMs);
    QTRY_COMPARE_WITH_TIMEOUT(QApplication::focusWidget(), buttonOf(form, row), TestWaitMs);
}

void TestValidador::longPasteIsKeptWholeAndAnswered()
{
    // The digits of a valid CNPJ among 100,000 characters of other text.
    QString text(100'000, QLatin1Char('x'));
    const QString cnpj = QStringLiteral("11222333000181");
    // The 14 digits land at positions 1, 7,001, 14,001 and so on up to 1 + 13 * 7,000 = 91,001,
    // inside the 100,000 characters. A box cut at QLineEdit's default 32,767 would keep just the
    // first five, so the CNPJ is recognised only if the whole text gets through.
    for (qsizetype i = 0; i < cnpj.size(); ++i)
        text[1 + i * 7000] = cnpj[i];

    TForm1 form;
    QVERIFY(showAndActivate(form));
    pasteInto(form.Edit1, text);
    // The sizes are compared first so that a cut-off paste fails with two short numbers rather
    // than two huge strings.
    QCOMPARE(form.Edit1->text().size(), text.size());
    QCOMPARE(form.Edit1->text(), text);

    MessageBoxCatcher catcher;
    QTest::mouseClick(form.Button1, Qt::LeftButton);
    QCOMPARE(catcher.boxes().size(), 1);
    verifyBox(catcher.boxes().first(), Outcome::CnpjValid);
    QCOMPARE(form.Edit1->text(), text);
}

void TestValidador::closingTheWindowAsksNothing()
{
    TForm1 form;
    QVERIFY(showAndActivate(form));
    form.Edit1->setText(QStringLiteral("123"));
    MessageBoxCatcher catcher;
    // close() returns false when the window refuses to close, so text left in a row must not hold
    // it back.
    QVERIFY(form.close());
    QVERIFY(!form.isVisible());
    QCOMPARE(catcher.titles(), QString());
}

void TestValidador::buttonsAnswerOnAWholeClick_data()
{
    QTest::addColumn<Row>("row");
    QTest::addColumn<bool>("releasedOnTheButton");
    QTest::addColumn<int>("boxes");

    QTest::newRow("cpf, released on the button") << Row::Cpf << true << 1;
    QTest::newRow("cpf, dragged off and released") << Row::Cpf << false << 0;
    QTest::newRow("cnpj, released on the button") << Row::Cnpj << true << 1;
    QTest::newRow("cnpj, dragged off and released") << Row::Cnpj << false << 0;
}

// A press alone checks nothing: a user who presses a button and drags off
// it before letting go has changed their mind.
void TestValidador::buttonsAnswerOnAWholeClick()
{
    QFETCH(Row, row);
    QFETCH(bool, releasedOnTheButton);
    QFETCH(int, boxes);

    TForm1 form;
    QVERIFY(showAndActivate(form));
    QPushButton *button = buttonOf(form, row);
    const QPoint inside = button->rect().center();
    // The point is the middle of the window, 2 pixels from its top, converted to the button's
    // coordinates. With the window 242 wide and Button1 at (151, 32), it is (121 - 151, 2 - 32) =
    // (-30, -30), outside the button; for Button2 it is (-30, -78).
    const QPoint outside = button->mapFrom(&form, QPoint(form.width() / 2, 2));
    QVERIFY(!button->rect().contains(outside));

    MessageBoxCatcher catcher;
    QTest::mousePress(button, Qt::LeftButton, Qt::NoModifier, inside);
    QCOMPARE(catcher.boxes().size(), 0);
    const QPoint release = releasedOnTheButton ? inside : outside;
    // The move and the release go to the button even when the point lies outside it, because a
    // pressed widget keeps receiving the mouse until the button is let go.
    QTest::mouseMove(button, release);
    QTest::mouseRelease(button, Qt::LeftButton, Qt::NoModifier, release);
    QCOMPARE(catcher.boxes().size(), boxes);
}

// What the program's main() does once it has its application object.
void TestValidador::startShowsTheWindowAsTheProgramDoes()
{
    // No show() follows: the window must come back from startValidador already visible, and the
    // test owns it through the unique_ptr.
    const std::unique_ptr<TForm1> form = startValidador(*qApp);
    QVERIFY(form);
    QVERIFY(QTest::qWaitForWindowExposed(form.get(), TestWaitMs));
    // Exactly one window may be visible, so a second window or a message box opened at start would
    // fail here.
    QCOMPARE(visibleWindows(), QList<QWidget *>{ form.get() });
    QCOMPARE(form->windowState(), Qt::WindowNoState);
    QCOMPARE(form->windowTitle(), QStringLiteral("Componente DOKV"));
    QCOMPARE(QGuiApplication::desktopFileName(), QStringLiteral("br.validador.Validador"));
    QVERIFY(!form->windowIcon().isNull());

    // It is the real window: its first button has the focus and checks.
    form->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(form.get(), TestWaitMs));
    QTRY_COMPARE_WITH_TIMEOUT(QApplication::focusWidget(), form->Button1, TestWaitMs);
    MessageBoxCatcher catcher;
    press(*form, Qt::Key_Return);
    // Edit1 is empty, so the check answers with the error box. Comparing the whole titles text
    // also shows that no second box came.
    QCOMPARE(catcher.titles(), QStringLiteral("Erro"));
    form->close();
}

// QTEST_MAIN creates the QApplication that widgets need before it runs the tests. The moc file is
// included below because the Q_OBJECT class is defined in this source file, not in a header.
QTEST_MAIN(TestValidador)
#include "tst_validador.moc"
