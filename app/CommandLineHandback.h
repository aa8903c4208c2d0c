// SPDX-License-Identifier: MIT
#ifndef COMMANDLINEHANDBACK_H
#define COMMANDLINEHANDBACK_H

// Where the command line is a program of its own (`validador`, which hands
// over to this one when given no option of its own), the window program
// started with the command line's options puts that program in its place,
// with the same arguments. Returns only where it cannot, with the exit
// status, having said why on standard error.
int handBackToCommandLine(char *argv[]);

#endif // COMMANDLINEHANDBACK_H
