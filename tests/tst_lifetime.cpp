// SPDX-License-Identifier: MIT
// Many windows and many checks in one process. Under the sanitizer build,
// LeakSanitizer reports anything of ours that is left behind.

#include "DOKV.h"
#include "Validador.h"
#include "testsupport.h"

#include <QPointer>
#include <QPushButton>
#include <QTest>

class TestLifetime : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void cleanup();

    void windowsComeAndGo();
    void thousandsOfChecks();
    void componentDiesWithItsOwner();
};

void TestLifetime::initTestCase()
{
    ignorePlatformNoise();
}

void TestLifetime::cleanup()
{
    QTRY_VERIFY2(visibleWindows().isEmpty(), "a window was left open");
}

void TestLifetime::windowsComeAndGo()
{
    MessageBoxCatcher catcher;
    for (int i = 0; i < 200; ++i) {
        auto *form = new TForm1;
        QPointer<TDOKV> dokv = form->DOKV1;
        form->show();
        QVERIFY(QTest::qWaitForWindowExposed(form));
        form->Edit1->setText(QStringLiteral("123.456.789-09"));
        QTest::mouseClick(form->Button1, Qt::LeftButton);
        form->close();
        delete form;
        QVERIFY(dokv.isNull());
    }
    QCOMPARE(catcher.boxes().size(), 200);
    for (const ShownBox &box : catcher.boxes())
        verifyBox(box, Outcome::CpfValid);
}

void TestLifetime::thousandsOfChecks()
{
    const QStringList texts = {
        QStringLiteral("12345678909"),
        QStringLiteral("11.222.333/0001-81"),
        QStringLiteral("12.ABC.345/01DE-35"),
        QStringLiteral("123"),
        QString(),
    };
    const QList<Outcome> outcomes = { Outcome::CpfValid, Outcome::CnpjValid, Outcome::CnpjValid,
                                      Outcome::CpfNotValid, Outcome::NoDigit };
    TDOKV dokv;
    MessageBoxCatcher catcher;
    constexpr int rounds = 600;
    for (int i = 0; i < rounds; ++i) {
        for (const QString &text : texts) {
            dokv.setText(text);
            dokv.Validar();
        }
    }
    QCOMPARE(catcher.boxes().size(), rounds * texts.size());
    for (qsizetype i = 0; i < catcher.boxes().size(); ++i)
        verifyBox(catcher.boxes().at(i), outcomes.at(i % outcomes.size()));
}

void TestLifetime::componentDiesWithItsOwner()
{
    for (int i = 0; i < 1000; ++i) {
        auto *owner = new QObject;
        QPointer<TDOKV> dokv = new TDOKV(owner);
        dokv->setText(QString(1000, QLatin1Char('7')));
        delete owner;
        QVERIFY(dokv.isNull());
    }
}

QTEST_MAIN(TestLifetime)
#include "tst_lifetime.moc"
