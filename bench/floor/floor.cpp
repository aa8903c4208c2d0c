// SPDX-License-Identifier: MIT
// The floor for the start-up benchmark: the same window contents as the
// program, built with Qt in the fewest lines, with no component, no form file
// and no resources. What this costs is the toolkit's own limit.

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QWidget window;
    window.setWindowTitle(QStringLiteral("Componente DOKV"));
    window.setGeometry(503, 300, 242, 115);
    (new QLabel(QStringLiteral("Validar CPF"), &window))->setGeometry(24, 13, 54, 13);
    (new QLabel(QStringLiteral("Validar CNPJ"), &window))->setGeometry(24, 61, 60, 13);
    (new QPushButton(QStringLiteral("Validar"), &window))->setGeometry(151, 32, 75, 25);
    (new QLineEdit(&window))->setGeometry(24, 32, 121, 21);
    (new QPushButton(QStringLiteral("Validar"), &window))->setGeometry(151, 80, 75, 25);
    (new QLineEdit(&window))->setGeometry(24, 80, 121, 21);
    window.show();
    return app.exec();
}
