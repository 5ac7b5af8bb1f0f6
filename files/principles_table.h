// The principles family's table: CSV for a spreadsheet, tab-separated text
// for the clipboard.
#pragma once

#include <ctime>
#include <string>

#include "files/csv.h"
#include "studies/principles.h"

namespace motus {

// The family's table as CSV, in the results CSV's two kinds and number rules
// (UTF-8 with a byte-order mark, CRLF, 17 significant digits).
std::string principlesCsv(const PrinciplesResult& r, CsvStyle style, std::time_t when);
// The table as tab-separated text for the clipboard, numbers as the window
// shows them.
std::string principlesTsv(const PrinciplesResult& r, char decimalSeparator);

}  // namespace motus
