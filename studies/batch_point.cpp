/*
 * Runs the whole experiment inside the constructor, so a PointRun that exists holds a finished
 * run.
 */
#include "studies/batch_point.h"

namespace motus {

PointRun::PointRun(const FormInputs& in, unsigned long long cap)
    : win_(in.separator), experiment_(win_), plots_(experiment_, picture1_, picture2_), watch_(experiment_.st, win_) {
    experiment_.setPlotHooks(&plots_);
    experiment_.setRunEvents(&watch_);
    plots_.load();
    experiment_.load();
    applyInputs(win_, in);
    win_.onEvents = [this, cap](unsigned long long n) {
        // With cap 3, n = 3 sets capped_ and returns false.
        capped_ = n >= cap;
        return !capped_;
    };
    experiment_.Command1Click();
}

}  // namespace motus
