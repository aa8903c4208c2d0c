// SPDX-License-Identifier: MIT
// The rules' one-pass answer, for UTF-16 and for UTF-8, on every kernel this
// processor has, against the steps it stands for (digits, CPF, CNPJ,
// alphanumeric CNPJ) and against the scalar kernel, over random texts of
// every length around those that are read in blocks; and the reasons that
// explicar gives on each kernel, with the zeros a spreadsheet may have
// dropped, the repairs of a spreadsheet's damage, and the characters each
// answer was reached on.

#include "Dispatch.h"
#include "Rules.h"
#include "dokvprobe.h"

#include <QRandomGenerator>
#include <QTest>

#include <string>
#include <utility>
#include <vector>

Q_DECLARE_METATYPE(core::Resultado)
Q_DECLARE_METATYPE(core::Motivo)
Q_DECLARE_METATYPE(core::Tipo)

namespace core {

// Readable failures from QCOMPARE.
char *toString(Resultado r)
{
    return qstrdup(QByteArray(titulo(r).data(), qsizetype(titulo(r).size())).constData());
}

char *toString(Motivo m)
{
    static const char *const names[] = {
        "Nenhum",           "SemDigitos",           "PoucosDigitos",     "TamanhoDeCnpj",
        "DigitosRepetidos", "DigitosVerificadores", "NotacaoCientifica", "CasaDecimal",
        "LetrasMinusculas", "OutroTipo",
    };
    static_assert(std::size(names) == motivos);
    return qstrdup(names[int(m)]);
}

} // namespace core

namespace {

// The answer put together from the component's steps, as the rules state it.
Regras::Resultado fromTheSteps(const QString &text)
{
    using Regras::Resultado;
    const QString digits = TDOKVProbe::ExtrairDigitos(text);
    if (digits.isEmpty())
        return Resultado::SemDigito;
    const bool cpf = digits.size() <= 11;
    if (cpf ? TDOKVProbe::ValidarCPF(digits) : TDOKVProbe::ValidarCNPJ(digits))
        return cpf ? Resultado::CPFValido : Resultado::CNPJValido;
    if (const std::optional<bool> found = TDOKVProbe::ValidarCNPJAlfanumerico(text))
        return *found ? Resultado::CNPJValido : Resultado::CNPJInvalido;
    return cpf ? Resultado::CPFInvalido : Resultado::CNPJInvalido;
}

// The check digit as the rules are usually stated: weights from 2 up, from
// the right, the CNPJ's starting again at 2 after 9; a remainder below 2
// gives 0. Each character counts as its code minus 48.
QChar usualCheckDigit(const QString &chars, bool cpf)
{
    int sum = 0;
    int weight = 2;
    for (qsizetype i = chars.size() - 1; i >= 0; --i) {
        sum += weight * (chars[i].unicode() - 48);
        weight = !cpf && weight == 9 ? 2 : weight + 1;
    }
    const int remainder = sum % 11;
    return QChar(u'0' + (remainder < 2 ? 0 : 11 - remainder));
}

// A CPF, a CNPJ or an alphanumeric CNPJ, with its right check digits half of
// the time, bare or in its mask, the mask at times in lowercase.
QString randomNumber(QRandomGenerator &random)
{
    static const QString alphabet = QStringLiteral("0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ");
    const int kind = random.bounded(3);
    const bool cpf = kind == 0;
    QString number;
    for (int i = 0; i < (cpf ? 9 : 12); ++i)
        number += alphabet[random.bounded(kind == 2 ? 36 : 10)];
    number += usualCheckDigit(number, cpf);
    number += usualCheckDigit(number, cpf);
    if (random.bounded(2))
        number[number.size() - 1 - random.bounded(2)] = QChar(u'0' + random.bounded(10));
    if (random.bounded(2)) {
        if (cpf)
            number = number.left(3) + u'.' + number.mid(3, 3) + u'.' + number.mid(6, 3) + u'-'
                    + number.mid(9);
        else
            number = number.left(2) + u'.' + number.mid(2, 3) + u'.' + number.mid(5, 3) + u'/'
                    + number.mid(8, 4) + u'-' + number.mid(12);
        if (random.bounded(4) == 0)
            number = number.toLower();
    }
    return number;
}

// A number, one of the usual examples, or nothing, then characters of every
// kind that matters put in anywhere until the text has the length.
QString randomText(QRandomGenerator &random, int length)
{
    static const QString pieces[] = {
        QStringLiteral("123.456.789-09"),     QStringLiteral("12345678909"),
        QStringLiteral("11.222.333/0001-81"), QStringLiteral("11222333000181"),
        QStringLiteral("12.ABC.345/01DE-35"), QStringLiteral("12ABC34501DE35"),
        QStringLiteral("12.abc.345/01de-35"), QStringLiteral("111.111.111-11"),
        QStringLiteral("00000000000000"),     QStringLiteral("AAAAAAAAAAAA45"),
        QStringLiteral("74452907881.0"),      QStringLiteral("1,12223E+13"),
        QStringLiteral(" 191,00 "),           QStringLiteral("10000000091"),
    };
    static const QString alphabet = QStringLiteral(
            "0123456789012345678901234567890123456789ABCZabcz./- :\u00e9\uff11\u0661\0");
    QString text;
    switch (random.bounded(3)) {
    case 0:
        text = pieces[random.bounded(int(std::size(pieces)))];
        break;
    case 1:
        text = randomNumber(random);
        break;
    default:
        break;
    }
    while (text.size() < length) {
        const QChar c = alphabet[random.bounded(int(alphabet.size()))];
        text.insert(random.bounded(int(text.size()) + 1), c);
    }
    // Change one character at times, so that check digits fail.
    if (!text.isEmpty() && random.bounded(2))
        text[random.bounded(int(text.size()))] = alphabet[random.bounded(int(alphabet.size()))];
    return text.left(length);
}

// Bytes of any value, ASCII's digits, letters and separators most often,
// around a number at times: NUL, invalid UTF-8, lone high bytes.
std::string randomBytes(QRandomGenerator &random, int length)
{
    static const char common[] = "0123456789012345678901234567890123456789AZaz./-:";
    static const char *const damaged[] = { "74452907881.0", "191,00", "1E+13", "2,5e7", "191" };
    std::string bytes;
    if (random.bounded(3) == 0)
        bytes = randomNumber(random).toStdString();
    else if (random.bounded(4) == 0)
        bytes = damaged[random.bounded(int(std::size(damaged)))];
    while (int(bytes.size()) < length) {
        const char c = random.bounded(4) ? common[random.bounded(int(sizeof common) - 1)]
                                         : char(random.bounded(256));
        bytes.insert(bytes.begin() + random.bounded(int(bytes.size()) + 1), c);
    }
    bytes.resize(size_t(length));
    return bytes;
}

// Numbers, words and separators one after another, glued by a character
// that cuts them apart or joins them into one run: long texts whose
// candidates stand anywhere, across the blocks a kernel reads.
std::string randomWords(QRandomGenerator &random, int length)
{
    static const char *const words[] = { "CPF",  "CNPJ:", "Maria", "n\xc3\xa3o", "12345",
                                         "-./-", "0",     "AB",    "x",          "2024-01-15" };
    static const char glue[] = " ;.-/Aa0\t\xc3\xa9";
    std::string text;
    while (int(text.size()) < length) {
        if (random.bounded(2))
            text += randomNumber(random).toStdString();
        else
            text += words[random.bounded(int(std::size(words)))];
        text += glue[random.bounded(int(sizeof glue) - 1)];
    }
    text.resize(size_t(length));
    return text;
}

QByteArray bytesOf(std::string_view s)
{
    return QByteArray(s.data(), qsizetype(s.size()));
}

QByteArray zerosOf(const core::Explicacao &e)
{
    return bytesOf(e.zerosAEsquerda());
}

void addKernelRows(std::initializer_list<int> lengths)
{
    for (std::string_view kernel : core::kernels()) {
        for (int length : lengths) {
            QTest::addRow("%.*s, %d units", int(kernel.size()), kernel.data(), length)
                    << QByteArray(kernel.data(), qsizetype(kernel.size())) << length;
        }
    }
}

// The ways to explain a text whose answer is known, which the command line
// takes for the usual numbers, against the long way.
void compareShortcuts(std::string_view text, core::Tipo kind)
{
    const core::Explicacao e = core::explicar(text, kind);
    const core::Explicacao shortcut = core::valido(e.resultado)
            ? core::explicarValido(text, e.resultado, true, kind)
            : core::explicarSemNumero(text, e.resultado, kind);
    QCOMPARE(shortcut.resultado, e.resultado);
    QCOMPARE(shortcut.motivo, e.motivo);
    QCOMPARE(bytesOf(shortcut.reparado()), bytesOf(e.reparado()));
    char mine[18];
    char theirs[18];
    const std::size_t n = core::formatado(e, theirs);
    QCOMPARE(bytesOf({ mine, core::formatado(shortcut, mine) }), bytesOf({ theirs, n }));
}

} // namespace

class TestRegras : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void cleanup();

    void onePassAgreesWithTheSteps_data();
    void onePassAgreesWithTheSteps();
    void bytesAgreeWithTheScalarKernel_data();
    void bytesAgreeWithTheScalarKernel();
    void longTextsAgreeWithTheScalarKernel_data();
    void longTextsAgreeWithTheScalarKernel();
    void runsOfTextsAgreeWithTheScalarKernel_data();
    void runsOfTextsAgreeWithTheScalarKernel();

    void explicar_data();
    void explicar();
    void repairs_data();
    void repairs();
    void characters_data();
    void characters();
    void kinds_data();
    void kinds();
    void formatado_data();
    void formatado();
};

void TestRegras::cleanup()
{
    core::useKernel({});
}

void TestRegras::onePassAgreesWithTheSteps_data()
{
    QTest::addColumn<QByteArray>("kernel");
    QTest::addColumn<int>("length");
    addKernelRows(
            { 0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 11, 14, 15, 16, 17, 18, 23, 24, 31, 32, 33, 40, 64 });
}

void TestRegras::onePassAgreesWithTheSteps()
{
    QFETCH(QByteArray, kernel);
    QFETCH(int, length);
    QRandomGenerator random(quint32(length) * 7919u + 1u);
    for (int n = 0; n < 20'000; ++n) {
        const QString text = randomText(random, length);
        const QByteArray utf8 = text.toUtf8();
        QVERIFY(core::useKernel("scalar"));
        const Regras::Resultado expected = fromTheSteps(text);
        const QString digits = TDOKVProbe::ExtrairDigitos(text);

        QVERIFY(core::useKernel(kernel.toStdString()));
        if (Regras::verificar(QStringView(text)) != expected)
            QFAIL(qPrintable(QStringLiteral("UTF-16 \"%1\"").arg(text)));
        // The same characters in UTF-8: other lengths, the same answer.
        if (Regras::verificar(QByteArrayView(utf8)) != expected)
            QFAIL(qPrintable(QStringLiteral("UTF-8 \"%1\"").arg(text)));
        if (core::explicar(std::string_view(utf8.data(), size_t(utf8.size()))).resultado
            != expected)
            QFAIL(qPrintable(QStringLiteral("explicar \"%1\"").arg(text)));
        if (TDOKVProbe::ExtrairDigitos(text) != digits)
            QFAIL(qPrintable(QStringLiteral("digits of \"%1\"").arg(text)));
    }
}

void TestRegras::bytesAgreeWithTheScalarKernel_data()
{
    QTest::addColumn<QByteArray>("kernel");
    QTest::addColumn<int>("length");
    addKernelRows({ 0,  1,  2,  3,  4,  5,  6,  7,  8,  9,  10, 11, 12,
                    13, 14, 15, 16, 17, 18, 19, 24, 31, 32, 33, 40 });
}

namespace {

// Each kernel's verificar and explicar give the scalar kernel's answer and
// reason, and each byte taken as one UTF-16 unit gets that answer too.
bool agreesWithTheScalarKernel(const QByteArray &kernel, const std::string &bytes)
{
    std::u16string widened(bytes.size(), u'\0');
    for (size_t i = 0; i < bytes.size(); ++i)
        widened[i] = char16_t(static_cast<unsigned char>(bytes[i]));
    core::useKernel("scalar");
    const core::Explicacao expected = core::explicar(bytes);

    core::useKernel(kernel.toStdString());
    const core::Explicacao e = core::explicar(bytes);
    return core::verificar(bytes) == expected.resultado
            && core::verificar(widened) == expected.resultado && e.resultado == expected.resultado
            && e.motivo == expected.motivo && e.alfanumerico == expected.alfanumerico
            && zerosOf(e) == zerosOf(expected) && e.reparado() == expected.reparado()
            && e.numero() == expected.numero();
}

} // namespace

void TestRegras::bytesAgreeWithTheScalarKernel()
{
    QFETCH(QByteArray, kernel);
    QFETCH(int, length);
    QRandomGenerator random(quint32(length) * 104729u + 3u);
    for (int n = 0; n < 20'000; ++n) {
        const std::string bytes = randomBytes(random, length);
        if (!agreesWithTheScalarKernel(kernel, bytes))
            QFAIL(QByteArray::fromStdString(bytes).toPercentEncoding().constData());
    }
}

void TestRegras::longTextsAgreeWithTheScalarKernel_data()
{
    QTest::addColumn<QByteArray>("kernel");
    QTest::addColumn<int>("length");
    addKernelRows({ 33, 47, 48, 49, 63, 64, 65, 95, 96, 97, 200, 1000 });
}

void TestRegras::longTextsAgreeWithTheScalarKernel()
{
    QFETCH(QByteArray, kernel);
    QFETCH(int, length);
    QRandomGenerator random(quint32(length) * 15485863u + 5u);
    for (int n = 0; n < 5'000; ++n) {
        const std::string text = randomWords(random, length);
        if (!agreesWithTheScalarKernel(kernel, text))
            QFAIL(QByteArray::fromStdString(text).toPercentEncoding().constData());
    }
}

void TestRegras::runsOfTextsAgreeWithTheScalarKernel_data()
{
    QTest::addColumn<QByteArray>("kernel");
    QTest::addColumn<int>("length");
    // The longest text of a run: every length a run mixes, short and long.
    addKernelRows({ 7, 16, 40, 200 });
}

// The entry that takes a whole run of texts, as the command line hands it
// lines: each answer that of the text on its own, whatever lengths stand
// next to each other, with the texts back to back in one block as lines are.
void TestRegras::runsOfTextsAgreeWithTheScalarKernel()
{
    QFETCH(QByteArray, kernel);
    QFETCH(int, length);
    QRandomGenerator random(quint32(length) * 7727u + 11u);
    for (int round = 0; round < 400; ++round) {
        const int count = random.bounded(100);
        std::string block;
        std::vector<std::pair<std::size_t, std::size_t>> at;
        for (int i = 0; i < count; ++i) {
            const int size = random.bounded(length + 1);
            const std::string text =
                    random.bounded(2) ? randomBytes(random, size) : randomWords(random, size);
            at.emplace_back(block.size(), text.size());
            block += text;
            block += '\n';
        }
        std::vector<std::string_view> texts;
        for (const auto &[start, size] : at)
            texts.emplace_back(block.data() + start, size);
        std::vector<core::Resultado> expected;
        core::useKernel("scalar");
        for (std::string_view text : texts)
            expected.push_back(core::verificar(text));

        QVERIFY(core::useKernel(kernel.toStdString()));
        std::vector<core::Resultado> answers(texts.size() + 1, core::Resultado::CNPJValido);
        core::verificar(texts.data(), texts.size(), answers.data());
        // Nothing written past the run's answers.
        QCOMPARE(answers.back(), core::Resultado::CNPJValido);
        for (std::size_t i = 0; i < texts.size(); ++i) {
            if (answers[i] != expected[i])
                QFAIL(QByteArray(texts[i].data(), qsizetype(texts[i].size()))
                              .toPercentEncoding()
                              .constData());
        }
    }
}

void TestRegras::explicar_data()
{
    using core::Motivo;
    using core::Resultado;
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<Resultado>("resultado");
    QTest::addColumn<Motivo>("motivo");
    QTest::addColumn<bool>("alfanumerico");
    QTest::addColumn<QByteArray>("zeros");

    const QByteArray none;
    QTest::newRow("empty") << QByteArray() << Resultado::SemDigito << Motivo::SemDigitos << false
                           << none;
    QTest::newRow("letters and separators") << QByteArray("CPF: -.-") << Resultado::SemDigito
                                            << Motivo::SemDigitos << false << none;
    QTest::newRow("full-width digits")
            << QByteArray("\xef\xbc\x91\xef\xbc\x92") << Resultado::SemDigito << Motivo::SemDigitos
            << false << none;

    QTest::newRow("valid cpf") << QByteArray("123.456.789-09") << Resultado::CPFValido
                               << Motivo::Nenhum << false << none;
    QTest::newRow("valid cnpj") << QByteArray("11.222.333/0001-81") << Resultado::CNPJValido
                                << Motivo::Nenhum << false << none;
    QTest::newRow("valid cpf in a sentence")
            << QByteArray("CPF: 123.456.789-09.") << Resultado::CPFValido << Motivo::Nenhum << false
            << none;

    QTest::newRow("one digit") << QByteArray("5") << Resultado::CPFInvalido << Motivo::PoucosDigitos
                               << false << none;
    QTest::newRow("ten digits, a zero lost")
            << QByteArray("1234567890") << Resultado::CPFInvalido << Motivo::PoucosDigitos << false
            << QByteArray("01234567890");
    QTest::newRow("nine digits, two zeros lost")
            << QByteArray("526.018.119") << Resultado::CPFInvalido << Motivo::PoucosDigitos << false
            << QByteArray("00526018119");
    QTest::newRow("ten digits that no zero mends")
            << QByteArray("1234567891") << Resultado::CPFInvalido << Motivo::PoucosDigitos << false
            << none;
    QTest::newRow("eight digits, too short for zeros")
            << QByteArray("12345678") << Resultado::CPFInvalido << Motivo::PoucosDigitos << false
            << none;
    QTest::newRow("nine zeros, padded to a repeated number")
            << QByteArray("000000000") << Resultado::CPFInvalido << Motivo::PoucosDigitos << false
            << none;

    QTest::newRow("twelve digits, two zeros lost")
            << QByteArray("360305000104") << Resultado::CNPJInvalido << Motivo::TamanhoDeCnpj
            << false << QByteArray("00360305000104");
    QTest::newRow("thirteen digits, a zero lost")
            << QByteArray("5.908.301/6613-83") << Resultado::CNPJInvalido << Motivo::TamanhoDeCnpj
            << false << QByteArray("05908301661383");
    QTest::newRow("twelve digits that no zeros mend")
            << QByteArray("112223330001") << Resultado::CNPJInvalido << Motivo::TamanhoDeCnpj
            << false << none;
    QTest::newRow("thirteen zeros, padded to a repeated number")
            << QByteArray("0000000000000") << Resultado::CNPJInvalido << Motivo::TamanhoDeCnpj
            << false << none;
    QTest::newRow("fifteen digits") << QByteArray("112223330001810") << Resultado::CNPJInvalido
                                    << Motivo::TamanhoDeCnpj << false << none;

    QTest::newRow("valid cnpj, repeated but its check digits")
            << QByteArray("11.111.111/1111-80") << Resultado::CNPJValido << Motivo::Nenhum << false
            << none;
    QTest::newRow("cpf check digits") << QByteArray("123.456.789-00") << Resultado::CPFInvalido
                                      << Motivo::DigitosVerificadores << false << none;
    QTest::newRow("cnpj check digits") << QByteArray("11222333000180") << Resultado::CNPJInvalido
                                       << Motivo::DigitosVerificadores << false << none;
    QTest::newRow("repeated cpf, check digits agree")
            << QByteArray("111.111.111-11") << Resultado::CPFInvalido << Motivo::DigitosRepetidos
            << false << none;
    QTest::newRow("fourteen zeros, check digits agree")
            << QByteArray("00000000000000") << Resultado::CNPJInvalido << Motivo::DigitosRepetidos
            << false << none;
    QTest::newRow("repeated cnpj, check digits disagree")
            << QByteArray("11111111111111") << Resultado::CNPJInvalido << Motivo::DigitosRepetidos
            << false << none;

    QTest::newRow("alphanumeric, valid") << QByteArray("12.ABC.345/01DE-35")
                                         << Resultado::CNPJValido << Motivo::Nenhum << true << none;
    QTest::newRow("alphanumeric, lowercase in the mask")
            << QByteArray("12.abc.345/01de-35") << Resultado::CNPJValido << Motivo::Nenhum << true
            << none;
    QTest::newRow("alphanumeric, check digit")
            << QByteArray("12ABC34501DE36") << Resultado::CNPJInvalido
            << Motivo::DigitosVerificadores << true << none;
    QTest::newRow("alphanumeric, base repeated but its last")
            << QByteArray("AA.AAA.AAA/AAAB-26") << Resultado::CNPJValido << Motivo::Nenhum << true
            << none;
    QTest::newRow("alphanumeric, base repeated but its first")
            << QByteArray("BAAAAAAAAAAA07") << Resultado::CNPJValido << Motivo::Nenhum << true
            << none;
    QTest::newRow("alphanumeric, repeated base")
            << QByteArray("AAAAAAAAAAAA45") << Resultado::CNPJInvalido
            << Motivo::DigitosVerificadores << true << none;
    // The ten digits of the text, a zero put in front, make a valid CPF; the
    // alphanumeric rule decides all the same, so no zeros are offered.
    QTest::newRow("digits that zeros mend, beside an alphanumeric cnpj")
            << QByteArray("40037614 ABCDEFGHIJKL80") << Resultado::CNPJValido << Motivo::Nenhum
            << true << none;
    QTest::newRow("digits that zeros mend, beside a false alphanumeric cnpj")
            << QByteArray("40037614 ABCDEFGHIJKM80") << Resultado::CNPJInvalido
            << Motivo::DigitosVerificadores << true << none;
    QTest::newRow("the same digits alone")
            << QByteArray("40037614 80") << Resultado::CPFInvalido << Motivo::PoucosDigitos << false
            << QByteArray("04003761480");
    // Its upper case is valid: the reason says so, the answer stays the
    // digits'.
    QTest::newRow("lowercase outside the mask is no alphanumeric cnpj")
            << QByteArray("12abc34501de35") << Resultado::CPFInvalido
            << Motivo::LetrasMinusculas << false << none;

    // A lowercase letter counts only in the mask: its separators in their
    // places, wherever the run stands in the text, whatever stands at its ends.
    QTest::newRow("lowercase in the mask, check digit")
            << QByteArray("12.abc.345/01de-36") << Resultado::CNPJInvalido
            << Motivo::DigitosVerificadores << true << none;
    QTest::newRow("lowercase and uppercase in the mask")
            << QByteArray("12.aBc.345/01dE-35") << Resultado::CNPJValido << Motivo::Nenhum << true
            << none;
    QTest::newRow("lowercase in the mask, separators at its ends")
            << QByteArray("-12.abc.345/01de-35.") << Resultado::CNPJValido << Motivo::Nenhum << true
            << none;
    QTest::newRow("lowercase in the mask, in a sentence")
            << QByteArray("CNPJ 12.abc.345/01de-35") << Resultado::CNPJValido << Motivo::Nenhum
            << true << none;
    QTest::newRow("lowercase in the mask, late in a sentence")
            << QByteArray("cliente  12.abc.345/01de-35 ok.") << Resultado::CNPJValido
            << Motivo::Nenhum << true << none;
    QTest::newRow("lowercase in the mask, a repeated base")
            << QByteArray("aa.aaa.aaa/aaaa-45") << Resultado::CNPJInvalido
            << Motivo::DigitosVerificadores << true << none;
    QTest::newRow("lowercase, the separators out of place")
            << QByteArray("12/abc.345.01de-35") << Resultado::CPFInvalido << Motivo::PoucosDigitos
            << false << none;
    QTest::newRow("lowercase, a dot for the slash")
            << QByteArray("12.abc.345.01de-35") << Resultado::CPFInvalido << Motivo::PoucosDigitos
            << false << none;
    QTest::newRow("lowercase in the mask, a letter glued in front")
            << QByteArray("x12.abc.345/01de-35") << Resultado::CPFInvalido << Motivo::PoucosDigitos
            << false << none;
    QTest::newRow("lowercase in the mask, a letter for a check digit")
            << QByteArray("12.abc.345/01de-3a") << Resultado::CPFInvalido << Motivo::PoucosDigitos
            << false << none;

    // Fewer than eight bytes: too few digits for any number, so only whether
    // one is there, wherever it stands among letters, separators and bytes
    // beyond ASCII.
    const struct
    {
        const char *name;
        QByteArray text;
        bool digit;
    } shortTexts[] = {
        { "a slash", "N/A", false },
        { "a dash", "-", false },
        { "a zero", "0", true },
        { "two, the digit last", "a1", true },
        { "two, the digit first", "9z", true },
        { "three, the digit in the middle", "x9y", true },
        { "an accent", "\xc3\xa9", false },
        { "an accent and a digit", "\xc3\xa9\x35", true },
        { "bytes that are digits with the top bit", "\xb9\xb0\x80\xb5", false },
        { "NULs", QByteArray(4, '\0'), false },
        { "a NUL and a digit", QByteArray("\0\x37", 2), true },
        { "seven digits", "1234567", true },
        { "seven, the digit in the middle", "abcd5ef", true },
        { "six, the digit last", "N/A-/9", true },
        { "five, the digit second", "C3F:-", true },
        { "seven, no digit", "abc.-/z", false },
    };
    for (const auto &row : shortTexts) {
        QTest::addRow("short, %s", row.name)
                << row.text << (row.digit ? Resultado::CPFInvalido : Resultado::SemDigito)
                << (row.digit ? Motivo::PoucosDigitos : Motivo::SemDigitos) << false << none;
    }
}

void TestRegras::explicar()
{
    QFETCH(QByteArray, text);
    QFETCH(core::Resultado, resultado);
    QFETCH(core::Motivo, motivo);
    QFETCH(bool, alfanumerico);
    QFETCH(QByteArray, zeros);

    const std::string_view bytes(text.constData(), size_t(text.size()));
    const QString utf16 = QString::fromUtf8(text);
    for (std::string_view kernel : core::kernels()) {
        QVERIFY(core::useKernel(kernel));
        const core::Explicacao e = core::explicar(bytes);
        QCOMPARE(e.resultado, resultado);
        QCOMPARE(e.motivo, motivo);
        QCOMPARE(e.alfanumerico, alfanumerico);
        QCOMPARE(zerosOf(e), zeros);
        QVERIFY(e.tamanhoDosZeros == 0 || e.tamanhoDosZeros == 11 || e.tamanhoDosZeros == 14);
        QCOMPARE(core::verificar(bytes), resultado);
        QCOMPARE(core::verificar(
                         std::u16string_view(QStringView(utf16).utf16(), size_t(utf16.size()))),
                 resultado);
        // And as one of a run, as the command line hands lines over.
        const std::string_view run[] = { "123.456.789-09", bytes, "0" };
        core::Resultado answers[3] = {};
        core::verificar(run, 3, answers);
        QCOMPARE(answers[1], resultado);
    }
}

// The damage spreadsheets do to numbers, and what explicar makes of it.
void TestRegras::repairs_data()
{
    using core::Motivo;
    using core::Resultado;
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<Resultado>("resultado");
    QTest::addColumn<Motivo>("motivo");
    QTest::addColumn<QByteArray>("zeros");
    QTest::addColumn<QByteArray>("repair");

    const QByteArray none;
    // Leading zeros lost, any number of them.
    QTest::newRow("eight zeros lost") << QByteArray("191") << Resultado::CPFInvalido
                                      << Motivo::PoucosDigitos << none << QByteArray("00000000191");
    QTest::newRow("spaces around") << QByteArray("  191  ") << Resultado::CPFInvalido
                                   << Motivo::PoucosDigitos << none << QByteArray("00000000191");
    QTest::newRow("one zero lost, as before")
            << QByteArray("1234567890") << Resultado::CPFInvalido << Motivo::PoucosDigitos
            << QByteArray("01234567890") << QByteArray("01234567890");
    // Only a bare number lost zeros: one with separators was typed as text,
    // and 1.2.0's zeros are kept as they were.
    QTest::newRow("separators: no zeros lost")
            << QByteArray("526.018.119") << Resultado::CPFInvalido << Motivo::PoucosDigitos
            << QByteArray("00526018119") << none;
    QTest::newRow("a cnpj that lost three zeros has eleven digits")
            << QByteArray("10000000091") << Resultado::CPFInvalido << Motivo::DigitosVerificadores
            << none << QByteArray("00010000000091");
    QTest::newRow("thirteen digits")
            << QByteArray("5908301661383") << Resultado::CNPJInvalido << Motivo::TamanhoDeCnpj
            << QByteArray("05908301661383") << QByteArray("05908301661383");
    QTest::newRow("thirteen digits in a mask lost no zeros")
            << QByteArray("5.908.301/6613-83") << Resultado::CNPJInvalido << Motivo::TamanhoDeCnpj
            << QByteArray("05908301661383") << none;
    // A spreadsheet drops every zero in front: digits that start with one
    // lost none.
    QTest::newRow("a zero in front lost no more")
            << QByteArray("0526018119") << Resultado::CPFInvalido << Motivo::PoucosDigitos
            << QByteArray("00526018119") << none;
    QTest::newRow("eleven digits that start with a zero are no cnpj")
            << QByteArray("07548134526") << Resultado::CPFInvalido << Motivo::DigitosVerificadores
            << none << none;
    QTest::newRow("a cpf in its mask is no cnpj")
            << QByteArray("075.481.345-26") << Resultado::CPFInvalido
            << Motivo::DigitosVerificadores << none << none;
    QTest::newRow("no padding is valid") << QByteArray("12345") << Resultado::CPFInvalido
                                         << Motivo::PoucosDigitos << none << none;
    QTest::newRow("padding to a repeated number")
            << QByteArray("0") << Resultado::CPFInvalido << Motivo::PoucosDigitos << none << none;
    QTest::newRow("fourteen digits are never padded")
            << QByteArray("11222333000180") << Resultado::CNPJInvalido
            << Motivo::DigitosVerificadores << none << none;
    // 1.2.0's zeros look at any text; a repair only at a plain number.
    QTest::newRow("a word beside the digits: zeros, no repair")
            << QByteArray("CPF 1234567890") << Resultado::CPFInvalido << Motivo::PoucosDigitos
            << QByteArray("01234567890") << none;
    QTest::newRow("a separator after the first digit")
            << QByteArray("1-91") << Resultado::CPFInvalido << Motivo::PoucosDigitos << none
            << none;
    QTest::newRow("a cnpj that lost three zeros, in a cpf's mask")
            << QByteArray("100.000.000-91") << Resultado::CPFInvalido
            << Motivo::DigitosVerificadores << none << none;
    QTest::newRow("spaces inside")
            << QByteArray("526 018 119") << Resultado::CPFInvalido << Motivo::PoucosDigitos
            << QByteArray("00526018119") << none;
    QTest::newRow("a comma is no separator of a plain number")
            << QByteArray("191;") << Resultado::CPFInvalido << Motivo::PoucosDigitos << none
            << none;

    // A decimal part: a float's way of writing the number.
    QTest::newRow("decimal part of a cpf")
            << QByteArray("74452907881.0") << Resultado::CNPJInvalido << Motivo::CasaDecimal << none
            << QByteArray("74452907881");
    QTest::newRow("decimal comma, two zeros, spaces")
            << QByteArray(" 74452907881,00 ") << Resultado::CNPJInvalido << Motivo::CasaDecimal
            << none << QByteArray("74452907881");
    QTest::newRow("decimal part, zeros lost too")
            << QByteArray("191.0") << Resultado::CPFInvalido << Motivo::CasaDecimal << none
            << QByteArray("00000000191");
    QTest::newRow("decimal part, no repair") << QByteArray("12345,0") << Resultado::CPFInvalido
                                             << Motivo::CasaDecimal << none << none;
    QTest::newRow("decimal part after a zero, not padded")
            << QByteArray("0191.0") << Resultado::CPFInvalido << Motivo::CasaDecimal << none
            << none;
    QTest::newRow("decimal part after a zero, eleven digits as they are")
            << QByteArray("05632729532.0") << Resultado::CNPJInvalido << Motivo::CasaDecimal
            << none << QByteArray("05632729532");
    // The digits a float's writing leaves can make a valid number by chance:
    // another person's. The shape is the reason, and the repair the number
    // before the point.
    QTest::newRow("decimal part, digits valid by chance")
            << QByteArray("5632729532.0") << Resultado::CPFValido << Motivo::CasaDecimal << none
            << QByteArray("05632729532");
    QTest::newRow("decimal part, a cnpj's digits valid by chance")
            << QByteArray("9611124000188.0") << Resultado::CNPJValido << Motivo::CasaDecimal
            << none << QByteArray("09611124000188");
    QTest::newRow("decimal part, digits valid by chance, no repair")
            << QByteArray(" 1000000281,0 ") << Resultado::CPFValido << Motivo::CasaDecimal << none
            << none;
    QTest::newRow("decimal part of a cnpj that lost three zeros")
            << QByteArray("10000000091.00") << Resultado::CNPJInvalido << Motivo::CasaDecimal
            << none << QByteArray("00010000000091");
    QTest::newRow("fourteen digits before a decimal part")
            << QByteArray("11222333000181.0") << Resultado::CNPJInvalido << Motivo::CasaDecimal
            << none << QByteArray("11222333000181");
    QTest::newRow("fifteen digits before a decimal part are none")
            << QByteArray("123456789012345.0") << Resultado::CNPJInvalido << Motivo::TamanhoDeCnpj
            << none << none;
    QTest::newRow("three zeros are no decimal part")
            << QByteArray("74452907881.000") << Resultado::CNPJInvalido
            << Motivo::DigitosVerificadores << none << none;
    QTest::newRow("a decimal part that is not zero")
            << QByteArray("7445290788.5") << Resultado::CPFInvalido << Motivo::DigitosVerificadores
            << none << none;
    QTest::newRow("a decimal part after separators is none")
            << QByteArray("744.529.078.81,0") << Resultado::CNPJInvalido << Motivo::TamanhoDeCnpj
            << QByteArray("00744529078810") << none;

    // Scientific notation: the digits are gone.
    QTest::newRow("scientific notation") << QByteArray("1,12223E+13") << Resultado::CPFInvalido
                                         << Motivo::NotacaoCientifica << none << none;
    QTest::newRow("one digit and an exponent") << QByteArray("1E+13") << Resultado::CPFInvalido
                                               << Motivo::NotacaoCientifica << none << none;
    QTest::newRow("lowercase e, no plus, spaces")
            << QByteArray(" 7.44529078e10 ") << Resultado::CPFInvalido << Motivo::NotacaoCientifica
            << none << none;
    QTest::newRow("a mantissa of a zero") << QByteArray("1.0E+13") << Resultado::CPFInvalido
                                          << Motivo::NotacaoCientifica << none << none;
    QTest::newRow("a mantissa of two zeros") << QByteArray("1,00e5") << Resultado::CPFInvalido
                                             << Motivo::NotacaoCientifica << none << none;
    QTest::newRow("two digits before the point is no notation")
            << QByteArray("12,5E+3") << Resultado::CPFInvalido << Motivo::PoucosDigitos << none
            << none;
    QTest::newRow("a minus in the exponent is no notation")
            << QByteArray("1E-13") << Resultado::CPFInvalido << Motivo::PoucosDigitos << none
            << none;
    QTest::newRow("scientific notation, digits valid by chance")
            << QByteArray("1,00000028E+10") << Resultado::CPFValido << Motivo::NotacaoCientifica
            << none << none;
    QTest::newRow("words around the notation")
            << QByteArray("CPF 1,12223E+13") << Resultado::CPFInvalido << Motivo::PoucosDigitos
            << none << none;

    // Valid answers and letters are never repaired.
    QTest::newRow("valid cpf") << QByteArray("123.456.789-09") << Resultado::CPFValido
                               << Motivo::Nenhum << none << none;
    QTest::newRow("false alphanumeric cnpj")
            << QByteArray("12ABC34501DE36") << Resultado::CNPJInvalido
            << Motivo::DigitosVerificadores << none << none;
    QTest::newRow("a valid cpf that ends in ,0 is no float")
            << QByteArray("123.456.796.2,0") << Resultado::CPFValido << Motivo::Nenhum << none
            << none;

    // Lower case: the text in upper case, whatever the digits' answer.
    QTest::newRow("lowercase, bare") << QByteArray("h60kvj50ce9u40") << Resultado::CPFInvalido
                                     << Motivo::LetrasMinusculas << none
                                     << QByteArray("H60KVJ50CE9U40");
    QTest::newRow("lowercase and uppercase, spaces around")
            << QByteArray(" 12aBC34501De35 ") << Resultado::CPFInvalido
            << Motivo::LetrasMinusculas << none << QByteArray("12ABC34501DE35");
    QTest::newRow("lowercase whose upper case is false")
            << QByteArray("12abc34501de36") << Resultado::CPFInvalido << Motivo::PoucosDigitos
            << none << none;
    QTest::newRow("lowercase among words is no number")
            << QByteArray("cnpj 12abc34501de35") << Resultado::CPFInvalido
            << Motivo::PoucosDigitos << none << none;
    QTest::newRow("lowercase, fifteen characters")
            << QByteArray("12abc34501de355") << Resultado::CPFInvalido << Motivo::PoucosDigitos
            << none << none;
}

void TestRegras::repairs()
{
    QFETCH(QByteArray, text);
    QFETCH(core::Resultado, resultado);
    QFETCH(core::Motivo, motivo);
    QFETCH(QByteArray, zeros);
    QFETCH(QByteArray, repair);

    const std::string_view bytes(text.constData(), size_t(text.size()));
    for (std::string_view kernel : core::kernels()) {
        QVERIFY(core::useKernel(kernel));
        const core::Explicacao e = core::explicar(bytes);
        QCOMPARE(e.resultado, resultado);
        QCOMPARE(e.motivo, motivo);
        QCOMPARE(zerosOf(e), zeros);
        QCOMPARE(bytesOf(e.reparado()), repair);
        QCOMPARE(core::verificar(bytes), resultado);
        compareShortcuts(bytes, core::Tipo::Auto);
    }
}

// The characters an answer was reached on, as the text has them.
void TestRegras::characters_data()
{
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<QByteArray>("characters");

    QTest::newRow("valid cpf") << QByteArray("CPF: 123.456.789-09.") << QByteArray("12345678909");
    QTest::newRow("valid cnpj") << QByteArray("11.222.333/0001-81") << QByteArray("11222333000181");
    QTest::newRow("false cpf") << QByteArray("123.456.789-00") << QByteArray("12345678900");
    QTest::newRow("repeated digits") << QByteArray("111.111.111-11") << QByteArray("11111111111");
    QTest::newRow("too few digits") << QByteArray("1234567890") << QByteArray();
    QTest::newRow("too many digits") << QByteArray("112223330001810") << QByteArray();
    QTest::newRow("no digits") << QByteArray("CPF") << QByteArray();
    QTest::newRow("a decimal part on eleven digits")
            << QByteArray("1234567890.0") << QByteArray("12345678900");
    QTest::newRow("alphanumeric, lowercase in the mask")
            << QByteArray("12.abc.345/01de-35") << QByteArray("12abc34501de35");
    QTest::newRow("alphanumeric beside digits")
            << QByteArray("40037614 ABCDEFGHIJKL80") << QByteArray("ABCDEFGHIJKL80");
    QTest::newRow("the valid one of two alphanumeric cnpjs")
            << QByteArray("12ABC34501DE36 e 12ABC34501DE35") << QByteArray("12ABC34501DE35");
    QTest::newRow("the first of two false alphanumeric cnpjs")
            << QByteArray("12ABC34501DE36 e 12ABC34501DE37") << QByteArray("12ABC34501DE36");
    QTest::newRow("long text, digits at its end")
            << QByteArray(200, ' ') + QByteArray("11222333000181") << QByteArray("11222333000181");
}

void TestRegras::characters()
{
    QFETCH(QByteArray, text);
    QFETCH(QByteArray, characters);

    const std::string_view bytes(text.constData(), size_t(text.size()));
    for (std::string_view kernel : core::kernels()) {
        QVERIFY(core::useKernel(kernel));
        const core::Explicacao e = core::explicar(bytes);
        QCOMPARE(bytesOf(e.numero()), characters);
        // Without the number, all the rest the same.
        const core::Explicacao without = core::explicarSemNumero(bytes);
        QCOMPARE(bytesOf(without.numero()), QByteArray());
        QCOMPARE(without.resultado, e.resultado);
        QCOMPARE(without.motivo, e.motivo);
        QCOMPARE(bytesOf(without.reparado()), bytesOf(e.reparado()));
        QCOMPARE(zerosOf(without), zerosOf(e));
    }
}

// What a column holds changes the cleaning columns only: a repair to that
// kind's length alone, and a valid number of the other kind called so.
void TestRegras::kinds_data()
{
    using core::Motivo;
    using core::Resultado;
    using core::Tipo;
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<Tipo>("kind");
    QTest::addColumn<Resultado>("resultado");
    QTest::addColumn<Motivo>("motivo");
    QTest::addColumn<QByteArray>("repair");

    const QByteArray none;
    QTest::newRow("three digits, either kind")
            << QByteArray("191") << Tipo::Auto << Resultado::CPFInvalido << Motivo::PoucosDigitos
            << QByteArray("00000000191");
    QTest::newRow("three digits, a cpf column")
            << QByteArray("191") << Tipo::CPF << Resultado::CPFInvalido << Motivo::PoucosDigitos
            << QByteArray("00000000191");
    QTest::newRow("three digits, a cnpj column")
            << QByteArray("191") << Tipo::CNPJ << Resultado::CPFInvalido << Motivo::PoucosDigitos
            << QByteArray("00000000000191");
    QTest::newRow("ten digits, a cnpj column: no cpf")
            << QByteArray("1234567890") << Tipo::CNPJ << Resultado::CPFInvalido
            << Motivo::PoucosDigitos << none;
    QTest::newRow("eleven digits, either kind: a cnpj that lost zeros")
            << QByteArray("10000000091") << Tipo::Auto << Resultado::CPFInvalido
            << Motivo::DigitosVerificadores << QByteArray("00010000000091");
    QTest::newRow("eleven digits, a cpf column")
            << QByteArray("10000000091") << Tipo::CPF << Resultado::CPFInvalido
            << Motivo::DigitosVerificadores << none;
    QTest::newRow("thirteen digits, a cpf column")
            << QByteArray("5908301661383") << Tipo::CPF << Resultado::CNPJInvalido
            << Motivo::TamanhoDeCnpj << none;
    QTest::newRow("a valid cpf, a cpf column") << QByteArray("123.456.789-09") << Tipo::CPF
                                               << Resultado::CPFValido << Motivo::Nenhum << none;
    QTest::newRow("a valid cpf, a cnpj column")
            << QByteArray("123.456.789-09") << Tipo::CNPJ << Resultado::CPFValido
            << Motivo::OutroTipo << none;
    QTest::newRow("a valid cnpj among words, a cpf column")
            << QByteArray("CNPJ 11.222.333/0001-81") << Tipo::CPF << Resultado::CNPJValido
            << Motivo::OutroTipo << none;
    QTest::newRow("an alphanumeric cnpj, a cpf column")
            << QByteArray("12.ABC.345/01DE-35") << Tipo::CPF << Resultado::CNPJValido
            << Motivo::OutroTipo << none;
    QTest::newRow("an alphanumeric cnpj, a cnpj column")
            << QByteArray("12ABC34501DE35") << Tipo::CNPJ << Resultado::CNPJValido
            << Motivo::Nenhum << none;
    QTest::newRow("lowercase, a cpf column: no cnpj")
            << QByteArray("h60kvj50ce9u40") << Tipo::CPF << Resultado::CPFInvalido
            << Motivo::PoucosDigitos << none;
    QTest::newRow("lowercase, a cnpj column")
            << QByteArray("h60kvj50ce9u40") << Tipo::CNPJ << Resultado::CPFInvalido
            << Motivo::LetrasMinusculas << QByteArray("H60KVJ50CE9U40");
    // The shape comes before the kind.
    QTest::newRow("a decimal part, valid by chance, a cnpj column")
            << QByteArray("5632729532.0") << Tipo::CNPJ << Resultado::CPFValido
            << Motivo::CasaDecimal << none;
    QTest::newRow("a decimal part, a cnpj column")
            << QByteArray("191.0") << Tipo::CNPJ << Resultado::CPFInvalido << Motivo::CasaDecimal
            << QByteArray("00000000000191");
    QTest::newRow("scientific notation, a cnpj column")
            << QByteArray("1,00000028E+10") << Tipo::CNPJ << Resultado::CPFValido
            << Motivo::NotacaoCientifica << none;
}

void TestRegras::kinds()
{
    QFETCH(QByteArray, text);
    QFETCH(core::Tipo, kind);
    QFETCH(core::Resultado, resultado);
    QFETCH(core::Motivo, motivo);
    QFETCH(QByteArray, repair);

    const std::string_view bytes(text.constData(), size_t(text.size()));
    for (std::string_view kernel : core::kernels()) {
        QVERIFY(core::useKernel(kernel));
        const core::Explicacao e = core::explicar(bytes, kind);
        QCOMPARE(e.resultado, resultado);
        QCOMPARE(e.motivo, motivo);
        QCOMPARE(bytesOf(e.reparado()), repair);
        // leading_zeros never depend on the kind.
        QCOMPARE(zerosOf(e), zerosOf(core::explicar(bytes)));
        compareShortcuts(bytes, kind);
    }
}

// The cleaned value: the repair, or a valid number the text gives no
// reason to doubt, in its mask.
void TestRegras::formatado_data()
{
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<core::Tipo>("kind");
    QTest::addColumn<QByteArray>("formatted");

    const auto any = core::Tipo::Auto;
    QTest::newRow("a valid cpf") << QByteArray("12345678909") << any
                                 << QByteArray("123.456.789-09");
    QTest::newRow("a valid cnpj among words")
            << QByteArray("CNPJ: 11222333000181.") << any << QByteArray("11.222.333/0001-81");
    QTest::newRow("alphanumeric in lowercase, in the mask")
            << QByteArray("12.abc.345/01de-35") << any << QByteArray("12.ABC.345/01DE-35");
    QTest::newRow("lost zeros") << QByteArray("191") << any << QByteArray("000.000.001-91");
    QTest::newRow("lowercase, bare")
            << QByteArray("h60kvj50ce9u40") << any << QByteArray("H6.0KV.J50/CE9U-40");
    QTest::newRow("a float's digits, valid by chance")
            << QByteArray("5632729532.0") << any << QByteArray("056.327.295-32");
    QTest::newRow("a float's digits, valid by chance, no repair")
            << QByteArray("1000000281,0") << any << QByteArray();
    QTest::newRow("scientific notation, valid by chance")
            << QByteArray("1,00000028E+10") << any << QByteArray();
    QTest::newRow("another kind") << QByteArray("12345678909") << core::Tipo::CNPJ << QByteArray();
    QTest::newRow("not valid, no repair") << QByteArray("12345678900") << any << QByteArray();
    QTest::newRow("no digit") << QByteArray("abc") << any << QByteArray();
}

void TestRegras::formatado()
{
    QFETCH(QByteArray, text);
    QFETCH(core::Tipo, kind);
    QFETCH(QByteArray, formatted);

    const core::Explicacao e =
            core::explicar(std::string_view(text.constData(), size_t(text.size())), kind);
    char out[18];
    QCOMPARE(bytesOf({ out, core::formatado(e, out) }), formatted);
}

QTEST_GUILESS_MAIN(TestRegras)
#include "tst_regras.moc"
