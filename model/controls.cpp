/*
 * Scans the control table for an exact name; the None entry is skipped, so an empty name finds
 * nothing.
 */
#include "controls.h"

namespace motus {

std::optional<Ctl> controlByName(std::string_view name) {
    for (const ControlInfo& c : kControls)
        if (c.id != Ctl::None && c.name == name) return c.id;
    return std::nullopt;
}

}  // namespace motus
