// The accuracy estimate's error bars against the truth, on a table of set-ups
// around the preset: free flights against the exact Kepler orbit, guided
// runs against a run 256 times finer than the form's step (64 times finer
// than the estimate's finest). A row flatters when it converges and shows an
// error below the real one. Not a timed benchmark: a tool that prints the
// table and its summary (motus2-accuracy-table [--brief]); --stiff-family
// checks the principles' family at C1 = 1E4 row by row against runs at half
// the row's step.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <functional>
#include <limits>
#include <future>
#include <string>
#include <vector>

#include "experiments.h"
#include "model/number_text.h"
#include "model/trajectory_kind.h"
#include "tests/kepler_orbit.h"
#include "studies/principles.h"

namespace motus::bench {
namespace {

// Reads a field's text back as a number. The parse status is not looked at, so the field must
// already hold a valid number.
double num(const FormInputs& in, Ctl c) { return parseNumber(in.texts[index(c)]).value; }
// Writes with the separator the inputs themselves carry, so that num() and the runs parse the text
// back under the same convention.
void set(FormInputs& in, Ctl c, double v) { in.texts[index(c)] = exactText(v, in.separator); }

// Sets exactly the flags of the group and leaves every other selection alone. If chosen is not in
// the group, the whole group ends up clear.
void selectOne(FormInputs& in, Ctl chosen, std::initializer_list<Ctl> group) {
    for (Ctl c : group) in.selected[index(c)] = c == chosen;
}
void selectKind(FormInputs& in, int kind) {
    selectOne(in, kindOption(kind), {Ctl::Option1, Ctl::Option4, Ctl::Option7});
}
// The end conditions exclude one another, so the preset's own choice has to be cleared along with
// setting the new one.
void selectEnd(FormInputs& in, Ctl end) {
    selectOne(in, end, {Ctl::Option12, Ctl::Option13, Ctl::Option14, Ctl::Option15, Ctl::Option20});
}

// One row of the table: complete inputs for a run, and how its reference is made. The last two
// fields matter for guided runs only, since a free flight is held against the exact orbit.
struct Case {
    std::string name;
    FormInputs in;
    bool arcAlongPreset = false;  // one of the preset's arcs launched along the guide
    // The reference run's step is Dt / refDivisor. It has to be a power of two, because main turns
    // it into a run index by log2: 256 gives run 8, 64 run 6 and 8 run 3.
    int refDivisor = 256;
};

// The exact values at the crossing of a free flight, in the order of Result;
// R * S and R^2 are 0.
std::array<long double, kResultCount> keplerValues(const FormInputs& in, Ctl end, double e0) {
    // Masses, charges and the radius are entered as a mantissa and a power of ten in separate
    // fields; the two masses share one exponent, and so do the two charges.
    const Real p21 = std::pow(10.0L, Real(num(in, Ctl::Text21)));
    const Real p22 = std::pow(10.0L, Real(num(in, Ctl::Text22)));
    const Real m1 = num(in, Ctl::Text1) * p21, m2 = num(in, Ctl::Text11) * p21;
    const Real q1 = num(in, Ctl::Text2) * p22, q2 = num(in, Ctl::Text12) * p22;
    const Real r2 = num(in, Ctl::Text13) * std::pow(10.0L, Real(num(in, Ctl::Text23)));
    const Real gamma = 66.7e-12L, kq = 9e9L;
    // Gravity less the Coulomb repulsion, divided by the moving body's mass: both forces fall as
    // 1/r^2, so together they still give a Kepler orbit about a fixed centre. Charges of opposite
    // sign make mu larger.
    const Real mu = (gamma * m1 * m2 - kq * q1 * q2) / m1;
    // The orbit is reckoned from the centre, while the form's heights start at distance R2 from
    // it; hence r2 is added to the starting Y here and to Yk below.
    const KeplerOrbit orbit(mu, num(in, Ctl::Text9), num(in, Ctl::Text10) + r2, num(in, Ctl::Text7),
                            num(in, Ctl::Text8));
    const Real xk = num(in, Ctl::Text19), yk = num(in, Ctl::Text20) + r2;
    // Whether the end condition holds at time t. X and Y are compared strictly, the radius with
    // equality included, and the radius is also what an end condition not named here falls back
    // to.
    const auto met = [&](Real t) {
        Real x, y;
        orbit.position(t, x, y);
        switch (end) {
            case Ctl::Option12: return x > xk;
            case Ctl::Option15: return y < yk;
            default: return std::sqrt(x * x + y * y) <= r2;
        }
    };
    // Walks forward in steps of 1 until the condition holds, leaving the crossing between lo and
    // hi = lo + 1. The crossing has to come before 40000, where the walk stops.
    Real lo = 0, hi = 1;
    while (!met(hi) && hi < 40000) lo = hi++;
    // Bisection keeps the condition unmet at lo and met at hi. From a bracket of width 1 it takes
    // 34 halvings, as 2^-33 is still above 1e-10 and 2^-34 is below it.
    while (hi - lo > 1e-10L) {
        const Real mid = (lo + hi) / 2;
        (met(mid) ? hi : lo) = mid;
    }
    // The upper end is taken, so that the time lies on the side where the condition already holds.
    const Real tc = hi;
    // Gauss-Legendre, 5 points a panel, of T = m v^2 / 2.
    static constexpr Real kNodes[5] = {-0.9061798459386639928L, -0.5384693101056830910L, 0,
                                       0.5384693101056830910L, 0.9061798459386639928L};
    // The weights belong to the interval from -1 to 1 and sum to 2, which is why the sum is
    // multiplied by half the panel width at the end.
    static constexpr Real kWeights[5] = {0.2369268850561890875L, 0.4786286704993664680L, 0.5688888888888888889L,
                                         0.4786286704993664680L, 0.2369268850561890875L};
    const int n = 4000;
    const Real h = tc / n;
    Real intT = 0;
    // Panel p has its middle at h * p + h / 2, and the nodes reach h / 2 to either side of it.
    for (int p = 0; p < n; ++p)
        for (int i = 0; i < 5; ++i) intT += kWeights[i] * m1 * orbit.speed2(h * p + h / 2 * (1 + kNodes[i])) / 2;
    intT *= h / 2;
    // Energy is conserved, so the time integral of T + U is e0 * tc, and that of T - U is twice
    // the integral of T less this. With the integral of T at 3 and e0 * tc at -1, the entries are
    // 6, 7, 3 and -1.
    return {tc, 0, 0, 2 * intT, 2 * intT - e0 * tc, intT, e0 * tc};
}

// Builds the rows in printing order, free flights first. Each starts from a fresh copy of the
// preset, so no row inherits a change made for another.
std::vector<Case> setups(const FormInputs& preset, bool stiff) {
    std::vector<Case> out;
    const auto free = [&](const std::string& name, const char* dt, Ctl end, double vScale = 1) {
        Case s{name, preset};
        selectKind(s.in, 5);
        selectEnd(s.in, end);
        s.in.texts[index(Ctl::Text54)] = dt;
        // Changes the direction of launch as well as the speed: at 0.97 VX shrinks by 3% while VY
        // grows by about 1.5%, being divided by the square root of 0.97.
        if (vScale != 1) {
            set(s.in, Ctl::Text7, num(s.in, Ctl::Text7) * vScale);
            set(s.in, Ctl::Text8, num(s.in, Ctl::Text8) / std::sqrt(vScale));
        }
        out.push_back(s);
    };
    // The steps 0.5, 0.25, 0.125, 1 and 2 are exact in binary; 0.3, 0.1 and the smaller ones are
    // not, so rounding of the step itself is covered too.
    for (const char* dt : {"0,5", "0,25", "0,125", "1", "2", "0,3", "0,1", "0,02", "0,01", "0,001"})
        free(std::string("free Y<Yk dt ") + dt, dt, Ctl::Option15);
    for (const char* dt : {"0,5", "0,1", "0,02"}) free(std::string("free v*0,97 dt ") + dt, dt, Ctl::Option15, 0.97);
    for (const char* dt : {"0,5", "0,1"}) free(std::string("free X>Xk dt ") + dt, dt, Ctl::Option12);
    for (const char* dt : {"0,5", "0,1"}) free(std::string("free R<R2 dt ") + dt, dt, Ctl::Option20);

    const auto guided = [&](const std::string& name, int kind, double x4, bool along, const char* dt, Ctl end,
                            double c1 = 10, int ref = 256, bool presetArc = false) {
        Case s{name, preset};
        selectKind(s.in, kind);
        selectEnd(s.in, end);
        s.in.texts[index(Ctl::Text54)] = dt;
        set(s.in, Ctl::Text4, c1);
        set(s.in, Ctl::Text16, x4);
        // The form's fields must be complete by now, since guideInputs derives the launch along
        // the guide from them. Where it returns nothing, the row keeps the inputs set above.
        if (along) {
            PrincipleRow guide;
            guide.kind = kind == 4 ? TrajectoryKind::Arc : TrajectoryKind::Straight;
            guide.x4 = x4;
            if (const auto a = guideInputs(s.in, guide, std::nullopt)) s.in = *a;
        }
        s.arcAlongPreset = presetArc;
        s.refDivisor = ref;
        out.push_back(s);
    };
    // Only these rows pass presetArc, so they alone feed the third median of the summary; C1 and
    // the divisor are spelled out just to reach that last parameter.
    for (double x4 : {-300000.0, -150000.0, 0.0, 100000.0, 200000.0, 400000.0})
        guided("arc along X4 " + std::to_string(long(x4)) + " dt 0,5", 4, x4, true, "0,5", Ctl::Option15, 10, 256,
               true);
    for (double x4 : {-300000.0, 0.0, 400000.0})
        guided("arc along X4 " + std::to_string(long(x4)) + " dt 0,25", 4, x4, true, "0,25", Ctl::Option15);
    // Launched as the preset launches, not along the guide.
    for (double x4 : {-150000.0, 100000.0})
        guided("arc off X4 " + std::to_string(long(x4)) + " dt 0,5", 4, x4, false, "0,5", Ctl::Option15);
    guided("straight along dt 0,5", 1, 0, true, "0,5", Ctl::Option15);
    guided("straight off dt 0,5", 1, 0, false, "0,5", Ctl::Option15);
    guided("straight along C1 1 dt 0,5", 1, 0, true, "0,5", Ctl::Option15, 1);
    for (double c1 : {1.0, 100.0, 1000.0, 10000.0})
        guided("arc along X4 -150000 C1 " + std::to_string(long(c1)) + " dt 0,5", 4, -150000, true, "0,5",
               Ctl::Option15, c1);
    // The step is already small, so a divisor of 64 is used: the reference runs at 0.02 / 64 =
    // 0.0003125, still 16 times finer than the estimate's finest run.
    guided("arc along X4 -150000 C1 10000 dt 0,02", 4, -150000, true, "0,02", Ctl::Option15, 10000, 64);
    guided("arc along X4 100000 C1 1000 dt 0,1", 4, 100000, true, "0,1", Ctl::Option15, 1000, 64);
    for (const char* dt : {"0,1", "0,3"})
        guided(std::string("arc along X4 -150000 dt ") + dt, 4, -150000, true, dt, Ctl::Option15);
    for (double x4 : {-150000.0, 100000.0})
        guided("arc along X4 " + std::to_string(long(x4)) + " X>Xk dt 0,5", 4, x4, true, "0,5", Ctl::Option12);
    if (stiff) {
        // The same-energy family's guides at C1 = 1E4 at four times their
        // chosen step, against a run at half the estimate's finest: the
        // contact's rounding-kicked swing shows one level below.
        guided("stiff arc along X4 200000 C1 10000 dt 0,0009765625", 4, 200000, true, "0,0009765625",
               Ctl::Option15, 10000, 8);
        guided("stiff straight along C1 10000 dt 0,000244140625", 1, 0, true, "0,000244140625", Ctl::Option15,
               10000, 8);
    }
    return out;
}

// The switch has no default, so that a compiler can warn when a new enumerator is left out; the
// empty text serves only a value outside the enumeration.
const char* status(Divergence d) {
    switch (d) {
        case Divergence::None: return "converges";
        case Divergence::RunFailed: return "run failed";
        case Divergence::EnergyBroken: return "energy broken";
        case Divergence::NotShrinking: return "not shrinking";
        case Divergence::TooFast: return "too fast";
    }
    return "";
}

}  // namespace
}  // namespace motus::bench

namespace motus::bench {
namespace {

// The family at C1 = 1E4 (the contact unstable at the form's step): each
// row done is checked against a run of its own inputs at half its step.
int stiffFamily(const FormInputs& preset, bool levels) {
    // The rows are later rebuilt from this same form, so C1 has to be changed in it before the
    // comparison and not only in the runs.
    FormInputs form = preset;
    set(form, Ctl::Text4, 10000);
    PrinciplesSetup setup;
    setup.x4From = -300000;
    setup.x4To = 200000;
    setup.count = 2;
    const PrinciplesResult r = comparePrinciples(form, setup, {}, {}, 4);
    if (levels) {
        // Each guide's R^2 at the crossing at 16, 8, ... 1/4 times the row's
        // step: how its differences shrink from level to level.
        for (const PrincipleRow& row : r.rows) {
            // A free row has no guide to deviate from, and a row not done has no step to scale.
            if (!row.done() || row.kind == TrajectoryKind::Free) continue;
            std::optional<FormInputs> in = guideInputs(form, row, std::nullopt);
            if (!in) continue;
            std::vector<std::future<AccuracyRun>> runs;
            for (int k = 4; k >= -2; --k) {
                FormInputs at = *in;
                at.texts[index(Ctl::Text54)] = exactText(std::ldexp(row.step, k), at.separator);
                // Run 0 takes the step as entered, without division. The inputs are captured by
                // copy because at is gone after this pass of the loop while the thread still uses
                // them.
                runs.push_back(std::async(std::launch::async, [at] { return accuracyRun(at, 0); }));
            }
            std::printf("%s %.0f, the row's step %.6g:\n", guideKindName(row.kind), row.x4, row.step);
            // NaN marks that there is no coarser level yet: the first line has neither difference
            // nor ratio, and the second has a difference but still no ratio.
            double before = std::numeric_limits<double>::quiet_NaN(), diff = before;
            for (int k = 4; k >= -2; --k) {
                // The runs were queued from k = 4 downwards, so 4 - k finds them again: k = 4 is
                // element 0 and k = -2 element 6.
                const AccuracyRun a = runs[4 - k].get();
                const double v = a.atCrossing ? (*a.atCrossing)[static_cast<int>(Result::R2)] : before;
                const double d = v - before;
                // The ratio is the previous difference over this one. Differences of 8e-6 and then
                // 2e-6 give 4, which is what an error of second order in the step shows on
                // halving.
                std::printf("  step x2^%-3d R2 %.17g  diff %.3g  ratio %.3g  TmU %.17g\n", k, v, d, diff / d,
                            a.atCrossing ? (*a.atCrossing)[static_cast<int>(Result::TmU)] : 0.0);
                before = v;
                diff = d;
            }
        }
        return 0;
    }
    for (const PrincipleRow& row : r.rows) {
        // Printed for rows not done as well, so that their message is seen before they are
        // skipped.
        std::printf("%s %.0f: %s %s step %.6g\n", guideKindName(row.kind), row.x4, row.done() ? "done" : "not done",
                    row.message.c_str(), row.step);
        if (!row.done() || row.kind == TrajectoryKind::Free) continue;
        std::optional<FormInputs> in = guideInputs(form, row, std::nullopt);
        if (!in) continue;
        // The halved step goes into the form's own field and the run is then number 0, so this
        // makes one run at half the step and no estimate.
        in->texts[index(Ctl::Text54)] = exactText(row.step / 2, in->separator);
        const AccuracyRun fine = accuracyRun(*in, 0);
        if (!fine.atCrossing) {
            std::printf("  the run at half the step did not cross: %s\n", fine.message.c_str());
            continue;
        }
        // Translates the row's order of quantities into that of Result, which also holds R * S.
        // The list must keep the order of row.values, or unlike quantities would be compared.
        const Result of[] = {Result::Time, Result::mV, Result::TmU, Result::T, Result::TpU, Result::R2};
        for (int q = 0; q < 6; ++q) {
            const double v = row.values[q], f = (*fine.atCrossing)[static_cast<int>(of[q])];
            const double err = row.errors[q].value_or(std::numeric_limits<double>::quiet_NaN());
            // OUTSIDE needs a converging quantity that is off by more than its error bar. A
            // missing error is NaN here, and no comparison with NaN holds, so it never raises the
            // mark.
            std::printf("  %-5s %.17g ± %.3g, at half the step %.17g: off %.3g%s%s\n", quantityKey(static_cast<PrincipleQuantity>(q)),
                        v, err, f, std::fabs(v - f), row.converges[q] ? "" : " (не сходится)",
                        row.converges[q] && std::fabs(v - f) > err ? "  OUTSIDE" : "");
        }
    }
    return 0;
}

}  // namespace
}  // namespace motus::bench

int main(int argc, char** argv) {
    using namespace motus;
    using namespace motus::bench;
    // --brief counts only as the first argument and --with-stiff only as the last, so the two
    // combine in that order; the --stiff modes below replace the table altogether.
    const bool brief = argc > 1 && std::strcmp(argv[1], "--brief") == 0;
    const bool stiffRows = argc > 1 && std::strcmp(argv[argc - 1], "--with-stiff") == 0;
    const FormInputs preset = presetInputs();
    if (argc > 1 && std::strcmp(argv[1], "--stiff-family") == 0) return stiffFamily(preset, false);
    if (argc > 1 && std::strcmp(argv[1], "--stiff-levels") == 0) return stiffFamily(preset, true);
    int rows = 0, converging = 0, flattering = 0;
    std::vector<double> guidedRatios, presetArcRatios, freeRatios;
    double worstFlattery = 0;
    for (const Case& s : setups(preset, stiffRows)) {
        const int kind = trajectoryKind(s.in.selected);
        const int refRun = static_cast<int>(std::log2(s.refDivisor));
        std::future<AccuracyRun> ref;
        // Started before the estimate so that the long reference run overlaps it. The captured
        // references stay valid because get() is called within the same pass of the loop.
        if (kind != 5) ref = std::async(std::launch::async, [&] { return accuracyRun(s.in, refRun); });
        const AccuracyEstimate e = estimateAccuracy(s.in);
        std::array<long double, kResultCount> truth{};
        bool haveTruth = false;
        if (kind == 5) {
            const Ctl end = s.in.selected[index(Ctl::Option12)]   ? Ctl::Option12
                            : s.in.selected[index(Ctl::Option15)] ? Ctl::Option15
                                                                  : Ctl::Option20;
            // The exact orbit takes its energy from the finest run's start. If that run failed,
            // the values are not used as truth.
            truth = keplerValues(s.in, end, e.runs[2].energyStart);
            haveTruth = e.runs[2].ok;
        } else {
            const AccuracyRun r = ref.get();
            // A reference that never crossed has nothing to compare with, and its row is reported
            // without being counted.
            if (r.ok && r.atCrossing) {
                for (int i = 0; i < kResultCount; ++i) truth[i] = (*r.atCrossing)[i];
                haveTruth = true;
            }
        }
        if (!brief && kind == 5)
            std::printf("kepler: %.17Lg %.17Lg %.17Lg %.17Lg %.17Lg\n", truth[0], truth[3], truth[4], truth[5], truth[6]);
        std::printf("%s: runs %s/%s/%s steps %llu\n", s.name.c_str(), e.runs[0].ok ? "ok" : "failed",
                    e.runs[1].ok ? "ok" : "failed", e.runs[2].ok ? "ok" : "failed", e.runs[2].steps);
        if (!haveTruth || !e.runs[2].atCrossing) {
            std::printf("  no reference or no crossing: %s\n", e.runs[2].message.c_str());
            continue;
        }
        // R * S carries the factor Dt: compared per unit step at the crossing,
        // as the step choice compares it; its frozen value is left out.
        const std::array<AccuracyRow, kResultCount> compared = comparedRows(e);
        // runs[2].dt is Dt / 4, so multiplying by 4 restores Dt: for Dt = 0.5 the reference step
        // is 0.125 / 256 * 4 = 0.001953125. A free flight needs no step here, as its R * S is
        // skipped.
        const double refDt = kind == 5 ? 1 : e.runs[2].dt / s.refDivisor * 4;
        // The first pass takes the values at the end of the last step, the second those at the
        // crossing; both are held against the same truth, the one at the crossing.
        for (int at = 0; at < 2; ++at) {
            const auto& table = at ? compared : e.rows;
            for (int i = 0; i < kResultCount; ++i) {
                const bool rs = i == static_cast<int>(Result::RS);
                // R * S and R^2 measure the departure from a guide, and a free flight has only
                // placeholder zeros for them.
                if (kind == 5 && (i == 1 || i == 2)) continue;
                if (rs && !at) continue;
                const AccuracyRow& row = table[i];
                double v = at ? (*e.runs[2].atCrossing)[i] : e.runs[2].values[i];
                long double t = truth[i];
                if (rs) {
                    v /= e.runs[2].dt;
                    t /= refDt;
                }
                // The difference is taken in long double before narrowing, so that the truth's
                // extra digits are not lost first.
                const double real = static_cast<double>(std::fabs(v - t));
                ++rows;
                const bool conv = row.converges() && row.error;
                // A real error of 3e-9 against a shown 2e-9 gives 1.5. With no usable or a zero
                // shown error the ratio is infinite, unless the real error is zero too.
                double ratio = conv && *row.error > 0 ? real / *row.error : (real > 0 ? std::numeric_limits<double>::infinity() : 0);
                if (conv) {
                    ++converging;
                    // Strictly greater: an error bar that equals the real error does not flatter.
                    if (real > *row.error) {
                        ++flattering;
                        worstFlattery = std::max(worstFlattery, ratio);
                    }
                    if (at) {
                        if (kind == 5)
                            freeRatios.push_back(ratio);
                        else
                            guidedRatios.push_back(ratio);
                        // These ratios are in guidedRatios as well; the third median is a subset
                        // of the second, not a separate group.
                        if (s.arcAlongPreset) presetArcRatios.push_back(ratio);
                    }
                }
                // In brief form only flattering rows are printed, though the line naming each
                // set-up above still appears.
                if (!brief || (conv && real > *row.error))
                    std::printf("  %-10s %-5s %-13s value %.17g shown %.3g real %.3g real/shown %.3g order %.3g%s\n",
                                at ? "crossing" : "step end", resultName(static_cast<Result>(i)), status(row.divergence),
                                v, row.error.value_or(std::numeric_limits<double>::quiet_NaN()), real, ratio,
                                row.order.value_or(std::numeric_limits<double>::quiet_NaN()),
                                conv && real > *row.error ? "  FLATTERS" : "");
            }
        }
    }
    // Takes its own copy to sort, leaving the caller's order alone. For an even count it gives the
    // upper of the two middle values: of 1, 2, 3, 4 it returns 3.
    const auto median = [](std::vector<double> v) {
        if (v.empty()) return std::numeric_limits<double>::quiet_NaN();
        std::sort(v.begin(), v.end());
        return v[v.size() / 2];
    };
    std::printf("\nrows %d, converging %d, flattering %d (worst real/shown %.3g)\n", rows, converging, flattering,
                worstFlattery);
    std::printf("median real/shown at the crossing: free %.3g, guided %.3g, the preset's arcs launched along %.3g\n",
                median(freeRatios), median(guidedRatios), median(presetArcRatios));
    // The status does not depend on how many rows flatter; the outcome is in the printed summary.
    return 0;
}
