// SPDX-License-Identifier: MIT
#ifndef SUMMARYROWS_H
#define SUMMARYROWS_H

#include <QByteArray>
#include <QList>
#include <QPair>

// The rows --summary writes, as a test expects them: the five captions'
// counts in the answers' order, the texts with a repair, the total, then
// every reason's count in the reasons' order, those not named being 0.
inline QByteArray summaryRows(int erro, int cpfOk, int cpfNo, int cnpjOk, int cnpjNo,
                              int repairable = 0,
                              const QList<QPair<QByteArray, int>> &reasons = {})
{
    const auto row = [](const QByteArray &name, int n) {
        return name + '\t' + QByteArray::number(n) + '\n';
    };
    QByteArray rows = row("Erro", erro) + row("CPF Verdadeiro", cpfOk) + row("CPF Falso", cpfNo)
            + row("CNPJ Verdadeiro", cnpjOk) + row("CNPJ Falso", cnpjNo)
            + row("Repar\xc3\xa1veis", repairable)
            + row("Total", erro + cpfOk + cpfNo + cnpjOk + cnpjNo);
    static const QByteArray names[] = {
        "Sem d\xc3\xadgitos",         "Poucos d\xc3\xadgitos",     "Tamanho de CNPJ",
        "D\xc3\xadgitos repetidos",   "D\xc3\xadgitos verificadores",
        "Nota\xc3\xa7\xc3\xa3o cient\xc3\xad" "fica", "Casa decimal", "Letras min\xc3\xbasculas",
        "Outro tipo",
    };
    for (const QByteArray &name : names) {
        int n = name == names[0] ? erro : 0;
        for (const auto &[reason, count] : reasons) {
            if (reason == name)
                n = count;
        }
        rows += row(name, n);
    }
    return rows;
}

#endif // SUMMARYROWS_H
