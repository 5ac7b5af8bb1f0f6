// The variations of the true path as CSV.
#pragma once

#include <string>

#include "files/csv.h"
#include "studies/variations.h"

namespace motus {

// The table of both principles (every mode with its curve) and the focus
// indicators over the flight, as CSV in the results CSV's kinds.
std::string variationsCsv(const VariationsResult& r, CsvStyle style);

}  // namespace motus
