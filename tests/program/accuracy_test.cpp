// The accuracy estimate on the whole program: the preset flight against its
// Kepler crossing, the order and error of a row, runs that fail, a stop
// request, and the form the inputs came from left as it was.
#include <gtest/gtest.h>

#include <atomic>
#include <cmath>
#include <limits>
#include <stop_token>

#include "headless/headless_window.h"
#include "headless/recording_surface.h"
#include "model/messages.h"
#include "ui/core/accuracy.h"
#include "ui/core/program.h"

namespace motus {
namespace {

// The preset experiment ("задача Фейнмана"): free motion from the surface of
// an Earth-like body, ending when y falls below Yk, at Dt = 0,5.
class PresetEstimate : public ::testing::Test {
protected:
    PresetEstimate() : program(win, picture1, picture2) {
        program.load();
        program.Command8Click();
    }

    HeadlessWindow win;
    RecordingSurface picture1{RecordingSurface::Keep::CountOnly}, picture2{RecordingSurface::Keep::CountOnly};
    Program program;
};

// The first time the exact Kepler orbit of the preset's start reaches
// y = Yk (tests/model/kepler_test.cpp finds it to 1E-9 s).
constexpr double kKeplerCrossing = 3600.649998871;

TEST_F(PresetEstimate, RunsEndAtTheirStepsAndCrossAtKeplersTime) {
    // The run ends at its end condition even when the form's box is clear; a
    // run that ignored it would reach this cap.
    win.setChecked(Ctl::Check16, false);
    const AccuracyEstimate e = estimateAccuracy(captureInputs(win), {}, {}, 100'000);

    EXPECT_EQ(e.kind, 5);
    EXPECT_FALSE(e.cancelled);
    // Each run ends at the first step end past the crossing: ceil(3600,65 / dt).
    const unsigned long long steps[3] = {7202, 14403, 28806};
    const double timeK[3] = {3601, 3600.75, 3600.75};
    for (int r = 0; r < 3; ++r) {
        SCOPED_TRACE(r);
        const AccuracyRun& run = e.runs[r];
        ASSERT_TRUE(run.ok) << run.message;
        EXPECT_EQ(run.divisor, 1 << r);
        EXPECT_TRUE(run.message.empty());
        EXPECT_EQ(run.steps, steps[r]);
        EXPECT_EQ(run.values[static_cast<int>(Result::Time)], timeK[r]);
        EXPECT_TRUE(std::isfinite(run.energy));
        // The oracle is rounded to 5E-10 s; the orbit stays within a
        // micrometre of Kepler's (the order test of the preset), 1,4E-10 s at
        // |vy| = 7,3 km/s; the cubic through the step ends misses it by
        // h^4/384 |y''''| / |vy|, below 1E-12 s. The level crossed at the
        // step end (0,35 s off) or on the chord (h^2/8 |y''| / |vy|, 9E-6 s)
        // falls outside.
        ASSERT_TRUE(run.crossing);
        EXPECT_NEAR(*run.crossing, kKeplerCrossing, 1e-9);
    }
    for (const AccuracyRow& row : e.rows) EXPECT_TRUE(row.error);
    EXPECT_TRUE(win.messages().empty());
}

TEST_F(PresetEstimate, LeavesTheFormAndTheMainRunAsTheyWere) {
    // A short run of the main window first, so that its read-outs hold
    // numbers not yet turned into text.
    win.onEvents = [](unsigned long long n) { return n < 100; };
    program.press(Ctl::Command1);
    win.onEvents = {};
    const State before = program.experiment.st;
    std::array<std::string, kControlCount> texts;
    std::array<bool, kControlCount> selected{};
    for (const ControlInfo& c : kControls) {
        if (c.kind == CtlKind::Text) texts[index(c.id)] = win.text(c.id);
        selected[index(c.id)] = win.selected(c.id);
    }
    const auto events = win.eventCount();

    const AccuracyEstimate e = estimateAccuracy(captureInputs(win));
    ASSERT_TRUE(e.runs[2].ok);

    for (const ControlInfo& c : kControls) {
        if (c.kind == CtlKind::Text) {
            EXPECT_EQ(win.text(c.id), texts[index(c.id)]) << c.name;
        }
        EXPECT_EQ(win.selected(c.id), selected[index(c.id)]) << c.name;
    }
    const State& after = program.experiment.st;
    EXPECT_EQ(after.S, before.S);
    EXPECT_EQ(after.T, before.T);
    EXPECT_EQ(after.TimeK, before.TimeK);
    EXPECT_EQ(win.eventCount(), events);
    EXPECT_TRUE(win.messages().empty());
}

// A failure of the run start fails all three runs alike, with its message
// and no step; the cap ends each run at exactly the cap.
TEST_F(PresetEstimate, FailedRunsCarryTheirMessageAndEmptyRows) {
    struct Case {
        const char* name;
        Ctl field;
        const char* text;
        unsigned long long cap;
        std::string message;
        unsigned long long steps;
    };
    const Case cases[] = {
        {"start not left of the end", Ctl::Text9, "6145503,5", kAccuracyStepCap, msg::kStartNotLeftOfEnd, 0},
        {"step no number", Ctl::Text54, "0,5s", kAccuracyStepCap, msg::kBadInput, 0},
        {"cap reached", Ctl::Text54, "0,5", 1000, "Достигнут предел 1000 шагов", 1000},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        win.setText(c.field, c.text);
        const AccuracyEstimate e = estimateAccuracy(captureInputs(win), {}, {}, c.cap);
        win.setText(c.field, c.field == Ctl::Text9 ? "-6378000" : "0,5");
        EXPECT_FALSE(e.cancelled);
        for (const AccuracyRun& run : e.runs) {
            EXPECT_FALSE(run.ok);
            EXPECT_FALSE(run.stopped);
            EXPECT_EQ(run.message, c.message);
            EXPECT_EQ(run.steps, c.steps);
            EXPECT_FALSE(run.crossing);
        }
        for (const AccuracyRow& row : e.rows) {
            EXPECT_FALSE(row.order);
            EXPECT_FALSE(row.error);
        }
    }
    EXPECT_TRUE(win.messages().empty());
}

// Every run reports at its 10 000th step, and that report asks all runs to
// stop: none goes past it, however the threads are scheduled. At Dt = 0,001
// the runs would take 3,6 to 14,4 million steps.
TEST_F(PresetEstimate, StopRequestEndsEveryRunAtItsNextStep) {
    win.setText(Ctl::Text54, "0,001");
    std::stop_source stop;
    std::atomic<int> reports{0};
    std::atomic<bool> badReport{false};
    const AccuracyEstimate e = estimateAccuracy(captureInputs(win), stop.get_token(), [&](int run, double t) {
        if (run < 0 || run > 2 || !(t > 0)) badReport = true;
        ++reports;
        stop.request_stop();
    });
    EXPECT_TRUE(e.cancelled);
    EXPECT_GE(reports.load(), 1);
    EXPECT_FALSE(badReport.load());
    for (const AccuracyRun& run : e.runs) {
        EXPECT_FALSE(run.ok);
        EXPECT_TRUE(run.stopped);
        EXPECT_TRUE(run.message.empty());
        EXPECT_LE(run.steps, 10'000u);
    }
    for (const AccuracyRow& row : e.rows) EXPECT_FALSE(row.error);
}

// Rows from constructed values v = c + a h^p at h = 1, 1/2, 1/4, exact in
// binary: the order is p and the error is that of the Dt/4 value, a h^p / 4^p.
TEST(AccuracyRow, OrderAndErrorOfThreeValues) {
    const double inf = std::numeric_limits<double>::infinity();
    const double nan = std::numeric_limits<double>::quiet_NaN();
    struct Case {
        const char* name;
        double v1, v2, v4;
        std::optional<double> order, error;
    };
    const Case cases[] = {
        {"fourth order", 1 + 1.0, 1 + 1.0 / 16, 1 + 1.0 / 256, 4.0, 1.0 / 256},
        {"first order, from below", 3 - 1.0, 3 - 0.5, 3 - 0.25, 1.0, 0.25},
        // Differences that shrink by less than 2^0.5 are taken as first order.
        {"order below one half", 0, 1, 1.9, std::log2(1 / 0.9), 0.9},
        {"diverging", 0, 1, 3, -1.0, 2.0},
        {"equal values", 5, 5, 5, std::nullopt, 0.0},
        {"v1 equal to v2", 5, 5, 6, std::nullopt, 1.0},
        {"v2 equal to v4", 4, 5, 5, std::nullopt, 0.0},
        {"not a number", nan, 1, 2, std::nullopt, 1.0},
        {"infinite", 1, 2, inf, std::nullopt, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const AccuracyRow row = accuracyRow(c.v1, c.v2, c.v4);
        ASSERT_EQ(row.order.has_value(), c.order.has_value());
        if (c.order) {
            EXPECT_DOUBLE_EQ(*row.order, *c.order);
        }
        ASSERT_EQ(row.error.has_value(), c.error.has_value());
        if (c.error) {
            EXPECT_DOUBLE_EQ(*row.error, *c.error);
        }
    }
}

}  // namespace
}  // namespace motus
