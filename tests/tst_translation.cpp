// SPDX-License-Identifier: MIT
// Qt's own texts in the window's language: the right-click menu of the
// window's edit boxes in Brazilian Portuguese, under a locale that is not,
// once the program has started as it does.

#include "Inicio.h"
#include "Validador.h"
#include "testsupport.h"

#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QLocale>
#include <QMenu>
#include <QTest>

class TestTranslation : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void cleanup();

    void rightClickMenuIsPortuguese_data();
    void rightClickMenuIsPortuguese();
};

void TestTranslation::initTestCase()
{
    ignorePlatformNoise();
    // CTest runs this under an English locale, so that a translation picked
    // by the locale would not pass.
    QVERIFY(QLocale::system().language() != QLocale::Portuguese);
    // The program's own start, not the loader alone: the texts must come
    // from what the program does.
    const std::unique_ptr<TForm1> started = startValidador(*qApp);
    QVERIFY(started);
    QVERIFY2(QCoreApplication::translate("QLineEdit", "&Undo") != QLatin1String("&Undo"),
             "Qt's texts are not translated: is Debian's qt6-translations-l10n installed?");
}

void TestTranslation::cleanup()
{
    QTRY_VERIFY2(visibleWindows().isEmpty(), "a window or a menu was left open");
}

void TestTranslation::rightClickMenuIsPortuguese_data()
{
    QTest::addColumn<QString>("edit");
    QTest::newRow("CPF row") << QStringLiteral("Edit1");
    QTest::newRow("CNPJ row") << QStringLiteral("Edit2");
}

void TestTranslation::rightClickMenuIsPortuguese()
{
    QFETCH(QString, edit);
    TForm1 form;
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    auto *box = form.findChild<QLineEdit *>(edit);
    QVERIFY(box);

    // A right click on the window, where the box is, as the mouse gives it.
    const QPoint inBox = box->mapTo(&form, box->rect().center());
    QTest::mouseClick(form.windowHandle(), Qt::RightButton, Qt::NoModifier, inBox);
    QMenu *menu = nullptr;
    QVERIFY(QTest::qWaitFor([&menu] {
        menu = qobject_cast<QMenu *>(QApplication::activePopupWidget());
        return menu != nullptr;
    }));

    QStringList texts;
    for (const QAction *action : menu->actions()) {
        // "&Desfazer\tCtrl+Z": the caption without its mark and shortcut.
        if (!action->isSeparator())
            texts << action->text().section(QLatin1Char('\t'), 0, 0).remove(QLatin1Char('&'));
    }
    const QStringList portuguese = {
        QStringLiteral("Desfazer"),        QStringLiteral("Refazer"), QStringLiteral("Recortar"),
        QStringLiteral("Copiar"),          QStringLiteral("Colar"),   QStringLiteral("Excluir"),
        QStringLiteral("Selecionar tudo"),
    };
    QCOMPARE(texts, portuguese);

    QTest::keyClick(menu->windowHandle(), Qt::Key_Escape);
    QTRY_VERIFY(QApplication::activePopupWidget() == nullptr);
}

QTEST_MAIN(TestTranslation)
#include "tst_translation.moc"
