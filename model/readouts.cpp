// After every step: the running kind's state, forces and energies, the time,
// and the whole table of travel times and frozen integrals of kinds 1, 4, 5,
// each field from its row of the read-out table.
#include <utility>

#include "experiment.h"
#include "readout_table.h"

namespace motus {

namespace {

// One statement a field, in the table's order: each row's field and value
// are then known where they are written, so that a read-out costs the load
// and the store it did when spelled out by hand. This runs at every step.
template <std::size_t... I>
void writeStateReadouts(Window& w, const State& s, int k, std::index_sequence<I...>) {
    (w.setNumber(kStateReadouts[I].field, kStateReadouts[I].value(s, k)), ...);
}

// The results table column by column, each of its rows of kinds 1, 4, 5.
constexpr std::size_t kRows = kResultKinds.size();
template <std::size_t... I>
void writeResultCells(Window& w, const State& s, std::index_sequence<I...>) {
    (w.setNumber(kResultColumns[I / kRows].rows[I % kRows],
                 (s.*kResultColumns[I / kRows].frozen)[static_cast<std::size_t>(kResultKinds[I % kRows])]),
     ...);
}

}  // namespace

void Experiment::writeReadouts() {
    const State& s = st;
    writeStateReadouts(win, s, s.TrajKind, std::make_index_sequence<std::size(kStateReadouts)>());
    writeResultCells(win, s, std::make_index_sequence<std::size(kResultColumns) * kRows>());
}

}  // namespace motus
