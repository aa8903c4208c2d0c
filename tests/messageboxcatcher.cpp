// SPDX-License-Identifier: MIT
#include "messageboxcatcher.h"

#include "testwait.h"

#include <QAbstractButton>
#include <QApplication>
#include <QEvent>
#include <QStringList>
#include <QTest>
#include <QTimer>

namespace {
// Also the step by which waitedMs grows, so the wait is counted in ticks: with a TestWaitMs of
// 1000 a box gets 1000 ticks, which take longer than a second if the event loop is slow.
constexpr int PollMs = 1;
constexpr int GiveUpMs = TestWaitMs;
} // namespace

MessageBoxCatcher::MessageBoxCatcher(CloseBy closeBy, Focus focus)
    : m_closeBy(closeBy), m_focus(focus)
{
    // A filter on the application sees the events of its widgets, so a box created deep inside the
    // tested code is caught without a pointer to it. The catcher must exist before the box is
    // shown.
    qApp->installEventFilter(this);
}

MessageBoxCatcher::~MessageBoxCatcher()
{
    qApp->removeEventFilter(this);
}

QString MessageBoxCatcher::titles() const
{
    QStringList titles;
    for (const ShownBox &box : m_boxes)
        titles << box.title;
    return titles.join(QLatin1String(", "));
}

bool MessageBoxCatcher::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::Show) {
        auto *box = qobject_cast<QMessageBox *>(watched);
        if (box && box->isWindow()) {
            ShownBox shown;
            shown.title = box->windowTitle();
            shown.text = box->text();
            shown.icon = box->icon();
            shown.buttonCount = box->buttons().size();
            shown.standardButtons = box->standardButtons();
            shown.modality = box->windowModality();
            shown.parent = box->parentWidget();
            m_boxes.append(shown);
            // The index is handed on, not a reference: another box shown meanwhile appends to
            // m_boxes and may move its elements.
            closeWhenReady(box, m_boxes.size() - 1);
        }
    }
    return QObject::eventFilter(watched, event);
}

void MessageBoxCatcher::closeWhenReady(QMessageBox *box, qsizetype index)
{
    // Parented to the box, so it dies with it.
    auto *timer = new QTimer(box);
    timer->setInterval(PollMs);
    // The ticks arrive through the event loop that the box's own exec() runs. The handler writes
    // to m_boxes, so the catcher must outlive an open box.
    connect(timer, &QTimer::timeout, box, [this, box, index, timer, waitedMs = 0]() mutable {
        QWidget *focus = QApplication::focusWidget();
        const bool focused = m_focus == Focus::NeverComes
                || (focus && (focus == box || box->isAncestorOf(focus)));
        const bool ready = QApplication::activeModalWidget() == box && focused;
        waitedMs += PollMs;
        if (!ready && waitedMs < GiveUpMs)
            return;
        // Stopped before the box is acted on, so that events handled during the click or key
        // cannot bring a second tick.
        timer->stop();
        m_boxes[index].geometry = box->frameGeometry();
        if (ready)
            close(box);
        // False after a timeout, when no action was tried, and also when the action left the box
        // open, as a key that the box ignores would.
        m_boxes[index].closedByUser = ready && !box->isVisible();
        // Whatever went wrong, a box left open would hang the test.
        if (box->isVisible())
            box->done(QMessageBox::Ok);
    });
    timer->start();
}

void MessageBoxCatcher::close(QMessageBox *box)
{
    switch (m_closeBy) {
    case CloseBy::ClickingOk:
        // Without an OK button nothing is clicked; the box stays visible and the caller ends it
        // with done().
        if (QAbstractButton *ok = box->button(QMessageBox::Ok))
            QTest::mouseClick(ok, Qt::LeftButton);
        break;
    // Keys go through the box's window, as the keyboard's would, and reach
    // whichever control of the box has the focus.
    case CloseBy::PressingEnter:
        QTest::keyClick(box->windowHandle(), Qt::Key_Return);
        break;
    case CloseBy::PressingSpace:
        QTest::keyClick(box->windowHandle(), Qt::Key_Space);
        break;
    case CloseBy::PressingEscape:
        QTest::keyClick(box->windowHandle(), Qt::Key_Escape);
        break;
    }
}
