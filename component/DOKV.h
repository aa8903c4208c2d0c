// SPDX-License-Identifier: MIT
#ifndef DOKV_H
#define DOKV_H

#include "Regras.h"

#include <QObject>
#include <QString>

#include <optional>

class TDOKVProbe;

// TDOKV checks a Brazilian registry number, a CPF (11 digits) or a CNPJ
// (14 characters), and shows the answer itself in a modal message box.
//
// It is a non-visual building block: a window owns one, copies whatever the
// user typed into Text and calls Validar. Only the ASCII digits of Text count;
// their number alone decides the kind (up to 11: CPF, 12 or more: CNPJ), and
// every other character, wherever it stands, is ignored. A number turned
// away that way is looked at once more for a CNPJ whose base holds letters.
// Responder gives the same answer without showing anything.
//
// The box and the threads:
// - The box belongs to the application's active window, or else to the
//   visible window that owns the component. When that window is deleted
//   while its box is open, the box closes with it; when only the component
//   is deleted, the box stays until the user closes it. Either way Validar
//   returns without touching the component again.
// - Validar may be called from any thread. The box is always shown by the
//   GUI thread, and the calling thread waits until the user has closed it.
//   A worker that calls Validar while the GUI thread waits for that worker
//   (QThread::wait(), a blocking queued call to it) deadlocks.
// - Boxes are shown one at a time: a call that arrives while a box is open,
//   from a worker or from the GUI thread itself (a timer), waits until that
//   box is closed and then shows its own.
// - Without a QApplication no box can be shown: Validar warns once and
//   returns.
class TDOKV : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QString Text READ Text WRITE setText)

public:
    explicit TDOKV(QObject *parent = nullptr);

    QString Text() const;
    void setText(const QString &text);

    // The answer that Validar would show for the text: which of the five
    // rows, with its caption, text and icon. Shows nothing; any thread.
    static Regras::Resposta Responder(const QString &texto);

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
