// The tooltips of the fields the program writes: the quantity of each
// read-out and result cell (model/readout_table.h) in the window's language,
// a result cell's with its kind.
#pragma once

#include <optional>
#include <string>

#include "model/controls.h"

namespace motus {

struct TranslatedQuantity {
    std::string name, unit;
};
// None for an input field.
std::optional<TranslatedQuantity> translatedQuantity(Ctl c);

}  // namespace motus
