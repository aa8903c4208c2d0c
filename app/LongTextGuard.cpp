// SPDX-License-Identifier: MIT
#include "LongTextGuard.h"

#include <QApplication>
#include <QEvent>
#include <QLineEdit>

#include <algorithm>
#include <utility>

namespace {

// No number comes near this length. Below it a repaint takes a few
// milliseconds at most, so the cursor blinks as the platform says.
constexpr qsizetype LongText = 10'000;

} // namespace

LongTextGuard::LongTextGuard(const QList<QLineEdit *> &edits, QObject *parent)
    : QObject(parent), m_edits(edits)
{
    for (QLineEdit *edit : std::as_const(m_edits)) {
        connect(edit, &QLineEdit::textChanged, this, &LongTextGuard::textChanged);
        edit->installEventFilter(this);
    }
}

LongTextGuard::~LongTextGuard()
{
    if (holding())
        QApplication::setCursorFlashTime(m_flashTimeBefore);
}

bool LongTextGuard::eventFilter(QObject *watched, QEvent *event)
{
    // A release changes nothing in an edit box; QLineEdit only restarts the
    // cursor's blinking for it, with a repaint, and here it does not blink.
    if (event->type() == QEvent::KeyRelease && holding())
        return true;
    return QObject::eventFilter(watched, event);
}

void LongTextGuard::textChanged()
{
    const bool longText = std::any_of(m_edits.cbegin(), m_edits.cend(), [](const QLineEdit *edit) {
        return edit->text().size() > LongText;
    });
    if (longText && !holding()) {
        m_flashTimeBefore = QApplication::cursorFlashTime();
        QApplication::setCursorFlashTime(0);
    } else if (!longText && holding()) {
        QApplication::setCursorFlashTime(m_flashTimeBefore);
        m_flashTimeBefore = -1;
    }
}
