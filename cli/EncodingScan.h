// SPDX-License-Identifier: MIT
#ifndef ENCODINGSCAN_H
#define ENCODINGSCAN_H

#include "TextEncoding.h"

#include <cstddef>
#include <cstdint>
#include <string_view>

// The looks at the input's bytes past those that decided its encoding, so
// that an output never holds two encodings.
namespace EncodingScan {

// Where the first byte of 0x80 or more is, or n: eight bytes a look.
std::size_t firstHighByte(const char *bytes, std::size_t n);

// Where the first byte sequence that is not UTF-8 starts, or n.
std::size_t firstNotUtf8(const char *bytes, std::size_t n);

// The encoding of standard input, a regular file whose first bytes were
// plain ASCII: decided as those would have been (TextEncoding::detect) on
// the 64 KiB that start at its first byte of 0x80 or more, looked for in
// `held` (the bytes read so far past the first ones) and then in the file
// from offset `from` (just past them) to `end`. UTF-8 where it holds none,
// or where it cannot be read (the reading that follows says why). The file's
// position is left at `from`.
TextEncoding::Encoding furtherOn(std::string_view held, std::uint64_t from, std::uint64_t end);

} // namespace EncodingScan

#endif // ENCODINGSCAN_H
