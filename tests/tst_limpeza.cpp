// SPDX-License-Identifier: MIT
// The command line at cleaning customer files, run as a child process: the
// repairs of a spreadsheet's damage in --json and in the summary; CSV files
// as spreadsheets write them (short rows, empty rows, long rows, the
// delimiter), the columns --add puts after the answer, and several columns
// checked in one pass; and the usage errors of the options that go with
// them; files to read and to write (--input, --csv FILE, --output through a
// temporary file and its guarantees), interruptions by real signals, and
// --only-invalid and --only-valid; the encodings spreadsheets write
// (Windows-1252 found or named, UTF-16 named), with column names matched
// without case and accents.

#include "childprocess.h"
#include "summaryrows.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTemporaryFile>
#include <QTest>

#include <algorithm>

#ifndef Q_OS_WIN
#  include <csignal>
#  include <fcntl.h>
#  include <netinet/in.h>
#  include <poll.h>
#  include <pty.h>
#  include <termios.h>
#  include <sys/ioctl.h>
#  include <sys/socket.h>
#  include <sys/stat.h>
#  include <unistd.h>
#endif

namespace {

// One JSON Lines object as --json writes it, for a text without anything
// to escape.
QByteArray json(int n, const QByteArray &text, const QByteArray &rest)
{
    return "{\"n\":" + QByteArray::number(n) + ",\"text\":\"" + text + "\"," + rest + "}\n";
}

// The program in a folder of its own, as a script runs it there.
Run runIn(const QString &folder, const QStringList &arguments, const QByteArray &input = {})
{
    QProcess process;
    process.setProcessEnvironment(withoutDisplay());
    process.setWorkingDirectory(folder);
    process.start(QStringLiteral(VALIDADOR_PROGRAM), arguments);
    if (!process.waitForStarted(TestWaitMs))
        return {};
    process.write(input);
    process.closeWriteChannel();
    return finished(process);
}

void writeFile(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    QCOMPARE(file.write(bytes), bytes.size());
}

QByteArray readFile(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("(missing)");
}

// The folder's files, but for the ones named.
QStringList filesIn(const QString &folder)
{
    return QDir(folder).entryList(QDir::Files | QDir::Hidden | QDir::System, QDir::Name);
}

const QByteArray CpfLine = "CPF Verdadeiro\t123.456.789-09\n";

// The records of CSV text as RFC 4180 reads them (LF line ends, no line
// break inside quotes), each the list of its fields unquoted; empty where a
// quoted field is followed by anything but the delimiter or the line end.
QList<QByteArrayList> readCsv(const QByteArray &text, char delimiter)
{
    QList<QByteArrayList> records;
    for (const QByteArray &line : text.split('\n')) {
        if (line.isEmpty())
            continue;
        QByteArrayList fields{ QByteArray() };
        qsizetype i = 0;
        bool startOfField = true;
        while (i < line.size()) {
            const char c = line[i];
            if (startOfField && c == '"') {
                qsizetype j = i + 1;
                for (;;) {
                    if (j >= line.size())
                        return {};
                    if (line[j] == '"') {
                        if (j + 1 < line.size() && line[j + 1] == '"') {
                            fields.last() += '"';
                            j += 2;
                            continue;
                        }
                        break;
                    }
                    fields.last() += line[j++];
                }
                i = j + 1;
                if (i < line.size() && line[i] != delimiter)
                    return {};
                startOfField = false;
                continue;
            }
            if (c == delimiter) {
                fields << QByteArray();
                startOfField = true;
            } else {
                fields.last() += c;
                startOfField = false;
            }
            ++i;
        }
        records << fields;
    }
    return records;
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
    void answerQuotedForEveryDelimiter_data();
    void answerQuotedForEveryDelimiter();
    void recordsOfEveryLength_data();
    void recordsOfEveryLength();
    void longRecordsAcrossBlocks();
    void usageErrors_data();
    void usageErrors();

    void inputFiles_data();
    void inputFiles();
    void outputFile();
    void outputKeepsWhatItReplaces();
    void outputThatIsNoRegularFile();
    void outputErrorsSayWhy_data();
    void outputErrorsSayWhy();
    void outputIsTheInput();
    void outputUntouchedByAReadError();
    void interruptions_data();
    void interruptions();
    void interruptedInTheMiddleOfAFile();
    void secondSignalWhileAWriteWaits();
    void onlyInvalidOrValid_data();
    void onlyInvalidOrValid();
    void encodings_data();
    void encodings();
    void columnNamesFoldEveryLetter_data();
    void columnNamesFoldEveryLetter();
    void progressFitsTheTerminal_data();
    void progressFitsTheTerminal();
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
    const QByteArray summary =
            summaryRows(1, 1, 2, 0, 1, 2,
                        { { "Poucos d\xc3\xadgitos", 1 },
                          { "Nota\xc3\xa7\xc3\xa3o cient\xc3\xad"
                            "fica",
                            1 },
                          { "Casa decimal", 1 } });
    QTest::newRow("--check") << QStringList{ "--summary" } << lines << summary;
    QTest::newRow("--json") << QStringList{ "--summary", "--json" } << lines << summary;
    QTest::newRow("--csv") << QStringList{ "--summary", "--csv",       "--column",
                                           "doc",       "--delimiter", ";" }
                           << "doc\n" + lines << summary;
    QTest::newRow("arguments") << QStringList{
        "--summary", "--check", "74452907881.0", "1,12223E+13", "191", "123.456.789-09", "abc"
    } << QByteArray() << summary;
    // Every path of --csv: one column and several, with and without --add,
    // with a filter, and runs longer than the writers take at once.
    const QStringList csv{ "--summary", "--csv", "--delimiter", ";" };
    for (const char *add : { "motivo", "reparo", "formatado", "motivo,reparo,formatado" })
        QTest::addRow("--csv --add %s", add) << csv + QStringList{ "--column", "doc", "--add", add }
                                             << "doc\n" + lines << summary;
    QTest::newRow("--csv --only-invalid --add motivo")
            << csv + QStringList{ "--column", "doc", "--add", "motivo", "--only-invalid" }
            << "doc\n" + lines << summary;
    const auto times = [](int n) {
        return summaryRows(n, n, 2 * n, 0, n, 2 * n,
                           { { "Poucos d\xc3\xadgitos", n },
                             { "Nota\xc3\xa7\xc3\xa3o cient\xc3\xad"
                               "fica",
                               n },
                             { "Casa decimal", n } });
    };
    QTest::newRow("--csv, 100 times over") << csv + QStringList{ "--column", "doc" }
                                           << "doc\n" + lines.repeated(100) << times(100);
    QTest::newRow("--csv --add motivo, 100 times over")
            << csv + QStringList{ "--column", "doc", "--add", "motivo" }
            << "doc\n" + lines.repeated(100) << times(100);
    QByteArray twice = "doc;doc2\n";
    for (const QByteArray &text : lines.split('\n'))
        if (!text.isEmpty())
            twice += text + ';' + text + '\n';
    // Both columns together, then each on its own.
    const QByteArray byColumn = times(2) + "Coluna\tdoc\n" + times(1) + "Coluna\tdoc2\n" + times(1);
    QTest::newRow("--csv, two columns")
            << csv + QStringList{ "--column", "doc", "--column", "doc2" } << twice << byColumn;
    QTest::newRow("--csv, two columns, --add reparo")
            << csv + QStringList{ "--column", "doc", "--column", "doc2", "--add", "reparo" }
            << twice << byColumn;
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
            << QByteArray("doc resposta motivo\n7 \"CPF Falso\" \"poucos d\xc3\xadgitos\"\n") << 1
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
    // More columns than the writer keeps room for on the stack.
    QTest::newRow("nine columns")
            << QStringList{ "--csv", "--column", "a",     "--column", "b", "--column",
                            "c",     "--column", "d",     "--column", "e", "--column",
                            "f",     "--column", "g",     "--column", "h", "--column",
                            "i",     "--add",    "motivo" }
            << QByteArray("a,b,c,d,e,f,g,h,i\n123.456.789-09,191,11.222.333/0001-81,abc,,"
                          "12345678900,12ABC34501DE35,74452907881.0,1E+13\n")
            << QByteArray("a,b,c,d,e,f,g,h,i,resposta_a,motivo_a,resposta_b,motivo_b,resposta_c,"
                          "motivo_c,resposta_d,motivo_d,resposta_e,motivo_e,resposta_f,motivo_f,"
                          "resposta_g,motivo_g,resposta_h,motivo_h,resposta_i,motivo_i\n"
                          "123.456.789-09,191,11.222.333/0001-81,abc,,12345678900,12ABC34501DE35,"
                          "74452907881.0,1E+13,CPF Verdadeiro,,CPF Falso,poucos d\xc3\xadgitos,"
                          "CNPJ Verdadeiro,,Erro,sem d\xc3\xadgitos,Erro,sem d\xc3\xadgitos,"
                          "CPF Falso,d\xc3\xadgitos verificadores,CNPJ Verdadeiro,,CNPJ Falso,"
                          "casa decimal,CPF Falso,nota\xc3\xa7\xc3\xa3o cient\xc3\xad"
                          "fica\n")
            << 1 << QByteArray();
    QTest::newRow("a column name with a comma")
            << QStringList{ "--csv", "--column", "CPF, titular", "--column", "x" }
            << QByteArray("x;CPF, titular\n1;123.456.789-09\n")
            << QByteArray("x;CPF, titular;resposta_CPF, titular;resposta_x\n"
                          "1;123.456.789-09;CPF Verdadeiro;CPF Falso\n")
            << 1 << QByteArray();
    // The header names a CPF: "expected" says so.
    QTest::newRow("json, two columns, an empty row")
            << QStringList{ "--json", "--csv", "--column", "cpf", "--column", "2" }
            << QByteArray("id,cpf\n\n1,191\n")
            << json(2, "191",
                    "\"answer\":\"CPF Falso\",\"kind\":\"CPF\",\"expected\":\"CPF\","
                    "\"valid\":false,\"reason\":\"too-few-digits\",\"repair\":\"00000000191\"")
                            .replace("{\"n\":2,", "{\"n\":2,\"column\":\"cpf\",")
                    + json(2, "191",
                           "\"answer\":\"CPF Falso\",\"kind\":\"CPF\",\"expected\":\"CPF\","
                           "\"valid\":false,\"reason\":\"too-few-digits\",\"repair\":\"00000000191\"")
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
            << summaryRows(0, 1, 1, 0, 0, 1, { { "Poucos d\xc3\xadgitos", 1 } })
                    + "Coluna\ta\n" + summaryRows(0, 1, 0, 0, 0) + "Coluna\tb\n"
                    + summaryRows(0, 0, 1, 0, 0, 1, { { "Poucos d\xc3\xadgitos", 1 } });

    // The delimiter, from the first records rather than the header alone.
    QTest::newRow("the delimiter that splits the records alike")
            << QStringList{ "--csv", "--column", "2" }
            << QByteArray("Nome, completo;CPF;Cidade, UF\nAna;123.456.789-09;Recife, PE\n"
                          "Bia;191;Natal, RN\n")
            << QByteArray("Nome, completo;CPF;Cidade, UF;resposta\n"
                          "Ana;123.456.789-09;Recife, PE;CPF Verdadeiro\nBia;191;Natal, RN;CPF "
                          "Falso\n")
            << 1 << QByteArray();
    // A valid answer's formatado is what the answer was reached on: the
    // alphanumeric CNPJ, though the text's digits alone are 14 or 11.
    QTest::newRow("formatado of texts with letters and 14 or 11 digits")
            << QStringList{ "--csv", "--column", "1", "--add", "formatado" }
            << QByteArray("doc\n12.abc.345/01de-35 n 12345\nbz.4vh.3ob/7sap-92 tel 012345\n"
                          "CPF 529.982.247-25\n52998224725\n")
            << QByteArray("doc,resposta,formatado\n"
                          "12.abc.345/01de-35 n 12345,CNPJ Verdadeiro,12.ABC.345/01DE-35\n"
                          "bz.4vh.3ob/7sap-92 tel 012345,CNPJ Verdadeiro,BZ.4VH.3OB/7SAP-92\n"
                          "CPF 529.982.247-25,CPF Verdadeiro,529.982.247-25\n"
                          "52998224725,CPF Verdadeiro,529.982.247-25\n")
            << 0 << QByteArray();
    // The numbers answered without a second look (11 or 14 digits alone or
    // in their mask) and texts one character off them, which are not.
    // Under a header that names no kind, so that every number is shown.
    QTest::newRow("numbers alone or in their mask, and texts one place off")
            << QStringList{ "--csv", "--column", "doc", "--add", "motivo,reparo,formatado" }
            << QByteArray("doc\n"
                          "52998224725\n"
                          "529.982.247-25\n"
                          "529.982.247/25\n"
                          "11222333000181\n"
                          "11.222.333/0001-81\n"
                          "11.222.333-0001-81\n"
                          "52998224726\n"
                          "529.982.247-26\n"
                          "11111111111111\n"
                          "11.222.333/0001-82\n"
                          "a2998224725\n"
                          "529.982.247-2a\n"
                          "1.23456789E+10\n"
                          "12345678901.00\n"
                          "52998224725   \n"
                          "12.ABC.345/01DE-35\n"
                          "12345678030\n"
                          "123.456.780-30\n")
            << QByteArray("doc,resposta,motivo,reparo,formatado\n"
                          "52998224725,CPF Verdadeiro,,,529.982.247-25\n"
                          "529.982.247-25,CPF Verdadeiro,,,529.982.247-25\n"
                          "529.982.247/25,CPF Verdadeiro,,,529.982.247-25\n"
                          "11222333000181,CNPJ Verdadeiro,,,11.222.333/0001-81\n"
                          "11.222.333/0001-81,CNPJ Verdadeiro,,,11.222.333/0001-81\n"
                          "11.222.333-0001-81,CNPJ Verdadeiro,,,11.222.333/0001-81\n"
                          "52998224726,CPF Falso,d\xc3\xadgitos verificadores,,\n"
                          "529.982.247-26,CPF Falso,d\xc3\xadgitos verificadores,,\n"
                          "11111111111111,CNPJ Falso,d\xc3\xadgitos repetidos,,\n"
                          "11.222.333/0001-82,CNPJ Falso,d\xc3\xadgitos verificadores,,\n"
                          "a2998224725,CPF Falso,poucos d\xc3\xadgitos,,\n"
                          "529.982.247-2a,CPF Falso,poucos d\xc3\xadgitos,,\n"
                          "1.23456789E+10,CPF Falso,nota\xc3\xa7\xc3\xa3o cient\xc3\xad"
                          "fica,,\n"
                          "12345678901.00,CNPJ Falso,casa decimal,,\n"
                          "52998224725   ,CPF Verdadeiro,,,529.982.247-25\n"
                          "12.ABC.345/01DE-35,CNPJ Verdadeiro,,,12.ABC.345/01DE-35\n"
                          "12345678030,CPF Falso,d\xc3\xadgitos "
                          "verificadores,00012345678030,00.012.345/6780-30\n"
                          "123.456.780-30,CPF Falso,d\xc3\xadgitos verificadores,,\n")
            << 1 << QByteArray();
    // A valid text with letters is answered from its one run when it is
    // nothing else; a text with more around it is looked at the long way.
    QTest::newRow("alphanumeric cnpjs alone, and with more around them")
            << QStringList{ "--csv", "--column", "1", "--add", "formatado,motivo" }
            << QByteArray("doc\n12ABC34501DE35\n12.abc.345/01de-35\n12.ABC.345/01DE-35 \n"
                          "12abc34501de35\nAB.CDE.FGH/IJKL-35\n1A.BC3.45/01DE-35x\n"
                          "12.ABC.345/01DE-35/11222333000181\nx 12.abc.345/01de-35\n")
            << QByteArray("doc,resposta,motivo,formatado\n"
                          "12ABC34501DE35,CNPJ Verdadeiro,,12.ABC.345/01DE-35\n"
                          "12.abc.345/01de-35,CNPJ Verdadeiro,,12.ABC.345/01DE-35\n"
                          "12.ABC.345/01DE-35 ,CNPJ Verdadeiro,,12.ABC.345/01DE-35\n"
                          "12abc34501de35,CPF Falso,letras min\xc3\xbasculas,12.ABC.345/01DE-35\n"
                          "AB.CDE.FGH/IJKL-35,CNPJ Falso,d\xc3\xadgitos verificadores,\n"
                          "1A.BC3.45/01DE-35x,CPF Falso,poucos d\xc3\xadgitos,\n"
                          "12.ABC.345/01DE-35/11222333000181,CNPJ Falso,tamanho de CNPJ,\n"
                          "x 12.abc.345/01de-35,CNPJ Verdadeiro,,12.ABC.345/01DE-35\n")
            << 1 << QByteArray();
    // Words around the digits of a valid number: formatado is that number.
    QTest::newRow("formatado of valid texts with words around the digits")
            << QStringList{ "--csv", "--column", "1", "--add", "formatado", "--delimiter", "|" }
            << QByteArray("doc\nCNPJ11222333000181\nCNPJ 11.222.333/0001-81\n11222333000181 CNPJ\n"
                          "CNPJ:11.222.333/0001-81.\nCPF52998224725\ncpf: 529.982.247-25 ok\n")
            << QByteArray("doc|resposta|formatado\n"
                          "CNPJ11222333000181|CNPJ Verdadeiro|11.222.333/0001-81\n"
                          "CNPJ 11.222.333/0001-81|CNPJ Verdadeiro|11.222.333/0001-81\n"
                          "11222333000181 CNPJ|CNPJ Verdadeiro|11.222.333/0001-81\n"
                          "CNPJ:11.222.333/0001-81.|CNPJ Verdadeiro|11.222.333/0001-81\n"
                          "CPF52998224725|CPF Verdadeiro|529.982.247-25\n"
                          "cpf: 529.982.247-25 ok|CPF Verdadeiro|529.982.247-25\n")
            << 0 << QByteArray();
    QTest::newRow("formatado of a valid text with words, two columns")
            << QStringList{ "--csv", "--column", "1", "--column", "2", "--add", "formatado" }
            << QByteArray("a;b\nCNPJ11222333000181;CPF52998224725\n")
            << QByteArray("a;b;resposta_a;formatado_a;resposta_b;formatado_b\n"
                          "CNPJ11222333000181;CPF52998224725;CNPJ Verdadeiro;11.222.333/0001-81;"
                          "CPF Verdadeiro;529.982.247-25\n")
            << 0 << QByteArray();
    QTest::newRow("a tie still goes to the comma")
            << QStringList{ "--csv", "--column", "1" } << QByteArray("a,b;c\n1,2;3\n")
            << QByteArray("a,b;c,resposta\n1,2;3,CPF Falso\n") << 1 << QByteArray();
    QTest::newRow("tab when it splits the most")
            << QStringList{ "--csv", "--column", "2" }
            << QByteArray("a\tb,c\n1\t123.456.789-09\n2\t3,4\n")
            << QByteArray(
                       "a\tb,c\tresposta\n1\t123.456.789-09\tCPF Verdadeiro\n2\t3,4\tCPF Falso\n")
            << 1 << QByteArray();
    QTest::newRow("--add with spaces after its commas")
            << QStringList{ "--csv", "--column", "1", "--add", "motivo, reparo,  formatado" }
            << QByteArray("doc\n191\n")
            << QByteArray("doc,resposta,motivo,reparo,formatado\n"
                          "191,CPF Falso,poucos d\xc3\xadgitos,00000000191,000.000.001-91\n")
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
void TestLimpeza::answerQuotedForEveryDelimiter_data()
{
    QTest::addColumn<QString>("option");
    QTest::addColumn<char>("delimiter");

    // Every ASCII character but the quote, CR, LF and NUL; TAB also as \t.
    for (int c = 1; c < 0x80; ++c) {
        if (c == '"' || c == '\r' || c == '\n')
            continue;
        QTest::addRow("0x%02x", c) << QString(QChar(c)) << char(c);
    }
    QTest::newRow("\\t") << QStringLiteral("\\t") << '\t';
}

// Whatever the delimiter, each record read back has its fields and the
// answers under their names: the answer, as every field added, is quoted
// where it holds the delimiter (a space, or one of its letters).
void TestLimpeza::answerQuotedForEveryDelimiter()
{
    QFETCH(QString, option);
    QFETCH(char, delimiter);

    struct Answer
    {
        QByteArray text;
        QByteArrayList fields; // resposta, motivo, reparo, formatado
    };
    const QByteArray none = "sem d\xc3\xadgitos";
    const QList<Answer> answers = {
        { "123.456.789-09", { "CPF Verdadeiro", "", "", "123.456.789-09" } },
        { "11.222.333/0001-81", { "CNPJ Verdadeiro", "", "", "11.222.333/0001-81" } },
        { "1234567890", { "CPF Falso", "poucos d\xc3\xadgitos", "01234567890", "012.345.678-90" } },
        { "11.222.333/0001-80", { "CNPJ Falso", "d\xc3\xadgitos verificadores", "", "" } },
        { "abc", { "Erro", none, "", "" } },
    };
    // Every field of the input quoted, so that it may hold the delimiter.
    const QByteArray d(1, delimiter);
    QByteArray input = "\"doc\"" + d + "\"x\"\n";
    for (const Answer &a : answers)
        input += '"' + a.text + '"' + d + "\"y\"\n";

    const struct
    {
        QStringList arguments;
        QByteArrayList header;
        QList<int> fields; // of each answer, for the first column
        bool second; // the second column checked too, with its motivo
    } runs[] = {
        { { "--column", "1" }, { "resposta" }, { 0 }, false },
        { { "--column", "1", "--add", "motivo,reparo,formatado" },
          { "resposta", "motivo", "reparo", "formatado" },
          { 0, 1, 2, 3 },
          false },
        { { "--column", "doc", "--column", "x", "--add", "motivo" },
          { "resposta_doc", "motivo_doc", "resposta_x", "motivo_x" },
          { 0, 1 },
          true },
    };
    for (const auto &r : runs) {
        const Run result = run(QStringList{ "--csv", "--delimiter", option } + r.arguments, input);
        QCOMPARE(result.err, QByteArray());
        QCOMPARE(result.exitCode, 1);
        const QList<QByteArrayList> records = readCsv(result.out, delimiter);
        QCOMPARE(records.size(), answers.size() + 1);
        QCOMPARE(records[0], QByteArrayList({ "doc", "x" }) + r.header);
        for (qsizetype i = 0; i < answers.size(); ++i) {
            QByteArrayList expected{ answers[i].text, "y" };
            for (const int f : r.fields)
                expected << answers[i].fields[f];
            if (r.second)
                expected << "Erro" << none;
            QCOMPARE(records[i + 1], expected);
        }
    }
}

void TestLimpeza::recordsOfEveryLength_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QByteArray>("header");
    // The fields added after a record whose checked texts are "a" and then
    // y's, and after one whose first text is a valid CPF.
    QTest::addColumn<QByteArray>("afterLetter");
    QTest::addColumn<QByteArray>("afterCpf");

    const QByteArray none = "sem d\xc3\xadgitos";
    QTest::newRow("--add motivo,reparo,formatado")
            << QStringList{ "--column", "1", "--add", "motivo,reparo,formatado" }
            << QByteArray("doc,x,resposta,motivo,reparo,formatado") << ",Erro," + none + ",,"
            << QByteArray(",CPF Verdadeiro,,,123.456.789-09");
    QTest::newRow("--add motivo") << QStringList{ "--column", "1", "--add", "motivo" }
                                  << QByteArray("doc,x,resposta,motivo") << ",Erro," + none
                                  << QByteArray(",CPF Verdadeiro,");
    QTest::newRow("two columns, --add motivo")
            << QStringList{ "--column", "1", "--column", "2", "--add", "motivo" }
            << QByteArray("doc,x,resposta_doc,motivo_doc,resposta_x,motivo_x")
            << ",Erro," + none + ",Erro," + none << ",CPF Verdadeiro,,Erro," + none;
    QTest::newRow("no --add") << QStringList{ "--column", "1" } << QByteArray("doc,x,resposta")
                              << QByteArray(",Erro") << QByteArray(",CPF Verdadeiro");
}

// Records of every length from 1 to 64 bytes and about each power of two
// up to 4 KiB, in LF and CRLF: each one written back whole before its
// answers, however it is copied.
void TestLimpeza::recordsOfEveryLength()
{
    QFETCH(QStringList, arguments);
    QFETCH(QByteArray, header);
    QFETCH(QByteArray, afterLetter);
    QFETCH(QByteArray, afterCpf);

    QList<int> lengths;
    for (int n = 1; n <= 64; ++n)
        lengths << n;
    for (int power = 7; power <= 12; ++power)
        lengths << (1 << power) - 1 << (1 << power) << (1 << power) + 1;
    const QByteArray cpf = "123.456.789-09";
    QByteArray input = "doc,x\n", output = header + '\n';
    for (qsizetype i = 0; i < lengths.size(); ++i) {
        const int n = lengths[i];
        // Its first field, then a second of y's where it has room.
        const QByteArray first = n > cpf.size() ? cpf : QByteArray("a");
        QByteArray record = first.left(n);
        if (n > first.size())
            record += ',' + QByteArray(n - first.size() - 1, 'y');
        QCOMPARE(record.size(), qsizetype(n));
        const QByteArray end = i % 2 ? "\r\n" : "\n";
        input += record + end;
        // A record of one field gets the second, empty, before its answers.
        output += record + (record.contains(',') ? "" : ",")
                + (first == cpf ? afterCpf : afterLetter) + end;
    }
    const Run result = run(QStringList{ "--csv" } + arguments, input);
    QCOMPARE(result.err, QByteArray());
    QCOMPARE(result.exitCode, 1);
    if (result.out != output) {
        const QByteArrayList got = result.out.split('\n'), expected = output.split('\n');
        for (qsizetype i = 0; i < qMin(got.size(), expected.size()); ++i)
            QCOMPARE(got[i], expected[i]);
        QCOMPARE(result.out, output);
    }
}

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
    QTest::newRow("--only-valid with --only-invalid")
            << QStringList{ "--only-valid", "--only-invalid" }
            << QByteArray("--only-valid e --only-invalid n\xc3\xa3o valem juntas");
    QTest::newRow("a column name without a header, after a number")
            << QStringList{ "--csv", "--no-header", "--column", "1", "--column", "cpf" }
            << QByteArray("sem cabe\xc3\xa7"
                          "alho");
    QTest::newRow("--kind of no kind")
            << QStringList{ "--csv", "--column", "1", "--kind", "rg" }
            << QByteArray("--kind pede cpf, cnpj ou auto: 'rg'.");
    QTest::newRow("--kind in capitals")
            << QStringList{ "--json", "--kind", "CPF" } << QByteArray("--kind pede cpf");
    QTest::newRow("--kind twice before the columns")
            << QStringList{ "--kind", "cpf", "--kind=cnpj", "--csv", "--column", "1" }
            << QByteArray("--kind s\xc3\xb3 pode ser dada uma vez");
    QTest::newRow("--kind twice for one column")
            << QStringList{ "--csv", "--column", "1", "--kind", "cpf", "--kind", "cpf" }
            << QByteArray("--kind s\xc3\xb3 pode ser dada uma vez");
    QTest::newRow("--workers 0") << QStringList{ "--check", "--workers", "0" }
                                 << QByteArray("--workers pede um n\xc3\xbamero de 1 a 64: '0'.");
    QTest::newRow("--workers past 64")
            << QStringList{ "--check", "--workers", "65" } << QByteArray("--workers pede");
    QTest::newRow("--workers of no number")
            << QStringList{ "--check", "--workers=dois" } << QByteArray("--workers pede");
    QTest::newRow("--workers twice")
            << QStringList{ "--workers", "2", "--workers", "2" }
            << QByteArray("--workers s\xc3\xb3 pode ser dada uma vez");
    // A misspelt option gets the one it is near to.
    QTest::newRow("two letters swapped")
            << QStringList{ "--csv", "--colunm", "1" }
            << QByteArray("op\xc3\xa7\xc3\xa3o desconhecida: '--colunm'. Quis dizer --column?");
    QTest::newRow("a letter left out")
            << QStringList{ "--summry" } << QByteArray("'--summry'. Quis dizer --summary?");
    QTest::newRow("a letter too many, with a value")
            << QStringList{ "--delimitter=;" } << QByteArray("Quis dizer --delimiter?");
    QTest::newRow("nothing near: the help")
            << QStringList{ "--colour" }
            << QByteArray("op\xc3\xa7\xc3\xa3o desconhecida: '--colour'. Use --help");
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

void TestLimpeza::inputFiles_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QByteArray>("output");
    QTest::addColumn<int>("exitCode");
    QTest::addColumn<QByteArray>("err");

    QTest::newRow("--input with --check")
            << QStringList{ "--check", "--input", "a.txt" } << CpfLine + "Erro\tabc\n"
            << 1 << QByteArray();
    QTest::newRow("--input alone implies --check")
            << QStringList{ "--input=a.txt" } << CpfLine + "Erro\tabc\n"
            << 1 << QByteArray();
    QTest::newRow("--input with --json")
            << QStringList{ "--json", "--input", "a.txt" }
            << json(1, "123.456.789-09",
                    "\"answer\":\"CPF Verdadeiro\",\"kind\":\"CPF\",\"valid\":"
                    "true,\"reason\":null")
                    + json(2, "abc",
                           "\"answer\":\"Erro\",\"kind\":null,\"valid\":false,\"reason\":\"no-"
                           "digits\"")
            << 1 << QByteArray();
    QTest::newRow("--csv FILE, before its options")
            << QStringList{ "--csv", "b.csv", "--column", "doc" }
            << QByteArray("doc,resposta\n123.456.789-09,CPF Verdadeiro\n") << 0 << QByteArray();
    QTest::newRow("--csv FILE, after them")
            << QStringList{ "--column", "doc", "--csv", "--no-progress", "b.csv" }
            << QByteArray("doc,resposta\n123.456.789-09,CPF Verdadeiro\n") << 0 << QByteArray();
    QTest::newRow("- is standard input") << QStringList{ "--check", "--input", "-" }
                                         << QByteArray("CPF Falso\t7\n") << 1 << QByteArray();
    QTest::newRow("--check FILE is a text") << QStringList{ "--check", "a.txt" }
                                            << QByteArray("Erro\ta.txt\n") << 1 << QByteArray();
    QTest::newRow("a file that is not there")
            << QStringList{ "--check", "--input", "nada.txt" } << QByteArray() << 2
            << QByteArray("validador: n\xc3\xa3o foi poss\xc3\xadvel abrir 'nada.txt': arquivo ou "
                          "pasta inexistente\n");
    QTest::newRow("a folder")
            << QStringList{ "--csv", "pasta", "--column", "1" } << QByteArray() << 2
            << QByteArray("validador: n\xc3\xa3o foi poss\xc3\xadvel abrir 'pasta': \xc3\xa9 uma "
                          "pasta\n");
    QTest::newRow("--input with texts")
            << QStringList{ "--check", "--input", "a.txt", "123" } << QByteArray() << 2
            << QByteArray("validador: --input l\xc3\xaa um arquivo e n\xc3\xa3o aceita textos a "
                          "verificar: '123'. Use --help para ver as op\xc3\xa7\xc3\xb5"
                          "es.\n");
    QTest::newRow("--csv with two files")
            << QStringList{ "--csv", "b.csv", "a.txt", "--column", "1" } << QByteArray() << 2
            << QByteArray("validador: --csv l\xc3\xaa um arquivo s\xc3\xb3, ou a entrada "
                          "padr\xc3\xa3o, e "
                          "n\xc3\xa3o aceita textos: 'a.txt'.\n");
    QTest::newRow("--input given twice")
            << QStringList{ "--input", "a.txt", "--input", "a.txt" } << QByteArray() << 2
            << QByteArray(
                       "validador: --input s\xc3\xb3 pode ser dada uma vez. Use --help para ver as "
                       "op\xc3\xa7\xc3\xb5"
                       "es.\n");
    QTest::newRow("--output given twice")
            << QStringList{ "--check", "-o", "x", "--output", "y" } << QByteArray() << 2
            << QByteArray("validador: --output s\xc3\xb3 pode ser dada uma vez. Use --help para "
                          "ver as "
                          "op\xc3\xa7\xc3\xb5"
                          "es.\n");
}

void TestLimpeza::inputFiles()
{
    QFETCH(QStringList, arguments);
    QFETCH(QByteArray, output);
    QFETCH(int, exitCode);
    QFETCH(QByteArray, err);

    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    writeFile(folder.filePath("a.txt"), "123.456.789-09\nabc\n");
    writeFile(folder.filePath("b.csv"), "doc\n123.456.789-09\n");
    QVERIFY(QDir(folder.path()).mkdir("pasta"));
    const Run result = runIn(folder.path(), arguments, "7\n");
    QCOMPARE(result.out, output);
    QCOMPARE(result.err, err);
    QCOMPARE(result.exitCode, exitCode);
}

// The answers go to the file, and nothing stays behind.
void TestLimpeza::outputFile()
{
    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    const QByteArray input = "123.456.789-09\n";
    const Run created = runIn(folder.path(), { "--check", "-o", "novo.txt" }, input);
    QCOMPARE(created.exitCode, 0);
    QCOMPARE(created.out, QByteArray());
    QCOMPARE(created.err, QByteArray());
    QCOMPARE(readFile(folder.filePath("novo.txt")), CpfLine);
    QCOMPARE(filesIn(folder.path()), QStringList{ "novo.txt" });

    const Run summary =
            runIn(folder.path(), { "--csv", "--column", "1", "--output", "novo.txt", "--summary" },
                  "doc\n" + input);
    QCOMPARE(summary.exitCode, 0);
    QVERIFY(summary.err.startsWith("Erro\t0\n"));
    QCOMPARE(readFile(folder.filePath("novo.txt")),
             QByteArray("doc,resposta\n123.456.789-09,CPF Verdadeiro\n"));
    QCOMPARE(filesIn(folder.path()), QStringList{ "novo.txt" });

    const Run noFolder = runIn(folder.path(), { "--check", "-o", "falta/x.txt" }, input);
    QCOMPARE(noFolder.exitCode, 2);
    QCOMPARE(noFolder.err,
             QByteArray("validador: n\xc3\xa3o foi poss\xc3\xadvel criar o arquivo das respostas "
                        "na pasta 'falta/': arquivo ou pasta inexistente\n"));
}

// An existing file keeps its permissions; one with another name (a hard
// link) or reached through a symbolic link is replaced where it is.
void TestLimpeza::outputKeepsWhatItReplaces()
{
#ifdef Q_OS_WIN
    QSKIP("Permissions, hard and symbolic links are the POSIX file system's");
#else
    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    const QString kept = folder.filePath("kept.txt");
    writeFile(kept, "old\n");
    QCOMPARE(::chmod(QFile::encodeName(kept).constData(), 0640), 0);
    QCOMPARE(runIn(folder.path(), { "-o", "kept.txt", "--check" }, "123.456.789-09\n").exitCode, 0);
    QCOMPARE(readFile(kept), CpfLine);
    struct stat status
    {
    };
    QCOMPARE(::stat(QFile::encodeName(kept).constData(), &status), 0);
    QCOMPARE(status.st_mode & 07777, mode_t(0640));

    const QString linked = folder.filePath("linked.txt");
    QCOMPARE(::link(QFile::encodeName(kept).constData(), QFile::encodeName(linked).constData()), 0);
    QCOMPARE(runIn(folder.path(), { "-o", "kept.txt", "--check" }, "7\n").exitCode, 1);
    QCOMPARE(readFile(kept), QByteArray("CPF Falso\t7\n"));
    QCOMPARE(readFile(linked), QByteArray("CPF Falso\t7\n"));

    // Through a symbolic link to a file of one name, the file is replaced.
    QVERIFY(QFile::remove(linked));
    QVERIFY(QFile::link("kept.txt", folder.filePath("symbolic.txt")));
    QCOMPARE(runIn(folder.path(), { "-o", "symbolic.txt", "--check" }, "abc\n").exitCode, 1);
    QCOMPARE(readFile(kept), QByteArray("Erro\tabc\n"));
    QCOMPARE(QFileInfo(folder.filePath("symbolic.txt")).symLinkTarget(), kept);
    QCOMPARE(filesIn(folder.path()), (QStringList{ "kept.txt", "symbolic.txt" }));
#endif
}

void TestLimpeza::outputThatIsNoRegularFile()
{
#ifdef Q_OS_WIN
    const QString null = QStringLiteral("NUL");
#else
    const QString null = QStringLiteral("/dev/null");
#endif
    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    const Run result = runIn(folder.path(), { "--check", "-o", null }, "123.456.789-09\n");
    QCOMPARE(result.exitCode, 0);
    QCOMPARE(result.out, QByteArray());
    QCOMPARE(result.err, QByteArray());
    QCOMPARE(filesIn(folder.path()), QStringList());
}

void TestLimpeza::outputErrorsSayWhy_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QByteArray>("input");
    QTest::addColumn<QByteArray>("message");

    // The answers go to a temporary file in FILE's folder: where none can
    // be made, the message names the folder.
    const QByteArray noFolder = "validador: n\xc3\xa3o foi poss\xc3\xadvel criar o arquivo das "
                                "respostas na pasta ";
#ifndef Q_OS_WIN
    QTest::newRow("a folder that cannot be written")
            << QStringList{ "--check", "-o", "/sys/sa\xc3\xad" "da.txt" } << QByteArray("1\n")
            << noFolder + "'/sys/': permiss\xc3\xa3o negada\n";
    // A device written directly has nothing that could be left as it was,
    // and the system's reason is said whichever way the answers came.
    const QByteArray full = "validador: n\xc3\xa3o foi poss\xc3\xadvel escrever em '/dev/full': "
                            "n\xc3\xa3o h\xc3\xa1 mais espa\xc3\xa7o no dispositivo\n";
    QTest::newRow("a full device, texts given")
            << QStringList{ "--check", "123.456.789-09", "-o", "/dev/full" } << QByteArray() << full;
    QTest::newRow("a full device, lines")
            << QStringList{ "--check", "-o", "/dev/full" } << QByteArray("1\n") << full;
    QTest::newRow("a full device, --json")
            << QStringList{ "--json", "-o", "/dev/full" } << QByteArray("1\n") << full;
    QTest::newRow("a full device, --csv")
            << QStringList{ "--csv", "--column", "1", "-o", "/dev/full" } << QByteArray("a\n1\n")
            << full;
#else
    // A table without rows is a fatal error to Qt Test.
    QSKIP("Windows has no folder that refuses every file and no full device");
#endif
}

void TestLimpeza::outputErrorsSayWhy()
{
    QFETCH(QStringList, arguments);
    QFETCH(QByteArray, input);
    QFETCH(QByteArray, message);

    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    const Run result = runIn(folder.path(), arguments, input);
    QCOMPARE(result.exitCode, 2);
    QCOMPARE(result.err, message);
    QCOMPARE(filesIn(folder.path()), QStringList());
}

void TestLimpeza::outputIsTheInput()
{
    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    const QByteArray input = "doc\n123.456.789-09\n";
    writeFile(folder.filePath("c.csv"), input);
    const QByteArray err =
            "validador: --output n\xc3\xa3o pode ser o pr\xc3\xb3prio arquivo lido: ";
    for (const QStringList &arguments :
         { QStringList{ "--csv", "c.csv", "--column", "1", "-o", "c.csv" },
           QStringList{ "--csv", "c.csv", "--column", "1", "-o", "./c.csv" } }) {
        const Run result = runIn(folder.path(), arguments);
        QCOMPARE(result.exitCode, 2);
        QVERIFY2(result.err.startsWith(err), result.err.constData());
        QCOMPARE(readFile(folder.filePath("c.csv")), input);
    }
    // The same file as standard input.
    QProcess process;
    process.setProcessEnvironment(withoutDisplay());
    process.setWorkingDirectory(folder.path());
    process.setStandardInputFile(folder.filePath("c.csv"));
    process.start(QStringLiteral(VALIDADOR_PROGRAM), { "--csv", "--column", "1", "-o", "c.csv" });
    QVERIFY(process.waitForFinished(TestWaitMs));
    QCOMPARE(process.exitCode(), 2);
    QVERIFY(process.readAllStandardError().startsWith(err));
    QCOMPARE(readFile(folder.filePath("c.csv")), input);
    QCOMPARE(filesIn(folder.path()), QStringList{ "c.csv" });
}

// A run that fails half way leaves FILE as it was, and no temporary file.
void TestLimpeza::outputUntouchedByAReadError()
{
#ifdef Q_OS_WIN
    QSKIP("Windows gives a program's standard input no way to fail part way through");
#else
    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    writeFile(folder.filePath("out.txt"), "old\n");

    const int listener = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    QVERIFY(listener >= 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    QCOMPARE(::bind(listener, reinterpret_cast<sockaddr *>(&address), sizeof address), 0);
    QCOMPARE(::listen(listener, 1), 0);
    QCOMPARE(::getsockname(listener, reinterpret_cast<sockaddr *>(&address), &length), 0);
    const int writer = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    QCOMPARE(::connect(writer, reinterpret_cast<sockaddr *>(&address), sizeof address), 0);
    const int reader = ::accept4(listener, nullptr, nullptr, SOCK_CLOEXEC);
    QVERIFY(reader >= 0);
    ::close(listener);

    QProcess process;
    process.setProcessEnvironment(withoutDisplay());
    process.setWorkingDirectory(folder.path());
    process.setChildProcessModifier([reader] { ::dup2(reader, STDIN_FILENO); });
    process.start(QStringLiteral(VALIDADOR_PROGRAM), { "--check", "-o", "out.txt" });
    QVERIFY(process.waitForStarted(TestWaitMs));
    const QByteArray lines = "123.456.789-09\n11.222.333/0001-81\n";
    QCOMPARE(::write(writer, lines.constData(), size_t(lines.size())), ssize_t(lines.size()));
    QVERIFY(QTest::qWaitFor([reader] {
        int unread = -1;
        return ::ioctl(reader, FIONREAD, &unread) == 0 && unread == 0;
    }));
    // In the middle of the run, with answers already made.
    QVERIFY(QTest::qWaitFor([&folder] { return filesIn(folder.path()).size() == 2; }));
    const linger reset = { 1, 0 };
    ::setsockopt(writer, SOL_SOCKET, SO_LINGER, &reset, sizeof reset);
    ::close(writer);
    const bool finished = process.waitForFinished(TestWaitMs);
    ::close(reader);
    QVERIFY(finished);
    QCOMPARE(process.exitCode(), 2);
    const QByteArray err = process.readAllStandardError();
    QVERIFY2(err.startsWith(
                     "validador: n\xc3\xa3o foi poss\xc3\xadvel ler a entrada padr\xc3\xa3o: "),
             err.constData());
    QCOMPARE(readFile(folder.filePath("out.txt")), QByteArray("old\n"));
    QCOMPARE(filesIn(folder.path()), QStringList{ "out.txt" });
#endif
}

void TestLimpeza::interruptions_data()
{
    QTest::addColumn<int>("signal");
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QByteArray>("input"); // written while the input stays open
    QTest::addColumn<int>("lines"); // whole ones, answered
    // Whether the answers are held back until the signal: CSV's first
    // records, through a pipe, until 20 have come.
    QTest::addColumn<bool>("held");
#ifndef Q_OS_WIN
    const QByteArray lines = "123.456.789-09\n7\n123.45";
    QTest::newRow("SIGINT, --check")
            << int(SIGINT) << QStringList{ "--check" } << lines << 2 << false;
    QTest::newRow("SIGTERM, --json")
            << int(SIGTERM) << QStringList{ "--json" } << lines << 2 << false;
    QTest::newRow("SIGHUP, --csv")
            << int(SIGHUP) << QStringList{ "--csv", "--column", "1" }
            << "doc\n" + QByteArray("123.456.789-09\n7\n").repeated(10) + "123.45" << 21 << false;
    QTest::newRow("SIGINT, --csv, its first records held back")
            << int(SIGINT) << QStringList{ "--csv", "--column", "1" } << "doc\n" + lines << 3
            << true;
    QTest::newRow("SIGINT, --output")
            << int(SIGINT) << QStringList{ "--check", "-o", "out.txt" } << lines << 2 << false;
    QTest::newRow("SIGTERM, --summary")
            << int(SIGTERM) << QStringList{ "--check", "--summary" } << lines << 2 << false;
#endif
}

// A signal while the input stays open, half a line already written: the
// whole answers made so far (and those held back, once the input is cut
// short), one message, and 128 + the signal.
void TestLimpeza::interruptions()
{
#ifdef Q_OS_WIN
    QSKIP("Signals are POSIX's; a Windows console's Ctrl+C takes a console");
#else
    QFETCH(int, signal);
    QFETCH(QStringList, arguments);
    QFETCH(QByteArray, input);
    QFETCH(int, lines);
    QFETCH(bool, held);

    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    writeFile(folder.filePath("out.txt"), "old\n");
    const bool toFile = arguments.contains("-o");
    // A pipe of the test's own, to know when the program has taken it all.
    int pipe[2] = { -1, -1 };
    QCOMPARE(::pipe2(pipe, O_CLOEXEC), 0);
    const int reader = pipe[0];
    QProcess process;
    process.setProcessEnvironment(withoutDisplay());
    process.setWorkingDirectory(folder.path());
    process.setChildProcessModifier([reader] { ::dup2(reader, STDIN_FILENO); });
    process.start(QStringLiteral(VALIDADOR_PROGRAM), arguments);
    ::close(reader);
    QVERIFY(process.waitForStarted(TestWaitMs));
    QCOMPARE(::write(pipe[1], input.constData(), size_t(input.size())), ssize_t(input.size()));
    QVERIFY(QTest::qWaitFor(
            [&pipe] {
                int unread = -1;
                return ::ioctl(pipe[1], FIONREAD, &unread) == 0 && unread == 0;
            },
            TestWaitMs));
    if (toFile) {
        QVERIFY(QTest::qWaitFor([&folder] { return filesIn(folder.path()).size() == 2; },
                                TestWaitMs));
    } else if (!held) {
        // Every whole line answered before the signal.
        QVERIFY(QTest::qWaitFor(
                [&process, lines] { return process.peek(1 << 20).count('\n') == lines; },
                TestWaitMs));
    }
    QCOMPARE(::kill(pid_t(process.processId()), signal), 0);
    const bool finished = process.waitForFinished(TestWaitMs);
    ::close(pipe[1]);
    QVERIFY(finished);
    QCOMPARE(process.exitStatus(), QProcess::NormalExit);
    QCOMPARE(process.exitCode(), 128 + signal);
    const QByteArray out = process.readAllStandardOutput();
    const QByteArray err = process.readAllStandardError();
    QVERIFY2(err.endsWith("validador: interrompido\n"), err.constData());
    if (arguments.contains("--summary"))
        QVERIFY2(err.startsWith("Erro\t0\nCPF Verdadeiro\t1\nCPF Falso\t1\n"), err.constData());
    else
        QCOMPARE(err, QByteArray("validador: interrompido\n"));
    if (toFile) {
        QCOMPARE(out, QByteArray());
        QCOMPARE(readFile(folder.filePath("out.txt")), QByteArray("old\n"));
        QCOMPARE(filesIn(folder.path()), QStringList{ "out.txt" });
        return;
    }
    // The whole lines answered, the half line not.
    QVERIFY2(out.endsWith('\n'), out.constData());
    QCOMPARE(out.count('\n'), lines);
    QVERIFY2(!out.contains("123.45\n") && !out.contains("123.45\"") && !out.contains("123.45,"),
             out.constData());
#endif
}

// A signal in the middle of a large file: the output ends with a whole line.
void TestLimpeza::interruptedInTheMiddleOfAFile()
{
#ifdef Q_OS_WIN
    QSKIP("Signals are POSIX's; a Windows console's Ctrl+C takes a console");
#else
    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    QByteArray lines;
    for (int i = 0; i < 2'000'000; ++i)
        lines += "123.456.789-09\n";
    writeFile(folder.filePath("big.txt"), lines);
    QProcess process;
    process.setProcessEnvironment(withoutDisplay());
    process.setWorkingDirectory(folder.path());
    process.start(QStringLiteral(VALIDADOR_PROGRAM), { "--json", "--input", "big.txt" });
    QVERIFY(process.waitForStarted(TestWaitMs));
    QByteArray out;
    // The answers come in pieces of any size; stop it after the first ones.
    QVERIFY(QTest::qWaitFor(
            [&] {
                out += process.readAllStandardOutput();
                return out.size() > 100'000;
            },
            TestWaitMs));
    QCOMPARE(::kill(pid_t(process.processId()), SIGINT), 0);
    QVERIFY(process.waitForFinished(TestWaitMs));
    out += process.readAllStandardOutput();
    QCOMPARE(process.exitCode(), 130);
    QVERIFY(out.size() < lines.size() * 6);
    QVERIFY(out.endsWith("\"reason\":null}\n"));
    const QByteArrayList objects = out.split('\n');
    QVERIFY(objects.last().isEmpty());
    for (qsizetype i = 0; i + 1 < objects.size(); ++i) {
        if (!objects[i].startsWith("{\"n\":" + QByteArray::number(i + 1) + ",")
            || !objects[i].endsWith('}'))
            QFAIL(objects[i].constData());
    }
#endif
}

// The manual's promise: a second signal ends the run at once, even while a
// write waits for a reader that does not read. The first one is taken
// before the second is sent (a signal not yet taken is not sent twice).
void TestLimpeza::secondSignalWhileAWriteWaits()
{
#ifdef Q_OS_WIN
    QSKIP("Signals are POSIX's; a Windows console's Ctrl+C takes a console");
#else
    if (!QFile::exists(QStringLiteral("/proc/self/status")))
        QSKIP("the signals a process has not yet taken are read from /proc");
    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    writeFile(folder.filePath("big.txt"), QByteArray("123.456.789-09\n").repeated(200'000));
    // Standard output a pipe that is never read.
    int pipe[2] = { -1, -1 };
    QCOMPARE(::pipe2(pipe, O_CLOEXEC), 0);
    const int writer = pipe[1];
    QProcess process;
    process.setProcessEnvironment(withoutDisplay());
    process.setWorkingDirectory(folder.path());
    process.setChildProcessModifier([writer] { ::dup2(writer, STDOUT_FILENO); });
    process.start(QStringLiteral(VALIDADOR_PROGRAM), { "--check", "--input", "big.txt" });
    ::close(writer);
    QVERIFY(process.waitForStarted(TestWaitMs));
    const pid_t pid = pid_t(process.processId());
    // The pipe full: the program's write waits.
    int size = 65536;
#  ifdef F_GETPIPE_SZ
    size = ::fcntl(pipe[0], F_GETPIPE_SZ);
#  endif
    QVERIFY(QTest::qWaitFor(
            [&] {
                int unread = -1;
                return ::ioctl(pipe[0], FIONREAD, &unread) == 0 && unread >= size;
            },
            10 * TestWaitMs));
    const auto sigintPending = [pid] {
        QFile status(QStringLiteral("/proc/%1/status").arg(pid));
        if (!status.open(QIODevice::ReadOnly))
            return false;
        for (const QByteArray &line : status.readAll().split('\n')) {
            if (line.startsWith("ShdPnd:") || line.startsWith("SigPnd:")) {
                const quint64 mask = line.mid(7).trimmed().toULongLong(nullptr, 16);
                if (mask & (quint64(1) << (SIGINT - 1)))
                    return true;
            }
        }
        return false;
    };
    QCOMPARE(::kill(pid, SIGINT), 0);
    QVERIFY(QTest::qWaitFor([&] { return !sigintPending(); }, TestWaitMs));
    QCOMPARE(process.state(), QProcess::Running);
    QCOMPARE(::kill(pid, SIGINT), 0);
    const bool finished = process.waitForFinished(TestWaitMs);
    ::close(pipe[0]);
    if (!finished) {
        process.kill();
        process.waitForFinished();
    }
    QVERIFY(finished);
    QCOMPARE(process.exitStatus(), QProcess::NormalExit);
    QCOMPARE(process.exitCode(), 128 + SIGINT);
#endif
}

void TestLimpeza::onlyInvalidOrValid_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QByteArray>("input");
    QTest::addColumn<QByteArray>("output");
    // The texts the summary counts, all of them.
    QTest::addColumn<int>("total");

    const QByteArray lines = "123.456.789-09\n7\n11.222.333/0001-81\nabc\n";
    QTest::newRow("--only-invalid") << QStringList{ "--only-invalid" } << lines
                                    << QByteArray("CPF Falso\t7\nErro\tabc\n") << 4;
    QTest::newRow("--only-valid")
            << QStringList{ "--only-valid" } << lines
            << QByteArray("CPF Verdadeiro\t123.456.789-09\nCNPJ Verdadeiro\t11.222.333/0001-81\n")
            << 4;
    QTest::newRow("--only-invalid, --json")
            << QStringList{ "--only-invalid", "--json" } << QByteArray("123.456.789-09\n7\n")
            << json(2, "7",
                    "\"answer\":\"CPF "
                    "Falso\",\"kind\":\"CPF\",\"valid\":false,\"reason\":\"too-few-"
                    "digits\"")
            << 2;
    QTest::newRow("--only-invalid, --csv: the header, those records, no empty one")
            << QStringList{ "--only-invalid", "--csv", "--column", "1", "--add", "motivo" }
            << "doc\n\n" + lines
            << QByteArray("doc,resposta,motivo\n7,CPF Falso,poucos d\xc3\xadgitos\nabc,Erro,sem "
                          "d\xc3\xadgitos\n")
            << 4;
    QTest::newRow("--only-valid, --csv, two columns: all of them valid")
            << QStringList{ "--only-valid", "--csv", "--column", "1", "--column", "2" }
            << QByteArray("a;b\n123.456.789-09;7\n123.456.789-09;11.222.333/0001-81\n")
            << QByteArray("a;b;resposta_a;resposta_b\n123.456.789-09;11.222.333/0001-81;CPF "
                          "Verdadeiro;CNPJ Verdadeiro\n")
            << 4;
    // Several columns: --only-invalid keeps a record where any field is not
    // valid, --only-valid only where every one is, whichever it is.
    const QByteArray pairs = "a,b\n7,123.456.789-09\n123.456.789-09,7\n"
                             "123.456.789-09,11.222.333/0001-81\n7,abc\n";
    QTest::newRow("--only-invalid, --csv, two columns: any of them not valid")
            << QStringList{ "--only-invalid", "--csv", "--column", "a", "--column", "b" } << pairs
            << QByteArray("a,b,resposta_a,resposta_b\n7,123.456.789-09,CPF Falso,CPF Verdadeiro\n"
                          "123.456.789-09,7,CPF Verdadeiro,CPF Falso\n7,abc,CPF Falso,Erro\n")
            << 8;
    QTest::newRow("--only-valid, --csv, two columns: both valid")
            << QStringList{ "--only-valid", "--csv", "--column", "a", "--column", "b" } << pairs
            << QByteArray("a,b,resposta_a,resposta_b\n123.456.789-09,11.222.333/0001-81,"
                          "CPF Verdadeiro,CNPJ Verdadeiro\n")
            << 8;
    QTest::newRow("--only-invalid, --csv, three columns, --add motivo")
            << QStringList{ "--only-invalid", "--csv", "--column", "1",     "--column", "2",
                            "--column",       "3",     "--add",    "motivo" }
            << QByteArray("a;b;c\n123.456.789-09;7;123.456.789-09\n"
                          "123.456.789-09;123.456.789-09;123.456.789-09\n")
            << QByteArray("a;b;c;resposta_a;motivo_a;resposta_b;motivo_b;resposta_c;motivo_c\n"
                          "123.456.789-09;7;123.456.789-09;CPF Verdadeiro;;CPF Falso;"
                          "poucos d\xc3\xadgitos;CPF Verdadeiro;\n")
            << 6;
    QTest::newRow("--only-valid, --csv, three columns, --add motivo")
            << QStringList{ "--only-valid", "--csv", "--column", "1",     "--column", "2",
                            "--column",     "3",     "--add",    "motivo" }
            << QByteArray("a;b;c\n7;123.456.789-09;123.456.789-09\n"
                          "123.456.789-09;123.456.789-09;123.456.789-09\n")
            << QByteArray("a;b;c;resposta_a;motivo_a;resposta_b;motivo_b;resposta_c;motivo_c\n"
                          "123.456.789-09;123.456.789-09;123.456.789-09;CPF Verdadeiro;;"
                          "CPF Verdadeiro;;CPF Verdadeiro;\n")
            << 6;
    QTest::newRow("--only-valid with arguments")
            << QStringList{ "--only-valid", "--check", "7", "123.456.789-09" } << QByteArray()
            << QByteArray("CPF Verdadeiro\t123.456.789-09\n") << 2;
}

void TestLimpeza::onlyInvalidOrValid()
{
    QFETCH(QStringList, arguments);
    QFETCH(QByteArray, input);
    QFETCH(QByteArray, output);
    QFETCH(int, total);

    const Run result = run(arguments + QStringList{ "--summary" }, input);
    QCOMPARE(result.out, output);
    // The summary and the status still cover every text.
    QVERIFY2(result.err.contains("\nTotal\t" + QByteArray::number(total) + "\n"),
             result.err.constData());
    QCOMPARE(result.exitCode, 1);
}

void TestLimpeza::encodings_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QByteArray>("input");
    QTest::addColumn<QByteArray>("output");
    QTest::addColumn<int>("exitCode");
    QTest::addColumn<QByteArray>("err");

    // "Nº CNPJ", "João", "São Paulo" as Windows-1252 writes them.
    const QByteArray ansi = "Nome;N\xba CNPJ;Cidade\r\nJo\xe3o;11.222.333/0001-81;S\xe3o Paulo\r\n"
                            "Ana;11222333000180;Bras\xedlia\r\n";
    QTest::newRow("windows-1252, a column by its name, the file's own bytes")
            << QStringList{ "--csv", "--column", "N\u00ba CNPJ", "--add", "motivo" } << ansi
            << QByteArray("Nome;N\xba CNPJ;Cidade;resposta;motivo\r\n"
                          "Jo\xe3o;11.222.333/0001-81;S\xe3o Paulo;CNPJ Verdadeiro;\r\n"
                          "Ana;11222333000180;Bras\xedlia;CNPJ Falso;d\xedgitos verificadores\r\n")
            << 1 << QByteArray();
    QTest::newRow("windows-1252 in --json: UTF-8 text")
            << QStringList{ "--json", "--csv", "--column", "2", "--column", "1" }
            << QByteArray("N\xba CNPJ,Nome\n11.222.333/0001-81,Jo\xe3o \x81\x80\n")
            << QByteArray("{\"n\":1,\"column\":\"Nome\",\"text\":\"Jo\xc3\xa3o "
                          "\xef\xbf\xbd\xe2\x82\xac\",\"answer\":\"Erro\",\"kind\":null,\"valid\":"
                          "false,\"reason\":\"no-digits\"}\n"
                          "{\"n\":1,\"column\":\"N\xc2\xba "
                          "CNPJ\",\"text\":\"11.222.333/0001-81\",\"answer\":"
                          "\"CNPJ Verdadeiro\",\"kind\":\"CNPJ\",\"expected\":\"CNPJ\","
                          "\"valid\":true,\"reason\":null}\n")
            << 1 << QByteArray();
    QTest::newRow("windows-1252 lines: --check's echo as it came")
            << QStringList{ "--check" } << QByteArray("Jo\xe3o 123.456.789-09\n")
            << QByteArray("CPF Verdadeiro\tJo\xe3o 123.456.789-09\n") << 0 << QByteArray();
    QTest::newRow("a loose match: case, accents, spaces at the ends")
            << QStringList{ "--csv", "--column", " numero do cpf " }
            << QByteArray("N\xfamero do CPF\n123.456.789-09\n")
            << QByteArray("N\xfamero do CPF,resposta\n123.456.789-09,CPF Verdadeiro\n") << 0
            << QByteArray();
    QTest::newRow("a loose match in UTF-8, Latin Extended-A")
            << QStringList{ "--csv", "--column", "LODZ" }
            << QByteArray("\xc5\x81\xc3\xb3"
                          "d\xc5\xba\n7\n")
            << QByteArray("\xc5\x81\xc3\xb3"
                          "d\xc5\xba,resposta\n7,CPF Falso\n")
            << 1 << QByteArray();
    QTest::newRow("an exact match wins over a loose one")
            << QStringList{ "--csv", "--column", "cpf" }
            << QByteArray("CPF,cpf\n7,123.456.789-09\n")
            << QByteArray("CPF,cpf,resposta\n7,123.456.789-09,CPF Verdadeiro\n") << 0
            << QByteArray();
    QTest::newRow("two loose matches: none")
            << QStringList{ "--csv", "--column", "cpf" } << QByteArray("CPF,C\xcdPF,Cpf\n7,8,9\n")
            << QByteArray() << 2
            << QByteArray("validador: coluna desconhecida: 'cpf'. O cabe\xc3\xa7"
                          "alho tem 3 campos: "
                          "'CPF', 'C\xc3\x8dPF', 'Cpf' (cabe\xc3\xa7"
                          "alho lido como Windows-1252); nenhum registro das linhas 1 a 2 tem "
                          "todas as colunas pedidas.\n");
    QTest::newRow("a UTF-8 file with a bad byte stays UTF-8")
            << QStringList{ "--json" } << QByteArray("Jos\xc3\xa9\nJo\xe3o\n")
            << QByteArray("{\"n\":1,\"text\":\"Jos\xc3\xa9\",\"answer\":\"Erro\",\"kind\":null,"
                          "\"valid\":false,\"reason\":\"no-digits\"}\n{\"n\":2,\"text\":"
                          "\"Jo\xef\xbf\xbdo\","
                          "\"answer\":\"Erro\",\"kind\":null,\"valid\":false,\"reason\":\"no-"
                          "digits\"}\n")
            << 1 << QByteArray();
    QTest::newRow("--encoding windows-1252 over UTF-8 bytes")
            << QStringList{ "--json", "--encoding", "latin1" } << QByteArray("Jos\xc3\xa9\n")
            << QByteArray("{\"n\":1,\"text\":\"Jos\xc3\x83\xc2\xa9\",\"answer\":\"Erro\",\"kind\":"
                          "null,"
                          "\"valid\":false,\"reason\":\"no-digits\"}\n")
            << 1 << QByteArray();
    QTest::newRow("--encoding utf-8 over Windows-1252 bytes")
            << QStringList{ "--json", "--encoding=utf-8" } << QByteArray("Jo\xe3o\n")
            << QByteArray("{\"n\":1,\"text\":\"Jo\xef\xbf\xbdo\",\"answer\":\"Erro\",\"kind\":null,"
                          "\"valid\":false,\"reason\":\"no-digits\"}\n")
            << 1 << QByteArray();
    QTest::newRow("--encoding utf-16le without a mark")
            << QStringList{ "--encoding", "utf-16le" }
            << QByteArray("1\0002\0003\000.\0004\0005\0006\000.\0007\0008\0009\000-"
                          "\0000\0009\000\n\000",
                          30)
            << QByteArray("CPF Verdadeiro\t123.456.789-09\n") << 0 << QByteArray();
    QTest::newRow("--encoding utf-16be drops its mark")
            << QStringList{ "--encoding", "utf-16be" } << QByteArray("\xfe\xff\0007\000\n", 6)
            << QByteArray("CPF Falso\t7\n") << 1 << QByteArray();
    QTest::newRow("--encoding with a name it does not know")
            << QStringList{ "--encoding", "ebcdic" } << QByteArray() << QByteArray() << 2
            << QByteArray("validador: --encoding pede utf-8, windows-1252 (ou latin1, cp1252), "
                          "cp850, utf-16le ou utf-16be: 'ebcdic'.\n");
    // Old DOS exports, named: their header matched, their text decoded, the
    // program's words written in them.
    QTest::newRow("--encoding cp850: a header matched without accents")
            << QStringList{ "--csv", "--encoding", "cp850", "--column", "municipio", "--column",
                            "2", "--add", "motivo" }
            << QByteArray("Munic\xa1pio;CPF\nS\xc6o Paulo;123.456.789-00\n")
            << QByteArray("Munic\xa1pio;CPF;resposta_Munic\xa1pio;motivo_Munic\xa1pio;resposta_CPF;"
                          "motivo_CPF\nS\xc6o Paulo;123.456.789-00;Erro;sem d\xa1gitos;CPF Falso;"
                          "d\xa1gitos verificadores\n")
            << 1 << QByteArray();
    QTest::newRow("--encoding cp850 in --json: UTF-8 text")
            << QStringList{ "--json", "--encoding", "cp850" } << QByteArray("S\xc6o Paulo 1\n")
            << QByteArray("{\"n\":1,\"text\":\"S\xc3\xa3o Paulo 1\",\"answer\":\"CPF Falso\","
                          "\"kind\":\"CPF\",\"valid\":false,\"reason\":\"too-few-digits\"}\n")
            << 1 << QByteArray();
    QTest::newRow("--encoding given twice")
            << QStringList{ "--encoding", "utf-8", "--encoding", "utf-8" } << QByteArray()
            << QByteArray() << 2
            << QByteArray("validador: --encoding s\xc3\xb3 pode ser dada uma vez. Use --help para "
                          "ver as "
                          "op\xc3\xa7\xc3\xb5"
                          "es.\n");
    // Only the first 64 KiB decide.
    QByteArray late(70'000, 'a');
    late += "\nJo\xe3o\n";
    QTest::newRow("bytes past the first 64 KiB decide nothing")
            << QStringList{ "--json" } << late
            << QByteArray("{\"n\":1,\"text\":\"") + QByteArray(70'000, 'a')
                    + "\",\"answer\":\"Erro\",\"kind\":null,\"valid\":false,\"reason\":\"no-"
                      "digits\"}\n"
                      "{\"n\":2,\"text\":\"Jo\xef\xbf\xbdo\",\"answer\":\"Erro\",\"kind\":null,"
                      "\"valid\":false,\"reason\":\"no-digits\"}\n"
            << 1 << QByteArray();
}

void TestLimpeza::encodings()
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

void TestLimpeza::columnNamesFoldEveryLetter_data()
{
    QTest::addColumn<bool>("windows1252"); // the header's encoding
    QTest::addColumn<bool>("upper"); // the case of the names given
    QTest::addColumn<char16_t>("last"); // of the letters in the header

    QTest::newRow("UTF-8, names in lower case") << false << false << char16_t(0x17f);
    QTest::newRow("UTF-8, names in upper case") << false << true << char16_t(0x17f);
    QTest::newRow("Windows-1252, names in lower case") << true << false << char16_t(0xff);
    QTest::newRow("Windows-1252, names in upper case") << true << true << char16_t(0xff);
}

// Every letter of the Latin-1 Supplement and Latin Extended-A, in either
// case, in a header field: a name given without its accent, in either case,
// finds that field. What a letter is without its accent is Unicode's
// compatibility decomposition; the few letters that have none are folded
// as they are usually written in ASCII.
void TestLimpeza::columnNamesFoldEveryLetter()
{
    QFETCH(bool, windows1252);
    QFETCH(bool, upper);
    QFETCH(char16_t, last);

    const QHash<char16_t, QByteArray> apart = {
        { 0xc6, "ae" },  { 0xe6, "ae" }, { 0xd0, "d" },  { 0xf0, "d" },  { 0xd8, "o" },
        { 0xf8, "o" },   { 0xde, "th" }, { 0xfe, "th" }, { 0xdf, "ss" }, { 0x110, "d" },
        { 0x111, "d" },  { 0x126, "h" }, { 0x127, "h" }, { 0x131, "i" }, { 0x138, "k" },
        { 0x141, "l" },  { 0x142, "l" }, { 0x14a, "n" }, { 0x14b, "n" }, { 0x152, "oe" },
        { 0x153, "oe" }, { 0x166, "t" }, { 0x167, "t" },
    };
    QByteArray header, record;
    QStringList arguments{ "--json", "--csv" };
    QByteArrayList fields;
    for (char16_t c = 0xc0; c <= last; ++c) {
        if (!QChar(c).isLetter())
            continue;
        QByteArray plain = apart.value(c);
        if (plain.isEmpty()) {
            for (const QChar d : QString(QChar(c)).normalized(QString::NormalizationForm_KD)) {
                if (d.unicode() < 0x80 && d.isLetter())
                    plain += char(d.toLower().unicode());
            }
        }
        QVERIFY2(!plain.isEmpty(), qPrintable(QString(QChar(c))));
        const QByteArray number = QByteArray::number(fields.size());
        const QByteArray field = QString(QChar(c)).toUtf8() + '_' + number;
        fields << field;
        header += (fields.size() > 1 ? ";" : "")
                + (windows1252 ? QByteArray(1, char(c)) + '_' + number : field);
        record += (fields.size() > 1 ? ";" : "") + number;
        arguments << QStringLiteral("--column")
                  << QString::fromLatin1(upper ? plain.toUpper() : plain) + u'_'
                        + QString::fromLatin1(number);
    }
    const Run result = run(arguments, header + '\n' + record + '\n');
    QCOMPARE(result.err, QByteArray());
    const QByteArrayList objects = result.out.split('\n');
    QCOMPARE(objects.size(), fields.size() + 1);
    for (qsizetype i = 0; i < fields.size(); ++i) {
        const QByteArray expected =
                "\"column\":\"" + fields[i] + "\",\"text\":\"" + QByteArray::number(i) + '"';
        QVERIFY2(objects[i].contains(expected),
                 qPrintable(QString::fromUtf8(fields[i] + ": " + objects[i])));
    }
}

void TestLimpeza::progressFitsTheTerminal_data()
{
    QTest::addColumn<int>("columns");
    QTest::newRow("40 columns") << 40;
    QTest::newRow("200 columns") << 200;
}

// On a real pseudo-terminal of a given width, every state of the progress
// line fits in it, and a wide one shows the records answered.
void TestLimpeza::progressFitsTheTerminal()
{
#ifdef Q_OS_WIN
    QSKIP("A pseudo-terminal is POSIX's");
#else
    QFETCH(int, columns);
    int master = -1, slave = -1;
    winsize size{};
    size.ws_col = (unsigned short)columns;
    size.ws_row = 24;
    QCOMPARE(::openpty(&master, &slave, nullptr, nullptr, &size), 0);

    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    writeFile(folder.filePath("in.txt"), QByteArray("123.456.789-09\n").repeated(40'000));
    QProcess process;
    process.setProcessEnvironment(withoutDisplay());
    process.setWorkingDirectory(folder.path());
    process.setChildProcessModifier([slave] { ::dup2(slave, STDERR_FILENO); });
    process.start(QStringLiteral(VALIDADOR_PROGRAM),
                  { "--progress", "--input", "in.txt", "-o", "out.txt" });
    QVERIFY(process.waitForFinished(60000));
    ::close(slave);
    QCOMPARE(process.exitCode(), 0);
    QByteArray err;
    char chunk[4096];
    for (;;) {
        pollfd ready = { master, POLLIN, 0 };
        if (::poll(&ready, 1, 0) <= 0)
            break;
        const ssize_t got = ::read(master, chunk, sizeof chunk);
        if (got <= 0)
            break;
        err.append(chunk, qsizetype(got));
    }
    ::close(master);
    QVERIFY2(err.endsWith("\r\n"), err.constData());
    const QByteArrayList states = err.chopped(2).split('\r');
    for (const QByteArray &state : states) {
        if (QString::fromUtf8(state).size() > columns - 1)
            QFAIL(state.constData());
    }
    if (columns >= 100)
        QVERIFY2(states.last().contains(", 40,0 mil registros, "), states.last().constData());
    else
        QVERIFY2(states.last().startsWith("lidos 585,9 KiB de 585,9 KiB (100%), 40"),
                 states.last().constData());
#endif
}

QTEST_GUILESS_MAIN(TestLimpeza)
#include "tst_limpeza.moc"
