/*
 * Finds the translated name and unit of a field the program writes, trying the state read-outs
 * first and then the cells of the results table.
 */
#include "program/readout_info.h"

#include <string_view>

#include "model/readout_table.h"
#include "model/translate.h"

namespace motus {

namespace {

// A result cell's name ends with its row's kind, in kResultKinds' order.
constexpr std::string_view kKinds[] = {MOTUS_TR_NOOP("Quantities", " по траектории 1 (прямая)"),
                                       MOTUS_TR_NOOP("Quantities", " по траектории 4 (дуга)"),
                                       MOTUS_TR_NOOP("Quantities", " по траектории 5 (свободное)")};
static_assert(std::size(kKinds) == kResultKinds.size());

}  // namespace

std::optional<TranslatedQuantity> translatedQuantity(Ctl c) {
    // The copy into a string supplies the terminating zero that a string_view does not promise.
    const auto tr = [](std::string_view text) { return translated("Quantities", std::string(text).c_str()); };
    if (const StateReadout* r = stateReadout(c)) return TranslatedQuantity{tr(r->name), tr(r->unit)};
    // A cell's name is its column's name plus its row's kind; the kinds begin with a space, so the
    // two join directly.
    for (const ResultColumn& col : kResultColumns)
        for (std::size_t row = 0; row < kResultKinds.size(); ++row)
            if (col.rows[row] == c) return TranslatedQuantity{tr(col.name) + tr(kKinds[row]), tr(col.unit)};
    return std::nullopt;
}

}  // namespace motus
