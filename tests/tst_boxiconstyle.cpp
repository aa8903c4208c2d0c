// SPDX-License-Identifier: MIT
// The program's style keeps the icons of message boxes once looked up; it
// must hand out the very icons the plain style does, and look again when the
// icon theme changes.

#include "BoxIconStyle.h"

#include <QApplication>
#include <QImage>
#include <QStyleFactory>
#include <QTest>

#include <memory>

class TestBoxIconStyle : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void iconsAreThePlainStyles_data();
    void iconsAreThePlainStyles();
    void anotherThemeIsLookedUpAgain();
};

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
    const std::unique_ptr<QStyle> plain(QStyleFactory::create(style.baseStyle()->name()));
    QVERIFY(plain);
    const int size = style.pixelMetric(QStyle::PM_MessageBoxIconSize);

    for (int lookup = 0; lookup < 2; ++lookup) {
        const QIcon kept = style.standardIcon(icon);
        QCOMPARE(kept.isNull(), plain->standardIcon(icon).isNull());
        QCOMPARE(kept.pixmap(size).toImage(), plain->standardIcon(icon).pixmap(size).toImage());
    }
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
