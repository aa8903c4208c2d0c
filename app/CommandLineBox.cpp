// SPDX-License-Identifier: MIT
#include "CommandLineBox.h"

#include "LinhaDeComando.h"
#include "Messages.h"
#include "Terminal.h"

#include <QApplication>
#include <QFontDatabase>
#include <QMessageBox>
#include <QString>

// Turns the command line's answer into a modal box: the answer's kind picks the icon and the font,
// its text fills the box, and its status is returned once the box is closed.
bool commandLineOutputRedirected()
{
    return Terminal::outputRedirected();
}

int showCommandLineInBox(int argc, char *argv[])
{
    const SemConsole answer = linhaDeComandoSemConsole(argc, argv);
    // The arguments were the command line's, not Qt's.
    int qtArgc = 1;
    // Qt goes on using qtArgc and this array after the constructor, so both are declared before
    // app and outlive it.
    char *qtArgv[] = { argv[0], nullptr };
    QApplication app(qtArgc, qtArgv);

    QMessageBox::Icon icon = QMessageBox::Information;
    if (answer.tipo == SemConsole::Tipo::Erro)
        icon = QMessageBox::Critical;
    else if (answer.tipo == SemConsole::Tipo::UseOConsole)
        icon = QMessageBox::Warning;
    const std::string_view title = Messages::boxTitle();
    QMessageBox box(icon, QString::fromUtf8(title.data(), qsizetype(title.size())),
                    QString::fromStdString(answer.texto), QMessageBox::Ok);
    box.setObjectName(QStringLiteral("commandLineBox"));
    // Left to itself, Qt guesses the format, and text that looks like HTML would be rendered
    // instead of shown as written.
    box.setTextFormat(Qt::PlainText);
    // The help's columns line up only in a fixed-pitch face.
    if (answer.tipo == SemConsole::Tipo::Texto)
        box.setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    box.exec();
    return answer.status;
}
