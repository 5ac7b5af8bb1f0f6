// The inputs each row of the results table was computed from. A row keeps the
// values of its kind's last run while the form changes and other kinds run,
// so that a table or an export may set side by side results of unlike
// set-ups; this says which.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <vector>

#include "model/trajectory_kind.h"
#include "model/form_inputs.h"

namespace motus {

// Whether an input can change what a run of this kind computes. The
// trajectory kind (which row a run fills), the speed and angle the program
// writes itself, the scales, the plotting cadence, the end-condition stop
// and the oscillogram's traces cannot; the contact's C1 and Kj1 only change
// a guided run, the arc's R4 and X4 only an arc, the third coordinate only
// free motion.
bool affectsResults(Ctl input, int kind);

// The inputs that affect the results of both set-ups' kinds in which they
// differ, in the order of the experiment file; numbers compared by value.
std::vector<Ctl> differingInputs(const FormInputs& a, const FormInputs& b);

class RunInputs {
public:
    // The rows of the results table, in its order.
    static constexpr std::array<int, 3> kKinds = kTrajectoryKinds;

    // A run of this kind has started from these inputs.
    void started(int kind, FormInputs inputs) { rows_[static_cast<std::size_t>(kind)] = std::move(inputs); }
    // The inputs of the kind's last run; none before its first.
    const std::optional<FormInputs>& of(int kind) const { return rows_[static_cast<std::size_t>(kind)]; }

    // What the row's run differs in from the runs of the other rows; empty
    // when the rows are alike or the row has no run.
    std::vector<Ctl> differences(int kind) const;
    // Whether the form is the set-up of no filled row (true when none is).
    bool formDiffers(const FormInputs& form) const;

    // For a row with differences: "Kj: 0,5 (в строке 5: 0)", one entry per
    // input; empty otherwise.
    std::string rowNote(int kind) const;
    // For the whole table: "строки 4 и 5 получены при разных входных данных: Kj";
    // empty when every filled row is alike.
    std::string tableNote() const;

private:
    std::array<std::optional<FormInputs>, 6> rows_;
};

// The caption of a kind's option: "1-прямая", "4-дуга", "5-свободное".
std::string_view kindCaption(int kind);

}  // namespace motus
