// The batch's tables: a point's result file (one header and one row, CSV or
// JSON) written and read back, and the table merged from many of them.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace motus::batch {

// A results file's columns and one row of cells; a number cell holds its
// text with 17 significant digits, as the results CSV writes numbers.
struct Cell {
    std::string text;
    bool number = false;
};
struct ResultRow {
    std::vector<std::string> names;
    std::vector<Cell> cells;
    bool ok = false;
    std::string message;  // of a failed run

    void text(std::string name, std::string value);
    // An empty cell when there is no value.
    void number(std::string name, std::optional<double> v);
};

// A header line and a data line, comma and decimal point, LF line ends, no
// byte-order mark, so that files of one grid concatenate.
std::string csvText(const ResultRow& row);
// One JSON object, the same names as keys.
std::string jsonText(const ResultRow& row);

// The most a result file may hold: a row of a few hundred numbers.
inline constexpr std::uintmax_t kResultFileMaxBytes = 1024 * 1024;

using Record = std::vector<std::string>;

// A result file read back: its header and its row as its CSV has them (a
// JSON result as the CSV of the same run would); none when the text is no
// whole result of run (a version column first, a status column, as many
// cells as names).
struct ResultRecords {
    Record names, cells;
};
std::optional<ResultRecords> readResult(std::string_view text);

// Whether the text is a whole result written by this version: a header and
// a row (CSV) or one object (JSON), the version first; ok tells its status.
bool wholeResultText(std::string_view text, std::string_view version, bool& ok);

// The merged table: a column "file" first, then the columns kept of the
// results' header, in their order; comma and decimal point, LF line ends.
class MergedTable {
public:
    MergedTable(const Record& header, std::vector<std::size_t> kept);
    // A result's row; a byte of the name that is no UTF-8 as U+FFFD, so that
    // the table stays a UTF-8 text.
    void row(std::string_view file, const Record& cells);
    std::string take();

private:
    std::vector<std::size_t> kept_;
    std::string out_;
};

}  // namespace motus::batch
