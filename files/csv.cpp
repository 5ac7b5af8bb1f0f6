#include "files/csv.h"

#include <ctime>

#include "files/utf8.h"
#include "model/number_text.h"

namespace motus {

std::string csvSafeText(std::string_view text) {
    std::string t = validUtf8(text);
    // A spreadsheet takes a cell that begins so for a formula, and a file
    // handed on may hold one; the apostrophe makes it text.
    if (!t.empty() && std::string_view("=+-@\t\r").find(t.front()) != std::string_view::npos) t.insert(0, 1, '\'');
    return t;
}

std::string isoLocalTime(std::time_t when) {
    std::tm tm{};
    localtime_r(&when, &tm);
    char buf[40];
    std::size_t n = std::strftime(buf, sizeof buf, "%Y-%m-%dT%H:%M:%S%z", &tm);
    std::string s(buf, n);
    // "+0300" to the extended form "+03:00".
    if (s.size() >= 5) s.insert(s.size() - 2, ":");
    return s;
}

namespace {

// Quoted, with doubled quotes, when it holds the separator, a quote or a
// line break.
void appendCsvField(std::string& out, std::string_view field, CsvStyle style) {
    if (field.find_first_of(style == CsvStyle::SemicolonComma ? ";\"\r\n" : ",\"\r\n") == std::string_view::npos) {
        out += field;
        return;
    }
    out += '"';
    for (char c : field) {
        if (c == '"') out += '"';
        out += c;
    }
    out += '"';
}

}  // namespace

CsvWriter::CsvWriter(CsvStyle style, CsvForm form)
    : style_(style), lineEnd_(form == CsvForm::Spreadsheet ? kCsvLineEnd : "\n") {
    if (form == CsvForm::Spreadsheet) out_ = kByteOrderMark;
}

CsvWriter& CsvWriter::cell(std::string_view f) {
    if (!first_) out_ += csvSeparator(style_);
    first_ = false;
    appendCsvField(out_, f, style_);
    return *this;
}

CsvWriter& CsvWriter::number(double v) { return cell(number17(v, decimalMark())); }

CsvWriter& CsvWriter::endRow() {
    out_ += lineEnd_;
    first_ = true;
    return *this;
}

TsvWriter& TsvWriter::cell(std::string_view c) {
    if (!first_) out_ += '\t';
    first_ = false;
    for (char ch : c) out_ += ch == '\t' || ch == '\n' || ch == '\r' ? ' ' : ch;
    return *this;
}

TsvWriter& TsvWriter::endRow() {
    out_ += '\n';
    first_ = true;
    return *this;
}

}  // namespace motus
