// SPDX-License-Identifier: MIT
#ifndef LONGTEXTGUARD_H
#define LONGTEXTGUARD_H

#include <QList>
#include <QObject>

class QLineEdit;

// Keeps edit boxes from drawing a long text again when nothing in them has
// changed. QLineEdit repaints its whole line on every blink of its cursor and
// on every key release, and each repaint lays the whole text out again: with
// megabytes pasted, a focused box kept a processor busy for as long as it had
// the focus, and each key took seconds. While one of the boxes holds a long
// text, the application's text cursor stands still (QLineEdit has no setting
// of its own for that; these boxes are the program's only text cursors) and
// key releases are not passed to the boxes, which only repaint for them.
// The flash time it found is given back once the texts are short again, or
// when the guard is destroyed.
class LongTextGuard : public QObject
{
    Q_OBJECT

public:
    LongTextGuard(const QList<QLineEdit *> &edits, QObject *parent);
    ~LongTextGuard() override;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void textChanged();
    bool holding() const { return m_flashTimeBefore >= 0; }

    QList<QLineEdit *> m_edits;
    // The flash time from before the cursor was held still; negative while
    // it is not.
    int m_flashTimeBefore = -1;
};

#endif // LONGTEXTGUARD_H
