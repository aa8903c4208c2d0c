// SPDX-License-Identifier: MIT
#ifndef SEMTELA_H
#define SEMTELA_H

// Started for the window where there is no display to show it on, the
// program says so in one line and ends with status 1, instead of Qt's abort.

// Whether the environment names anywhere to show a window on: on Linux and
// the other X11 and Wayland systems, DISPLAY, WAYLAND_DISPLAY or
// QT_QPA_PLATFORM set, or a -platform option given. Elsewhere always true.
bool podeHaverTela(bool plataformaDada);

// Says that there is no display, and how to check numbers without one.
// Returns the program's exit status.
int semTela();

// While it lives, the creation of the application: a display named but not
// reached makes Qt give up with a fatal message, which ends the program
// through semTela() instead. Qt's other messages of that time are held back
// and passed on when it ends, so that they never precede that line.
class VigiaDaTela
{
public:
    VigiaDaTela();
    ~VigiaDaTela();

    VigiaDaTela(const VigiaDaTela &) = delete;
    VigiaDaTela &operator=(const VigiaDaTela &) = delete;
};

#endif // SEMTELA_H
