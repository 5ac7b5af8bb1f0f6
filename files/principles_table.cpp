/*
 * Lays out a computed family as two tables: a CSV with a settings block, heads, units and one line
 * per row, and a shorter tab-separated text. Both walk r.rows in order and append cells to a
 * writer whose take() gives the finished text, so a column's place is simply the order of the
 * calls. In the CSV the heads, the units and the values come from separate runs of calls that must
 * stay in step: a column added to one needs its cell in the other two.
 */
#include "files/principles_table.h"

#include "model/number_text.h"
#include "model/translate.h"

namespace motus {

std::string principlesCsv(const PrinciplesResult& r, CsvStyle style, std::time_t when) {
    // For the tolerance and the guide, which come as ready text with their numbers already in it.
    const char mark = csvDecimalMark(style);
    CsvWriter csv(style);
    // In the window's language; the driver sets none and gets the Russian.
    csv.cell(translated("Principles", "Motus2 — принципы")).endRow();
    csv.cell(translated("Principles", "Дата")).cell(isoLocalTime(when)).endRow();
    csv.cell(translated("Principles", "Сравнение")).cell(principleName(r.setup.principle)).endRow();
    csv.cell(translated("Principles", "X4 от, м")).number(r.setup.x4From);
    csv.cell(translated("Principles", "до, м")).number(r.setup.x4To);
    csv.cell(translated("Principles", "дуг")).cell(std::to_string(r.setup.count));
    csv.cell(translated("Principles", "допуск")).cell(principleToleranceText(r.setup.tolerance, mark)).endRow();
    csv.endRow();
    for (const char* h : {MOTUS_TR_NOOP("Principles", "Направляющая"), "X4", MOTUS_TR_NOOP("Principles", "Высота"),
                          MOTUS_TR_NOOP("Principles", "Состояние")})
        csv.cell(translated("Principles", h));
    for (int q = 0; q < kQuantityCount; ++q) csv.cell(quantityKey(static_cast<PrincipleQuantity>(q)));
    for (int q = 0; q < kQuantityCount; ++q) csv.cell(std::string("err-") + quantityKey(static_cast<PrincipleQuantity>(q)));
    for (const char* h : {MOTUS_TR_NOOP("Principles", "Шаг"), MOTUS_TR_NOOP("Principles", "Шагов"), "|E - E0|", "E0"})
        csv.cell(translated("Principles", h));
    csv.endRow();
    csv.cell(translated("Principles", "Единица"));
    csv.cell(translated("Principles", "м"));
    csv.cell(translated("Principles", "м"));
    csv.cell("");
    // Two passes, because the err- columns repeat the quantities in the same order and units.
    for (int k = 0; k < 2; ++k)
        for (int q = 0; q < kQuantityCount; ++q)
            csv.cell(translated("Principles", quantityUnit(static_cast<PrincipleQuantity>(q))));
    // The step count has no unit: its empty string skips the lookup but still fills a cell, so
    // that the two energy units stay under their heads.
    for (const char* u : {MOTUS_TR_NOOP("Principles", "с"), "", MOTUS_TR_NOOP("Principles", "Дж"), MOTUS_TR_NOOP("Principles", "Дж")})
        csv.cell(*u ? translated("Principles", u) : std::string());
    csv.endRow();
    // An absent number still takes an empty cell; leaving it out would shift the rest of the row
    // to the left.
    const auto numberIf = [&](bool present, double v) -> CsvWriter& { return present ? csv.number(v) : csv.cell(""); };
    for (const PrincipleRow& row : r.rows) {
        csv.field(principleGuideText(row, mark));
        // Depends on the kind of trajectory alone, so an arc that failed still shows which X4 it
        // was for.
        numberIf(row.kind == TrajectoryKind::Arc, row.x4);
        numberIf(row.done(), row.apex);
        // A row that failed says why.
        if (row.done()) {
            csv.cell("");
        } else {
            const std::string status = translated("Principles", principleStatusText(row));
            // Only a failed row with a message gets "status: message"; other unfinished rows show
            // the bare status.
            const bool why = row.status == PrincipleRow::Status::Failed && !row.message.empty();
            csv.cell(why ? status + ": " + row.message : status);
        }
        for (int q = 0; q < kQuantityCount; ++q) numberIf(row.done(), row.values[q]);
        // A finished row may still lack an error. The 0 is never written: it only gives the
        // argument a value, which is evaluated even when the cell stays empty.
        for (int q = 0; q < kQuantityCount; ++q) numberIf(row.done() && row.errors[q], row.errors[q].value_or(0));
        numberIf(row.done(), row.step);
        csv.cell(row.done() ? std::to_string(row.steps) : "");
        numberIf(row.done(), row.energyDrift);
        numberIf(row.done(), row.energyStart);
        csv.endRow();
    }
    return csv.take();
}

// The separator here is the decimal mark inside numbers, not what stands between cells.
std::string principlesTsv(const PrinciplesResult& r, char separator) {
    TsvWriter tsv;
    tsv.cell(translated("Principles", "Направляющая")).cell(translated("Principles", "Высота, м"));
    for (int q = 0; q < kQuantityCount; ++q)
        tsv.cell(std::string(quantityKey(static_cast<PrincipleQuantity>(q))) + ", " +
                 translated("Principles", quantityUnit(static_cast<PrincipleQuantity>(q))));
    tsv.endRow();
    for (const PrincipleRow& row : r.rows) {
        tsv.cell(principleGuideText(row, separator));
        tsv.cell(row.done() ? numberToText(row.apex, separator) : std::string());
        for (int q = 0; q < kQuantityCount; ++q) tsv.cell(principleCell(row, static_cast<PrincipleQuantity>(q), separator));
        tsv.endRow();
    }
    return tsv.take();
}

}  // namespace motus
