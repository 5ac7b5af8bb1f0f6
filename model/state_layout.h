// The layout of the state vector S (and of S0, dS and the Runge-Kutta work
// arrays): components 1 ... 20, for each trajectory kind k = 1 ... 5 its
// position x, y and velocity vx, vy, each quantity in a block of five. Kind 2
// has no body of its own; its x and vx hold z and vz of free motion in three
// dimensions.
#pragma once

namespace motus::slot {

inline constexpr int kComponents = 20;

constexpr int x(int k) { return k; }
constexpr int y(int k) { return k + 5; }
constexpr int vx(int k) { return k + 10; }
constexpr int vy(int k) { return k + 15; }
inline constexpr int z = x(2);
inline constexpr int vz = vx(2);

}  // namespace motus::slot
