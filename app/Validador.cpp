// SPDX-License-Identifier: MIT
#include "Validador.h"

#include "DOKV.h"
#include "LongTextGuard.h"

#include <QIcon>

TForm1::TForm1(QWidget *parent) : QWidget(parent)
{
    // The form is drawn for Tahoma at 11 pixels; Designer stores fonts in
    // points only. Where Tahoma is missing, the font configuration picks the
    // nearest sans face. Set before the controls exist, so that each is laid
    // out once, in its final font.
    QFont formFont(QStringLiteral("Tahoma"));
    formFont.setStyleHint(QFont::SansSerif);
    formFont.setPixelSize(11);
    setFont(formFont);
    ui.setupUi(this);

    Button1 = ui.Button1;
    Edit1 = ui.Edit1;
    Label1 = ui.Label1;
    Button2 = ui.Button2;
    Edit2 = ui.Edit2;
    Label2 = ui.Label2;
    DOKV1 = new TDOKV(this);
    DOKV1->setObjectName(QStringLiteral("DOKV1"));

    // A top-level window's stored place is not applied by the form itself.
    move(503, 300);

    // The labels fit their captions in whatever face was substituted.
    Label1->adjustSize();
    Label2->adjustSize();

    // The sizes a window manager or taskbar asks of a window; the larger ones
    // are installed with the desktop entry, and decoding them here would only
    // slow the start.
    QIcon icon;
    for (int size : { 16, 22, 24, 32, 48, 64 })
        icon.addFile(QStringLiteral(":/icons/validador-%1.png").arg(size), QSize(size, size));
    setWindowIcon(icon);

    connect(Button1, &QPushButton::clicked, this, &TForm1::CPF);
    connect(Button2, &QPushButton::clicked, this, &TForm1::CNPJ);
    // Owned by the window: a long paste must not keep it busy.
    new LongTextGuard({ Edit1, Edit2 }, this);
}

void TForm1::CPF()
{
    DOKV1->setText(Edit1->text());
    DOKV1->Validar();
}

void TForm1::CNPJ()
{
    DOKV1->setText(Edit2->text());
    DOKV1->Validar();
}
