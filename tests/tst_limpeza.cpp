// SPDX-License-Identifier: MIT
// The command line at cleaning customer files, run as a child process: the
// repairs of a spreadsheet's damage in --json and in the summary.

#include "childprocess.h"

#include <QTest>

namespace {

// One JSON Lines object as --json writes it, for a text without anything
// to escape.
QByteArray json(int n, const QByteArray &text, const QByteArray &rest)
{
    return "{\"n\":" + QByteArray::number(n) + ",\"text\":\"" + text + "\"," + rest + "}\n";
}

} // namespace

class TestLimpeza : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void repairsInJson_data();
    void repairsInJson();
    void summaryCountsRepairs_data();
    void summaryCountsRepairs();
};

void TestLimpeza::repairsInJson_data()
{
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<QByteArray>("rest");

    const QByteArray cpfFalse = "\"answer\":\"CPF Falso\",\"kind\":\"CPF\",\"valid\":false,";
    const QByteArray cnpjFalse = "\"answer\":\"CNPJ Falso\",\"kind\":\"CNPJ\",\"valid\":false,";
    QTest::newRow("a cpf through a float")
            << QByteArray("74452907881.0")
            << cnpjFalse + "\"reason\":\"decimal-part\",\"repair\":\"74452907881\"";
    QTest::newRow("scientific notation")
            << QByteArray("1,12223E+13") << cpfFalse + "\"reason\":\"scientific-notation\"";
    QTest::newRow("eight zeros lost")
            << QByteArray("191")
            << cpfFalse + "\"reason\":\"too-few-digits\",\"repair\":\"00000000191\"";
    QTest::newRow("a cnpj that lost three zeros")
            << QByteArray("10000000091")
            << cpfFalse + "\"reason\":\"check-digits\",\"repair\":\"00010000000091\"";
    QTest::newRow("one zero lost: both keys") << QByteArray("1234567890")
                                              << cpfFalse
                    + "\"reason\":\"too-few-digits\",\"leading_zeros\":\"01234567890\","
                      "\"repair\":\"01234567890\"";
    QTest::newRow("words beside the digits: 1.2.0's key alone")
            << QByteArray("CPF 1234567890")
            << cpfFalse + "\"reason\":\"too-few-digits\",\"leading_zeros\":\"01234567890\"";
    QTest::newRow("a decimal part whose digits make nothing valid")
            << QByteArray("12345,00") << cpfFalse + "\"reason\":\"decimal-part\"";
}

void TestLimpeza::repairsInJson()
{
    QFETCH(QByteArray, text);
    QFETCH(QByteArray, rest);

    const Run fromInput = run({ QStringLiteral("--json") }, text + '\n');
    QCOMPARE(fromInput.out, json(1, text, rest));
    QCOMPARE(fromInput.err, QByteArray());
    QCOMPARE(fromInput.exitCode, 1);
    const Run fromArgument = run({ QStringLiteral("--json"), QString::fromLatin1(text) });
    QCOMPARE(fromArgument.out, json(1, text, rest));
}

void TestLimpeza::summaryCountsRepairs_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QByteArray>("input");
    QTest::addColumn<QByteArray>("err");

    // Two of the not-valid texts have a repair; the valid one needs none.
    const QByteArray lines = "74452907881.0\n1,12223E+13\n191\n123.456.789-09\nabc\n";
    const QByteArray summary = "Erro\t1\nCPF Verdadeiro\t1\nCPF Falso\t2\nCNPJ Verdadeiro\t0\n"
                               "CNPJ Falso\t1\nRepar\xc3\xa1veis\t2\nTotal\t5\n";
    QTest::newRow("--check") << QStringList{ "--summary" } << lines << summary;
    QTest::newRow("--json") << QStringList{ "--summary", "--json" } << lines << summary;
    QTest::newRow("--csv") << QStringList{ "--summary", "--csv", "--column", "doc" }
                           << "doc\n" + lines << summary;
    QTest::newRow("arguments") << QStringList{
        "--summary", "--check", "74452907881.0", "1,12223E+13", "191", "123.456.789-09", "abc"
    } << QByteArray() << summary;
}

void TestLimpeza::summaryCountsRepairs()
{
    QFETCH(QStringList, arguments);
    QFETCH(QByteArray, input);
    QFETCH(QByteArray, err);

    const Run result = run(arguments, input);
    QCOMPARE(result.err, err);
    QCOMPARE(result.exitCode, 1);
}

QTEST_GUILESS_MAIN(TestLimpeza)
#include "tst_limpeza.moc"
