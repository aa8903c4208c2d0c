// SPDX-License-Identifier: MIT
#include "SpreadsheetSignature.h"

std::string_view spreadsheetKind(std::string_view bytes)
{
    if (bytes.substr(0, 8) == std::string_view("\xd0\xcf\x11\xe0\xa1\xb1\x1a\xe1", 8))
        return ".xls";
    if (bytes.substr(0, 4) != std::string_view("PK\x03\x04", 4))
        return {};
    // An OpenDocument file's first entry is "mimetype", stored, which holds
    // the kind of document; anything else in a ZIP is taken for a workbook
    // of Office's when it lists its parts' types.
    if (bytes.find("application/vnd.oasis.opendocument.spreadsheet") < 200)
        return ".ods";
    if (bytes.find("[Content_Types].xml") != std::string_view::npos
        || bytes.find("xl/") != std::string_view::npos)
        return ".xlsx";
    return {};
}
