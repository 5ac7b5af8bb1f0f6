// What the help text tells the user the program does, done through the
// buttons on the start-up data: the example pictures of free motion, the
// half-turn buttons and the inputs a run reads again.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "headless/headless_window.h"
#include "headless/recording_surface.h"
#include "model/messages.h"
#include "model/number_text.h"
#include "tests/plots/drawing_log.h"
#include "program/program.h"

namespace motus {
namespace {

namespace t = motus::testing;
using Log = std::vector<std::string>;

struct Session {
    HeadlessWindow win;
    RecordingSurface picture1, picture2;
    Program program{win, picture1, picture2};
    State& st = program.experiment.st;

    Session() { program.load(); }

    // Presses a button that runs the loop and lets it make this many steps.
    void run(Ctl button, unsigned long long steps) {
        const unsigned long long last = win.eventCount() + steps;
        win.onEvents = [last](unsigned long long n) { return n < last; };
        program.press(button);
        win.onEvents = nullptr;
    }
    double shown(Ctl c) { return toNumber(win.text(c)); }
};

// The four spherical "var" fields of free motion from the start-up data: with
// "+m3, q3, R3" ticked, as at start-up, only "))var2-" runs; unticked, each
// runs and draws its trajectory.
TEST(HelpText, FreeMotionExamplesRunFromTheStartUpDataWithTheSecondSourceOff) {
    const struct {
        const char* field;
        Ctl power, sign;
    } cases[] = {
        {"))var1-", Ctl::Option10, Ctl::Option19},
        {"))var2-", Ctl::Option11, Ctl::Option19},
        {"))var1+", Ctl::Option10, Ctl::Option18},
        {"))var2+", Ctl::Option11, Ctl::Option18},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.field);
        Session s;
        ASSERT_TRUE(s.win.checked(Ctl::Check17));
        ASSERT_TRUE(s.win.selected(Ctl::Option7));
        ASSERT_TRUE(s.win.selected(Ctl::Option6));
        ASSERT_TRUE(s.win.selected(Ctl::Option17));
        s.win.select(c.power);
        s.win.select(c.sign);
        const bool inverseSquare = c.power == Ctl::Option11 && c.sign == Ctl::Option19;

        s.run(Ctl::Command1, 50);
        EXPECT_EQ(s.win.messages(), inverseSquare ? Log{} : Log{msg::kSecondSourceLaw});

        s.win.clearMessages();
        s.win.setChecked(Ctl::Check17, false);
        s.picture1.take();
        s.run(Ctl::Command1, 200);
        EXPECT_TRUE(s.win.messages().empty());
        EXPECT_EQ(s.st.TrajKind, 5);
        EXPECT_GT(s.st.T, 0);
        EXPECT_NE(s.st.Xcur[5], s.st.Xn);
        // The four markers, then the trajectory, one point per NC0 steps.
        const auto drawn = s.picture1.take();
        ASSERT_GT(drawn.size(), 4u);
        EXPECT_EQ(drawn.back().rfind("point ", 0), 0u) << drawn.back();
    }
}

// "Alfa0 + pi" and "Alfa0 -- pi" turn the angle in Text14 by 180 degrees and
// leave the velocity alone; "V0 -> VX,VY" then splits V0 along the new angle.
TEST(HelpText, HalfTurnButtonsChangeOnlyTheAngle) {
    Session s;
    s.win.setText(Ctl::Text14, "30");
    s.win.setText(Ctl::Text6, "10");
    s.program.press(Ctl::Command12);
    // The help's own example: VX = 8,66 and VY = 5.
    EXPECT_NEAR(s.shown(Ctl::Text7), 8.66, 0.005);
    EXPECT_NEAR(s.shown(Ctl::Text8), 5, 1e-9);
    const std::string vx = s.win.text(Ctl::Text7), vy = s.win.text(Ctl::Text8);
    const double stVX = s.st.VX, stVY = s.st.VY;

    const struct {
        Ctl button;
        double degrees;
    } presses[] = {{Ctl::Command11, 210}, {Ctl::Command9, 30}, {Ctl::Command9, -150}};
    for (const auto& p : presses) {
        s.program.press(p.button);
        EXPECT_NEAR(s.shown(Ctl::Text14), p.degrees, 1e-9);
        EXPECT_EQ(s.win.text(Ctl::Text7), vx);
        EXPECT_EQ(s.win.text(Ctl::Text8), vy);
        EXPECT_EQ(s.st.VX, stVX);
        EXPECT_EQ(s.st.VY, stVY);
    }
    // Turned by -150 degrees with Pi = 3,141592654: off by about 3E-9.
    s.program.press(Ctl::Command12);
    EXPECT_NEAR(s.shown(Ctl::Text7), -8.66, 0.005);
    EXPECT_NEAR(s.shown(Ctl::Text8), -5, 1e-8);
    EXPECT_TRUE(s.win.messages().empty());
}

// Typed numbers act at the next start, but "Продолжить" and "Сделать 1 шаг
// решения" read the three scales again: the next points are drawn at the new
// scales, while a new step size waits for the next start.
TEST(HelpText, ContinuingAndOneStepReadTheScalesAgain) {
    for (Ctl button : {Ctl::Command3, Ctl::Command10}) {
        SCOPED_TRACE(button == Ctl::Command3 ? "Продолжить" : "Сделать 1 шаг решения");
        Session s;
        s.win.setChecked(Ctl::Check17, false);
        s.win.setText(Ctl::Text28, "1");
        for (Ctl c : {Ctl::Check19, Ctl::Check20, Ctl::Check2, Ctl::Check3, Ctl::Check8, Ctl::Check9,
                      Ctl::Check10, Ctl::Check11})
            s.win.setChecked(c, false);
        s.win.setChecked(Ctl::Check18, true);
        s.run(Ctl::Command1, 3);
        const double dt = s.st.Dt, t0 = s.st.T;

        s.win.setText(Ctl::Text29, "10");
        s.win.setText(Ctl::Text3, "4");
        s.win.setText(Ctl::Text51, "0,5");
        s.win.setText(Ctl::Text54, "1");
        s.picture1.take();
        s.picture2.take();
        s.run(button, 1);
        EXPECT_TRUE(s.win.messages().empty());
        EXPECT_EQ(s.st.Dt, dt);
        EXPECT_EQ(s.st.T, t0 + dt);

        EXPECT_EQ(s.st.Mx, 0.1);
        EXPECT_EQ(s.st.M, 0.25);
        EXPECT_EQ(s.st.Mt, 0.5);
        const auto f = [](double v) { return static_cast<float>(v); };
        const Log trajectory{t::point(f(s.st.Xcur[5] * 0.1), f(s.st.Ycur[5] * 0.1), Color{0, 0, 250})};
        EXPECT_EQ(s.picture1.take(), trajectory);
        const float time = f(s.st.T / 0.5);
        const Log traces{
            t::point(time, f(s.st.Xcur[5] * 0.25), Color{250, 0, 0}),
            t::point(time, f(s.st.Ycur[5] * 0.25), Color{0, 250, 0}),
            t::point(time, f(s.st.Z5 * 0.25), Color{0, 0, 250}),
        };
        EXPECT_EQ(s.picture2.take(), traces);
    }
}

// During a run a typed number waits for the next start, unless "Показать
// траекторию" is pressed: it reads the points, the guide and R2 again, and the
// running computation goes on with them.
TEST(HelpText, DuringARunTypedNumbersActThroughThePreview) {
    const struct {
        const char* what;
        Ctl kind, field;
        const char* text;
    } cases[] = {
        {"R2, free motion", Ctl::Option7, Ctl::Text13, "20"},
        {"X4, arc guide", Ctl::Option4, Ctl::Text16, "14"},
    };
    // Where the body is after six steps; the number typed after the second.
    const auto sixSteps = [](Ctl kind, Ctl field, const char* text, bool preview) {
        Session s;
        s.win.setChecked(Ctl::Check17, false);
        s.win.select(kind);
        s.win.onEvents = [&](unsigned long long n) {
            if (n == 2 && text) {
                s.win.setText(field, text);
                if (preview) s.program.press(Ctl::Command7);
            }
            return n < 6;
        };
        s.program.press(Ctl::Command1);
        EXPECT_TRUE(s.win.messages().empty());
        EXPECT_EQ(s.win.eventCount(), 6u);
        return std::vector<double>{s.st.S[1], s.st.S[4], s.st.S[5], s.st.S[6], s.st.S[9], s.st.S[10]};
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const auto untouched = sixSteps(c.kind, c.field, nullptr, false);
        EXPECT_EQ(sixSteps(c.kind, c.field, c.text, false), untouched);
        EXPECT_NE(sixSteps(c.kind, c.field, c.text, true), untouched);
    }
}

}  // namespace
}  // namespace motus
