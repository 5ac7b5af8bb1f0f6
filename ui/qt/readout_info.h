// What each read-out and result cell of the main window shows, in words and
// with its unit, for the field's tooltip.
#pragma once

#include <optional>
#include <string_view>

#include "model/controls.h"

namespace motus::qt {

struct Quantity {
    std::string_view name;  // UTF-8, as the window speaks
    std::string_view unit;  // UTF-8
};

// The quantity a field the program writes shows; none for an input field.
std::optional<Quantity> readoutQuantity(Ctl c);

}  // namespace motus::qt
