// SPDX-License-Identifier: MIT
#ifndef CORE_DAMAGE_H
#define CORE_DAMAGE_H

#include "Rules.h"

#include <cstddef>

// What explicar adds to a kernel's answer, in plain code that every kernel
// shares: the characters the answer was reached on, and the damage that
// spreadsheets do to numbers (zeros lost in front, a decimal part, scientific
// notation) with the repair it allows. Not part of the library's interface.
namespace core {

// Fills in e's characters (where `characters`) and repair, and for a
// damaged text its reason, from a kernel's answer, reason and zeros for the
// same text.
void completeExplanation(const char *text, std::size_t length, bool characters, Explicacao &e);

// explicarSemNumero of a text whose answer r is known and not valid, for the
// usual texts only (11 or 14 digits alone or in their mask), without the
// kernel: says whether it was one of them, and then e is the explanation.
bool explainNotValidNumber(const char *text, std::size_t length, Resultado r, Explicacao &e);

} // namespace core

#endif // CORE_DAMAGE_H
