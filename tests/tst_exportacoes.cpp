// SPDX-License-Identifier: MIT
// What spreadsheets and old systems put around the data when they export
// it: title lines above the header, Excel's "sep=" line, a Windows-1252
// byte far past the first records, and a workbook given where a CSV is
// read.

#include "childprocess.h"

#include <QTemporaryDir>
#include <QTest>

namespace {

const QByteArray Cpf = "123.456.789-09";

// A file of 25 plain ASCII records, then one with a Windows-1252 name: the
// first records decide UTF-8, the file does not hold it.
QByteArray asciiThenAnsi()
{
    QByteArray input = "nome;cpf\n";
    for (int i = 0; i < 25; ++i)
        input += "Ana;" + Cpf + '\n';
    return input + "Jo\xe3o;7\n";
}

enum class Via { CsvFile, InputOption, StandardInputFile, Pipe };

Run runVia(Via via, QStringList arguments, const QByteArray &input)
{
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("export.csv"));
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(input) != input.size())
        return {};
    file.close();
    switch (via) {
    case Via::CsvFile:
        return run(arguments << path);
    case Via::InputOption:
        return run(arguments << "--input" << path);
    case Via::StandardInputFile:
        return runFed(arguments, input, { Feed::Kind::File, 0 });
    case Via::Pipe:
        break;
    }
    return run(arguments, input);
}

} // namespace

Q_DECLARE_METATYPE(Via)

class TestExportacoes : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void titleLinesAndSeparatorLine_data();
    void titleLinesAndSeparatorLine();
    void encodingOfTheWholeFile_data();
    void encodingOfTheWholeFile();
    void neverTwoEncodingsThroughAPipe_data();
    void neverTwoEncodingsThroughAPipe();
    void workbooksAreRefused_data();
    void workbooksAreRefused();
};

void TestExportacoes::titleLinesAndSeparatorLine_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QByteArray>("input");
    QTest::addColumn<QByteArray>("output");
    QTest::addColumn<int>("exitCode");
    QTest::addColumn<QByteArray>("err");

    const QStringList byName{ "--csv", "--column", "cpf" };
    const QByteArray titles = "Relat\xc3\xb3rio de clientes\nGerado em 04/01/2027 \xc3\xa0s 08:30\n";
    QTest::newRow("two title lines above the header")
            << byName << titles + "nome;cpf\nAna;" + Cpf + "\nBia;191\n"
            << titles + "nome;cpf;resposta\nAna;" + Cpf + ";CPF Verdadeiro\nBia;191;CPF Falso\n"
            << 1 << QByteArray();
    QTest::newRow("title lines, the column by number: the first record is the header")
            << QStringList{ "--csv", "--column", "2" } << "Clientes\nnome;cpf\nAna;" + Cpf + '\n'
            << QByteArray() << 2
            << QByteArray("coluna desconhecida: '2'. O cabe\xc3\xa7"
                          "alho tem 1 campo: 'Clientes'");
    QTest::newRow("title lines in --json: only the data records, numbered from 1")
            << QStringList{ "--csv", "--column", "cpf", "--json" }
            << "Clientes\n\nnome,cpf\nAna," + Cpf + '\n'
            << "{\"n\":1,\"text\":\"" + Cpf + "\",\"answer\":\"CPF Verdadeiro\",\"kind\":\"CPF\","
                                              "\"expected\":\"CPF\",\"valid\":true,\"reason\":null}\n"
            << 0 << QByteArray();
    QTest::newRow("Excel's sep= line names the delimiter and goes back as it came")
            << QStringList{ "--csv", "--column", "2" } << "sep=;\r\nnome;cpf,x\r\nAna;" + Cpf + ",y\r\n"
            << "sep=;\r\nnome;cpf,x;resposta\r\nAna;" + Cpf + ",y;CPF Verdadeiro\r\n" << 0
            << QByteArray();
    QTest::newRow("sep= over the records' own guess")
            << QStringList{ "--csv", "--column", "2" } << "sep=|\na|b,c,d\nAna|" + Cpf + ",1,2\n"
            << "sep=|\na|b,c,d|resposta\nAna|" + Cpf + ",1,2|CNPJ Falso\n" << 1 << QByteArray();
    QTest::newRow("sep= and a title line")
            << byName << "sep=,\nRelat\xc3\xb3rio\nnome,cpf\nAna," + Cpf + '\n'
            << "sep=,\nRelat\xc3\xb3rio\nnome,cpf,resposta\nAna," + Cpf + ",CPF Verdadeiro\n" << 0
            << QByteArray();
    QTest::newRow("sep= without a header")
            << QStringList{ "--csv", "--no-header", "--column", "2" } << "sep=;\nAna;" + Cpf + '\n'
            << "sep=;\nAna;" + Cpf + ";CPF Verdadeiro\n" << 0 << QByteArray();
    QTest::newRow("the summary leaves the title lines out")
            << QStringList{ "--csv", "--column", "cpf", "--summary" }
            << "T\xc3\xadtulo\nnome,cpf\nAna," + Cpf + '\n'
            << "T\xc3\xadtulo\nnome,cpf,resposta\nAna," + Cpf + ",CPF Verdadeiro\n" << 0
            << QByteArray("Total\t1\n");
    QTest::newRow("no record holds the column: where it was looked for")
            << byName << "Clientes\nnome;doc\nAna;" + Cpf + '\n' << QByteArray() << 2
            << QByteArray("coluna desconhecida: 'cpf'. O cabe\xc3\xa7"
                          "alho tem 1 campo: 'Clientes' (cabe\xc3\xa7"
                          "alho lido como UTF-8); nenhum registro das linhas 1 a 3 tem todas as "
                          "colunas pedidas.");
    QTest::newRow("a quote never closed below the titles: its own line")
            << byName << "Clientes\nnome;cpf\nAna;" + Cpf + "\nBia;\"191\n"
            << "Clientes\nnome;cpf;resposta\nAna;" + Cpf + ";CPF Verdadeiro\n" << 2
            << QByteArray("na linha 4 da entrada");
}

void TestExportacoes::titleLinesAndSeparatorLine()
{
    QFETCH(QStringList, arguments);
    QFETCH(QByteArray, input);
    QFETCH(QByteArray, output);
    QFETCH(int, exitCode);
    QFETCH(QByteArray, err);

    for (const Via via : { Via::Pipe, Via::StandardInputFile }) {
        const Run result = runVia(via, arguments, input);
        QCOMPARE(result.out, output);
        QCOMPARE(result.exitCode, exitCode);
        QVERIFY2(err.isEmpty() ? result.err.isEmpty() : result.err.contains(err),
                 result.err.constData());
    }
}

void TestExportacoes::encodingOfTheWholeFile_data()
{
    QTest::addColumn<Via>("via");
    QTest::addColumn<QByteArray>("input");
    QTest::addColumn<QByteArray>("lastRecord");

    const QByteArray ansi = asciiThenAnsi();
    const QByteArray ansiAnswer = "Jo\xe3o;7;CPF Falso;poucos d\xedgitos\n";
    QTest::newRow("--csv FILE") << Via::CsvFile << ansi << ansiAnswer;
    QTest::newRow("--input FILE") << Via::InputOption << ansi << ansiAnswer;
    QTest::newRow("standard input that is a file") << Via::StandardInputFile << ansi << ansiAnswer;
    // A late character of UTF-8 keeps it so.
    QByteArray utf8 = ansi;
    utf8.replace("Jo\xe3o", "Jo\xc3\xa3o");
    QTest::newRow("a late UTF-8 character") << Via::CsvFile << utf8
                                            << QByteArray("Jo\xc3\xa3o;7;CPF Falso;poucos d\xc3\xadgitos\n");
    // Far past any block the first records are read in.
    QByteArray far = "nome;cpf\n";
    for (int i = 0; i < 200000; ++i)
        far += "Ana;" + Cpf + '\n';
    far += "Jos\xe9;7\n";
    QTest::newRow("past 3 MB of plain ASCII") << Via::CsvFile << far
                                              << QByteArray("Jos\xe9;7;CPF Falso;poucos d\xedgitos\n");
}

// A file whose first records are plain ASCII is looked at further on, so
// that its words added to records are in the file's own encoding.
void TestExportacoes::encodingOfTheWholeFile()
{
    QFETCH(Via, via);
    QFETCH(QByteArray, input);
    QFETCH(QByteArray, lastRecord);

    const Run result = runVia(via, { "--csv", "--column", "cpf", "--add", "motivo" }, input);
    QCOMPARE(result.exitCode, 1);
    QCOMPARE(result.err, QByteArray());
    QVERIFY2(result.out.endsWith(lastRecord), result.out.right(200).constData());
    QVERIFY(result.out.startsWith("nome;cpf;resposta;motivo\nAna;"));
}

void TestExportacoes::neverTwoEncodingsThroughAPipe_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<int>("exitCode");
    QTest::addColumn<QByteArray>("lastLine");
    QTest::addColumn<QByteArray>("err");

    const QByteArray ascii = "Ana;" + Cpf + ";CPF Verdadeiro";
    QTest::newRow("--add motivo: the answers before it, then the line")
            << QStringList{ "--csv", "--column", "cpf", "--add", "motivo" } << 2
            << ascii + ";\n"
            << QByteArray("validador: a linha 27 da entrada n\xc3\xa3o \xc3\xa9 UTF-8, como as "
                          "anteriores; as respostas at\xc3\xa9 ela foram escritas. Para ler a "
                          "entrada como Windows-1252, use --encoding windows-1252.\n");
    QTest::newRow("no words added: the record goes on as it came")
            << QStringList{ "--csv", "--column", "cpf", "--add", "reparo,formatado" } << 1
            << QByteArray("Jo\xe3o;7;CPF Falso;;\n") << QByteArray();
    QTest::newRow("named, nothing to guard")
            << QStringList{ "--csv", "--column", "cpf", "--add", "motivo", "--encoding",
                            "windows-1252" }
            << 1 << QByteArray("Jo\xe3o;7;CPF Falso;poucos d\xedgitos\n") << QByteArray();
}

// Through a pipe nothing further on can be looked at before answering:
// where the program's words would go into a record in another encoding
// than the record's, the run stops at that record instead.
void TestExportacoes::neverTwoEncodingsThroughAPipe()
{
    QFETCH(QStringList, arguments);
    QFETCH(int, exitCode);
    QFETCH(QByteArray, lastLine);
    QFETCH(QByteArray, err);

    const Run result = run(arguments, asciiThenAnsi());
    QCOMPARE(result.exitCode, exitCode);
    QCOMPARE(result.err, err);
    QVERIFY2(result.out.endsWith(lastLine), result.out.right(200).constData());
}

void TestExportacoes::workbooksAreRefused_data()
{
    QTest::addColumn<QByteArray>("input");
    QTest::addColumn<QByteArray>("message");

    // The first bytes that the writers put in these files: a ZIP's first
    // entry, which for OpenDocument is its stored "mimetype", and OLE2's
    // signature.
    const QByteArray zip = QByteArray("PK\x03\x04\x14\x00\x00\x00\x08\x00", 10) + QByteArray(20, '\0');
    QTest::newRow(".xlsx") << zip + "[Content_Types].xml" + QByteArray(2000, '\x1b') + "\n\"\n"
                           << QByteArray("a entrada \xc3\xa9 uma planilha do Excel (.xlsx), n\xc3\xa3o "
                                         "um CSV: salve-a como CSV (Arquivo, Salvar como, CSV UTF-8 "
                                         "(delimitado por v\xc3\xadrgulas)) e verifique o CSV.");
    QTest::newRow(".ods") << zip + "mimetypeapplication/vnd.oasis.opendocument.spreadsheet\nPK"
                          << QByteArray("a entrada \xc3\xa9 uma planilha do LibreOffice (.ods), "
                                        "n\xc3\xa3o um CSV: salve-a como CSV (Arquivo, Salvar como, "
                                        "Texto CSV) e verifique o CSV.");
    QTest::newRow(".xls") << QByteArray("\xd0\xcf\x11\xe0\xa1\xb1\x1a\xe1", 8) + QByteArray(600, '\0')
                                  + "\n"
                          << QByteArray("planilha do Excel 97-2003 (.xls)");
}

// A workbook's bytes are never taken for records, with a header or without.
void TestExportacoes::workbooksAreRefused()
{
    QFETCH(QByteArray, input);
    QFETCH(QByteArray, message);

    for (const QStringList &arguments :
         { QStringList{ "--csv", "--column", "cpf" },
           QStringList{ "--csv", "--no-header", "--column", "1" },
           QStringList{ "--csv", "--column", "1", "--json" } }) {
        for (const Via via : { Via::CsvFile, Via::Pipe }) {
            const Run result = runVia(via, arguments, input);
            QCOMPARE(result.exitCode, 2);
            QCOMPARE(result.out, QByteArray());
            QVERIFY2(oneMessage(result.err) && result.err.contains(message),
                     result.err.constData());
        }
    }
}

QTEST_GUILESS_MAIN(TestExportacoes)
#include "tst_exportacoes.moc"
