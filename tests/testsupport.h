// SPDX-License-Identifier: MIT
#ifndef TESTSUPPORT_H
#define TESTSUPPORT_H

#include "messageboxcatcher.h"
#include "outcomes.h"
#include "testwait.h"

#include <QList>
#include <QtGlobal>
#include <QString>

class QLineEdit;
class QWidget;

// Compares a box that was shown with the one the outcome calls for: title,
// text, icon, a single OK button, application-modal, closed by the user.
// Fails the current test, as QCOMPARE does, when they differ.
void verifyBox(const ShownBox &box, Outcome outcome);

// Gives the text to a new component, asks it to check, and verifies the one
// box that it shows.
void verifyValidar(const QString &text, Outcome outcome);

// Drops the offscreen platform's notice that it cannot pass size hints to a
// window manager, printed for every dialog; every other message goes through.
// Call from initTestCase(), once the test library has set up its logging.
void ignorePlatformNoise();

// Gives the widget the keyboard focus and waits until the application has
// it there; false if it never arrives. Use as QVERIFY(giveFocus(...)).
bool giveFocus(QWidget *widget, Qt::FocusReason reason);

// Pastes the text into the edit box as a user would: through the clipboard,
// with the box focused and Ctrl+V sent to its window.
void pasteInto(QLineEdit *edit, const QString &text);

// The application's windows that are still shown; a test leaves none behind.
QList<QWidget *> visibleWindows();

// Spreads the characters of `digits` evenly through `length` characters of
// filler text that holds no ASCII digit (but letters, separators, and digits
// of other scripts).
QString spread(const QString &digits, qsizetype length);

#endif // TESTSUPPORT_H
