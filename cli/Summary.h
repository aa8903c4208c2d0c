// SPDX-License-Identifier: MIT
#ifndef SUMMARY_H
#define SUMMARY_H

#include "Tally.h"

#include <string>
#include <vector>

// --summary, on standard error, as plain text whatever the output's format:
// each of the five captions with how many texts got it, zeros included, in
// the order of the answers' table; the texts with a repair; the total; then
// each reason with its count. With several columns, the same for each
// column after a line naming it (`columns`: their names, as the summary
// shows them). The first lines stay those of the first releases, for the
// scripts that read them.
void writeSummary(const Tally &tally, const std::vector<std::string> &columns = {});

#endif // SUMMARY_H
