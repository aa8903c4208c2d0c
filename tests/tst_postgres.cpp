// SPDX-License-Identifier: MIT
// The PostgreSQL extension against the command line, on a real server: the
// same texts must get the same captions, and validador_explicar the same
// objects as --json, and the types take exactly the texts that are the number
// alone with their kind's valid caption. Run by scripts/postgres.sh, which
// starts the server and points libpq at it (PGHOST, PGPORT, PGUSER); never by
// ./scripts/test.sh.
#include "childprocess.h"
#include "textosdeexemplo.h"

#include <QFile>
#include <QRandomGenerator>
#include <QtTest>

#include <libpq-fe.h>

#include <memory>

namespace {

struct ConnectionCloser
{
    void operator()(PGconn *c) const { PQfinish(c); }
};
using Connection = std::unique_ptr<PGconn, ConnectionCloser>;

struct ResultClearer
{
    void operator()(PGresult *r) const { PQclear(r); }
};
using Result = std::unique_ptr<PGresult, ResultClearer>;

const char *const TestDatabase = "validador_tst";

Connection connectTo(const char *database)
{
    const char *keywords[] = { "dbname", nullptr };
    const char *values[] = { database, nullptr };
    return Connection(PQconnectdbParams(keywords, values, 1));
}

// Runs a command with text parameters; the result, or a failed test.
Result exec(PGconn *c, const char *sql, const QList<QByteArray> &parameters = {})
{
    QList<const char *> values;
    for (const QByteArray &p : parameters)
        values.append(p.constData());
    return Result(PQexecParams(c, sql, int(values.size()), nullptr, values.constData(), nullptr,
                               nullptr, 0));
}

bool succeeded(const Result &r)
{
    const ExecStatusType s = PQresultStatus(r.get());
    return s == PGRES_COMMAND_OK || s == PGRES_TUPLES_OK;
}

// COPY's text format: backslash, tab and carriage return escaped.
void appendCopyField(QByteArray &out, const QByteArray &field)
{
    for (char c : field) {
        switch (c) {
        case '\\':
            out += "\\\\";
            break;
        case '\t':
            out += "\\t";
            break;
        case '\r':
            out += "\\r";
            break;
        default:
            out += c;
        }
    }
}

// Check digits by the usual falling weights, written apart from the rules'
// core so that the valid texts here do not come from the code under test.
QByteArray withCpfCheckDigits(QByteArray digits)
{
    for (int round = 0; round < 2; ++round) {
        int sum = 0;
        for (int i = 0; i < digits.size(); ++i)
            sum += (digits.at(i) - '0') * (digits.size() + 1 - i);
        const int rest = 11 - sum % 11;
        digits += char('0' + (rest >= 10 ? 0 : rest));
    }
    return digits;
}

QByteArray withCnpjCheckDigits(QByteArray base)
{
    for (int round = 0; round < 2; ++round) {
        int sum = 0;
        for (int i = 0; i < base.size(); ++i) {
            const int weight = 2 + (base.size() - 1 - i) % 8;
            sum += (base.at(i) - '0') * weight;
        }
        const int rest = sum % 11;
        base += char('0' + (rest < 2 ? 0 : 11 - rest));
    }
    return base;
}

// A random text of the kinds customer files hold, and of any other.
QByteArray randomText(QRandomGenerator &random)
{
    static const char alphabet36[] = "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ";
    static const char noise[] = "0123456789 ./-,;:abcxyzABCXYZ";
    QByteArray text;
    const auto digit = [&random] { return char('0' + random.bounded(10)); };
    switch (random.bounded(6)) {
    case 0: { // a CPF, often valid, bare or in the mask
        QByteArray base;
        for (int i = 0; i < 9; ++i)
            base += digit();
        text = withCpfCheckDigits(base);
        if (random.bounded(3) == 0)
            text[random.bounded(11)] = digit();
        if (random.bounded(2))
            text = text.left(3) + '.' + text.mid(3, 3) + '.' + text.mid(6, 3) + '-' + text.mid(9);
        break;
    }
    case 1: { // a CNPJ, numeric or with letters, often valid
        QByteArray base;
        const bool letters = random.bounded(2);
        for (int i = 0; i < 12; ++i)
            base += letters ? alphabet36[random.bounded(36)] : digit();
        text = withCnpjCheckDigits(base);
        if (random.bounded(3) == 0)
            text[random.bounded(14)] = alphabet36[random.bounded(36)];
        if (random.bounded(2))
            text = text.left(2) + '.' + text.mid(2, 3) + '.' + text.mid(5, 3) + '/' + text.mid(8, 4)
                    + '-' + text.mid(12);
        if (random.bounded(4) == 0)
            text = text.toLower();
        break;
    }
    case 2: { // digits, separators and letters
        const int length = random.bounded(24);
        for (int i = 0; i < length; ++i)
            text += noise[random.bounded(int(sizeof noise - 1))];
        break;
    }
    case 3: { // a number among words
        text = "CPF nº "
                + withCpfCheckDigits(QByteArray::number(random.bounded(100000000, 999999999)))
                + " (titular)";
        break;
    }
    default: { // any characters but NUL and line breaks, digits among them
        QString s;
        const int length = random.bounded(30);
        for (int i = 0; i < length; ++i) {
            char32_t c;
            switch (random.bounded(4)) {
            case 0:
                c = U'0' + random.bounded(10);
                break;
            case 1:
                c = 0x20 + random.bounded(0x60);
                break;
            case 2:
                c = random.bounded(0xa0, 0x3000);
                break;
            default:
                c = random.bounded(1, 0x110000);
                break;
            }
            if (c == '\n' || c == '\r' || (c >= 0xd800 && c <= 0xdfff))
                c = U'7';
            s += QString::fromUcs4(&c, 1);
        }
        text = s.toUtf8();
        break;
    }
    }
    return text;
}

} // namespace

class TestPostgres : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void sampleTexts_data();
    void sampleTexts();
    void sharedTable();
    void millionTexts();
    void randomBytes();
    void cleanupTestCase();

private:
    Connection database;
};

void TestPostgres::initTestCase()
{
    Connection server = connectTo("postgres");
    QVERIFY2(PQstatus(server.get()) == CONNECTION_OK, PQerrorMessage(server.get()));
    QVERIFY(succeeded(exec(server.get(), "DROP DATABASE IF EXISTS validador_tst")));
    QVERIFY(succeeded(exec(server.get(),
                           "CREATE DATABASE validador_tst ENCODING 'UTF8' TEMPLATE template0")));
    database = connectTo(TestDatabase);
    QVERIFY2(PQstatus(database.get()) == CONNECTION_OK, PQerrorMessage(database.get()));
    const Result created = exec(database.get(), "CREATE EXTENSION validador");
    QVERIFY2(succeeded(created), PQresultErrorMessage(created.get()));
}

void TestPostgres::sampleTexts_data()
{
    addSampleTexts();
}

void TestPostgres::sampleTexts()
{
    QFETCH(QString, text);
    QFETCH(Outcome, outcome);
    const QByteArray utf8 = text.toUtf8();
    if (utf8.contains('\0'))
        QSKIP("PostgreSQL's text holds no NUL");
    if (utf8.contains('\n'))
        QSKIP("The command line reads one text a line");

    const Run check = run({ QStringLiteral("--check") }, utf8 + '\n');
    QCOMPARE(check.out, line(outcome, utf8));
    const Run json = run({ QStringLiteral("--json") }, utf8 + '\n');
    QVERIFY(json.out.endsWith('\n'));

    const Result r = exec(database.get(),
                          "SELECT validador_resposta($1), cpf_valido($1), cnpj_valido($1),"
                          " validador_explicar($1) = $2::jsonb - 'n', validador_explicar($1)",
                          { utf8, json.out.chopped(1) });
    QVERIFY2(succeeded(r), PQresultErrorMessage(r.get()));
    QCOMPARE(QByteArray(PQgetvalue(r.get(), 0, 0)), expectedBox(outcome).title.toUtf8());
    QCOMPARE(QByteArray(PQgetvalue(r.get(), 0, 1)),
             QByteArray(outcome == Outcome::CpfValid ? "t" : "f"));
    QCOMPARE(QByteArray(PQgetvalue(r.get(), 0, 2)),
             QByteArray(outcome == Outcome::CnpjValid ? "t" : "f"));
    QVERIFY2(QByteArray(PQgetvalue(r.get(), 0, 3)) == "t",
             QByteArray(json.out + " <> " + PQgetvalue(r.get(), 0, 4)).constData());
}

// The texts through the command line (--check and --json, with the given
// options) and through SQL on the connection, into a new table of that
// name: the same captions and the same objects, every one.
void compareWithCommandLine(PGconn *c, const QList<QByteArray> &texts, const QStringList &options,
                            const char *table)
{
    QByteArray lines;
    for (const QByteArray &text : texts)
        lines += text + '\n';
    const Run check = run(QStringList{ QStringLiteral("--check") } + options, lines);
    QVERIFY2(check.exitCode == 0 || check.exitCode == 1, check.err.constData());
    const QList<QByteArray> answers = check.out.split('\n');
    QCOMPARE(answers.size(), texts.size() + 1);
    const Run json = run(QStringList{ QStringLiteral("--json") } + options, lines);
    const QList<QByteArray> objects = json.out.split('\n');
    QCOMPARE(objects.size(), texts.size() + 1);

    const QByteArray create = "CREATE TABLE " + QByteArray(table)
            + " (n integer, doc text, resposta text, objeto jsonb)";
    QVERIFY(succeeded(exec(c, create.constData())));
    Result copy(PQexec(c, ("COPY " + QByteArray(table) + " FROM STDIN").constData()));
    QCOMPARE(PQresultStatus(copy.get()), PGRES_COPY_IN);
    QByteArray rows;
    for (int i = 0; i < texts.size(); ++i) {
        rows += QByteArray::number(i + 1) + '\t';
        appendCopyField(rows, texts.at(i));
        rows += '\t';
        const QByteArray &answer = answers.at(i);
        rows += answer.left(answer.indexOf('\t')) + '\t';
        appendCopyField(rows, objects.at(i));
        rows += '\n';
        if (rows.size() > (1 << 20) || i == texts.size() - 1) {
            QCOMPARE(PQputCopyData(c, rows.constData(), int(rows.size())), 1);
            rows.clear();
        }
    }
    QCOMPARE(PQputCopyEnd(c, nullptr), 1);
    copy.reset(PQgetResult(c));
    QVERIFY2(succeeded(copy), PQresultErrorMessage(copy.get()));
    while (PGresult *rest = PQgetResult(c))
        PQclear(rest);

    // Every text's caption and object as the command line gave them, and
    // the JSON's own n in the order of the lines.
    const QByteArray query =
            "SELECT count(*),"
            " count(*) FILTER (WHERE validador_resposta(doc) <> resposta),"
            " count(*) FILTER (WHERE validador_explicar(doc) <> objeto - 'n'),"
            " count(*) FILTER (WHERE (objeto->>'n')::integer <> n),"
            " count(*) FILTER (WHERE cpf_valido(doc) <> (resposta = 'CPF Verdadeiro')),"
            " count(*) FILTER (WHERE cnpj_valido(doc) <> (resposta = 'CNPJ Verdadeiro')),"
            " count(DISTINCT resposta),"
            " min(objeto::text) FILTER (WHERE validador_explicar(doc) <> objeto - 'n')"
            " FROM "
            + QByteArray(table);
    const Result r = exec(c, query.constData());
    QVERIFY2(succeeded(r), PQresultErrorMessage(r.get()));
    QCOMPARE(QByteArray(PQgetvalue(r.get(), 0, 0)), QByteArray::number(texts.size()));
    QCOMPARE(QByteArray(PQgetvalue(r.get(), 0, 1)), QByteArray("0"));
    QVERIFY2(QByteArray(PQgetvalue(r.get(), 0, 2)) == "0", PQgetvalue(r.get(), 0, 7));
    QCOMPARE(QByteArray(PQgetvalue(r.get(), 0, 3)), QByteArray("0"));
    QCOMPARE(QByteArray(PQgetvalue(r.get(), 0, 4)), QByteArray("0"));
    QCOMPARE(QByteArray(PQgetvalue(r.get(), 0, 5)), QByteArray("0"));
    // All five answers came up.
    QCOMPARE(QByteArray(PQgetvalue(r.get(), 0, 6)), QByteArray("5"));
}

// The shared table of texts (tests/data/texts.txt, its escapes \\ and \xHH
// turned back into bytes), but those a line cannot carry or PostgreSQL's
// text hold.
QList<QByteArray> sharedTexts()
{
    QList<QByteArray> read;
    QFile file(QStringLiteral(VALIDADOR_TEXTS));
    if (!file.open(QIODevice::ReadOnly))
        return read;
    QList<QByteArray> lines = file.readAll().split('\n');
    lines.removeLast();
    for (const QByteArray &line : lines) {
        if (line.startsWith('#'))
            continue;
        QByteArray text;
        for (qsizetype i = 0; i < line.size(); ++i) {
            if (line[i] != '\\') {
                text += line[i];
            } else if (line[i + 1] == '\\') {
                text += '\\';
                ++i;
            } else {
                text += char(line.mid(i + 2, 2).toInt(nullptr, 16));
                i += 3;
            }
        }
        if (!text.contains('\0') && !text.contains('\n') && !text.contains('\r'))
            read << text;
    }
    return read;
}

// Every text of the shared table: the captions and objects of the command
// line; the types take a text exactly when it is the number alone (bare or
// in its mask, white space around; the shapes written here as patterns) and
// its caption is their kind's valid one, and it is then equal to the number
// the lenient reading gives, which exists exactly for that caption. In a
// database that keeps bytes as they are, since some texts are not UTF-8.
void TestPostgres::sharedTable()
{
    const QList<QByteArray> texts = sharedTexts();
    QVERIFY2(texts.size() > 3000, "tests/data/texts.txt was not read");
    Connection server = connectTo("postgres");
    QVERIFY(succeeded(exec(server.get(), "DROP DATABASE IF EXISTS validador_tst_tabela")));
    QVERIFY(succeeded(exec(server.get(),
                           "CREATE DATABASE validador_tst_tabela ENCODING 'SQL_ASCII'"
                           " LC_COLLATE 'C' LC_CTYPE 'C' TEMPLATE template0")));
    Connection bytes = connectTo("validador_tst_tabela");
    QVERIFY2(PQstatus(bytes.get()) == CONNECTION_OK, PQerrorMessage(bytes.get()));
    QCOMPARE(PQsetClientEncoding(bytes.get(), "SQL_ASCII"), 0);
    QVERIFY(succeeded(exec(bytes.get(), "CREATE EXTENSION validador")));
    compareWithCommandLine(bytes.get(), texts,
                           { QStringLiteral("--encoding"), QStringLiteral("utf-8") }, "tabela");
    QVERIFY(succeeded(exec(bytes.get(), R"(
        CREATE FUNCTION toma(t text, tipo regtype) RETURNS boolean LANGUAGE plpgsql AS $$
        BEGIN
            EXECUTE format('SELECT %L::%s', t, tipo);
            RETURN true;
        EXCEPTION WHEN invalid_text_representation THEN
            RETURN false;
        END
        $$)")));
    const Result r = exec(bytes.get(), R"(
        SELECT count(*),
               count(*) FILTER (WHERE toma(doc, 'cpf') <> (forma_cpf AND resposta = 'CPF Verdadeiro')),
               count(*) FILTER (WHERE toma(doc, 'cnpj') <> (forma_cnpj AND resposta = 'CNPJ Verdadeiro')),
               count(*) FILTER (WHERE (cpf_de(doc) IS NOT NULL) <> (resposta = 'CPF Verdadeiro')
                                   OR (cnpj_de(doc) IS NOT NULL) <> (resposta = 'CNPJ Verdadeiro')),
               count(*) FILTER (WHERE coalesce(cpf_de(doc) = doc, false) <> toma(doc, 'cpf')
                                   OR coalesce(cnpj_de(doc) = doc, false) <> toma(doc, 'cnpj')),
               count(*) FILTER (WHERE toma(doc, 'cpf')), count(*) FILTER (WHERE toma(doc, 'cnpj')),
               string_agg(doc, ' | ') FILTER (WHERE toma(doc, 'cnpj') <> (forma_cnpj AND resposta = 'CNPJ Verdadeiro'))
        FROM (SELECT doc, resposta,
                     btrim(doc, E' 	

') ~ '^([0-9]{11}|[0-9]{3}\.[0-9]{3}\.[0-9]{3}-[0-9]{2})$' AS forma_cpf,
                     btrim(doc, E' 	

')
                         ~ '^([0-9A-Za-z]{12}[0-9]{2}|[0-9A-Za-z]{2}\.[0-9A-Za-z]{3}\.[0-9A-Za-z]{3}/[0-9A-Za-z]{4}-[0-9]{2})$'
                         AS forma_cnpj
              FROM tabela) t)");
    QVERIFY2(succeeded(r), PQresultErrorMessage(r.get()));
    QCOMPARE(QByteArray(PQgetvalue(r.get(), 0, 0)), QByteArray::number(texts.size()));
    QCOMPARE(QByteArray(PQgetvalue(r.get(), 0, 1)), QByteArray("0"));
    QVERIFY2(QByteArray(PQgetvalue(r.get(), 0, 2)) == "0", PQgetvalue(r.get(), 0, 7));
    QCOMPARE(QByteArray(PQgetvalue(r.get(), 0, 3)), QByteArray("0"));
    QCOMPARE(QByteArray(PQgetvalue(r.get(), 0, 4)), QByteArray("0"));
    // Both types took some of them.
    QVERIFY(QByteArray(PQgetvalue(r.get(), 0, 5)).toInt() > 100);
    QVERIFY(QByteArray(PQgetvalue(r.get(), 0, 6)).toInt() > 100);
    bytes.reset();
    exec(server.get(), "DROP DATABASE IF EXISTS validador_tst_tabela");
}

void TestPostgres::millionTexts()
{
    const quint32 seed = QRandomGenerator::global()->generate();
    qInfo("seed %u", seed);
    QRandomGenerator random(seed);
    QList<QByteArray> texts;
    for (int i = 0; i < 1000000; ++i)
        texts.append(randomText(random));
    compareWithCommandLine(database.get(), texts, {}, "textos");
}

// Bytes that are not UTF-8, in a database that keeps bytes as they are: the
// objects' texts hold U+FFFD where --json writes it.
void TestPostgres::randomBytes()
{
    Connection server = connectTo("postgres");
    QVERIFY(succeeded(exec(server.get(), "DROP DATABASE IF EXISTS validador_tst_bytes")));
    QVERIFY(succeeded(exec(server.get(),
                           "CREATE DATABASE validador_tst_bytes ENCODING 'SQL_ASCII'"
                           " LC_COLLATE 'C' LC_CTYPE 'C' TEMPLATE template0")));
    {
        Connection bytes = connectTo("validador_tst_bytes");
        QVERIFY2(PQstatus(bytes.get()) == CONNECTION_OK, PQerrorMessage(bytes.get()));
        QCOMPARE(PQsetClientEncoding(bytes.get(), "SQL_ASCII"), 0);
        QVERIFY(succeeded(exec(bytes.get(), "CREATE EXTENSION validador")));
        const quint32 seed = QRandomGenerator::global()->generate();
        qInfo("seed %u", seed);
        QRandomGenerator random(seed);
        QList<QByteArray> texts;
        for (int i = 0; i < 200000; ++i) {
            QByteArray text = randomText(random);
            // Bytes of every value but NUL and line ends, here and there.
            const int changes = random.bounded(4);
            for (int k = 0; k < changes && !text.isEmpty(); ++k) {
                char b = char(random.bounded(1, 256));
                if (b == '\n' || b == '\r')
                    b = char(0xff);
                text[random.bounded(int(text.size()))] = b;
            }
            texts.append(text);
        }
        compareWithCommandLine(bytes.get(), texts,
                               { QStringLiteral("--encoding"), QStringLiteral("utf-8") }, "bytes");
    }
    exec(server.get(), "DROP DATABASE IF EXISTS validador_tst_bytes");
}

void TestPostgres::cleanupTestCase()
{
    database.reset();
    Connection server = connectTo("postgres");
    exec(server.get(), "DROP DATABASE IF EXISTS validador_tst");
}

QTEST_GUILESS_MAIN(TestPostgres)
#include "tst_postgres.moc"
