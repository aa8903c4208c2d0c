// SPDX-License-Identifier: MIT
#ifndef TEXTENCODING_H
#define TEXTENCODING_H

#include <string>
#include <string_view>

// The two byte encodings that spreadsheets write and the command line reads
// as they come: UTF-8, and Windows-1252 (what Brazilian Windows spreadsheets
// and Notepad's "ANSI" write; Latin-1 is read as it). UTF-16 is turned into
// UTF-8 as it is read. The checks work on the bytes as they are: the
// characters that count are ASCII in both.
namespace TextEncoding {

enum class Encoding { Utf8, Windows1252 };

// The name a message gives it.
std::string_view nameOf(Encoding e);

// The input's encoding from its first bytes (a mark already dropped):
// Windows-1252 only when they hold bytes of 0x80 or more and not one valid
// multi-byte UTF-8 sequence, so that a UTF-8 file with a few bad bytes
// stays UTF-8.
Encoding detect(std::string_view firstBytes);

// Windows-1252 text as UTF-8; the five bytes it leaves unassigned (0x81,
// 0x8D, 0x8F, 0x90, 0x9D) become U+FFFD.
std::string toUtf8(std::string_view windows1252);
// The UTF-8 of one Windows-1252 byte of 0x80 or more, and its length.
std::string_view utf8Of(unsigned char byte);

// UTF-8 text of the Latin-1 range as Windows-1252 (for the command line's
// own words, such as "dígitos", in a Windows-1252 file).
std::string toWindows1252(std::string_view utf8);

// A column name for a loose match: spaces at either end dropped, letters in
// lower case and without their accents (Latin-1 Supplement and Latin
// Extended-A; nothing else is folded).
std::string fold(std::string_view utf8);

} // namespace TextEncoding

#endif // TEXTENCODING_H
