/*
 * Builds a CSV report from the window's present contents and the inputs kept for each run, or
 * copies just the results table as tab-separated text. The report has a title, then the inputs,
 * the state read-outs and the results table, divided by empty lines. Its rows and columns follow
 * the shared tables kInputs, kStateReadouts and kResultColumns, so heads and values keep one
 * order. Read-outs and results pass through output, which prefers the number the program wrote and
 * falls back on the shown text.
 */
#include "files/results_export.h"

#include "model/translate.h"

#include <algorithm>
#include <string>
#include <vector>

#include "files/experiment_file.h"
#include "model/readout_table.h"
#include "model/version.h"

namespace motus {

namespace {

// A field's text, a number in the window's form with the CSV's mark.
void windowText(CsvWriter& csv, std::string_view t, char windowSeparator) {
    if (std::optional<std::string> n = bareNumber(t, windowSeparator)) {
        // With a comma as the CSV's mark, "1.5" goes out as "1,5".
        std::replace(n->begin(), n->end(), '.', csv.decimalMark());
        csv.cell(*n);
    } else {
        csv.field(t);
    }
}

// What the program wrote into an output field, or what it shows.
void output(CsvWriter& csv, Window& w, Ctl c) {
    // The test is for presence, not value, so a written 0 still goes out as a number.
    if (const auto v = w.writtenNumber(c)) csv.number(*v);
    else windowText(csv, w.currentText(c), w.decimalSeparator());
}

}  // namespace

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
    std::vector<const FormInputs*> columns;
    for (int k : RunInputs::kKinds) {
        if (!rows.of(k)) continue;
        csv.field(kindCaption(k));
        // Pushed together with its head cell, so that the loop over columns below puts each value
        // under its own caption.
        columns.push_back(&*rows.of(k));
    }
    // With one filled row and an unchanged form there is one column; editing an input afterwards
    // adds the second.
    if (columns.empty() || rows.formDiffers(form)) {
        csv.field(translated("Export", "Форма"));
        columns.push_back(&form);
    }
    csv.endRow();
    for (const InputInfo& input : kInputs) {
        const Ctl c = input.id;
        // The label follows the form as it stands, also for columns whose run had other options
        // chosen.
        csv.field(info(c).name).field(inputLabel(c, form));
        for (const FormInputs* in : columns) {
            switch (info(c).kind) {
                // Each set of inputs is read with the separator stored in it, which need not be
                // the window's present one.
                case CtlKind::Text: windowText(csv, in->texts[index(c)], in->separator); break;
                case CtlKind::Check: csv.field(in->selected[index(c)] ? "1" : "0"); break;
                // For a group of options the cell names the chosen one.
                default: csv.field(info(selectedOption(c, *in)).name); break;
            }
        }
        csv.endRow();
    }
    csv.endRow();

    csv.field(translated("Export", "Показания")).endRow();
    csv.field(translated("Export", "Название")).field(translated("Export", "Значение")).field(translated("Export", "Единица")).endRow();
    for (const StateReadout& r : kStateReadouts) {
        csv.field(r.label);
        output(csv, w, r.field);
        // The copy gives the lookup a terminated string, and lives until the statement ends.
        csv.field(translated("Quantities", std::string(r.unit).c_str()));
        csv.endRow();
    }
    csv.endRow();

    csv.field(translated("Export", "Таблица результатов")).endRow();
    csv.field("");
    for (const ResultColumn& c : kResultColumns) csv.field(c.head);
    csv.endRow();
    csv.field(translated("Export", "Единица"));
    for (const ResultColumn& c : kResultColumns) csv.field(translated("Quantities", std::string(c.unit).c_str()));
    csv.endRow();
    for (std::size_t row = 0; row < kResultKinds.size(); ++row) {
        csv.field(std::to_string(kResultKinds[row]));
        // The index into kResultKinds also picks the field in c.rows, so both must list the kinds
        // in the same order.
        for (const ResultColumn& c : kResultColumns) output(csv, w, c.rows[row]);
        csv.endRow();
    }
    return csv.take();
}

std::string resultsTsv(Window& w) {
    TsvWriter tsv;
    tsv.cell("");
    for (const ResultColumn& c : kResultColumns) tsv.cell(c.head);
    tsv.endRow();
    for (std::size_t row = 0; row < kResultKinds.size(); ++row) {
        tsv.cell(std::to_string(kResultKinds[row]));
        // Takes the shown text even where a written number exists, so the clipboard gets the
        // digits and separator on screen, not the CSV's full precision.
        for (const ResultColumn& c : kResultColumns) tsv.cell(w.currentText(c.rows[row]));
        tsv.endRow();
    }
    return tsv.take();
}

}  // namespace motus
