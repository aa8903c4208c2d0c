// SPDX-License-Identifier: MIT
#ifndef SUMMARY_H
#define SUMMARY_H

#include "Tally.h"

// --summary: each of the five captions with how many texts got it, zeros
// included, in the order of the answers' table, then the total; on standard
// error, as plain text whatever the output's format.
void writeSummary(const Tally &tally);

#endif // SUMMARY_H
