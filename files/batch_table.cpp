/*
 * Writes the results of one run as CSV or JSON, reads either form back into a header and a row of
 * strings, and joins such rows into one table. The CSV form is the reference: the JSON reader
 * passes texts through the same rules the CSV writer applies, so later code need not know which
 * form a file had. Reading accepts a result of whatever version, while wholeResultText also wants
 * a given version and an intact end. A merged table gets its columns at construction, then its
 * rows, and is emptied by take.
 */
#include "files/batch_table.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "files/csv.h"
#include "files/experiment_file.h"
#include "files/utf8.h"
#include "model/number_text.h"

namespace motus::batch {

// Names and cells grow together, one of each per call. jsonText reads cells[i] for every names[i],
// so adding to one vector alone would break it.
void ResultRow::text(std::string name, std::string value) {
    names.push_back(std::move(name));
    cells.push_back({std::move(value), false});
}

// Without a value the cell is still marked a number; that mark lets jsonText write null rather
// than an empty string.
void ResultRow::number(std::string name, std::optional<double> v) {
    names.push_back(std::move(name));
    cells.push_back({v ? number17(*v, '.') : std::string(), true});
}

std::string csvText(const ResultRow& row) {
    CsvWriter csv(CsvStyle::CommaPoint, CsvForm::Plain);
    for (const std::string& name : row.names) csv.cell(name);
    csv.endRow();
    // The test with bareNumber keeps a text such as "-0.5" as it is, where field would put an
    // apostrophe before the minus.
    for (const Cell& cell : row.cells) {
        // A text from someone else's file stays a text in a spreadsheet; the
        // inputs that are numbers are already in decimal-point form.
        if (cell.number || bareNumber(cell.text, '.'))
            csv.cell(cell.text);
        else
            csv.field(cell.text);
    }
    return csv.endRow().take();
}

namespace {

// A JSON string; a byte that is no UTF-8 (a quoted text may hold one) as the
// code point of that value, so that the document stays valid.
void appendJsonString(std::string& out, std::string_view s) {
    out += '"';
    for (std::size_t i = 0; i < s.size();) {
        const unsigned char c = static_cast<unsigned char>(s[i]);
        const std::size_t n = utf8Length(s, i);
        if (c == '"' || c == '\\') {
            out += '\\';
            out += static_cast<char>(c);
        } else if (n == 1 && c >= 0x20 && c != 0x7F) {
            out += static_cast<char>(c);
        } else if (n > 1) {
            // A character of several bytes is copied whole, and i moves past it here, so the step
            // of one byte at the end of the loop must be skipped.
            out.append(s.substr(i, n));
            i += n;
            continue;
        } else {
            char buf[8];
            std::snprintf(buf, sizeof buf, "\\u%04x", c);
            out += buf;
        }
        ++i;
    }
    out += '"';
}

}  // namespace

std::string jsonText(const ResultRow& row) {
    std::string out = "{\n";
    for (std::size_t i = 0; i < row.names.size(); ++i) {
        out += "  ";
        appendJsonString(out, row.names[i]);
        out += ": ";
        const Cell& c = row.cells[i];
        // The conversion serves only to find infinities and NaN, which JSON has no number for;
        // they go out as strings. A finite number is written with the cell's own digits, not
        // reformatted.
        const double v = c.number && !c.text.empty() ? std::strtod(c.text.c_str(), nullptr) : 0;
        if (c.number && c.text.empty())
            out += "null";
        else if (c.number && std::isfinite(v))
            out += c.text;
        else
            appendJsonString(out, c.text);
        out += i + 1 < row.names.size() ? ",\n" : "\n";
    }
    out += "}\n";
    return out;
}

namespace {

// RFC 4180 records, LF or CRLF line ends; none when the text is no CSV.
std::optional<std::vector<Record>> csvRecords(std::string_view text) {
    std::vector<Record> records;
    Record record;
    std::string field;
    // quoted is true between an opening quote and its closing one. any tells whether the current
    // record has begun, which decides at the end of the text whether a last record without a line
    // end is still to be stored.
    bool quoted = false, any = false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (quoted) {
            if (c != '"') {
                field += c;
            } else if (i + 1 < text.size() && text[i + 1] == '"') {
                // A doubled quote inside quotes stands for one quote; the second is skipped so
                // that it does not close the field.
                field += '"';
                ++i;
            } else {
                quoted = false;
                // After a closing quote only a comma, a line end or the end of the text may
                // follow, so "a"b in a field makes the whole text no CSV.
                if (i + 1 < text.size() && std::string_view(",\r\n").find(text[i + 1]) == std::string_view::npos)
                    return std::nullopt;
            }
            continue;
        }
        any = true;
        if (c == '"') {
            // A quote may open a field but not appear in the middle of an unquoted one.
            if (!field.empty()) return std::nullopt;
            quoted = true;
        } else if (c == ',') {
            record.push_back(std::move(field));
            // A moved-from string has no specified content, so it is cleared before the next field
            // is gathered.
            field.clear();
        } else if (c == '\n' || (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n')) {
            if (c == '\r') ++i;
            record.push_back(std::move(field));
            field.clear();
            records.push_back(std::move(record));
            record.clear();
            any = false;
        } else {
            field += c;
        }
    }
    if (quoted) return std::nullopt;
    // "a,b\n" has already stored its record and adds nothing here; "a," still stores a record of
    // two fields, the second empty.
    if (any) {
        record.push_back(std::move(field));
        records.push_back(std::move(record));
    }
    return records;
}

// The flat JSON object jsonText writes, read at a position; each method
// false (or none) when the text is no such object.
class JsonReader {
public:
    // Keeps a view of the text and a position in it, so the text must outlive the reader, and one
    // reader reads one object.
    explicit JsonReader(std::string_view t) : t_(t) {}

    // The object as the header and the row its CSV would have.
    std::optional<ResultRecords> object() {
        ResultRecords r;
        blanks();
        if (i_ >= t_.size() || t_[i_++] != '{') return std::nullopt;
        for (blanks(); i_ < t_.size() && t_[i_] != '}';) {
            std::string name, value;
            if (!string(name)) return std::nullopt;
            blanks();
            if (i_ >= t_.size() || t_[i_++] != ':') return std::nullopt;
            blanks();
            if (!member(value)) return std::nullopt;
            r.names.push_back(std::move(name));
            r.cells.push_back(std::move(value));
            blanks();
            if (i_ < t_.size() && t_[i_] == ',') {
                ++i_;
                blanks();
            }
        }
        // The loop also ends when the text runs out, so a missing closing brace is refused here;
        // after the brace nothing but blanks may follow.
        if (i_ >= t_.size()) return std::nullopt;
        ++i_;
        blanks();
        if (i_ != t_.size()) return std::nullopt;
        return r;
    }

private:
    void blanks() {
        while (i_ < t_.size() && (t_[i_] == ' ' || t_[i_] == '\n' || t_[i_] == '\r' || t_[i_] == '\t')) ++i_;
    }

    // A value as the CSV cell of the same run: a text, null or a number.
    bool member(std::string& value) {
        if (i_ < t_.size() && t_[i_] == '"') {
            if (!string(value)) return false;
            // As the CSV writes a text: a number stays, any other is made safe.
            if (!bareNumber(value, '.')) value = csvSafeText(value);
        } else if (t_.substr(i_, 4) == "null") {
            // The value stays empty, which is the cell the CSV has for a missing number.
            i_ += 4;
        } else {
            // The number stops before its comma, brace or blank, which is left for object() to
            // judge.
            const std::size_t end = t_.find_first_of(",}\n ", i_);
            value = std::string(t_.substr(i_, end == std::string_view::npos ? std::string_view::npos : end - i_));
            if (value.empty() || !bareNumber(value, '.')) return false;
            i_ += value.size();
        }
        return true;
    }

    bool string(std::string& out) {
        if (i_ >= t_.size() || t_[i_] != '"') return false;
        for (++i_; i_ < t_.size() && t_[i_] != '"'; ++i_) {
            if (t_[i_] != '\\') {
                out += t_[i_];
                continue;
            }
            // escape leaves i_ on the last character it used, and the loop's own step then moves
            // past it.
            if (++i_ >= t_.size() || !escape(out)) return false;
        }
        if (i_ >= t_.size()) return false;
        ++i_;
        return true;
    }

    // The escape after a backslash at i_.
    bool escape(std::string& out) {
        const char e = t_[i_];
        if (e == '"' || e == '\\' || e == '/') {
            out += e;
            return true;
        }
        if (e != 'u') return false;
        unsigned code = 0;
        // Exactly four hex digits are wanted. With the u at position 10 they are 11 to 14, the
        // parse must end at 15, and i_ moves to 14. Fewer digits, or a text that ends early, stop
        // the parse sooner and fail.
        const auto r = std::from_chars(t_.data() + i_ + 1, t_.data() + std::min(t_.size(), i_ + 5), code, 16);
        if (r.ptr != t_.data() + i_ + 5) return false;
        i_ += 4;
        // Only the code points jsonText escapes: control bytes and bytes that are no UTF-8.
        if (code >= 0x100) return false;
        // A code below 0x80 is its own byte again. One from 0x80 up stood for a byte that was no
        // UTF-8, and it becomes the replacement character so that the cell is valid text.
        if (code < 0x80)
            out += static_cast<char>(code);
        else
            out += kReplacementCharacter;
        return true;
    }

    std::string_view t_;
    std::size_t i_ = 0;
};

// The status cell of a JSON result: "status": "..." as jsonText writes it.
std::optional<std::string> jsonStatus(std::string_view text) {
    // The line break in the key ties the match to the start of a member. jsonText escapes line
    // breaks inside strings, so a value cannot imitate it. The end searched for includes a comma,
    // so the status must not be the last member.
    const std::string_view key = "\n  \"status\": \"";
    const std::size_t at = text.find(key);
    if (at == std::string_view::npos) return std::nullopt;
    const std::size_t end = text.find("\",\n", at + key.size());
    if (end == std::string_view::npos) return std::nullopt;
    return std::string(text.substr(at + key.size(), end - at - key.size()));
}

}  // namespace

std::optional<ResultRecords> readResult(std::string_view text) {
    std::optional<ResultRecords> r;
    if (text.starts_with("{")) {
        r = JsonReader(text).object();
    } else if (auto records = csvRecords(text); records && records->size() == 2) {
        r = ResultRecords{std::move((*records)[0]), std::move((*records)[1])};
    }
    // Equal counts let a column's index in the header serve for the row as well.
    const bool result = r && !r->names.empty() && r->names[0] == "version" && r->names.size() == r->cells.size() &&
                        std::find(r->names.begin(), r->names.end(), "status") != r->names.end();
    if (!result) return std::nullopt;
    return r;
}

bool wholeResultText(std::string_view text, std::string_view version, bool& ok) {
    if (text.starts_with("{\n")) {
        // A JSON result: one object, its version first, its status second.
        const auto status = jsonStatus(text);
        // The status is set even when the text is then refused, and the refusals of the CSV branch
        // leave ok as it was, so ok has a meaning only after true.
        ok = status && *status == "ok";
        return text.ends_with("\n}\n") && text.starts_with("{\n  \"version\": \"" + std::string(version) + "\",\n") &&
               status;
    }
    const auto records = csvRecords(text);
    if (!records || records->size() != 2 || (*records)[0].size() != (*records)[1].size() ||
        (*records)[0].empty() || (*records)[0][0] != "version" || (*records)[1][0] != version || !text.ends_with('\n'))
        return false;
    const auto& h = (*records)[0];
    const auto at = std::find(h.begin(), h.end(), "status");
    if (at == h.end()) return false;
    ok = (*records)[1][static_cast<std::size_t>(at - h.begin())] == "ok";
    return true;
}

// The kept indexes are used on the header and on every row without a bounds check, so they must
// lie within both.
MergedTable::MergedTable(const Record& header, std::vector<std::size_t> kept) : kept_(std::move(kept)) {
    CsvWriter csv(CsvStyle::CommaPoint, CsvForm::Plain);
    csv.cell("file");
    for (std::size_t i : kept_) csv.cell(header[i]);
    out_ = csv.endRow().take();
}

void MergedTable::row(std::string_view file, const Record& cells) {
    CsvWriter csv(CsvStyle::CommaPoint, CsvForm::Plain);
    csv.cell(validUtf8(file));
    // Cells are copied as they stand, since a result read back already has the text its CSV would
    // hold.
    for (std::size_t i : kept_) csv.cell(cells[i]);
    out_ += csv.endRow().take();
}

std::string MergedTable::take() { return std::move(out_); }

}  // namespace motus::batch
