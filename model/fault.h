// Arithmetic faults. A result that overflowed, divided by zero or is an invalid
// operation is not finite; every such value is tested where it is computed and
// ends the command that computed it.
#pragma once

#include <cmath>

namespace motus {

// What ends a command with its message; a handler catches this one type.
struct Fault {};

// An arithmetic fault or a text that is not a number.
struct CalcFault : Fault {};

// Returns v, or ends the computation when v is not finite.
inline double ck(double v) {
    if (!std::isfinite(v)) [[unlikely]]
        throw CalcFault{};
    return v;
}

}  // namespace motus
