// SPDX-License-Identifier: MIT
// The component's pure checks, without a message box: digit extraction (on
// every kernel this processor has) and the two check-digit rules, held
// against independent statements of them.

#include "Dispatch.h"
#include "dokvprobe.h"

#include <QRandomGenerator>
#include <QTest>

#include <array>

namespace {

// The CPF rule as it is usually stated: falling weights, 11 minus the
// remainder, 10 or 11 giving 0.
std::array<int, 2> usualCpfCheckDigits(const std::array<int, 9> &base)
{
    // For the base 123456789 the weights 10 to 2 give 210, remainder 1, so 11 - 1 is 10 and
    // becomes 0. The second sum is 255, remainder 2, giving 9: the pair is 09.
    int sum = 0;
    for (int i = 0; i < 9; ++i)
        sum += (10 - i) * base[i];
    // The difference runs from 1 to 11, and 10 and 11 have no single digit. They stand for
    // remainders 1 and 0.
    int first = 11 - sum % 11;
    if (first >= 10)
        first = 0;

    // Each base digit now weighs one more, and the first check digit joins with weight 2. It must
    // already be folded to 0 where needed, or the second digit comes out wrong.
    sum = 0;
    for (int i = 0; i < 9; ++i)
        sum += (11 - i) * base[i];
    sum += 2 * first;
    int second = 11 - sum % 11;
    if (second >= 10)
        second = 0;
    return { first, second };
}

// The CNPJ rule as it is usually stated: weights 2 to 9 from the right,
// starting again at 2 after 9; a remainder below 2 gives 0. Each character
// counts as its code minus 48, so letters work as they do in alphanumeric
// CNPJs.
int usualCnpjCheckDigit(const QString &digits)
{
    // Works for either check digit: pass twelve characters for the first, then the same twelve
    // with that digit appended for the second. For 112223330001 the sum is 102, remainder 3,
    // giving 8; with the 8 appended it is 120, remainder 10, giving 1.
    int sum = 0;
    int weight = 2;
    for (qsizetype i = digits.size() - 1; i >= 0; --i) {
        sum += weight * (digits[i].unicode() - 48);
        weight = weight == 9 ? 2 : weight + 1;
    }
    const int remainder = sum % 11;
    return remainder < 2 ? 0 : 11 - remainder;
}

// The string must not be empty, as front() needs a first character. The caller passes eleven
// digits.
bool allSame(const QString &s)
{
    return s.count(s.front()) == s.size();
}

// Nine-digit bases spread over the whole range: a fixed stride through it,
// random draws with a fixed seed, and every base of a single repeated digit.
QList<std::array<int, 9>> cpfBases()
{
    // Yields 226,289 bases: 126,279 from the stride, 100,000 random ones and ten repeated digits.
    QList<std::array<int, 9>> bases;
    // Fills the array from the last place backwards, so leading zeros are kept: 42 becomes
    // 000000042.
    const auto fromNumber = [](quint32 n) {
        std::array<int, 9> base{};
        for (int i = 8; i >= 0; --i, n /= 10)
            base[i] = int(n % 10);
        return base;
    };
    // The last step takes n to 1,000,003,401, which still fits in quint32, so the loop ends
    // instead of wrapping round.
    for (quint32 n = 0; n < 1'000'000'000; n += 7919)
        bases << fromNumber(n);
    // A fixed seed repeats the same draws on each run, so a failing base can be reproduced.
    QRandomGenerator random(20261222);
    for (int i = 0; i < 100'000; ++i)
        bases << fromNumber(random.bounded(1'000'000'000u));
    for (int digit = 0; digit <= 9; ++digit)
        bases << fromNumber(quint32(digit) * 111'111'111u);
    return bases;
}

} // namespace

// Tables of chosen numbers pin down single cases of each check, and the three closing tests
// compare thousands of generated numbers with the rules above. The checks are reached through
// TDOKVProbe.
class TestDOKVChecks : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void cleanup();

    void extrairDigitos_data();
    void extrairDigitos();

    void validarCPF_data();
    void validarCPF();
    void validarCNPJ_data();
    void validarCNPJ();

    void validarCNPJAlfanumerico_data();
    void validarCNPJAlfanumerico();

    void cpfRisingWeightsAgreeWithTheUsualRule();
    void cnpjAgreesWithTheUsualRule();
    void alphanumericCnpjAgreesWithTheUsualRule();
};

void TestDOKVChecks::cleanup()
{
    // Kernel choice outlives a single call, so the name set by an extrairDigitos() row is replaced
    // with an empty one before the next row or test.
    core::useKernel({});
}

void TestDOKVChecks::extrairDigitos_data()
{
    QTest::addColumn<QByteArray>("kernel");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("digits");

    // One copy is 45 characters with 25 digits. Three copies make 135 characters, which is sixteen
    // blocks of eight and a tail of seven, so both the block loop and the leftover part of a
    // kernel have digits to find.
    const QString longText =
            QStringLiteral("CNPJ 11.222.333/0001-81, CPF 123.456.789-09; ").repeated(3);
    // '/' and ':' are the neighbours of '0' and '9' in ASCII, so the row with both catches a range
    // that is off by one at either end. In the row of other scripts, \U takes eight hex digits,
    // which leaves a plain 1 at the end as the only digit to keep.
    const struct
    {
        const char *tag;
        QString text;
        QString digits;
    } rows[] = {
        { "empty", QString(), QString() },
        { "digits only", QStringLiteral("0123456789"), QStringLiteral("0123456789") },
        { "punctuated cnpj", QStringLiteral("11.222.333/0001-81"),
          QStringLiteral("11222333000181") },
        { "order kept among letters", QStringLiteral("z9y8x7 6 5-4"), QStringLiteral("987654") },
        { "bounds of the digit range", QStringLiteral("/0:9"), QStringLiteral("09") },
        { "other scripts' digits dropped",
          QStringLiteral("\u0661\uff12\u0967\u09e8\u0e53\u00b2\u2463\U0001d7ce1"),
          QStringLiteral("1") },
        { "NUL and lone surrogates dropped",
          QString(1, QChar(0)) + QChar(0xd800) + u'4' + QChar(0xdfff) + u'2',
          QStringLiteral("42") },
        { "emoji and marks dropped", QStringLiteral("1\U0001f600\u200f2\u0301\u202e3"),
          QStringLiteral("123") },
        { "many blocks of eight and a tail", longText,
          QStringLiteral("1122233300018112345678909").repeated(3) },
    };
    // Every text is run on every kernel listed, so all of them are held to the same result and a
    // faulty one is named in the row's tag.
    for (std::string_view kernel : core::kernels()) {
        for (const auto &row : rows) {
            // A string_view need not end in NUL, so its length is passed along both for the tag
            // and for the QByteArray.
            QTest::addRow("%.*s: %s", int(kernel.size()), kernel.data(), row.tag)
                    << QByteArray(kernel.data(), qsizetype(kernel.size())) << row.text
                    << row.digits;
        }
    }
}

void TestDOKVChecks::extrairDigitos()
{
    QFETCH(QByteArray, kernel);
    QFETCH(QString, text);
    QFETCH(QString, digits);
    // The kernel has to be chosen before the extraction. Checking the result keeps a row from
    // passing on a different kernel than the one it names.
    QVERIFY(core::useKernel(kernel.toStdString()));
    QCOMPARE(TDOKVProbe::ExtrairDigitos(text), digits);
}

// The check is called directly here, so wrong lengths reach it as well and must give false.
void TestDOKVChecks::validarCPF_data()
{
    QTest::addColumn<QString>("digits");
    QTest::addColumn<bool>("valid");

    QTest::newRow("worked example") << QStringLiteral("12345678909") << true;
    QTest::newRow("wrong second digit") << QStringLiteral("12345678900") << false;
    QTest::newRow("wrong first digit") << QStringLiteral("12345678919") << false;
    QTest::newRow("second remainder 10") << QStringLiteral("12345679620") << true;
    QTest::newRow("both remainders 10") << QStringLiteral("12345688700") << true;
    QTest::newRow("remainder 10 kept as 10") << QStringLiteral("12345679629") << false;
    // The right pair for this base is 20, so each check digit has to be compared in its own place.
    QTest::newRow("check digits swapped") << QStringLiteral("12345679602") << false;
    QTest::newRow("single digit") << QStringLiteral("0") << false;
    QTest::newRow("ten digits") << QStringLiteral("1234567890") << false;
    QTest::newRow("twelve digits") << QStringLiteral("123456789090") << false;
    // All ten satisfy the arithmetic. For ones the sums are 54 and 65, both with remainder 10,
    // giving 1 and 1. Only the rule against repeated digits makes these rows false.
    for (char digit = '0'; digit <= '9'; ++digit) {
        QTest::addRow("all %c", digit) << QString(11, QLatin1Char(digit)) << false;
    }
}

void TestDOKVChecks::validarCPF()
{
    QFETCH(QString, digits);
    QFETCH(bool, valid);
    QCOMPARE(TDOKVProbe::ValidarCPF(digits), valid);
}

void TestDOKVChecks::validarCNPJ_data()
{
    QTest::addColumn<QString>("digits");
    QTest::addColumn<bool>("valid");

    QTest::newRow("worked example") << QStringLiteral("11222333000181") << true;
    QTest::newRow("wrong second digit") << QStringLiteral("11222333000180") << false;
    QTest::newRow("wrong first digit") << QStringLiteral("11222333000191") << false;
    QTest::newRow("first remainder 0") << QStringLiteral("11222333000505") << true;
    QTest::newRow("first remainder 1") << QStringLiteral("11222333001404") << true;
    QTest::newRow("second remainder 0") << QStringLiteral("11222333002710") << true;
    QTest::newRow("second remainder 1") << QStringLiteral("11222333001820") << true;
    QTest::newRow("remainder 0 taken as 11") << QStringLiteral("11222333000506") << false;
    QTest::newRow("twelve digits") << QStringLiteral("112223330001") << false;
    QTest::newRow("thirteen digits") << QStringLiteral("1122233300018") << false;
    QTest::newRow("fifteen digits") << QStringLiteral("112223330001810") << false;
    // The last fourteen digits are a valid number, but the check must not skip a leading digit to
    // find it.
    QTest::newRow("valid with a digit before") << QStringLiteral("011222333000181") << false;
    // Unlike with the CPF, only the zeros satisfy the arithmetic here. The other nine already fail
    // on the first check digit.
    for (char digit = '0'; digit <= '9'; ++digit) {
        QTest::addRow("all %c", digit) << QString(14, QLatin1Char(digit)) << false;
    }
}

void TestDOKVChecks::validarCNPJ()
{
    QFETCH(QString, digits);
    QFETCH(bool, valid);
    QCOMPARE(TDOKVProbe::ValidarCNPJ(digits), valid);
}

// The answer has three states: no value when the text holds no candidate, false when it holds
// candidates but none is valid, and true as soon as one is valid.
void TestDOKVChecks::validarCNPJAlfanumerico_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<std::optional<bool>>("answer");

    const std::optional<bool> none;
    QTest::newRow("published example")
            << QStringLiteral("12.ABC.345/01DE-35") << std::optional(true);
    QTest::newRow("bare") << QStringLiteral("12ABC34501DE35") << std::optional(true);
    QTest::newRow("lowercase in the mask")
            << QStringLiteral("12.abc.345/01de-35") << std::optional(true);
    QTest::newRow("mixed case in the mask")
            << QStringLiteral("12.aBc.345/01dE-35") << std::optional(true);
    // Separators outside the run do not count against the mask; one missing or doubled inside it
    // does, as the lowercase rows further down show.
    QTest::newRow("mask between separators")
            << QStringLiteral("-/12.abc.345/01de-35./") << std::optional(true);
    QTest::newRow("uppercase, any separators")
            << QStringLiteral("12-ABC-34501DE35") << std::optional(true);
    QTest::newRow("branch letters") << QStringLiteral("1345C3A5000106") << std::optional(true);
    QTest::newRow("letters at both ends")
            << QStringLiteral("AA.345.678/000A-29") << std::optional(true);
    QTest::newRow("inside text") << QStringLiteral("CNPJ: 12.ABC.345/01DE-35")
                                 << std::optional(true);
    QTest::newRow("wrong check digit") << QStringLiteral("12ABC34501DE36") << std::optional(false);
    QTest::newRow("wrong check digits") << QStringLiteral("R55231B3000700") << std::optional(false);
    QTest::newRow("all-same base") << QStringLiteral("AAAAAAAAAAAA45") << std::optional(false);
    QTest::newRow("false then valid")
            << QStringLiteral("R55231B3000700 12ABC34501DE35") << std::optional(true);
    QTest::newRow("empty") << QString() << none;
    // A run without letters is no candidate, even when it is a valid number; such numbers belong
    // to ValidarCNPJ().
    QTest::newRow("numeric cnpj") << QStringLiteral("11222333000181") << none;
    QTest::newRow("thirteen") << QStringLiteral("12ABC34501DE3") << none;
    QTest::newRow("fifteen") << QStringLiteral("12ABC34501DE351") << none;
    QTest::newRow("letter as second check digit") << QStringLiteral("12ABC34501DE3A") << none;
    QTest::newRow("letter as first check digit") << QStringLiteral("12ABC34501DEA5") << none;
    QTest::newRow("lowercase, bare") << QStringLiteral("12abc34501de35") << none;
    QTest::newRow("lowercase, mask broken") << QStringLiteral("12.abc.345/01de35") << none;
    QTest::newRow("lowercase, mask with a separator inside")
            << QStringLiteral("12.abc.345//01de-35") << none;
    QTest::newRow("a word ending in two digits") << QStringLiteral("Documentacao11") << none;
    QTest::newRow("a login") << QStringLiteral("(login joaodasilva170)") << none;
    // An underscore is not a separator, so it leaves two runs of eight and six characters, neither
    // long enough.
    QTest::newRow("split by a symbol") << QStringLiteral("12ABC345_01DE35") << none;
    QTest::newRow("only separators") << QStringLiteral("../--//..") << none;
}

void TestDOKVChecks::validarCNPJAlfanumerico()
{
    QFETCH(QString, text);
    QFETCH(std::optional<bool>, answer);
    // Comparing the optionals themselves keeps "no candidate" apart from "false", which a plain
    // bool test would merge.
    QCOMPARE(TDOKVProbe::ValidarCNPJAlfanumerico(text), answer);
}

void TestDOKVChecks::cpfRisingWeightsAgreeWithTheUsualRule()
{
    // One buffer serves all bases: places 0 to 8 are rewritten for each base, 9 and 10 for each of
    // the 100 pairs tried.
    QString digits(11, QLatin1Char('0'));
    for (const std::array<int, 9> &base : cpfBases()) {
        const std::array<int, 2> check = usualCpfCheckDigits(base);
        for (int i = 0; i < 9; ++i)
            digits[i] = QChar(u'0' + base[i]);

        // Exactly one pair of check digits is accepted for each base, and it
        // is the pair of the usual rule; only repeated digits are turned away.
        for (int first = 0; first <= 9; ++first) {
            for (int second = 0; second <= 9; ++second) {
                digits[9] = QChar(u'0' + first);
                digits[10] = QChar(u'0' + second);
                // allSame() matters only for the ten repeated bases, where the pair the usual rule
                // gives repeats the digit once more.
                const bool expected = first == check[0] && second == check[1] && !allSame(digits);
                // This runs over 22 million times, and the message is built only on a mismatch.
                if (TDOKVProbe::ValidarCPF(digits) != expected)
                    QFAIL(qPrintable(QStringLiteral("%1 should be %2").arg(digits).arg(expected)));
            }
        }
    }
}

void TestDOKVChecks::cnpjAgreesWithTheUsualRule()
{
    QRandomGenerator random(14);
    for (int n = 0; n < 100'000; ++n) {
        QString base;
        for (int i = 0; i < 12; ++i)
            base.append(QChar(u'0' + random.bounded(10)));
        const int first = usualCnpjCheckDigit(base);
        // The second digit depends on the first, so it is computed from the base with the right
        // first digit appended.
        const int second = usualCnpjCheckDigit(base + QChar(u'0' + first));
        // One check digit is varied while the other keeps its right value, so exactly one of the
        // ten numbers in each series may pass. A check that ignored either digit would accept
        // more.
        for (int wrong = 0; wrong <= 9; ++wrong) {
            const QString withFirst = base + QChar(u'0' + wrong) + QChar(u'0' + second);
            const QString withSecond = base + QChar(u'0' + first) + QChar(u'0' + wrong);
            if (TDOKVProbe::ValidarCNPJ(withFirst) != (wrong == first))
                QFAIL(qPrintable(withFirst));
            if (TDOKVProbe::ValidarCNPJ(withSecond) != (wrong == second))
                QFAIL(qPrintable(withSecond));
        }
    }
}

void TestDOKVChecks::alphanumericCnpjAgreesWithTheUsualRule()
{
    static const QString alphabet = QStringLiteral("0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ");
    QRandomGenerator random(2229);
    for (int n = 0; n < 20'000; ++n) {
        QString base;
        for (int i = 0; i < 12; ++i)
            base.append(alphabet[random.bounded(int(alphabet.size()))]);
        // Puts a letter, index 10 to 35 of the alphabet, in a random place. Without it a base
        // could be digits only, which gives no candidate, and the comparisons below would expect
        // the wrong answer.
        base[random.bounded(12)] = alphabet[10 + random.bounded(26)];
        const int first = usualCnpjCheckDigit(base);
        const int second = usualCnpjCheckDigit(base + QChar(u'0' + first));
        const QString number = base + QChar(u'0' + first) + QChar(u'0' + second);
        // Twelve equal letters are refused although their check digits agree, so the expected
        // answer turns to false for such a draw.
        const bool baseAllSame = base.count(base.front()) == base.size();

        QCOMPARE(TDOKVProbe::ValidarCNPJAlfanumerico(number), std::optional(!baseAllSame));
        // Cuts the number into 2, 3, 3, 4 and 2 characters, as in 12.ABC.345/01DE-35. Lowercase is
        // accepted in this form only, so the same number is tried below without the mask and must
        // give no candidate.
        const QString masked = number.left(2) + u'.' + number.mid(2, 3) + u'.' + number.mid(5, 3)
                + u'/' + number.mid(8, 4) + u'-' + number.mid(12);
        QCOMPARE(TDOKVProbe::ValidarCNPJAlfanumerico(masked.toLower()),
                 std::optional(!baseAllSame));
        QCOMPARE(TDOKVProbe::ValidarCNPJAlfanumerico(number.toLower()), std::nullopt);
        // Adding one modulo 10 gives a digit that differs from the right one, with 9 turning into
        // 0. The run keeps its shape, so the answer is false and not empty.
        const QString wrong = number.left(13) + QChar(u'0' + (second + 1) % 10);
        QCOMPARE(TDOKVProbe::ValidarCNPJAlfanumerico(wrong), std::optional(false));
    }
}

QTEST_MAIN(TestDOKVChecks)
#include "tst_dokvchecks.moc"
