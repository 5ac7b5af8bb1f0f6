// "Пуск вдоль направляющей" on the whole program: the preset's guided runs
// launched along their guides keep their energy and arrive at the end point;
// free motion, a geometry that fails and a run going on are left alone.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "headless/headless_window.h"
#include "headless/recording_surface.h"
#include "model/messages.h"
#include "program/program.h"

namespace motus {
namespace {

class PresetLaunch : public ::testing::Test {
protected:
    PresetLaunch() : program(win, picture1, picture2) {
        program.load();
        program.Command8Click();
    }

    std::vector<std::string> texts() {
        std::vector<std::string> out;
        for (const ControlInfo& c : kControls)
            if (c.kind == CtlKind::Text) out.push_back(win.text(c.id));
        return out;
    }
    // A run to the end condition; the kind's distance of its last step end
    // from the end point.
    double runToEnd() {
        program.press(Ctl::Command1);
        const State& st = program.experiment.st;
        const int k = st.TrajKind;
        EXPECT_GT(st.TimeK[k], 0);
        return std::hypot(st.Xcur[k] - st.Xk, st.Ycur[k] - st.Yk);
    }

    HeadlessWindow win;
    RecordingSurface picture1{RecordingSurface::Keep::CountOnly}, picture2{RecordingSurface::Keep::CountOnly};
    Program program;
    const State& st = program.experiment.st;
};

TEST_F(PresetLaunch, TheArcKeepsItsEnergyAndArrives) {
    win.select(Ctl::Option4);
    const std::string status = program.launchAlongGuide();
    EXPECT_EQ(status.rfind("Пуск вдоль направляющей: Alfa0 = ", 0), 0u) << status;
    // The preview's start direction of this arc, clockwise over the top: the
    // launch agrees with it here, to the text.
    const std::string launched = win.text(Ctl::Text14);
    win.select(Ctl::Option4);
    program.plots.Command7Click();
    EXPECT_EQ(win.text(Ctl::Text14), launched);
    // The speed is kept: sqrt(1380^2 + 8000^2).
    EXPECT_NEAR(std::hypot(st.VX, st.VY), std::hypot(1380.0, 8000.0), 1e-9);

    const double off = runToEnd();
    const int k = 4;
    // Along the guide the contact takes next to nothing: at the step end
    // just past the crossing the damper has 3E-10 of the start energy and
    // the balance holds to 1,2E-7, the lagged damper rate's share.
    EXPECT_LE(st.Ej1[k], 1e-9 * st.E0[k]);
    EXPECT_LE(std::fabs(st.E[k] - st.E0[k]), 1e-6 * st.E0[k]);
    EXPECT_LT(off, 2 * st.V[k] * st.Dt);
}

TEST_F(PresetLaunch, TheArcRightOfTheMiddleGoesOverTheTopToTheEndPoint) {
    win.select(Ctl::Option4);
    win.setText(Ctl::Text16, "150000");
    program.launchAlongGuide();
    // Clockwise at the start, up and a little to the left.
    EXPECT_LT(st.VX, 0);
    EXPECT_GT(st.VY, 0);
    const double off = runToEnd();
    EXPECT_LT(off, 2 * st.V[4] * st.Dt);
    EXPECT_GT(st.Xcur[4], 0);
    EXPECT_LE(std::fabs(st.E[4] - st.E0[4]), 1e-6 * st.E0[4]);
}

TEST_F(PresetLaunch, TheStraightGuideTowardsTheEndPoint) {
    win.select(Ctl::Option1);
    program.launchAlongGuide();
    const double dx = 6145503.5 + 6378000;
    const double dy = -8084278.2 + 6378000;
    EXPECT_NEAR(st.VX / std::hypot(st.VX, st.VY), dx / std::hypot(dx, dy), 1e-9);
    EXPECT_NEAR(st.VY / std::hypot(st.VX, st.VY), dy / std::hypot(dx, dy), 1e-9);
    const double off = runToEnd();
    EXPECT_LT(off, 2 * st.V[1] * st.Dt);
    EXPECT_LE(st.Ej1[1], 1e-6 * st.E0[1]);
}

TEST_F(PresetLaunch, FreeMotionChangesNothing) {
    const std::vector<std::string> before = texts();
    EXPECT_EQ(program.launchAlongGuide(), "Свободное движение: направляющей нет, направление пуска не изменено");
    EXPECT_EQ(texts(), before);
    EXPECT_TRUE(win.messages().empty());
}

TEST_F(PresetLaunch, AGeometryThatFailsLeavesTheVelocity) {
    // Level ends 20 m apart with a radius of 9 m cannot be joined.
    win.select(Ctl::Option4);
    win.setText(Ctl::Text9, "-10");
    win.setText(Ctl::Text10, "5");
    win.setText(Ctl::Text19, "10");
    win.setText(Ctl::Text20, "5");
    win.setText(Ctl::Text15, "9");
    EXPECT_EQ(program.launchAlongGuide(), "Пуск вдоль направляющей не выполнен");
    EXPECT_EQ(win.messages(), std::vector<std::string>{msg::kIncreaseR4});
    EXPECT_EQ(win.text(Ctl::Text7), "-1380");
    EXPECT_EQ(win.text(Ctl::Text8), "8000");
}

TEST_F(PresetLaunch, DuringARunTheRunKeepsItsGeometry) {
    win.select(Ctl::Option4);
    win.setText(Ctl::Text16, "150000");
    program.press(Ctl::Command1);
    const State alone = st;
    // The same run with the other arc typed and the launch chosen at its
    // hundredth step: the fields change, the run's guide does not.
    const unsigned long long at = win.eventCount() + 100;
    win.onEvents = [this, at](unsigned long long n) {
        if (n == at) {
            win.setText(Ctl::Text16, "-150000");
            program.launchAlongGuide();
        }
        return true;
    };
    win.setText(Ctl::Text7, "-1380");
    win.setText(Ctl::Text8, "8000");
    program.press(Ctl::Command1);
    EXPECT_NE(win.text(Ctl::Text7), "-1380");
    EXPECT_EQ(st.TimeK[4], alone.TimeK[4]);
    EXPECT_EQ(st.ResR2[4], alone.ResR2[4]);
    EXPECT_EQ(st.E[4], alone.E[4]);
    EXPECT_EQ(st.Xcur[4], alone.Xcur[4]);
}

}  // namespace
}  // namespace motus
