// SPDX-License-Identifier: MIT
#ifndef CAPTIONS_H
#define CAPTIONS_H

#include <Rules.h>

#include <cstddef>

// The answers' captions in fixed-size slots, so that the writers copy each
// one as a single block of known size. Every caption is ASCII. A constant
// table: looking one up is one load, with nothing to set up first.
struct Caption
{
    char text[16];
    std::size_t size;
};

namespace Captions {

// Texts up to this size are written by the writers in one reserved piece.
constexpr std::size_t ShortText = 1024;

// core::titulo of each answer, in the order of core::Resultado; the command
// line's tests hold the two to the same words.
inline constexpr Caption table[5] = {
    { "Erro", 4 },        { "CPF Verdadeiro", 14 }, { "CPF Falso", 9 }, { "CNPJ Verdadeiro", 15 },
    { "CNPJ Falso", 10 },
};

constexpr const Caption &of(core::Resultado r)
{
    return table[static_cast<int>(r)];
}

} // namespace Captions

#endif // CAPTIONS_H
