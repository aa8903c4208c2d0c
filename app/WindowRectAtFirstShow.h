// SPDX-License-Identifier: MIT
#ifndef WINDOWRECTATFIRSTSHOW_H
#define WINDOWRECTATFIRSTSHOW_H

#include <QObject>
#include <QPoint>

class QWidget;

// Windows places a window by its outer rectangle, the one GetWindowRect
// gives, and that is where a stored form's left and top belong. Qt places
// the visible frame instead, and on Windows 10 and 11 the outer rectangle
// also holds resize borders that are invisible, as wide as the DPI makes
// them. So once the native window exists, before it first shows, this moves
// it by what its outer rectangle lies off the stored place, in device
// pixels, and just enough more to lie wholly inside its monitor's work area.
class WindowRectAtFirstShow : public QObject
{
public:
    WindowRectAtFirstShow(QWidget *window, QPoint devicePosition);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QPoint m_devicePosition;
};

#endif // WINDOWRECTATFIRSTSHOW_H
