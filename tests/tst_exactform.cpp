// SPDX-License-Identifier: MIT
// The answer for a number written alone in one of its usual forms
// (ExactForm.h) against the scalar kernel's: every answer it gives is
// verificar's, on the forms right at their edges (each character replaced,
// dropped or doubled, lowercase, repeated digits, every pair of check
// digits) and on random texts made to look like the forms; and the forms
// themselves are answered by it, not handed on.

#include "Dispatch.h"
#include "ExactForm.h"
#include "Rules.h"

#include <QRandomGenerator>
#include <QTest>

#include <string>
#include <string_view>

namespace {

// Bytes that stand right at the edges of the classes the forms read: the
// digits, the letters of either case, the separators, and the same bytes
// with the top bit set, which no reading may take for ASCII.
constexpr std::string_view edgeBytes("0159/:.-@AZ[`az{ \t\x7f\x80\xb0\xb9\xc1\xc3\xe1\xff\0", 27);

core::Resultado reference(const std::string &text)
{
    core::useKernel("scalar");
    const core::Resultado r = core::verificar(text);
    core::useKernel({});
    return r;
}

QByteArray shown(const std::string &text)
{
    return QByteArray::fromStdString(text).toPercentEncoding();
}

// Whether the exact form's answer, if it gives one, is the scalar kernel's.
bool agrees(const std::string &text)
{
    const std::optional<core::Resultado> exact = core::exactFormAnswer(text.data(), text.size());
    return !exact || *exact == reference(text);
}

} // namespace

class TestExactForm : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void formsAreAnswered_data();
    void formsAreAnswered();
    void edgesAgree_data();
    void edgesAgree();
    void everyCheckDigitPair_data();
    void everyCheckDigitPair();
    void randomFormsAgree();
};

void TestExactForm::formsAreAnswered_data()
{
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<bool>("answered");
    QTest::newRow("CPF") << QByteArray("12345678909") << true;
    QTest::newRow("CPF, check digit off") << QByteArray("12345678908") << true;
    QTest::newRow("CPF in its mask") << QByteArray("123.456.789-09") << true;
    QTest::newRow("CPF repeated") << QByteArray("111.111.111-11") << true;
    QTest::newRow("CNPJ") << QByteArray("11222333000181") << true;
    QTest::newRow("CNPJ repeated") << QByteArray("00000000000000") << true;
    QTest::newRow("CNPJ in its mask") << QByteArray("11.222.333/0001-81") << true;
    QTest::newRow("alphanumeric CNPJ") << QByteArray("12ABC34501DE35") << true;
    QTest::newRow("alphanumeric, in the mask") << QByteArray("12.ABC.345/01DE-35") << true;
    QTest::newRow("alphanumeric, lowercase mask") << QByteArray("12.abc.345/01de-35") << true;
    // Not for the exact form to say: the general check answers these.
    QTest::newRow("lowercase, bare") << QByteArray("12abc34501de35") << false;
    QTest::newRow("eleven digits among letters") << QByteArray("A1B2C345678909") << false;
    QTest::newRow("space in front") << QByteArray(" 2345678909") << false;
    QTest::newRow("CPF mask, a comma") << QByteArray("123.456.789,09") << false;
    QTest::newRow("CNPJ mask, a dash for the slash") << QByteArray("11.222.333-0001-81") << false;
    QTest::newRow("twelve digits") << QByteArray("123456789012") << false;
    QTest::newRow("letter in a CPF") << QByteArray("1234567890A") << false;
}

void TestExactForm::formsAreAnswered()
{
    QFETCH(QByteArray, text);
    QFETCH(bool, answered);
    const std::optional<core::Resultado> exact =
            core::exactFormAnswer(text.constData(), std::size_t(text.size()));
    QCOMPARE(exact.has_value(), answered);
    QVERIFY(agrees(text.toStdString()));
}

void TestExactForm::edgesAgree_data()
{
    QTest::addColumn<QByteArray>("number");
    for (const char *number :
         { "12345678909", "123.456.789-09", "52998224725", "00000000191", "11222333000181",
           "11.222.333/0001-81", "12ABC34501DE35", "12.ABC.345/01DE-35", "12.abc.345/01de-35",
           "12.aBc.345/01De-35", "A1B2C345678909", "A1.B2C.345/6789-09", "AAAAAAAAAAAA00",
           "111.111.111-11", "00000000000000", "00.000.000/0000-00", "ZZ.ZZZ.ZZZ/ZZZZ-99" })
        QTest::newRow(number) << QByteArray(number);
}

// Every character of the number replaced by each edge byte, dropped, and
// doubled; each check digit one up and one down.
void TestExactForm::edgesAgree()
{
    QFETCH(QByteArray, number);
    const std::string base = number.toStdString();
    QVERIFY2(agrees(base), shown(base));
    for (std::size_t at = 0; at < base.size(); ++at) {
        for (char c : edgeBytes) {
            std::string replaced = base;
            replaced[at] = c;
            QVERIFY2(agrees(replaced), shown(replaced));
            std::string inserted = base;
            inserted.insert(at, 1, c);
            QVERIFY2(agrees(inserted), shown(inserted));
        }
        std::string dropped = base;
        dropped.erase(at, 1);
        QVERIFY2(agrees(dropped), shown(dropped));
        for (int step : { 1, 9 }) {
            std::string moved = base;
            if (moved[at] >= '0' && moved[at] <= '9')
                moved[at] = char('0' + (moved[at] - '0' + step) % 10);
            QVERIFY2(agrees(moved), shown(moved));
        }
    }
    for (const std::string &around : { base + " ", " " + base, base + base })
        QVERIFY2(agrees(around), shown(around));
}

void TestExactForm::everyCheckDigitPair_data()
{
    QTest::addColumn<QByteArray>("base");
    // The bases of repeated numbers, whose arithmetic may hold, and bases
    // of the largest sums.
    for (const char *base : { "000000000", "111111111", "999999999", "111.111.111-", "111111111111",
                              "999999999999", "AAAAAAAAAAAA", "ZZZZZZZZZZZZ", "zz.zzz.zzz/zzzz-",
                              "ZZ.ZZZ.ZZZ/ZZZZ-", "11.111.111/1111-", "AA.AAA.AAA/AAAA-" })
        QTest::newRow(base) << QByteArray(base);
}

void TestExactForm::everyCheckDigitPair()
{
    QFETCH(QByteArray, base);
    int valid = 0;
    for (int pair = 0; pair < 100; ++pair) {
        const std::string text = base.toStdString() + char('0' + pair / 10) + char('0' + pair % 10);
        QVERIFY2(core::exactFormAnswer(text.data(), text.size()).has_value(), shown(text));
        QVERIFY2(agrees(text), shown(text));
        valid += core::valido(reference(text));
    }
    QVERIFY(valid <= 1);
}

namespace {

// A text in one of the forms, each character drawn mostly from what the
// form holds there, sometimes from the edge bytes; half of them with the
// check digits that make them valid, where some pair does.
std::string randomForm(QRandomGenerator &random)
{
    static const char *const shapes[] = { "ddddddddddd", "ddd.ddd.ddd-dd", "xxxxxxxxxxxxdd",
                                          "xx.xxx.xxx/xxxx-dd" };
    const std::string_view shape = shapes[random.bounded(4)];
    std::string text;
    for (char s : shape) {
        const int roll = int(random.bounded(100));
        if (roll < 3)
            text += edgeBytes[random.bounded(int(edgeBytes.size()))];
        else if (s == 'd' || (s == 'x' && roll < 60))
            text += char('0' + random.bounded(10));
        else if (s == 'x' && roll < 85)
            text += char('A' + random.bounded(26));
        else if (s == 'x')
            text += char('a' + random.bounded(26));
        else
            text += s;
    }
    if (random.bounded(2)) {
        for (int pair = 0; pair < 100; ++pair) {
            std::string candidate = text;
            candidate[candidate.size() - 2] = char('0' + pair / 10);
            candidate[candidate.size() - 1] = char('0' + pair % 10);
            if (core::valido(reference(candidate)))
                return candidate;
        }
    }
    return text;
}

} // namespace

void TestExactForm::randomFormsAgree()
{
    QRandomGenerator random(20261226);
    int answered = 0;
    for (int n = 0; n < 100'000; ++n) {
        const std::string text = randomForm(random);
        QVERIFY2(agrees(text), shown(text));
        answered += core::exactFormAnswer(text.data(), text.size()).has_value();
    }
    // Most of them are the forms as they are written.
    QVERIFY(answered > 50'000);
}

QTEST_GUILESS_MAIN(TestExactForm)
#include "tst_exactform.moc"
