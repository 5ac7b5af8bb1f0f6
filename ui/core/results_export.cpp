/*
 * Turns the window's inputs, read-outs and results table into text for use elsewhere: a CSV with
 * several sections, and a plain tab-separated table. For the CSV, resultsCsv walks the sections in
 * order and passes every cell through CsvWriter, which picks the number form, the separator and
 * the quoting by the style. The tab-separated table takes the cells as the window displays them
 * and needs no style.
 */
#include "results_export.h"

#include "ui/core/translate.h"

#include <algorithm>
#include <charconv>
#include <string>
#include <vector>

#include "model/readout_table.h"
#include "ui/core/experiment_file.h"
#include "ui/core/utf8.h"
#include "ui/core/version.h"

namespace motus {

namespace {

// Builds the whole file in memory, row by row. A row is a chain of cells closed by endRow();
// endRow() with no cell before it leaves a blank line, which divides the sections.
class CsvWriter {
public:
    // The UTF-8 byte order mark comes first, so that spreadsheets such as Excel recognise the
    // encoding and show Cyrillic text correctly.
    explicit CsvWriter(CsvStyle style) : style_(style) { out_ = "\xEF\xBB\xBF"; }

    // A text cell, made safe for a spreadsheet.
    CsvWriter& field(std::string_view f) { return cell(csvSafeText(f)); }
    // A field's text, a number in the window's form with the CSV's mark.
    CsvWriter& text(std::string_view t, char windowSeparator) {
        // A number bypasses csvSafeText: -1.5 keeps its leading minus with no apostrophe and stays
        // a number in the spreadsheet.
        if (std::optional<std::string> n = bareNumber(t, windowSeparator)) {
            std::replace(n->begin(), n->end(), '.', csvDecimalMark(style_));
            return cell(*n);
        }
        return field(t);
    }
    CsvWriter& number(double v) { return cell(number17(v, csvDecimalMark(style_))); }
    // What the program wrote into an output field, or what it shows.
    CsvWriter& output(Window& w, Ctl c) {
        // A number the program wrote goes out with up to 17 significant digits, not in the form
        // the field displays.
        if (const auto v = w.writtenNumber(c)) return number(*v);
        return text(w.currentText(c), w.decimalSeparator());
    }
    void endRow() {
        out_ += "\r\n";
        first_ = true;
    }
    // Moves the text out, so the writer is finished after this call.
    std::string take() { return std::move(out_); }

private:
    // Every cell ends here. The separator is written before each cell but the first of its row, so
    // no row ends with a stray one.
    CsvWriter& cell(std::string_view f) {
        if (!first_) out_ += csvSeparator(style_);
        first_ = false;
        appendCsvField(out_, f, style_);
        return *this;
    }

    CsvStyle style_;
    std::string out_;
    bool first_ = true;
};

}  // namespace

std::string number17(double v, char mark) {
    char buf[40];
    const auto r = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::general, 17);
    std::string t(buf, r.ptr);
    std::replace(t.begin(), t.end(), '.', mark);
    return t;
}

std::string csvSafeText(std::string_view text) {
    std::string t = validUtf8(text);
    // A spreadsheet takes a cell that begins so for a formula, and a file
    // handed on may hold one; the apostrophe makes it text.
    if (!t.empty() && std::string_view("=+-@\t\r").find(t.front()) != std::string_view::npos) t.insert(0, 1, '\'');
    return t;
}

// Quotes only where the style requires it: a;b is quoted in the semicolon style but stays bare in
// the comma style. A quote inside a quoted field is doubled, so a"b becomes "a""b".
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

std::string resultsCsv(Window& w, const RunInputs& rows, CsvStyle style, std::time_t when) {
    CsvWriter csv(style);
    csv.field("Motus2").field(programVersion()).endRow();
    csv.field(translated("Export", "Дата")).field(isoLocalTime(when)).endRow();
    csv.endRow();

    // One column per filled row with the inputs of the run that filled it,
    // and the form as it stands where it differs from them.
    csv.field(translated("Export", "Входные данные")).endRow();
    csv.field(translated("Export", "Ключ")).field(translated("Export", "Название"));
    const FormInputs form = captureInputs(w);
    // The pointers refer to rows and to form, which both outlive the loops below. Each one is
    // added together with its head cell, so heads and values keep the same order.
    std::vector<const FormInputs*> columns;
    for (int k : RunInputs::kKinds) {
        if (!rows.of(k)) continue;
        csv.field(kindCaption(k));
        columns.push_back(&*rows.of(k));
    }
    // With no filled row the form is the only column, so the section always has at least one set
    // of inputs.
    if (columns.empty() || rows.formDiffers(form)) {
        csv.field(translated("Export", "Форма"));
        columns.push_back(&form);
    }
    csv.endRow();
    for (const InputInfo& input : kInputs) {
        const Ctl c = input.id;
        csv.field(info(c).name).field(inputLabel(c, form));
        for (const FormInputs* in : columns) {
            switch (info(c).kind) {
                // Each column is read with the separator captured with its own inputs, not with
                // the window's present one.
                case CtlKind::Text: csv.text(in->texts[index(c)], in->separator); break;
                case CtlKind::Check: csv.field(in->selected[index(c)] ? "1" : "0"); break;
                // What is neither a text nor a check box stands for a group of options: the cell
                // names the option selected in it.
                default: csv.field(info(selectedOption(c, *in)).name); break;
            }
        }
        csv.endRow();
    }
    csv.endRow();

    csv.field(translated("Export", "Показания")).endRow();
    csv.field(translated("Export", "Название")).field(translated("Export", "Значение")).field(translated("Export", "Единица")).endRow();
    for (const StateReadout& r : kStateReadouts) {
        csv.field(r.label).output(w, r.field).field(translated("Quantities", std::string(r.unit).c_str()));
        csv.endRow();
    }
    csv.endRow();

    csv.field(translated("Export", "Таблица результатов")).endRow();
    // Takes the column of the kind numbers, so that the heads after it stand above their values.
    csv.field("");
    for (const ResultColumn& c : kResultColumns) csv.field(c.head);
    csv.endRow();
    csv.field(translated("Export", "Единица"));
    for (const ResultColumn& c : kResultColumns) csv.field(translated("Quantities", std::string(c.unit).c_str()));
    csv.endRow();
    for (std::size_t row = 0; row < kResultKinds.size(); ++row) {
        csv.field(std::to_string(kResultKinds[row]));
        for (const ResultColumn& c : kResultColumns) csv.output(w, c.rows[row]);
        csv.endRow();
    }
    return csv.take();
}

// The first line starts with a tab, which leaves the corner above the kind numbers empty. Cells
// are not quoted here, so tabs and line breaks must not remain inside them.
std::string resultsTsv(Window& w) {
    std::string out;
    for (const ResultColumn& c : kResultColumns) {
        out += '\t';
        out += c.head;
    }
    out += '\n';
    for (std::size_t row = 0; row < kResultKinds.size(); ++row) {
        out += std::to_string(kResultKinds[row]);
        for (const ResultColumn& c : kResultColumns) {
            std::string cell = w.currentText(c.rows[row]);
            // A tab or a line break typed into a cell would break the table's shape.
            std::replace_if(cell.begin(), cell.end(), [](char ch) { return ch == '\t' || ch == '\n' || ch == '\r'; }, ' ');
            out += '\t';
            out += cell;
        }
        out += '\n';
    }
    return out;
}

}  // namespace motus
