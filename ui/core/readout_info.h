// What each read-out and result cell of the main window shows: its label on
// the window, the quantity in words and its unit. One table for the fields'
// tooltips, the results CSV and the run series' header.
#pragma once

#include <array>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "model/controls.h"

namespace motus {

// A read-out of the running kind's state, in the order the run writes them.
struct Readout {
    Ctl field;
    std::string_view label;  // beside the field on the window: "X"
    std::string_view name;   // in words: "Координата X"
    std::string_view unit;   // "м"
};
std::span<const Readout> stateReadouts();
// The read-out a field shows; none for another field.
const Readout* stateReadout(Ctl field);

// A column of the results table, left to right as the window shows them;
// rows of the kinds 1, 4 and 5.
struct ResultColumn {
    std::string_view head;  // the column head: "R * S"
    std::string_view name;  // in words: "Интеграл R * S"
    std::string_view unit;
    std::array<Ctl, 3> rows;
};
std::span<const ResultColumn> resultColumns();
// The row heads of the table, kind by kind.
inline constexpr std::array<std::string_view, 3> kResultRows{"1", "4", "5"};

struct Quantity {
    std::string_view name;  // UTF-8, as the window speaks
    std::string_view unit;  // UTF-8
};

// The quantity a field the program writes shows, for its tooltip; none for
// an input field.
std::optional<Quantity> readoutQuantity(Ctl c);

// The same in the window's language.
struct TranslatedQuantity {
    std::string name, unit;
};
std::optional<TranslatedQuantity> translatedQuantity(Ctl c);

}  // namespace motus
