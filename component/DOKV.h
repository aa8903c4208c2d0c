// SPDX-License-Identifier: MIT
#ifndef DOKV_H
#define DOKV_H

#include <QObject>
#include <QString>

#include <optional>

class TDOKVProbe;

// TDOKV checks a Brazilian registry number, a CPF (11 digits) or a CNPJ
// (14 digits), and shows the answer itself in a modal message box.
//
// It is a non-visual building block: a window owns one, copies whatever the
// user typed into Text and calls Validar. Only the ASCII digits of Text count;
// their number alone decides the kind (up to 11: CPF, 12 or more: CNPJ), and
// every other character, wherever it stands, is ignored. A number turned
// away that way is looked at once more for a CNPJ whose base holds letters.
class TDOKV : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QString Text READ Text WRITE setText)

public:
    explicit TDOKV(QObject *parent = nullptr);

    QString Text() const;
    void setText(const QString &text);

public Q_SLOTS:
    // A slot without arguments or overloads, so that it can be connected to
    // any signal and invoked by name through the meta-object.
    void Validar();

private:
    static QString ExtrairDigitos(const QString &s);
    static bool ValidarCPF(const QString &d);
    static bool ValidarCNPJ(const QString &d);
    // Looks in the whole text for CNPJs whose base holds letters: no answer
    // where there is none, otherwise whether one of them is valid.
    static std::optional<bool> ValidarCNPJAlfanumerico(const QString &texto);

    QString Texto;

    // Lets the tests and benchmarks reach the pure checks above.
    friend class TDOKVProbe;
};

#endif // DOKV_H
