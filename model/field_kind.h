// The field the user selected, decoded from its option frames. Selections are
// read afresh at every call, so that a change during a run acts at once.
#pragma once

#include "window.h"

namespace motus {

// Strength "const", or "var" with its power of the distance and its sign:
// "+" grows with the distance, "--" falls with it.
enum class FieldLaw { Constant, Power1Rising, Power1Falling, Power2Rising, InverseSquare };

inline FieldLaw fieldLaw(const Window& w) {
    if (w.selected(Ctl::Option16)) return FieldLaw::Constant;
    const bool falling = w.selected(Ctl::Option19);
    if (w.selected(Ctl::Option10)) return falling ? FieldLaw::Power1Falling : FieldLaw::Power1Rising;
    return falling ? FieldLaw::InverseSquare : FieldLaw::Power2Rising;
}

// The flat field acts from the plane y = -R2, only the height above it counting.
inline bool flatField(const Window& w) { return w.selected(Ctl::Option5); }

// The zero level of potential energy at infinity rather than at R2.
inline bool zeroAtInfinity(const Window& w) { return w.selected(Ctl::Option3); }

}  // namespace motus
