// SPDX-License-Identifier: MIT
#include "Inicio.h"
#include "Validador.h"

#include <QApplication>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    const std::unique_ptr<TForm1> Form1 = startValidador(app);
    return app.exec();
}
