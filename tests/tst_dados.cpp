// SPDX-License-Identifier: MIT
// The command line at data work, run as a child process: answers that come
// as their lines do, CSV files, JSON Lines, byte-order marks and UTF-16
// input, the summary and the progress, and inputs long enough to be
// answered in many blocks.

#include "childprocess.h"

#include <QByteArrayList>
#include <QProcess>
#include <QTemporaryFile>
#include <QTest>

#include <cstring>

namespace {

QByteArray utf16(const QString &text, bool littleEndian)
{
    QByteArray bytes = littleEndian ? QByteArray("\xff\xfe") : QByteArray("\xfe\xff");
    for (const QChar c : text) {
        const char low = char(c.unicode() & 0xff), high = char(c.unicode() >> 8);
        bytes += littleEndian ? low : high;
        bytes += littleEndian ? high : low;
    }
    return bytes;
}

QByteArray utf16le(const QString &text)
{
    return utf16(text, true);
}

// One JSON Lines object as --json writes it, for a text without anything
// to escape.
QByteArray json(int n, const QByteArray &text, const QByteArray &rest)
{
    return "{\"n\":" + QByteArray::number(n) + ",\"text\":\"" + text + "\"," + rest + "}\n";
}

constexpr char CpfValid[] = "\"answer\":\"CPF Verdadeiro\",\"kind\":\"CPF\",\"valid\":true,\"reason\":null";

const QByteArray Mark = "\xef\xbb\xbf";

} // namespace

class TestDados : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void answersAsLinesCome_data();
    void answersAsLinesCome();

    void csv_data();
    void csv();

    void jsonKeys_data();
    void jsonKeys();
    void jsonNumbersEveryArgument();

    void marksAndUtf16_data();
    void marksAndUtf16();
    void utf16ManyBlocks_data();
    void utf16ManyBlocks();

    void summary_data();
    void summary();
    void progress_data();
    void progress();

    void manyBlocksInOrder_data();
    void manyBlocksInOrder();
};

void TestDados::answersAsLinesCome_data()
{
    QTest::addColumn<QStringList>("arguments");
    // What is written to the program, a piece at a time, and the answers
    // that each piece must bring before the next is written.
    QTest::addColumn<QByteArrayList>("pieces");
    QTest::addColumn<QByteArrayList>("answers");

    const QByteArray cpf = "123.456.789-09", cnpj = "11.222.333/0001-81";
    QTest::newRow("--check")
            << QStringList{ "--check" } << QByteArrayList{ cpf + '\n', "abc\r\n", cnpj + '\n' }
            << QByteArrayList{ line(Outcome::CpfValid, cpf), line(Outcome::NoDigit, "abc"),
                               line(Outcome::CnpjValid, cnpj) };
    QTest::newRow("a line in two pieces")
            << QStringList{ "--check" } << QByteArrayList{ cpf + "\nabc", "\n" }
            << QByteArrayList{ line(Outcome::CpfValid, cpf), line(Outcome::NoDigit, "abc") };
    QTest::newRow("--json") << QStringList{ "--json" } << QByteArrayList{ cpf + '\n', cpf + '\n' }
                            << QByteArrayList{ json(1, cpf, CpfValid), json(2, cpf, CpfValid) };
    QTest::newRow("--csv, the header first")
            << QStringList{ "--csv", "--column", "doc" }
            << QByteArrayList{ "nome;doc\r\n", "Ana;" + cpf + "\r\n", "\"B\nC\";" + cnpj + "\r\n" }
            << QByteArrayList{ "nome;doc;resposta\r\n", "Ana;" + cpf + ";CPF Verdadeiro\r\n",
                               "\"B\nC\";" + cnpj + ";CNPJ Verdadeiro\r\n" };
    QTest::newRow("UTF-16") << QStringList{ "--check" }
                            << QByteArrayList{ utf16le(QString::fromLatin1(cpf + '\n')),
                                               QByteArray("a\0\n\0", 4) }
                            << QByteArrayList{ line(Outcome::CpfValid, cpf),
                                               line(Outcome::NoDigit, "a") };
}

// Standard input stays open between the pieces: each answer must come
// before the program is given more, as it does for a user typing.
void TestDados::answersAsLinesCome()
{
    QFETCH(QStringList, arguments);
    QFETCH(QByteArrayList, pieces);
    QFETCH(QByteArrayList, answers);

    QProcess process;
    process.setProcessEnvironment(withoutDisplay());
    process.start(QStringLiteral(VALIDADOR_PROGRAM), arguments);
    QVERIFY(process.waitForStarted(TestWaitMs));
    QByteArray out;
    for (qsizetype i = 0; i < pieces.size(); ++i) {
        process.write(pieces[i]);
        QVERIFY(process.waitForBytesWritten(TestWaitMs));
        const QByteArray expected = out + answers[i];
        QVERIFY2(QTest::qWaitFor(
                         [&] {
                             process.waitForReadyRead(50);
                             out += process.readAllStandardOutput();
                             return out.size() >= expected.size();
                         },
                         10 * TestWaitMs),
                 out.constData());
        QCOMPARE(out, expected);
        QCOMPARE(process.state(), QProcess::Running);
    }
    process.closeWriteChannel();
    QVERIFY(process.waitForFinished(10 * TestWaitMs));
    QCOMPARE(process.readAllStandardOutput(), QByteArray());
    QCOMPARE(process.readAllStandardError(), QByteArray());
    QCOMPARE(process.exitStatus(), QProcess::NormalExit);
}

void TestDados::csv_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QByteArray>("input");
    QTest::addColumn<QByteArray>("output");
    QTest::addColumn<int>("exitCode");
    // Empty where standard error must stay empty; otherwise a part of the
    // one line it must hold.
    QTest::addColumn<QByteArray>("message");

    const QStringList byName{ "--csv", "--column", "doc" };
    const QByteArray cpf = "123.456.789-09";
    const QByteArray ok = "CPF Verdadeiro";

    QTest::newRow("comma, column by name")
            << byName << "nome,doc\nAna," + cpf + '\n'
            << "nome,doc,resposta\nAna," + cpf + ',' + ok + '\n' << 0 << QByteArray();
    QTest::newRow("semicolon, column by number")
            << QStringList{ "--csv", "--column", "2" } << QByteArray("n;d\nAna;11.222.333/0001-81\n")
            << QByteArray("n;d;resposta\nAna;11.222.333/0001-81;CNPJ Verdadeiro\n") << 0
            << QByteArray();
    QTest::newRow("tab") << QStringList{ "--csv", "--column", "b" } << QByteArray("a\tb\n1\t2\n")
                         << QByteArray("a\tb\tresposta\n1\t2\tCPF Falso\n") << 1 << QByteArray();
    QTest::newRow("a tie goes to the comma")
            << QStringList{ "--csv", "--column", "2" } << "a,b;c\nx," + cpf + '\n'
            << "a,b;c,resposta\nx," + cpf + ',' + ok + '\n' << 0 << QByteArray();
    QTest::newRow("then to the semicolon")
            << QStringList{ "--csv", "--column", "2" } << "a;b\tc\nx;" + cpf + "\ty\n"
            << "a;b\tc;resposta\nx;" + cpf + "\ty;" + ok + '\n' << 0 << QByteArray();
    QTest::newRow("no delimiter at all: the comma")
            << byName << "doc\n" + cpf + '\n' << "doc,resposta\n" + cpf + ',' + ok + '\n' << 0
            << QByteArray();
    QTest::newRow("delimiters inside quotes do not count")
            << byName << "\"x;y;z\",doc\n\"1;2\"," + cpf + '\n'
            << "\"x;y;z\",doc,resposta\n\"1;2\"," + cpf + ',' + ok + '\n' << 0 << QByteArray();
    QTest::newRow("--delimiter")
            << QStringList{ "--csv", "--column", "doc", "--delimiter", "|" }
            << "n,x|doc\nA,B|" + cpf + '\n' << "n,x|doc|resposta\nA,B|" + cpf + '|' + ok + '\n'
            << 0 << QByteArray();
    QTest::newRow("--delimiter \\t")
            << QStringList{ "--csv", "--column", "doc", "--delimiter", "\\t" }
            << "a,b\tdoc\n1,2\t" + cpf + '\n' << "a,b\tdoc\tresposta\n1,2\t" + cpf + '\t' + ok + '\n'
            << 0 << QByteArray();
    QTest::newRow("quotes: delimiters and doubled quotes inside")
            << byName << "nome,doc\n\"Silva, \"\"J\"\"\"," + cpf + '\n'
            << "nome,doc,resposta\n\"Silva, \"\"J\"\"\"," + cpf + ',' + ok + '\n' << 0
            << QByteArray();
    QTest::newRow("the column's quotes are not part of its text")
            << byName << "doc\n\"" + cpf + "\"\n"
            << "doc,resposta\n\"" + cpf + "\"," + ok + '\n' << 0 << QByteArray();
    QTest::newRow("line breaks inside quotes")
            << byName << "nome,doc\n\"A\nB\r\nC\"," + cpf + "\n"
            << "nome,doc,resposta\n\"A\nB\r\nC\"," + cpf + ',' + ok + "\n" << 0 << QByteArray();
    QTest::newRow("a line break inside the quoted column")
            << byName << QByteArray("doc\n\"123.456.\n789-09\"\n")
            << "doc,resposta\n\"123.456.\n789-09\"," + ok + "\n" << 0 << QByteArray();
    QTest::newRow("CRLF kept") << byName << "nome,doc\r\nA," + cpf + "\r\n"
                               << "nome,doc,resposta\r\nA," + cpf + ',' + ok + "\r\n" << 0
                               << QByteArray();
    QTest::newRow("LF and CRLF mixed")
            << byName << "doc\r\n" + cpf + "\n" + cpf + "\r\n"
            << "doc,resposta\r\n" + cpf + ',' + ok + '\n' + cpf + ',' + ok + "\r\n" << 0
            << QByteArray();
    QTest::newRow("a lone CR is data")
            << byName << QByteArray("doc\n123\r456.789-09\n")
            << "doc,resposta\n123\r456.789-09," + ok + '\n' << 0 << QByteArray();
    QTest::newRow("a last record without a line ending")
            << byName << "doc\r\n" + cpf << "doc,resposta\r\n" + cpf + ',' + ok << 0 << QByteArray();
    QTest::newRow("an empty line is written back unanswered")
            << byName << "doc\n\n" + cpf + '\n' << "doc,resposta\n\n" + cpf + ',' + ok + '\n'
            << 0 << QByteArray();
    QTest::newRow("fewer fields than the column")
            << QStringList{ "--csv", "--column", "2" } << "a,b\n" + cpf + "\n"
            << "a,b,resposta\n" + cpf + ",,Erro\n" << 1 << QByteArray();
    QTest::newRow("a stray quote is a literal")
            << byName << QByteArray("doc\n12\"345678909\n")
            << "doc,resposta\n12\"345678909," + ok + '\n' << 0 << QByteArray();
    QTest::newRow("the mark stays at the start")
            << byName << Mark + "doc;x\n" + cpf + ";1\n"
            << Mark + "doc;x;resposta\n" + cpf + ";1;" + ok + '\n' << 0 << QByteArray();
    QTest::newRow("UTF-16 comes out as UTF-8 behind a mark")
            << byName << utf16le(QString::fromUtf16(u"doc;n\u00ba\r\n") + QString::fromLatin1(cpf)
                                 + QStringLiteral(";1\r\n"))
            << Mark + "doc;n\xc2\xba;resposta\r\n" + cpf + ";1;" + ok + "\r\n" << 0 << QByteArray();
    QTest::newRow("no header")
            << QStringList{ "--csv", "--no-header", "--column", "1" } << cpf + ",x\nabc,y\n"
            << cpf + ",x," + ok + "\nabc,y,Erro\n" << 1 << QByteArray();
    QTest::newRow("digits are a number even where a field is named so")
            << QStringList{ "--csv", "--column", "2" } << "2,doc\nabc," + cpf + '\n'
            << "2,doc,resposta\nabc," + cpf + ',' + ok + '\n' << 0 << QByteArray();
    QTest::newRow("duplicate names: the first")
            << byName << "doc,doc\n" + cpf + ",abc\n" << "doc,doc,resposta\n" + cpf + ",abc," + ok + '\n'
            << 0 << QByteArray();
    QTest::newRow("a name matches unquoted")
            << byName << "\"doc\",x\n" + cpf + ",y\n" << "\"doc\",x,resposta\n" + cpf + ",y," + ok + '\n'
            << 0 << QByteArray();
    QTest::newRow("an unknown column: names are case-sensitive")
            << byName << QByteArray("Doc,Nome\n1,2\n") << QByteArray() << 2
            << QByteArray("'doc'. O cabe\xc3\xa7" "alho tem 2 campos: 'Doc', 'Nome'");
    QTest::newRow("an unknown column: a number beyond the header")
            << QStringList{ "--csv", "--column", "3" } << QByteArray("a,b\n1,2,3\n") << QByteArray()
            << 2 << QByteArray("'3'. O cabe\xc3\xa7" "alho tem 2 campos: 'a', 'b'");
    QTest::newRow("a quote never closed")
            << byName << "doc\n" + cpf + "\n\"1\n2\n" << "doc,resposta\n" + cpf + ',' + ok + '\n' << 2
            << QByteArray("linha 3 ");
    QTest::newRow("a quote never closed after quoted line breaks")
            << byName << QByteArray("doc\n\"a\nb\"\nx\n\"1\n") << QByteArray("doc,resposta\n\"a\nb\",Erro\nx,Erro\n")
            << 2 << QByteArray("linha 5 ");
    QTest::newRow("a quote never closed in the header")
            << byName << QByteArray("\"doc\n1\n") << QByteArray() << 2 << QByteArray("linha 1 ");
    QTest::newRow("nothing after the last line ending")
            << byName << QByteArray("doc\n") << QByteArray("doc,resposta\n") << 0 << QByteArray();
    QTest::newRow("no input at all") << byName << QByteArray() << QByteArray() << 0 << QByteArray();
    QTest::newRow("--json instead of the records")
            << QStringList{ "--csv", "--column", "doc", "--json" }
            << "doc;x\n" + cpf + ";a\n\"a\"\"b\";c\n"
            << json(1, cpf, CpfValid)
                    + json(2, "a\\\"b",
                           "\"answer\":\"Erro\",\"kind\":null,\"valid\":false,\"reason\":\"no-digits\"")
            << 1 << QByteArray();
}

void TestDados::csv()
{
    QFETCH(QStringList, arguments);
    QFETCH(QByteArray, input);
    QFETCH(QByteArray, output);
    QFETCH(int, exitCode);
    QFETCH(QByteArray, message);

    const Run result = run(arguments, input);
    QCOMPARE(result.out, output);
    QCOMPARE(result.exitCode, exitCode);
    if (message.isEmpty()) {
        QCOMPARE(result.err, QByteArray());
    } else {
        QVERIFY2(oneMessage(result.err), result.err.constData());
        QVERIFY2(result.err.contains(message), result.err.constData());
    }
}

void TestDados::jsonKeys_data()
{
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<QByteArray>("object");

    const auto row = [](const char *tag, const QByteArray &text, const QByteArray &escaped,
                        const QByteArray &rest) {
        QTest::newRow(tag) << text << json(1, escaped, rest);
    };
    const auto plain = [&row](const char *tag, const QByteArray &text, const QByteArray &rest) {
        row(tag, text, text, rest);
    };
    plain("no digit", "abc", "\"answer\":\"Erro\",\"kind\":null,\"valid\":false,\"reason\":\"no-digits\"");
    plain("an empty text", "",
          "\"answer\":\"Erro\",\"kind\":null,\"valid\":false,\"reason\":\"no-digits\"");
    plain("a valid CPF", "123.456.789-09", CpfValid);
    plain("a valid CNPJ", "11.222.333/0001-81",
          "\"answer\":\"CNPJ Verdadeiro\",\"kind\":\"CNPJ\",\"valid\":true,\"reason\":null");
    plain("a valid alphanumeric CNPJ", "12.ABC.345/01DE-35",
          "\"answer\":\"CNPJ Verdadeiro\",\"kind\":\"CNPJ\",\"valid\":true,\"reason\":null");
    plain("one digit", "7",
          "\"answer\":\"CPF Falso\",\"kind\":\"CPF\",\"valid\":false,\"reason\":\"too-few-digits\"");
    plain("a CPF that lost its leading zero", "1234567890",
          "\"answer\":\"CPF Falso\",\"kind\":\"CPF\",\"valid\":false,\"reason\":\"too-few-digits\","
          "\"leading_zeros\":\"01234567890\",\"repair\":\"01234567890\"");
    plain("ten digits that no zero makes valid", "1234567891",
          "\"answer\":\"CPF Falso\",\"kind\":\"CPF\",\"valid\":false,\"reason\":\"too-few-digits\"");
    plain("a CNPJ that lost two leading zeros", "360305000104",
          "\"answer\":\"CNPJ Falso\",\"kind\":\"CNPJ\",\"valid\":false,\"reason\":\"cnpj-length\","
          "\"leading_zeros\":\"00360305000104\",\"repair\":\"00360305000104\"");
    plain("fifteen digits", "112223330001810",
          "\"answer\":\"CNPJ Falso\",\"kind\":\"CNPJ\",\"valid\":false,\"reason\":\"cnpj-length\"");
    plain("a repeated CPF", "111.111.111-11",
          "\"answer\":\"CPF Falso\",\"kind\":\"CPF\",\"valid\":false,\"reason\":\"repeated-digits\"");
    plain("fourteen zeros", "00.000.000/0000-00",
          "\"answer\":\"CNPJ Falso\",\"kind\":\"CNPJ\",\"valid\":false,\"reason\":\"repeated-digits\"");
    plain("a CPF's check digits", "12345678900",
          "\"answer\":\"CPF Falso\",\"kind\":\"CPF\",\"valid\":false,\"reason\":\"check-digits\"");
    plain("a CNPJ's check digits", "11222333000191",
          "\"answer\":\"CNPJ Falso\",\"kind\":\"CNPJ\",\"valid\":false,\"reason\":\"check-digits\"");
    // Its nine digits would not be padded: the alphanumeric rule decided.
    plain("an alphanumeric CNPJ's check digits", "12ABC34501DE36",
          "\"answer\":\"CNPJ Falso\",\"kind\":\"CNPJ\",\"valid\":false,\"reason\":\"check-digits\"");

    const QByteArray valid = CpfValid;
    row("quote and backslash", "\"123.456.789-09\\", "\\\"123.456.789-09\\\\", valid);
    row("control characters", "\t\x01\x1f\r123.456.789-09\x7f", "\\t\\u0001\\u001f\\r123.456.789-09\x7f",
        valid);
    row("NUL", QByteArray("\0" "123.456.789-09", 15), "\\u0000123.456.789-09", valid);
    row("UTF-8 as it is", "CPF n\xc2\xba \xe2\x82\xac\xf0\x9f\x98\x80 123.456.789-09",
        "CPF n\xc2\xba \xe2\x82\xac\xf0\x9f\x98\x80 123.456.789-09", valid);
    row("a run of bytes that are not UTF-8 is one U+FFFD",
        "\xff\xc3\x80\x80\xe2\x82 123.456.789-09\xed\xa0\x80",
        "\xef\xbf\xbd\xc3\x80\xef\xbf\xbd 123.456.789-09\xef\xbf\xbd", valid);
    row("overlong forms are not UTF-8", "\xc0\xaf\xe0\x80\xaf.\xf4\x90\x80\x80 123.456.789-09",
        "\xef\xbf\xbd.\xef\xbf\xbd 123.456.789-09", valid);
}

void TestDados::jsonKeys()
{
    QFETCH(QByteArray, text);
    QFETCH(QByteArray, object);

    const Run result = run({ QStringLiteral("--json") }, text + '\n');
    QCOMPARE(result.out, object);
    QCOMPARE(result.err, QByteArray());
    QCOMPARE(result.exitCode, object.contains("\"valid\":true") ? 0 : 1);
}

void TestDados::jsonNumbersEveryArgument()
{
    const Run result = run({ QStringLiteral("--json"), QStringLiteral("123.456.789-09"),
                             QStringLiteral("--"), QStringLiteral("-123.456.789-09") });
    QCOMPARE(result.out, json(1, "123.456.789-09", CpfValid) + json(2, "-123.456.789-09", CpfValid));
    QCOMPARE(result.exitCode, 0);
}

void TestDados::marksAndUtf16_data()
{
    QTest::addColumn<QByteArray>("input");
    QTest::addColumn<QByteArray>("output");

    const QByteArray cpf = "123.456.789-09";
    const QByteArray fffd = "\xef\xbf\xbd";
    QTest::newRow("UTF-8 mark dropped") << Mark + cpf + '\n' << line(Outcome::CpfValid, cpf);
    QTest::newRow("UTF-8 mark alone") << Mark << QByteArray();
    QTest::newRow("UTF-8 mark before an empty line") << Mark + '\n' << line(Outcome::NoDigit, "");
    QTest::newRow("a mark later is text")
            << "abc\n" + Mark + cpf + '\n'
            << line(Outcome::NoDigit, "abc") + line(Outcome::CpfValid, Mark + cpf);
    QTest::newRow("UTF-16LE")
            << utf16le(QStringLiteral("123.456.789-09\r\n12ABC34501DE35\n"))
            << line(Outcome::CpfValid, cpf) + line(Outcome::CnpjValid, "12ABC34501DE35");
    QTest::newRow("UTF-16BE") << utf16(QStringLiteral("abc\n123.456.789-09"), false)
                              << line(Outcome::NoDigit, "abc") + line(Outcome::CpfValid, cpf);
    QTest::newRow("UTF-16 mark alone") << QByteArray("\xff\xfe") << QByteArray();
    QTest::newRow("UTF-16, characters beyond ASCII")
            << utf16le(QString::fromUtf16(u"n\u00ba 123.456.789-09 \u20ac\U0001F600\n"))
            << line(Outcome::CpfValid, "n\xc2\xba " + cpf + " \xe2\x82\xac\xf0\x9f\x98\x80");
    QTest::newRow("UTF-16, lone surrogates")
            << utf16le(QString(QChar(0xd800)) + QStringLiteral("1") + QChar(0xdc00)
                       + QStringLiteral("\n") + QChar(0xd83d))
            << line(Outcome::CpfNotValid, fffd + '1' + fffd) + line(Outcome::NoDigit, fffd);
    QTest::newRow("UTF-16, an odd last byte")
            << utf16le(QStringLiteral("12")) + '3' << line(Outcome::CpfNotValid, "12" + fffd);
    QTest::newRow("no mark: bytes as they came")
            << QByteArray("\xfe" "123.456.789-09\n") << line(Outcome::CpfValid, "\xfe" + cpf);
    QTest::newRow("the start of a mark, then text")
            << QByteArray("\xef\xbb" "123.456.789-09\n") << line(Outcome::CpfValid, "\xef\xbb" + cpf);
}

void TestDados::marksAndUtf16()
{
    QFETCH(QByteArray, input);
    QFETCH(QByteArray, output);

    const Run result = run({ QStringLiteral("--check") }, input);
    QCOMPARE(result.out, output);
    QCOMPARE(result.err, QByteArray());
}

void TestDados::utf16ManyBlocks_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<bool>("littleEndian");
    QTest::addColumn<bool>("fromFile");
    QTest::addColumn<int>("write"); // bytes a write, through a pipe; 0 all at once
    QTest::addColumn<QString>("text");

    // Units of one, two, three and four bytes of UTF-8, lines of each kind
    // of answer, CRLF and LF, over many blocks.
    const QStringList texts = { QStringLiteral("52998224725"),
                                QString::fromUtf16(u"123.456.789-09 \u00e9"),
                                QString::fromUtf16(u"\u4e00\u4e8c 11.222.333/0001-81\r"),
                                QString::fromUtf16(u"\U0001F600 n\u00ba 12ABC34501DE35"),
                                QString(),
                                QStringLiteral("abc 123") };
    QString text;
    for (int i = 0; i < 60000; ++i)
        text += QString::number(i) + u' ' + texts[i % texts.size()] + u'\n';
    const QString cjk = QString(180000, QChar(0x4e00)) + u'\n';

    const QList<QPair<const char *, QStringList>> modes = {
        { "--check", { "--check" } },
        { "--csv", { "--csv", "--column", "1", "--no-header" } },
        { "--json", { "--json" } },
    };
    for (const bool little : { true, false }) {
        for (const auto &[name, arguments] : modes) {
            const char *order = little ? "LE" : "BE";
            QTest::addRow("%s %s, a file", order, name) << arguments << little << true << 0 << text;
            QTest::addRow("%s %s, a pipe", order, name) << arguments << little << false << 0 << text;
            if (std::strcmp(name, "--csv") != 0) {
                QTest::addRow("%s %s, 180,000 CJK, a file", order, name)
                        << arguments << little << true << 0 << cjk;
                QTest::addRow("%s %s, 180,000 CJK, a pipe", order, name)
                        << arguments << little << false << 0 << cjk;
            }
        }
    }
}

// UTF-16 of many blocks is answered as its UTF-8 is: every line, in order,
// and the run ends.
void TestDados::utf16ManyBlocks()
{
    QFETCH(QStringList, arguments);
    QFETCH(bool, littleEndian);
    QFETCH(bool, fromFile);
    QFETCH(int, write);
    QFETCH(QString, text);

    const Run result = runFed(arguments, utf16(text, littleEndian),
                              { fromFile ? Feed::Kind::File : Feed::Kind::Pipe, write });
    const Run reference = run(arguments, Mark + text.toUtf8());
    QCOMPARE(result.err, QByteArray());
    QCOMPARE(result.exitCode, reference.exitCode);
    QCOMPARE(result.out.count('\n'), text.count(u'\n'));
    QCOMPARE(result.out.size(), reference.out.size());
    QVERIFY(result.out == reference.out);
    if (text.count(u'\n') == 1 && arguments.contains(QStringLiteral("--check")))
        QVERIFY(result.out == line(Outcome::NoDigit, text.chopped(1).toUtf8()));
}

void TestDados::summary_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QByteArray>("input");
    QTest::addColumn<QByteArray>("err");

    const auto counts = [](int erro, int cpfOk, int cpfNo, int cnpjOk, int cnpjNo) {
        return "Erro\t" + QByteArray::number(erro) + "\nCPF Verdadeiro\t" + QByteArray::number(cpfOk)
                + "\nCPF Falso\t" + QByteArray::number(cpfNo) + "\nCNPJ Verdadeiro\t"
                + QByteArray::number(cnpjOk) + "\nCNPJ Falso\t" + QByteArray::number(cnpjNo)
                + "\nRepar\xc3\xa1veis\t0\nTotal\t" + QByteArray::number(erro + cpfOk + cpfNo + cnpjOk + cnpjNo) + '\n';
    };
    const QByteArray lines = "123.456.789-09\n\nabc\n11222333000181\n123\n";
    QTest::newRow("lines") << QStringList{ "--summary" } << lines << counts(2, 1, 1, 1, 0);
    QTest::newRow("with --json") << QStringList{ "--summary", "--json" } << lines
                                 << counts(2, 1, 1, 1, 0);
    QTest::newRow("no input") << QStringList{ "--summary" } << QByteArray() << counts(0, 0, 0, 0, 0);
    QTest::newRow("CSV records, not the header")
            << QStringList{ "--csv", "--column", "1", "--summary" }
            << QByteArray("doc\n11222333000191\n\"1\n2\"\n") << counts(0, 0, 1, 0, 1);
    QTest::newRow("before the error line")
            << QStringList{ "--csv", "--column", "1", "--summary" }
            << QByteArray("doc\n11222333000191\n\"1\n") << counts(0, 0, 0, 0, 1);
}

void TestDados::summary()
{
    QFETCH(QStringList, arguments);
    QFETCH(QByteArray, input);
    QFETCH(QByteArray, err);

    const Run result = run(arguments, input);
    QStringList without = arguments;
    without.removeAll(QStringLiteral("--summary"));
    const Run plain = run(without.isEmpty() ? QStringList{ "--check" } : without, input);
    QCOMPARE(result.out, plain.out);
    QCOMPARE(result.exitCode, plain.exitCode);
    QVERIFY2(result.err.startsWith(err), result.err.constData());
    QCOMPARE(result.err.mid(err.size()), plain.err);
}

void TestDados::progress_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<bool>("fromFile");
    QTest::addColumn<bool>("shown");

    QTest::newRow("--progress, a file") << QStringList{ "--progress" } << true << true;
    QTest::newRow("--progress, a pipe") << QStringList{ "--progress", "--json" } << false << true;
    QTest::newRow("not on its own without a terminal") << QStringList{ "--check" } << true << false;
}

// Off a terminal, newline-ended lines on standard error, and where the size
// is known a last one at 100%; standard output is the same as without.
void TestDados::progress()
{
    QFETCH(QStringList, arguments);
    QFETCH(bool, fromFile);
    QFETCH(bool, shown);

    QByteArray input;
    for (int i = 0; i < 20000; ++i)
        input += "123.456.789-09\n11.222.333/0001-81\n";
    QTemporaryFile file;
    QVERIFY(file.open());
    file.write(input);
    file.close();

    QProcess process;
    process.setProcessEnvironment(withoutDisplay());
    if (fromFile)
        process.setStandardInputFile(file.fileName());
    process.start(QStringLiteral(VALIDADOR_PROGRAM), arguments);
    QVERIFY(process.waitForStarted(TestWaitMs));
    if (!fromFile) {
        process.write(input);
        process.closeWriteChannel();
    }
    QVERIFY(process.waitForFinished(60000));
    const QByteArray out = process.readAllStandardOutput();
    const QByteArray err = process.readAllStandardError();
    QCOMPARE(process.exitCode(), 0);

    const Run plain = run(arguments.contains(QStringLiteral("--json")) ? QStringList{ "--json" }
                                                                        : QStringList{ "--check" },
                          input);
    QCOMPARE(out, plain.out);
    if (!shown) {
        QCOMPARE(err, QByteArray());
        return;
    }
    QVERIFY2(err.endsWith('\n') && !err.contains('\r'), err.constData());
    const QByteArrayList lines = err.chopped(1).split('\n');
    for (const QByteArray &l : lines)
        QVERIFY2(l.startsWith("lidos ") && l.contains("/s"), l.constData());
    QCOMPARE(lines.constLast().contains("100%"), fromFile);
    if (fromFile)
        QVERIFY2(lines.constLast().contains(",") && lines.constLast().contains(" MiB"),
                 lines.constLast().constData());
}

void TestDados::manyBlocksInOrder_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QByteArray>("input");
    QTest::addColumn<QByteArray>("output");

    // Texts of every answer, some long enough to make a block grow, many
    // times over: far more than one block of input.
    const QList<QPair<QByteArray, Outcome>> texts = {
        { "123.456.789-09", Outcome::CpfValid },
        { "11.222.333/0001-81", Outcome::CnpjValid },
        { "abc", Outcome::NoDigit },
        { "", Outcome::NoDigit },
        { "12ABC34501DE36", Outcome::CnpjNotValid },
        { "1234567890", Outcome::CpfNotValid },
    };
    QByteArray longText(3 << 20, 'x');
    longText.replace(1 << 20, 14, "123.456.789-09");

    QByteArray lines, checked, records, answered, objects;
    records = "doc,n\r\n";
    answered = "doc,n,resposta\r\n";
    int n = 0;
    for (int i = 0; i < 120000; ++i) {
        const auto &[text, outcome] = texts[i % texts.size()];
        const bool isLong = i % 50000 == 25000;
        const QByteArray t = isLong ? longText : text;
        const Outcome o = isLong ? Outcome::CpfValid : outcome;
        lines += t + (i % 3 ? "\n" : "\r\n");
        checked += line(o, t);
        ++n;
        objects += "{\"n\":" + QByteArray::number(n) + ",\"text\":\"" + t + "\",\"answer\":\"";
        // The writer is checked elsewhere; here the order and the numbers.
        const QByteArray caption = expectedBox(o).title.toUtf8();
        objects += caption + "\"";
        // A quoted field with a line break now and then.
        const QByteArray field = i % 7 == 0 ? "\"" + t + "\"" : t;
        const QByteArray second = i % 11 == 0 ? "\"a\nb\"" : QByteArray::number(i);
        records += field + ',' + second + "\r\n";
        answered += field + ',' + second + ',' + caption + "\r\n";
    }
    QTest::newRow("--check") << QStringList{ "--check" } << lines << checked;
    QTest::newRow("--csv") << QStringList{ "--csv", "--column", "doc" } << records << answered;
    QTest::newRow("--json") << QStringList{ "--json" } << lines << objects;
}

void TestDados::manyBlocksInOrder()
{
    QFETCH(QStringList, arguments);
    QFETCH(QByteArray, input);
    QFETCH(QByteArray, output);

    const Run result = run(arguments, input);
    QCOMPARE(result.err, QByteArray());
    QCOMPARE(result.exitCode, 1);
    if (!arguments.contains(QStringLiteral("--json"))) {
        QCOMPARE(result.out.size(), output.size());
        QVERIFY(result.out == output);
        return;
    }
    // Each object's start, through its answer, in order.
    const QByteArrayList got = result.out.split('\n');
    QByteArrayList expected;
    for (const QByteArray &o : output.split('{'))
        if (!o.isEmpty())
            expected << '{' + o;
    QCOMPARE(got.size(), expected.size() + 1);
    for (qsizetype i = 0; i < expected.size(); ++i) {
        if (!got[i].startsWith(expected[i]))
            QFAIL(qPrintable(QStringLiteral("object %1: %2").arg(i + 1).arg(QString::fromUtf8(got[i].left(200)))));
    }
}

QTEST_GUILESS_MAIN(TestDados)
#include "tst_dados.moc"
