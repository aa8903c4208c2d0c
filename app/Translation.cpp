// SPDX-License-Identifier: MIT
#include "Translation.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QStringList>
#include <QTranslator>

// Loads one translator from the first folder that serves and installs it, so texts made before
// this call keep their English.
bool loadQtTranslation(QCoreApplication &app)
{
    const QStringList folders = {
        QCoreApplication::applicationDirPath() + QStringLiteral("/translations"),
        QLibraryInfo::path(QLibraryInfo::TranslationsPath),
    };
    // The application owns it: an installed translator must outlive this function.
    auto *translator = new QTranslator(&app);
    for (const QString &folder : folders) {
        if (translator->load(QStringLiteral("qtbase_pt_BR"), folder))
            return QCoreApplication::installTranslator(translator);
    }
    // Never installed, so freed now, not at exit.
    delete translator;
    return false;
}
