// After every step: the running kind's state, forces and energies, the time,
// and the whole table of travel times and frozen integrals of kinds 1, 4, 5,
// each field from its row of the read-out table.
#include "experiment.h"
#include "readout_table.h"

namespace motus {

void Experiment::writeReadouts() {
    Window& w = win;
    const State& s = st;
    const int k = s.TrajKind;
    for (const StateReadout& r : kStateReadouts) w.setNumber(r.field, r.value(s, k));
    for (const ResultColumn& c : kResultColumns)
        for (std::size_t row = 0; row < kResultKinds.size(); ++row)
            w.setNumber(c.rows[row], (s.*c.frozen)[static_cast<std::size_t>(kResultKinds[row])]);
}

}  // namespace motus
