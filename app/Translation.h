// SPDX-License-Identifier: MIT
#ifndef TRANSLATION_H
#define TRANSLATION_H

class QCoreApplication;

// Gives Qt's own texts (an edit box's context menu, standard buttons) in
// Brazilian Portuguese, whatever the system's locale: the window is
// Portuguese by design. Looks for Qt's qtbase_pt_BR.qm in a translations
// folder beside the program (where the Windows package puts it), then in Qt's
// own translations folder (where qt6-translations-l10n puts it on Debian).
// Returns false, leaving Qt's English texts, when neither holds it.
bool loadQtTranslation(QCoreApplication &app);

#endif // TRANSLATION_H
