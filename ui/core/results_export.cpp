#include "results_export.h"

#include <algorithm>
#include <charconv>

#include "model/number_text.h"
#include "ui/core/experiment_file.h"
#include "ui/core/version.h"

namespace motus {

namespace {

struct Readout {
    Ctl field;
    std::string_view label, unit;
};

constexpr Readout kReadouts[] = {
    {Ctl::Text31, "X", "м"},     {Ctl::Text41, "Y", "м"},     {Ctl::Text40, "Z", "м"},
    {Ctl::Text32, "VX", "м/с"},  {Ctl::Text42, "VY", "м/с"},  {Ctl::Text50, "VZ", "м/с"},
    {Ctl::Text33, "FX", "н"},    {Ctl::Text43, "FY", "н"},    {Ctl::Text25, "FZ", "н"},
    {Ctl::Text34, "RX", "н"},    {Ctl::Text44, "RY", "н"},    {Ctl::Text38, "Ej1", "Дж"},
    {Ctl::Text35, "Fm", "н"},    {Ctl::Text45, "Fq", "н"},    {Ctl::Text37, "Ec1", "Дж"},
    {Ctl::Text36, "Em", "Дж"},   {Ctl::Text46, "Eq", "Дж"},   {Ctl::Text47, "Ev", "Дж"},
    {Ctl::Text39, "E0", "Дж"},   {Ctl::Text48, "Ej", "Дж"},   {Ctl::Text49, "E", "Дж"},
    {Ctl::Text60, "T", "с"},
};

struct Column {
    std::string_view head, unit;
    Ctl rows[3];
};

// In the window's order, left to right.
constexpr Column kColumns[] = {
    {"Time", "с", {Ctl::Text61, Ctl::Text64, Ctl::Text65}},
    {"R * S", "н*м*с", {Ctl::Text86, Ctl::Text89, Ctl::Text90}},
    {"R^2", "н^2*с/кг", {Ctl::Text91, Ctl::Text94, Ctl::Text95}},
    {"m * V", "Дж*с", {Ctl::Text66, Ctl::Text69, Ctl::Text70}},
    {"T -- U", "Дж*с", {Ctl::Text71, Ctl::Text74, Ctl::Text75}},
    {"T", "Дж*с", {Ctl::Text76, Ctl::Text79, Ctl::Text80}},
    {"T + U", "Дж*с", {Ctl::Text81, Ctl::Text84, Ctl::Text85}},
};
constexpr std::string_view kRowHeads[] = {"1", "4", "5"};

class CsvWriter {
public:
    explicit CsvWriter(CsvStyle style) : style_(style) { out_ = "\xEF\xBB\xBF"; }

    CsvWriter& field(std::string_view f) {
        if (!first_) out_ += csvSeparator(style_);
        first_ = false;
        appendCsvField(out_, f, style_);
        return *this;
    }
    // A field's text, a number in the window's form with the CSV's mark.
    CsvWriter& text(std::string_view t, char windowSeparator) {
        const char other = windowSeparator == ',' ? '.' : ',';
        if (t.find(other) == std::string_view::npos && parseNumber(t).status != ParseStatus::NotANumber) {
            std::string n(t);
            std::replace(n.begin(), n.end(), windowSeparator, csvDecimalMark(style_));
            return field(n);
        }
        return field(t);
    }
    CsvWriter& number(double v) {
        char buf[40];
        const auto r = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::general, 17);
        std::replace(buf, r.ptr, '.', csvDecimalMark(style_));
        return field(std::string_view(buf, static_cast<std::size_t>(r.ptr - buf)));
    }
    // What the program wrote into an output field, or what it shows.
    CsvWriter& output(Window& w, Ctl c) {
        if (const auto v = w.writtenNumber(c)) return number(*v);
        return text(w.currentText(c), w.decimalSeparator());
    }
    void endRow() {
        out_ += "\r\n";
        first_ = true;
    }
    std::string take() { return std::move(out_); }

private:
    CsvStyle style_;
    std::string out_;
    bool first_ = true;
};

}  // namespace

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

std::string resultsCsv(Window& w, CsvStyle style, std::time_t when) {
    CsvWriter csv(style);
    const char sep = w.decimalSeparator();
    csv.field("Motus2").field(programVersion()).endRow();
    csv.field("Дата").field(isoLocalTime(when)).endRow();
    csv.endRow();

    csv.field("Входные данные").endRow();
    csv.field("Ключ").field("Название").field("Значение").endRow();
    FormInputs in;
    for (const ControlInfo& c : kControls)
        if (c.kind == CtlKind::Check || c.kind == CtlKind::Option) in.selected[index(c.id)] = w.selected(c.id);
    for (std::size_t i = 0; i < kInputCount; ++i) {
        const Ctl c = kInputs[i].id;
        csv.field(info(c).name).field(inputLabel(c, in));
        switch (info(c).kind) {
            case CtlKind::Text: csv.text(w.currentText(c), sep); break;
            case CtlKind::Check: csv.field(w.checked(c) ? "1" : "0"); break;
            default:
                for (const ControlInfo& o : kControls)
                    if (o.kind == CtlKind::Option && o.frame == c && w.selected(o.id)) csv.field(o.name);
                break;
        }
        csv.endRow();
    }
    csv.endRow();

    csv.field("Показания").endRow();
    csv.field("Название").field("Значение").field("Единица").endRow();
    for (const Readout& r : kReadouts) {
        csv.field(r.label).output(w, r.field).field(r.unit);
        csv.endRow();
    }
    csv.endRow();

    csv.field("Таблица результатов").endRow();
    csv.field("");
    for (const Column& c : kColumns) csv.field(c.head);
    csv.endRow();
    csv.field("Единица");
    for (const Column& c : kColumns) csv.field(c.unit);
    csv.endRow();
    for (int row = 0; row < 3; ++row) {
        csv.field(kRowHeads[row]);
        for (const Column& c : kColumns) csv.output(w, c.rows[row]);
        csv.endRow();
    }
    return csv.take();
}

std::string resultsTsv(Window& w) {
    std::string out;
    for (const Column& c : kColumns) {
        out += '\t';
        out += c.head;
    }
    out += '\n';
    for (int row = 0; row < 3; ++row) {
        out += kRowHeads[row];
        for (const Column& c : kColumns) {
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
