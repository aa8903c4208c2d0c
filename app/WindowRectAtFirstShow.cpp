// SPDX-License-Identifier: MIT
#include "WindowRectAtFirstShow.h"

#include <QEvent>
#include <QWidget>
#include <QWindow>

#include <qt_windows.h>

#include <algorithm>

WindowRectAtFirstShow::WindowRectAtFirstShow(QWidget *window, QPoint devicePosition)
    : QObject(window), m_devicePosition(devicePosition)
{
    window->installEventFilter(this);
}

bool WindowRectAtFirstShow::eventFilter(QObject *watched, QEvent *event)
{
    auto *window = static_cast<QWidget *>(watched);
    // Qt makes the native window as it first shows the widget, and tells of
    // it before the widget counts as visible. Moved then, the window shows
    // in its place at once, and Qt takes the place as it is.
    if (event->type() != QEvent::WinIdChange || !window->internalWinId())
        return QObject::eventFilter(watched, event);

    const auto hwnd = reinterpret_cast<HWND>(window->internalWinId());
    RECT outer;
    MONITORINFO monitor = {};
    monitor.cbSize = sizeof monitor;
    if (GetWindowRect(hwnd, &outer)
        && GetMonitorInfoW(MonitorFromWindow(hwnd, MONITOR_DEFAULTTONEAREST), &monitor)) {
        const RECT &work = monitor.rcWork;
        const LONG width = outer.right - outer.left;
        const LONG height = outer.bottom - outer.top;
        // Where the window is larger than the work area, its left and top
        // edges are the ones kept in it.
        const LONG x =
                std::max(std::min<LONG>(m_devicePosition.x(), work.right - width), work.left);
        const LONG y =
                std::max(std::min<LONG>(m_devicePosition.y(), work.bottom - height), work.top);
        if ((x != outer.left || y != outer.top)
            && SetWindowPos(hwnd, nullptr, x, y, 0, 0,
                            SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE)) {
            // Qt has the new place from Windows by now. The widget, still
            // hidden, takes it as it is, in logical pixels; otherwise Qt
            // would place the window again from the widget's own idea of
            // it, rounded from logical pixels, as it shows it.
            if (const QWindow *handle = window->windowHandle())
                window->setGeometry(handle->geometry());
        }
    }
    window->removeEventFilter(this);
    deleteLater();
    return QObject::eventFilter(watched, event);
}
