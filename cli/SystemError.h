// SPDX-License-Identifier: MIT
#ifndef SYSTEMERROR_H
#define SYSTEMERROR_H

#include <string>

// The reason of a failed call to the system, in Portuguese: the program's
// own words for the errors a user meets (no such file, permission denied, a
// folder, a full disk, a quota, a read-only file system, an input/output
// error, a broken pipe), and the system's own text for the rest. `code` is
// errno, or on Windows GetLastError()'s code.
std::string systemError(int code);

#endif // SYSTEMERROR_H
