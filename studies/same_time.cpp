// The search of a guide's start speed for the free path's travel time. Each
// trial is one run at a coarse step; the first five go at once, each on a
// thread of its own, and bracket most roots in the time of one run.
#include "studies/same_time.h"

#include <array>
#include <cmath>
#include <limits>
#include <thread>
#include <utility>

#include "model/number_text.h"
#include "model/run_warnings.h"

namespace motus {

bool guideAt(const FormInputs& form, PrincipleRow& row, std::optional<double> speed, FormInputs& out) {
    std::string why;
    auto in = guideInputs(form, row, speed, &why);
    if (!in) {
        row.status = PrincipleRow::Status::Failed;
        row.message = why;
        return false;
    }
    out = std::move(*in);
    return true;
}

double travelTime(const GuideRuns& runs, PrincipleRow& row, double v, double h, double target, double rank,
                  bool& ok) {
    FormInputs in;
    ok = guideAt(runs.form, row, v, in);
    if (!ok) return 0;
    setFormStep(in, h);
    const auto cap = static_cast<unsigned long long>(2 * target / h) + 16;
    const AccuracyRun r = accuracyRun(in, 0, runs.stop, {}, cap, &runs.slots, rank);
    if (r.stopped) {
        ok = false;
        return 0;
    }
    constexpr double inf = std::numeric_limits<double>::infinity();
    if (!r.ok || !r.atCrossing) return inf;
    // The body turned back and met the end condition on the far side.
    if (std::hypot(r.endX - runs.xk, r.endY - runs.yk) > 0.1 * runs.chord) return inf;
    return (*r.atCrossing)[0];
}

double coarseStep(const FormInputs& in) {
    const double omega = contactOmega(in);
    double step = formStep(in);
    for (int n = 0; n < kMostHalvings && omega * step > kContactResolvedLimit; ++n) step /= 2;
    return step;
}

namespace {

// Two speeds around the root: f(lo) > 0 >= f(hi), f(lo) infinite where the
// slower one never arrives.
struct Bracket {
    double lo = 0, flo = 0, hi = 0, fhi = 0;
};

// One guide's search: f(v) = time(v) - target at the step h, and the last
// two finite values seen, for the slope at the root.
class SpeedSearch {
public:
    SpeedSearch(const GuideRuns& runs, PrincipleRow& row, double h, double target, double rank, bool& ok,
                const std::function<void(const TriedSpeed&)>& near)
        : runs_(runs), row_(row), h_(h), target_(target), rank_(rank), ok_(ok), near_(near) {}

    std::optional<SpeedRoot> find(double start) {
        // The family's speeds lie within a factor of a few of the form's:
        // these five at once bracket most of them in the time of one run.
        const std::array<double, 5> speeds{start / 8, start / 4, start / 2, start, 2 * start};
        const std::array<double, 5> fs = probes(speeds);
        if (!ok_) return std::nullopt;
        for (std::size_t i = 0; i < speeds.size(); ++i) seen(speeds[i], fs[i]);
        const std::optional<Bracket> b = bracket(speeds, fs);
        if (!b) return std::nullopt;
        return falsePosition(*b);
    }

private:
    void seen(double v, double fv) {
        if (!std::isfinite(fv)) return;
        ++finite_;
        before_ = last_;
        last_ = {v, fv};
        if (!told_ && std::fabs(fv) <= kNear * target_) {
            told_ = true;
            near_(last_);
        }
    }

    double f(double v) {
        const double fv = travelTime(runs_, row_, v, h_, target_, rank_, ok_) - target_;
        if (ok_) seen(v, fv);
        return fv;
    }

    // f at several speeds at once, each on a thread of its own and a copy of
    // the row: the guide it builds, and its failure.
    template <std::size_t N>
    std::array<double, N> probes(const std::array<double, N>& speeds) {
        std::array<double, N> out{};
        std::array<PrincipleRow, N> rows;
        rows.fill(row_);
        std::array<bool, N> oks{};
        {
            std::array<std::jthread, N> threads;
            for (std::size_t i = 0; i < N; ++i)
                threads[i] = std::jthread([&, i] {
                    bool k = true;
                    out[i] = travelTime(runs_, rows[i], speeds[i], h_, target_, rank_, k) - target_;
                    oks[i] = k;
                });
        }
        for (std::size_t i = 0; i < N; ++i)
            if (!oks[i]) {
                ok_ = false;
                if (rows[i].status == PrincipleRow::Status::Failed) {
                    row_.status = rows[i].status;
                    row_.message = rows[i].message;
                }
            }
        return out;
    }

    std::optional<Bracket> unreachable() {
        row_.status = PrincipleRow::Status::Unreachable;
        return std::nullopt;
    }

    // The root between two of the probes, beyond the fastest, or below the
    // slowest.
    std::optional<Bracket> bracket(const std::array<double, 5>& speeds, const std::array<double, 5>& fs) {
        std::size_t first = 0;
        while (first < speeds.size() && fs[first] > 0) ++first;
        if (first == speeds.size()) return faster({0, 0, speeds.back(), fs.back()});
        if (first > 0) return Bracket{speeds[first - 1], fs[first - 1], speeds[first], fs[first]};
        return fromRest(speeds[0], fs[0]);
    }

    // Faster still: doubling.
    std::optional<Bracket> faster(Bracket b) {
        for (int n = 0; ok_ && b.fhi > 0 && n < 40; ++n) {
            b.lo = b.hi;
            b.flo = b.fhi;
            b.hi *= 2;
            b.fhi = f(b.hi);
        }
        if (!ok_) return std::nullopt;
        if (b.fhi > 0) return unreachable();
        return b;
    }

    // From rest, which a guide faster than the free flight even so cannot beat.
    std::optional<Bracket> fromRest(double hi, double fhi) {
        Bracket b{0, 0, hi, fhi};
        b.flo = f(b.lo);
        if (!ok_) return std::nullopt;
        if (b.flo <= 0) return unreachable();
        return b;
    }

    // The false position on the target's share of the time, target / time
    // - 1, rather than on the time: on a guide without a field it is linear
    // in the start speed (time = length / v), and a field bends it little,
    // so each run lands near the root.
    std::optional<SpeedRoot> falsePosition(Bracket b) {
        const auto share = [&](double fv) { return target_ / (target_ + fv) - 1; };
        double glo = std::isfinite(b.flo) ? share(b.flo) : 0, ghi = share(b.fhi);
        double v = b.hi, fv = b.fhi;
        int side = 0;
        for (int n = 0; n < 200 && std::fabs(fv) > kTimeTolerance; ++n) {
            v = std::isfinite(b.flo) ? (b.lo * ghi - b.hi * glo) / (ghi - glo) : b.lo + (b.hi - b.lo) / 2;
            if (!(v > b.lo && v < b.hi)) v = b.lo + (b.hi - b.lo) / 2;
            if (v <= b.lo || v >= b.hi) break;
            fv = f(v);
            if (!ok_) return std::nullopt;
            if (fv > 0) {
                b.lo = v;
                b.flo = fv;
                glo = share(fv);
                if (side == -1) ghi /= 2;
                side = -1;
            } else {
                b.hi = v;
                b.fhi = fv;
                ghi = share(fv);
                if (side == +1 && std::isfinite(b.flo)) glo /= 2;
                side = +1;
            }
        }
        const bool two = finite_ >= 2 && before_.speed != last_.speed;
        return SpeedRoot{v, fv, two ? (last_.f - before_.f) / (last_.speed - before_.speed) : 0};
    }

    const GuideRuns& runs_;
    PrincipleRow& row_;
    const double h_, target_, rank_;
    bool& ok_;
    const std::function<void(const TriedSpeed&)>& near_;
    TriedSpeed last_, before_;
    int finite_ = 0;
    bool told_ = false;
};

}  // namespace

std::optional<SpeedRoot> rootSpeed(const GuideRuns& runs, PrincipleRow& row, double h, double start, double target,
                                   double rank, bool& ok, const std::function<void(const TriedSpeed&)>& near) {
    return SpeedSearch(runs, row, h, target, rank, ok, near).find(start);
}

}  // namespace motus
