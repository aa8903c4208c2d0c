// SPDX-License-Identifier: MIT
#ifndef SEMTELA_H
#define SEMTELA_H

#include "Pedido.h"

#include <QByteArray>

// Started for the window where there is nowhere to show it, the program says
// why in one line and ends with status 1, instead of Qt's abort.

// Where the window is to be shown, looked at before the application object
// exists: the platform asked for (-platform, as the arguments' look found
// it, or QT_QPA_PLATFORM) and the display it needs (-display, DISPLAY or
// WAYLAND_DISPLAY). `programa` is the program's own path, beside which Qt
// also looks for platforms. On X11 and
// Wayland systems, where the user asked for no platform and an X display can
// be reached, it chooses X11, even inside a Wayland session: only there does
// the window open at its stored place with its whole title drawn by the
// window manager.
struct Tela
{
    // Why the window cannot be shown, for the user; empty where it can.
    QByteArray problema;
    // What to tell the user should Qt still fail to start its platform.
    QByteArray seQtFalhar;
};

Tela prepararTela(const Pedido &pedido, const char *programa);

// Says, after "validador: ", the reason and how to check numbers without a
// window. Returns the program's exit status.
int semTela(const QByteArray &motivo);

// While it lives, the creation of the application: should Qt give up with a
// fatal message (the platform could not be started), the program ends
// through semTela() with the reason given. Qt's other messages of that time
// are held back and passed on when it ends, so that they never precede that
// line.
class VigiaDaTela
{
public:
    explicit VigiaDaTela(const QByteArray &motivo);
    ~VigiaDaTela();

    VigiaDaTela(const VigiaDaTela &) = delete;
    VigiaDaTela &operator=(const VigiaDaTela &) = delete;
};

#endif // SEMTELA_H
