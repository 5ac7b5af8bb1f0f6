// The family of guides compared by the principles: each guide a task on a
// pool of threads; a task chooses its step by halving. For the same time the
// first levels at the form's speed tell the level expected to meet the
// tolerance; the task finds its start speed by bracketing at a coarse step,
// corrects it by the time's offset at that level, and halves the step on at
// that speed. Every run
// of every task takes a slot of the family's, as many as the threads: the
// runs, not the tasks, are the grain that keeps the cores busy.
#include "studies/principles.h"

#include <algorithm>
#include <atomic>
#include <charconv>
#include <cmath>
#include <future>
#include <limits>
#include <mutex>
#include <numbers>
#include <thread>

#include "model/experiment.h"
#include "model/fault.h"
#include "model/number_text.h"
#include "model/trajectory_kind.h"
#include "studies/processors.h"
#include "model/run_warnings.h"
#include "model/translate.h"

namespace motus {

const char* principleName(Principle p) { return p == Principle::SameTime ? "time" : "energy"; }

const char* guideKindName(GuideKind k) {
    switch (k) {
        case GuideKind::Arc: return "arc";
        case GuideKind::Straight: return "straight";
        case GuideKind::Free: return "free";
    }
    return "";
}

const char* quantityKey(PrincipleQuantity q) {
    static constexpr const char* kKeys[kQuantityCount] = {"time", "mV", "TmU", "T", "TpU", "R2", "v0"};
    return kKeys[static_cast<int>(q)];
}

const char* quantityUnit(PrincipleQuantity q) {
    static constexpr const char* kUnits[kQuantityCount] = {
        MOTUS_TR_NOOP("Principles", "с"),    MOTUS_TR_NOOP("Principles", "кг·м²/с"), MOTUS_TR_NOOP("Principles", "Дж·с"),
        MOTUS_TR_NOOP("Principles", "Дж·с"), MOTUS_TR_NOOP("Principles", "Дж·с"),    MOTUS_TR_NOOP("Principles", "Н²·с/кг"),
        MOTUS_TR_NOOP("Principles", "м/с")};
    return kUnits[static_cast<int>(q)];
}

PrincipleQuantity principleQuantity(Principle p) {
    return p == Principle::SameTime ? PrincipleQuantity::TmU : PrincipleQuantity::mV;
}

PrincipleQuantity shownQuantity(const PrinciplesSetup& s) {
    if (s.quantity && *s.quantity >= 0 && *s.quantity < kQuantityCount) return static_cast<PrincipleQuantity>(*s.quantity);
    return principleQuantity(s.principle);
}

double arcX4(const PrinciplesSetup& s, int i) {
    if (s.count <= 1) return s.x4From;
    if (i == s.count - 1) return s.x4To;
    return s.x4From + (s.x4To - s.x4From) * i / (s.count - 1);
}

std::vector<PrincipleRow> principleGuides(const PrinciplesSetup& setup) {
    std::vector<PrincipleRow> rows(static_cast<std::size_t>(std::max(0, setup.count)) + 2);
    for (int i = 0; i < setup.count; ++i) rows[static_cast<std::size_t>(i)].x4 = arcX4(setup, i);
    rows[rows.size() - 2].kind = GuideKind::Straight;
    rows.back().kind = GuideKind::Free;
    return rows;
}

namespace {

// The trajectory kind a member of the family runs as.
int trajectoryKindOf(GuideKind k) { return k == GuideKind::Arc ? 4 : k == GuideKind::Straight ? 1 : 5; }

void selectKind(FormInputs& in, GuideKind k) {
    for (int kind : kTrajectoryKinds) in.selected[index(kindOption(kind))] = kind == trajectoryKindOf(k);
}

}  // namespace

std::optional<FormInputs> guideInputs(const FormInputs& form, const PrincipleRow& guide, std::optional<double> speed,
                                      std::string* why) {
    FormInputs in = form;
    selectKind(in, guide.kind);
    if (guide.kind == GuideKind::Arc) in.texts[index(Ctl::Text16)] = exactText(guide.x4, in.separator);
    if (guide.kind == GuideKind::Free) return in;
    InputsWindow win(in);
    Experiment e(win);
    e.load();
    // The family's runs take the full-precision pi; so does their start direction.
    e.st.Pi = std::numbers::pi;
    const int kind = trajectoryKindOf(guide.kind);
    try {
        if (!e.ComputeGuideGeometry()) {
            if (why) *why = win.firstMessage();
            return std::nullopt;
        }
        const double a = *guideStartDirection(e.st, kind, selectedEndCondition(win));
        const double v = speed ? *speed : e.st.V0;
        in.texts[index(Ctl::Text7)] = exactText(std::cos(a) * v, in.separator);
        in.texts[index(Ctl::Text8)] = exactText(std::sin(a) * v, in.separator);
    } catch (const Fault&) {
        if (why) *why = MOTUS_TR_NOOP("Principles", "неверные входные данные");
        return std::nullopt;
    }
    return in;
}

namespace {

constexpr Result kResultOf[kQuantityCount - 1] = {Result::Time, Result::mV, Result::TmU,
                                                  Result::T,    Result::TpU, Result::R2};

// A family's run of many steps: far below what a choice of the step needs
// on the preset (3E+6 steps), so that a guide that cannot converge ends.
constexpr unsigned long long kFamilyStepCap = 16'000'000;

// The row's values and errors from the estimate whose finest run is the last.
// A row is done only when every run of its estimate reached the crossing
// with its energy balance whole: a run that failed or blew up may still
// "arrive" at any time with any value, and gives no error to show.
bool fillRow(PrincipleRow& row, const AccuracyEstimate& e) {
    const AccuracyRun& fine = e.runs[2];
    const auto fail = [&](std::string why) {
        row.status = PrincipleRow::Status::Failed;
        row.message = std::move(why);
        return false;
    };
    const auto unfinished = [&](const AccuracyRun& r) {
        return fail(r.message.empty() ? MOTUS_TR_NOOP("Principles", "прогон не дошёл до конечного условия") : r.message);
    };
    // The finest run's reason first: it is the row's.
    if (!fine.ok || !fine.atCrossing) return unfinished(fine);
    for (const AccuracyRun& r : e.runs)
        if (!r.ok || !r.atCrossing) return unfinished(r);
    if (e.energyBroken) return fail(MOTUS_TR_NOOP("Principles", "баланс энергии нарушен: расчёт разошёлся"));
    for (int q = 0; q < kQuantityCount - 1; ++q) {
        const int r = static_cast<int>(kResultOf[q]);
        row.values[q] = (*fine.atCrossing)[r];
        row.errors[q] = e.atCrossing[r].error;
        row.converges[q] = e.atCrossing[r].converges();
    }
    row.apex = fine.apex;
    row.step = fine.dt;
    row.steps = fine.steps;
    row.energyDrift = fine.energyWorst;
    row.energyStart = fine.energyStart;
    row.endX = fine.endX;
    row.endY = fine.endY;
    row.status = PrincipleRow::Status::Done;
    return true;
}

struct Ends {
    double xn = 0, yn = 0, xk = 0, yk = 0;
    double start = 0;  // the start's height above source 2's surface
};

Ends endsOf(const FormInputs& in) {
    const auto num = [&](Ctl c) {
        const ParsedNumber p = parseNumber(in.texts[index(c)]);
        return p.status == ParseStatus::Ok ? p.value : 0.0;
    };
    Ends e{num(Ctl::Text9), num(Ctl::Text10), num(Ctl::Text19), num(Ctl::Text20)};
    const double r2 = num(Ctl::Text13) * std::pow(10.0, num(Ctl::Text23));
    e.start = std::hypot(e.xn, e.yn + r2) - r2;
    return e;
}

}  // namespace

std::optional<double> missedEnd(const FormInputs& form, const PrincipleRow& row) {
    if (row.kind != GuideKind::Free || !row.done()) return std::nullopt;
    const Ends e = endsOf(form);
    const double miss = std::hypot(row.endX - e.xk, row.endY - e.yk);
    if (!(miss > kPathEndShare * std::hypot(e.xk - e.xn, e.yk - e.yn))) return std::nullopt;
    return miss;
}

namespace {

// One family's work, shared by its tasks.
class Family {
public:
    Family(const FormInputs& form, const PrinciplesSetup& setup, std::stop_token stop,
           const std::function<void(std::size_t, const PrincipleRow&)>& onRow, unsigned slots)
        : form_(form), setup_(setup), stop_(std::move(stop)), onRow_(onRow), slots_(slots), rows_(principleGuides(setup)),
          ends_(endsOf(form)), target_(targetPromise_.get_future().share()) {}

    std::size_t size() const { return rows_.size(); }
    std::vector<PrincipleRow> take() { return std::move(rows_); }

    void run(std::size_t i) {
        PrincipleRow& row = rows_[i];
        if (row.kind == GuideKind::Free)
            runFree(row);
        else if (setup_.principle == Principle::SameEnergy)
            runEnergy(row);
        else
            runTime(row);
        if (stop_.stop_requested() && !row.done()) row.status = PrincipleRow::Status::Cancelled;
        // The runs see the step ends only: a path that never rises is highest at its start.
        if (row.done()) row.apex = std::max(row.apex, ends_.start);
        const std::lock_guard lock(mutex_);
        if (onRow_) onRow_(i, row);
    }

private:
    // The step chosen to the tolerance for these inputs; the row filled from
    // its estimate.
    std::optional<StepChoice> choose(PrincipleRow& row, const FormInputs& in, int* expected = nullptr) {
        StepChoice c = chooseStep(in, setup_.tolerance, stop_, {}, kFamilyStepCap, &slots_, expected);
        if (c.cancelled) return std::nullopt;
        if (!fillRow(row, c.estimate)) {
            // The choice's own reason names the step it stopped at.
            if (!c.reason.empty() && !c.reached) row.message = c.reason;
            return std::nullopt;
        }
        row.stepReached = c.reached;
        return c;
    }

    void runFree(PrincipleRow& row) {
        FormInputs in = form_;
        selectKind(in, GuideKind::Free);
        const auto c = choose(row, in);
        if (c) {
            const ParsedNumber vx = parseNumber(in.texts[index(Ctl::Text7)]);
            const ParsedNumber vy = parseNumber(in.texts[index(Ctl::Text8)]);
            row.values[static_cast<int>(PrincipleQuantity::V0)] = std::sqrt(vx.value * vx.value + vy.value * vy.value);
            row.errors[static_cast<int>(PrincipleQuantity::V0)] = 0;
            row.converges[static_cast<int>(PrincipleQuantity::V0)] = true;
        }
        Target t;
        if (c) t = {row.values[0], row.errors[0].value_or(0), row.step};
        targetPromise_.set_value(t);
    }

    bool prepared(PrincipleRow& row, std::optional<double> speed, FormInputs& out) {
        std::string why;
        auto in = guideInputs(form_, row, speed, &why);
        if (!in) {
            row.status = PrincipleRow::Status::Failed;
            row.message = why;
            return false;
        }
        out = std::move(*in);
        return true;
    }

    static double speedOf(const FormInputs& in) {
        const double vx = parseNumber(in.texts[index(Ctl::Text7)]).value;
        const double vy = parseNumber(in.texts[index(Ctl::Text8)]).value;
        return std::sqrt(vx * vx + vy * vy);
    }

    void runEnergy(PrincipleRow& row) {
        FormInputs in;
        if (!prepared(row, std::nullopt, in)) return;
        if (!choose(row, in)) return;
        row.values[static_cast<int>(PrincipleQuantity::V0)] = speedOf(in);
        row.errors[static_cast<int>(PrincipleQuantity::V0)] = 0;
        row.converges[static_cast<int>(PrincipleQuantity::V0)] = true;
    }

    struct Target {
        double time = 0, error = 0, step = 0;
    };

    // The travel time at the crossing of one run with the speed v, at the
    // inputs' Dt; infinite when the body does not reach the end point in
    // twice the target time. Its chain waits for it: it goes in the slots'
    // line at the chain's rank.
    double travelTime(const FormInputs& base, double v, double target, double rank,
                      PrincipleRow& row, bool& ok) {
        FormInputs in;
        ok = prepared(row, v, in);
        if (!ok) return 0;
        in.texts[index(Ctl::Text54)] = base.texts[index(Ctl::Text54)];
        const double h = parseNumber(base.texts[index(Ctl::Text54)]).value;
        const auto cap = static_cast<unsigned long long>(2 * target / h) + 16;
        const AccuracyRun r = accuracyRun(in, 0, stop_, {}, cap, &slots_, rank);
        if (r.stopped) {
            ok = false;
            return 0;
        }
        constexpr double inf = std::numeric_limits<double>::infinity();
        if (!r.ok || !r.atCrossing) return inf;
        // The body turned back and met the end condition on the far side.
        const double chord = std::hypot(ends_.xk - ends_.xn, ends_.yk - ends_.yn);
        if (std::hypot(r.endX - ends_.xk, r.endY - ends_.yk) > 0.1 * chord) return inf;
        return (*r.atCrossing)[0];
    }

    // The form's step, halved until the contact's oscillation is resolved
    // (omega dt at most 0,3, omega = sqrt(C1 / m1)): beyond it a run may blow
    // up and "arrive" at any time. It does not wait for the step choice.
    static std::string coarseStep(const FormInputs& in) {
        const auto num = [&](Ctl c) { return parseNumber(in.texts[index(c)]).value; };
        const double m1 = num(Ctl::Text1) * std::pow(10.0, num(Ctl::Text21));
        const double omega = std::sqrt(num(Ctl::Text4) / m1);
        double step = num(Ctl::Text54);
        for (int n = 0; n < 30 && omega * step > kContactResolvedLimit; ++n) step /= 2;
        return exactText(step, in.separator);
    }

    // time(v) - target at several speeds at once, each on a thread of its own.
    template <std::size_t N>
    std::array<double, N> probes(const FormInputs& base, const std::array<double, N>& speeds, double target,
                                 double rank, PrincipleRow& row, bool& ok) {
        std::array<double, N> out{};
        // Each probe on a copy of the row: the guide it builds, and its failure.
        std::array<PrincipleRow, N> rows;
        rows.fill(row);
        std::array<bool, N> oks{};
        {
            std::array<std::jthread, N> threads;
            for (std::size_t i = 0; i < N; ++i)
                threads[i] = std::jthread([&, i] {
                    bool k = true;
                    out[i] = travelTime(base, speeds[i], target, rank, rows[i], k) - target;
                    oks[i] = k;
                });
        }
        for (std::size_t i = 0; i < N; ++i)
            if (!oks[i]) {
                ok = false;
                if (rows[i].status == PrincipleRow::Status::Failed) {
                    row.status = rows[i].status;
                    row.message = rows[i].message;
                }
            }
        return out;
    }

    // The travel time well inside 1E-6 s of the free path's.
    static constexpr double kTimeTolerance = 1e-8;

    // A speed of the bracketing and its time less the target's.
    struct Tried {
        double speed = 0, f = 0;
    };
    // The root found: its speed, its f, and the slope of f there from the
    // last two speeds tried.
    struct Root {
        double speed = 0, f = 0, slope = 0;
    };

    // The speed whose travel time at the base's step is the target's, by
    // bracketing: bisection while an end is infinite, then false position
    // with the Illinois weight. Empty (the row Unreachable) when none is.
    // near is told the first speed tried whose time is within kNear of the
    // target's.
    std::optional<Root> rootSpeed(const FormInputs& base, double start, double target, double rank,
                                  PrincipleRow& row, bool& ok, const std::function<void(const Tried&)>& near) {
        Tried last, before;
        int finite = 0;
        bool told = false;
        const auto seen = [&](double v, double fv) {
            if (!std::isfinite(fv)) return;
            ++finite;
            before = last;
            last = {v, fv};
            if (!told && std::fabs(fv) <= kNear * target) {
                told = true;
                near(last);
            }
        };
        // f(v) = time(v) - target falls as v grows: on a rigid guide the speed
        // at every point grows with the start speed.
        const auto f = [&](double v) {
            const double fv = travelTime(base, v, target, rank, row, ok) - target;
            if (ok) seen(v, fv);
            return fv;
        };
        // The family's speeds lie within a factor of a few of the form's:
        // these five at once bracket most of them in the time of one run.
        const std::array<double, 5> speeds{start / 8, start / 4, start / 2, start, 2 * start};
        const std::array<double, 5> fs = probes(base, speeds, target, rank, row, ok);
        if (!ok) return std::nullopt;
        for (std::size_t i = 0; i < speeds.size(); ++i) seen(speeds[i], fs[i]);
        std::size_t first = 0;
        while (first < speeds.size() && fs[first] > 0) ++first;
        double lo = 0, flo = 0, hi = speeds.back(), fhi = fs.back();
        if (first == speeds.size()) {
            // Faster still: doubling.
            for (int n = 0; ok && fhi > 0 && n < 40; ++n) {
                lo = hi;
                flo = fhi;
                hi *= 2;
                fhi = f(hi);
            }
            if (!ok) return std::nullopt;
            if (fhi > 0) {
                row.status = PrincipleRow::Status::Unreachable;
                return std::nullopt;
            }
        } else if (first > 0) {
            lo = speeds[first - 1];
            flo = fs[first - 1];
            hi = speeds[first];
            fhi = fs[first];
        } else {
            // From rest, which a guide faster than the free flight even so
            // cannot beat.
            hi = speeds[0];
            fhi = fs[0];
            flo = f(lo);
            if (!ok) return std::nullopt;
            if (flo <= 0) {
                row.status = PrincipleRow::Status::Unreachable;
                return std::nullopt;
            }
        }
        // The false position on the target's share of the time, target / time
        // - 1, rather than on the time: on a guide without a field it is
        // linear in the start speed (time = length / v), and a field bends it
        // little, so each run lands near the root.
        const auto share = [&](double fv) { return target / (target + fv) - 1; };
        double glo = std::isfinite(flo) ? share(flo) : 0, ghi = share(fhi);
        double v = hi, fv = fhi;
        int side = 0;
        for (int n = 0; n < 200 && std::fabs(fv) > kTimeTolerance; ++n) {
            v = std::isfinite(flo) ? (lo * ghi - hi * glo) / (ghi - glo) : lo + (hi - lo) / 2;
            if (!(v > lo && v < hi)) v = lo + (hi - lo) / 2;
            if (v <= lo || v >= hi) break;
            fv = f(v);
            if (!ok) return std::nullopt;
            if (fv > 0) {
                lo = v;
                flo = fv;
                glo = share(fv);
                if (side == -1) ghi /= 2;
                side = -1;
            } else {
                hi = v;
                fhi = fv;
                ghi = share(fv);
                if (side == +1 && std::isfinite(flo)) glo /= 2;
                side = +1;
            }
        }
        const bool two = finite >= 2 && before.speed != last.speed;
        return Root{v, fv, two ? (last.f - before.f) / (last.speed - before.speed) : 0};
    }

    // Within this share of the target, the difference between the times at
    // two steps hardly changes with the speed (on the preset, by at most
    // 3E-10 s of a difference of 4E-9 to 2.4E-8 s).
    static constexpr double kNear = 1e-3;

    // The row at the speed found, its step chosen from base's Dt (4 h of
    // the level expected) on. At 4 h the time differs from the coarse
    // step's a little (some 1E-8 s on the preset): offset, that difference
    // measured at a speed near the root, corrected by one secant step from
    // the speed found, leaves far less than the tolerance. The step is then
    // halved at that speed until the tolerance is met, and the level that
    // meets it is the row's estimate. Its finest run checks the time; a miss
    // takes another secant step and an estimate at the same step.
    void settle(PrincipleRow& row, const FormInputs& base, const Root& found, double offset, const Target& target) {
        double v = found.speed;
        const double slope = found.slope;
        const double mismatch = found.f + offset;
        if (slope < 0 && std::fabs(mismatch) > kTimeTolerance / 4) v -= mismatch / slope;
        FormInputs at;
        if (!prepared(row, v, at)) return;
        at.texts[index(Ctl::Text54)] = base.texts[index(Ctl::Text54)];
        const auto c = choose(row, at);
        if (!c) return;
        for (int n = 0;; ++n) {
            row.timeMismatch = row.values[0] - target.time;
            constexpr int kV = static_cast<int>(PrincipleQuantity::V0);
            row.values[kV] = speedOf(at);
            row.converges[kV] = row.converges[0];
            if (slope < 0 && row.errors[0])
                row.errors[kV] = (*row.errors[0] + target.error + std::fabs(row.timeMismatch)) / -slope;
            if (std::fabs(row.timeMismatch) <= kTimeTolerance || n == 4 || !(slope < 0)) return;
            v -= row.timeMismatch / slope;
            if (!prepared(row, v, at)) return;
            at.texts[index(Ctl::Text54)] = c->estimate.runs[0].step;
            const AccuracyEstimate e = estimateAccuracy(at, stop_, {}, kFamilyStepCap, &slots_);
            if (e.cancelled || !fillRow(row, e)) return;
            row.stepReached = worstRelativeError(e) <= setup_.tolerance;
        }
    }

    void runTime(PrincipleRow& row) {
        FormInputs in;
        if (!prepared(row, std::nullopt, in)) return;
        const PrincipleRow start = row;
        // The first levels of the step choice at the form's speed tell the
        // level expected to meet the tolerance (the error shrinks by about
        // the same factor each level): the step the speed is settled at, and
        // how long the chain's last run is.
        int expected = -1;
        const auto c = choose(row, in, &expected);
        if (!c) return;
        const Target target = target_.get();
        if (target.step == 0) {
            row.status = PrincipleRow::Status::Failed;
            row.message = MOTUS_TR_NOOP("Principles", "свободный полёт не дошёл до конечного условия");
            return;
        }
        row = start;
        const std::string& typed = in.texts[index(Ctl::Text54)];
        const FormInputs settled = withStep(in, expected < 0 ? c->estimate.runs[0].step
                                                             : dividedStepText(typed, 1 << expected, in.separator));
        // expected may be as large as the choice's 30 halvings.
        const double h = expected < 0 ? c->step : std::ldexp(parseNumber(typed).value, -(expected + 2));
        // The speed's runs go ahead of the final runs at h: what the chain has
        // left is about twice its final run.
        const double rank = h / 2;
        // The speed bracketed at a coarse step of the form's own, where a run
        // costs a fraction; at the first speed near the root, one run at the
        // settled step measures the offset of its time while the bracketing
        // goes on.
        double offset = 0;
        const auto offsetAt = [&](const Tried& near) {
            bool ok = true;
            PrincipleRow probe = start;
            const double f = travelTime(settled, near.speed, target.time, rank, probe, ok) - target.time;
            if (ok && std::isfinite(f)) offset = f - near.f;
        };
        std::jthread offsetRun;
        FormInputs coarse = in;
        coarse.texts[index(Ctl::Text54)] = coarseStep(in);
        bool ok = true;
        const std::optional<Root> found =
            rootSpeed(coarse, speedOf(in), target.time, rank, row, ok,
                      [&](const Tried& near) { offsetRun = std::jthread([&offsetAt, near] { offsetAt(near); }); });
        if (offsetRun.joinable()) offsetRun.join();
        if (!found) return;
        settle(row, settled, *found, offset, target);
    }

    static FormInputs withStep(const FormInputs& in, const std::string& step) {
        FormInputs out = in;
        out.texts[index(Ctl::Text54)] = step;
        return out;
    }

    const FormInputs& form_;
    const PrinciplesSetup& setup_;
    std::stop_token stop_;
    const std::function<void(std::size_t, const PrincipleRow&)>& onRow_;
    // Every run of every guide takes one of these: the chains' own threads
    // mostly wait, and the runs under way are as many as the cores.
    RunSlots slots_;
    std::vector<PrincipleRow> rows_;
    Ends ends_;
    std::promise<Target> targetPromise_;
    std::shared_future<Target> target_;
    std::mutex mutex_;
};

}  // namespace

PrinciplesResult comparePrinciples(const FormInputs& form, const PrinciplesSetup& setup, std::stop_token stop,
                                   const std::function<void(std::size_t, const PrincipleRow&)>& onRow,
                                   unsigned threads) {
    PrinciplesResult out;
    out.setup = setup;
    if (threads == 0) threads = usableProcessors();
    Family family(form, setup, stop, onRow, threads);
    // The free path first: the same-time guides wait for its travel time.
    std::vector<std::size_t> order;
    order.push_back(family.size() - 1);
    for (std::size_t i = 0; i + 1 < family.size(); ++i) order.push_back(i);
    // As many chains as slots under way: while one waits for its runs, the
    // others' runs fill the slots, and the last chains' runs fill all.
    threads = static_cast<unsigned>(std::min<std::size_t>(threads, order.size()));
    std::atomic<std::size_t> next{0};
    {
        std::vector<std::jthread> pool;
        for (unsigned t = 0; t < threads; ++t)
            pool.emplace_back([&] {
                for (std::size_t n; (n = next.fetch_add(1)) < order.size();) family.run(order[n]);
            });
    }
    out.rows = family.take();
    out.cancelled = stop.stop_requested();
    return out;
}

const char* principleStatusText(const PrincipleRow& row) {
    switch (row.status) {
        case PrincipleRow::Status::Pending: return "";
        case PrincipleRow::Status::Done: return "";
        case PrincipleRow::Status::Unreachable: return MOTUS_TR_NOOP("Principles", "недостижимо");
        case PrincipleRow::Status::Failed: return MOTUS_TR_NOOP("Principles", "ошибка");
        case PrincipleRow::Status::Cancelled: return MOTUS_TR_NOOP("Principles", "отменено");
    }
    return "";
}

std::string principleGuideText(const PrincipleRow& row, char mark) {
    switch (row.kind) {
        case GuideKind::Arc: return fill(translated("Principles", "дуга X4 = %1"), {numberToText(row.x4, mark)});
        case GuideKind::Straight: return translated("Principles", "прямая");
        case GuideKind::Free: return translated("Principles", "свободный полёт");
    }
    return "";
}

// A tolerance as the window offers it: "1E-6"; another as a number.
std::string principleToleranceText(double tolerance, char mark) {
    if (const std::optional<int> n = toleranceDigits(tolerance)) return "1E-" + std::to_string(*n);
    return number17(tolerance, mark);
}


std::string principleCell(const PrincipleRow& row, PrincipleQuantity q, char separator) {
    // A cell the window shows, in its language.
    if (row.status == PrincipleRow::Status::Unreachable) return translated("Principles", "недостижимо");
    if (!row.done()) return translated("Principles", principleStatusText(row));
    const int i = static_cast<int>(q);
    if (!row.errors[i]) return numberToText(row.values[i], separator);
    std::string t = plusMinusText(row.values[i], *row.errors[i], separator);
    if (!row.converges[i]) t += translated("Principles", " (не сходится)");
    return t;
}

}  // namespace motus
