// SPDX-License-Identifier: MIT
#ifndef INICIO_H
#define INICIO_H

#include <memory>

class QApplication;
class TForm1;

// Everything the program does at start once the application object exists:
// loads Qt's own texts in Portuguese, ties the program to its desktop entry,
// creates the main window and shows it. The caller runs the event loop and
// frees the window after it.
std::unique_ptr<TForm1> startValidador(QApplication &app);

#endif // INICIO_H
