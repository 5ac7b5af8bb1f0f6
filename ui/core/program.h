// The program put together without a toolkit: the experiment, its plots and
// the auxiliary commands, bound to one window and its two drawing surfaces.
// Both the desktop program and the headless driver press its buttons through
// press().
#pragma once

#include "model/experiment.h"
#include "plots/plots.h"

namespace motus {

class Program {
public:
    Program(Window& window, DrawingSurface& picture1, DrawingSurface& picture2);
    Program(const Program&) = delete;
    Program& operator=(const Program&) = delete;

    // Form1 Load: clear and frame both plots, then set the constants.
    void load();
    // Runs the handler of a push button of the main window; returns false
    // for a control that is no push button.
    bool press(Ctl button);

    // Auxiliary commands.
    void Command8Click();   // "задача Фейнмана": the preset experiment
    void Command9Click();   // "Alfa0 -- pi"
    void Command11Click();  // "Alfa0 + pi"
    void Command12Click();  // "V0 -> VX,VY  при  Alfa0="
    void Command4Click();   // "Выход"
    void Command6Click();   // "About"

    Experiment experiment;
    Plots plots;
    Window& window;
};

}  // namespace motus
