// SPDX-License-Identifier: MIT
#include "DOKV.h"

#include <QApplication>
#include <QMessageBox>
#include <QPointer>

#include <algorithm>
#include <array>

namespace {

struct Outcome
{
    const char16_t *caption;
    const char16_t *text;
    QMessageBox::Icon icon;
};

// The answers are fixed texts: nothing from the user is ever formatted into them.
constexpr Outcome NoDigit{ u"Erro", u"Um erro foi encontrado no processo de validação.",
                           QMessageBox::Critical };
constexpr Outcome CpfValid{ u"CPF Verdadeiro", u"O CPF fornecido foi validado.",
                            QMessageBox::Information };
constexpr Outcome CpfNotValid{ u"CPF Falso", u"O CPF fornecido não foi validado.",
                               QMessageBox::Critical };
constexpr Outcome CnpjValid{ u"CNPJ Verdadeiro", u"O CNPJ fornecido foi validado.",
                             QMessageBox::Information };
constexpr Outcome CnpjNotValid{ u"CNPJ Falso", u"O CNPJ fornecido não foi validado.",
                                QMessageBox::Critical };

constexpr qsizetype CpfLength = 11;
constexpr qsizetype CnpjLength = 14;

int digitValue(QChar c)
{
    return c.unicode() - u'0';
}

// The CNPJ rule over the values of fourteen characters: weights 5 to 2 and
// 9 to 2 for the first check digit, 6 to 2 and 9 to 2 for the second, each
// being 11 minus the remainder, or 0 where that exceeds 9.
bool cnpjCheckDigitsHold(const std::array<int, CnpjLength> &values)
{
    static constexpr int firstWeights[12] = { 5, 4, 3, 2, 9, 8, 7, 6, 5, 4, 3, 2 };
    static constexpr int secondWeights[13] = { 6, 5, 4, 3, 2, 9, 8, 7, 6, 5, 4, 3, 2 };
    const auto checkDigit = [](int sum) {
        const int v = 11 - sum % 11;
        return v > 9 ? 0 : v;
    };

    int s1 = 0;
    for (int i = 0; i < 12; ++i)
        s1 += firstWeights[i] * values[i];

    int s2 = 0;
    for (int i = 0; i < 13; ++i)
        s2 += secondWeights[i] * values[i];

    return checkDigit(s1) == values[12] && checkDigit(s2) == values[13];
}

bool isAsciiDigit(char16_t c)
{
    return c >= u'0' && c <= u'9';
}

bool isAsciiLetter(char16_t c)
{
    return (c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z');
}

bool isCnpjSeparator(char16_t c)
{
    return c == u'.' || c == u'/' || c == u'-';
}

bool isAlphanumericRunChar(QChar c)
{
    const char16_t u = c.unicode();
    return isAsciiDigit(u) || isAsciiLetter(u) || isCnpjSeparator(u);
}

// Twelve base characters with at least one letter among them, then two
// check digits. The characters are already uppercase letters or digits.
bool isAlphanumericCnpjShape(const std::array<char16_t, CnpjLength> &chars)
{
    const auto base = chars.begin() + 12;
    return isAsciiDigit(chars[12]) && isAsciiDigit(chars[13])
            && std::any_of(chars.begin(), base, [](char16_t c) { return isAsciiLetter(c); });
}

// Numbers made of one repeated digit are never issued, although every such
// CPF and the CNPJ of fourteen zeros pass the check-digit rules.
bool allSame(const QString &d)
{
    for (QChar c : d) {
        if (c != d.front())
            return false;
    }
    return true;
}

// The box belongs to the active window, so that it opens over it and the focus
// goes back to the window's focused control once it is closed. Where no window
// is active (no window manager, or the program is not in front), the visible
// window that owns the component stands in, so that the box still opens over
// it rather than at the middle of the screen.
QWidget *ownerFor(const QObject *component)
{
    if (QWidget *active = QApplication::activeWindow())
        return active;
    for (QObject *o = component->parent(); o; o = o->parent()) {
        if (auto *widget = qobject_cast<QWidget *>(o))
            return widget->window()->isVisible() ? widget->window() : nullptr;
    }
    return nullptr;
}

void show(const Outcome &outcome, QWidget *ownerWindow)
{
    const QPointer<QWidget> owner = ownerWindow;
    const bool ownerWasActive = owner && owner->isActiveWindow();

    QMessageBox box(outcome.icon, QString::fromUtf16(outcome.caption),
                    QString::fromUtf16(outcome.text), QMessageBox::Ok, owner);
    box.setWindowModality(Qt::ApplicationModal);
    box.exec();

    // Most window managers hand the activation back to the owner by
    // themselves; not every platform does.
    if (ownerWasActive && owner && owner->isVisible() && !owner->isActiveWindow())
        owner->activateWindow();
}

} // namespace

TDOKV::TDOKV(QObject *parent) : QObject(parent) { }

QString TDOKV::Text() const
{
    return Texto;
}

void TDOKV::setText(const QString &text)
{
    Texto = text;
}

void TDOKV::Validar()
{
    const QString d = ExtrairDigitos(Texto);
    const Outcome *outcome = nullptr;
    if (d.isEmpty())
        outcome = &NoDigit;
    else if (d.size() <= CpfLength)
        outcome = ValidarCPF(d) ? &CpfValid : &CpfNotValid;
    else
        outcome = ValidarCNPJ(d) ? &CnpjValid : &CnpjNotValid;

    // Since July 2026 a CNPJ's base may hold letters, which the digits alone
    // cannot see. Only a "not valid" answer is looked at again, so every
    // answer for a valid number or a text without digits stays as it was.
    if (outcome == &CpfNotValid || outcome == &CnpjNotValid) {
        if (const std::optional<bool> alphanumeric = ValidarCNPJAlfanumerico(Texto))
            outcome = *alphanumeric ? &CnpjValid : &CnpjNotValid;
    }

    show(*outcome, ownerFor(this));
}

QString TDOKV::ExtrairDigitos(const QString &s)
{
    // Only U+0030..U+0039 are digits here. QChar::isDigit() and regular
    // expressions' \d would also take Arabic-Indic, full-width and other
    // scripts' digits, which no registry number holds.
    //
    // One allocation for the longest possible result, and no branch per
    // character: each one is written, and kept only if it is a digit. A
    // pasted text of many megabytes takes milliseconds.
    QString digits(s.size(), Qt::Uninitialized);
    QChar *out = digits.data();
    for (QChar c : s) {
        *out = c;
        out += isAsciiDigit(c.unicode());
    }
    digits.truncate(out - digits.constData());
    return digits;
}

bool TDOKV::ValidarCPF(const QString &d)
{
    if (d.size() != CpfLength)
        return false;

    // Rising weights with the plain remainder give the same check digits as
    // the usual falling weights with "11 minus the remainder".
    int s1 = 0;
    for (int i = 0; i < 9; ++i)
        s1 += (i + 1) * digitValue(d[i]);
    const int v1 = s1 % 11 == 10 ? 0 : s1 % 11;

    int s2 = 0;
    for (int i = 1; i < 9; ++i)
        s2 += i * digitValue(d[i]);
    s2 += 9 * v1;
    const int v2 = s2 % 11 == 10 ? 0 : s2 % 11;

    return v1 == digitValue(d[9]) && v2 == digitValue(d[10]) && !allSame(d);
}

bool TDOKV::ValidarCNPJ(const QString &d)
{
    if (d.size() != CnpjLength)
        return false;

    std::array<int, CnpjLength> values{};
    for (qsizetype i = 0; i < CnpjLength; ++i)
        values[i] = digitValue(d[i]);
    return cnpjCheckDigitsHold(values) && !allSame(d);
}

std::optional<bool> TDOKV::ValidarCNPJAlfanumerico(const QString &texto)
{
    // A candidate is a run of letters, digits and the separators . / -,
    // which once the separators are gone holds exactly fourteen characters:
    // twelve letters or digits, at least one of them a letter, then two
    // check digits.
    bool anyCandidate = false;
    const qsizetype length = texto.size();
    qsizetype i = 0;
    while (i < length) {
        if (!isAlphanumericRunChar(texto[i])) {
            ++i;
            continue;
        }
        std::array<char16_t, CnpjLength> chars{};
        qsizetype count = 0;
        for (; i < length && isAlphanumericRunChar(texto[i]); ++i) {
            const char16_t c = texto[i].unicode();
            if (isCnpjSeparator(c))
                continue;
            if (count < CnpjLength)
                chars[count] = (c >= u'a' && c <= u'z') ? char16_t(c - u'a' + u'A') : c;
            ++count;
        }
        if (count != CnpjLength || !isAlphanumericCnpjShape(chars))
            continue;

        anyCandidate = true;
        // Each character counts as its code minus 48: digits keep their
        // values, 'A' is 17 and 'Z' is 42.
        std::array<int, CnpjLength> values{};
        for (qsizetype k = 0; k < CnpjLength; ++k)
            values[k] = chars[k] - u'0';
        const bool baseAllSame = std::all_of(chars.begin(), chars.begin() + 12,
                                             [&](char16_t c) { return c == chars[0]; });
        if (cnpjCheckDigitsHold(values) && !baseAllSame)
            return true;
    }
    if (anyCandidate)
        return false;
    return std::nullopt;
}
