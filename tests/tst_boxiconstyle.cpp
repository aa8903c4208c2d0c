// SPDX-License-Identifier: MIT
// The program's style keeps the icons of message boxes once looked up, and
// takes Qt's own where the icon theme cannot hold them; it must hand out the
// very icons the plain style does, whatever the theme holds, and look again
// when the icon theme changes.

#include "BoxIconStyle.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QProcess>
#include <QStandardPaths>
#include <QStyleFactory>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

#ifdef Q_OS_UNIX
#  include <sys/time.h>
#endif

namespace {

// Colours that none of Qt's own icons is filled with.
const QColor ThemeColour(0x12, 0x34, 0x56);
const QColor UnthemedColour(0x65, 0x43, 0x21);

bool filledWith(const QImage &image, const QColor &colour)
{
    return image.pixelColor(0, 0) == colour && image.pixelColor(16, 16) == colour;
}

// The icons of a box of the program and of its OK button.
constexpr QStyle::StandardPixmap BoxIcons[] = {
    QStyle::SP_MessageBoxInformation,
    QStyle::SP_MessageBoxCritical,
    QStyle::SP_DialogOkButton,
};

// Every size the plain style's icon has, and the box's own, must come out the
// same.
void compareWithPlain(BoxIconStyle &style, QStyle::StandardPixmap icon)
{
    const std::unique_ptr<QStyle> plain(QStyleFactory::create(style.baseStyle()->name()));
    QVERIFY(plain);
    const QIcon expected = plain->standardIcon(icon);
    const QIcon kept = style.standardIcon(icon);
    QCOMPARE(kept.isNull(), expected.isNull());
    QList<QSize> sizes = expected.availableSizes();
    sizes << QSize(16, 16) << QSize(24, 24) << QSize(32, 32) << QSize(64, 64) << QSize(256, 256);
    for (const QSize &size : std::as_const(sizes)) {
        for (QIcon::Mode mode : { QIcon::Normal, QIcon::Disabled }) {
            QCOMPARE(kept.pixmap(size, mode).toImage().convertToFormat(QImage::Format_ARGB32),
                     expected.pixmap(size, mode).toImage().convertToFormat(QImage::Format_ARGB32));
        }
    }
}

enum class Cache { None, Fresh, Stale };

// An icon theme named hicolor in a folder of its own, perhaps holding a
// "dialog-information" of one colour, perhaps with the system's cache of it.
bool makeHicolor(const QString &root, bool holdsTheIcon, Cache cache)
{
    const QString theme = root + QStringLiteral("/hicolor");
    if (!QDir().mkpath(theme + QStringLiteral("/32x32/status")))
        return false;
    QFile index(theme + QStringLiteral("/index.theme"));
    if (!index.open(QIODevice::WriteOnly)
        || index.write("[Icon Theme]\nName=Hicolor\nDirectories=32x32/status\n\n"
                       "[32x32/status]\nSize=32\nContext=Status\nType=Threshold\n")
                < 0)
        return false;
    index.close();
    const auto writeCache = [&theme] {
        return QProcess::execute(QStringLiteral("gtk-update-icon-cache"),
                                 { QStringLiteral("-q"), QStringLiteral("-f"), theme })
                == 0;
    };
    const auto addIcon = [&theme](const QString &name) {
        QImage filled(32, 32, QImage::Format_ARGB32);
        filled.fill(ThemeColour);
        return filled.save(theme + QStringLiteral("/32x32/status/") + name + QStringLiteral(".png"),
                           "PNG");
    };
    // Some icon of a program's own, as hicolor always has: a theme without
    // any icon gets no cache.
    if (!addIcon(QStringLiteral("validador-teste")))
        return false;
    const auto addTheIcon = [&addIcon] { return addIcon(QStringLiteral("dialog-information")); };
    switch (cache) {
    case Cache::None:
        return !holdsTheIcon || addTheIcon();
    case Cache::Fresh:
        return (!holdsTheIcon || addTheIcon()) && writeCache();
    case Cache::Stale:
        // The icon came after the cache was written, which does not name it:
        // the folder is newer than the cache.
        if (!writeCache() || (holdsTheIcon && !addTheIcon()))
            return false;
#ifdef Q_OS_UNIX
        timeval later[2];
        gettimeofday(&later[0], nullptr);
        later[0].tv_sec += 60;
        later[1] = later[0];
        return utimes(QFile::encodeName(theme).constData(), later) == 0;
#else
        return false;
#endif
    }
    return false;
}

} // namespace

Q_DECLARE_METATYPE(Cache)

class TestBoxIconStyle : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void boxIconsNeedNoImagePlugin();
    void iconsAreThePlainStyles_data();
    void iconsAreThePlainStyles();
    void iconsAreThePlainStylesWhateverTheThemeHolds_data();
    void iconsAreThePlainStylesWhateverTheThemeHolds();
    void anotherThemeIsLookedUpAgain();
};

// Qt reads its own box icons only once every image plugin is loaded to say
// whether it knows the format; the style's own need none. Runs first, before
// anything in this process has loaded them.
void TestBoxIconStyle::boxIconsNeedNoImagePlugin()
{
#ifndef Q_OS_LINUX
    QSKIP("Reads the process's own mappings, which only Linux shows");
#else
    BoxIconStyle style;
    if (style.baseStyle()->name() != QLatin1String("fusion"))
        QSKIP("The platform's style draws icons of its own");
    for (QStyle::StandardPixmap icon : BoxIcons)
        QVERIFY(!style.standardIcon(icon).pixmap(32).isNull());
    QFile maps(QStringLiteral("/proc/self/maps"));
    QVERIFY(maps.open(QIODevice::ReadOnly));
    const QByteArray mapped = maps.readAll();
    QVERIFY2(!mapped.contains("/imageformats/"), "an image plugin was loaded");
#endif
}

void TestBoxIconStyle::iconsAreThePlainStyles_data()
{
    QTest::addColumn<QStyle::StandardPixmap>("icon");
    QTest::newRow("information") << QStyle::SP_MessageBoxInformation;
    QTest::newRow("critical") << QStyle::SP_MessageBoxCritical;
    QTest::newRow("warning") << QStyle::SP_MessageBoxWarning;
    QTest::newRow("question") << QStyle::SP_MessageBoxQuestion;
    QTest::newRow("ok button") << QStyle::SP_DialogOkButton;
    QTest::newRow("not kept: arrow") << QStyle::SP_ArrowBack;
}

void TestBoxIconStyle::iconsAreThePlainStyles()
{
    QFETCH(QStyle::StandardPixmap, icon);
    BoxIconStyle style;
    // Kept once looked up: the second lookup is the same.
    for (int lookup = 0; lookup < 2; ++lookup)
        compareWithPlain(style, icon);
}

void TestBoxIconStyle::iconsAreThePlainStylesWhateverTheThemeHolds_data()
{
    QTest::addColumn<bool>("holdsTheIcon");
    QTest::addColumn<Cache>("cache");
    QTest::addColumn<bool>("unthemedIcon");

    QTest::newRow("no such icon, cached") << false << Cache::Fresh << false;
    QTest::newRow("no such icon, no cache") << false << Cache::None << false;
    QTest::newRow("the icon, cached") << true << Cache::Fresh << false;
    QTest::newRow("the icon, cache older than it") << true << Cache::Stale << false;
    QTest::newRow("the icon, no cache") << true << Cache::None << false;
    QTest::newRow("the icon outside any theme") << false << Cache::Fresh << true;
}

// The bare hicolor theme, as a desktop without settings has it: the style
// takes Qt's own icons only where the theme cannot hold them.
void TestBoxIconStyle::iconsAreThePlainStylesWhateverTheThemeHolds()
{
#ifdef Q_OS_WIN
    QSKIP("Windows has no icon themes; its style takes the system's icons");
#endif
    QFETCH(bool, holdsTheIcon);
    QFETCH(Cache, cache);
    QFETCH(bool, unthemedIcon);
    if (cache != Cache::None && QStandardPaths::findExecutable(QStringLiteral("gtk-update-icon-cache")).isEmpty())
        QFAIL("gtk-update-icon-cache is missing (Debian's gtk-update-icon-cache)");

    QTemporaryDir themes;
    QTemporaryDir unthemed;
    QVERIFY(themes.isValid() && unthemed.isValid());
    QVERIFY(makeHicolor(themes.path(), holdsTheIcon, cache));
    if (unthemedIcon) {
        QImage filled(32, 32, QImage::Format_ARGB32);
        filled.fill(UnthemedColour);
        QVERIFY(filled.save(unthemed.path() + QStringLiteral("/dialog-information.png"), "PNG"));
    }

    const QStringList searchPaths = QIcon::themeSearchPaths();
    const QStringList fallbackPaths = QIcon::fallbackSearchPaths();
    const QString themeName = QIcon::themeName();
    QIcon::setThemeSearchPaths({ themes.path() });
    QIcon::setFallbackSearchPaths({ unthemed.path() });
    QIcon::setThemeName(QStringLiteral("hicolor"));
    {
        BoxIconStyle style;
        for (QStyle::StandardPixmap icon : BoxIcons)
            compareWithPlain(style, icon);
        // The theme's own icon, where it holds one, is what the box shows.
        const QImage shown =
                style.standardIcon(QStyle::SP_MessageBoxInformation).pixmap(32).toImage();
        const bool fusion = style.baseStyle()->name() == QLatin1String("fusion");
        QCOMPARE(filledWith(shown, ThemeColour), holdsTheIcon && fusion);
        QCOMPARE(filledWith(shown, UnthemedColour), unthemedIcon && fusion);
    }
    QIcon::setThemeName(themeName);
    QIcon::setFallbackSearchPaths(fallbackPaths);
    QIcon::setThemeSearchPaths(searchPaths);
}

void TestBoxIconStyle::anotherThemeIsLookedUpAgain()
{
    BoxIconStyle style;
    const QString theme = QIcon::themeName();
    const qint64 first = style.standardIcon(QStyle::SP_MessageBoxCritical).cacheKey();
    QCOMPARE(style.standardIcon(QStyle::SP_MessageBoxCritical).cacheKey(), first);

    QIcon::setThemeName(theme + QStringLiteral("-other"));
    const qint64 other = style.standardIcon(QStyle::SP_MessageBoxCritical).cacheKey();
    QIcon::setThemeName(theme);
    QVERIFY(other != first);
}

QTEST_MAIN(TestBoxIconStyle)
#include "tst_boxiconstyle.moc"
