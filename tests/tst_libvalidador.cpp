// SPDX-License-Identifier: MIT
// The C library as a program in another language calls it: each function
// against the rules' core it wraps, for every kind of column, on the shared
// table of texts (tests/data/texts.txt) among others; the batches in
// Arrow's layouts (32- and 64-bit offsets, a validity bitmap of a sliced
// array) against the one-text calls; the structs' sizes, both smaller and
// larger than the library's; malformed batches refused before anything is
// written; the same answers from many threads at once; and no memory
// allocated by any call.

#include "Rules.h"
#include "textosdeexemplo.h"

#include <validador.h>

#include <QFile>
#include <QTest>

#include <atomic>
#include <cstdlib>
#include <cstring>
#include <new>
#include <string>
#include <thread>
#include <vector>

namespace {

// Every allocation through operator new while counting is on. On ELF
// systems the library's own calls come here too, so a call that allocated
// would be seen; a DLL keeps its own, and the count is not taken there.
std::atomic<bool> counting{ false };
std::atomic<int> allocations{ 0 };

} // namespace

#if !defined(_WIN32)
void *operator new(std::size_t size)
{
    if (counting.load(std::memory_order_relaxed))
        allocations.fetch_add(1, std::memory_order_relaxed);
    if (void *p = std::malloc(size ? size : 1))
        return p;
    throw std::bad_alloc();
}

void operator delete(void *p) noexcept
{
    std::free(p);
}

void operator delete(void *p, std::size_t) noexcept
{
    std::free(p);
}
#endif

namespace {

std::string utf8(const QString &text)
{
    return text.toUtf8().toStdString();
}

// The shapes the cleaning columns are about, beside the sample texts.
const char *const shapedTexts[] = {
    "1234567890", // lost zeros: a CPF
    "191", // lost zeros: a CPF, or nothing in a CNPJ column
    "1222333000181", // lost zeros: a CNPJ
    "5632729532.0", // a decimal part, valid digit by digit
    "74452907881,00", // a decimal part
    "1,12223E+13", // scientific notation
    "h60kvj50ce9u40", // lower case
    "12.abc.345/01de-35", // the mask in lower case, valid
    "12ABC34501DE35", // alphanumeric
    "12ABC34501DE36", // alphanumeric, wrong check digit
    "075.481.345-26", // a masked CPF with a wrong check digit
    "11.222.333/0001-81", // a CNPJ in a CPF column
    "123.456.789-09", // a CPF in a CNPJ column
    "  123.456.789-09  ",
    "",
    "\xff\xfe 123.456.789-09",
    "abc",
    "7",
    "12345678909",
    "12345678900",
    "111.111.111-11",
    "00000000000000",
    "123456789012",
    "112223330001810",
    "CNPJ da empresa: 11.222.333/0001-81, ok?",
    "CPF n\xc3\xbamero: 123.456.789-09",
    "Documentacao11",
    "12.ABC.345/01DE-35 e 12345678909",
};

std::vector<std::string> allTexts()
{
    return std::vector<std::string>(std::begin(shapedTexts), std::end(shapedTexts));
}

// The shared table's texts, each line's escapes (\\, \xHH) turned back into
// bytes.
std::vector<std::string> tableTexts()
{
    std::vector<std::string> texts;
    QFile file(QStringLiteral(VALIDADOR_TEXTS));
    if (!file.open(QIODevice::ReadOnly))
        return texts;
    QByteArrayList lines = file.readAll().split('\n');
    lines.removeLast();
    for (const QByteArray &line : lines) {
        if (line.startsWith('#'))
            continue;
        std::string text;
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
        texts.push_back(text);
    }
    return texts;
}

constexpr int kinds[] = { VALIDADOR_TIPO_AUTO, VALIDADOR_TIPO_CPF, VALIDADOR_TIPO_CNPJ };

std::string fixed(const char *field, std::size_t width)
{
    return std::string(field, strnlen(field, width));
}

// An Arrow column of texts, some missing, with either offsets' width and a
// bitmap that starts `shift` bits into its first byte.
struct ArrowColumn
{
    std::string data;
    std::vector<std::int32_t> offsets32;
    std::vector<std::int64_t> offsets64;
    std::vector<std::uint8_t> bitmap;
    std::vector<bool> present;

    ArrowColumn(const std::vector<std::string> &texts, std::size_t shift, bool someMissing)
    {
        bitmap.assign((texts.size() + shift) / 8 + 1, 0);
        offsets32.push_back(0);
        offsets64.push_back(0);
        for (std::size_t i = 0; i < texts.size(); ++i) {
            const bool there = !someMissing || i % 5 != 2;
            present.push_back(there);
            if (there) {
                data += texts[i];
                const std::size_t bit = shift + i;
                bitmap[bit / 8] |= std::uint8_t(1u << (bit % 8));
            }
            offsets32.push_back(std::int32_t(data.size()));
            offsets64.push_back(std::int64_t(data.size()));
        }
    }

    validador_textos view(bool wide, std::size_t shift, bool withBitmap) const
    {
        validador_textos t{};
        t.tamanho = sizeof t;
        t.n = present.size();
        t.dados = data.data();
        if (wide)
            t.deslocamentos64 = offsets64.data();
        else
            t.deslocamentos32 = offsets32.data();
        t.validade = withBitmap ? bitmap.data() : nullptr;
        t.inicio_da_validade = shift;
        return t;
    }
};

struct Batch
{
    explicit Batch(std::size_t n)
        : respostas(n), motivos(n), alfanumericos(n), reparos(n * 14), formatados(n * 18), zeros(n * 14)
    {
        out.tamanho = sizeof out;
        out.respostas = respostas.data();
        out.motivos = motivos.data();
        out.alfanumericos = alfanumericos.data();
        out.reparos = reparos.data();
        out.formatados = formatados.data();
        out.zeros = zeros.data();
    }
    std::vector<std::uint8_t> respostas, motivos, alfanumericos;
    std::vector<char> reparos, formatados, zeros;
    validador_explicacoes out{};
};

} // namespace

class TstLibValidador : public QObject
{
    Q_OBJECT

private slots:
    void oneText_data();
    void oneText();
    void explanation_data();
    void explanation();
    void theSharedTable_data();
    void theSharedTable();
    void constants();
    void structSizes();
    void batches_data();
    void batches();
    void malformedBatches_data();
    void malformedBatches();
    void threads();
    void noAllocation();
    void versionAndKernel();
};

void TstLibValidador::oneText_data()
{
    addSampleTexts();
}

void TstLibValidador::oneText()
{
    QFETCH(QString, text);
    const std::string bytes = utf8(text);
    QCOMPARE(int(validador_verificar(bytes.data(), bytes.size())), int(core::verificar(bytes)));
    const std::u16string units(reinterpret_cast<const char16_t *>(text.utf16()), std::size_t(text.size()));
    QCOMPARE(int(validador_verificar_utf16(reinterpret_cast<const uint16_t *>(units.data()), units.size())),
             int(core::verificar(units)));
    QCOMPARE(int(validador_verificar(nullptr, 0)), int(VALIDADOR_SEM_DIGITO));
    QCOMPARE(int(validador_verificar_utf16(nullptr, 0)), int(VALIDADOR_SEM_DIGITO));
}

void TstLibValidador::explanation_data()
{
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<int>("kind");
    const char *const kindNames[] = { "auto", "cpf", "cnpj" };
    for (const std::string &text : allTexts()) {
        for (int kind : kinds) {
            QTest::addRow("%s as %s", QByteArray::fromStdString(text).toPercentEncoding(" ./-,").constData(),
                          kindNames[kind])
                    << QByteArray::fromStdString(text) << kind;
        }
    }
}

void TstLibValidador::explanation()
{
    QFETCH(QByteArray, text);
    QFETCH(int, kind);
    const std::string_view bytes(text.constData(), std::size_t(text.size()));
    const core::Explicacao e = core::explicar(bytes, core::Tipo(kind));

    validador_explicacao x;
    std::memset(&x, 0x5a, sizeof x);
    x.tamanho = sizeof x;
    QCOMPARE(validador_explicar(text.constData(), bytes.size(), kind, &x), VALIDADOR_OK);
    QCOMPARE(x.tamanho, sizeof x);
    QCOMPARE(x.resultado, int(e.resultado));
    QCOMPARE(x.resultado, int(validador_verificar(text.constData(), bytes.size())));
    QCOMPARE(x.valido, core::valido(e.resultado) ? 1 : 0);
    QCOMPARE(x.motivo, int(e.motivo));
    QCOMPARE(x.alfanumerico, e.alfanumerico ? 1 : 0);
    const int expectedKind = e.resultado == core::Resultado::SemDigito ? VALIDADOR_TIPO_AUTO
            : e.resultado == core::Resultado::CPFValido || e.resultado == core::Resultado::CPFInvalido
            ? VALIDADOR_TIPO_CPF
            : VALIDADOR_TIPO_CNPJ;
    QCOMPARE(x.tipo, expectedKind);
    QCOMPARE(std::string(x.titulo), std::string(core::titulo(e.resultado)));
    QCOMPARE(std::string(x.palavras), std::string(core::palavras(e.motivo)));
    QCOMPARE(x.codigo == nullptr, e.motivo == core::Motivo::Nenhum);
    QCOMPARE(std::string(x.reparo), std::string(e.reparado()));
    char masked[18];
    QCOMPARE(std::string(x.formatado), std::string(masked, core::formatado(e, masked)));
    QCOMPARE(std::string(x.zeros),
             core::valido(e.resultado) ? std::string() : std::string(e.zerosAEsquerda()));
    QCOMPARE(std::string(x.numero), std::string(e.numero()));
}

void TstLibValidador::theSharedTable_data()
{
    QTest::addColumn<int>("kind");
    QTest::newRow("either kind") << int(VALIDADOR_TIPO_AUTO);
    QTest::newRow("a cpf column") << int(VALIDADOR_TIPO_CPF);
    QTest::newRow("a cnpj column") << int(VALIDADOR_TIPO_CNPJ);
}

// Every text of the table, one at a time and as one batch, as the core
// explains it (which the command line's modes are held to in tst_leitura).
void TstLibValidador::theSharedTable()
{
    QFETCH(int, kind);
    const std::vector<std::string> texts = tableTexts();
    QVERIFY2(texts.size() > 3000, "tests/data/texts.txt was not read");
    const ArrowColumn column(texts, 0, false);
    const validador_textos view = column.view(true, 0, false);
    Batch batch(texts.size());
    QCOMPARE(validador_explicar_lote(&view, kind, &batch.out), VALIDADOR_OK);
    for (std::size_t i = 0; i < texts.size(); ++i) {
        const std::string &text = texts[i];
        const core::Explicacao e = core::explicar(text, core::Tipo(kind));
        char masked[18];
        const std::string formatted(masked, core::formatado(e, masked));
        validador_explicacao x;
        x.tamanho = sizeof x;
        QCOMPARE(validador_explicar(text.data(), text.size(), kind, &x), VALIDADOR_OK);
        const QByteArray shown = QByteArray::fromStdString(text).toPercentEncoding(" ./-,");
        QVERIFY2(x.resultado == int(e.resultado) && x.motivo == int(e.motivo), shown);
        QVERIFY2(std::string(x.reparo) == e.reparado() && std::string(x.formatado) == formatted,
                 shown);
        QVERIFY2(int(batch.respostas[i]) == x.resultado && int(batch.motivos[i]) == x.motivo, shown);
        QVERIFY2(fixed(&batch.reparos[i * 14], 14) == x.reparo, shown);
        QVERIFY2(fixed(&batch.formatados[i * 18], 18) == x.formatado, shown);
        QVERIFY2(fixed(&batch.zeros[i * 14], 14) == x.zeros, shown);
    }
}

void TstLibValidador::constants()
{
    const char *const captions[] = { "Erro", "CPF Verdadeiro", "CPF Falso", "CNPJ Verdadeiro", "CNPJ Falso" };
    for (int r = 0; r < 5; ++r)
        QCOMPARE(std::string(validador_titulo(r)), std::string(captions[r]));
    QCOMPARE(validador_titulo(5), nullptr);
    QCOMPARE(validador_titulo(-1), nullptr);
    QCOMPARE(validador_titulo(VALIDADOR_AUSENTE), nullptr);

    // The words and codes the command line's --csv --add and --json write.
    const char *const words[] = { "", "sem dígitos", "poucos dígitos", "tamanho de CNPJ",
                                  "dígitos repetidos", "dígitos verificadores", "notação científica",
                                  "casa decimal", "letras minúsculas", "outro tipo" };
    const char *const codes[] = { nullptr, "no-digits", "too-few-digits", "cnpj-length",
                                  "repeated-digits", "check-digits", "scientific-notation",
                                  "decimal-part", "lower-case", "other-kind" };
    for (int m = 0; m < int(std::size(words)); ++m) {
        QCOMPARE(std::string(validador_palavras(m)), std::string(words[m]));
        if (codes[m])
            QCOMPARE(std::string(validador_codigo(m)), std::string(codes[m]));
        else
            QCOMPARE(validador_codigo(m), nullptr);
    }
    QCOMPARE(validador_palavras(int(std::size(words))), nullptr);
    QCOMPARE(validador_codigo(VALIDADOR_MOTIVO_AUSENTE), nullptr);
    QCOMPARE(std::string(validador_nome_do_tipo(VALIDADOR_TIPO_CPF)), std::string("CPF"));
    QCOMPARE(std::string(validador_nome_do_tipo(VALIDADOR_TIPO_CNPJ)), std::string("CNPJ"));
    QCOMPARE(validador_nome_do_tipo(VALIDADOR_TIPO_AUTO), nullptr);
}

void TstLibValidador::structSizes()
{
    const char text[] = "1234567890";
    // A caller built against a later release, whose struct has grown: what
    // lies past this release's fields is left alone.
    struct Later
    {
        validador_explicacao known;
        char added[32];
    } later;
    std::memset(&later, 0x5a, sizeof later);
    later.known.tamanho = sizeof later;
    QCOMPARE(validador_explicar(text, 10, VALIDADOR_TIPO_AUTO, &later.known), VALIDADOR_OK);
    QCOMPARE(later.known.tamanho, sizeof later);
    QCOMPARE(std::string(later.known.reparo), std::string("01234567890"));
    for (char c : later.added)
        QCOMPARE(int(c), 0x5a);

    // Smaller than any release's, a kind that is none, no struct, no text:
    // refused, nothing written.
    validador_explicacao x;
    std::memset(&x, 0x5a, sizeof x);
    x.tamanho = sizeof x - 1;
    QCOMPARE(validador_explicar(text, 10, VALIDADOR_TIPO_AUTO, &x), VALIDADOR_ERRO_ARGUMENTO);
    QCOMPARE(x.resultado, 0x5a5a5a5a);
    x.tamanho = sizeof x;
    QCOMPARE(validador_explicar(text, 10, 3, &x), VALIDADOR_ERRO_ARGUMENTO);
    QCOMPARE(validador_explicar(text, 10, -1, &x), VALIDADOR_ERRO_ARGUMENTO);
    QCOMPARE(validador_explicar(nullptr, 10, VALIDADOR_TIPO_AUTO, &x), VALIDADOR_ERRO_ARGUMENTO);
    QCOMPARE(x.resultado, 0x5a5a5a5a);
    QCOMPARE(validador_explicar(text, 10, VALIDADOR_TIPO_AUTO, nullptr), VALIDADOR_ERRO_ARGUMENTO);
    QCOMPARE(validador_explicar(nullptr, 0, VALIDADOR_TIPO_AUTO, &x), VALIDADOR_OK);
    QCOMPARE(x.resultado, int(VALIDADOR_SEM_DIGITO));

    // The batches' structs too.
    const std::int32_t offsets[] = { 0, 10 };
    validador_textos t{};
    t.tamanho = sizeof t - 1;
    t.n = 1;
    t.dados = text;
    t.deslocamentos32 = offsets;
    std::uint8_t answer = 0x5a;
    QCOMPARE(validador_verificar_lote(&t, &answer), VALIDADOR_ERRO_ARGUMENTO);
    QCOMPARE(validador_verificar_lote(nullptr, &answer), VALIDADOR_ERRO_ARGUMENTO);
    t.tamanho = sizeof t;
    QCOMPARE(validador_verificar_lote(&t, nullptr), VALIDADOR_ERRO_ARGUMENTO);
    QCOMPARE(int(answer), 0x5a);
    validador_explicacoes out{};
    out.tamanho = sizeof out - 1;
    out.respostas = &answer;
    QCOMPARE(validador_explicar_lote(&t, VALIDADOR_TIPO_AUTO, &out), VALIDADOR_ERRO_ARGUMENTO);
    out.tamanho = sizeof out;
    QCOMPARE(validador_explicar_lote(&t, 7, &out), VALIDADOR_ERRO_ARGUMENTO);
    QCOMPARE(int(answer), 0x5a);
    QCOMPARE(validador_verificar_lote(&t, &answer), VALIDADOR_OK);
    QCOMPARE(int(answer), int(VALIDADOR_CPF_INVALIDO));
}

void TstLibValidador::batches_data()
{
    QTest::addColumn<bool>("wide");
    QTest::addColumn<int>("shift");
    QTest::addColumn<bool>("someMissing");
    QTest::addColumn<int>("kind");
    for (int kind : kinds) {
        const char *const name = kind == VALIDADOR_TIPO_AUTO ? "auto" : kind == VALIDADOR_TIPO_CPF ? "cpf" : "cnpj";
        QTest::addRow("32-bit offsets, none missing, %s", name) << false << 0 << false << kind;
        QTest::addRow("32-bit offsets, some missing, %s", name) << false << 0 << true << kind;
        QTest::addRow("64-bit offsets, some missing, sliced bitmap, %s", name) << true << 3 << true << kind;
        QTest::addRow("64-bit offsets, none missing, sliced bitmap, %s", name) << true << 7 << false << kind;
    }
}

void TstLibValidador::batches()
{
    QFETCH(bool, wide);
    QFETCH(int, shift);
    QFETCH(bool, someMissing);
    QFETCH(int, kind);
    // Longer than a run of the core's, with a tail.
    std::vector<std::string> texts;
    while (texts.size() < 200) {
        for (const std::string &text : allTexts())
            texts.push_back(text);
    }
    const ArrowColumn column(texts, std::size_t(shift), someMissing);
    const validador_textos view = column.view(wide, std::size_t(shift), someMissing || shift != 0);

    std::vector<std::uint8_t> answers(texts.size(), 0x5a);
    QCOMPARE(validador_verificar_lote(&view, answers.data()), VALIDADOR_OK);
    Batch batch(texts.size());
    QCOMPARE(validador_explicar_lote(&view, kind, &batch.out), VALIDADOR_OK);
    // Only the answers and the mask form wanted: the rest stays untouched.
    Batch some(texts.size());
    std::memset(some.reparos.data(), 0x5a, some.reparos.size());
    some.out.motivos = nullptr;
    some.out.alfanumericos = nullptr;
    some.out.reparos = nullptr;
    some.out.zeros = nullptr;
    QCOMPARE(validador_explicar_lote(&view, kind, &some.out), VALIDADOR_OK);

    for (std::size_t i = 0; i < texts.size(); ++i) {
        const QByteArray tag = QByteArray::number(qulonglong(i));
        if (!column.present[i]) {
            QCOMPARE(int(answers[i]), int(VALIDADOR_AUSENTE));
            QCOMPARE(int(batch.respostas[i]), int(VALIDADOR_AUSENTE));
            QCOMPARE(int(batch.motivos[i]), int(VALIDADOR_MOTIVO_AUSENTE));
            QCOMPARE(fixed(&batch.reparos[i * 14], 14), std::string());
            QCOMPARE(fixed(&batch.formatados[i * 18], 18), std::string());
            continue;
        }
        validador_explicacao x;
        x.tamanho = sizeof x;
        QCOMPARE(validador_explicar(texts[i].data(), texts[i].size(), kind, &x), VALIDADOR_OK);
        QVERIFY2(int(answers[i]) == x.resultado, tag);
        QVERIFY2(int(batch.respostas[i]) == x.resultado, tag);
        QVERIFY2(int(batch.motivos[i]) == x.motivo, tag);
        QVERIFY2(int(batch.alfanumericos[i]) == x.alfanumerico, tag);
        QCOMPARE(fixed(&batch.reparos[i * 14], 14), std::string(x.reparo));
        QCOMPARE(fixed(&batch.formatados[i * 18], 18), std::string(x.formatado));
        QCOMPARE(fixed(&batch.zeros[i * 14], 14), std::string(x.zeros));
        // Padded with NULs to the width, as NumPy's fixed-width strings are.
        for (std::size_t j = std::strlen(x.formatado); j < 18; ++j)
            QCOMPARE(int(batch.formatados[i * 18 + j]), 0);
        QCOMPARE(int(some.respostas[i]), x.resultado);
        QCOMPARE(fixed(&some.formatados[i * 18], 18), std::string(x.formatado));
    }
    for (char c : some.reparos)
        QCOMPARE(int(c), 0x5a);
}

void TstLibValidador::malformedBatches_data()
{
    QTest::addColumn<QList<qint64>>("offsets");
    QTest::addColumn<bool>("noData");
    QTest::addColumn<int>("status");
    QTest::newRow("well formed") << QList<qint64>{ 0, 3, 3, 6 } << false << VALIDADOR_OK;
    QTest::newRow("starting past zero") << QList<qint64>{ 2, 3, 6, 6 } << false << VALIDADOR_OK;
    QTest::newRow("going down at the end")
            << QList<qint64>{ 0, 3, 6, 5 } << false << VALIDADOR_ERRO_DESLOCAMENTOS;
    QTest::newRow("going down in the middle")
            << QList<qint64>{ 0, 4, 3, 6 } << false << VALIDADOR_ERRO_DESLOCAMENTOS;
    QTest::newRow("starting below zero")
            << QList<qint64>{ -1, 3, 3, 6 } << false << VALIDADOR_ERRO_DESLOCAMENTOS;
    QTest::newRow("texts without data") << QList<qint64>{ 0, 3, 3, 6 } << true << VALIDADOR_ERRO_ARGUMENTO;
    QTest::newRow("only empty texts, without data") << QList<qint64>{ 0, 0, 0, 0 } << true << VALIDADOR_OK;
}

void TstLibValidador::malformedBatches()
{
    QFETCH(QList<qint64>, offsets);
    QFETCH(bool, noData);
    QFETCH(int, status);
    const char data[] = "191abc191";
    const std::vector<std::int64_t> wide(offsets.begin(), offsets.end());
    const std::vector<std::int32_t> narrow(offsets.begin(), offsets.end());
    for (bool useWide : { false, true }) {
        validador_textos t{};
        t.tamanho = sizeof t;
        t.n = wide.size() - 1;
        t.dados = noData ? nullptr : data;
        if (useWide)
            t.deslocamentos64 = wide.data();
        else
            t.deslocamentos32 = narrow.data();
        std::uint8_t answers[3] = { 0x5a, 0x5a, 0x5a };
        QCOMPARE(validador_verificar_lote(&t, answers), status);
        Batch batch(3);
        std::memset(batch.respostas.data(), 0x5a, 3);
        QCOMPARE(validador_explicar_lote(&t, VALIDADOR_TIPO_AUTO, &batch.out), status);
        if (status != VALIDADOR_OK) {
            for (int i = 0; i < 3; ++i) {
                QCOMPARE(int(answers[i]), 0x5a);
                QCOMPARE(int(batch.respostas[i]), 0x5a);
            }
        }
        // Both offsets, or neither: which is meant cannot be told.
        t.deslocamentos32 = narrow.data();
        t.deslocamentos64 = wide.data();
        QCOMPARE(validador_verificar_lote(&t, answers), VALIDADOR_ERRO_ARGUMENTO);
        t.deslocamentos32 = nullptr;
        t.deslocamentos64 = nullptr;
        QCOMPARE(validador_verificar_lote(&t, answers), VALIDADOR_ERRO_ARGUMENTO);
    }
}

void TstLibValidador::threads()
{
    std::vector<std::string> texts;
    while (texts.size() < 5000) {
        for (const std::string &text : allTexts())
            texts.push_back(text);
    }
    const ArrowColumn column(texts, 0, true);
    const validador_textos view = column.view(false, 0, true);
    Batch expected(texts.size());
    QCOMPARE(validador_explicar_lote(&view, VALIDADOR_TIPO_CPF, &expected.out), VALIDADOR_OK);

    constexpr int Threads = 8;
    std::vector<Batch> results;
    for (int t = 0; t < Threads; ++t)
        results.emplace_back(texts.size());
    std::atomic<int> ready{ 0 };
    std::vector<std::thread> workers;
    for (int t = 0; t < Threads; ++t) {
        workers.emplace_back([&, t] {
            // All start together, so that the calls overlap.
            ready.fetch_add(1);
            while (ready.load() < Threads)
                std::this_thread::yield();
            for (int round = 0; round < 20; ++round)
                validador_explicar_lote(&view, VALIDADOR_TIPO_CPF, &results[std::size_t(t)].out);
        });
    }
    for (std::thread &worker : workers)
        worker.join();
    for (const Batch &result : results) {
        QVERIFY(result.respostas == expected.respostas);
        QVERIFY(result.motivos == expected.motivos);
        QVERIFY(result.reparos == expected.reparos);
        QVERIFY(result.formatados == expected.formatados);
    }
}

void TstLibValidador::noAllocation()
{
#if defined(_WIN32)
    QSKIP("A DLL's allocations do not come through the program's operator new");
#endif
    std::vector<std::string> texts;
    for (const std::string &text : allTexts())
        texts.push_back(text);
    const ArrowColumn column(texts, 1, true);
    const validador_textos view = column.view(true, 1, true);
    Batch batch(texts.size());
    std::vector<std::uint8_t> answers(texts.size());
    validador_explicacao x;
    x.tamanho = sizeof x;
    // The first check picks the kernel; that too must not allocate.
    counting = true;
    validador_kernel();
    validador_verificar_lote(&view, answers.data());
    validador_explicar_lote(&view, VALIDADOR_TIPO_AUTO, &batch.out);
    for (const std::string &text : texts) {
        validador_verificar(text.data(), text.size());
        validador_explicar(text.data(), text.size(), VALIDADOR_TIPO_CNPJ, &x);
    }
    counting = false;
    QCOMPARE(allocations.load(), 0);
    // The count itself works: an allocation here is seen.
    counting = true;
    std::vector<int> *seen = new std::vector<int>(1);
    counting = false;
    delete seen;
    QVERIFY(allocations.load() > 0);
}

void TstLibValidador::versionAndKernel()
{
    QCOMPARE(std::string(validador_versao()), std::string(VALIDADOR_VERSION));
    const QStringList parts = QString::fromLatin1(VALIDADOR_VERSION).split(u'.');
    QCOMPARE(validador_versao_numero(),
             (parts[0].toUInt() << 16) | (parts[1].toUInt() << 8) | parts[2].toUInt());
    const std::string kernel = validador_kernel();
    QVERIFY2(kernel == "scalar" || kernel == "ssse3", kernel.c_str());
}

QTEST_APPLESS_MAIN(TstLibValidador)
#include "tst_libvalidador.moc"
