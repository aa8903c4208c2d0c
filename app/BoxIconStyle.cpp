// SPDX-License-Identifier: MIT
#include "BoxIconStyle.h"

#include "BuiltInBoxIcons.h"
#include "IconThemeCache.h"

#include <QApplication>
#include <QDirIterator>
#include <QEvent>
#include <QFileInfo>
#include <QFontMetrics>
#include <QWidget>

#include <algorithm>
#include <iterator>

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

constexpr const char *IconSuffixes[] = { ".png", ".svg", ".xpm" };

bool anyFileNamed(const QString &folder, QByteArrayView name)
{
    for (const char *suffix : IconSuffixes) {
        if (QFileInfo::exists(folder + u'/' + QLatin1String(name) + QLatin1String(suffix)))
            return true;
    }
    return false;
}

// Whether a theme folder that has no valid cache may hold the icon: its
// size and context folders are walked, up to a bound beyond which it is
// taken to hold anything.
bool walkMayFind(const QString &themeFolder, QByteArrayView name)
{
    constexpr int MostFolders = 400;
    int folders = 0;
    QDirIterator it(themeFolder, QDir::Dirs | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        if (++folders > MostFolders || anyFileNamed(it.next(), name))
            return true;
    }
    return false;
}

// Whether the icon theme may hold an icon of that name. Where no theme is
// set Qt looks in none. The bare hicolor theme, the one left where the
// desktop names no theme of its own, is where programs install their own
// icons: its caches, or a walk through its few folders where one has none,
// tell whether any of them is named so; Qt then also looks for the name in
// the folders of icons outside any theme.
bool themeMayHold(QByteArrayView name)
{
    const QString theme = QIcon::themeName();
    if (theme.isEmpty())
        return false;
    if (theme != QLatin1String("hicolor"))
        return true;
    for (const QString &path : QIcon::themeSearchPaths()) {
        const QString folder = path + QStringLiteral("/hicolor");
        if (!QFileInfo(folder).isDir())
            continue;
        const IconThemeCache cache(folder);
        if (cache.isValid() ? cache.contains(name) : walkMayFind(folder, name))
            return true;
    }
    const QStringList unthemed = QIcon::fallbackSearchPaths();
    return std::any_of(unthemed.cbegin(), unthemed.cend(),
                       [name](const QString &folder) { return anyFileNamed(folder, name); });
}

} // namespace

QIcon BoxIconStyle::lookUp(StandardPixmap icon, const QWidget *widget) const
{
    // Fusion's own icons where the theme cannot hold the icon: Qt would
    // read the theme's whole index and load every image plugin only to find
    // them (BuiltInBoxIcons.h).
    const auto kept = std::find_if(std::begin(BuiltInBoxIcons::Icons),
                                   std::end(BuiltInBoxIcons::Icons),
                                   [icon](const BuiltInBoxIcons::Kept &k) { return k.kind == icon; });
    if (kept != std::end(BuiltInBoxIcons::Icons) && baseStyle()->name() == QLatin1String("fusion")
        && !themeMayHold(kept->themeName)) {
        const QIcon builtIn = BuiltInBoxIcons::icon(icon);
        if (!builtIn.isNull())
            return builtIn;
    }
    return QProxyStyle::standardIcon(icon, nullptr, widget);
}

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
        found = m_icons.insert(standardIcon, lookUp(standardIcon, widget));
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
    for (const BuiltInBoxIcons::Kept &kept : BuiltInBoxIcons::Icons)
        standardIcon(kept.kind);
    QFontMetrics(QApplication::font()).height();
}
