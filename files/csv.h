// The one CSV writer of the program's tables (results, principles,
// variations, run series, batch): UTF-8 with a byte-order mark, CRLF line
// ends, fields quoted as RFC 4180 wants, numbers with 17 digits; and the one
// tab-separated writer of the tables put on the clipboard.
#pragma once

#include <ctime>
#include <string>
#include <string_view>

namespace motus {

// The two kinds of CSV: what a spreadsheet under a locale with a decimal
// comma opens directly, and the international one.
enum class CsvStyle { SemicolonComma, CommaPoint };

constexpr char csvSeparator(CsvStyle s) { return s == CsvStyle::SemicolonComma ? ';' : ','; }
constexpr char csvDecimalMark(CsvStyle s) { return s == CsvStyle::SemicolonComma ? ',' : '.'; }

// What a table for a spreadsheet begins with, and ends each row with.
inline constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
inline constexpr std::string_view kCsvLineEnd = "\r\n";

// A table for a spreadsheet: the byte-order mark and CRLF. A plain one (the
// batch's results, which are concatenated and read by scripts): neither, LF.
enum class CsvForm { Spreadsheet, Plain };

// A text cell (no number) as a table handed to a spreadsheet holds it: valid
// UTF-8 (a byte that is none becomes U+FFFD), and an apostrophe before a text
// that begins with =, +, -, @, a tab or a carriage return, which a
// spreadsheet would take for a formula.
std::string csvSafeText(std::string_view text);

// ISO 8601 local date and time with the UTC offset: "2026-12-18T21:05:00+03:00".
std::string isoLocalTime(std::time_t when);

// A table built row by row.
class CsvWriter {
public:
    explicit CsvWriter(CsvStyle style, CsvForm form = CsvForm::Spreadsheet);

    // A field as it stands (a heading of the program's own, a key), quoted
    // as RFC 4180 wants when it holds the separator, a quote or a line break.
    CsvWriter& cell(std::string_view f);
    // A text from outside the program, made safe for a spreadsheet.
    CsvWriter& field(std::string_view f) { return cell(csvSafeText(f)); }
    // A number with 17 significant digits and this table's decimal mark.
    CsvWriter& number(double v);
    CsvWriter& endRow();

    CsvStyle style() const { return style_; }
    char decimalMark() const { return csvDecimalMark(style_); }
    std::string take() { return std::move(out_); }

private:
    CsvStyle style_;
    std::string_view lineEnd_;
    std::string out_;
    bool first_ = true;
};

// A tab-separated table: cells joined by tabs, LF line ends. A tab or a line
// break inside a cell (typed into a field) becomes a blank, so that the
// table keeps its shape.
class TsvWriter {
public:
    TsvWriter& cell(std::string_view c);
    TsvWriter& endRow();
    std::string take() { return std::move(out_); }

private:
    std::string out_;
    bool first_ = true;
};

}  // namespace motus
