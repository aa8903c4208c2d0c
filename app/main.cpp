// SPDX-License-Identifier: MIT
#include "Validador.h"
#include "boxiconstyle.h"

#include <QApplication>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QApplication::setStyle(new BoxIconStyle);
    // Ties the window to its desktop entry. No display name is set: it would
    // be appended to every window and message box title.
    QGuiApplication::setDesktopFileName(QStringLiteral("br.validador.Validador"));

    // A plain show() leaves the first window's state to the platform: Windows
    // applies a shortcut's "maximised" or "minimised" to the first window a
    // program shows, and on Linux desktops the window manager decides.
    TForm1 Form1;
    Form1.show();
    return app.exec();
}
