// SPDX-License-Identifier: MIT
#ifndef CAPTIONS_H
#define CAPTIONS_H

#include <Rules.h>

#include <cstddef>

// The answers' captions in fixed-size slots, so that the writers copy each
// one as a single block of known size. Every caption is ASCII.
struct Caption
{
    char text[16];
    std::size_t size;
};

namespace Captions {

// Texts up to this size are written by the writers in one reserved piece.
constexpr std::size_t ShortText = 1024;

const Caption &of(core::Resultado r);

} // namespace Captions

#endif // CAPTIONS_H
