// SPDX-License-Identifier: MIT
#ifndef OPTIONS_H
#define OPTIONS_H

#include <Rules.h>

#include <cstdint>
#include <string>
#include <vector>

// What the command line was asked for, read from the arguments with the
// rules between the options checked; or the usage error that they make.
struct Options
{
    enum class Request { Help, HelpAll, Version, Check };
    enum class Format { Lines, Csv, Json };
    enum class Progress { Automatic, On, Off };

    Request request = Request::Check;
    Format format = Format::Lines;
    bool csv = false;
    bool summary = false;
    Progress progress = Progress::Automatic;

    // --column, once or more: a number from 1, or a header field's name
    // (which may hold a comma).
    struct Column
    {
        bool isNumber = false;
        std::uint64_t number = 0;
        std::string name;
        // --kind right after it: what it holds.
        bool kindGiven = false;
        core::Tipo kind = core::Tipo::Auto;
    };
    std::vector<Column> columns;
    // --kind before any --column: what every column holds, or every text
    // without --csv. Auto: a column's header says, where it names one kind.
    core::Tipo kind = core::Tipo::Auto;
    // --workers: the threads that answer (1: the reading thread alone), or
    // 0 for as many as help.
    unsigned workers = 0;
    // --add: the columns of answers after "resposta", always in this order.
    bool addReason = false; // motivo
    bool addRepair = false; // reparo
    bool addFormatted = false; // formatado
    // --delimiter, or 0 to find it in the first records.
    char delimiter = 0;
    bool header = true;

    // --input (or --csv's FILE) and --output: empty, or "-" for the
    // standard stream.
    std::string input;
    std::string output;
    // --encoding: the input's, or found from its mark and its first bytes.
    enum class Encoding { Automatic, Utf8, Windows1252, Cp850, Utf16le, Utf16be };
    Encoding encoding = Encoding::Automatic;
    // --only-invalid, --only-valid: which answers are written.
    enum class Only { All, Invalid, Valid };
    Only only = Only::All;

    // The texts to check, as given; none means standard input.
    std::vector<std::string> texts;
    // Empty, or the usage error to report.
    std::string error;

    // Reads the arguments, the program's name first.
    static Options parse(const std::vector<std::string> &arguments);
};

#endif // OPTIONS_H
