// SPDX-License-Identifier: MIT
#include "BoxIconStyle.h"

#include <QApplication>
#include <QEvent>
#include <QFontMetrics>
#include <QWidget>

namespace {

// Icons that depend on nothing but the theme: a box's and its buttons'.
bool keptOnceLookedUp(QStyle::StandardPixmap icon)
{
    switch (icon) {
    case QStyle::SP_MessageBoxInformation:
    case QStyle::SP_MessageBoxWarning:
    case QStyle::SP_MessageBoxCritical:
    case QStyle::SP_MessageBoxQuestion:
    case QStyle::SP_DialogOkButton:
    case QStyle::SP_DialogCancelButton:
    case QStyle::SP_DialogYesButton:
    case QStyle::SP_DialogNoButton:
        return true;
    default:
        return false;
    }
}

} // namespace

QIcon BoxIconStyle::standardIcon(StandardPixmap standardIcon, const QStyleOption *option,
                                 const QWidget *widget) const
{
    if (option || !keptOnceLookedUp(standardIcon))
        return QProxyStyle::standardIcon(standardIcon, option, widget);
    // Another theme has other icons.
    if (m_theme != QIcon::themeName()) {
        m_icons.clear();
        m_theme = QIcon::themeName();
    }
    auto found = m_icons.constFind(standardIcon);
    if (found == m_icons.constEnd())
        found = m_icons.insert(standardIcon,
                               QProxyStyle::standardIcon(standardIcon, nullptr, widget));
    return *found;
}

void BoxIconStyle::polish(QApplication *application)
{
    QProxyStyle::polish(application);
    if (!m_prepared)
        application->installEventFilter(this);
}

bool BoxIconStyle::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::Paint && !m_prepared) {
        const auto *widget = qobject_cast<QWidget *>(watched);
        if (widget && widget->isWindow()) {
            m_prepared = true;
            QCoreApplication::instance()->removeEventFilter(this);
            // At low priority, behind what the paint itself has queued: the
            // painted window is on the screen by then.
            QCoreApplication::postEvent(this, new QEvent(QEvent::User), Qt::LowEventPriority);
        }
    }
    return QProxyStyle::eventFilter(watched, event);
}

bool BoxIconStyle::event(QEvent *event)
{
    if (event->type() != QEvent::User)
        return QProxyStyle::event(event);
    prepareBoxes();
    return true;
}

void BoxIconStyle::prepareBoxes() const
{
    for (StandardPixmap icon :
         { SP_MessageBoxInformation, SP_MessageBoxCritical, SP_DialogOkButton })
        standardIcon(icon);
    QFontMetrics(QApplication::font()).height();
}
