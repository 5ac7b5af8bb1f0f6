// The accuracy estimate: three headless runs of the form's experiment at Dt,
// Dt/2 and Dt/4, each on a window of its own that holds a copy of the inputs,
// with the same checks and messages as "Начать".
#include "accuracy.h"

#include <charconv>
#include <cmath>
#include <string_view>
#include <thread>

#include "model/experiment.h"
#include "model/fault.h"
#include "model/field_kind.h"
#include "model/number_text.h"

namespace motus {

FormInputs captureInputs(Window& w) {
    FormInputs in;
    in.separator = w.decimalSeparator();
    for (const ControlInfo& c : kControls) {
        if (c.kind == CtlKind::Text)
            in.texts[index(c.id)] = w.text(c.id);
        else if (c.kind == CtlKind::Check || c.kind == CtlKind::Option)
            in.selected[index(c.id)] = w.selected(c.id);
    }
    return in;
}

const char* resultName(Result r) {
    switch (r) {
        case Result::Time: return "Time";
        case Result::RS: return "RS";
        case Result::R2: return "R2";
        case Result::mV: return "mV";
        case Result::TmU: return "TmU";
        case Result::T: return "T";
        case Result::TpU: return "TpU";
    }
    return "";
}

AccuracyRow accuracyRow(double v1, double v2, double v4) {
    AccuracyRow row;
    const double d12 = std::fabs(v1 - v2);
    const double d24 = std::fabs(v2 - v4);
    const double q = d12 / d24;
    if (std::isfinite(q) && q > 0) row.order = std::log2(q);
    // Below order 1/2 the differences do not shrink like a power of the step:
    // take the first order, the most cautious extrapolation.
    const double p = row.order && *row.order >= 0.5 ? *row.order : 1.0;
    const double err = d24 / (std::exp2(p) - 1);
    if (std::isfinite(err)) row.error = err;
    return row;
}

namespace {

// The running kind at one step end: time, position and velocity.
struct StepEnd {
    double t = 0, x = 0, y = 0, z = 0, vx = 0, vy = 0, vz = 0;
};

StepEnd stepEnd(const State& st, int k) {
    return {st.T, st.S[k], st.S[k + 5], st.S[2], st.S[k + 10], st.S[k + 15], st.S[12]};
}

// Every how many steps a run reports its time.
constexpr unsigned long long kProgressEvery = 10'000;

// The form as the inputs hold it, for one run: no toolkit, no plots. Event
// processing counts the steps, keeps the last step end and ends the run at
// the cap or at a stop request.
class RunWindow final : public Window {
public:
    RunWindow(const FormInputs& in, int divisor, std::stop_token stop, const std::function<void(int, double)>& progress,
              int run, unsigned long long cap)
        : Window(in.separator), texts_(in.texts), stop_(std::move(stop)), progress_(progress), run_(run), cap_(cap) {
        for (const ControlInfo& c : kControls)
            if (c.kind == CtlKind::Check || c.kind == CtlKind::Option) setChecked(c.id, in.selected[index(c.id)]);
        // The run ends at its end condition.
        setChecked(Ctl::Check16, true);
        if (divisor != 1) texts_[index(Ctl::Text54)] = dividedStep(texts_[index(Ctl::Text54)], divisor);
    }

    void attach(const State& st) { st_ = &st; }

    void message(std::string_view text) override {
        if (!failed_) message_.assign(text);
        failed_ = true;
    }
    bool processEvents() override {
        ++steps_;
        last_ = stepEnd(*st_, st_->TrajKind);
        seen_ = true;
        if (progress_ && steps_ % kProgressEvery == 0) progress_(run_, st_->T);
        if (stop_.stop_requested()) {
            stopped_ = true;
            return false;
        }
        if (steps_ >= cap_) {
            message("Достигнут предел " + std::to_string(cap_) + " шагов");
            return false;
        }
        return true;
    }
    void showHelp() override {}
    void closeAll() override {}

    bool failed() const { return failed_; }
    bool stopped() const { return stopped_; }
    const std::string& firstMessage() const { return message_; }
    unsigned long long steps() const { return steps_; }
    // The step end before the last one, when a step was processed.
    const StepEnd* previous() const { return seen_ ? &last_ : nullptr; }

protected:
    std::string fieldText(Ctl c) override { return texts_[index(c)]; }
    void writeFieldText(Ctl c, std::string_view t) override { texts_[index(c)].assign(t); }

private:
    // The typed step divided, as a text that reads back to the quotient. A
    // text that is no number stays, for the run start to report.
    std::string dividedStep(const std::string& typed, int divisor) const {
        const ParsedNumber p = parseNumber(typed);
        if (p.status != ParseStatus::Ok) return typed;
        const double v = p.value / divisor;
        std::string t = numberToText(v, decimalSeparator());
        const ParsedNumber back = parseNumber(t);
        if (back.status == ParseStatus::Ok && back.value == v) return t;
        // More than 15 digits typed: the shortest text that reads back exactly.
        char buf[40];
        const auto r = std::to_chars(buf, buf + sizeof buf, v);
        t.assign(buf, r.ptr);
        for (char& ch : t)
            if (ch == '.') ch = decimalSeparator();
        return t;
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
    unsigned long long steps_ = 0;
    StepEnd last_;
    bool seen_ = false;
};

// The end condition's tested coordinate and its rate, at a step end.
struct Coordinate {
    double value, rate;
};

enum class EndTest { None, X, Y, R };

EndTest endTestOf(const FormInputs& in) {
    const auto sel = [&](Ctl c) { return in.selected[index(c)]; };
    if (sel(Ctl::Option12) || sel(Ctl::Option13)) return EndTest::X;
    if (sel(Ctl::Option14) || sel(Ctl::Option15)) return EndTest::Y;
    if (sel(Ctl::Option20)) return EndTest::R;
    return EndTest::None;
}

// The distance from source 2 at (0, -R2) as the end test sees it: in the flat
// field the height alone; z counts in free motion in three dimensions unless
// the second source's energies replaced the distance by the plane one.
Coordinate coordinate(EndTest test, const StepEnd& e, const State& st, bool flat, bool withZ) {
    switch (test) {
        case EndTest::X: return {e.x, e.vx};
        case EndTest::Y: return {e.y, e.vy};
        case EndTest::R: break;
        case EndTest::None: return {0, 0};
    }
    const double dx = flat ? 0 : e.x, dvx = flat ? 0 : e.vx;
    const double dy = e.y + st.R2;
    const double dz = withZ ? e.z : 0, dvz = withZ ? e.vz : 0;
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

int kindOf(const FormInputs& in) {
    if (in.selected[index(Ctl::Option7)]) return 5;
    if (in.selected[index(Ctl::Option4)]) return 4;
    return 1;
}

}  // namespace

AccuracyRun accuracyRun(const FormInputs& in, int run, std::stop_token stop,
                        const std::function<void(int run, double t)>& progress, unsigned long long cap) {
    AccuracyRun out;
    out.divisor = 1 << run;
    RunWindow win(in, out.divisor, std::move(stop), progress, run, cap);
    Experiment e(win);
    win.attach(e.st);
    e.load();
    e.Command1Click();

    out.stopped = win.stopped();
    const State& st = e.st;
    const int k = st.TrajKind;
    out.ok = !win.failed() && !out.stopped && k >= 1 && st.TimeK[k] > 0;
    out.message = win.firstMessage();
    // The step that met the end condition returned before event processing.
    out.steps = win.steps() + (out.ok ? 1 : 0);
    if (!out.ok) return out;

    out.values = {st.TimeK[k], st.ResRS[k], st.ResR2[k], st.ResMV[k], st.ResTmU[k], st.ResT[k], st.ResTpU[k]};
    out.energy = st.E[k] - st.E0[k];

    const EndTest test = endTestOf(in);
    if (test == EndTest::None) return out;
    double level = st.R0;
    if (test == EndTest::X) level = st.Xk;
    if (test == EndTest::Y) level = st.Yk;
    const bool flat = flatField(win);
    const bool withZ = k == 5 && win.checked(Ctl::Check1) && !win.checked(Ctl::Check17);
    // The step start: the step end before, or after a single step the run
    // start, which S0 still holds (the run starts at T = 0).
    const StepEnd before = win.previous() ? *win.previous()
                                          : StepEnd{0, st.S0[k], st.S0[k + 5], st.S0[2], st.S0[k + 10],
                                                    st.S0[k + 15], st.S0[12]};
    const StepEnd after = stepEnd(st, k);
    out.crossing = crossingTime(before.t, coordinate(test, before, st, flat, withZ), after.t,
                                coordinate(test, after, st, flat, withZ), level);
    return out;
}

AccuracyEstimate estimateAccuracy(const FormInputs& inputs, std::stop_token stop,
                                  const std::function<void(int run, double t)>& progress,
                                  unsigned long long stepCap) {
    AccuracyEstimate est;
    est.kind = kindOf(inputs);
    {
        std::array<std::jthread, 3> threads;
        for (int r = 0; r < 3; ++r)
            threads[r] = std::jthread([&, r] { est.runs[r] = accuracyRun(inputs, r, stop, progress, stepCap); });
    }
    for (const AccuracyRun& r : est.runs) est.cancelled = est.cancelled || r.stopped;
    if (est.cancelled) return est;
    for (const AccuracyRun& r : est.runs)
        if (!r.ok) return est;
    for (int i = 0; i < kResultCount; ++i)
        est.rows[i] = accuracyRow(est.runs[0].values[i], est.runs[1].values[i], est.runs[2].values[i]);
    return est;
}

}  // namespace motus
