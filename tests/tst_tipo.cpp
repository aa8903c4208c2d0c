// SPDX-License-Identifier: MIT
// The kind a checked column holds, given with --kind or named by its
// header: what it changes in the cleaning columns, the JSON objects and the
// summary, and what it leaves as it was (the answer, the exit status).

#include "childprocess.h"
#include "summaryrows.h"

#include <QFile>
#include <QRegularExpression>
#include <QTest>

namespace {

const QByteArray CheckDigits = "d\xc3\xadgitos verificadores";
const QByteArray FewDigits = "poucos d\xc3\xadgitos";

} // namespace

class TestTipo : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void cleaningColumns_data();
    void cleaningColumns();
    void expectedInJson_data();
    void expectedInJson();
    void summaryByReasonAndColumn();
    void sameAnswersWhateverTheKind_data();
    void sameAnswersWhateverTheKind();
    void theManualsExamples_data();
    void theManualsExamples();
};

void TestTipo::cleaningColumns_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QByteArray>("input");
    QTest::addColumn<QByteArray>("output");

    const QStringList add = { "--csv", "--add", "motivo,reparo,formatado" };
    // The header names the kind: a repair only to its length, a valid
    // number of the other kind called so, with no formatado.
    QTest::newRow("a header that names a cnpj")
            << add + QStringList{ "--column", "CNPJ do fornecedor" }
            << QByteArray("CNPJ do fornecedor\n191\n12345678909\n11.222.333/0001-81\n")
            << QByteArray("CNPJ do fornecedor,resposta,motivo,reparo,formatado\n"
                          "191,CPF Falso,"
                          + FewDigits
                          + ",00000000000191,00.000.000/0001-91\n"
                            "12345678909,CPF Verdadeiro,outro tipo,,\n"
                            "11.222.333/0001-81,CNPJ Verdadeiro,,,11.222.333/0001-81\n");
    QTest::newRow("a header that names a cpf, in any case and accents")
            << add + QStringList{ "--column", "1" }
            << QByteArray("N\xc3\xbamero do Cpf\n191\n11222333000181\n10000000091\n")
            << QByteArray("N\xc3\xbamero do Cpf,resposta,motivo,reparo,formatado\n"
                          "191,CPF Falso,"
                          + FewDigits
                          + ",00000000191,000.000.001-91\n"
                            "11222333000181,CNPJ Verdadeiro,outro tipo,,\n"
                            "10000000091,CPF Falso,"
                          + CheckDigits + ",,\n");
    QTest::newRow("a header that names both leaves it open")
            << add + QStringList{ "--column", "CNPJ/CPF" }
            << QByteArray("CNPJ/CPF\n12345678909\n10000000091\n")
            << QByteArray("CNPJ/CPF,resposta,motivo,reparo,formatado\n"
                          "12345678909,CPF Verdadeiro,,,123.456.789-09\n"
                          "10000000091,CPF Falso,"
                          + CheckDigits + ",00010000000091,00.010.000/0000-91\n");
    QTest::newRow("--kind overrides the header")
            << add + QStringList{ "--column", "cpf", "--kind", "cnpj" }
            << QByteArray("cpf\n11222333000181\n12345678909\n")
            << QByteArray("cpf,resposta,motivo,reparo,formatado\n"
                          "11222333000181,CNPJ Verdadeiro,,,11.222.333/0001-81\n"
                          "12345678909,CPF Verdadeiro,outro tipo,,\n");
    QTest::newRow("--kind auto lets the header say")
            << add + QStringList{ "--column", "cpf", "--kind", "auto" }
            << QByteArray("cpf\n11222333000181\n")
            << QByteArray("cpf,resposta,motivo,reparo,formatado\n"
                          "11222333000181,CNPJ Verdadeiro,outro tipo,,\n");
    QTest::newRow("--kind before every column, without a header")
            << add + QStringList{ "--kind", "cnpj", "--no-header", "--column", "1" }
            << QByteArray("12345678909\n191\n")
            << QByteArray("12345678909,CPF Verdadeiro,outro tipo,,\n"
                          "191,CPF Falso,"
                          + FewDigits + ",00000000000191,00.000.000/0001-91\n");
    QTest::newRow("--kind after a column is that column's")
            << add + QStringList{ "--column", "a", "--kind", "cpf", "--column", "b" }
            << QByteArray("a,b\n11222333000181,11222333000181\n")
            << QByteArray("a,b,resposta_a,motivo_a,reparo_a,formatado_a,resposta_b,motivo_b,"
                          "reparo_b,formatado_b\n"
                          "11222333000181,11222333000181,CNPJ Verdadeiro,outro tipo,,,"
                          "CNPJ Verdadeiro,,,11.222.333/0001-81\n");
    QTest::newRow("lower case in a cpf column is no cnpj")
            << add + QStringList{ "--column", "cpf" } << QByteArray("cpf\nh60kvj50ce9u40\n")
            << QByteArray("cpf,resposta,motivo,reparo,formatado\n"
                          "h60kvj50ce9u40,CPF Falso,"
                          + FewDigits + ",,\n");
    QTest::newRow("the shape before the kind")
            << add + QStringList{ "--column", "cnpj" } << QByteArray("cnpj\n5632729532.0\n")
            << QByteArray("cnpj,resposta,motivo,reparo,formatado\n"
                          "5632729532.0,CPF Verdadeiro,casa decimal,,\n");
}

void TestTipo::cleaningColumns()
{
    QFETCH(QStringList, arguments);
    QFETCH(QByteArray, input);
    QFETCH(QByteArray, output);

    const Run result = run(arguments, input);
    QCOMPARE(result.out, output);
}

void TestTipo::expectedInJson_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QByteArray>("input");
    QTest::addColumn<QByteArray>("output");

    QTest::newRow("lines, --kind cpf")
            << QStringList{ "--json", "--kind", "cpf" } << QByteArray("11222333000181\n")
            << QByteArray("{\"n\":1,\"text\":\"11222333000181\",\"answer\":\"CNPJ Verdadeiro\","
                          "\"kind\":\"CNPJ\",\"expected\":\"CPF\",\"valid\":true,"
                          "\"reason\":\"other-kind\"}\n");
    QTest::newRow("lines, no kind: no key")
            << QStringList{ "--json" } << QByteArray("191\n")
            << QByteArray("{\"n\":1,\"text\":\"191\",\"answer\":\"CPF Falso\",\"kind\":\"CPF\","
                          "\"valid\":false,\"reason\":\"too-few-digits\","
                          "\"repair\":\"00000000191\"}\n");
    QTest::newRow("a csv column named cnpj")
            << QStringList{ "--json", "--csv", "--column", "1" } << QByteArray("CNPJ\n191\n")
            << QByteArray("{\"n\":1,\"text\":\"191\",\"answer\":\"CPF Falso\",\"kind\":\"CPF\","
                          "\"expected\":\"CNPJ\",\"valid\":false,\"reason\":\"too-few-digits\","
                          "\"repair\":\"00000000000191\"}\n");
    QTest::newRow("two columns, one kind known")
            << QStringList{ "--json", "--csv", "--column", "cpf", "--column", "doc" }
            << QByteArray("cpf,doc\nh60kvj50ce9u40,h60kvj50ce9u40\n")
            << QByteArray("{\"n\":1,\"column\":\"cpf\",\"text\":\"h60kvj50ce9u40\","
                          "\"answer\":\"CPF Falso\",\"kind\":\"CPF\",\"expected\":\"CPF\","
                          "\"valid\":false,\"reason\":\"too-few-digits\"}\n"
                          "{\"n\":1,\"column\":\"doc\",\"text\":\"h60kvj50ce9u40\","
                          "\"answer\":\"CPF Falso\",\"kind\":\"CPF\",\"valid\":false,"
                          "\"reason\":\"lower-case\",\"repair\":\"H60KVJ50CE9U40\"}\n");
}

void TestTipo::expectedInJson()
{
    QFETCH(QStringList, arguments);
    QFETCH(QByteArray, input);
    QFETCH(QByteArray, output);

    const Run result = run(arguments, input);
    QCOMPARE(result.out, output);
}

// The rows after today's: each reason's count, then each column's block.
void TestTipo::summaryByReasonAndColumn()
{
    const QByteArray input = "cpf,cnpj\n"
                             "123.456.789-09,11222333000181\n"
                             "5632729532.0,12345678909\n"
                             "191,h60kvj50ce9u40\n"
                             "abc,191\n";
    const Run result = run({ "--csv", "--column", "cpf", "--column", "cnpj", "--summary" }, input);
    QCOMPARE(result.exitCode, 1);
    const QByteArray lowerCase = "Letras min\xc3\xbasculas";
    const QByteArray fewDigits = "Poucos d\xc3\xadgitos";
    const QByteArray expected =
            summaryRows(1, 3, 3, 1, 0, 4,
                        { { fewDigits, 2 },
                          { "Casa decimal", 1 },
                          { lowerCase, 1 },
                          { "Outro tipo", 1 } })
            + "Coluna\tcpf\n"
            + summaryRows(1, 2, 1, 0, 0, 2, { { fewDigits, 1 }, { "Casa decimal", 1 } })
            + "Coluna\tcnpj\n"
            + summaryRows(0, 1, 2, 1, 0, 2,
                          { { fewDigits, 1 }, { lowerCase, 1 }, { "Outro tipo", 1 } });
    QCOMPARE(result.err, expected);
}

// The answers, --check's lines and the exit status never depend on the
// kind.
void TestTipo::sameAnswersWhateverTheKind_data()
{
    QTest::addColumn<QString>("kind");
    QTest::newRow("cpf") << QStringLiteral("cpf");
    QTest::newRow("cnpj") << QStringLiteral("cnpj");
    QTest::newRow("auto") << QStringLiteral("auto");
}

void TestTipo::sameAnswersWhateverTheKind()
{
    QFETCH(QString, kind);
    const QByteArray lines = "12345678909\n11222333000181\n5632729532.0\n191\nabc\n";
    const Run plain = run({ "--check" }, lines);
    const Run kinded = run({ "--check", "--kind", kind }, lines);
    QCOMPARE(kinded.out, plain.out);
    QCOMPARE(kinded.exitCode, plain.exitCode);
    const Run valid = run({ "--check", "--kind", kind }, "12345678909\n11222333000181\n");
    QCOMPARE(valid.exitCode, 0);
}

// The examples of the manual's "Números que uma planilha estragou", as
// the manual states them: each text, maybe with --kind, then the answer,
// the reason, the repair and the formatted number.
void TestTipo::theManualsExamples_data()
{
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QByteArray>("answer");
    QTest::addColumn<QByteArray>("reason");
    QTest::addColumn<QByteArray>("repair");
    QTest::addColumn<QByteArray>("formatted");

    QFile page(QStringLiteral(VALIDADOR_MANUAL_PAGE));
    QVERIFY(page.open(QIODevice::ReadOnly));
    const QString manual = QString::fromUtf8(page.readAll()).replace(QStringLiteral("\\-"), "-");
    const qsizetype from = manual.indexOf(QStringLiteral(".SS \"N\u00fameros que uma planilha"));
    const qsizetype to = manual.indexOf(QStringLiteral(".SH "), from);
    QVERIFY(from > 0 && to > from);
    static const QRegularExpression example(QStringLiteral(
            "^\\.TP\\n\\.BR? (\\S+)(?: \" \\(--kind (\\w+)\\)\")?\\n"
            "(CPF Verdadeiro|CPF Falso|CNPJ Verdadeiro|CNPJ Falso|Erro); ([^;]+); "
            "(?:sem reparo|reparo (\\S+)); (?:sem formatado|formatado (\\S+))\\.$"),
                                            QRegularExpression::MultilineOption);
    int rows = 0;
    for (const QRegularExpressionMatch &m : example.globalMatch(manual.mid(from, to - from))) {
        const QString kind = m.captured(2).isEmpty() ? QStringLiteral("auto") : m.captured(2);
        const QString reason = m.captured(4) == QStringLiteral("sem motivo") ? QString()
                                                                              : m.captured(4);
        QTest::addRow("%s, %s", qPrintable(m.captured(1)), qPrintable(kind))
                << m.captured(1).toUtf8() << kind << m.captured(3).toUtf8() << reason.toUtf8()
                << m.captured(5).toUtf8() << m.captured(6).toUtf8();
        ++rows;
    }
    QVERIFY2(rows >= 10, "the manual's examples were not found");
}

void TestTipo::theManualsExamples()
{
    QFETCH(QByteArray, text);
    QFETCH(QString, kind);
    QFETCH(QByteArray, answer);
    QFETCH(QByteArray, reason);
    QFETCH(QByteArray, repair);
    QFETCH(QByteArray, formatted);

    const Run result = run({ "--csv", "--no-header", "--delimiter", "\\t", "--column", "1",
                             "--kind", kind, "--add", "motivo,reparo,formatado" },
                           text + '\n');
    QCOMPARE(result.out,
             text + '\t' + answer + '\t' + reason + '\t' + repair + '\t' + formatted + '\n');
}

QTEST_GUILESS_MAIN(TestTipo)
#include "tst_tipo.moc"
