// SPDX-License-Identifier: MIT
// One reading of a text in every part: the shared table of texts
// (tests/data/texts.txt, thousands of every shape) through the rules' core
// on each kernel, the shortcuts for a known answer, and the command line's
// --check, --json and --csv --add (one column through the fast path, from a
// pipe and from a file read in slices, and two columns), every answer held
// against the core's. And whatever path a text takes, its cleaning columns
// never show a number that the text's own shape contradicts.

#include "Dispatch.h"
#include "Rules.h"
#include "JsonWords.h"
#include "childprocess.h"

#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <QTemporaryFile>
#include <QTest>

#include <vector>

Q_DECLARE_METATYPE(core::Tipo)

namespace {

// The table's texts, each line's escapes (\\, \xHH) turned back into bytes.
const QByteArrayList &texts()
{
    static const QByteArrayList table = [] {
        QByteArrayList read;
        QFile file(QStringLiteral(VALIDADOR_TEXTS));
        if (!file.open(QIODevice::ReadOnly))
            return read;
        for (QByteArray line : file.readAll().split('\n')) {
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
            read << text;
        }
        // The last line's LF leaves an empty piece after it; the table's
        // own empty text is a line of its own.
        read.removeLast();
        return read;
    }();
    return table;
}

std::string_view view(const QByteArray &bytes)
{
    return { bytes.constData(), std::size_t(bytes.size()) };
}

QByteArray bytesOf(std::string_view s)
{
    return QByteArray(s.data(), qsizetype(s.size()));
}

// What the cleaning columns show for an explanation, as --csv --add writes
// them: the caption, the reason's words, the repair and the formatted number.
struct Cleaned
{
    QByteArray caption, reason, repair, formatted;
    bool operator==(const Cleaned &o) const
    {
        return caption == o.caption && reason == o.reason && repair == o.repair
                && formatted == o.formatted;
    }
};

Cleaned cleanedOf(const core::Explicacao &e)
{
    char mask[18];
    return { bytesOf(core::titulo(e.resultado)), bytesOf(core::palavras(e.motivo)),
             bytesOf(e.reparado()), bytesOf({ mask, core::formatado(e, mask) }) };
}

QString describe(const QByteArray &text, const Cleaned &got, const Cleaned &wanted)
{
    const auto one = [](const Cleaned &c) {
        return QString::fromUtf8(c.caption + " | " + c.reason + " | " + c.repair + " | "
                                 + c.formatted);
    };
    return QStringLiteral("text '%1': got %2, the core says %3")
            .arg(QString::fromLatin1(text.toPercentEncoding(" ./-,:;")), one(got), one(wanted));
}

QStringList kindArguments(core::Tipo kind)
{
    switch (kind) {
    case core::Tipo::CPF:
        return { "--kind", "cpf" };
    case core::Tipo::CNPJ:
        return { "--kind", "cnpj" };
    case core::Tipo::Auto:
        break;
    }
    return {};
}

// A CSV field that holds the text whatever its bytes.
QByteArray quoted(const QByteArray &text)
{
    return '"' + QByteArray(text).replace('"', "\"\"") + '"';
}

// The fields that --add put after a record (the caption and the three
// others), split on the delimiter; none of them holds a comma or a quote.
QByteArrayList added(const QByteArray &line, qsizetype recordSize, int groups)
{
    return line.mid(recordSize + 1).split(',').mid(0, 4 * groups);
}

void addKindRows()
{
    QTest::addColumn<core::Tipo>("kind");
    QTest::newRow("either kind") << core::Tipo::Auto;
    QTest::newRow("a cpf column") << core::Tipo::CPF;
    QTest::newRow("a cnpj column") << core::Tipo::CNPJ;
}

} // namespace

class TestLeitura : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void cleanup();
    void everyKernelAndShortcut_data();
    void everyKernelAndShortcut();
    void theCommandLinesModes_data();
    void theCommandLinesModes();
    void cleaningNeverContradictsTheText_data();
    void cleaningNeverContradictsTheText();
};

void TestLeitura::initTestCase()
{
    QVERIFY2(texts().size() > 3000, "tests/data/texts.txt was not read");
    for (const QByteArray &text : texts())
        QVERIFY2(!text.contains('\n') && !text.contains('\r'), text.constData());
}

void TestLeitura::cleanup()
{
    core::useKernel({});
}

void TestLeitura::everyKernelAndShortcut_data()
{
    addKindRows();
}

// Each kernel against the plain one, and the command line's shortcuts for
// a known answer against the long way.
void TestLeitura::everyKernelAndShortcut()
{
    QFETCH(core::Tipo, kind);
    QVERIFY(core::useKernel("scalar"));
    std::vector<core::Explicacao> plain;
    for (const QByteArray &text : texts())
        plain.push_back(core::explicar(view(text), kind));

    for (std::string_view kernel : core::kernels()) {
        QVERIFY(core::useKernel(kernel));
        std::vector<std::string_view> views;
        for (const QByteArray &text : texts())
            views.push_back(view(text));
        std::vector<core::Resultado> many(views.size());
        core::verificar(views.data(), views.size(), many.data());
        for (qsizetype i = 0; i < texts().size(); ++i) {
            const QByteArray &text = texts()[i];
            const core::Explicacao e = core::explicar(view(text), kind);
            const Cleaned wanted = cleanedOf(plain[std::size_t(i)]);
            QVERIFY2(cleanedOf(e) == wanted, qPrintable(describe(text, cleanedOf(e), wanted)));
            QCOMPARE(bytesOf(e.zerosAEsquerda()), bytesOf(plain[std::size_t(i)].zerosAEsquerda()));
            QCOMPARE(core::verificar(view(text)), e.resultado);
            QCOMPARE(many[std::size_t(i)], e.resultado);
            const QString utf16 = QString::fromUtf8(text);
            if (utf16.toUtf8() == text) {
                const std::u16string_view units(QStringView(utf16).utf16(), std::size_t(utf16.size()));
                QCOMPARE(core::verificar(units), e.resultado);
            }
            const core::Explicacao known = core::valido(e.resultado)
                    ? core::explicarValido(view(text), e.resultado, true, kind)
                    : core::explicarSemNumero(view(text), e.resultado, kind);
            QVERIFY2(cleanedOf(known) == wanted, qPrintable(describe(text, cleanedOf(known), wanted)));
        }
    }
}

void TestLeitura::theCommandLinesModes_data()
{
    addKindRows();
}

// --check, --json and --csv --add on the whole table, each text's answer
// against the core's.
void TestLeitura::theCommandLinesModes()
{
    QFETCH(core::Tipo, kind);
    std::vector<core::Explicacao> core;
    QByteArray lines;
    QByteArray records;
    QByteArray twoColumns;
    for (const QByteArray &text : texts()) {
        core.push_back(core::explicar(view(text), kind));
        lines += text + '\n';
        records += quoted(text) + '\n';
        twoColumns += quoted(text) + ',' + quoted(text) + '\n';
    }
    // The table holds bytes that are not UTF-8 among UTF-8 texts: the
    // encoding is named, so that every run reads them as the core does.
    const QStringList common = QStringList{ "--encoding", "utf-8" } + kindArguments(kind);

    const Run check = run(QStringList{ "--check" } + common, lines);
    QCOMPARE(check.err, QByteArray());
    const QByteArrayList checked = check.out.split('\n');
    QCOMPARE(checked.size(), texts().size() + 1);
    for (qsizetype i = 0; i < texts().size(); ++i) {
        QCOMPARE(checked[i], bytesOf(core::titulo(core[std::size_t(i)].resultado)) + '\t'
                         + texts()[i]);
    }

    const Run json = run(QStringList{ "--json" } + common, lines);
    const QByteArrayList objects = json.out.split('\n');
    QCOMPARE(objects.size(), texts().size() + 1);
    for (qsizetype i = 0; i < texts().size(); ++i) {
        const core::Explicacao &e = core[std::size_t(i)];
        const QJsonObject o = QJsonDocument::fromJson(objects[i]).object();
        QVERIFY2(!o.isEmpty(), objects[i].constData());
        QCOMPARE(o.value("n").toInteger(), i + 1);
        QCOMPARE(o.value("answer").toString().toUtf8(), bytesOf(core::titulo(e.resultado)));
        QCOMPARE(o.value("valid").toBool(), core::valido(e.resultado));
        const QByteArray reason = bytesOf(core::reasonJson(e.motivo));
        QCOMPARE(o.value("reason").isNull() ? QByteArray("null")
                                           : '"' + o.value("reason").toString().toUtf8() + '"',
                 reason);
        QCOMPARE(o.value("repair").toString().toUtf8(), bytesOf(e.reparado()));
        QCOMPARE(o.contains("expected"), kind != core::Tipo::Auto);
    }

    // One column: the writer's fast path, from a pipe, then from a file
    // read in slices by three workers; two columns: the general path.
    const QStringList csv =
            QStringList{ "--csv", "--no-header", "--add", "motivo,reparo,formatado" } + common;
    QTemporaryFile file;
    QVERIFY(file.open());
    file.write(records);
    file.close();
    const Run piped = run(csv + QStringList{ "--column", "1" }, records);
    const Run sliced = run(csv + QStringList{ "--column", "1", file.fileName() }, {},
                           withKnobs(4096, 3));
    const Run both = run(csv + QStringList{ "--column", "1", "--column", "2" }, twoColumns);
    for (const Run *r : { &piped, &sliced, &both }) {
        QCOMPARE(r->err, QByteArray());
        const QByteArrayList out = r->out.split('\n');
        QCOMPARE(out.size(), texts().size() + 1);
        const int groups = r == &both ? 2 : 1;
        for (qsizetype i = 0; i < texts().size(); ++i) {
            const QByteArray record =
                    groups == 2 ? quoted(texts()[i]) + ',' + quoted(texts()[i]) : quoted(texts()[i]);
            QVERIFY2(out[i].startsWith(record + ','), out[i].constData());
            const QByteArrayList fields = added(out[i], record.size(), groups);
            const Cleaned wanted = cleanedOf(core[std::size_t(i)]);
            for (int g = 0; g < groups; ++g) {
                const Cleaned got{ fields.value(4 * g), fields.value(4 * g + 1),
                                   fields.value(4 * g + 2), fields.value(4 * g + 3) };
                QVERIFY2(got == wanted, qPrintable(describe(texts()[i], got, wanted)));
            }
        }
    }
}

void TestLeitura::cleaningNeverContradictsTheText_data()
{
    addKindRows();
}

// What a user copies into a customer file: never a number of the other
// kind than a mask says, never zeros put in front of a zero, never a
// float's digits read as a number, never a length the column's kind rules
// out; and always a valid number. Held on what the command line writes.
void TestLeitura::cleaningNeverContradictsTheText()
{
    QFETCH(core::Tipo, kind);
    QByteArray records;
    for (const QByteArray &text : texts())
        records += quoted(text) + '\n';
    const Run result = run(QStringList{ "--csv", "--no-header", "--column", "1", "--encoding",
                                        "utf-8", "--add", "reparo,formatado" }
                                   + kindArguments(kind),
                           records);
    const QByteArrayList out = result.out.split('\n');
    QCOMPARE(out.size(), texts().size() + 1);

    static const QRegularExpression cpfMask(QStringLiteral("^\\d{3}\\.\\d{3}\\.\\d{3}-\\d{2}$"));
    static const QRegularExpression cnpjMask(
            QStringLiteral("^[0-9A-Za-z]{2}\\.[0-9A-Za-z]{3}\\.[0-9A-Za-z]{3}/[0-9A-Za-z]{4}-\\d{2}$"));
    static const QRegularExpression zeroFirst(QStringLiteral("^0\\d{0,12}$"));
    static const QRegularExpression decimal(QStringLiteral("^(\\d{1,14})[.,]00?$"));
    static const QRegularExpression scientific(
            QStringLiteral("^\\d([.,]\\d+)?[Ee]\\+?\\d+$"));
    for (qsizetype i = 0; i < texts().size(); ++i) {
        const QByteArray &text = texts()[i];
        const QByteArray record = quoted(text);
        const QByteArrayList fields = added(out[i], record.size(), 1).mid(0, 3);
        QCOMPARE(fields.size(), 3);
        const QByteArray repair = fields[1];
        const QByteArray formatted = fields[2];
        const QString shown = QStringLiteral("'%1': reparo '%2', formatado '%3'")
                                      .arg(QString::fromUtf8(text), QString::fromUtf8(repair),
                                           QString::fromUtf8(formatted));
        // The shapes allow spaces around, and nothing else.
        QByteArray bare = text;
        while (bare.startsWith(' '))
            bare.remove(0, 1);
        while (bare.endsWith(' '))
            bare.chop(1);
        const QString trimmed = QString::fromLatin1(bare);
        const QByteArray cleaned = QByteArray(formatted).replace('.', "").replace('/', "").replace('-', "");
        if (!formatted.isEmpty()) {
            const core::Resultado r = core::verificar(view(formatted));
            QVERIFY2(core::valido(r), qPrintable(shown));
            if (kind != core::Tipo::Auto)
                QVERIFY2((r == core::Resultado::CPFValido) == (kind == core::Tipo::CPF),
                         qPrintable(shown));
        }
        if (cpfMask.match(trimmed).hasMatch()) {
            QVERIFY2(repair.isEmpty(), qPrintable(shown));
            QVERIFY2(formatted.isEmpty() || formatted.size() == 14, qPrintable(shown));
        }
        if (cnpjMask.match(trimmed).hasMatch())
            QVERIFY2(repair.isEmpty(), qPrintable(shown));
        if (zeroFirst.match(trimmed).hasMatch())
            QVERIFY2(repair.isEmpty(), qPrintable(shown));
        if (scientific.match(trimmed).hasMatch())
            QVERIFY2(formatted.isEmpty(), qPrintable(shown));
        if (const QRegularExpressionMatch m = decimal.match(trimmed); m.hasMatch()) {
            // The number before the point, never the digits the point left.
            QVERIFY2(formatted.isEmpty() || cleaned.endsWith(m.captured(1).toUtf8()),
                     qPrintable(shown));
        }
    }
}

QTEST_GUILESS_MAIN(TestLeitura)
#include "tst_leitura.moc"
