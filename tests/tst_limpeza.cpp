// SPDX-License-Identifier: MIT
// The command line at cleaning customer files, run as a child process: the
// repairs of a spreadsheet's damage in --json and in the summary; CSV files
// as spreadsheets write them (short rows, empty rows, long rows, the
// delimiter), the columns --add puts after the answer, and several columns
// checked in one pass; and the usage errors of the options that go with
// them.

#include "childprocess.h"

#include <QProcess>
#include <QTemporaryFile>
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
    void csv_data();
    void csv();
    void longRecordsAcrossBlocks();
    void usageErrors_data();
    void usageErrors();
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
    QTest::newRow("--csv") << QStringList{ "--summary", "--csv",       "--column",
                                           "doc",       "--delimiter", ";" }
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

void TestLimpeza::csv_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QByteArray>("input");
    QTest::addColumn<QByteArray>("output");
    QTest::addColumn<int>("exitCode");
    // Standard error exactly.
    QTest::addColumn<QByteArray>("err");

    const QStringList add{ "--csv", "--column", "cpf", "--add", "motivo,reparo,formatado" };
    // Seven valid CPFs, four of them stored as numbers by a spreadsheet.
    QTest::newRow("seven valid cpfs, four that lost zeros")
            << add
            << QByteArray("nome,cpf\nAna,12345678909\nBia,52998224725\nCaio,11144477735\n"
                          "Davi,260181528\nEva,1860913970\nFabio,2199327\nGil,86579711\n")
            << QByteArray(
                       "nome,cpf,resposta,motivo,reparo,formatado\n"
                       "Ana,12345678909,CPF Verdadeiro,,,123.456.789-09\n"
                       "Bia,52998224725,CPF Verdadeiro,,,529.982.247-25\n"
                       "Caio,11144477735,CPF Verdadeiro,,,111.444.777-35\n"
                       "Davi,260181528,CPF Falso,poucos d\xc3\xadgitos,00260181528,002.601.815-28\n"
                       "Eva,1860913970,CPF Falso,poucos d\xc3\xadgitos,01860913970,018.609.139-70\n"
                       "Fabio,2199327,CPF Falso,poucos d\xc3\xadgitos,00002199327,000.021.993-27\n"
                       "Gil,86579711,CPF Falso,poucos d\xc3\xadgitos,00086579711,000.865.797-11\n")
            << 1 << QByteArray();
    QTest::newRow("--add's columns in their own order")
            << QStringList{ "--csv", "--column", "1", "--add", "formatado,motivo" }
            << QByteArray("doc\n74452907881.0\n1,12223E+13\n12.abc.345/01de-35\n")
            << QByteArray("doc,resposta,motivo,formatado\n74452907881.0,CNPJ Falso,casa decimal,"
                          "744.529.078-81\n1,12223E+13,CPF Falso,poucos d\xc3\xadgitos,\n"
                          "12.abc.345/01de-35,CNPJ Verdadeiro,,12.ABC.345/01DE-35\n")
            << 1
            << QByteArray("validador: 1 registro tem mais campos que o cabe\xc3\xa7"
                          "alho (na "
                          "linha 3); as respostas est\xc3\xa3o depois de todos os seus campos.\n");
    QTest::newRow("every reason in Portuguese")
            << QStringList{ "--csv", "--column", "1", "--add", "motivo", "--delimiter", ";" }
            << QByteArray("doc\nabc\n7\n360305000104\n111.111.111-11\n12345678900\n"
                          "1,12223E+13\n191,0\n")
            << QByteArray("doc;resposta;motivo\nabc;Erro;sem d\xc3\xadgitos\n"
                          "7;CPF Falso;poucos d\xc3\xadgitos\n"
                          "360305000104;CNPJ Falso;tamanho de CNPJ\n"
                          "111.111.111-11;CPF Falso;d\xc3\xadgitos repetidos\n"
                          "12345678900;CPF Falso;d\xc3\xadgitos verificadores\n"
                          "1,12223E+13;CPF Falso;nota\xc3\xa7\xc3\xa3o cient\xc3\xad"
                          "fica\n"
                          "191,0;CPF Falso;casa decimal\n")
            << 1 << QByteArray();
    QTest::newRow("an added field that holds the delimiter is quoted")
            << QStringList{ "--csv", "--column", "1", "--add", "motivo", "--delimiter", " " }
            << QByteArray("doc\n7\n")
            << QByteArray("doc resposta motivo\n7 CPF Falso \"poucos d\xc3\xadgitos\"\n") << 1
            << QByteArray();

    // Rows as spreadsheets write them.
    QTest::newRow("a short row gets its answer under the header")
            << QStringList{ "--csv", "--column", "cpf" }
            << QByteArray("id;nome;cpf;email\n1;Ana;123.456.789-09;a@b\n2;Bia\n")
            << QByteArray("id;nome;cpf;email;resposta\n1;Ana;123.456.789-09;a@b;CPF Verdadeiro\n"
                          "2;Bia;;;Erro\n")
            << 1 << QByteArray();
    QTest::newRow("empty rows written back, CRLF kept")
            << QStringList{ "--csv", "--column", "cpf" }
            << QByteArray("id;cpf\r\n\r\n;\r\n1;123.456.789-09\r\n;;;\n")
            << QByteArray("id;cpf;resposta\r\n\r\n;\r\n1;123.456.789-09;CPF Verdadeiro\r\n;;;\n")
            << 0 << QByteArray();
    QTest::newRow("a quoted empty field is no empty row")
            << QStringList{ "--csv", "--column", "1" } << QByteArray("a\n\"\"\n")
            << QByteArray("a,resposta\n\"\",Erro\n") << 1 << QByteArray();
    QTest::newRow("long rows: answers after all their fields, one warning")
            << QStringList{ "--csv", "--column", "cpf" }
            << QByteArray("id;cpf\n1;123.456.789-09\n\"2\n\";191;x\n3;7;y;z\n")
            << QByteArray(
                       "id;cpf;resposta\n1;123.456.789-09;CPF Verdadeiro\n\"2\n\";191;x;CPF Falso\n"
                       "3;7;y;z;CPF Falso\n")
            << 1
            << QByteArray("validador: 2 registros t\xc3\xaam mais campos que o cabe\xc3\xa7"
                          "alho (o "
                          "primeiro na linha 3); as respostas est\xc3\xa3o depois de todos os seus "
                          "campos.\n");
    QTest::newRow("without a header the first record is the width")
            << QStringList{ "--csv", "--no-header", "--column", "2" }
            << QByteArray("a,123.456.789-09,c\nb\n")
            << QByteArray("a,123.456.789-09,c,CPF Verdadeiro\nb,,,Erro\n") << 1 << QByteArray();

    // Several columns in one pass.
    QTest::newRow("two columns")
            << QStringList{ "--csv", "--column", "cpf", "--column", "cnpj", "--add", "motivo" }
            << QByteArray("cpf;cnpj\n123.456.789-09;11222333000180\n")
            << QByteArray("cpf;cnpj;resposta_cpf;motivo_cpf;resposta_cnpj;motivo_cnpj\n"
                          "123.456.789-09;11222333000180;CPF Verdadeiro;;CNPJ Falso;"
                          "d\xc3\xadgitos verificadores\n")
            << 1 << QByteArray();
    QTest::newRow("two columns without a header")
            << QStringList{ "--csv", "--no-header", "--column", "2", "--column", "1" }
            << QByteArray("123.456.789-09,11.222.333/0001-81\n")
            << QByteArray("123.456.789-09,11.222.333/0001-81,CNPJ Verdadeiro,CPF Verdadeiro\n") << 0
            << QByteArray();
    QTest::newRow("a column name with a comma")
            << QStringList{ "--csv", "--column", "CPF, titular", "--column", "x" }
            << QByteArray("x;CPF, titular\n1;123.456.789-09\n")
            << QByteArray("x;CPF, titular;resposta_CPF, titular;resposta_x\n"
                          "1;123.456.789-09;CPF Verdadeiro;CPF Falso\n")
            << 1 << QByteArray();
    QTest::newRow("json, two columns, an empty row")
            << QStringList{ "--json", "--csv", "--column", "cpf", "--column", "2" }
            << QByteArray("id,cpf\n\n1,191\n")
            << json(2, "191",
                    "\"answer\":\"CPF Falso\",\"kind\":\"CPF\",\"valid\":false,"
                    "\"reason\":\"too-few-digits\",\"repair\":\"00000000191\"")
                            .replace("{\"n\":2,", "{\"n\":2,\"column\":\"cpf\",")
                    + json(2, "191",
                           "\"answer\":\"CPF Falso\",\"kind\":\"CPF\",\"valid\":false,"
                           "\"reason\":\"too-few-digits\",\"repair\":\"00000000191\"")
                              .replace("{\"n\":2,", "{\"n\":2,\"column\":\"cpf\",")
            << 1 << QByteArray();
    QTest::newRow("json, two columns without a header: numbers")
            << QStringList{ "--json", "--csv", "--no-header", "--column", "1", "--column", "2" }
            << QByteArray("a,b\n")
            << QByteArray("{\"n\":1,\"column\":1,\"text\":\"a\",\"answer\":\"Erro\",\"kind\":null,"
                          "\"valid\":false,\"reason\":\"no-digits\"}\n"
                          "{\"n\":1,\"column\":2,\"text\":\"b\",\"answer\":\"Erro\",\"kind\":null,"
                          "\"valid\":false,\"reason\":\"no-digits\"}\n")
            << 1 << QByteArray();
    QTest::newRow("the summary covers every field, not empty rows")
            << QStringList{ "--csv", "--column", "1", "--column", "2", "--summary" }
            << QByteArray("a,b\n\n,\n123.456.789-09,191\n")
            << QByteArray("a,b,resposta_a,resposta_b\n\n,\n123.456.789-09,191,CPF Verdadeiro,CPF "
                          "Falso\n")
            << 1
            << QByteArray("Erro\t0\nCPF Verdadeiro\t1\nCPF Falso\t1\nCNPJ Verdadeiro\t0\nCNPJ "
                          "Falso\t0\nRepar\xc3\xa1veis\t1\nTotal\t2\n");

    // The delimiter, from the first records rather than the header alone.
    QTest::newRow("the delimiter that splits the records alike")
            << QStringList{ "--csv", "--column", "2" }
            << QByteArray("Nome, completo;CPF;Cidade, UF\nAna;123.456.789-09;Recife, PE\n"
                          "Bia;191;Natal, RN\n")
            << QByteArray("Nome, completo;CPF;Cidade, UF;resposta\n"
                          "Ana;123.456.789-09;Recife, PE;CPF Verdadeiro\nBia;191;Natal, RN;CPF "
                          "Falso\n")
            << 1 << QByteArray();
    QTest::newRow("a tie still goes to the comma")
            << QStringList{ "--csv", "--column", "1" } << QByteArray("a,b;c\n1,2;3\n")
            << QByteArray("a,b;c,resposta\n1,2;3,CPF Falso\n") << 1 << QByteArray();
    QTest::newRow("tab when it splits the most")
            << QStringList{ "--csv", "--column", "2" }
            << QByteArray("a\tb,c\n1\t123.456.789-09\n2\t3,4\n")
            << QByteArray(
                       "a\tb,c\tresposta\n1\t123.456.789-09\tCPF Verdadeiro\n2\t3,4\tCPF Falso\n")
            << 1 << QByteArray();
}

void TestLimpeza::csv()
{
    QFETCH(QStringList, arguments);
    QFETCH(QByteArray, input);
    QFETCH(QByteArray, output);
    QFETCH(int, exitCode);
    QFETCH(QByteArray, err);

    const Run result = run(arguments, input);
    QCOMPARE(result.out, output);
    QCOMPARE(result.err, err);
    QCOMPARE(result.exitCode, exitCode);
}

// Blocks answered on worker threads still name the input's line.
void TestLimpeza::longRecordsAcrossBlocks()
{
    QByteArray input = "id,cpf\n";
    for (int i = 2; i <= 300'000; ++i)
        input += i == 200'001 || i == 250'000 ? "1,2,3\n" : "1,123.456.789-09\n";
    QTemporaryFile file;
    QVERIFY(file.open());
    file.write(input);
    file.close();
    // From a file, whose reads never wait: the blocks go to the workers.
    QProcess process;
    process.setProcessEnvironment(withoutDisplay());
    process.setStandardInputFile(file.fileName());
    process.start(QStringLiteral(VALIDADOR_PROGRAM), { "--csv", "--column", "cpf" });
    QVERIFY(process.waitForFinished(60000));
    Run result;
    result.exitCode = process.exitCode();
    result.out = process.readAllStandardOutput();
    result.err = process.readAllStandardError();
    QCOMPARE(result.exitCode, 1);
    QCOMPARE(result.out.count('\n'), 300'000);
    QCOMPARE(result.err,
             QByteArray("validador: 2 registros t\xc3\xaam mais campos que o cabe\xc3\xa7"
                        "alho (o primeiro na linha 200001); as respostas est\xc3\xa3o depois de "
                        "todos os seus campos.\n"));
}

void TestLimpeza::usageErrors_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QByteArray>("message");

    QTest::newRow("--add without --csv")
            << QStringList{ "--add", "motivo" } << QByteArray("--add s\xc3\xb3 vale com --csv");
    QTest::newRow("--add with --json")
            << QStringList{ "--csv", "--json", "--column", "1", "--add", "motivo" }
            << QByteArray("--add e --json n\xc3\xa3o valem juntas");
    QTest::newRow("--add with a name it does not know")
            << QStringList{ "--csv", "--column", "1", "--add", "motivo,cor" }
            << QByteArray("--add pede uma lista");
    QTest::newRow("--add naming a column twice")
            << QStringList{ "--csv", "--column", "1", "--add", "motivo,motivo" }
            << QByteArray("--add pede uma lista");
    QTest::newRow("--add given twice")
            << QStringList{ "--csv", "--column", "1", "--add", "motivo", "--add=reparo" }
            << QByteArray("--add s\xc3\xb3 pode ser dada uma vez");
    QTest::newRow("--delimiter given twice")
            << QStringList{ "--csv", "--column", "1", "--delimiter", ";", "--delimiter", ";" }
            << QByteArray("--delimiter s\xc3\xb3 pode ser dada uma vez");
    QTest::newRow("--progress with --no-progress")
            << QStringList{ "--check", "--progress", "--no-progress" }
            << QByteArray("--progress e --no-progress n\xc3\xa3o valem juntas");
    QTest::newRow("a column name without a header, after a number")
            << QStringList{ "--csv", "--no-header", "--column", "1", "--column", "cpf" }
            << QByteArray("sem cabe\xc3\xa7"
                          "alho");
}

void TestLimpeza::usageErrors()
{
    QFETCH(QStringList, arguments);
    QFETCH(QByteArray, message);

    const Run result = run(arguments, "123.456.789-09\n");
    QCOMPARE(result.exitCode, 2);
    QCOMPARE(result.out, QByteArray());
    QVERIFY2(oneMessage(result.err), result.err.constData());
    QVERIFY2(result.err.contains(message), result.err.constData());
}

QTEST_GUILESS_MAIN(TestLimpeza)
#include "tst_limpeza.moc"
