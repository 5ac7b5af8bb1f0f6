// The accuracy estimate on the whole program: the preset flight against its
// Kepler crossing, the order and error of a row, runs that fail, a stop
// request, and the form the inputs came from left as it was.
#include <gtest/gtest.h>

#include <sched.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <cstdlib>
#include <future>
#include <cmath>
#include <limits>
#include <mutex>
#include <thread>
#include <vector>
#include <stop_token>

#include "headless/headless_window.h"
#include "headless/recording_surface.h"
#include "model/messages.h"
#include "model/number_text.h"
#include "studies/accuracy.h"
#include "studies/batch_point.h"
#include "program/program.h"
#include "tests/kepler_orbit.h"
#include "studies/principles.h"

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

// A batch point's run: the crossing of the step that met the end condition,
// from the run itself; a run the cap ends has none.
TEST_F(PresetEstimate, APointRunTakesItsCrossing) {
    win.setChecked(Ctl::Check16, true);
    const FormInputs in = captureInputs(win);
    PointRun run(in, kAccuracyStepCap);
    const State& st = run.state();
    ASSERT_EQ(st.lastOutcome.end, RunEnd::EndCondition);
    EXPECT_FALSE(run.capped());
    ASSERT_TRUE(run.crossing());
    EXPECT_NEAR(*run.crossing(), kKeplerCrossing, 1e-9);
    EXPECT_LT(st.T - st.Dt, *run.crossing());
    EXPECT_LE(*run.crossing(), st.T);
    EXPECT_TRUE(run.window().messages().empty());

    PointRun capped(in, 10);
    EXPECT_TRUE(capped.capped());
    EXPECT_EQ(capped.state().lastOutcome.steps, 10u);
    EXPECT_FALSE(capped.crossing());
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

// Alone, the estimate's runs take no more processors than the process may
// use: on one (the affinity of this thread, which the runs' threads
// inherit) they go one after the other. Stopped at the fifth report of a
// run (50 000 steps), that run alone is under way: the others waited
// without a step, or were done before it started.
TEST_F(PresetEstimate, OnOneProcessorTheRunsGoOneAfterTheOther) {
    win.setText(Ctl::Text54, "0,05");
    cpu_set_t mask, one;
    ASSERT_EQ(sched_getaffinity(0, sizeof mask, &mask), 0);
    CPU_ZERO(&one);
    for (int c = 0; c < CPU_SETSIZE; ++c)
        if (CPU_ISSET(c, &mask)) {
            CPU_SET(c, &one);
            break;
        }
    ASSERT_EQ(sched_setaffinity(0, sizeof one, &one), 0);
    std::stop_source stop;
    std::mutex m;
    std::array<int, 3> reports{};
    const AccuracyEstimate e = estimateAccuracy(captureInputs(win), stop.get_token(), [&](int run, double) {
        const std::lock_guard lock(m);
        if (++reports[run] == 5) stop.request_stop();
    });
    ASSERT_EQ(sched_setaffinity(0, sizeof mask, &mask), 0);
    EXPECT_TRUE(e.cancelled);
    int underWay = 0;
    for (const AccuracyRun& r : e.runs) {
        EXPECT_TRUE(r.ok || r.stopped);
        if (r.stopped && r.steps > 0) ++underWay;
    }
    EXPECT_EQ(underWay, 1) << e.runs[0].steps << " " << e.runs[1].steps << " " << e.runs[2].steps;
}

// Rows from constructed values v = c + a h^p at h = 1, 1/2, 1/4, exact in
// binary: the order is p; the error is that of the Dt/4 value, a h^p / 4^p,
// when p is at most the quantity's order, and more above it. Values that do
// not shrink like a power of the step do not converge; their error is the
// larger difference.
// The run at the form's step warns of what the window's run of the same
// inputs warns of, in the same words: a launch off the guide, a contact the
// step cannot follow, a broken energy balance. Plotted every step (NC0 = 1),
// so that the window's run looks at the balance at every step too.
TEST(AccuracyWarnings, TheRunAtTheFormsStepWarnsAsTheWindowsRun) {
    struct Case {
        const char* name;
        Ctl kind;
        const char* step;
        bool along;              // "Пуск вдоль направляющей" first
        const char* expected;    // a text one of the warnings holds, or null for none
    } const cases[] = {
        {"free flight", Ctl::Option7, "0,5", false, nullptr},
        {"arc as the preset throws", Ctl::Option4, "0,5", false, "Пуск под углом 19,8° к направляющей"},
        {"arc launched along it", Ctl::Option4, "0,5", true, "ω·Dt = 1,58"},
        {"straight guide", Ctl::Option1, "0,2", false, "Баланс энергии нарушен"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        HeadlessWindow win;
        RecordingSurface picture1{RecordingSurface::Keep::CountOnly}, picture2{RecordingSurface::Keep::CountOnly};
        Program program(win, picture1, picture2);
        program.load();
        program.Command8Click();
        win.select(c.kind);
        win.setText(Ctl::Text54, c.step);
        win.setText(Ctl::Text28, "1");
        win.setChecked(Ctl::Check16, true);
        if (c.along) program.launchAlongGuide();
        const FormInputs inputs = captureInputs(win);

        const AccuracyRun run = accuracyRun(inputs, 0);
        program.press(Ctl::Command1);
        EXPECT_EQ(run.warnings, program.warnings());
        bool found = false;
        for (const std::string& w : run.warnings) found = found || (c.expected && w.find(c.expected) != std::string::npos);
        if (c.expected)
            EXPECT_TRUE(found) << c.expected;
        else
            EXPECT_TRUE(run.warnings.empty()) << run.warnings.front();
        if (c.along) {
            for (const std::string& w : run.warnings) EXPECT_EQ(w.find("Пуск под углом"), std::string::npos) << w;
        }
    }
}

TEST(AccuracyRow, OrderErrorAndConvergenceOfThreeValues) {
    const double inf = std::numeric_limits<double>::infinity();
    const double nan = std::numeric_limits<double>::quiet_NaN();
    struct Case {
        const char* name;
        double v1, v2, v4, maxOrder, noise;
        std::optional<double> order, error;
        Divergence divergence;
    };
    const Case cases[] = {
        {"fourth order", 1 + 1.0, 1 + 1.0 / 16, 1 + 1.0 / 256, 4, 0, 4.0, 1.0 / 256, Divergence::None},
        {"fourth order, first-order quantity", 1 + 1.0, 1 + 1.0 / 16, 1 + 1.0 / 256, 1, 0, 4.0, 15.0 / 256,
         Divergence::None},
        {"first order, from below", 3 - 1.0, 3 - 0.5, 3 - 0.25, 1, 0, 1.0, 0.25, Divergence::None},
        {"order below one half", 0, 1, 1.9, 1, 0, std::log2(1 / 0.9), 1.0, Divergence::NotShrinking},
        {"diverging", 0, 1, 3, 1, 0, -1.0, 2.0, Divergence::NotShrinking},
        {"too fast: agreement by accident", 0, 1, 1 + 1.0 / 128, 4, 0, 7.0, 1.0, Divergence::TooFast},
        {"equal values", 5, 5, 5, 4, 0, std::nullopt, 0.0, Divergence::None},
        {"v1 equal to v2", 5, 5, 6, 4, 0, std::nullopt, 1.0, Divergence::NotShrinking},
        {"v2 equal to v4: the two finer runs agree by accident", 4, 5, 5, 1, 0, std::nullopt, 1.0,
         Divergence::TooFast},
        {"within the noise", 1, 1 + 1e-9, 1, 4, 1e-8, 0.0, 1e-8, Divergence::None},
        {"the finer difference below the noise", 1, 1 + 1e-7, 1 + 1e-7 + 1e-10, 4, 1e-8, std::log2(1e3),
         1e-8, Divergence::None},
        {"the finer difference below the noise, the coarser just above it", 1, 1 + 1.5e-8, 1 + 1.5e-8, 4, 1e-8,
         std::nullopt, 1.5e-8, Divergence::None},
        {"not a number", nan, 1, 2, 1, 0, std::nullopt, std::nullopt, Divergence::NotShrinking},
        {"infinite", 1, 2, inf, 1, 0, std::nullopt, std::nullopt, Divergence::NotShrinking},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const AccuracyRow row = accuracyRow(c.v1, c.v2, c.v4, c.maxOrder, c.noise);
        ASSERT_EQ(row.order.has_value(), c.order.has_value());
        if (c.order) {
            EXPECT_NEAR(*row.order, *c.order, 1e-6);
        }
        ASSERT_EQ(row.error.has_value(), c.error.has_value());
        if (c.error) {
            EXPECT_NEAR(*row.error, *c.error, 1e-12 * (1 + *c.error));
        }
        EXPECT_EQ(row.divergence, c.divergence);
    }
}

// Runs made up for the row judgement: at Dt = 2^-k every result is
// 1000 + h^4 (R * S with its factor Dt), the crossing time as given.
AccuracyRun madeUpRun(int k, double time, std::optional<double> r2 = std::nullopt) {
    AccuracyRun r;
    r.divisor = 1 << k;
    r.dt = std::ldexp(1.0, -k);
    r.ok = true;
    r.steps = 1000u << k;
    r.energyScale = 1;
    std::array<double, kResultCount> v{};
    const double h4 = std::pow(r.dt, 4);
    for (double& x : v) x = 1000 + h4;
    v[0] = time;
    v[static_cast<int>(Result::RS)] *= r.dt;
    if (r2) v[static_cast<int>(Result::R2)] = *r2;
    r.values = v;
    r.atCrossing = v;
    r.crossing = time;
    return r;
}

// Where the crossing time shrinks with the method's order the rows are
// extrapolated with order 2, elsewhere with order 1; on a guide a fourth,
// coarser run widens a row whose differences grew, turned back or shrank
// faster than the method can to the spread of the four values, as the
// stiff contact's R^2 does when the rounding's kick of its fast oscillation
// grows with the step count.
TEST(AccuracyRow, BoundOrderAndSteadinessOverFourRuns) {
    const auto fourth = [](int k) { return 2000 + std::pow(std::ldexp(1.0, -k), 4); };
    const auto first = [](int k) { return 2000 + std::ldexp(1.0, -k); };
    const int r2 = static_cast<int>(Result::R2), mv = static_cast<int>(Result::mV);
    {
        SCOPED_TRACE("the time in the method's regime");
        const AccuracyEstimate e = assessRuns(4, {madeUpRun(1, fourth(1)), madeUpRun(2, fourth(2)), madeUpRun(3, fourth(3))});
        EXPECT_EQ(e.boundOrder, 2);
        const double d24 = std::pow(0.25, 4) - std::pow(0.125, 4);
        EXPECT_NEAR(*e.atCrossing[mv].error, d24 / 3, 1e-15);
    }
    {
        SCOPED_TRACE("the time still of order 1");
        const AccuracyEstimate e = assessRuns(4, {madeUpRun(1, first(1)), madeUpRun(2, first(2)), madeUpRun(3, first(3))});
        EXPECT_EQ(e.boundOrder, 1);
        const double d24 = std::pow(0.25, 4) - std::pow(0.125, 4);
        EXPECT_NEAR(*e.atCrossing[mv].error, d24, 1e-15);
    }
    struct Case {
        const char* name;
        int kind;
        double r2[4];  // at Dt = 1, 1/2, 1/4, 1/8
        bool widened;
    };
    const Case cases[] = {
        {"steady order 4", 4, {1001, 1 + 1000.0625, 1000 + 1.0 / 256, 1000 + 1.0 / 4096}, false},
        {"grew at the coarser level", 1, {1000, 1000.1, 1000.5, 1000.7}, true},
        {"turned back at the finest", 4, {1001, 1000.1, 1000.01, 1000.02}, true},
        {"faster than the method", 4, {1001, 1000.06, 1000.0023, 1000.00005}, true},
        {"free flight: no contact to kick", 5, {1000, 1000.1, 1000.5, 1000.7}, false},
        {"down to the rounding", 4, {1001, 1000.1, 1000.01, 1000.01 + 1e-13}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        AccuracyEstimate e = assessRuns(c.kind, {madeUpRun(1, fourth(1), c.r2[1]), madeUpRun(2, fourth(2), c.r2[2]),
                                                 madeUpRun(3, fourth(3), c.r2[3])});
        const AccuracyRow before = e.atCrossing[r2];
        judgeSteadiness(e, madeUpRun(0, fourth(0), c.r2[0]));
        const double spread = *std::max_element(c.r2, c.r2 + 4) - *std::min_element(c.r2, c.r2 + 4);
        ASSERT_TRUE(e.atCrossing[r2].error);
        if (c.widened) {
            EXPECT_NEAR(*e.atCrossing[r2].error, std::max(spread, before.error.value_or(0)), 1e-9);
            EXPECT_GE(*e.rows[r2].error, spread - 1e-9);
            EXPECT_GE(*comparedRows(e)[r2].error, spread - 1e-9);
        } else {
            EXPECT_EQ(*e.atCrossing[r2].error, *before.error);
        }
        EXPECT_EQ(e.atCrossing[r2].divergence, before.divergence);
        // The steady rows stay as they were.
        EXPECT_EQ(*e.atCrossing[mv].error, *assessRuns(c.kind, e.runs).atCrossing[mv].error);
    }
}

// The stiff contact's R^2 carries the swing the rounding kicks up: on the
// same-energy family's arc at X4 = 200 km, C1 = 1E4, a run of 15 663 563
// steps is 1,5E-4 off a run at half its step while three levels agree to
// 1,2E-5. The floor covers it there and is a millionth of it at C1 = 10.
TEST_F(PresetEstimate, ContactFloorOfR2) {
    FormInputs in = captureInputs(win);
    in.texts[index(Ctl::Text4)] = "10000";
    std::array<AccuracyRun, 3> runs{madeUpRun(1, 3824), madeUpRun(2, 3824), madeUpRun(3, 3824)};
    runs[2].steps = 15'663'563;
    runs[2].apex = 1.8e6;
    const double floor = contactFloor(in, runs[2]);
    EXPECT_GT(floor, 1.5e-4);
    FormInputs soft = in;
    soft.texts[index(Ctl::Text4)] = "10";
    EXPECT_NEAR(contactFloor(soft, runs[2]) / floor, 1e-6, 1e-12);
    const int r2 = static_cast<int>(Result::R2), mv = static_cast<int>(Result::mV);
    AccuracyEstimate e = assessRuns(4, runs);
    const AccuracyEstimate before = e;
    applyContactFloor(e, in);
    EXPECT_GE(*e.atCrossing[r2].error, floor);
    EXPECT_GE(*e.rows[r2].error, floor);
    EXPECT_EQ(*e.atCrossing[mv].error, *before.atCrossing[mv].error);
    // No contact in free flight.
    AccuracyEstimate free = assessRuns(5, runs);
    applyContactFloor(free, in);
    EXPECT_EQ(*free.atCrossing[r2].error, *assessRuns(5, runs).atCrossing[r2].error);
}

// A value to the digits its error supports: two significant digits of the
// error, rounded up, the value to the same place.
// The form's step as the studies write it and read it back: the same step
// exactly, in the window's own text where that reads back to it, with the
// form's separator; a text that is no number reads as 0.
TEST(FormStep, WrittenAsTheWindowWritesItAndReadBackExactly) {
    for (char sep : {',', '.'}) {
        SCOPED_TRACE(sep);
        FormInputs in = defaultInputs(sep);
        // 0.1 / 3 takes 17 digits, beyond the window's 15.
        for (double v : {0.5, 0.001 / 8, 6.103515625e-05, 1e-7, 0.1 / 3, 1.0 / 3e9}) {
            SCOPED_TRACE(v);
            setFormStep(in, v);
            const std::string& t = in.texts[index(Ctl::Text54)];
            EXPECT_EQ(formStep(in), v) << t;
            EXPECT_EQ(t.find(sep == ',' ? '.' : ','), std::string::npos) << t;
            const std::string window = numberToText(v, sep);
            if (parseNumber(window).value == v) {
                EXPECT_EQ(t, window);
            }
        }
        for (const char* bad : {"", "0,5s", "1E+400"}) {
            in.texts[index(Ctl::Text54)] = bad;
            EXPECT_EQ(formStep(in), 0) << bad;
        }
    }
}

TEST(AccuracyText, ValueWithItsError) {
    struct Case {
        double value, error;
        const char* text;
    };
    const Case cases[] = {
        {3600.649998870924, 3.600649998870924e-07, "3600,64999887 ± 3,7E-07"},
        {58900948896.452026, 8242609.15, "5,89009E+10 ± 8,3E+06"},
        {3600.75, 0.25, "3600,75 ± 0,25"},
        {3600.75, 0.1000011, "3600,75 ± 0,11"},
        {177546992086.19, 17.75, "177546992086 ± 18"},
        {12.5, 0.996, "12,5 ± 1,0"},
        {0, 0, "0 ± 0"},
        {0.5, 1e-20, "5,0000000000000000E-01 ± 1,0E-20"},
    };
    for (const Case& c : cases) EXPECT_EQ(plusMinusText(c.value, c.error, ','), c.text) << c.value << " " << c.error;
}

// The experiments of the table below: the preset with a kind, a step and a
// contact stiffness, optionally launched along the guide.
struct TableCase {
    const char* name;
    Ctl kind;
    const char* step;
    const char* c1;  // the contact's stiffness, or null for the preset's 10
    bool along;      // launched along the guide's start tangent
    // The crossing time and the six integrals to it: of a guided body, of
    // one run 64 times finer than Dt/4 (Dt/256), made once with
    // accuracyRun(inputs, 8) (the arc at 0,001: 576 million steps, seven
    // minutes; too slow for a test); of the free flight, of the exact Kepler
    // orbit (bench/accuracy_table.cpp), to which a run at Dt/256 is
    // no closer than its sums' rounding, 2E-13 of the value.
    // MOTUS_PRINT_REFERENCES=name prints the run of that case.
    std::array<double, kResultCount> reference;
};

// The preset as the form holds it for one case of the table.
FormInputs tableInputs(const TableCase& c) {
    HeadlessWindow win;
    RecordingSurface picture1{RecordingSurface::Keep::CountOnly}, picture2{RecordingSurface::Keep::CountOnly};
    Program program(win, picture1, picture2);
    program.load();
    program.Command8Click();
    win.select(c.kind);
    win.setText(Ctl::Text54, c.step);
    if (c.c1) win.setText(Ctl::Text4, c.c1);
    if (c.along) {
        // One step of a run start computes the guide; the start tangent of
        // the straight guide is the chord, of the arc the normal of the radius
        // to the start, in the sense nearer the preset's throw.
        win.onEvents = [](unsigned long long) { return false; };
        program.press(Ctl::Command1);
        const State& st = program.experiment.st;
        const double vx = toNumber(win.text(Ctl::Text7)), vy = toNumber(win.text(Ctl::Text8));
        double tx = st.Xk - st.Xn, ty = st.Yk - st.Yn;
        if (c.kind == Ctl::Option4) {
            tx = -(st.Yn - st.Y4);
            ty = st.Xn - st.X4;
            if (tx * vx + ty * vy < 0) {
                tx = -tx;
                ty = -ty;
            }
        }
        const double v0 = std::hypot(vx, vy), l = std::hypot(tx, ty);
        win.setText(Ctl::Text7, numberToText(v0 * tx / l, ','));
        win.setText(Ctl::Text8, numberToText(v0 * ty / l, ','));
    }
    return captureInputs(win);
}

// The error the estimate shows is at least the real error of the Dt/4 value
// against a run 64 times finer, or its row does not converge. The real
// error of a frozen result is taken against the finer run's value at the
// crossing, the limit the step-end value tends to; of the travel time,
// against the finer run's crossing.
TEST(AccuracyTable, ErrorShownBoundsTheRealError) {
    const TableCase cases[] = {
        {"straight guide at 0,2", Ctl::Option1, "0,2", nullptr, false,
         {1976.2653129027667, 1499240.5581568272, 1514645689.5558157, 164233881809.89246, 158165240825.93085,
          82116940904.946228, 6068640983.9616451}},
        {"free flight at 0,5", Ctl::Option7, "0,5", nullptr, false,
         {3600.6499988709111, 0, 0, 177546992086.19449, 58897653193.400456, 88773496043.097246,
          118649338892.79404}},
        {"arc, C1 = 40 at 0,5", Ctl::Option4, "0,5", "40", false,
         {2249.0853826235425, 3370738.1450172868, 758324149.6271503, 167458444061.56918, 101840407539.04056,
          83729222030.784592, 65618036522.528641}},
        {"arc at 0,02", Ctl::Option4, "0,02", nullptr, false,
         {2249.0853951904837, 67879.472724461259, 189457230.53266183, 167458413372.39639, 101840391185.4059,
          83729206686.198196, 65618022186.990501}},
        {"arc at 0,001", Ctl::Option4, "0,001", nullptr, false,
         {2249.085395193013, 3393.9370771393096, 189450170.9628695, 167458412803.51221, 101840390900.97585,
          83729206401.756104, 65618021902.5364}},
        {"straight guide at 0,02", Ctl::Option1, "0,02", nullptr, false,
         {1976.2653128889378, 149510.71717233147, 1505868590.5106704, 164232190105.48871, 158164394974.3161,
          82116095052.744354, 6067795131.1726418}},
        // A decimal step: the times are whole steps times Dt, not sums of Dt.
        {"free flight at 0,1", Ctl::Option7, "0,1", nullptr, false,
         {3600.6499988709111, 0, 0, 177546992086.19449, 58897653193.400456, 88773496043.097246,
          118649338892.79404}},
        {"free flight at 5", Ctl::Option7, "5", nullptr, false,
         {3600.6499988709111, 0, 0, 177546992086.19449, 58897653193.400456, 88773496043.097246,
          118649338892.79404}},
        {"arc along the guide at 0,5", Ctl::Option4, "0,5", nullptr, true,
         {2141.3733688079601, 19773.925454074892, 357.81102486227866, 175724850871.47299, 105161885726.19351,
          87862425435.736496, 70562965145.279495}},
        {"arc along the guide at 0,05", Ctl::Option4, "0,05", nullptr, true,
         {2141.3733688077982, 1977.3925493710285, 357.8110260310732, 175724850871.4624, 105161885726.1873,
          87862425435.731201, 70562965145.275131}},
        {"straight guide along it at 0,1", Ctl::Option1, "0,1", nullptr, true,
         {941.71477921002042, 358385.29436856875, 5307607.4744317522, 196244717081.98187, 165213678811.03653,
          98122358540.990936, 31031038270.94529}},
    };
    if (std::getenv("MOTUS_PRINT_REFERENCES")) {
        std::vector<FormInputs> ins;
        for (const TableCase& c : cases)
            if (std::strcmp(c.name, std::getenv("MOTUS_PRINT_REFERENCES")) == 0) ins.push_back(tableInputs(c));
        std::vector<std::future<AccuracyRun>> fs;
        for (const FormInputs& in : ins) fs.push_back(std::async(std::launch::async, [&in] { return accuracyRun(in, 8, {}, {}, 700000000ULL); }));
        for (std::size_t n = 0; n < fs.size(); ++n) {
            const AccuracyRun r = fs[n].get();
            std::printf("ref:");
            for (double v : *r.atCrossing) std::printf(" %.17g,", v);
            std::printf("\n");
            std::fflush(stdout);
        }
    }
    for (const TableCase& c : cases) {
        SCOPED_TRACE(c.name);
        const AccuracyEstimate e = estimateAccuracy(tableInputs(c));
        ASSERT_TRUE(e.runs[2].ok) << e.runs[2].message;
        ASSERT_TRUE(e.runs[2].atCrossing);
        for (int i = 0; i < kResultCount; ++i) {
            SCOPED_TRACE(resultName(static_cast<Result>(i)));
            const double ref = c.reference[i];
            const std::pair<const AccuracyRow*, double> shown[] = {
                {&e.rows[i], e.runs[2].values[i]}, {&e.atCrossing[i], (*e.runs[2].atCrossing)[i]}};
            for (const auto& [row, value] : shown) {
                ASSERT_TRUE(row->error);
                if (row->converges()) {
                    EXPECT_GE(*row->error, std::fabs(value - ref)) << value;
                }
            }
        }
        // The travel time's error is never 0: the arrival lies inside the last step.
        EXPECT_GE(*e.rows[0].error, e.runs[2].values[0] - *e.runs[2].crossing);
        EXPECT_GT(*e.rows[0].error, 0);
    }
}

// The tolerances down to 1E-8 are reached on the preset's arc launched
// along it, at about a million steps, and the chosen run is within the
// bound it was chosen by of a run at 0,05 / 256 s (the table's reference).
TEST(AccuracyChoice, ArcAlongTheGuideReaches1E8) {
    const TableCase arc{"arc along the guide at 0,5", Ctl::Option4, "0,5", nullptr, true, {}};
    const std::array<double, kResultCount> reference{2141.3733688077982, 1977.3925493710285, 357.8110260310732,
                                                     175724850871.4624, 105161885726.1873, 87862425435.731201,
                                                     70562965145.275131};
    const StepChoice c = chooseStep(tableInputs(arc), 1e-8);
    ASSERT_TRUE(c.reached) << c.reason;
    // Measured: 0,001953125 s, 1 096 384 steps.
    EXPECT_LE(c.steps, 2'200'000u);
    const AccuracyRun* chosen = nullptr;
    for (const AccuracyRun& r : c.estimate.runs)
        if (r.dt == c.step) chosen = &r;
    ASSERT_TRUE(chosen && chosen->atCrossing);
    for (int i : {0, 3, 4, 5, 6}) {
        SCOPED_TRACE(resultName(static_cast<Result>(i)));
        EXPECT_LE(std::fabs((*chosen->atCrossing)[i] - reference[i]), c.worst * std::fabs(reference[i]));
    }
}

// A contact unstable at the form's step (C1 = 400: omega Dt = 10) blows the
// coarse runs up; the choice starts at the step that resolves it (omega Dt
// at most 0,3) instead of giving up at the first failed run. The cap ends
// it after that first level.
TEST(AccuracyChoice, StiffContactStartsAtTheResolvedStep) {
    const TableCase arc{"arc, C1 = 400", Ctl::Option4, "0,5", "400", false, {}};
    const StepChoice c = chooseStep(tableInputs(arc), 1e-11, {}, {}, 2'000'000);
    const double omega = 20;  // sqrt(C1 / m1)
    EXPECT_LE(omega * c.estimate.runs[0].dt, 0.3);
    EXPECT_GT(omega * c.estimate.runs[0].dt, 0.15);
    for (const AccuracyRun& r : c.estimate.runs) EXPECT_TRUE(r.ok) << r.message;
    EXPECT_NE(c.reason.find("2000000"), std::string::npos) << c.reason;
}

// With "R<R2" the contact's pre-load can start the body on the arc at or
// inside R0: every run is refused with the reason, as a warning too, after
// at most one step, instead of ending there as if it had arrived.
TEST(AccuracyChoice, GuidedStartInsideR0IsRefused) {
    FormInputs in = tableInputs({"arc along, X4 = 200 km", Ctl::Option4, "0,5", nullptr, false, {}});
    for (Ctl c : {Ctl::Option12, Ctl::Option13, Ctl::Option14, Ctl::Option15}) in.selected[index(c)] = false;
    in.selected[index(Ctl::Option20)] = true;
    PrincipleRow guide;
    guide.x4 = 200000;
    const std::optional<FormInputs> along = guideInputs(in, guide, std::nullopt);
    ASSERT_TRUE(along);
    const AccuracyEstimate e = estimateAccuracy(*along);
    for (const AccuracyRun& r : e.runs) {
        EXPECT_FALSE(r.ok);
        EXPECT_LE(r.steps, 1u);
        EXPECT_NE(r.message.find("R<R2"), std::string::npos) << r.message;
        ASSERT_FALSE(r.warnings.empty());
        EXPECT_EQ(r.warnings.back(), r.message);
    }
    EXPECT_FALSE(e.atCrossing[0].converges());
}

// Free flight of the preset: a step is found for 1E-6 and its crossing
// agrees with Kepler's within the error it states.
TEST_F(PresetEstimate, ChooseStepFindsKeplersCrossing) {
    win.select(Ctl::Option7);
    const StepChoice c = chooseStep(captureInputs(win), 1e-6);
    ASSERT_TRUE(c.reached) << c.reason;
    EXPECT_LE(c.worst, 1e-6);
    const AccuracyRun& fine = c.estimate.runs[2];
    // The form's step meets it already: the run at 0,5 is within 1E-6 by
    // its distance from the run at 0,125 and that one's error, so the
    // choice stops there, at the coarsest run of its first level.
    const AccuracyRun& chosen = c.estimate.runs[0];
    EXPECT_EQ(c.step, 0.5);
    EXPECT_EQ(c.steps, chosen.steps);
    ASSERT_TRUE(chosen.atCrossing);
    EXPECT_LE(std::fabs((*chosen.atCrossing)[0] - kKeplerCrossing), c.worst * kKeplerCrossing + 5e-10);
    ASSERT_TRUE(fine.atCrossing);
    const AccuracyRow& time = c.estimate.atCrossing[0];
    ASSERT_TRUE(time.converges());
    // The oracle itself is rounded to 5E-10 s.
    EXPECT_LE(std::fabs((*fine.atCrossing)[0] - kKeplerCrossing), *time.error + 5e-10);
    EXPECT_EQ(parseNumber(c.stepText).value, c.step);
}

// However many threads ask, no more runs than slots are under way; a stop
// request frees a waiter without a slot.
TEST(RunSlots, HoldTheRunsUnderWayToTheirCount) {
    RunSlots slots(2);
    std::mutex m;
    int active = 0, peak = 0;
    {
        std::vector<std::jthread> threads;
        for (int t = 0; t < 8; ++t)
            threads.emplace_back([&] {
                for (int n = 0; n < 50; ++n) {
                    ASSERT_TRUE(slots.acquire({}));
                    {
                        const std::lock_guard lock(m);
                        peak = std::max(peak, ++active);
                    }
                    // A freed slot goes to the waiter first in line, which
                    // takes a while to wake: hold it long enough to overlap.
                    std::this_thread::sleep_for(std::chrono::microseconds(200));
                    {
                        const std::lock_guard lock(m);
                        --active;
                    }
                    slots.release();
                }
            });
    }
    EXPECT_EQ(peak, 2);
    ASSERT_TRUE(slots.acquire({}));
    ASSERT_TRUE(slots.acquire({}));
    std::stop_source stop;
    std::jthread waiter([&] { EXPECT_FALSE(slots.acquire(stop.get_token())); });
    stop.request_stop();
    waiter.join();
}

// In one slot the runs of a step choice go one after the other, to the same
// values to the last bit.
TEST_F(PresetEstimate, ChooseStepInOneSlotAsInThreadsOfItsOwn) {
    win.select(Ctl::Option7);
    const FormInputs in = captureInputs(win);
    RunSlots one(1);
    const StepChoice a = chooseStep(in, 1e-6);
    const StepChoice b = chooseStep(in, 1e-6, {}, {}, kAccuracyStepCap, &one);
    ASSERT_TRUE(a.reached);
    EXPECT_EQ(b.reached, a.reached);
    EXPECT_EQ(b.stepText, a.stepText);
    EXPECT_EQ(b.steps, a.steps);
    EXPECT_EQ(b.worst, a.worst);
    for (int r = 0; r < 3; ++r) {
        ASSERT_TRUE(b.estimate.runs[r].atCrossing);
        EXPECT_EQ(*b.estimate.runs[r].atCrossing, *a.estimate.runs[r].atCrossing);
    }
}

// The integral of f over [0, t] by five-point Gauss-Legendre on n panels.
template <class F>
Real gaussLegendre(F f, Real t, int n) {
    static constexpr long double kNodes[5] = {-0.906179845938663992797626878299392965L,
                                              -0.538469310105683091036314420700208805L, 0,
                                              0.538469310105683091036314420700208805L,
                                              0.906179845938663992797626878299392965L};
    static constexpr long double kWeights[5] = {
        0.236926885056189087514264040719917363L, 0.478628670499366468041291514835638192L,
        0.568888888888888888888888888888888889L, 0.478628670499366468041291514835638192L,
        0.236926885056189087514264040719917363L};
    const Real h = t / n;
    Real sum = 0;
    for (int p = 0; p < n; ++p)
        for (int i = 0; i < 5; ++i) sum += kWeights[i] * f(h * p + h / 2 * (1 + kNodes[i]));
    return sum * h / 2;
}

// The free flight's values at the crossing against the exact Kepler orbit,
// computed apart: the crossing by bisection on the orbit, the integral of T
// by quadrature of m v^2 / 2 (vis-viva), and from T + U = E0 on the exact
// orbit the others: m * V = 2 T, T -- U = 2 T - E0 tc, T + U = E0 tc. Their
// errors fall with the method's order 4 as the step halves, and the errors
// the estimate shows are not smaller than the real ones.
TEST_F(PresetEstimate, CrossingValuesConvergeWithOrderFourToTheExactOrbit) {
    win.select(Ctl::Option7);
    // One step of the window's run: the start as the run start stores it.
    win.onEvents = [](unsigned long long) { return false; };
    program.press(Ctl::Command1);
    win.onEvents = {};
    const State& st = program.experiment.st;
    const KeplerOrbit orbit = orbitOf(st);
    const Real tc = orbit.firstBelow(Real(st.Yk) + st.R2);
    const Real m1 = st.m1;
    const Real intT = gaussLegendre([&](Real t) { return m1 * orbit.speed2(t) / 2; }, tc, 4000);
    const Real e0 = st.E0[5];
    const Real exact[kResultCount] = {tc, 0, 0, 2 * intT, 2 * intT - e0 * tc, intT, e0 * tc};
    const int compared[] = {0, 3, 4, 5, 6};

    const char* steps[] = {"40", "20", "10", "5", "2,5"};
    std::array<std::array<double, kResultCount>, 5> errors{};
    for (int s = 0; s < 5; ++s) {
        win.setText(Ctl::Text54, steps[s]);
        const AccuracyRun run = accuracyRun(captureInputs(win), 0);
        ASSERT_TRUE(run.ok && run.atCrossing) << run.message;
        for (int i : compared) errors[s][i] = std::fabs(double((*run.atCrossing)[i] - exact[i]));
    }
    // Measured: 4,09 4,04 4,00 (crossing), 4,23 4,16 4,15 (T and m * V),
    // 3,88 3,94 3,96 (T -- U), 3,96 3,98 4,00 (T + U) from 40 s to 5 s; below
    // 1E-11 of the value the quadrature's and the sums' rounding take over.
    for (int i : compared) {
        SCOPED_TRACE(resultName(static_cast<Result>(i)));
        for (int s = 0; s + 1 < 5; ++s) {
            if (errors[s + 1][i] < 1e-11 * std::fabs(double(exact[i]))) break;
            const double order = std::log2(errors[s][i] / errors[s + 1][i]);
            EXPECT_GT(order, 3.7) << steps[s];
            EXPECT_LT(order, 4.4) << steps[s];
        }
    }

    win.setText(Ctl::Text54, "20");
    const AccuracyEstimate e = estimateAccuracy(captureInputs(win));
    for (int i : compared) {
        SCOPED_TRACE(resultName(static_cast<Result>(i)));
        const AccuracyRow& row = e.atCrossing[i];
        ASSERT_TRUE(row.converges());
        EXPECT_GE(*row.error, std::fabs(double((*e.runs[2].atCrossing)[i] - exact[i])));
    }
}

// Halving stops where the next run would pass the step cap, and says so; a
// tolerance the error's shrinking cannot reach within the cap is said early;
// a run start that fails ends the choice with its message.
TEST_F(PresetEstimate, ChooseStepNotReached) {
    // The straight guide launched off it breaks its energy balance at 0,5.
    win.select(Ctl::Option1);
    const StepChoice capped = chooseStep(captureInputs(win), 1e-9, {}, {}, 40'000);
    EXPECT_FALSE(capped.reached);
    EXPECT_NE(capped.reason.find("40000"), std::string::npos) << capped.reason;
    EXPECT_LE(2 * capped.steps, 80'000u);

    // The arc launched off it: the contact's swing makes the error shrink
    // about 3,5 times a level, and 1E-8 would take some 6E+8 steps. Said
    // after the first levels, at runs of 1,4E+5 steps.
    win.select(Ctl::Option4);
    const StepChoice far = chooseStep(captureInputs(win), 1e-8);
    EXPECT_FALSE(far.reached);
    EXPECT_NE(far.reason.find("недостижим"), std::string::npos) << far.reason;
    EXPECT_LE(far.steps, 200'000u);
    // Below the rounding of the longest run allowed: said before any run.
    const StepChoice rounding = chooseStep(captureInputs(win), 1e-12, {}, {}, 2'000'000);
    EXPECT_FALSE(rounding.reached);
    EXPECT_NE(rounding.reason.find("округления"), std::string::npos) << rounding.reason;
    EXPECT_EQ(rounding.estimate.runs[0].steps, 0u);
    win.select(Ctl::Option1);

    win.setText(Ctl::Text9, "6145503,5");
    const StepChoice failed = chooseStep(captureInputs(win), 1e-6);
    EXPECT_FALSE(failed.reached);
    EXPECT_EQ(failed.reason, msg::kStartNotLeftOfEnd);
}

}  // namespace
}  // namespace motus
