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

// Fills in e's characters (where `characters`), its repair, and for a
// damaged text its reason, from a kernel's answer, reason and zeros for the
// same text; `expected` is the kind its column holds.
void completeExplanation(const char *text, std::size_t length, bool characters, Tipo expected,
                         Explicacao &e);

// explicarSemNumero of a text whose answer r is known and not valid, for the
// usual texts only (11 or 14 digits alone or in their mask), without the
// kernel: says whether it was one of them, and then e is the explanation.
bool explainNotValidNumber(const char *text, std::size_t length, Resultado r, Tipo expected,
                           Explicacao &e);

// The same for a text whose answer r is known and valid: the number alone,
// in its mask, or among words without a shape of damage, with its
// characters where `characters`. Says whether the text was one of those.
bool explainValidNumber(const char *text, std::size_t length, Resultado r, bool characters,
                        Tipo expected, Explicacao &e);

} // namespace core

#endif // CORE_DAMAGE_H
