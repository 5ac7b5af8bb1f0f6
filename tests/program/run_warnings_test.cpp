// The warnings of a run: on the preset's set-ups, run by the program, with
// the figures worked out here from the set-up; and the two warnings of a
// running state at their limits.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <string>
#include <vector>

#include "headless/headless_window.h"
#include "headless/recording_surface.h"
#include "model/number_text.h"
#include "program/program.h"
#include "model/run_warnings.h"

namespace motus {
namespace {

// The angle in degrees between two directions.
double degreesBetween(double ax, double ay, double bx, double by) {
    return std::acos((ax * bx + ay * by) / std::hypot(ax, ay) / std::hypot(bx, by)) * 180 / std::numbers::pi;
}

// The preset's velocity against its two guides. The arc's centre is where
// x = -150 km meets the perpendicular bisector of the chord; its tangent at
// the start is the radius turned clockwise.
double presetArcAngle() {
    const double xn = -6378000, yn = -6378000, xk = 6145503.5, yk = -8084278.2, x4 = -150000;
    const double y4 = ((x4 - xk) * (x4 - xk) - (x4 - xn) * (x4 - xn) + yk * yk - yn * yn) / (2 * (yk - yn));
    return degreesBetween(-1380, 8000, yn - y4, -(xn - x4));
}
double presetStraightAngle() { return degreesBetween(-1380, 8000, 6145503.5 + 6378000, -8084278.2 + 6378000); }

double percent(double degrees) {
    const double s = std::sin(degrees * std::numbers::pi / 180);
    return s * s * 100;
}

struct WarnCase {
    const char* name;
    Ctl kind;
    const char* c1;     // "C1"
    bool launch;        // "Пуск вдоль направляющей" first
    const char* x4;     // "X4"
    bool preview;       // the preview's Alfa0 into VX, VY by "V0 -> VX,VY"
    std::vector<std::string> expected;  // pieces, one warning each, in order
};

std::string rough(double v) { return roughNumber(v, ','); }

class PresetWarnings : public ::testing::Test {
protected:
    PresetWarnings() : program(win, picture1, picture2) {
        program.load();
        program.Command8Click();
    }
    HeadlessWindow win;
    RecordingSurface picture1{RecordingSurface::Keep::CountOnly}, picture2{RecordingSurface::Keep::CountOnly};
    Program program;
};

TEST_F(PresetWarnings, EachSetUpWarnsOfWhatSpoilsIt) {
    // omega = sqrt(C1 / m1) = sqrt(10) rad/s; at Dt = 0,5 omega * Dt = 1,58,
    // resolved up to Dt = 0,3 / omega; C1 = 40 gives 3,16, beyond 2 sqrt 2.
    const std::string resolved = "ω·Dt = " + rough(std::sqrt(10.0) * 0.5) + " больше 0,3 (ω = √(C1/m1) = " +
                                 rough(std::sqrt(10.0)) + " рад/с)";
    const std::string unstable = "неустойчив: ω·Dt = " + rough(std::sqrt(40.0) * 0.5) + " больше 2√2";
    // The step's note blames the launch only where the launch was off the guide.
    const std::string offTangent = resolved + "; когда контакт колеблется (пуск не по касательной)";
    const std::string alongTangent = resolved + "; пуск по касательной их почти не возбуждает";
    const std::string arc = "Пуск под углом " + numberToText(std::round(presetArcAngle() * 10) / 10, ',') + "° к направляющей: " +
                            rough(percent(presetArcAngle())) + " % кинетической энергии";
    const std::string straight = "Пуск под углом " + numberToText(std::round(presetStraightAngle() * 10) / 10, ',') +
                                 "° к направляющей, от конечной точки: " + rough(percent(presetStraightAngle())) + " %";
    const WarnCase setups[] = {
        // Off the guide the contact rings at a step it does not resolve: the
        // balance is 7 % off after the first step.
        {"arc", Ctl::Option4, "10", false, "-150000", false, {arc, offTangent, "Баланс энергии нарушен"}},
        {"straight", Ctl::Option1, "10", false, "-150000", false, {straight, offTangent, "Баланс энергии нарушен"}},
        // Along the guide only the step's note stays, and the balance holds.
        {"arc launched", Ctl::Option4, "10", true, "-150000", false, {alongTangent}},
        {"arc, C1 = 40, launched", Ctl::Option4, "40", true, "-150000", false, {unstable, "Баланс энергии нарушен"}},
        // The preview's direction on the arc right of the middle runs the
        // lower way round and gets below Yk after 216 s, at x = -5844 km.
        {"arc X4 150 km, preview", Ctl::Option4, "10", false, "150000", true,
         {"Пуск по направляющей, но от конечной точки", resolved, "Условие Y<Yk выполнено в точке (-5,84E+6; -8,09E+6) м"}},
        {"free", Ctl::Option7, "10", false, "-150000", false, {}},
    };
    for (const WarnCase& s : setups) {
        SCOPED_TRACE(s.name);
        program.Command8Click();
        win.select(s.kind);
        win.setText(Ctl::Text4, s.c1);
        win.setText(Ctl::Text16, s.x4);
        if (s.launch) program.launchAlongGuide();
        if (s.preview) {
            program.plots.Command7Click();
            program.Command12Click();
        }
        std::vector<std::string> raised;
        program.onWarning = [&](std::string_view t) { raised.emplace_back(t); };
        program.press(Ctl::Command1);
        EXPECT_EQ(program.warnings(), raised);
        ASSERT_EQ(raised.size(), s.expected.size());
        for (std::size_t i = 0; i < raised.size(); ++i)
            EXPECT_NE(raised[i].find(s.expected[i]), std::string::npos) << raised[i] << "\n  wants " << s.expected[i];
    }
}

TEST(RunningWarnings, EnergyAndEndPointAtTheirLimits) {
    State st;
    st.TrajKind = 5;
    st.E0[5] = 200;
    st.StageTime = 2;
    const struct {
        double e;
        bool warned;
    } energies[] = {{210, false}, {189.9, true}, {210.1, true}, {-1e9, true}};
    for (const auto& c : energies) {
        st.E[5] = c.e;
        EXPECT_EQ(energyWarning(st, ',').has_value(), c.warned) << c.e;
    }
    st.E0[5] = 0;
    st.E[5] = 1;
    EXPECT_FALSE(energyWarning(st, ','));

    // Start (0; 0), end (30; 40), 50 m apart; one step of 2 m: far beyond
    // 1 % of 50 m and the step, 2,5 m.
    st.Xn = 0;
    st.Yn = 0;
    st.Xk = 30;
    st.Yk = 40;
    st.V[5] = 20;
    st.Dt = 0.1;
    const struct {
        double x, y;
        EndCondition end;
        bool warned;
    } ends[] = {{31, 41, EndCondition::XAboveXk, false},  {30.1, 42.4, EndCondition::XAboveXk, false},
                {30.1, 42.6, EndCondition::XAboveXk, true}, {-30, 39, EndCondition::YBelowYk, true},
                {-30, 39, EndCondition::WithinR0, false},   {-30, 39, EndCondition::None, false}};
    for (const auto& c : ends) {
        st.Xcur[5] = c.x;
        st.Ycur[5] = c.y;
        EXPECT_EQ(endFarWarning(st, c.end, ',').has_value(), c.warned) << c.x << ' ' << c.y;
    }
}

}  // namespace
}  // namespace motus
