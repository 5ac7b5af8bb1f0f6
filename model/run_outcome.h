// How a run ended, recorded where it ends: the status bar, the accuracy
// runs, the principles and the batch mode read it instead of working it out
// from the flags the run left behind.
#pragma once

#include <string>

#include "end_condition.h"

namespace motus {

enum class RunEnd {
    None,          // no run command has ended a loop yet
    Stopped,       // "Остановить", or the single step of "Сделать 1 шаг решения"
    EndCondition,  // the end condition met with "до Xk, Yk, R2" ticked
    WindowClosed,  // the event processing reported no window open
    Failed,        // a fault ended the loop, or the run start refused with its message
    NestingBound,  // a press that would have started a loop deeper than the bound
};

struct RunOutcome {
    // How the loop that ended last ended; in nested loops, the outermost's
    // end is the last.
    RunEnd end = RunEnd::None;
    // The condition met, for RunEnd::EndCondition.
    EndCondition condition = EndCondition::None;
    // The last message the run command showed: its start's checks, the
    // solver's fault, its plots' and its recording's failures; empty when
    // none. A run may go on after one; it counts as failed all the same.
    std::string message;
    // The steps made since the outermost run command started, nested loops
    // included; a step that failed is not counted.
    unsigned long long steps = 0;
    // A plotting call found a point its plot's scale cannot take: the scale
    // message is shown once in a run command, and these say which plot.
    bool trajectoryOffScale = false;
    bool oscillogramOffScale = false;

    bool failed() const { return !message.empty(); }
};

}  // namespace motus
