/*
 * Lays the results out as one CSV text in three blocks: labelled rows of single values and modes,
 * then the curves by eps, then the traces over t. All go through one writer, so the order of the
 * calls is the order in the file.
 */
#include "files/variations_table.h"

#include <initializer_list>

#include "model/number_text.h"

namespace motus {

std::string variationsCsv(const VariationsResult& r, CsvStyle style) {
    CsvWriter csv(style);
    const auto num = [&](double v) { return number17(v, csv.decimalMark()); };
    const auto row = [&](std::initializer_list<std::string> cells) {
        for (const std::string& c : cells) csv.cell(c);
        csv.endRow();
    };
    row({"tau", num(r.tau), num(r.tauError)});
    row({"length", num(r.length)});
    row({"energy", num(r.energy)});
    for (const PrincipleVariations* p : {&r.hamilton, &r.maupertuis}) {
        const std::string name = p == &r.hamilton ? "time" : "energy";
        if (!p->available) continue;
        row({name, "action", num(p->action)});
        // Without a focus the two cells stay empty, which keeps the row at four cells.
        row({name, "focus", p->focus ? num(*p->focus) : "", p->focus ? num(p->focusError) : ""});
        row({name, "verdict", verdictWords(p->verdict)});
        for (const VariationMode& m : p->modes)
            row({name, "mode", std::to_string(m.n), variationShapeName(m.shape), num(m.d1), num(m.d1Error), num(m.d2),
                 num(m.d2Error)});
    }
    // The curves: eps, then each mode's action less the true path's.
    csv.cell("eps");
    // Heads and values go through the modes in the same nested order, so each curve stays under
    // its own head.
    for (const PrincipleVariations* p : {&r.hamilton, &r.maupertuis})
        for (const VariationMode& m : p->modes)
            csv.cell(std::string(p == &r.hamilton ? "dS" : "dW") + std::to_string(m.n) + " " + variationShapeName(m.shape));
    csv.endRow();
    for (std::size_t i = 0; i < r.eps.size(); ++i) {
        csv.number(r.eps[i]);
        // Each mode's curve needs a value for every eps.
        for (const PrincipleVariations* p : {&r.hamilton, &r.maupertuis})
            for (const VariationMode& m : p->modes) csv.number(m.curve[i]);
        csv.endRow();
    }
    row({"t", "det", "spread"});
    // traceT sets the number of rows; the other two traces must be at least as long.
    for (std::size_t i = 0; i < r.traceT.size(); ++i) csv.number(r.traceT[i]).number(r.traceDet[i]).number(r.traceSpread[i]).endRow();
    return csv.take();
}

}  // namespace motus
