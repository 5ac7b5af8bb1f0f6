// The principles on the preset: a family of 13 arcs (X4 from -300 km to
// 400 km), the straight guide and the free path, at the same energy and at
// the same time, checked against what the principles say and against an
// independent calculation of the motion along a rigid circle.
#include "studies/principles.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cstdint>
#include <cmath>
#include <optional>
#include <stop_token>
#include <string>
#include <vector>

#include "files/principles_table.h"
#include "headless/headless_window.h"
#include "headless/recording_surface.h"
#include "model/number_text.h"
#include "program/program.h"
#include "studies/same_time.h"

namespace motus {
namespace {

FormInputs presetInputs() {
    HeadlessWindow win;
    RecordingSurface p1{RecordingSurface::Keep::CountOnly}, p2{RecordingSurface::Keep::CountOnly};
    Program program(win, p1, p2);
    program.load();
    program.Command8Click();
    return captureInputs(win);
}

PrinciplesResult presetFamily(Principle p) {
    PrinciplesSetup s;
    s.principle = p;
    return comparePrinciples(presetInputs(), s);
}

using Q = PrincipleQuantity;
double value(const PrincipleRow& r, Q q) { return r.values[static_cast<int>(q)]; }
double error(const PrincipleRow& r, Q q) { return r.errors[static_cast<int>(q)].value_or(INFINITY); }

// The preset's body and source: m1 = 1 kg; k = Gamma m1 m2 - Kq q1 q2 with
// m2 = 5976E+21 kg, q1 = -5E-4, q2 = 5E-4 C; source 2's centre at (0, -R2).
constexpr long double kM1 = 1, kK = 66.7e-12L * 5976e21L + 9e9L * 25e-8L, kR2 = 6378000;
constexpr long double kXn = -6378000, kYn = -6378000, kXk = 6145503.5, kYk = -8084278.2;
constexpr long double kC1 = 10;  // the contact's stiffness

// The motion along the rigid circle through the start and the end point with
// centre abscissa x4, from the start over the top (clockwise) to the end,
// by energy: v^2 = v0^2 + 2 k / m1 (1/r - 1/r0), the potential energy
// U = k (1/R2 - 1/r) counted from source 2's surface. Quadrature over the angle.
struct RigidArc {
    long double time = 0, mV = 0, TmU = 0, apex = -INFINITY, deflection = 0, radius = 0;
    long double startForce = 0;  // the normal force the circle needs at the start
};

RigidArc rigidArc(long double x4, long double v0) {
    const long double y4 = (kYk * kYk - kYn * kYn + kXk * kXk - kXn * kXn - 2 * x4 * (kXk - kXn)) / 2 / (kYk - kYn);
    const long double r4 = std::hypot(kXn - x4, kYn - y4);
    const long double an = std::atan2(kYn - y4, kXn - x4), ak = std::atan2(kYk - y4, kXk - x4);
    long double sweep = std::fmod(an - ak, 2 * 3.14159265358979323846L);
    if (sweep < 0) sweep += 2 * 3.14159265358979323846L;
    const long double r0 = std::hypot(kXn, kYn + kR2);
    RigidArc out;
    out.radius = r4;
    {
        // Towards the centre: m v0^2 / R4 less gravity's share along it.
        const long double nx = (x4 - kXn) / r4, ny = (y4 - kYn) / r4;
        const long double sx = -kXn, sy = -kR2 - kYn, s = std::hypot(sx, sy);
        const long double g = kK / kM1 / (s * s);
        out.startForce = kM1 * v0 * v0 / r4 - kM1 * g * (sx * nx + sy * ny) / s;
    }
    const auto at = [&](long double phi, long double& v, long double& r) {
        const long double a = an - phi;
        r = std::hypot(x4 + r4 * std::cos(a), y4 + r4 * std::sin(a) + kR2);
        v = std::sqrt(v0 * v0 + 2 * kK / kM1 * (1 / r - 1 / r0));
    };
    // Simpson's rule on 2^16 panels: the integrands are smooth, the error
    // far below 1E-12 of the values.
    constexpr int n = 1 << 16;
    const long double h = sweep / n;
    for (int i = 0; i <= n; ++i) {
        long double v, r;
        at(i * h, v, r);
        const long double w = (i == 0 || i == n) ? 1 : (i % 2 ? 4 : 2);
        const long double ds = r4 * h / 3 * w;
        out.time += ds / v;
        out.mV += kM1 * v * ds;
        out.TmU += (kM1 * v * v / 2 - kK * (1 / kR2 - 1 / r)) * ds / v;
        out.apex = std::max(out.apex, r - kR2);
        // The contact's spring takes the normal force: the centripetal one
        // and at most the whole weight.
        out.deflection = std::max(out.deflection, (kM1 * v * v / r4 + kK / (r * r)) / kC1);
    }
    return out;
}

// The energy balance of an arc launched along it: the run start pre-loads
// the contact at the deflection the circle needs, so the launch gives it no
// swing (the drift does not change with C1), and with the full-precision pi
// of the studies the reaction stays on the radius and does no work. The
// balance holds to the rounding of the sums: measured at most 1,6E-12 of E0.
// The window's Pi = 3,141592654 would turn the reaction by 4E-10 rad, whose
// work drifted the slow arcs by up to 3,3E-8 of E0.
constexpr double kArcEnergyDrift = 1e-11;

// A rigid arc differs from the program's sprung contact by a deflection D
// from the circle: the path and the potential change by about D / R4 of
// their values; twice that is allowed.
double compliance(const RigidArc& a) { return static_cast<double>(2 * a.deflection / a.radius); }

TEST(PrinciplesPreset, SameEnergyAbbreviatedActionIsStationaryNotLeast) {
    const PrinciplesResult r = presetFamily(Principle::SameEnergy);
    ASSERT_EQ(r.rows.size(), 15u);
    const PrincipleRow& free = r.rows.back();
    ASSERT_TRUE(free.done()) << free.message;
    std::size_t peak = 0;
    bool exceeds = false;
    for (std::size_t i = 0; i < 13; ++i) {
        const PrincipleRow& arc = r.rows[i];
        ASSERT_TRUE(arc.done()) << i << ' ' << arc.message;
        // Every body has the free path's speed, and the arc keeps its energy.
        EXPECT_NEAR(value(arc, Q::V0), value(free, Q::V0), 1e-12 * value(free, Q::V0));
        EXPECT_LE(arc.energyDrift, 1e-9 * std::fabs(arc.energyStart)) << arc.x4;
        if (value(arc, Q::mV) > value(r.rows[peak], Q::mV)) peak = i;
        exceeds = exceeds || value(arc, Q::mV) - error(arc, Q::mV) > value(free, Q::mV) + error(free, Q::mV);
    }
    // The peak lies inside the range, above both neighbours beyond the errors.
    ASSERT_GT(peak, 0u);
    ASSERT_LT(peak, 12u);
    for (std::size_t j : {peak - 1, peak + 1})
        EXPECT_GT(value(r.rows[peak], Q::mV) - error(r.rows[peak], Q::mV),
                  value(r.rows[j], Q::mV) + error(r.rows[j], Q::mV));
    EXPECT_TRUE(exceeds) << "no arc above the free path's m V ds";

    // Three arcs above the surface against the rigid circle.
    for (std::size_t i : {6u, 8u, 12u}) {
        const PrincipleRow& arc = r.rows[i];
        const RigidArc rigid = rigidArc(arc.x4, value(arc, Q::V0));
        const double c = compliance(rigid);
        EXPECT_NEAR(value(arc, Q::Time), static_cast<double>(rigid.time),
                    error(arc, Q::Time) + c * static_cast<double>(rigid.time))
            << arc.x4;
        EXPECT_NEAR(value(arc, Q::mV), static_cast<double>(rigid.mV), error(arc, Q::mV) + c * value(arc, Q::mV))
            << arc.x4;
        EXPECT_NEAR(value(arc, Q::TmU), static_cast<double>(rigid.TmU), error(arc, Q::TmU) + c * value(arc, Q::mV))
            << arc.x4;
        // The sampled apex lies below the circle's by at most a step's rise.
        EXPECT_NEAR(arc.apex, static_cast<double>(rigid.apex), 1.0) << arc.x4;
    }
}

TEST(PrinciplesPreset, SameTimeActionIsLeastForTheFreePath) {
    const PrinciplesResult r = presetFamily(Principle::SameTime);
    ASSERT_EQ(r.rows.size(), 15u);
    const PrincipleRow& free = r.rows.back();
    ASSERT_TRUE(free.done()) << free.message;
    // The free flight's action: 5,8898E+10 J s, to the five digits stated.
    EXPECT_NEAR(value(free, Q::TmU), 5.8898e10, 5e5 + error(free, Q::TmU));
    // The straight guide is faster than the free flight even from rest.
    EXPECT_EQ(r.rows[13].status, PrincipleRow::Status::Unreachable);
    int minima = 0;
    for (std::size_t i = 0; i < 13; ++i) {
        const PrincipleRow& arc = r.rows[i];
        ASSERT_TRUE(arc.done()) << i << ' ' << arc.message;
        EXPECT_NEAR(value(arc, Q::Time), value(free, Q::Time), 1e-6) << arc.x4;
        EXPECT_LE(arc.energyDrift, kArcEnergyDrift * std::fabs(arc.energyStart)) << arc.x4;
        EXPECT_GT(value(arc, Q::TmU) - error(arc, Q::TmU), value(free, Q::TmU) + error(free, Q::TmU)) << arc.x4;
        if (i == 0 || i == 12) continue;
        const auto below = [&](std::size_t j) {
            return value(arc, Q::TmU) + error(arc, Q::TmU) < value(r.rows[j], Q::TmU) - error(r.rows[j], Q::TmU);
        };
        minima += below(i - 1) && below(i + 1);
    }
    EXPECT_EQ(minima, 1);
    // Both ends above their neighbours: the one minimum is inside.
    EXPECT_GT(value(r.rows[0], Q::TmU), value(r.rows[1], Q::TmU));
    EXPECT_GT(value(r.rows[12], Q::TmU), value(r.rows[11], Q::TmU));

    // The speeds found give the free flight's time on the rigid circle too.
    for (std::size_t i : {6u, 8u, 12u}) {
        const PrincipleRow& arc = r.rows[i];
        const RigidArc rigid = rigidArc(arc.x4, value(arc, Q::V0));
        EXPECT_NEAR(static_cast<double>(rigid.time), value(free, Q::Time),
                    1e-6 + error(arc, Q::Time) + compliance(rigid) * value(free, Q::Time))
            << arc.x4;
        EXPECT_NEAR(value(arc, Q::TmU), static_cast<double>(rigid.TmU),
                    error(arc, Q::TmU) + compliance(rigid) * value(arc, Q::mV))
            << arc.x4;
    }
}

TEST(Principles, StopEndsTheFamilyCancelled) {
    std::stop_source stop;
    stop.request_stop();
    PrinciplesSetup s;
    s.count = 3;
    const PrinciplesResult r = comparePrinciples(presetInputs(), s, stop.get_token());
    EXPECT_TRUE(r.cancelled);
    for (const PrincipleRow& row : r.rows) EXPECT_EQ(row.status, PrincipleRow::Status::Cancelled);
}

std::uint64_t bits(double v) { return std::bit_cast<std::uint64_t>(v); }

// The runs of the family share the pool's slots in whatever order the
// threads take them: the rows must not depend on it.
TEST(Principles, RowsAreTheSameOnOneThreadAndOnMany) {
    // The same time has every kind of run: the first levels at the form's
    // speed, the five speeds at once, the false position, the offset's run,
    // the step choice at the speed found.
    PrinciplesSetup s;
    s.principle = Principle::SameTime;
    s.x4From = 100000;
    s.count = 1;
    s.tolerance = 1e-3;
    const FormInputs in = presetInputs();
    const PrinciplesResult one = comparePrinciples(in, s, {}, {}, 1);
    const PrinciplesResult many = comparePrinciples(in, s, {}, {}, 0);
    ASSERT_EQ(one.rows.size(), many.rows.size());
    for (std::size_t i = 0; i < one.rows.size(); ++i) {
        const PrincipleRow &a = one.rows[i], &b = many.rows[i];
        SCOPED_TRACE(testing::Message() << "row " << i);
        // The straight guide cannot take the free flight's time.
        ASSERT_TRUE(a.done() || (a.kind == TrajectoryKind::Straight && a.status == PrincipleRow::Status::Unreachable))
            << a.message;
        EXPECT_EQ(a.status, b.status);
        for (int q = 0; q < kQuantityCount; ++q) {
            EXPECT_EQ(bits(a.values[q]), bits(b.values[q])) << quantityKey(static_cast<Q>(q));
            EXPECT_EQ(a.errors[q].has_value(), b.errors[q].has_value());
            if (a.errors[q] && b.errors[q]) {
                EXPECT_EQ(bits(*a.errors[q]), bits(*b.errors[q]));
            }
            EXPECT_EQ(a.converges[q], b.converges[q]);
        }
        EXPECT_EQ(bits(a.apex), bits(b.apex));
        EXPECT_EQ(bits(a.step), bits(b.step));
        EXPECT_EQ(a.steps, b.steps);
        EXPECT_EQ(a.stepReached, b.stepReached);
        EXPECT_EQ(bits(a.energyDrift), bits(b.energyDrift));
        EXPECT_EQ(bits(a.timeMismatch), bits(b.timeMismatch));
    }
}

TEST(Principles, ArcsSpanTheRangeInOrder) {
    PrinciplesSetup s;
    s.x4From = -300000;
    s.x4To = 400000;
    s.count = 13;
    const auto rows = principleGuides(s);
    ASSERT_EQ(rows.size(), 15u);
    EXPECT_EQ(rows[0].x4, -300000);
    EXPECT_EQ(rows[12].x4, 400000);
    EXPECT_NEAR(rows[6].x4, 50000, 1e-9);
    EXPECT_EQ(rows[13].kind, TrajectoryKind::Straight);
    EXPECT_EQ(rows[14].kind, TrajectoryKind::Free);
}

// A same-time guide's step choice at the form's speed ends at the level its
// first levels expect to meet the tolerance, and the choice at the speed
// found goes on from there: an expectation short of the level a whole
// choice ends at would cost an extra level in turn, one beyond it a finer
// step than the tolerance asks.
TEST(Principles, FirstLevelsExpectTheLevelTheChoiceEndsAt) {
    PrincipleRow arc;
    arc.x4 = 166666.66666666669;
    const std::optional<FormInputs> in = guideInputs(presetInputs(), arc, std::nullopt);
    ASSERT_TRUE(in);
    for (double tolerance : {1e-4, 1e-5}) {
        SCOPED_TRACE(tolerance);
        int expected = -1;
        const StepChoice first = chooseStep(*in, tolerance, {}, {}, kAccuracyStepCap, nullptr, &expected);
        const StepChoice whole = chooseStep(*in, tolerance);
        ASSERT_TRUE(whole.reached) << whole.reason;
        EXPECT_FALSE(first.reached);
        ASSERT_GE(expected, 0);
        EXPECT_LT(first.estimate.runs[0].divisor, whole.estimate.runs[0].divisor);
        EXPECT_EQ(1 << expected, whole.estimate.runs[0].divisor);
    }
}

// A same-time guide's speed is bracketed at a coarse step and then moved by
// how much the time at the settled step differs, measured once at a speed
// near the root. That holds only while the difference hardly changes over
// the speeds whose time is within 1E-3 of the target's: by far less than
// the 1E-8 s the finest run checks the time to.
TEST(Principles, TimeAtTwoStepsDiffersAlikeNearTheRoot) {
    PrincipleRow arc;
    arc.x4 = 166666.66666666669;
    // The arc's speed at the free flight's time, 3600,65 s.
    constexpr double root = 8098.1876;
    const FormInputs preset = presetInputs();
    std::optional<double> first;
    for (double v : {root * (1 - 1e-3), root, root * (1 + 1e-3)}) {
        SCOPED_TRACE(v);
        std::optional<FormInputs> in = guideInputs(preset, arc, v);
        ASSERT_TRUE(in);
        const std::string typed = in->texts[index(Ctl::Text54)];
        const auto timeAt = [&](int divisor) {
            in->texts[index(Ctl::Text54)] = dividedStepText(typed, divisor, in->separator);
            const AccuracyRun r = accuracyRun(*in, 0);
            EXPECT_TRUE(r.ok && r.atCrossing) << r.message;
            return r.ok && r.atCrossing ? (*r.atCrossing)[static_cast<int>(Result::Time)] : NAN;
        };
        // The coarse step and the settled one's 4 h on the preset: Dt / 8 and Dt / 64.
        EXPECT_EQ(coarseStep(*in), formStep(*in) / 8);
        const double offset = timeAt(64) - timeAt(8);
        EXPECT_LT(std::fabs(offset), 1e-7);
        if (!first) first = offset;
        EXPECT_NEAR(offset, *first, 1e-9);
    }
}

// The search of the start speed on the preset at the coarse step: the arc
// finds a speed whose time is the free flight's within kTimeTolerance, the
// time falling with the speed there, and tells one speed near the root on
// the way; the straight guide is faster than the free flight even from
// rest, and is unreachable.
TEST(SameTime, RootSpeedTakesTheFreeFlightsTimeOrIsUnreachable) {
    const FormInputs preset = presetInputs();
    // The free flight's time at the crossing.
    constexpr double target = 3600.6499988709238;
    RunSlots slots(4);
    const GuideRuns runs{preset, {}, slots, static_cast<double>(kXk), static_cast<double>(kYk),
                         static_cast<double>(std::hypot(kXk - kXn, kYk - kYn))};
    const double vx = parseNumber(preset.texts[index(Ctl::Text7)]).value;
    const double vy = parseNumber(preset.texts[index(Ctl::Text8)]).value;
    struct Case {
        TrajectoryKind kind;
        double x4;
        std::optional<double> speed;  // the root, or unreachable
    };
    for (const Case& c : {Case{TrajectoryKind::Arc, 166666.66666666669, 8098.1876}, Case{TrajectoryKind::Straight, 0, {}}}) {
        SCOPED_TRACE(guideKindName(c.kind));
        PrincipleRow row;
        row.kind = c.kind;
        row.x4 = c.x4;
        FormInputs in;
        ASSERT_TRUE(guideAt(preset, row, std::nullopt, in));
        const double h = coarseStep(in);
        bool ok = true;
        std::vector<TriedSpeed> told;
        const std::optional<SpeedRoot> root =
            rootSpeed(runs, row, h, std::hypot(vx, vy), target, 0, ok, [&](const TriedSpeed& t) { told.push_back(t); });
        EXPECT_TRUE(ok);
        if (!c.speed) {
            EXPECT_FALSE(root);
            EXPECT_EQ(row.status, PrincipleRow::Status::Unreachable);
            continue;
        }
        ASSERT_TRUE(root);
        EXPECT_NEAR(root->speed, *c.speed, 1e-3);
        EXPECT_LE(std::fabs(root->f), kTimeTolerance);
        EXPECT_LT(root->slope, 0);
        ASSERT_EQ(told.size(), 1u);
        EXPECT_LE(std::fabs(told[0].f), kNear * target);
        bool again = true;
        EXPECT_NEAR(travelTime(runs, row, root->speed, h, target, 0, again), target + root->f, 0);
        EXPECT_TRUE(again);
    }
}

// A guide that cannot be built fails its row with the run start's message
// and leaves the rest.
TEST(Principles, ArcOnTheBisectorFailsItsRowAlone) {
    FormInputs in = presetInputs();
    PrincipleRow arc;
    // The chord's middle: the centre would lie on the bisector.
    arc.x4 = (-6378000 + 6145503.5) / 2;
    std::string why;
    EXPECT_FALSE(guideInputs(in, arc, std::nullopt, &why));
    EXPECT_FALSE(why.empty());
}

// A row is done only with every run of its estimate at the crossing: an arc
// whose runs are refused (its pre-loaded start already within R0 under
// "R<R2") is an error with the reason, in its row and in the CSV, and
// carries no values for the plot.
TEST(Principles, ARowWhoseRunsFailIsAnErrorWithItsReason) {
    FormInputs in = presetInputs();
    for (Ctl c : {Ctl::Option12, Ctl::Option13, Ctl::Option14, Ctl::Option15}) in.selected[index(c)] = false;
    in.selected[index(Ctl::Option20)] = true;
    PrinciplesSetup setup;
    setup.x4From = setup.x4To = 200000;
    setup.count = 1;
    const PrinciplesResult r = comparePrinciples(in, setup);
    ASSERT_EQ(r.rows.size(), 3u);
    const PrincipleRow& arc = r.rows[0];
    EXPECT_EQ(arc.status, PrincipleRow::Status::Failed);
    EXPECT_NE(arc.message.find("R<R2"), std::string::npos) << arc.message;
    EXPECT_FALSE(arc.done());
    const std::string csv = principlesCsv(r, CsvStyle::SemicolonComma, 0);
    EXPECT_NE(csv.find("ошибка: " + arc.message), std::string::npos);
}

TEST(Principles, CellsSayWhatARowHolds) {
    PrincipleRow row;
    row.status = PrincipleRow::Status::Unreachable;
    EXPECT_EQ(principleCell(row, Q::TmU, ','), "недостижимо");
    row.status = PrincipleRow::Status::Failed;
    EXPECT_EQ(principleCell(row, Q::TmU, ','), "ошибка");
    row.status = PrincipleRow::Status::Done;
    struct Case {
        double value;
        std::optional<double> error;
        bool converges;
        char separator;
        const char* cell;
    };
    const Case cases[] = {
        // The error to two digits rounded up, the value to the same place.
        {3600.6499988709, 3.7e-9, true, ',', "3600,6499988709 ± 3,7E-09"},
        {3600.6499988709, 3.61e-9, true, '.', "3600.6499988709 ± 3.7E-09"},
        {8118.1524991835, 0.0123, false, ',', "8118,152 ± 0,013 (не сходится)"},
        // No error: the value alone.
        {8118.5, std::nullopt, true, ',', "8118,5"},
    };
    for (const Case& c : cases) {
        row.values[static_cast<int>(Q::V0)] = c.value;
        row.errors[static_cast<int>(Q::V0)] = c.error;
        row.converges[static_cast<int>(Q::V0)] = c.converges;
        EXPECT_EQ(principleCell(row, Q::V0, c.separator), c.cell) << c.value;
    }
}

}  // namespace
}  // namespace motus
