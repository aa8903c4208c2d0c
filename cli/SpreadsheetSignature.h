// SPDX-License-Identifier: MIT
#ifndef SPREADSHEETSIGNATURE_H
#define SPREADSHEETSIGNATURE_H

#include <string_view>

// Whether the input's first bytes are a workbook's rather than text: an
// Office Open XML (.xlsx) or OpenDocument (.ods) one, both ZIP archives that
// say what they hold in their first entries, or an old Excel one (.xls, an
// OLE2 compound file). Its extension, or empty for anything else.
std::string_view spreadsheetKind(std::string_view firstBytes);

#endif // SPREADSHEETSIGNATURE_H
