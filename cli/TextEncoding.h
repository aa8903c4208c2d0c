// SPDX-License-Identifier: MIT
#ifndef TEXTENCODING_H
#define TEXTENCODING_H

#include <string>
#include <string_view>

// The byte encodings that spreadsheets write and the command line reads as
// they come: UTF-8; Windows-1252 (what Brazilian Windows spreadsheets and
// Notepad's "ANSI" write; Latin-1 is read as it); and code page 850, which
// old DOS programs export, only when named. UTF-16 is turned into UTF-8 as it
// is read. The checks work on the bytes as they are: the characters that
// count are ASCII in all of them.
namespace TextEncoding {

enum class Encoding { Utf8, Windows1252, Cp850 };

// The name a message gives it.
std::string_view nameOf(Encoding e);

// The input's encoding from its first bytes (a mark already dropped):
// Windows-1252 only when they hold bytes of 0x80 or more and not one valid
// multi-byte UTF-8 sequence, so that a UTF-8 file with a few bad bytes
// stays UTF-8.
Encoding detect(std::string_view firstBytes);

// For a single-byte encoding, the UTF-8 of its bytes 0x80 to 0xFF, 128 C
// strings; none for UTF-8.
const char *const *singleByteTable(Encoding e);

// Text in a single-byte encoding as UTF-8 (UTF-8 stays as it is); the bytes
// that Windows-1252 leaves unassigned (0x81, 0x8D, 0x8F, 0x90, 0x9D) become
// U+FFFD.
std::string toUtf8(std::string_view text, Encoding from);
// The UTF-8 of one single-byte encoding's byte of 0x80 or more.
std::string_view utf8Of(unsigned char byte, Encoding from);

// The command line's own UTF-8 words, such as "dígitos", in the input's
// encoding, for the fields it adds to the input's records.
std::string fromUtf8(std::string_view utf8, Encoding to);

// A column name for a loose match: spaces at either end dropped, letters in
// lower case and without their accents (Latin-1 Supplement and Latin
// Extended-A; nothing else is folded).
std::string fold(std::string_view utf8);

} // namespace TextEncoding

#endif // TEXTENCODING_H
