// SPDX-License-Identifier: MIT
#ifndef COMMANDLINEBOX_H
#define COMMANDLINEBOX_H

// validador.exe, the window program on Windows, started with the command
// line's options. cmd.exe and PowerShell do not wait for a window program,
// so what it wrote to their console would land over the next prompt: it
// writes only where its output is redirected (a file, a pipe), and shows the
// rest in a box.

// Whether standard output goes to a file or a pipe.
bool commandLineOutputRedirected();

// Shows, in a box titled "Validador", the help or the version, a usage
// error, or for a check a note to use the console twin instead; returns the
// exit status the command line would have given (2 for a check).
int showCommandLineInBox(int argc, char *argv[]);

#endif // COMMANDLINEBOX_H
