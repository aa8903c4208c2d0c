// SPDX-License-Identifier: MIT
// The answer without a box against the box itself: for every kind of text,
// TDOKV::Responder gives the caption, text and icon that Validar shows, so
// that the window and the command line can never disagree.

#include "DOKV.h"
#include "testsupport.h"
#include "textosdeexemplo.h"

#include <QTest>

class TestResposta : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void cleanup();

    void answerIsTheBox_data();
    void answerIsTheBox();
};

void TestResposta::initTestCase()
{
    ignorePlatformNoise();
}

void TestResposta::cleanup()
{
    QTRY_VERIFY2_WITH_TIMEOUT(visibleWindows().isEmpty(), "a window was left open", TestWaitMs);
}

void TestResposta::answerIsTheBox_data()
{
    addSampleTexts();
}

void TestResposta::answerIsTheBox()
{
    QFETCH(QString, text);
    QFETCH(Outcome, outcome);

    const Regras::Resposta resposta = TDOKV::Responder(text);
    const ExpectedBox expected = expectedBox(outcome);
    QCOMPARE(resposta.titulo.toString(), expected.title);
    QCOMPARE(resposta.texto.toString(), expected.text);
    QCOMPARE(resposta.valido(), expected.icon == QMessageBox::Information);

    TDOKV dokv;
    dokv.setText(text);
    MessageBoxCatcher catcher;
    dokv.Validar();
    QCOMPARE(catcher.boxes().size(), 1);
    const ShownBox &box = catcher.boxes().first();
    QCOMPARE(box.title, resposta.titulo.toString());
    QCOMPARE(box.text, resposta.texto.toString());
    QCOMPARE(box.icon,
             resposta.icone == Regras::Icone::Informacao ? QMessageBox::Information
                                                         : QMessageBox::Critical);
}

QTEST_MAIN(TestResposta)
#include "tst_resposta.moc"
