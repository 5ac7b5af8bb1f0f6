/*
 * Turns the words of a variations command into a checked setup, then runs the study with it and
 * prints the outcome. Parsing has no side effects and refuses the whole command at the first bad
 * word, so a command it returns has passed its limits. Running takes the inputs from the window;
 * the result holds both principles, and the command's choice picks the one printed.
 */
#include "driver/variations_verb.h"

#include <cstdio>
#include <sstream>
#include <vector>

#include "model/number_text.h"

namespace motus {

std::optional<VariationsCommand> parseVariationsCommand(const std::string& rest) {
    std::istringstream in(rest);
    std::vector<std::string> w;
    for (std::string s; in >> s;) w.push_back(s);
    if (w.empty() || w.size() > 3) return std::nullopt;
    VariationsCommand c;
    if (w[0] == "time")
        c.principle = VariedPrinciple::SameTime;
    else if (w[0] == "energy")
        c.principle = VariedPrinciple::SameEnergy;
    else
        return std::nullopt;
    if (w.size() >= 2) {
        // The digit test comes on top of the parsed value, so that a sign is refused whatever
        // parseInt16 makes of it: "+5" is no count of modes.
        const ParsedInt n = parseInt16(w[1]);
        if (n.status != ParseStatus::Ok || n.value < 1 || n.value > kMaxVariationModes ||
            w[1].find_first_not_of("0123456789") != std::string::npos)
            return std::nullopt;
        c.setup.modes = n.value;
    }
    if (w.size() == 3) {
        const ParsedNumber eps = parseNumber(w[2]);
        // Written as !(eps > 0) so that a NaN is refused too, not just zero and negative sizes.
        if (eps.status != ParseStatus::Ok || !(eps.value > 0)) return std::nullopt;
        c.setup.largest = eps.value;
    }
    return c;
}

void runVariationsCommand(const VariationsCommand& c, Window& w, std::ostream& out) {
    const VariationsResult r = computeVariations(captureInputs(w), c.setup);
    if (!r.ok) {
        w.message(r.message);
        return;
    }
    const bool time = c.principle == VariedPrinciple::SameTime;
    const PrincipleVariations& p = time ? r.hamilton : r.maupertuis;
    // Printed before the test for availability, so this line appears even when the chosen
    // principle then ends in a refusal.
    out << "variations: tau " << point17(r.tau) << " err " << point17(r.tauError) << " step " << point17(r.step)
        << " steps " << r.steps << (r.converged ? "" : " not-converged") << '\n';
    if (!p.available) {
        w.message(p.why);
        return;
    }
    out << "variations: action " << point17(p.action) << '\n';
    for (const VariationMode& m : p.modes)
        out << "variations: mode " << m.n << " shape " << variationShapeName(m.shape) << " d1 " << point17(m.d1) << " err "
            << point17(m.d1Error) << " d2 " << point17(m.d2) << " err " << point17(m.d2Error) << '\n';
    if (p.focus)
        out << "variations: focus " << point17(*p.focus) << " err " << point17(p.focusError) << '\n';
    else
        out << "variations: focus none searched " << point17(r.searchedTo) << '\n';
    out << "variations: verdict " << verdictWords(p.verdict) << (p.verdict.agrees ? "" : " disagrees") << '\n' << std::flush;
}

}  // namespace motus
