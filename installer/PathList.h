// SPDX-License-Identifier: MIT
#pragma once

#include <string>

// A PATH value as the registry holds it: entries separated by ';'. Adding
// and removing one entry leaves every other character of the value as it
// was, so that entries written with %VARIABLES%, quotes or odd spacing, and
// a value of any length, come back whole.
namespace PathList {

// Whether `path` has `entry`, compared as Windows compares folder names:
// letters in either case, a trailing backslash or surrounding quotes aside.
bool contains(const std::wstring &path, const std::wstring &entry);

// `path` with `entry` at its end, or unchanged when it has it already.
std::wstring withEntry(const std::wstring &path, const std::wstring &entry);

// `path` without any entry equal to `entry`, together with one separator
// for each; unchanged when it has none.
std::wstring withoutEntry(const std::wstring &path, const std::wstring &entry);

} // namespace PathList
