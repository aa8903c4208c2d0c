// SPDX-License-Identifier: MIT
// The answer of the rules in one pass, for UTF-16 and for UTF-8, against the
// steps it stands for (digits, CPF, CNPJ, alphanumeric CNPJ), over random
// texts of every length around those that are read in blocks.

#include "dokvprobe.h"
#include "outcomes.h"

#include <QRandomGenerator>
#include <QTest>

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

// A valid CPF or CNPJ, numeric or alphanumeric, bare or in its mask, most of
// the time; otherwise characters of every kind that matters.
QString randomText(QRandomGenerator &random, int length)
{
    static const QString pieces[] = {
        QStringLiteral("123.456.789-09"),     QStringLiteral("12345678909"),
        QStringLiteral("11.222.333/0001-81"), QStringLiteral("11222333000181"),
        QStringLiteral("12.ABC.345/01DE-35"), QStringLiteral("12ABC34501DE35"),
        QStringLiteral("12.abc.345/01de-35"), QStringLiteral("111.111.111-11"),
    };
    static const QString alphabet = QStringLiteral(
            "0123456789012345678901234567890123456789ABCZabcz./- :\u00e9\uff11\u0661\0");
    QString text;
    if (random.bounded(3) == 0)
        text = pieces[random.bounded(int(std::size(pieces)))];
    while (text.size() < length) {
        const QChar c = alphabet[random.bounded(int(alphabet.size()))];
        text.insert(random.bounded(int(text.size()) + 1), c);
    }
    // Change one character at times, so that check digits fail.
    if (!text.isEmpty() && random.bounded(2))
        text[random.bounded(int(text.size()))] = alphabet[random.bounded(int(alphabet.size()))];
    return text.left(length);
}

} // namespace

class TestRegras : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void onePassAgreesWithTheSteps_data();
    void onePassAgreesWithTheSteps();
};

void TestRegras::onePassAgreesWithTheSteps_data()
{
    QTest::addColumn<int>("length");
    for (int length : { 0, 1, 7, 8, 9, 11, 14, 15, 16, 17, 18, 23, 24, 31, 32, 33, 40, 64 })
        QTest::addRow("%d units", length) << length;
}

void TestRegras::onePassAgreesWithTheSteps()
{
    QFETCH(int, length);
    QRandomGenerator random(quint32(length) * 7919u + 1u);
    for (int n = 0; n < 20'000; ++n) {
        const QString text = randomText(random, length);
        const Regras::Resultado expected = fromTheSteps(text);
        if (Regras::verificar(QStringView(text)) != expected)
            QFAIL(qPrintable(QStringLiteral("UTF-16 \"%1\"").arg(text)));
        // The same characters in UTF-8: other lengths, the same answer.
        const QByteArray utf8 = text.toUtf8();
        if (Regras::verificar(QByteArrayView(utf8)) != expected)
            QFAIL(qPrintable(QStringLiteral("UTF-8 \"%1\"").arg(text)));
    }
}

QTEST_GUILESS_MAIN(TestRegras)
#include "tst_regras.moc"
