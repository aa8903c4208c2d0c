// SPDX-License-Identifier: MIT
#ifndef INTERRUPTION_H
#define INTERRUPTION_H

// Ctrl+C, `kill` and `timeout`: SIGINT, SIGTERM and SIGHUP (Ctrl+C and
// Ctrl+Break in a Windows console) ask the run to stop. The run then stops
// reading, writes every whole answer it has made and ends with 128 and the
// signal's number. A second signal ends the program at once, removing the
// temporary file of --output first.
namespace Interruption {

void install();
bool requested();
// 128 + the signal's number (130 for a Windows console's Ctrl+C or Break).
int status();
// The file that a second signal removes before the program ends; nullptr
// for none. The path must outlive its use.
void removeOnExit(const char *path);
// A descriptor that becomes readable once the run is asked to stop, for a
// wait on input to watch beside it (-1 where there is none), so that a
// signal that comes just before a read that would wait still ends it.
int wakeup();

} // namespace Interruption

#endif // INTERRUPTION_H
