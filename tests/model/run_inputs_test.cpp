// Which inputs of two forms differ in what a run's results depend on.
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "headless/headless_window.h"
#include "model/run_inputs.h"

namespace motus {
namespace {

// Only what a run's results depend on counts as a difference: the same
// value written otherwise, the scales, the traces and the kind do not.
TEST(RunInputsDiffer, OnlyInWhatChangesTheResults) {
    HeadlessWindow defaults;
    const FormInputs a = captureInputs(defaults);
    struct Case {
        const char* what;
        std::function<void(Window&)> change;
        std::vector<Ctl> differ;
    } cases[] = {
        {"the same number written otherwise", [](Window& w) { w.setText(Ctl::Text18, "0,0E+0"); }, {}},
        {"scales, cadence, traces, kind, stop, the speed written",
         [](Window& w) {
             w.setText(Ctl::Text29, "7");
             w.setText(Ctl::Text28, "9");
             w.setChecked(Ctl::Check9, true);
             w.select(Ctl::Option1);
             w.setChecked(Ctl::Check16, false);
             w.setText(Ctl::Text6, "3");
         },
         {}},
        {"drag and the end condition",
         [](Window& w) {
             w.setText(Ctl::Text18, "1");
             w.select(Ctl::Option13);
         },
         {Ctl::Text18, Ctl::Frame6}},
        {"a text that is no number", [](Window& w) { w.setText(Ctl::Text1, "x"); }, {Ctl::Text1}},
        {"the contact's stiffness, for free motion", [](Window& w) { w.setText(Ctl::Text4, "5"); }, {}},

    };
    for (const Case& c : cases) {
        HeadlessWindow w;
        c.change(w);
        EXPECT_EQ(differingInputs(a, captureInputs(w)), c.differ) << c.what;
    }
    // Two runs on the straight guide do differ in the contact's stiffness.
    HeadlessWindow g1, g2;
    g1.select(Ctl::Option1);
    g2.select(Ctl::Option1);
    g2.setText(Ctl::Text4, "5");
    EXPECT_EQ(differingInputs(captureInputs(g1), captureInputs(g2)), std::vector<Ctl>{Ctl::Text4});
}

}  // namespace
}  // namespace motus
