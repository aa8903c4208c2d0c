// SPDX-License-Identifier: MIT
#include "DOKV.h"

#include <QApplication>
#include <QMessageBox>
#include <QPointer>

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
    show(*outcome, ownerFor(this));
}

QString TDOKV::ExtrairDigitos(const QString &s)
{
    // Only U+0030..U+0039 are digits here. QChar::isDigit() and regular
    // expressions' \d would also take Arabic-Indic, full-width and other
    // scripts' digits, which no registry number holds.
    QString digits;
    digits.reserve(s.size());
    for (QChar c : s) {
        if (c >= u'0' && c <= u'9')
            digits.append(c);
    }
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

    static constexpr int firstWeights[12] = { 5, 4, 3, 2, 9, 8, 7, 6, 5, 4, 3, 2 };
    static constexpr int secondWeights[13] = { 6, 5, 4, 3, 2, 9, 8, 7, 6, 5, 4, 3, 2 };
    const auto checkDigit = [](int sum) {
        const int v = 11 - sum % 11;
        return v > 9 ? 0 : v;
    };

    int s1 = 0;
    for (int i = 0; i < 12; ++i)
        s1 += firstWeights[i] * digitValue(d[i]);

    int s2 = 0;
    for (int i = 0; i < 13; ++i)
        s2 += secondWeights[i] * digitValue(d[i]);

    return checkDigit(s1) == digitValue(d[12]) && checkDigit(s2) == digitValue(d[13])
            && !allSame(d);
}
