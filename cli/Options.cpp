// SPDX-License-Identifier: MIT
#include "Options.h"

#include "Messages.h"

#include <algorithm>
#include <string_view>
#include <vector>

namespace {

bool allDigits(std::string_view s)
{
    if (s.empty())
        return false;
    for (char c : s) {
        if (c < '0' || c > '9')
            return false;
    }
    return true;
}

// Reads --column's value: digits alone are a number from 1.
bool takeColumn(Options &o, const std::string &value)
{
    Options::Column column;
    column.isNumber = allDigits(value);
    if (!column.isNumber) {
        if (value.empty())
            return false;
        column.name = value;
        o.columns.push_back(column);
        return true;
    }
    std::uint64_t n = 0;
    for (char c : value) {
        if (n > (UINT64_MAX - 9) / 10)
            return false;
        n = n * 10 + std::uint64_t(c - '0');
    }
    column.number = n;
    o.columns.push_back(column);
    return n != 0;
}

// Reads --add's list: motivo, reparo and formatado, each at most once,
// spaces around each allowed ("motivo, reparo").
bool takeAdd(Options &o, const std::string &value)
{
    std::size_t begin = 0;
    for (;;) {
        const std::size_t comma = value.find(',', begin);
        std::string name = value.substr(begin, comma - begin);
        name.erase(0, name.find_first_not_of(' '));
        name.erase(name.find_last_not_of(' ') + 1);
        bool *flag = name == "motivo" ? &o.addReason
                : name == "reparo"    ? &o.addRepair
                : name == "formatado" ? &o.addFormatted
                                      : nullptr;
        if (!flag || *flag)
            return false;
        *flag = true;
        if (comma == std::string::npos)
            return true;
        begin = comma + 1;
    }
}

bool takeKind(const std::string &value, core::Tipo &kind)
{
    if (value == "cpf")
        kind = core::Tipo::CPF;
    else if (value == "cnpj")
        kind = core::Tipo::CNPJ;
    else if (value == "auto")
        kind = core::Tipo::Auto;
    else
        return false;
    return true;
}

// --workers: 1 to 64 threads.
bool takeWorkers(Options &o, const std::string &value)
{
    if (!allDigits(value) || value.size() > 2)
        return false;
    const unsigned n = unsigned(std::stoul(value));
    if (n == 0 || n > 64)
        return false;
    o.workers = n;
    return true;
}

bool takeDelimiter(Options &o, const std::string &value)
{
    if (value == "\\t") {
        o.delimiter = '\t';
        return true;
    }
    if (value.size() != 1)
        return false;
    const unsigned char c = static_cast<unsigned char>(value[0]);
    if (c >= 0x80 || c == '"' || c == '\r' || c == '\n' || c == 0)
        return false;
    o.delimiter = char(c);
    return true;
}

// Every option, for the nearest one to a misspelt name.
constexpr std::string_view knownOptions[] = {
    "--help",      "--help-all", "--version",     "--check",        "--input",
    "--output",    "--csv",      "--column",      "--add",          "--delimiter",
    "--no-header", "--encoding", "--json",        "--only-invalid", "--only-valid",
    "--summary",   "--progress", "--no-progress", "--kind",         "--workers",
};

// The edits (a letter put in, taken out, changed, or two side by side
// swapped) from one name to the other.
std::size_t distance(std::string_view a, std::string_view b)
{
    std::vector<std::vector<std::size_t>> d(a.size() + 1, std::vector<std::size_t>(b.size() + 1));
    for (std::size_t i = 0; i <= a.size(); ++i)
        d[i][0] = i;
    for (std::size_t j = 0; j <= b.size(); ++j)
        d[0][j] = j;
    for (std::size_t i = 1; i <= a.size(); ++i) {
        for (std::size_t j = 1; j <= b.size(); ++j) {
            const std::size_t change = d[i - 1][j - 1] + (a[i - 1] != b[j - 1]);
            d[i][j] = std::min({ d[i - 1][j] + 1, d[i][j - 1] + 1, change });
            if (i > 1 && j > 1 && a[i - 1] == b[j - 2] && a[i - 2] == b[j - 1])
                d[i][j] = std::min(d[i][j], d[i - 2][j - 2] + 1);
        }
    }
    return d[a.size()][b.size()];
}

// The one known option nearest to a name that is none, when it is near
// enough to be what was meant: two edits at most, and fewer than a third
// of its letters.
std::string_view nearestOption(std::string_view name)
{
    std::string_view nearest;
    std::size_t best = 3;
    bool tie = false;
    for (const std::string_view known : knownOptions) {
        const std::size_t d = distance(name, known);
        if (d < best) {
            best = d;
            nearest = known;
            tie = false;
        } else if (d == best) {
            tie = true;
        }
    }
    if (tie || nearest.empty() || 3 * best > nearest.size() - 2)
        return {};
    return nearest;
}

} // namespace

Options Options::parse(const std::vector<std::string> &arguments)
{
    Options o;
    bool check = false, help = false, helpAll = false, version = false, json = false;
    bool progressGiven = false, noProgressGiven = false, delimiterGiven = false;
    bool addGiven = false, inputGiven = false, outputGiven = false, encodingGiven = false;
    bool onlyInvalid = false, onlyValid = false;
    bool kindGiven = false, workersGiven = false;
    bool onlyTexts = false;

    for (std::size_t i = 1; i < arguments.size(); ++i) {
        const std::string &arg = arguments[i];
        if (onlyTexts || arg.size() < 2 || arg[0] != '-') {
            o.texts.push_back(arg);
            continue;
        }
        if (arg == "--") {
            onlyTexts = true;
            continue;
        }
        // --name=value, for the options that take a value, and to tell that
        // the others take none.
        std::string name = arg;
        std::string value;
        bool inlineValue = false;
        if (arg.compare(0, 2, "--") == 0) {
            const std::size_t equals = arg.find('=');
            if (equals != std::string::npos) {
                name = arg.substr(0, equals);
                value = arg.substr(equals + 1);
                inlineValue = true;
            }
        }
        const bool takesValue = name == "--column" || name == "--delimiter" || name == "--add"
                || name == "--input" || name == "--output" || name == "-o" || name == "--encoding"
                || name == "--kind" || name == "--workers";
        if (takesValue && !inlineValue) {
            if (i + 1 >= arguments.size()) {
                o.error = Messages::missingValue(name);
                return o;
            }
            value = arguments[++i];
        }

        if (name == "-h" || name == "--help") {
            help = true;
        } else if (name == "--help-all") {
            helpAll = true;
        } else if (name == "-v" || name == "--version") {
            version = true;
        } else if (name == "--check") {
            check = true;
        } else if (name == "--csv") {
            o.csv = true;
        } else if (name == "--json") {
            json = true;
        } else if (name == "--summary") {
            o.summary = true;
        } else if (name == "--progress") {
            o.progress = Progress::On;
            progressGiven = true;
        } else if (name == "--no-progress") {
            o.progress = Progress::Off;
            noProgressGiven = true;
        } else if (name == "--no-header") {
            o.header = false;
        } else if (name == "--column") {
            if (!takeColumn(o, value)) {
                o.error = Messages::badColumn(value);
                return o;
            }
        } else if (name == "--input" || name == "--output" || name == "-o") {
            const bool isInput = name == "--input";
            bool &given = isInput ? inputGiven : outputGiven;
            if (given) {
                o.error = Messages::givenTwice(isInput ? "--input" : "--output");
                return o;
            }
            if (value.empty()) {
                o.error = Messages::missingValue(name);
                return o;
            }
            given = true;
            (isInput ? o.input : o.output) = value;
        } else if (name == "--encoding") {
            if (encodingGiven) {
                o.error = Messages::givenTwice(name);
                return o;
            }
            encodingGiven = true;
            if (value == "utf-8" || value == "utf8") {
                o.encoding = Encoding::Utf8;
            } else if (value == "windows-1252" || value == "cp1252" || value == "latin1") {
                o.encoding = Encoding::Windows1252;
            } else if (value == "cp850" || value == "ibm850") {
                o.encoding = Encoding::Cp850;
            } else if (value == "utf-16le") {
                o.encoding = Encoding::Utf16le;
            } else if (value == "utf-16be") {
                o.encoding = Encoding::Utf16be;
            } else {
                o.error = Messages::badEncoding(value);
                return o;
            }
        } else if (name == "--only-invalid") {
            onlyInvalid = true;
        } else if (name == "--only-valid") {
            onlyValid = true;
        } else if (name == "--add") {
            if (addGiven) {
                o.error = Messages::givenTwice(name);
                return o;
            }
            if (!takeAdd(o, value)) {
                o.error = Messages::badAdd(value);
                return o;
            }
            addGiven = true;
        } else if (name == "--kind") {
            core::Tipo kind;
            if (!takeKind(value, kind)) {
                o.error = Messages::badKind(value);
                return o;
            }
            // After a column, that column's; before any, every column's.
            bool &given = o.columns.empty() ? kindGiven : o.columns.back().kindGiven;
            if (given) {
                o.error = Messages::givenTwice(name);
                return o;
            }
            given = true;
            (o.columns.empty() ? o.kind : o.columns.back().kind) = kind;
        } else if (name == "--workers") {
            if (workersGiven) {
                o.error = Messages::givenTwice(name);
                return o;
            }
            if (!takeWorkers(o, value)) {
                o.error = Messages::badWorkers(value);
                return o;
            }
            workersGiven = true;
        } else if (name == "--delimiter") {
            if (delimiterGiven) {
                o.error = Messages::givenTwice(name);
                return o;
            }
            if (!takeDelimiter(o, value)) {
                o.error = Messages::badDelimiter(value);
                return o;
            }
            delimiterGiven = true;
        } else {
            const std::string &unknown = inlineValue ? name : arg;
            o.error = Messages::unknownOption(unknown, nearestOption(unknown));
            return o;
        }
        if (inlineValue && !takesValue) {
            o.error = Messages::unexpectedValue(name);
            return o;
        }
    }

    // Help and version win over everything else that was asked.
    if (help || helpAll || version) {
        o.request = help ? Request::Help : helpAll ? Request::HelpAll : Request::Version;
        return o;
    }
    if (o.csv || json || o.summary || progressGiven || inputGiven || outputGiven || onlyInvalid
        || onlyValid || encodingGiven || kindGiven || workersGiven)
        check = true;
    o.format = json ? Format::Json : o.csv ? Format::Csv : Format::Lines;

    if (onlyInvalid && onlyValid) {
        o.error = Messages::together("--only-valid", "--only-invalid");
        return o;
    }
    o.only = onlyInvalid ? Only::Invalid : onlyValid ? Only::Valid : Only::All;
    if (progressGiven && noProgressGiven) {
        o.error = Messages::together("--progress", "--no-progress");
        return o;
    }
    if (addGiven && json) {
        o.error = Messages::together("--add", "--json");
        return o;
    }
    if (!o.csv) {
        if (!o.columns.empty())
            o.error = Messages::onlyWithCsv("--column");
        else if (delimiterGiven)
            o.error = Messages::onlyWithCsv("--delimiter");
        else if (!o.header)
            o.error = Messages::onlyWithCsv("--no-header");
        else if (addGiven)
            o.error = Messages::onlyWithCsv("--add");
        if (!o.error.empty())
            return o;
    }
    if (!check) {
        if (noProgressGiven)
            o.error = Messages::onlyWithCheck("--no-progress");
        else
            // Only "--" can leave no text here: the window takes no arguments.
            o.error = Messages::unexpectedArgument(o.texts.empty() ? "--" : o.texts.front());
        return o;
    }
    // --csv's FILE is its one argument, wherever it stands.
    if (o.csv && !inputGiven && o.texts.size() == 1) {
        o.input = o.texts.front();
        o.texts.clear();
    }
    if (inputGiven && !o.texts.empty()) {
        o.error = Messages::inputWithTexts(o.texts.front());
        return o;
    }
    if (o.input == "-")
        o.input.clear();
    if (o.output == "-")
        o.output.clear();
    if (o.csv) {
        if (!o.texts.empty())
            o.error = Messages::csvTakesNoText(o.texts[1]);
        else if (o.columns.empty())
            o.error = Messages::columnRequired();
        for (const Column &column : o.columns) {
            if (o.error.empty() && !o.header && !column.isNumber)
                o.error = Messages::columnNameWithoutHeader(column.name);
        }
    }
    return o;
}
