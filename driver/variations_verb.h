// The driver's verb variations: the free path of the form varied, its first
// and second variations printed one line a mode, its kinetic focus and the
// principle's verdict.
#pragma once

#include <optional>
#include <ostream>
#include <string>

#include "studies/variations.h"

namespace motus {

struct VariationsCommand {
    VariedPrinciple principle = VariedPrinciple::SameTime;
    VariationsSetup setup;  // [N [EPS]]
};

// The words after "variations": time|energy [N [EPS]]; empty when they are
// no such command.
std::optional<VariationsCommand> parseVariationsCommand(const std::string& rest);

// Runs the study on the window's form and prints it; a refusal is the
// window's message.
void runVariationsCommand(const VariationsCommand& c, Window& w, std::ostream& out);

}  // namespace motus
