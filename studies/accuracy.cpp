// The accuracy estimate: three headless runs of the form's experiment at Dt,
// Dt/2 and Dt/4, each on a window of its own that holds a copy of the inputs,
// with the same checks and messages as "Начать".
#include "studies/accuracy.h"

#include <algorithm>
#include <charconv>
#include <condition_variable>
#include <mutex>
#include <cmath>
#include <limits>
#include <numbers>
#include <string_view>
#include <thread>
#include <vector>

#include "model/experiment.h"
#include "model/fault.h"
#include "model/number_text.h"
#include "model/readout_table.h"
#include "model/state_layout.h"
#include "model/trajectory_kind.h"
#include "studies/processors.h"
#include "model/run_warnings.h"
#include "model/translate.h"

namespace motus {

// The results are the results table's columns, left to right.
static_assert(kResultCount == static_cast<int>(std::size(kResultColumns)));
static_assert(kResultColumns[static_cast<int>(Result::Time)].key == "Time" &&
              kResultColumns[static_cast<int>(Result::RS)].key == "RS" &&
              kResultColumns[static_cast<int>(Result::R2)].key == "R2" &&
              kResultColumns[static_cast<int>(Result::mV)].key == "mV" &&
              kResultColumns[static_cast<int>(Result::TmU)].key == "TmU" &&
              kResultColumns[static_cast<int>(Result::T)].key == "T" &&
              kResultColumns[static_cast<int>(Result::TpU)].key == "TpU");

// The table's texts are literals: each view ends with a null.
const char* resultName(Result r) { return kResultColumns[static_cast<int>(r)].key.data(); }

namespace {

// The running kind at one step end: time, position and velocity.
struct StepEnd {
    double t = 0, x = 0, y = 0, z = 0, vx = 0, vy = 0, vz = 0;
};

StepEnd stepEnd(double t, const StateVector& s, int k) {
    using namespace slot;
    return {t, s[x(k)], s[y(k)], s[z], s[vx(k)], s[vy(k)], s[vz]};
}

// Every how many steps a run reports its time.
constexpr unsigned long long kProgressEvery = 10'000;

// The integrands of the six integrals at a step end, in the order of Result
// after Time: R * S (with its factor Dt), R^2, m * V (m V ds/dt = m V^2),
// T -- U, T, T + U.
using Integrands = std::array<double, kResultCount - 1>;

Integrands integrands(const State& st, int k) {
    const double reaction2 = st.RXk[k] * st.RXk[k] + st.RYk[k] * st.RYk[k];
    const double u = st.Eq[k] + st.Em[k];
    return {std::sqrt(reaction2) * st.V[k] * st.Dt, reaction2 / 2 / st.m1, st.m1 * st.V[k] * st.V[k],
            st.Ev[k] - u, st.Ev[k], st.Ev[k] + u};
}

// The integral over s in [a, b] of the Lagrange basis polynomials of the
// cubic through the nodes s = 0, 1, 2, 3.
std::array<double, 4> cubicWeights(double a, double b) {
    // Each basis polynomial as c3 s^3 + c2 s^2 + c1 s + c0.
    static constexpr double kBasis[4][4] = {
        {-1.0 / 6, 1, -11.0 / 6, 1}, {0.5, -2.5, 3, 0}, {-0.5, 2, -1.5, 0}, {1.0 / 6, -0.5, 1.0 / 3, 0}};
    const auto primitive = [](const double* c, double s) {
        return ((c[0] / 4 * s + c[1] / 3) * s + c[2] / 2) * s * s + c[3] * s;
    };
    std::array<double, 4> w{};
    for (int i = 0; i < 4; ++i) w[i] = primitive(kBasis[i], b) - primitive(kBasis[i], a);
    return w;
}

// The six integrals from the run start, fourth order in the step: each step
// [t(j-1), t(j)] is integrated over the cubic through the four step ends
// around it (the first ones over the cubic through the first four step ends,
// extrapolated to the start), and the last step only up to the crossing.
class CrossingQuadrature {
public:
    void add(const Integrands& f) {
        ends_[count_ % 4] = f;
        ++count_;
        if (count_ == 4) {
            for (double a : {-1.0, 0.0, 1.0}) addPanel(cubicWeights(a, a + 1));
        } else if (count_ > 4) {
            addPanel(kCentred);
        }
    }
    // The integrals up to the time fraction (0 ... 1) of the last step,
    // scaled by the step h; empty with fewer than four step ends.
    std::optional<Integrands> upTo(double fraction, double h) const {
        if (count_ < 4) return std::nullopt;
        Integrands out = sums_;
        const std::array<double, 4> w = cubicWeights(2, 2 + fraction);
        for (std::size_t i = 0; i < out.size(); ++i) {
            out[i] -= carry_[i];
            for (int n = 0; n < 4; ++n) out[i] += w[n] * end(n)[i];
        }
        for (double& v : out) v *= h;
        return out;
    }

private:
    // The centred panel [1, 2] of the cubic through 0 ... 3.
    static constexpr std::array<double, 4> kCentred{-1.0 / 24, 13.0 / 24, 13.0 / 24, -1.0 / 24};

    // The n-th of the last four step ends, oldest first.
    const Integrands& end(int n) const { return ends_[(count_ + n) % 4]; }
    // Compensated sums: over 10^8 steps plain sums lose 1E-8 of the value.
    void addPanel(const std::array<double, 4>& w) {
        for (std::size_t i = 0; i < sums_.size(); ++i) {
            double panel = 0;
            for (int n = 0; n < 4; ++n) panel += w[n] * end(n)[i];
            const double y = panel - carry_[i];
            const double t = sums_[i] + y;
            carry_[i] = (t - sums_[i]) - y;
            sums_[i] = t;
        }
    }

    std::array<Integrands, 4> ends_{};
    Integrands sums_{}, carry_{};
    unsigned long long count_ = 0;
};

// The end condition's tested coordinate and its rate, at a step end.
struct Coordinate {
    double value, rate;
};

// The coordinate the end test compares, the distance from source 2 at
// (0, -R2) measured as the end test measures it.
Coordinate coordinate(EndCondition test, const StepEnd& e, const State& st, EndDistance how) {
    switch (endQuantity(test)) {
        case EndQuantity::X: return {e.x, e.vx};
        case EndQuantity::Y: return {e.y, e.vy};
        case EndQuantity::Distance: break;
        case EndQuantity::None: return {0, 0};
    }
    const double dx = how.heightOnly ? 0 : e.x, dvx = how.heightOnly ? 0 : e.vx;
    const double dy = e.y + st.R2;
    const double dz = how.withZ ? e.z : 0, dvz = how.withZ ? e.vz : 0;
    const double r = std::sqrt(dx * dx + dy * dy + dz * dz);
    return {r, r > 0 ? (dx * dvx + dy * e.vy + dz * dvz) / r : 0};
}

// Where the cubic Hermite polynomial through the two step ends (values and
// rates) meets the level, by bisection on [t0, t1]; empty without a sign change.
std::optional<double> crossingTime(double t0, Coordinate c0, double t1, Coordinate c1, double level) {
    const double f0 = c0.value - level, f1 = c1.value - level;
    if (!std::isfinite(f0) || !std::isfinite(f1) || !(t1 > t0)) return std::nullopt;
    if ((f0 < 0 && f1 < 0) || (f0 > 0 && f1 > 0)) return std::nullopt;
    const double h = t1 - t0;
    const auto p = [&](double t) {
        const double s = (t - t0) / h, s2 = s * s, s3 = s2 * s;
        return (2 * s3 - 3 * s2 + 1) * f0 + (s3 - 2 * s2 + s) * h * c0.rate + (-2 * s3 + 3 * s2) * f1 +
               (s3 - s2) * h * c1.rate;
    };
    if (f0 == 0) return t0;
    if (f1 == 0) return t1;
    double a = t0, b = t1;
    const bool rising = f0 < 0;
    for (;;) {
        const double m = a + (b - a) / 2;
        if (m <= a || m >= b) return m;
        const double pm = p(m);
        if (pm == 0) return m;
        if ((pm < 0) == rising)
            a = m;
        else
            b = m;
    }
}

}  // namespace

std::optional<double> stepCrossing(const State& st, const Selections& sel, double t0, double t1) {
    const EndCondition test = selectedEndCondition(sel);
    if (test == EndCondition::None) return std::nullopt;
    const int k = st.TrajKind;
    const EndDistance how = endDistance(sel, k);
    return crossingTime(t0, coordinate(test, stepEnd(t0, st.S0, k), st, how), t1,
                        coordinate(test, stepEnd(t1, st.S, k), st, how), endLevel(test, st));
}

void CrossingWatch::runStarted() {
    start_ = st_.T;
    arrivedNow_ = false;
    crossing_.reset();
}

void CrossingWatch::stepDone() {
    if (arrivedNow_) {
        arrivedNow_ = false;
        crossing_ = stepCrossing(st_, w_.selections(), start_, st_.T);
    }
    start_ = st_.T;
}

namespace {

// What one run measures after every step, the last included: the step's
// times, the integrands and the energy balance, the highest point, and at
// the step that meets the end condition the crossing and the integrals up
// to it.
class StepWatch {
public:
    void stepDone(const State& st, const Selections& sel) {
        const int k = st.TrajKind;
        // The step's times as the step count times Dt, from the run start
        // at 0: T summed step by step carries the rounding of every addition
        // of a decimal step.
        startT_ = static_cast<double>(steps_) * st.Dt;
        ++steps_;
        endT_ = static_cast<double>(steps_) * st.Dt;
        quadrature_.add(integrands(st, k));
        const double drift = std::fabs(st.E[k] - st.E0[k]);
        // A NaN counts as the worst.
        if (!(drift <= energyWorst_)) energyWorst_ = drift;
        energyScale_ = std::max({energyScale_, std::fabs(st.E0[k]), std::fabs(st.Ev[k])});
        const double height = std::hypot(st.S[slot::x(k)], st.S[slot::y(k)] + st.R2) - st.R2;
        if (height > apex_) apex_ = height;
        if (arrivedNow_) {
            arrivedNow_ = false;
            takeCrossing(st, sel);
        }
    }
    // The step under way has met the end condition.
    void arrived() { arrivedNow_ = true; }

    unsigned long long steps() const { return steps_; }
    double apex() const { return apex_; }
    double energyWorst() const { return energyWorst_; }
    double energyScale() const { return energyScale_; }
    // The end condition's crossing inside the step that met it, and the
    // crossing time with the six integrals up to it.
    const std::optional<double>& crossing() const { return crossing_; }
    const std::optional<std::array<double, kResultCount>>& atCrossing() const { return atCrossing_; }

private:
    // Where the step that met the end condition crossed its level, by the
    // cubic through the step's two ends, and the integrals cut there.
    void takeCrossing(const State& st, const Selections& sel) {
        // The step's start is the step end before, which S0 holds.
        crossing_ = stepCrossing(st, sel, startT_, endT_);
        if (!crossing_ || !(endT_ > startT_)) return;
        // The step itself, not a difference of two times.
        const double h = st.Dt;
        if (const auto sums = quadrature_.upTo((*crossing_ - startT_) / h, h)) {
            std::array<double, kResultCount> values{*crossing_};
            std::copy(sums->begin(), sums->end(), values.begin() + 1);
            bool finite = true;
            for (double v : values) finite = finite && std::isfinite(v);
            if (finite) atCrossing_ = values;
        }
    }

    unsigned long long steps_ = 0;  // the steps done
    double startT_ = 0, endT_ = 0;  // of the step done last
    bool arrivedNow_ = false;
    std::optional<double> crossing_;
    std::optional<std::array<double, kResultCount>> atCrossing_;
    CrossingQuadrature quadrature_;
    double energyWorst_ = 0, energyScale_ = 0;
    double apex_ = -std::numeric_limits<double>::infinity();
};

// The form as the inputs hold it, for one run: no toolkit, no plots. It
// watches the run after every step (StepWatch), gathers the run's warnings
// as the window's run raises them, refuses a guided run that would end at
// its start, and between steps ends the run at the cap or at a stop request.
class RunWindow final : public Window, public RunEvents {
public:
    RunWindow(const FormInputs& in, int divisor, std::stop_token stop, const std::function<void(int, double)>& progress,
              int run, unsigned long long cap)
        : Window(in.separator), texts_(in.texts), stop_(std::move(stop)), progress_(progress), run_(run), cap_(cap) {
        setSelections(*this, in);
        // The run ends at its end condition.
        setChecked(Ctl::Check16, true);
        if (divisor != 1) texts_[index(Ctl::Text54)] = dividedStepText(texts_[index(Ctl::Text54)], divisor, in.separator);
    }

    void attach(const State& st) { st_ = &st; }
    const StepWatch& watch() const { return watch_; }

    void message(std::string_view text) override {
        if (!failed_) message_.assign(text);
        failed_ = true;
    }
    bool processEvents() override {
        const unsigned long long steps = watch_.steps();
        if (progress_ && steps % kProgressEvery == 0) progress_(run_, st_->T);
        if (stop_.stop_requested()) {
            stopped_ = true;
            return false;
        }
        if (refused_) return false;
        if (steps >= cap_) {
            message(fill(translated("Accuracy", "Достигнут предел %1 шагов"), {std::to_string(cap_)}));
            return false;
        }
        return true;
    }
    void stepDone() override {
        const State& st = *st_;
        // The warnings watch the balance at the step ends the run goes on from.
        if (st.StopFlag != 1) warnings_.stepDone(st, decimalSeparator());
        watch_.stepDone(st, selections());
    }

    void runStarted() override {
        const EndCondition end = selectedEndCondition(*this);
        warnings_.started(*st_, end, decimalSeparator());
        refuseInsideR0(end);
    }
    void arrived() override {
        const EndCondition end = selectedEndCondition(*this);
        warnings_.arrived(*st_, end, decimalSeparator());
        watch_.arrived();
        // Met at the first step: the run ends having measured nothing.
        if (watch_.steps() == 0 && guidedWithinR0_) refuse();
    }
    std::vector<std::string> warnings() const {
        std::vector<std::string> out = warnings_.texts();
        if (!refusal_.empty()) out.push_back(refusal_);
        return out;
    }

    void showHelp() override {}
    void closeAll() override {}

    bool stopped() const { return stopped_; }
    const std::string& firstMessage() const { return message_; }
    // The run was refused at its start, with the reason as its message.
    bool refused() const { return refused_; }

protected:
    std::string fieldText(Ctl c) override { return texts_[index(c)]; }
    void writeFieldText(Ctl c, std::string_view t) override { texts_[index(c)].assign(t); }

private:
    // On a guide the contact's pre-load moves the start off the start point
    // along the guide's normal: with "R<R2" the body may start at or inside
    // R0, or reach it in its first step, and the run would end there having
    // measured nothing.
    void refuseInsideR0(EndCondition end) {
        const State& st = *st_;
        const int k = st.TrajKind;
        guidedWithinR0_ = false;
        if (end != EndCondition::WithinR0 || !onGuide(k)) return;
        guidedWithinR0_ = true;
        const EndDistance how = endDistance(selections(), k);
        const double dx = how.heightOnly ? 0 : st.S[slot::x(k)];
        const double dy = st.S[slot::y(k)] + st.R2;
        startDistance_ = std::hypot(dx, dy);
        startLevel_ = endLevel(end, st);
        if (startDistance_ <= startLevel_) refuse();
    }
    void refuse() {
        if (refused_) return;
        const char sep = decimalSeparator();
        std::string why = fill(translated("Accuracy", "Условие «R<R2» выполнено с первого шага: тело на направляющей "
                                                      "(с натягом контакта) стартует в %1 м от источника 2 при R0 = "
                                                      "%2 м; прогон ничего не измерит, исследование не запускается — "
                                                      "выберите другое конечное условие или поднимите начальную точку"),
                               {exactText(startDistance_, sep), exactText(startLevel_, sep)});
        refusal_ = why;
        message(why);
        refused_ = true;
    }

    std::array<std::string, kControlCount> texts_;
    std::stop_token stop_;
    const std::function<void(int, double)>& progress_;
    int run_;
    unsigned long long cap_;
    const State* st_ = nullptr;
    std::string message_;
    bool failed_ = false;
    bool stopped_ = false;
    bool refused_ = false;
    std::string refusal_;
    bool guidedWithinR0_ = false;  // a guided run under "R<R2"
    double startDistance_ = 0, startLevel_ = 0;
    RunWarnings warnings_;
    StepWatch watch_;
};

}  // namespace

AccuracyRow accuracyRow(double v1, double v2, double v4, double maxOrder, double noise) {
    AccuracyRow row;
    const double d12 = std::fabs(v1 - v2);
    const double d24 = std::fabs(v2 - v4);
    const double q = d12 / d24;
    if (std::isfinite(q) && q > 0) row.order = std::log2(q);
    if (!std::isfinite(d12) || !std::isfinite(d24)) {
        row.divergence = Divergence::NotShrinking;
        return row;
    }
    const double larger = std::max(d12, d24);
    if (larger <= noise) {
        // Agreed within what the runs resolve.
        row.divergence = Divergence::None;
        row.error = noise;
        return row;
    }
    // A difference below the noise is taken as the noise: two values that
    // agree by accident give no order.
    const double finer = std::max(d24, noise);
    const double p = d12 > 0 ? std::log2(d12 / finer) : -std::numeric_limits<double>::infinity();
    if (p > kMaxOrder) {
        row.divergence = Divergence::TooFast;
        row.error = larger;
    } else if (d24 <= noise) {
        // Down to the noise already: converged, to no better than the noise,
        // and to the coarser difference where that shrank by less than half.
        row.divergence = Divergence::None;
        row.error = p >= 1 ? noise : d12;
    } else if (p < kMinOrder) {
        row.divergence = Divergence::NotShrinking;
        row.error = larger;
    } else {
        row.divergence = Divergence::None;
        row.error = finer / (std::exp2(std::min(p, maxOrder)) - 1);
    }
    return row;
}

namespace {

// A step as "шаг, с" shows it: the window's own 15 digits where they read
// back to it, the shortest exact text where they do not (more than 15
// digits typed).
std::string stepText(double v, char separator) {
    std::string t = numberToText(v, separator);
    const ParsedNumber back = parseNumber(t);
    if (back.status == ParseStatus::Ok && back.value == v) return t;
    return exactText(v, separator);
}

}  // namespace

std::string dividedStepText(const std::string& typed, int divisor, char separator) {
    // A text that is no number stays, for the run start to report.
    const ParsedNumber p = parseNumber(typed);
    if (p.status != ParseStatus::Ok) return typed;
    return stepText(p.value / divisor, separator);
}

double formStep(const FormInputs& in) {
    const ParsedNumber p = parseNumber(in.texts[index(Ctl::Text54)]);
    return p.status == ParseStatus::Ok ? p.value : 0;
}

void setFormStep(FormInputs& in, double step) { in.texts[index(Ctl::Text54)] = stepText(step, in.separator); }


bool RunSlots::acquire(std::stop_token stop, double rank) {
    std::unique_lock lock(m_);
    std::condition_variable_any woken;
    const auto me = waiting_.emplace(std::pair{rank, turns_++}, &woken).first;
    // A slot freed after the stop request is not taken: the run would make a step for nothing.
    const bool got = woken.wait(lock, stop, [&] { return free_ > 0 && waiting_.begin() == me; }) &&
                     !stop.stop_requested();
    waiting_.erase(me);
    if (got) --free_;
    // The next in line may go if a slot is still free.
    if (free_ > 0 && !waiting_.empty()) waiting_.begin()->second->notify_one();
    return got;
}

void RunSlots::release() {
    const std::lock_guard lock(m_);
    ++free_;
    if (!waiting_.empty()) waiting_.begin()->second->notify_one();
}

namespace {

AccuracyRun runOnce(const FormInputs& in, int run, std::stop_token stop,
                    const std::function<void(int run, double t)>& progress, unsigned long long cap) {
    AccuracyRun out;
    out.divisor = 1 << run;
    RunWindow win(in, out.divisor, std::move(stop), progress, run, cap);
    out.step = win.text(Ctl::Text54);
    if (const ParsedNumber p = parseNumber(out.step); p.status == ParseStatus::Ok) out.dt = p.value;
    Experiment e(win);
    win.attach(e.st);
    e.setRunEvents(&win);
    e.load();
    // The studies take the angles with the full-precision pi: the window's
    // Pi = 3,141592654 turns the arc's reaction off the radius by 4E-10 rad,
    // whose work drifts the energy balance beyond what the step resolves.
    e.st.Pi = std::numbers::pi;
    e.Command1Click();
    out.warnings = win.warnings();

    const State& st = e.st;
    const RunOutcome& outcome = st.lastOutcome;
    // The window ends the run at a stop request or at the cap (with a
    // message of its own): the window closed, as the run sees it.
    out.stopped = win.stopped();
    out.ok = outcome.end == RunEnd::EndCondition && !outcome.failed();
    out.message = win.firstMessage();
    out.steps = outcome.steps;
    if (win.refused()) out.ok = false;
    if (!out.ok) return out;
    const int k = st.TrajKind;
    out.dt = st.Dt;

    for (std::size_t i = 0; i < out.values.size(); ++i) out.values[i] = (st.*kResultColumns[i].frozen)[k];
    // The run ends at its arrival step: the travel time is that many steps.
    out.values[static_cast<int>(Result::Time)] = static_cast<double>(out.steps) * st.Dt;
    out.energy = st.E[k] - st.E0[k];
    out.energyWorst = win.watch().energyWorst();
    out.energyScale = win.watch().energyScale();
    out.energyStart = st.E0[k];
    out.endX = st.S[slot::x(k)];
    out.endY = st.S[slot::y(k)];
    out.apex = win.watch().apex();
    out.crossing = win.watch().crossing();
    out.atCrossing = win.watch().atCrossing();
    return out;
}

}  // namespace

AccuracyRun accuracyRun(const FormInputs& in, int run, std::stop_token stop,
                        const std::function<void(int run, double t)>& progress, unsigned long long cap,
                        RunSlots* slots, std::optional<double> rank) {
    if (!slots) return runOnce(in, run, std::move(stop), progress, cap);
    // By default the step as the rank: the finer, the sooner.
    if (!rank) rank = formStep(in) / (1 << run);
    if (!slots->acquire(stop, *rank)) {
        AccuracyRun out;
        out.divisor = 1 << run;
        out.stopped = true;
        return out;
    }
    struct Release {
        RunSlots* slots;
        ~Release() { slots->release(); }
    } release{slots};
    return runOnce(in, run, std::move(stop), progress, cap);
}

namespace {

// A typed field of the form as a number; NaN for a text that is none.
double typedNumber(const FormInputs& in, Ctl c) {
    const ParsedNumber p = parseNumber(in.texts[index(c)]);
    return p.status == ParseStatus::Ok ? p.value : std::numeric_limits<double>::quiet_NaN();
}

// Body 1's mass as the run start scales it, kg.
double typedMass1(const FormInputs& in) {
    return typedNumber(in, Ctl::Text1) * std::pow(10.0, typedNumber(in, Ctl::Text21));
}

// Differences up to this are not resolved: the rounding a run of n steps
// carries in its state and its sums, n roundings of relative epsilon adding
// up like a random walk, taken 8 times over.
double roundingNoise(double v1, double v2, double v4, unsigned long long steps) {
    const double largest = std::max({std::fabs(v1), std::fabs(v2), std::fabs(v4)});
    return resolvedShare(steps) * largest;
}

// The order the error of the Dt/4 value is extrapolated with. Free motion's
// integrals at the crossing converge with the method's order 4, the guided
// ones in the end with order 1 (the damper's rate lags the motion), and
// three runs cannot tell whether they are yet in that regime: the bound
// takes the remaining error as no smaller than the last difference, which
// holds while the differences at least halve.
constexpr double kBoundOrder = 1;
// Where the crossing time itself, the plainest read of the path's error,
// and the row both shrink with about the method's order, the path is in the
// method's regime and the row's remaining error is taken to shrink at least
// 4 times a level (order 2, half the method's); otherwise the path is still
// in the damper's order-1 regime, or entering it. Times that agree within
// the rounding leave it to the row.
constexpr double kMethodRegime = 3.5;
constexpr double kRegimeBoundOrder = 2;

AccuracyRow rowOf(const std::array<AccuracyRun, 3>& runs, int i, bool atCrossing, double maxOrder,
                  bool perStep) {
    double v[3];
    for (int r = 0; r < 3; ++r) {
        v[r] = atCrossing ? (*runs[r].atCrossing)[i] : runs[r].values[i];
        if (perStep) v[r] /= runs[r].dt;
    }
    const double noise = roundingNoise(v[0], v[1], v[2], runs[2].steps);
    const AccuracyRow slow = accuracyRow(v[0], v[1], v[2], kBoundOrder, noise);
    // A row of its own in the method's regime, too, or order 1.
    if (maxOrder <= kBoundOrder || !slow.converges() || !slow.order || *slow.order < kMethodRegime) return slow;
    return accuracyRow(v[0], v[1], v[2], maxOrder, noise);
}

bool allCross(const std::array<AccuracyRun, 3>& runs) {
    for (const AccuracyRun& r : runs)
        if (!r.atCrossing) return false;
    return true;
}

double boundOrderOf(const std::array<AccuracyRun, 3>& runs) {
    if (!allCross(runs)) return kBoundOrder;
    const int t = static_cast<int>(Result::Time);
    const double t1 = (*runs[0].atCrossing)[t], t2 = (*runs[1].atCrossing)[t], t4 = (*runs[2].atCrossing)[t];
    const double noise = roundingNoise(t1, t2, t4, runs[2].steps);
    const AccuracyRow time = accuracyRow(t1, t2, t4, kBoundOrder, noise);
    const bool resolved = std::fabs(t2 - t4) > noise;
    const bool regime = !resolved || (time.order && *time.order >= kMethodRegime && *time.order <= kMaxOrder);
    return time.converges() && regime ? kRegimeBoundOrder : kBoundOrder;
}

}  // namespace

double contactOmega(const FormInputs& in) { return std::sqrt(typedNumber(in, Ctl::Text4) / typedMass1(in)); }

AccuracyEstimate assessRuns(int kind, const std::array<AccuracyRun, 3>& runs) {
    AccuracyEstimate est;
    est.kind = kind;
    est.runs = runs;
    for (const AccuracyRun& r : runs) est.cancelled = est.cancelled || r.stopped;
    if (est.cancelled) return est;
    for (const AccuracyRun& r : runs)
        if (!r.ok) return est;
    for (const AccuracyRun& r : runs)
        est.energyBroken = est.energyBroken || !(r.energyWorst <= kEnergyBalanceLimit * r.energyScale);
    const bool cross = allCross(runs);
    est.boundOrder = boundOrderOf(runs);
    for (int i = 0; i < kResultCount; ++i) {
        AccuracyRow& frozen = est.rows[i];
        frozen = rowOf(runs, i, false, est.boundOrder, false);
        const double v4 = runs[2].values[i];
        if (cross) {
            AccuracyRow& x = est.atCrossing[i];
            x = rowOf(runs, i, true, est.boundOrder, false);
            // The frozen result tends to the value at the crossing; what lies
            // between them now is the last step's overshoot and the sum's rule.
            const double overshoot = std::fabs(v4 - (*runs[2].atCrossing)[i]);
            if (x.error) frozen.error = std::max(frozen.error.value_or(0), overshoot + *x.error);
            if (!x.converges() && frozen.converges()) frozen.divergence = x.divergence;
        } else if (i == static_cast<int>(Result::Time)) {
            // The arrival lies somewhere inside the last step.
            const double overshoot = runs[2].crossing ? v4 - *runs[2].crossing : runs[2].dt;
            frozen.error = std::max(frozen.error.value_or(0), std::fabs(overshoot));
        }
        if (est.energyBroken) {
            for (AccuracyRow* row : {&frozen, &est.atCrossing[i]})
                if (row->error) row->divergence = Divergence::EnergyBroken;
        }
    }
    return est;
}

double contactFloor(const FormInputs& in, const AccuracyRun& fine) {
    const double m1 = typedMass1(in);
    const double c1 = typedNumber(in, Ctl::Text4);
    const double r2 = typedNumber(in, Ctl::Text13) * std::pow(10.0, typedNumber(in, Ctl::Text23));
    const double scale = r2 + std::max(fine.apex, 0.0);
    const double eps = std::numeric_limits<double>::epsilon();
    const double t = fine.atCrossing ? (*fine.atCrossing)[static_cast<int>(Result::Time)] : fine.values[0];
    const double kick = c1 * eps * scale;
    const double floor = kick * kick * std::fabs(t) * static_cast<double>(fine.steps) / (8 * m1);
    return std::isfinite(floor) ? floor : 0;
}

void applyContactFloor(AccuracyEstimate& e, const FormInputs& in) {
    if (e.cancelled || !onGuide(e.kind)) return;
    for (const AccuracyRun& r : e.runs)
        if (!r.ok) return;
    const double floor = contactFloor(in, e.runs[2]);
    const int r2 = static_cast<int>(Result::R2);
    const auto widen = [&](AccuracyRow& row, const std::array<double, 3>& v) {
        if (!row.error) return;
        const double noise = std::max(floor, roundingNoise(v[0], v[1], v[2], e.runs[2].steps));
        const AccuracyRow wide = accuracyRow(v[0], v[1], v[2], e.boundOrder, noise);
        if (row.converges()) row.divergence = wide.divergence;
        row.error = std::max(*row.error, wide.error.value_or(*row.error));
    };
    widen(e.rows[r2], {e.runs[0].values[r2], e.runs[1].values[r2], e.runs[2].values[r2]});
    if (allCross(e.runs))
        widen(e.atCrossing[r2], {(*e.runs[0].atCrossing)[r2], (*e.runs[1].atCrossing)[r2], (*e.runs[2].atCrossing)[r2]});
}

AccuracyEstimate estimateAccuracy(const FormInputs& inputs, std::stop_token stop,
                                  const std::function<void(int run, double t)>& progress,
                                  unsigned long long stepCap, RunSlots* slots) {
    std::array<AccuracyRun, 3> runs;
    // Alone, the runs take no more processors than the process may use.
    RunSlots own(usableProcessors());
    if (!slots) slots = &own;
    {
        std::array<std::jthread, 3> threads;
        for (int r = 0; r < 3; ++r)
            threads[r] = std::jthread([&, r] { runs[r] = accuracyRun(inputs, r, stop, progress, stepCap, slots); });
    }
    AccuracyEstimate e = assessRuns(trajectoryKind(inputs.selected), runs);
    applyContactFloor(e, inputs);
    return e;
}

std::array<AccuracyRow, kResultCount> comparedRows(const AccuracyEstimate& e) {
    if (e.compared) return *e.compared;
    std::array<AccuracyRow, kResultCount> rows = e.atCrossing;
    if (allCross(e.runs) && !e.cancelled)
        rows[static_cast<int>(Result::RS)] =
            rowOf(e.runs, static_cast<int>(Result::RS), true, e.boundOrder, true);
    return rows;
}

double worstRelativeError(const AccuracyEstimate& e) {
    constexpr double inf = std::numeric_limits<double>::infinity();
    if (e.cancelled || !allCross(e.runs) || e.energyBroken) return inf;
    const AccuracyRun& fine = e.runs[2];
    double worst = fine.energyScale > 0 ? fine.energyWorst / fine.energyScale : inf;
    if (!(worst >= 0)) return inf;
    const std::array<AccuracyRow, kResultCount> rows = comparedRows(e);
    for (int i = 0; i < kResultCount; ++i) {
        const AccuracyRow& row = rows[i];
        if (!row.converges() || !row.error) return inf;
        double v = (*fine.atCrossing)[i];
        if (i == static_cast<int>(Result::RS)) v /= fine.dt;
        if (*row.error > 0) worst = std::max(worst, *row.error / std::fabs(v));
    }
    return worst;
}

namespace {

// The first run of a step choice on a guide whose contact is unstable at the
// form's step (omega Dt above 2 sqrt 2, omega = sqrt(C1 / m1)): its coarse
// runs blow up, so the choice starts at the step that resolves the contact's
// oscillation, as the run's warning asks. Otherwise the form's step.
int firstResolvedRun(const FormInputs& in, int kind, int last) {
    if (!onGuide(kind)) return 0;
    const double omega = contactOmega(in);
    const double dt = formStep(in);
    if (!(omega * dt > kContactStableLimit) || !std::isfinite(omega * dt)) return 0;
    int r = 0;
    while (r < last && std::ldexp(omega * dt, -r) > kContactResolvedLimit) ++r;
    return r;
}

// The method's order 4 shrinks a difference 16 times a level; beyond half
// as much again the finest difference is small by accident.
constexpr double kFastestRatio = 24;

}  // namespace

void judgeSteadiness(AccuracyEstimate& e, const AccuracyRun& coarser) {
    if (e.cancelled || !allCross(e.runs) || !coarser.ok || !coarser.atCrossing) return;
    if (!onGuide(e.kind)) return;
    std::array<AccuracyRow, kResultCount> compared = comparedRows(e);
    const AccuracyRun* r[4] = {&coarser, &e.runs[0], &e.runs[1], &e.runs[2]};
    for (int i = 0; i < kResultCount; ++i) {
        AccuracyRow& row = compared[i];
        if (!row.converges()) continue;
        const bool perStep = i == static_cast<int>(Result::RS);
        double v[4];
        for (int k = 0; k < 4; ++k) v[k] = (*r[k]->atCrossing)[i] / (perStep ? r[k]->dt : 1);
        const double noise = roundingNoise(v[1], v[2], v[3], e.runs[2].steps);
        const double a = v[0] - v[1], b = v[1] - v[2], c = v[2] - v[3];
        // Down to the rounding already: the row's own judgement holds.
        if (!(std::fabs(c) > noise)) continue;
        const double qa = a / b, qb = b / c;
        // Grown at the level before, turned back at the last, or shrunk
        // faster than the method can: the last difference tells nothing of
        // the rest.
        const bool steady = qa >= 1 && qb > 0 && qb <= kFastestRatio;
        if (steady) continue;
        // The finest value lies within the four values' spread of the truth
        // at least: the values wander in that band.
        const double spread = *std::max_element(v, v + 4) - *std::min_element(v, v + 4);
        row.error = std::max(row.error.value_or(0), spread);
        if (!perStep) {
            e.atCrossing[i].error = std::max(e.atCrossing[i].error.value_or(0), spread);
            e.rows[i].error = std::max(e.rows[i].error.value_or(0), spread);
        }
    }
    e.compared = compared;
}

double runRelativeError(const AccuracyEstimate& e, int run) {
    constexpr double inf = std::numeric_limits<double>::infinity();
    if (run == 2) return worstRelativeError(e);
    if (!std::isfinite(worstRelativeError(e))) return inf;
    const AccuracyRun& r = e.runs[run];
    const AccuracyRun& fine = e.runs[2];
    double worst = r.energyScale > 0 ? r.energyWorst / r.energyScale : inf;
    if (!(worst >= 0) || !r.atCrossing) return inf;
    const std::array<AccuracyRow, kResultCount> rows = comparedRows(e);
    for (int i = 0; i < kResultCount; ++i) {
        const bool perStep = i == static_cast<int>(Result::RS);
        const double v = (*fine.atCrossing)[i] / (perStep ? fine.dt : 1);
        const double vr = (*r.atCrossing)[i] / (perStep ? r.dt : 1);
        // The run's value is off by its distance from the finest one and
        // that one's error at most.
        const double bound = std::fabs(vr - v) + *rows[i].error;
        if (bound > 0) worst = std::max(worst, bound / std::fabs(v));
    }
    return worst;
}

namespace {

constexpr int kMaxRun = kMostHalvings;

// One step choice under way: its runs at Dt / 2^r, each on a thread of its
// own from when it is launched, and the levels of three runs judged in turn.
class StepChooser {
public:
    StepChooser(const FormInputs& inputs, double tolerance, std::stop_token stop,
                const std::function<void(int run, double t)>& progress, unsigned long long stepCap,
                RunSlots* slots, int* expected)
        : in_(inputs), tolerance_(tolerance), progress_(progress), stepCap_(stepCap), slots_(slots),
          expected_(expected), ahead_(slots ? 2 : 3), kind_(trajectoryKind(inputs.selected)),
          relay_(std::move(stop), Relay{&own_}), ownSlots_(usableProcessors()), pool_(slots ? slots : &ownSlots_) {}

    StepChoice choose();

private:
    struct Relay {
        std::stop_source* to;
        void operator()() const { to->request_stop(); }
    };

    void launch(int r);
    StepChoice& finish();
    // The level whose coarsest run is Dt / 2^level, once its three runs are
    // done: its estimate, and false when a run was stopped or failed.
    bool judgeLevel(int level, int first);
    // The tolerance met: the coarsest run of the level whose own bound meets it.
    void takeCoarsestMeeting();
    // The level expected to meet the tolerance at the rate the error shrank,
    // for a caller that asked for it; false when beyond the cap.
    bool tellExpected(int level, double worstBefore, const AccuracyRun& fine);
    // Whether that level lies so far beyond the cap that the choice ends now.
    bool outOfReach(double worstBefore, const AccuracyRun& fine);
    // The runs finer than the next level's; false when the next level's own
    // run cannot be made.
    bool launchAhead(int level, const AccuracyRun& fine);

    const FormInputs& in_;
    const double tolerance_;
    const std::function<void(int run, double t)>& progress_;
    const unsigned long long stepCap_;
    RunSlots* const slots_;
    int* const expected_;
    // Runs under way at once: the next level's run and two finer ones, so
    // that each level's run is half done when the level before is judged.
    // Sharing slots with other choices, one finer run: the cores the runs
    // ahead of need take, another choice's needed run waits for.
    const int ahead_;
    const int kind_;
    StepChoice out_;
    std::stop_source own_;
    const std::stop_callback<Relay> relay_;
    std::mutex m_;
    std::condition_variable done_;
    std::array<std::optional<AccuracyRun>, kMaxRun + 1> runs_;
    // Alone, the runs take no more processors than the process may use, the
    // coarser first: the levels need them in that order.
    RunSlots ownSlots_;
    RunSlots* const pool_;
    std::array<std::jthread, kMaxRun + 1> threads_;
    int launched_ = 0;
};

void StepChooser::launch(int r) {
    threads_[r] = std::jthread([this, r] {
        const std::optional<double> rank = !slots_     ? std::optional<double>(r)
                                           : expected_ ? std::optional(kChainRank)
                                                       : std::nullopt;
        AccuracyRun run = accuracyRun(in_, r, own_.get_token(), progress_, stepCap_, pool_, rank);
        const std::lock_guard lock(m_);
        runs_[r] = std::move(run);
        done_.notify_all();
    });
    launched_ = r + 1;
}

// The finer runs still going are not needed once the choice is made.
StepChoice& StepChooser::finish() {
    own_.request_stop();
    for (std::jthread& t : threads_)
        if (t.joinable()) t.join();
    return out_;
}

bool StepChooser::judgeLevel(int level, int first) {
    {
        std::unique_lock lock(m_);
        done_.wait(lock, [&] { return runs_[level] && runs_[level + 1] && runs_[level + 2]; });
    }
    out_.estimate = assessRuns(kind_, {*runs_[level], *runs_[level + 1], *runs_[level + 2]});
    applyContactFloor(out_.estimate, in_);
    if (level > first) judgeSteadiness(out_.estimate, *runs_[level - 1]);
    const AccuracyRun& fine = *runs_[level + 2];
    out_.step = fine.dt;
    out_.stepText = fine.step;
    out_.steps = fine.steps;
    if (out_.estimate.cancelled) {
        out_.cancelled = true;
        return false;
    }
    for (const AccuracyRun& r : out_.estimate.runs)
        if (!r.ok) {
            out_.reason = r.message.empty() ? translated("Accuracy", "прогон не дошёл до конечного условия")
                                            : translated("Messages", r.message.c_str());
            return false;
        }
    return true;
}

void StepChooser::takeCoarsestMeeting() {
    out_.reached = true;
    // No finer step than the bound asks for.
    for (int r = 0; r < 2; ++r) {
        const double w = runRelativeError(out_.estimate, r);
        if (w <= tolerance_) {
            const AccuracyRun& chosen = out_.estimate.runs[r];
            out_.step = chosen.dt;
            out_.stepText = chosen.step;
            out_.steps = chosen.steps;
            out_.worst = w;
            break;
        }
    }
}

bool StepChooser::tellExpected(int level, double worstBefore, const AccuracyRun& fine) {
    // No faster than the method's order 4 allows: a faster fall is a row of
    // the level before leaving its coarse regime.
    const double shrink = std::max(out_.worst / worstBefore, 1.0 / 16);
    int e = level + 1;
    for (double w = out_.worst * shrink; w > tolerance_ && e < kMaxRun; w *= shrink) ++e;
    if ((fine.steps << (e - level)) > stepCap_) return false;
    *expected_ = e;
    return true;
}

bool StepChooser::outOfReach(double worstBefore, const AccuracyRun& fine) {
    const double shrink = out_.worst / worstBefore;
    const double levels = std::ceil(std::log(tolerance_ / out_.worst) / std::log(shrink));
    const double need = static_cast<double>(fine.steps) * std::exp2(levels);
    if (!(need > 4 * static_cast<double>(stepCap_))) return false;
    const char sep = in_.separator;
    out_.reason = fill(translated("Accuracy", "допуск %1 недостижим: погрешность %2 убывает в %3 раза за "
                                              "уровень, и нужный шаг потребовал бы около %4 шагов, больше "
                                              "предела %5"),
                       {roughNumber(tolerance_, sep), roughNumber(out_.worst, sep), roughNumber(1 / shrink, sep),
                        roughNumber(need, sep), std::to_string(stepCap_)});
    return true;
}

bool StepChooser::launchAhead(int level, const AccuracyRun& fine) {
    const int next = level + 3;
    // Each run about twice the one before.
    for (int r = launched_; r <= std::min(next + ahead_ - 1, kMaxRun); ++r) {
        if ((fine.steps << (r - level - 2)) > stepCap_) break;
        launch(r);
    }
    if (launched_ > next) return true;
    out_.reason = next > kMaxRun ? fill(translated("Accuracy", "шаг уже уменьшен в 2^%1 раз: дальше шаг не делится"),
                                        {std::to_string(kMaxRun)})
                                 : fill(translated("Accuracy", "при шаге вдвое меньше прогон превысил бы %1 шагов"),
                                        {std::to_string(stepCap_)});
    return false;
}

StepChoice StepChooser::choose() {
    // Below the rounding of the longest run allowed no difference is resolved.
    if (tolerance_ < resolvedShare(stepCap_)) {
        out_.reason = fill(translated("Accuracy", "допуск %1 ниже округления прогона в %2 шагов (%3)"),
                           {roughNumber(tolerance_, in_.separator), std::to_string(stepCap_),
                            roughNumber(resolvedShare(stepCap_), in_.separator)});
        return out_;
    }
    const int first = firstResolvedRun(in_, kind_, kMaxRun - 2);
    for (int r = first; r < first + 3; ++r) launch(r);
    double worstBefore = std::numeric_limits<double>::infinity();
    for (int level = first;; ++level) {
        if (!judgeLevel(level, first)) return finish();
        const AccuracyRun& fine = *runs_[level + 2];
        out_.worst = worstRelativeError(out_.estimate);
        if (out_.worst <= tolerance_) {
            takeCoarsestMeeting();
            return finish();
        }
        // The error shrinks by about the same factor from level to level:
        // the level that would meet the tolerance at that rate, and two
        // levels beyond the cap said now, before the long runs.
        const bool shrank = std::isfinite(worstBefore) && out_.worst < worstBefore;
        if (shrank && expected_ && tellExpected(level, worstBefore, fine)) return finish();
        if (shrank && outOfReach(worstBefore, fine)) return finish();
        worstBefore = out_.worst;
        if (!launchAhead(level, fine)) return finish();
    }
}

}  // namespace

StepChoice chooseStep(const FormInputs& inputs, double tolerance, std::stop_token stop,
                      const std::function<void(int run, double t)>& progress, unsigned long long stepCap,
                      RunSlots* slots, int* expected) {
    StepChooser chooser(inputs, tolerance, std::move(stop), progress, stepCap, slots, expected);
    return chooser.choose();
}

}  // namespace motus
