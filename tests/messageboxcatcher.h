// SPDX-License-Identifier: MIT
#ifndef MESSAGEBOXCATCHER_H
#define MESSAGEBOXCATCHER_H

#include <QList>
#include <QMessageBox>
#include <QObject>
#include <QPointer>
#include <QRect>

// What a message box looked like while it was open.
struct ShownBox
{
    QString title;
    QString text;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    QList<QAbstractButton *>::size_type buttonCount = 0;
    QMessageBox::StandardButtons standardButtons;
    Qt::WindowModality modality = Qt::NonModal;
    QPointer<QWidget> parent;
    QRect geometry; // where it stood once open
    // The box became the active modal widget with the keyboard focus in it,
    // as a user would find it, and the chosen key or click closed it.
    bool closedByUser = false;
};

// Watches the whole application for message boxes: each one that is shown is
// recorded, then closed the way a user would, so that its exec() returns.
// A box that never becomes ready, or that the user's action does not close,
// is closed anyway, so that a fault fails the test instead of hanging it.
class MessageBoxCatcher : public QObject
{
    Q_OBJECT

public:
    enum class CloseBy { ClickingOk, PressingEnter, PressingSpace, PressingEscape };
    // Where the platform has no keyboard at all (a headless Wayland
    // compositor), no window ever gets the focus: a box is then ready once it
    // is the modal widget on top, and only a click can close it.
    enum class Focus { Awaited, NeverComes };

    explicit MessageBoxCatcher(CloseBy closeBy = CloseBy::ClickingOk,
                               Focus focus = Focus::Awaited);
    ~MessageBoxCatcher() override;

    const QList<ShownBox> &boxes() const { return m_boxes; }
    QString titles() const;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void closeWhenReady(QMessageBox *box, qsizetype index);
    void close(QMessageBox *box);

    CloseBy m_closeBy;
    Focus m_focus;
    QList<ShownBox> m_boxes;
};

Q_DECLARE_METATYPE(MessageBoxCatcher::CloseBy)

#endif // MESSAGEBOXCATCHER_H
