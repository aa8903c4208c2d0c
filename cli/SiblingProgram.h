// SPDX-License-Identifier: MIT
#ifndef SIBLINGPROGRAM_H
#define SIBLINGPROGRAM_H

#include <string>

// Where the two programs live apart (not on Windows, where they sit side by
// side), they find each other relative to themselves: the command line its
// window program, and the window program the command line. The build puts
// them at the same places relative to each other as any install prefix
// does.

// The path of the program at `relative` from this program's own folder;
// empty where this program cannot tell its own path.
std::string siblingProgram(const char *relative);

#endif // SIBLINGPROGRAM_H
