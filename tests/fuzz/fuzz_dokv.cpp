// SPDX-License-Identifier: MIT
// libFuzzer target for TDOKV: the fuzzer's bytes become UTF-16 text (NUL and
// unpaired surrogates included), the component checks it with its real
// message box, closed as soon as it opens, and the box is held against an
// independent statement of the rules. A scene byte steers the box's owner and
// its lifetime: with or without an owner window, the owner active or not, the
// owner or the component deleted while the box is open.
//
// The rules' own library is held on every kernel the processor has: the
// text's UTF-16 and UTF-8 get the same answer, which explicar gives too with
// the reason, zeros, repair and characters of the independent statement; and the fuzzer's bytes
// as they are (invalid UTF-8 included) get the scalar kernel's answer for
// them, as do the same bytes taken one UTF-16 unit each.

#include "DOKV.h"
#include "Dispatch.h"
#include "Rules.h"
#include "boxautocloser.h"

#include <QApplication>
#include <QMessageBox>
#include <QPointer>
#include <QRegularExpression>
#include <QTimer>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <set>
#include <string>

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

// Whether the text holds an alphanumeric CNPJ: no answer, false or true;
// and the letters and digits of the run that decided, as the text has them
// (the first valid one, else the first candidate).
// The runs are cut by hand: a regular expression cannot be used on the text
// itself, which may hold broken UTF-16 that it refuses to match; the runs
// are plain ASCII.
int alphanumericAnswer(const QString &text, QString *decided = nullptr)
{
    static const QRegularExpression shape(QStringLiteral("^[0-9A-Z]{12}[0-9]{2}$"));
    static const QRegularExpression letter(QStringLiteral("[A-Z]"));
    static const QRegularExpression lower(QStringLiteral("[a-z]"));
    static const QRegularExpression mask(QStringLiteral(
            "^[0-9A-Za-z]{2}\\.[0-9A-Za-z]{3}\\.[0-9A-Za-z]{3}/[0-9A-Za-z]{4}-[0-9A-Za-z]{2}$"));
    static const QRegularExpression separatorsAtTheEnds(QStringLiteral("^[./-]+|[./-]+$"));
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

    int answer = -1;
    for (QString run : runs) {
        run.remove(separatorsAtTheEnds);
        // Issued numbers are uppercase; lowercase counts only in the mask.
        if (lower.match(run).hasMatch() && !mask.match(run).hasMatch())
            continue;
        QString candidate = run;
        candidate.remove(u'.').remove(u'/').remove(u'-');
        candidate = candidate.toUpper();
        if (!shape.match(candidate).hasMatch() || !letter.match(candidate.left(12)).hasMatch())
            continue;
        QString asWritten = run;
        asWritten.remove(u'.').remove(u'/').remove(u'-');
        if (checkDigitsHold(candidate, 9) && !oneRepeatedCharacter(candidate.left(12))) {
            if (decided)
                *decided = asWritten;
            return 1;
        }
        if (answer < 0 && decided)
            *decided = asWritten;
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

// The reason and the zeros, as explicar states them, with the repair and the
// characters the answer was reached on.
struct ExpectedReason
{
    core::Motivo motivo;
    QString zeros;
    QString repair;
    QString characters;
};

// The digits as they are when they make a valid number, else the fewest
// zeros in front of them that give one, 11 digits long where there are no
// more than 11, else 14, of the widths the column's kind allows; never zeros
// in front of a zero.
QString padded(const QString &digits, core::Tipo kind)
{
    for (int width : { 11, 14 }) {
        if ((kind == core::Tipo::CPF && width != 11) || (kind == core::Tipo::CNPJ && width != 14))
            continue;
        if (digits.isEmpty() || digits.size() > width
            || (digits.size() < width && digits.startsWith(u'0')))
            continue;
        const QString number = QString(width - digits.size(), u'0') + digits;
        if (checkDigitsHold(number, width == 11 ? 11 : 9) && !oneRepeatedCharacter(number))
            return number;
    }
    return {};
}

// The shapes of a float, which are the reason whatever the answer.
bool lookForFloat(const QString &text, core::Tipo kind, ExpectedReason &reason)
{
    for (QChar c : text) {
        if (c.unicode() >= 128)
            return false;
    }
    // \z, not $: a $ would also match before a final line feed, which is no
    // separator and no space.
    static const QRegularExpression scientific(
            QStringLiteral("^ *[0-9]([.,][0-9]+)?[Ee]\\+?[0-9]+ *\\z"));
    static const QRegularExpression decimal(QStringLiteral("^ *([0-9]{1,14})[.,]00? *\\z"));
    if (scientific.match(text).hasMatch()) {
        reason.motivo = core::Motivo::NotacaoCientifica;
        reason.zeros.clear();
        return true;
    }
    if (const QRegularExpressionMatch m = decimal.match(text); m.hasMatch()) {
        reason.motivo = core::Motivo::CasaDecimal;
        reason.zeros.clear();
        reason.repair = padded(m.captured(1), kind);
        return true;
    }
    return false;
}

// What a spreadsheet did to a not-valid number that digits decide: the
// reason it gives, if any, and the repair.
void lookForDamage(const QString &text, core::Tipo kind, ExpectedReason &reason)
{
    for (QChar c : text) {
        if (c.unicode() >= 128)
            return;
    }
    static const QRegularExpression plain(QStringLiteral("^ *([1-9][0-9]{0,12}) *\\z"));
    static const QRegularExpression lowercase(QStringLiteral("^ *([0-9A-Za-z]{14}) *\\z"));
    if (lookForFloat(text, kind, reason))
        return;
    if (const QRegularExpressionMatch m = plain.match(text); m.hasMatch()) {
        reason.repair = padded(m.captured(1), kind);
    } else if (const QRegularExpressionMatch l = lowercase.match(text);
               l.hasMatch() && kind != core::Tipo::CPF) {
        const QString upper = l.captured(1).toUpper();
        if (upper != l.captured(1) && alphanumericAnswer(upper) == 1) {
            reason.motivo = core::Motivo::LetrasMinusculas;
            reason.repair = upper;
        }
    }
}

ExpectedReason expectedReason(const QString &text, const QString &title, core::Tipo kind)
{
    using core::Motivo;
    QString digits;
    for (QChar c : text) {
        if (isAsciiDigit(c))
            digits += c;
    }
    const qsizetype n = digits.size();
    const bool validByCount = n == 11 || n == 14;
    const QString byCount = validByCount ? digits : QString();
    if (n == 0)
        return { Motivo::SemDigitos, {}, {}, {} };
    QString decided;
    const int alphanumeric = alphanumericAnswer(text, &decided);
    if (title.endsWith(u"Verdadeiro")) {
        const bool byDigits = validByCount && checkDigitsHold(digits, n == 11 ? 11 : 9)
                && !oneRepeatedCharacter(digits);
        ExpectedReason reason{ Motivo::Nenhum, {}, {}, byDigits ? digits : decided };
        const bool cpf = title.startsWith(u"CPF");
        if ((!byDigits || !lookForFloat(text, kind, reason))
            && kind == (cpf ? core::Tipo::CNPJ : core::Tipo::CPF))
            reason.motivo = Motivo::OutroTipo;
        return reason;
    }
    const bool cpfByCount = n <= 11;
    // Not valid, and decided by the alphanumeric rule.
    if (alphanumeric >= 0)
        return { Motivo::DigitosVerificadores, {}, {}, decided };
    ExpectedReason reason{
        cpfByCount ? Motivo::PoucosDigitos : Motivo::TamanhoDeCnpj, {}, {}, byCount
    };
    if (validByCount)
        reason.motivo = oneRepeatedCharacter(digits) ? Motivo::DigitosRepetidos
                                                     : Motivo::DigitosVerificadores;
    const int width = n == 9 || n == 10 ? 11 : n == 12 || n == 13 ? 14 : 0;
    if (width != 0) {
        const QString number = QString(width - n, u'0') + digits;
        if (checkDigitsHold(number, width == 11 ? 11 : 9) && !oneRepeatedCharacter(number))
            reason.zeros = number;
    }
    lookForDamage(text, kind, reason);
    return reason;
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

// How the component meets its box, from the scene byte: whether it has an
// owner window, whether that window is shown and active or another one is,
// and what happens while the box is open.
struct Scene
{
    bool owned = false;
    bool ownerShown = false;
    bool ownerActive = false;
    bool otherActive = false;
    enum During { Closed, OwnerDeleted, OwnerDeletedLater, ComponentDeleted } during = Closed;

    static Scene from(std::uint8_t byte)
    {
        Scene scene;
        scene.owned = byte & 1;
        scene.ownerShown = scene.owned && (byte & 2);
        scene.ownerActive = scene.ownerShown && (byte & 4);
        scene.otherActive = !scene.ownerActive && (byte & 8);
        scene.during = During((byte >> 4) & 3);
        if (!scene.owned && (scene.during == OwnerDeleted || scene.during == OwnerDeletedLater))
            scene.during = Closed;
        return scene;
    }
};

void activate(QWidget *window)
{
    window->show();
    window->activateWindow();
    QCoreApplication::processEvents();
}

void failEngine(const char *what, const QString &text)
{
    fprintf(stderr, "fuzz_dokv: %s (kernel %s)\n  text: %s\n", what,
            std::string(core::activeKernelName()).c_str(), qPrintable(text));
    abort();
}

void checkEngine(const QString &text, const std::uint8_t *data, std::size_t size)
{
    const QString title = expectedTitle(text);
    const QByteArray utf8 = text.toUtf8();
    const std::string_view utf8View(utf8.constData(), std::size_t(utf8.size()));
    const std::u16string_view utf16(QStringView(text).utf16(), std::size_t(text.size()));
    const std::string_view bytes(reinterpret_cast<const char *>(data), size);
    std::u16string widened(size, u'\0');
    for (std::size_t i = 0; i < size; ++i)
        widened[i] = data[i];

    core::useKernel("scalar");
    const core::Resultado fromBytes = core::explicar(bytes).resultado;
    for (std::string_view kernel : core::kernels()) {
        core::useKernel(kernel);
        for (const core::Tipo kind : { core::Tipo::Auto, core::Tipo::CPF, core::Tipo::CNPJ }) {
            const ExpectedReason reason = expectedReason(text, title, kind);
            const core::Explicacao e = core::explicar(utf8View, kind);
            const std::string_view answer = core::titulo(e.resultado);
            if (QLatin1String(answer.data(), qsizetype(answer.size())) != title)
                failEngine("explicar gives another answer", text);
            if (e.motivo != reason.motivo)
                failEngine("explicar gives another reason", text);
            const std::string_view zeros = e.zerosAEsquerda();
            if (QLatin1String(zeros.data(), qsizetype(zeros.size())) != reason.zeros)
                failEngine("explicar gives other zeros", text);
            const std::string_view repair = e.reparado();
            if (QLatin1String(repair.data(), qsizetype(repair.size())) != reason.repair)
                failEngine("explicar gives another repair", text);
            const std::string_view characters = e.numero();
            if (QLatin1String(characters.data(), qsizetype(characters.size()))
                != reason.characters)
                failEngine("explicar gives other characters", text);
            // The shortcuts for a known answer, which the command line takes.
            const core::Explicacao known = core::valido(e.resultado)
                    ? core::explicarValido(utf8View, e.resultado, true, kind)
                    : core::explicarSemNumero(utf8View, e.resultado, kind);
            char mine[18];
            char theirs[18];
            const std::size_t length = core::formatado(e, theirs);
            if (known.motivo != e.motivo || known.reparado() != e.reparado()
                || std::string_view(mine, core::formatado(known, mine))
                        != std::string_view(theirs, length))
                failEngine("the shortcut for a known answer differs from explicar", text);
        }
        const core::Resultado r = core::verificar(utf8View);
        if (QLatin1String(core::titulo(r).data(), qsizetype(core::titulo(r).size())) != title
            || core::verificar(utf16) != r)
            failEngine("verificar differs from explicar", text);
        if (core::explicar(bytes).resultado != fromBytes || core::verificar(bytes) != fromBytes
            || core::verificar(widened) != fromBytes)
            failEngine("the bytes, or the bytes as UTF-16, differ from explicar", text);
    }
    core::useKernel({});
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    // Qt keeps a reference to argc; the fuzzer's own flags are not Qt's.
    static int argc = 1;
    static char name[] = "fuzz_dokv";
    static char *argv[] = { name, nullptr };
    // Never destroyed: at exit Qt's own statics go first, and an application
    // that has had windows would then crash in its destructor.
    static QApplication *app = new QApplication(argc, argv);
    Q_UNUSED(app);
    qInstallMessageHandler([](QtMsgType, const QMessageLogContext &, const QString &) {});
    closer = new BoxAutoCloser;
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    // An odd-sized input starts with a scene byte; an even-sized one is all
    // text, checked by a component without an owner.
    Scene scene;
    if (size % 2) {
        scene = Scene::from(data[0]);
        ++data;
        --size;
    }
    // Little-endian code units.
    QString text(qsizetype(size / 2), Qt::Uninitialized);
    for (std::size_t i = 0; i < size; i += 2)
        text[qsizetype(i / 2)] = QChar(char16_t(data[i] | data[i + 1] << 8));

    QPointer<QWidget> owner = scene.owned ? new QWidget : nullptr;
    QPointer<TDOKV> dokv = new TDOKV(owner);
    std::unique_ptr<QWidget> other;
    if (scene.ownerShown) {
        owner->show();
        if (scene.ownerActive)
            activate(owner);
    }
    if (scene.otherActive) {
        other = std::make_unique<QWidget>();
        activate(other.get());
    }
    QWidget *expectedParent = QApplication::activeWindow();
    if (!expectedParent && scene.ownerShown)
        expectedParent = owner;

    switch (scene.during) {
    case Scene::Closed:
        closer->instead = nullptr;
        break;
    // The box closes with the owner only where the owner is its parent; where
    // another window was active, the box is that window's and is closed here.
    case Scene::OwnerDeleted:
        closer->instead = [&owner](QMessageBox *box) {
            const QPointer<QMessageBox> guard = box;
            delete owner.data();
            if (guard)
                guard->done(QMessageBox::Ok);
        };
        break;
    case Scene::OwnerDeletedLater:
        closer->instead = [&owner](QMessageBox *box) {
            owner->deleteLater();
            QTimer::singleShot(0, box, [box] { box->done(QMessageBox::Ok); });
        };
        break;
    case Scene::ComponentDeleted:
        closer->instead = [&dokv](QMessageBox *box) {
            delete dokv.data();
            box->done(QMessageBox::Ok);
        };
        break;
    }

    closer->shown = 0;
    dokv->setText(text);
    dokv->Validar();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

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
    switch (scene.during) {
    case Scene::Closed:
        if (closer->parent != expectedParent)
            fail("the box has the wrong owner", text);
        if (dokv->Text() != text)
            fail("Text changed", text);
        break;
    case Scene::OwnerDeleted:
    case Scene::OwnerDeletedLater:
        if (owner || dokv)
            fail("the owner or the component outlived the owner's deletion", text);
        break;
    case Scene::ComponentDeleted:
        if (dokv)
            fail("the component outlived its deletion", text);
        break;
    }
    delete owner.data();
    delete dokv.data();

    checkEngine(text, data, size);
    return 0;
}
