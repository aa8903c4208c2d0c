// SPDX-License-Identifier: MIT
#include "testsupport.h"

#include "DOKV.h"

#include <QApplication>
#include <QClipboard>
#include <QLineEdit>
#include <QTest>
#include <QWidget>

void verifyBox(const ShownBox &box, Outcome outcome)
{
    const ExpectedBox expected = expectedBox(outcome);
    QCOMPARE(box.title, expected.title);
    QCOMPARE(box.text, expected.text);
    QCOMPARE(box.icon, expected.icon);
    QCOMPARE(box.buttonCount, 1);
    QCOMPARE(box.standardButtons, QMessageBox::StandardButtons(QMessageBox::Ok));
    QCOMPARE(box.modality, Qt::ApplicationModal);
    QVERIFY(box.closedByUser);
}

void verifyValidar(const QString &text, Outcome outcome)
{
    TDOKV dokv;
    dokv.setText(text);
    // In place before Validar() shows its box. The checks below read the record at once, so they
    // count on the box being closed when Validar() returns.
    MessageBoxCatcher catcher;
    dokv.Validar();
    // Must come before first(), which needs a list that is not empty: a failed QCOMPARE returns
    // from this function.
    QCOMPARE(catcher.boxes().size(), 1);
    verifyBox(catcher.boxes().first(), outcome);
    QCOMPARE(dokv.Text(), text);
}

namespace {
// Kept outside the function because a message handler is a plain function pointer, so the lambda
// can capture nothing.
QtMessageHandler forwardMessage = nullptr;
} // namespace

void ignorePlatformNoise()
{
    // Call once per process: a second call would get this same lambda back as the previous
    // handler, and it would then forward to itself without end.
    forwardMessage = qInstallMessageHandler(
            [](QtMsgType type, const QMessageLogContext &context, const QString &message) {
                if (message.contains(QLatin1String("does not support propagateSizeHints")))
                    return;
                forwardMessage(type, context, message);
            });
}

bool giveFocus(QWidget *widget, Qt::FocusReason reason)
{
    widget->setFocus(reason);
    return QTest::qWaitFor([widget] { return QApplication::focusWidget() == widget; }, TestWaitMs);
}

void pasteInto(QLineEdit *edit, const QString &text)
{
    QApplication::clipboard()->setText(text);
    // The key below goes to the window, which passes it to whichever widget has the focus, so the
    // focus must have arrived first.
    QVERIFY(giveFocus(edit, Qt::MouseFocusReason));
    QTest::keyClick(edit->window()->windowHandle(), Qt::Key_V, Qt::ControlModifier);
}

QList<QWidget *> visibleWindows()
{
    QList<QWidget *> windows;
    for (QWidget *w : QApplication::topLevelWidgets()) {
        if (w->isVisible())
            windows << w;
    }
    return windows;
}

QString spread(const QString &digits, qsizetype length)
{
    const QString filler = QStringLiteral("abc .-/\u00e7\u0661 ");
    QString text;
    text.reserve(length);
    // One gap before each digit and one for the tail. For 14 digits in 1000 characters the gap is
    // 1000 / 15 = 66, the loop writes 14 * 67 = 938 characters and the tail adds 62. The length
    // comes out exact only while digits.size() * (gap + 1) does not exceed it.
    const qsizetype gap = length / (digits.size() + 1);
    for (QChar digit : digits) {
        for (qsizetype i = 0; i < gap; ++i)
            text.append(filler[i % filler.size()]);
        text.append(digit);
    }
    while (text.size() < length)
        text.append(filler[text.size() % filler.size()]);
    return text;
}
