#include "driver/principles_verb.h"

#include <cmath>
#include <cstdio>
#include <sstream>
#include <vector>

#include "model/number_text.h"
#include "files/experiment_file.h"
#include "files/file_write.h"

namespace motus {

std::optional<PrinciplesCommand> parsePrinciplesCommand(const std::string& rest) {
    std::istringstream in(rest);
    std::vector<std::string> w;
    for (std::string s; in >> s;) w.push_back(s);
    if (w.empty()) return std::nullopt;
    PrinciplesCommand c;
    if (w[0] == "export") {
        if (w.size() < 3) return std::nullopt;
        const std::string& style = w.back();
        if (style == "semicolon")
            c.style = CsvStyle::SemicolonComma;
        else if (style == "comma")
            c.style = CsvStyle::CommaPoint;
        else
            return std::nullopt;
        // The file is the text between the verb and the style.
        const auto from = rest.find("export") + 6;
        const auto to = rest.rfind(style);
        std::string file = rest.substr(from, to - from);
        const auto a = file.find_first_not_of(" \t"), b = file.find_last_not_of(" \t");
        if (a == std::string::npos) return std::nullopt;
        c.file = file.substr(a, b - a + 1);
        c.exportTable = true;
        return c;
    }
    if (w.size() != 4) return std::nullopt;
    if (w[0] == "energy")
        c.setup.principle = Principle::SameEnergy;
    else if (w[0] == "time")
        c.setup.principle = Principle::SameTime;
    else
        return std::nullopt;
    const ParsedNumber from = parseNumber(w[1]), to = parseNumber(w[2]);
    const ParsedInt n = parseInt16(w[3]);
    if (from.status != ParseStatus::Ok || to.status != ParseStatus::Ok || n.status != ParseStatus::Ok) return std::nullopt;
    if (n.value < 1 || n.value > kMaxArcs || w[3].find_first_not_of("0123456789") != std::string::npos) return std::nullopt;
    // Arcs at one X4, or between ends too far apart for their width to be a
    // number, are no family; grid refuses the same axes.
    if ((n.value > 1 && from.value == to.value) || !std::isfinite(to.value - from.value)) return std::nullopt;
    c.setup.x4From = from.value;
    c.setup.x4To = to.value;
    c.setup.count = n.value;
    return c;
}

namespace {

void printRow(const PrincipleRow& row, Principle p, std::ostream& out) {
    const std::string x4 = row.kind == TrajectoryKind::Arc ? point17(row.x4) : "-";
    if (row.status == PrincipleRow::Status::Unreachable) {
        out << "principles: unreachable kind " << guideKindName(row.kind) << " x4 " << x4 << '\n';
        return;
    }
    if (!row.done()) {
        out << "principles: failed kind " << guideKindName(row.kind) << " x4 " << x4 << ' '
            << (row.message.empty() ? "-" : row.message) << '\n';
        return;
    }
    out << "principles: kind " << guideKindName(row.kind) << " x4 " << x4 << " apex " << point17(row.apex);
    // The start speed first, then the travel time and the integrals.
    static constexpr PrincipleQuantity kOrder[] = {PrincipleQuantity::V0, PrincipleQuantity::Time, PrincipleQuantity::mV, PrincipleQuantity::TmU,
                                          PrincipleQuantity::T,  PrincipleQuantity::TpU,  PrincipleQuantity::R2};
    for (PrincipleQuantity q : kOrder) out << ' ' << quantityKey(q) << ' ' << point17(row.values[static_cast<int>(q)]);
    for (PrincipleQuantity q : kOrder) {
        const auto& e = row.errors[static_cast<int>(q)];
        out << " err-" << quantityKey(q) << ' ' << (e ? point17(*e) : "-");
    }
    out << " step " << point17(row.step) << " steps " << row.steps << " energy " << point17(row.energyDrift) << " e0 "
        << point17(row.energyStart);
    if (p == Principle::SameTime) out << " dtime " << point17(row.timeMismatch);
    out << '\n';
}

}  // namespace

void runPrinciplesCommand(const PrinciplesCommand& c, Window& w, std::optional<PrinciplesResult>& last,
                          std::time_t when, std::ostream& out) {
    if (c.exportTable) {
        if (!last) {
            w.message("Нет семейства для записи в " + c.file + ": сначала сравните принципы");
            return;
        }
        const std::string reason = writeFileReplacing(c.file, principlesCsv(*last, c.style, when));
        if (!reason.empty()) w.message(writeFailedMessage(c.file, reason));
        return;
    }
    last = comparePrinciples(captureInputs(w), c.setup);
    for (const PrincipleRow& row : last->rows) printRow(row, c.setup.principle, out);
    out << std::flush;
}

}  // namespace motus
