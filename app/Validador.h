// SPDX-License-Identifier: MIT
#ifndef VALIDADOR_H
#define VALIDADOR_H

#include "ui_Validador.h"

#include <QWidget>

class QLabel;
class QLineEdit;
class QPushButton;
class TDOKV;

// The program's window: two rows, CPF and CNPJ, each an edit box and a
// "Validar" button. A button hands its row's text to DOKV1, which decides
// the kind of number from the digits alone and shows the answer itself.
class TForm1 : public QWidget
{
    Q_OBJECT

public:
    explicit TForm1(QWidget *parent = nullptr);

    // The form's components, in declaration order; the window owns them all.
    QPushButton *Button1;
    QLineEdit *Edit1;
    QLabel *Label1;
    QPushButton *Button2;
    QLineEdit *Edit2;
    QLabel *Label2;
    TDOKV *DOKV1;

public Q_SLOTS:
    void CPF();
    void CNPJ();

private:
    Ui::TForm1 ui;
};

#endif // VALIDADOR_H
