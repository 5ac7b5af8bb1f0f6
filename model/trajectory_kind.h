// The trajectory kind the user selected in the frame of the kinds: 1 the
// straight guide, 4 the arc guide, 5 free motion; each kind is one option.
#pragma once

#include <array>

#include "window.h"

namespace motus {

// The kinds by name, each valued by its number.
enum class TrajectoryKind : int { Straight = 1, Arc = 4, Free = 5 };

constexpr int kindNumber(TrajectoryKind k) { return static_cast<int>(k); }
constexpr bool isKind(int kind, TrajectoryKind k) { return kind == kindNumber(k); }
// The straight and the arc guide; free motion has none.
constexpr bool onGuide(int kind) { return isKind(kind, TrajectoryKind::Straight) || isKind(kind, TrajectoryKind::Arc); }

// The kinds in the order of the results table's rows.
inline constexpr std::array<int, 3> kTrajectoryKinds{kindNumber(TrajectoryKind::Straight),
                                                     kindNumber(TrajectoryKind::Arc),
                                                     kindNumber(TrajectoryKind::Free)};

// The option of a kind; the straight guide's for anything but 4 and 5.
constexpr Ctl kindOption(int kind) {
    return isKind(kind, TrajectoryKind::Arc) ? Ctl::Option4 : isKind(kind, TrajectoryKind::Free) ? Ctl::Option7 : Ctl::Option1;
}

// The selected kind, as the run start takes it: free motion before the arc,
// the straight guide when neither is selected.
constexpr int trajectoryKind(const Selections& s) {
    if (s[index(Ctl::Option7)]) return kindNumber(TrajectoryKind::Free);
    if (s[index(Ctl::Option4)]) return kindNumber(TrajectoryKind::Arc);
    return kindNumber(TrajectoryKind::Straight);
}
inline int trajectoryKind(const Window& w) { return trajectoryKind(w.selections()); }

}  // namespace motus
