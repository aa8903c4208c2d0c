// SPDX-License-Identifier: MIT
// Without a QApplication there is nothing to show a box with: Validar says so
// once and returns, from any thread.

#include "DOKV.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QRegularExpression>
#include <QTest>
#include <QThread>

#include <memory>

class TestNoApplication : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void warnsOnceAndReturns();
};

void TestNoApplication::warnsOnceAndReturns()
{
    QVERIFY(!qobject_cast<QGuiApplication *>(QCoreApplication::instance()));
    QTest::ignoreMessage(QtWarningMsg,
                         "TDOKV::Validar: no QApplication exists, so no message box can be shown");
    QTest::failOnWarning(QRegularExpression(QStringLiteral(".")));

    TDOKV dokv;
    dokv.setText(QStringLiteral("12345678909"));
    dokv.Validar();
    dokv.Validar();
    std::unique_ptr<QThread> worker(QThread::create([] {
        TDOKV other;
        other.Validar();
    }));
    worker->start();
    QVERIFY(worker->wait(10000));
    QCOMPARE(dokv.Text(), QStringLiteral("12345678909"));
}

QTEST_GUILESS_MAIN(TestNoApplication)
#include "tst_noapplication.moc"
