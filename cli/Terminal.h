// SPDX-License-Identifier: MIT
#ifndef TERMINAL_H
#define TERMINAL_H

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

// The standard streams as bytes, and the little the command line asks of
// the system: no C++ stream, no locale, no buffer of their own. The callers
// buffer and hand over their bytes in large pieces.
namespace Terminal {

enum class Stream { Output, Error };

// On Windows a program of the window subsystem started from a console has
// no standard streams: this attaches it to its parent's console and opens
// the missing ones there. Elsewhere it does nothing.
void attachConsole();

// Whether standard output goes to a file or a pipe rather than to a
// console or nowhere (Windows; true elsewhere).
bool outputRedirected();

// Writes all the bytes (UTF-8); false if the stream refused them. A Windows
// console gets them as UTF-16, so that it shows every character whatever
// its code page.
bool write(Stream stream, const char *bytes, std::size_t n);

// One line on standard error, for the user: "validador: " and the message.
void warn(const std::string &message);

// Reads from standard input into room for n bytes (at least 8: a console's
// text comes as UTF-16, a unit of which takes up to three bytes): the
// number of bytes read, 0 only at its end (or once the run is interrupted),
// or -1 when it cannot be read, with the reason in `error`.
std::int64_t read(char *bytes, std::size_t n, std::string &error);

// Reads from standard input, a regular file, at the given offset from its
// start, without moving its position: any thread may read any part at
// once. The bytes read (n at least 1), 0 at the file's end, or -1 (see
// read()).
std::int64_t readAt(char *bytes, std::size_t n, std::uint64_t offset, std::string &error);

// Moves standard input's position, a regular file's, to the given offset,
// so that what reads it after this program goes on from there.
void seekInput(std::uint64_t offset);

// Whether a read from standard input would return at once: data is waiting,
// or the input has ended. Regular files always would.
bool inputReady();

bool isTerminal(Stream stream);
// Whether standard input is a terminal (a console on Windows), where a
// person types it.
bool inputIsTerminal();
// The width of the terminal the stream goes to, in columns; 0 where it is
// none or does not say.
std::size_t columns(Stream stream);

// What is known of standard input before it is read.
struct InputFile
{
    bool regular = false;
    bool sizeKnown = false;
    std::uint64_t size = 0; // what is left to read, when known
    std::uint64_t position = 0; // where reading starts, when the size is known
};
InputFile inputFile();

// The program's arguments as UTF-8, the program's name first. On Windows
// they come from the wide command line, since the narrow one maps
// characters such as full-width digits to ASCII ones.
std::vector<std::string> arguments(int argc, char *argv[]);

// The processors this process may run on.
unsigned processorCount();

// A monotonic clock, in seconds.
double now();

// The reason of the last failed call, in Portuguese for the common ones
// (see SystemError.h), and its code.
std::string lastError();
int lastErrorCode();

} // namespace Terminal

#endif // TERMINAL_H
