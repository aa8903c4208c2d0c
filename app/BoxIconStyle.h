// SPDX-License-Identifier: MIT
#ifndef BOXICONSTYLE_H
#define BOXICONSTYLE_H

#include <QHash>
#include <QIcon>
#include <QProxyStyle>
#include <QString>

// The platform's own style, unchanged but for one thing: it keeps the icons
// of message boxes and their buttons once it has looked them up. Qt looks
// them up in the icon theme for every box; where the theme lacks them (the
// bare hicolor theme of a desktop without settings) it searches each of the
// theme's hundreds of folders every time before it falls back on its own,
// which it takes from images only readable once every image plugin is
// loaded. Where the theme cannot hold them, the program's boxes take Qt's
// own icons from pixels kept for them (BuiltInBoxIcons.h). Once the first
// window has been painted, it looks up the icons the program's boxes show,
// and loads the application's font that they are written in, while the
// program waits for its first click.
class BoxIconStyle : public QProxyStyle
{
public:
    QIcon standardIcon(StandardPixmap standardIcon, const QStyleOption *option = nullptr,
                       const QWidget *widget = nullptr) const override;
    void polish(QApplication *application) override;
    using QProxyStyle::polish;

protected:
    bool event(QEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QIcon lookUp(StandardPixmap icon, const QWidget *widget) const;
    void prepareBoxes() const;

    mutable QHash<int, QIcon> m_icons;
    mutable QString m_theme;
    bool m_prepared = false;
};

#endif // BOXICONSTYLE_H
