// SPDX-License-Identifier: MIT
#ifndef WINDOWHANDOVER_H
#define WINDOWHANDOVER_H

// Started with no option of its own, the command line hands over to the
// window program, which lives apart so that checking numbers never loads a
// graphical library: on Linux it replaces itself with it (the same process,
// the same arguments); on Windows it starts validador.exe from its own
// folder, with the same command line, and does not wait for the window.
// Returns only when that could not be done, with the exit status.
int handOverToWindow(int argc, char *argv[]);

#endif // WINDOWHANDOVER_H
