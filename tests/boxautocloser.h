// SPDX-License-Identifier: MIT
#ifndef BOXAUTOCLOSER_H
#define BOXAUTOCLOSER_H

#include <QApplication>
#include <QEvent>
#include <QMessageBox>
#include <QPointer>

#include <functional>

// The fastest way through a modal message box: each one the application
// shows is noted and closed as soon as its own event loop runs. For the fuzz
// target and the benchmarks, which make boxes by the thousand; the test
// suites close theirs as a user would, with MessageBoxCatcher.
class BoxAutoCloser : public QObject
{
public:
    BoxAutoCloser() { qApp->installEventFilter(this); }
    ~BoxAutoCloser() override { qApp->removeEventFilter(this); }

    int shown = 0;
    QString title;
    QString text;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    qsizetype buttons = 0;
    QPointer<QWidget> parent;
    // Done instead of closing the box, from inside its event loop, when set.
    std::function<void(QMessageBox *)> instead;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        auto *box = qobject_cast<QMessageBox *>(watched);
        if (box && event->type() == QEvent::Show) {
            ++shown;
            title = box->windowTitle();
            text = box->text();
            icon = box->icon();
            buttons = box->buttons().size();
            parent = box->parentWidget();
            QMetaObject::invokeMethod(
                    box,
                    [this, box] {
                        if (instead)
                            instead(box);
                        else
                            box->done(QMessageBox::Ok);
                    },
                    Qt::QueuedConnection);
        }
        return QObject::eventFilter(watched, event);
    }
};

#endif // BOXAUTOCLOSER_H
