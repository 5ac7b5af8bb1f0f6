// The driver's verb principles: a family of guides compared by the
// principles on the form as it stands, printed one line a guide, and its
// table exported.
#pragma once

#include <ctime>
#include <optional>
#include <ostream>
#include <string>

#include "files/principles_table.h"

namespace motus {

struct PrinciplesCommand {
    bool exportTable = false;
    PrinciplesSetup setup;  // energy|time FROM TO N
    std::string file;       // export FILE semicolon|comma
    CsvStyle style = CsvStyle::CommaPoint;
};

// The words after "principles"; empty when they are no such command.
std::optional<PrinciplesCommand> parsePrinciplesCommand(const std::string& rest);

// Runs the command: a family is computed on the window's form and printed,
// and kept in last; an export writes the last family's table, showing its
// failure (or that there is none) as the window's message.
void runPrinciplesCommand(const PrinciplesCommand& c, Window& w, std::optional<PrinciplesResult>& last,
                          std::time_t when, std::ostream& out);

}  // namespace motus
