// SPDX-License-Identifier: MIT
#ifndef MESSAGES_H
#define MESSAGES_H

#include <Rules.h>

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// Every text the command line shows the user, in one place: the help, the
// version, the usage and input errors, the summary and the progress. The
// errors are one line each, written after "validador: ".
namespace Messages {

std::string help();
// The help and Qt's options for the window.
std::string helpAll();
std::string version();

// With the known option that the name is near to, where one is.
std::string unknownOption(std::string_view option, std::string_view nearest = {});
std::string badKind(std::string_view value);
std::string badWorkers(std::string_view value);
std::string missingValue(std::string_view option);
std::string unexpectedValue(std::string_view option);
std::string unexpectedArgument(std::string_view argument);
std::string onlyWithCsv(std::string_view option);
std::string onlyWithCheck(std::string_view option);
std::string columnRequired();
std::string csvTakesNoText(std::string_view text);
std::string inputWithTexts(std::string_view text);
std::string badDelimiter(std::string_view value);
std::string badColumn(std::string_view value);
std::string columnNameWithoutHeader(std::string_view value);
// The header's fields as read in the named encoding, shown in UTF-8; and
// where the header was looked for among the first records, the last line
// looked at.
std::string unknownColumn(std::string_view column, const std::vector<std::string> &header,
                          std::string_view encoding, std::uint64_t linesLooked = 0);
// A workbook (.xlsx, .ods, .xls) given where a CSV is read.
std::string spreadsheetGiven(std::string_view kind);
std::string unclosedQuote(std::uint64_t line);
// A byte sequence that is not UTF-8 after first records of plain ASCII, in a
// pipe whose records get the program's words.
std::string notUtf8(std::uint64_t line);
// --csv expecting a header, and given no record at all.
std::string emptyInput();
std::string givenTwice(std::string_view option);
std::string together(std::string_view option, std::string_view other);
std::string badAdd(std::string_view value);
std::string badEncoding(std::string_view value);
// The warning at the end of a CSV run with records wider than its header.
std::string longRecords(std::uint64_t count, std::uint64_t firstLine);

std::string cannotRead(std::string_view reason);
std::string cannotWrite(std::string_view reason);
// The files of --input and --output.
std::string cannotOpen(std::string_view path, std::string_view reason);
std::string cannotReadFile(std::string_view path, std::string_view reason);
std::string cannotWriteTo(std::string_view path, std::string_view reason);
std::string cannotReplace(std::string_view path, std::string_view reason);
// A device written directly, which has nothing to be left as it was.
std::string cannotWriteToDevice(std::string_view path, std::string_view reason);
// The folder of --output, where its temporary file could not be made.
std::string cannotCreateIn(std::string_view folder, std::string_view reason);
std::string fileInUse(std::string_view path);
std::string sameFile(std::string_view path);
std::string interrupted();
std::string cannotWriteHelp();
std::string cannotWriteVersion();

std::string windowMissing(std::string_view path);
std::string windowFailed(std::string_view path, std::string_view reason);

// The summary's rows after the five captions: the answers that have a
// repair, and all of them.
std::string_view repairable();
std::string_view total();
// Then each reason's row, and with several columns the row that names the
// column whose block follows.
std::string reasonLine(core::Motivo m);
std::string columnLine(std::string_view column);

// How far the input has been read: bytes so far, the records answered, the
// rate in bytes a second, and where the size is known the share and the
// time left.
std::string progress(std::uint64_t read, std::uint64_t records, double rate, bool sizeKnown,
                     std::uint64_t size, double secondsLeft);

// The window program asked on Windows for what only the console shows.
std::string_view boxTitle();
std::string useTheConsole();

} // namespace Messages

#endif // MESSAGES_H
