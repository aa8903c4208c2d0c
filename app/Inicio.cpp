// SPDX-License-Identifier: MIT
#include "Inicio.h"

#include "Validador.h"
#include "BoxIconStyle.h"
#include "Translation.h"

#include <QApplication>

std::unique_ptr<TForm1> startValidador(QApplication &app)
{
    // Before any window exists, so that none is polished twice.
    QApplication::setStyle(new BoxIconStyle);
    loadQtTranslation(app);
    // Ties the window to its desktop entry. No display name is set: it would
    // be appended to every window and message box title.
    app.setDesktopFileName(QStringLiteral("br.validador.Validador"));

    // A plain show() leaves the first window's state to the platform: Windows
    // applies a shortcut's "maximised" or "minimised" to the first window a
    // program shows, and on Linux desktops the window manager decides.
    auto form = std::make_unique<TForm1>();
    form->show();
    return form;
}
