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
#include "studies/same_time.h"
#include "model/run_warnings.h"
#include "model/translate.h"

namespace motus {

const char* principleName(Principle p) { return p == Principle::SameTime ? "time" : "energy"; }

const char* guideKindName(TrajectoryKind k) {
    switch (k) {
        case TrajectoryKind::Arc: return "arc";
        case TrajectoryKind::Straight: return "straight";
        case TrajectoryKind::Free: return "free";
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
    rows[rows.size() - 2].kind = TrajectoryKind::Straight;
    rows.back().kind = TrajectoryKind::Free;
    return rows;
}

namespace {

void selectKind(FormInputs& in, TrajectoryKind k) {
    for (int kind : kTrajectoryKinds) in.selected[index(kindOption(kind))] = kind == kindNumber(k);
}

}  // namespace

std::optional<FormInputs> guideInputs(const FormInputs& form, const PrincipleRow& guide, std::optional<double> speed,
                                      std::string* why) {
    FormInputs in = form;
    selectKind(in, guide.kind);
    if (guide.kind == TrajectoryKind::Arc) in.texts[index(Ctl::Text16)] = exactText(guide.x4, in.separator);
    if (guide.kind == TrajectoryKind::Free) return in;
    InputsWindow win(in);
    Experiment e(win);
    e.load();
    // The family's runs take the full-precision pi; so does their start direction.
    e.st.Pi = std::numbers::pi;
    const int kind = kindNumber(guide.kind);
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
    if (row.kind != TrajectoryKind::Free || !row.done()) return std::nullopt;
    const Ends e = endsOf(form);
    const double miss = std::hypot(row.endX - e.xk, row.endY - e.yk);
    if (!(miss > kPathEndShare * std::hypot(e.xk - e.xn, e.yk - e.yn))) return std::nullopt;
    return miss;
}

namespace {

// The free path's travel time, its error and its step, that the same-time
// guides wait for; step 0 when the free path gave none.
struct Target {
    double time = 0, error = 0, step = 0;
};

// What every task of a family shares: the form, the set-up, the stop
// request and the slots every run takes.
struct FamilyRuns {
    FamilyRuns(const FormInputs& form, const PrinciplesSetup& setup, std::stop_token stop, unsigned slots)
        : form(form), setup(setup), stop(std::move(stop)), slots(slots), ends(endsOf(form)) {}

    // The step chosen to the tolerance for these inputs; the row filled
    // from its estimate.
    std::optional<StepChoice> choose(PrincipleRow& row, const FormInputs& in, int* expected = nullptr) {
        StepChoice c = chooseStep(in, setup.tolerance, stop, {}, kFamilyStepCap, &slots, expected);
        if (c.cancelled) return std::nullopt;
        if (!fillRow(row, c.estimate)) {
            // The choice's own reason names the step it stopped at.
            if (!c.reason.empty() && !c.reached) row.message = c.reason;
            return std::nullopt;
        }
        row.stepReached = c.reached;
        return c;
    }

    GuideRuns guideRuns() {
        return {form, stop, slots, ends.xk, ends.yk, std::hypot(ends.xk - ends.xn, ends.yk - ends.yn)};
    }

    const FormInputs& form;
    const PrinciplesSetup& setup;
    std::stop_token stop;
    // Every run of every guide takes one of these: the chains' own threads
    // mostly wait, and the runs under way are as many as the cores.
    RunSlots slots;
    Ends ends;
};

double speedOf(const FormInputs& in) {
    const double vx = parseNumber(in.texts[index(Ctl::Text7)]).value;
    const double vy = parseNumber(in.texts[index(Ctl::Text8)]).value;
    return std::sqrt(vx * vx + vy * vy);
}

// The start speed as the row's value, exact: the form's speed given.
void setGivenSpeed(PrincipleRow& row, double v) {
    constexpr int kV = static_cast<int>(PrincipleQuantity::V0);
    row.values[kV] = v;
    row.errors[kV] = 0;
    row.converges[kV] = true;
}

Target runFree(FamilyRuns& f, PrincipleRow& row) {
    FormInputs in = f.form;
    selectKind(in, TrajectoryKind::Free);
    const auto c = f.choose(row, in);
    if (!c) return {};
    setGivenSpeed(row, speedOf(in));
    return {row.values[0], row.errors[0].value_or(0), row.step};
}

void runEnergy(FamilyRuns& f, PrincipleRow& row) {
    FormInputs in;
    if (!guideAt(f.form, row, std::nullopt, in)) return;
    if (!f.choose(row, in)) return;
    setGivenSpeed(row, speedOf(in));
}

// The step a same-time guide's speed is settled at, 4 h of the level the
// step choice at the form's speed expects to meet the tolerance (the error
// shrinks by about the same factor each level), and that h.
struct SettledStep {
    double step = 0, h = 0;
};

std::optional<SettledStep> settledStep(FamilyRuns& f, PrincipleRow& row, const FormInputs& in) {
    int expected = -1;
    const auto c = f.choose(row, in, &expected);
    if (!c) return std::nullopt;
    if (expected < 0) return SettledStep{c->estimate.runs[0].dt, c->step};
    const double typed = formStep(in);
    // expected may be as large as the choice's kMostHalvings.
    return SettledStep{typed / (1 << expected), std::ldexp(typed, -(expected + 2))};
}

// The speed found by bracketing at a coarse step of the form's own, where a
// run costs a fraction, and the offset of the time at the settled step from
// the coarse one's, measured by one run at the first speed near the root
// while the bracketing goes on.
struct FoundSpeed {
    SpeedRoot root;
    double offset = 0;
};

std::optional<FoundSpeed> searchSpeed(FamilyRuns& f, PrincipleRow& row, const PrincipleRow& start,
                                      const FormInputs& in, const SettledStep& settled, double target) {
    const GuideRuns runs = f.guideRuns();
    // The speed's runs go ahead of the final runs at h: what the chain has
    // left is about twice its final run.
    const double rank = settled.h / 2;
    double offset = 0;
    const auto offsetAt = [&](const TriedSpeed& near) {
        bool ok = true;
        PrincipleRow probe = start;
        const double fv = travelTime(runs, probe, near.speed, settled.step, target, rank, ok) - target;
        if (ok && std::isfinite(fv)) offset = fv - near.f;
    };
    std::jthread offsetRun;
    bool ok = true;
    const std::optional<SpeedRoot> found =
        rootSpeed(runs, row, coarseStep(in), speedOf(in), target, rank, ok,
                  [&](const TriedSpeed& near) { offsetRun = std::jthread([&offsetAt, near] { offsetAt(near); }); });
    if (offsetRun.joinable()) offsetRun.join();
    if (!found) return std::nullopt;
    return FoundSpeed{*found, offset};
}

// The speed's value and error from the row's travel time at it: the time's
// error, the target's and the mismatch, through the slope of the time.
void takeSpeed(PrincipleRow& row, double v, double slope, const Target& target) {
    constexpr int kV = static_cast<int>(PrincipleQuantity::V0);
    row.timeMismatch = row.values[0] - target.time;
    row.values[kV] = v;
    row.converges[kV] = row.converges[0];
    if (slope < 0 && row.errors[0])
        row.errors[kV] = (*row.errors[0] + target.error + std::fabs(row.timeMismatch)) / -slope;
}

// The row at the speed found, its step chosen from the settled step on. At
// 4 h of the level expected the time differs from the coarse step's a little
// (some 1E-8 s on the preset): the offset, that difference measured at a
// speed near the root, corrected by one secant step from the speed found,
// leaves far less than the tolerance. The step is then halved at that speed
// until the tolerance is met, and the level that meets it is the row's
// estimate. Its finest run checks the time; a miss takes another secant
// step and an estimate at the same step.
void settle(FamilyRuns& f, PrincipleRow& row, double step, const FoundSpeed& found, const Target& target) {
    double v = found.root.speed;
    const double slope = found.root.slope;
    const double mismatch = found.root.f + found.offset;
    if (slope < 0 && std::fabs(mismatch) > kTimeTolerance / 4) v -= mismatch / slope;
    FormInputs at;
    if (!guideAt(f.form, row, v, at)) return;
    setFormStep(at, step);
    const auto c = f.choose(row, at);
    if (!c) return;
    for (int n = 0;; ++n) {
        takeSpeed(row, speedOf(at), slope, target);
        if (std::fabs(row.timeMismatch) <= kTimeTolerance || n == 4 || !(slope < 0)) return;
        v -= row.timeMismatch / slope;
        if (!guideAt(f.form, row, v, at)) return;
        setFormStep(at, c->estimate.runs[0].dt);
        const AccuracyEstimate e = estimateAccuracy(at, f.stop, {}, kFamilyStepCap, &f.slots);
        if (e.cancelled || !fillRow(row, e)) return;
        row.stepReached = worstRelativeError(e) <= f.setup.tolerance;
    }
}

void runTime(FamilyRuns& f, PrincipleRow& row, const std::shared_future<Target>& free) {
    FormInputs in;
    if (!guideAt(f.form, row, std::nullopt, in)) return;
    const PrincipleRow start = row;
    // The first levels of the step choice at the form's speed: the step the
    // speed is settled at, and how long the chain's last run is.
    const std::optional<SettledStep> settled = settledStep(f, row, in);
    if (!settled) return;
    const Target target = free.get();
    if (target.step == 0) {
        row.status = PrincipleRow::Status::Failed;
        row.message = MOTUS_TR_NOOP("Principles", "свободный полёт не дошёл до конечного условия");
        return;
    }
    row = start;
    const std::optional<FoundSpeed> found = searchSpeed(f, row, start, in, *settled, target.time);
    if (!found) return;
    settle(f, row, settled->step, *found, target);
}

// One family's work: its rows, each a task on the pool's threads, the free
// path's time promised to the same-time tasks, and every row told as it
// finishes, one at a time.
class Family {
public:
    Family(const FormInputs& form, const PrinciplesSetup& setup, std::stop_token stop,
           const std::function<void(std::size_t, const PrincipleRow&)>& onRow, unsigned slots)
        : runs_(form, setup, std::move(stop), slots), onRow_(onRow), rows_(principleGuides(setup)),
          target_(targetPromise_.get_future().share()) {}

    std::size_t size() const { return rows_.size(); }
    std::vector<PrincipleRow> take() { return std::move(rows_); }

    void run(std::size_t i) {
        PrincipleRow& row = rows_[i];
        if (row.kind == TrajectoryKind::Free)
            targetPromise_.set_value(runFree(runs_, row));
        else if (runs_.setup.principle == Principle::SameEnergy)
            runEnergy(runs_, row);
        else
            runTime(runs_, row, target_);
        if (runs_.stop.stop_requested() && !row.done()) row.status = PrincipleRow::Status::Cancelled;
        // The runs see the step ends only: a path that never rises is highest at its start.
        if (row.done()) row.apex = std::max(row.apex, runs_.ends.start);
        const std::lock_guard lock(mutex_);
        if (onRow_) onRow_(i, row);
    }

private:
    FamilyRuns runs_;
    const std::function<void(std::size_t, const PrincipleRow&)>& onRow_;
    std::vector<PrincipleRow> rows_;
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
        case TrajectoryKind::Arc: return fill(translated("Principles", "дуга X4 = %1"), {numberToText(row.x4, mark)});
        case TrajectoryKind::Straight: return translated("Principles", "прямая");
        case TrajectoryKind::Free: return translated("Principles", "свободный полёт");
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
