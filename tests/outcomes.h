// SPDX-License-Identifier: MIT
#ifndef OUTCOMES_H
#define OUTCOMES_H

#include <QMessageBox>
#include <QMetaType>
#include <QString>

// The five answers the component can give, as a user reads them. The texts
// are spelled with escapes so that a source-encoding fault in the component
// cannot be mirrored here.
enum class Outcome { NoDigit, CpfValid, CpfNotValid, CnpjValid, CnpjNotValid };
Q_DECLARE_METATYPE(Outcome)

struct ExpectedBox
{
    QString title;
    QString text;
    QMessageBox::Icon icon;
};

inline ExpectedBox expectedBox(Outcome outcome)
{
    switch (outcome) {
    case Outcome::NoDigit:
        return { QStringLiteral("Erro"),
                 QString::fromUtf16(u"Um erro foi encontrado no processo de valida\u00e7\u00e3o."),
                 QMessageBox::Critical };
    case Outcome::CpfValid:
        return { QStringLiteral("CPF Verdadeiro"), QStringLiteral("O CPF fornecido foi validado."),
                 QMessageBox::Information };
    case Outcome::CpfNotValid:
        return { QStringLiteral("CPF Falso"),
                 QString::fromUtf16(u"O CPF fornecido n\u00e3o foi validado."),
                 QMessageBox::Critical };
    case Outcome::CnpjValid:
        return { QStringLiteral("CNPJ Verdadeiro"),
                 QStringLiteral("O CNPJ fornecido foi validado."), QMessageBox::Information };
    case Outcome::CnpjNotValid:
        return { QStringLiteral("CNPJ Falso"),
                 QString::fromUtf16(u"O CNPJ fornecido n\u00e3o foi validado."),
                 QMessageBox::Critical };
    }
    return {};
}

#endif // OUTCOMES_H
