// SPDX-License-Identifier: MIT
// libFuzzer target for TDOKV: the fuzzer's bytes become UTF-16 text (NUL and
// unpaired surrogates included), the component checks it with its real
// message box, closed as soon as it opens, and the box is held against an
// independent statement of the rules.

#include "DOKV.h"
#include "boxautocloser.h"

#include <QApplication>
#include <QMessageBox>
#include <QRegularExpression>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <set>

namespace {

// --- The rules, stated again without the component's code ---------------

bool isAsciiDigit(QChar c)
{
    return c.unicode() >= '0' && c.unicode() <= '9';
}

// Weights 2 to 9 from the right, restarting after 9 (CNPJ) or rising without
// end (CPF); a remainder below 2 gives 0, else 11 minus it.
int mod11CheckDigit(const QString &chars, int maxWeight)
{
    int sum = 0;
    int weight = 2;
    for (qsizetype i = chars.size() - 1; i >= 0; --i) {
        sum += weight * (chars[i].unicode() - 48);
        weight = weight == maxWeight ? 2 : weight + 1;
    }
    const int remainder = sum % 11;
    return remainder < 2 ? 0 : 11 - remainder;
}

bool checkDigitsHold(const QString &number, int maxWeight)
{
    const qsizetype n = number.size();
    const QString base = number.left(n - 2);
    const int first = mod11CheckDigit(base, maxWeight);
    const int second = mod11CheckDigit(base + QChar(u'0' + first), maxWeight);
    return number[n - 2].unicode() - '0' == first && number[n - 1].unicode() - '0' == second;
}

bool oneRepeatedCharacter(const QString &s)
{
    return std::set<char16_t>(s.utf16(), s.utf16() + s.size()).size() == 1;
}

// Whether the text holds an alphanumeric CNPJ: no answer, false or true.
// The runs are cut by hand: a regular expression cannot be used on the text
// itself, which may hold broken UTF-16 that it refuses to match.
int alphanumericAnswer(const QString &text)
{
    static const QRegularExpression shape(QStringLiteral("^[0-9A-Z]{12}[0-9]{2}$"));
    static const QRegularExpression letter(QStringLiteral("[A-Z]"));
    const auto inRun = [](QChar c) {
        return (c.unicode() < 128 && QChar(c).isLetterOrNumber()) || c == u'.' || c == u'/'
                || c == u'-';
    };

    QStringList runs;
    QString current;
    for (QChar c : text) {
        if (inRun(c)) {
            current += c;
        } else if (!current.isEmpty()) {
            runs << current;
            current.clear();
        }
    }
    if (!current.isEmpty())
        runs << current;

    // Numbers are issued in uppercase: lowercase letters count only in a run
    // written exactly in the mask, the separators at its ends left out.
    static const QRegularExpression mask(QStringLiteral(
            "^[0-9A-Za-z]{2}\\.[0-9A-Za-z]{3}\\.[0-9A-Za-z]{3}/[0-9A-Za-z]{4}-[0-9A-Za-z]{2}$"));
    static const QRegularExpression lowercase(QStringLiteral("[a-z]"));
    int answer = -1;
    for (QString candidate : runs) {
        const auto isSeparator = [](QChar c) { return c == u'.' || c == u'/' || c == u'-'; };
        while (!candidate.isEmpty() && isSeparator(candidate.front()))
            candidate.remove(0, 1);
        while (!candidate.isEmpty() && isSeparator(candidate.back()))
            candidate.chop(1);
        if (lowercase.match(candidate).hasMatch() && !mask.match(candidate).hasMatch())
            continue;
        candidate.remove(u'.').remove(u'/').remove(u'-');
        candidate = candidate.toUpper();
        if (!shape.match(candidate).hasMatch() || !letter.match(candidate.left(12)).hasMatch())
            continue;
        if (checkDigitsHold(candidate, 9) && !oneRepeatedCharacter(candidate.left(12)))
            return 1;
        answer = 0;
    }
    return answer;
}

QString expectedTitle(const QString &text)
{
    QString digits;
    for (QChar c : text) {
        if (isAsciiDigit(c))
            digits += c;
    }
    if (digits.isEmpty())
        return QStringLiteral("Erro");

    bool valid;
    bool cpf = digits.size() <= 11;
    if (cpf)
        valid = digits.size() == 11 && checkDigitsHold(digits, 11) && !oneRepeatedCharacter(digits);
    else
        valid = digits.size() == 14 && checkDigitsHold(digits, 9) && !oneRepeatedCharacter(digits);
    if (!valid) {
        const int alphanumeric = alphanumericAnswer(text);
        if (alphanumeric >= 0) {
            cpf = false;
            valid = alphanumeric == 1;
        }
    }
    return QString::fromLatin1(cpf ? "CPF " : "CNPJ ")
            + QString::fromLatin1(valid ? "Verdadeiro" : "Falso");
}

QString expectedText(const QString &title)
{
    if (title == u"Erro")
        return QString::fromUtf16(u"Um erro foi encontrado no processo de valida\u00e7\u00e3o.");
    const QString kind = title.section(u' ', 0, 0);
    return title.endsWith(u"Verdadeiro")
            ? QStringLiteral("O %1 fornecido foi validado.").arg(kind)
            : QString::fromUtf16(u"O %1 fornecido n\u00e3o foi validado.").arg(kind);
}

BoxAutoCloser *closer = nullptr;

void fail(const char *what, const QString &text)
{
    fprintf(stderr, "fuzz_dokv: %s\n  title: %s\n  expected: %s\n", what, qPrintable(closer->title),
            qPrintable(expectedTitle(text)));
    abort();
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    // Qt keeps a reference to argc; the fuzzer's own flags are not Qt's.
    static int argc = 1;
    static char name[] = "fuzz_dokv";
    static char *argv[] = { name, nullptr };
    static QApplication app(argc, argv);
    qInstallMessageHandler([](QtMsgType, const QMessageLogContext &, const QString &) {});
    closer = new BoxAutoCloser;
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    // Little-endian code units; an odd last byte becomes a unit of its own.
    QString text(qsizetype((size + 1) / 2), Qt::Uninitialized);
    for (std::size_t i = 0; i < size; i += 2) {
        const char16_t low = data[i];
        const char16_t high = i + 1 < size ? data[i + 1] : 0;
        text[qsizetype(i / 2)] = QChar(char16_t(low | high << 8));
    }

    closer->shown = 0;
    TDOKV dokv;
    dokv.setText(text);
    dokv.Validar();

    if (closer->shown != 1)
        fail("not exactly one box", text);
    if (closer->title != expectedTitle(text))
        fail("wrong answer", text);
    if (closer->text != expectedText(closer->title))
        fail("text does not match the title", text);
    const QMessageBox::Icon icon = closer->title.endsWith(u"Verdadeiro") ? QMessageBox::Information
                                                                         : QMessageBox::Critical;
    if (closer->icon != icon || closer->buttons != 1)
        fail("wrong icon or buttons", text);
    if (dokv.Text() != text)
        fail("Text changed", text);
    return 0;
}
