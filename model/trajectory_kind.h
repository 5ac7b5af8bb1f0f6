// The trajectory kind the user selected in the frame of the kinds: 1 the
// straight guide, 4 the arc guide, 5 free motion; each kind is one option.
#pragma once

#include <array>

#include "window.h"

namespace motus {

inline constexpr std::array<int, 3> kTrajectoryKinds{1, 4, 5};

// The option of a kind; the straight guide's for anything but 4 and 5.
constexpr Ctl kindOption(int kind) { return kind == 4 ? Ctl::Option4 : kind == 5 ? Ctl::Option7 : Ctl::Option1; }

// The selected kind, as the run start takes it: free motion before the arc,
// the straight guide when neither is selected.
constexpr int trajectoryKind(const Selections& s) {
    if (s[index(Ctl::Option7)]) return 5;
    if (s[index(Ctl::Option4)]) return 4;
    return 1;
}
inline int trajectoryKind(const Window& w) { return trajectoryKind(w.selections()); }

}  // namespace motus
