/*
 * Binds the experiment, its plots and the window into one object and sends each push button to the
 * part that handles it. Calculation and plot commands go to their own objects, while closing and
 * help go straight to the window.
 */
#include "program.h"

namespace motus {

Program::Program(Window& w, DrawingSurface& picture1, DrawingSurface& picture2)
    : experiment(w), plots(experiment, picture1, picture2), window(w) {
    // The two refer to each other: plots is constructed on the experiment, so the pointer back can
    // be set only once both exist.
    experiment.setPlotHooks(&plots);
}

void Program::load() {
    plots.load();
    experiment.load();
}

bool Program::press(Ctl button) {
    switch (button) {
        case Ctl::Command1: experiment.Command1Click(); return true;
        case Ctl::Command2: experiment.Command2Click(); return true;
        case Ctl::Command3: experiment.Command3Click(); return true;
        case Ctl::Command10: experiment.Command10Click(); return true;
        case Ctl::Command5: plots.Command5Click(); return true;
        case Ctl::Command7: plots.Command7Click(); return true;
        case Ctl::Command8: Command8Click(); return true;
        case Ctl::Command9: Command9Click(); return true;
        case Ctl::Command11: Command11Click(); return true;
        case Ctl::Command12: Command12Click(); return true;
        case Ctl::Command4: Command4Click(); return true;
        case Ctl::Command6: Command6Click(); return true;
        default: return false;
    }
}

void Program::Command4Click() { window.closeAll(); }

void Program::Command6Click() { window.showHelp(); }

}  // namespace motus
