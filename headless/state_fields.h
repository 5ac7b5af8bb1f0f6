// Members of the experiment state by name, for the driver and the tests:
// "T", "StopFlag", "TimeK(5)", "S(11)". Doubles print as %.17g.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "model/state.h"

namespace motus {

std::optional<std::string> stateValue(const State& st, std::string_view name);

}  // namespace motus
