#include "studies/variations.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <numbers>

#include "model/end_condition.h"
#include "model/experiment.h"
#include "model/fault.h"
#include "model/number_text.h"
#include "model/potential.h"
#include "model/state_layout.h"
#include "model/tr_noop.h"
#include "model/trajectory_kind.h"

namespace motus {

const char* variedPrincipleName(VariedPrinciple p) { return p == VariedPrinciple::SameTime ? "time" : "energy"; }
const char* variationShapeName(VariationShape s) { return s == VariationShape::Normal ? "normal" : "tangent"; }

std::string largestEpsText(double eps, char separator) {
    std::string t = numberToText(eps, separator);
    const ParsedNumber back = parseNumber(t);
    if (back.status == ParseStatus::Ok && back.value == eps) return t;
    t = exactText(eps, separator);
    std::replace(t.begin(), t.end(), 'e', 'E');
    return t;
}

namespace {

constexpr double kPi = std::numbers::pi;
// The crossing is looked for over at most this many steps of the form's step.
constexpr unsigned long long kSearchSteps = 2'000'000;
// How many times tau the foci are looked for, and the most step ends kept.
constexpr double kSpan = 10;
constexpr std::size_t kMostKept = 4'000'000;
constexpr int kFirstSteps = 256;
constexpr int kMostSteps = 1 << 21;
// Where the sums of a variation stop resolving: a share of the sum of the
// magnitudes of their terms.
constexpr double kRounding = 1e-13;

// The motion in the plane with the Jacobi fields beside it: position,
// velocity, J = dx/dv0 and K = dv/dv0 (row-major 2 x 2), and the arc length.
enum : int { X, Yc, VX, VY, J00, J01, J10, J11, K00, K01, K10, K11, Sarc, kDim };
using Y = std::array<double, kDim>;

struct Problem {
    State st;
    FieldSelection field;
    EndCondition end = EndCondition::None;
    double m = 1;
    Y start{};
};

Y derivative(const Problem& p, double t, const Y& y) {
    const PotentialAt u = potentialAt(p.st, p.field, y[X], y[Yc], 0, t);
    Y d{};
    d[X] = y[VX];
    d[Yc] = y[VY];
    d[VX] = -u.grad[0] / p.m;
    d[VY] = -u.grad[1] / p.m;
    // J' = K, K' = -H J / m.
    for (int i = 0; i < 2; ++i)
        for (int j = 0; j < 2; ++j) {
            d[J00 + 2 * i + j] = y[K00 + 2 * i + j];
            d[K00 + 2 * i + j] = -(u.hess[i][0] * y[J00 + j] + u.hess[i][1] * y[J10 + j]) / p.m;
        }
    d[Sarc] = std::hypot(y[VX], y[VY]);
    return d;
}

Y rk4(const Problem& p, double t, const Y& y, double h) {
    const auto add = [](const Y& a, const Y& b, double f) {
        Y r;
        for (int i = 0; i < kDim; ++i) r[i] = a[i] + f * b[i];
        return r;
    };
    const Y k1 = derivative(p, t, y);
    const Y k2 = derivative(p, t + h / 2, add(y, k1, h / 2));
    const Y k3 = derivative(p, t + h / 2, add(y, k2, h / 2));
    const Y k4 = derivative(p, t + h, add(y, k3, h));
    Y r;
    for (int i = 0; i < kDim; ++i) r[i] = ck(y[i] + h / 6 * (k1[i] + 2 * k2[i] + 2 * k3[i] + k4[i]));
    return r;
}

// The distance the end test compares: the height alone in the flat field,
// the plane distance with the second source.
double distanceOf(const Problem& p, const Y& y) {
    const double dx = p.field.flat && !p.field.secondSource ? 0.0 : y[X];
    return std::hypot(dx, y[Yc] + p.st.R2);
}

// The end condition's quantity less its level, and its rate.
double endGap(const Problem& p, const Y& y) {
    switch (endQuantity(p.end)) {
        case EndQuantity::X: return y[X] - p.st.Xk;
        case EndQuantity::Y: return y[Yc] - p.st.Yk;
        case EndQuantity::Distance: return distanceOf(p, y) - p.st.R0;
        case EndQuantity::None: break;
    }
    return 0;
}
double endRate(const Problem& p, const Y& y) {
    switch (endQuantity(p.end)) {
        case EndQuantity::X: return y[VX];
        case EndQuantity::Y: return y[VY];
        case EndQuantity::Distance: {
            const double dx = p.field.flat && !p.field.secondSource ? 0.0 : y[X], dy = y[Yc] + p.st.R2;
            return (dx * (p.field.flat && !p.field.secondSource ? 0.0 : y[VX]) + dy * y[VY]) / std::hypot(dx, dy);
        }
        case EndQuantity::None: break;
    }
    return 0;
}
bool endMet(const Problem& p, const Y& y) { return endConditionMet(p.end, p.st, y[X], y[Yc], distanceOf(p, y)); }

double det(const Y& y) { return y[J00] * y[J11] - y[J01] * y[J10]; }
// The smallest singular value of J.
double sigmaMin(const Y& y) {
    const double a = y[J00], b = y[J01], c = y[J10], d = y[J11];
    const double s1 = a * a + b * b + c * c + d * d;
    const double dd = a * d - b * c;
    const double q = std::sqrt(std::max(0.0, s1 * s1 / 4 - dd * dd));
    return std::sqrt(std::max(0.0, s1 / 2 - q));
}
// The unit tangent and normal (the tangent turned a quarter anticlockwise).
void frame(const Y& y, double& tx, double& ty, double& nx, double& ny) {
    const double v = std::hypot(y[VX], y[VY]);
    tx = y[VX] / v;
    ty = y[VY] / v;
    nx = -ty;
    ny = tx;
}
// The normal spread of the equal-energy paths, per radian of v0's turn.
double spread(const Problem& p, const Y& y) {
    const double wx = -p.start[VY], wy = p.start[VX];  // dv0/dtheta
    const double sx = y[J00] * wx + y[J01] * wy, sy = y[J10] * wx + y[J11] * wy;
    double tx, ty, nx, ny;
    frame(y, tx, ty, nx, ny);
    return nx * sx + ny * sy;
}

// One run: h = tau / n, the step ends 0 ... n at tau and on beyond it to the
// span searched for the foci.
struct Run {
    double tau = 0, h = 0;
    int n = 0;
    std::vector<Y> y;
    std::vector<PotentialAt> u;
    double t(std::size_t i) const { return static_cast<double>(i) * h; }
};

// Refines a zero of f(t) between the step ends i-1 and i from a partial step.
template <class F>
double zeroIn(const Problem& p, const Run& r, std::size_t i, F f) {
    double a = 0, b = r.h;
    const Y& y0 = r.y[i - 1];
    const double t0 = r.t(i - 1);
    double fa = f(y0);
    for (int k = 0; k < 60; ++k) {
        const double m = (a + b) / 2;
        const double fm = f(rk4(p, t0, y0, m));
        if ((fm > 0) == (fa > 0)) {
            a = m;
            fa = fm;
        } else {
            b = m;
        }
    }
    return t0 + (a + b) / 2;
}

struct Foci {
    std::optional<double> hamilton, energy;
};

Foci findFoci(const Problem& p, const Run& r) {
    Foci f;
    double largest = 0;
    for (std::size_t i = 1; i < r.y.size() && (!f.hamilton || !f.energy); ++i) {
        const Y& a = r.y[i - 1];
        const Y& b = r.y[i];
        if (!f.hamilton && i >= 2) {
            if ((det(a) > 0) != (det(b) > 0) && det(a) != 0) {
                f.hamilton = zeroIn(p, r, i, [](const Y& y) { return det(y); });
            } else if (i + 1 < r.y.size()) {
                // Where two Jacobi fields vanish at once det touches zero:
                // the least singular value has a V there.
                const double s = sigmaMin(b);
                if (s < sigmaMin(a) && s <= sigmaMin(r.y[i + 1]) && s < 0.1 * largest) {
                    double lo = r.t(i - 1), hi = r.t(i + 1);
                    const auto at = [&](double t) {
                        const std::size_t from = t <= r.t(i) ? i - 1 : i;
                        return sigmaMin(rk4(p, r.t(from), r.y[from], t - r.t(from)));
                    };
                    const double g = (std::sqrt(5.0) - 1) / 2;
                    for (int k = 0; k < 100; ++k) {
                        const double c = hi - g * (hi - lo), d = lo + g * (hi - lo);
                        if (at(c) < at(d))
                            hi = d;
                        else
                            lo = c;
                    }
                    // A true touch goes down to the rounding of J.
                    if (at((lo + hi) / 2) < 1e-9 * largest) f.hamilton = (lo + hi) / 2;
                }
            }
        }
        largest = std::max(largest, sigmaMin(b));
        if (!f.energy && i >= 2) {
            // The spread has no normal where the body stands still.
            const double sa = spread(p, a), sb = spread(p, b);
            if (std::isfinite(sa) && std::isfinite(sb) && (sa > 0) != (sb > 0) && sa != 0) f.energy = zeroIn(p, r, i, [&](const Y& y) { return spread(p, y); });
        }
    }
    return f;
}

// Integrates n steps of tau / n, tau corrected by Newton's rule so that the
// n-th step end lies on the end condition, then on to span * tau (or a fault).
Run integrate(const Problem& p, double tau, int n, double span) {
    Run r;
    r.n = n;
    for (int iter = 0; iter < 6; ++iter) {
        const double h = tau / n;
        Y y = p.start;
        for (int i = 0; i < n; ++i) y = rk4(p, i * h, y, h);
        const double shift = endGap(p, y) / endRate(p, y);
        tau = ck(tau - shift);
        if (std::abs(shift) <= 1e-15 * tau) break;
    }
    r.tau = tau;
    r.h = tau / n;
    const std::size_t total = std::max(static_cast<std::size_t>(n), std::min(kMostKept, static_cast<std::size_t>(std::ceil(span * n))));
    r.y.reserve(total + 1);
    r.u.reserve(total + 1);
    r.y.push_back(p.start);
    r.u.push_back(potentialAt(p.st, p.field, p.start[X], p.start[Yc], 0, 0));
    for (std::size_t i = 1; i <= total; ++i) {
        try {
            const Y y = rk4(p, r.t(i - 1), r.y.back(), r.h);
            const PotentialAt u = potentialAt(p.st, p.field, y[X], y[Yc], 0, r.t(i));
            r.y.push_back(y);
            r.u.push_back(u);
        } catch (const Fault&) {
            if (static_cast<int>(i) <= n) throw;
            break;  // the path beyond tau met a source: the foci are looked for up to here
        }
    }
    return r;
}

// Simpson's weights over n (even) steps of h.
double simpsonWeight(int i, int n, double h) {
    if (i == 0 || i == n) return h / 3;
    return (i % 2 ? 4 : 2) * h / 3;
}

// The variation field eta of a mode and its time derivative at step end i.
struct Eta {
    double x = 0, y = 0, vx = 0, vy = 0;
};
Eta etaAt(const Problem& p, const Run& r, int i, VariedPrinciple pr, int n, VariationShape shape) {
    const Y& y = r.y[static_cast<std::size_t>(i)];
    double tx, ty, nx, ny;
    frame(y, tx, ty, nx, ny);
    const double v = std::hypot(y[VX], y[VY]);
    const double ax = -r.u[static_cast<std::size_t>(i)].grad[0] / p.m, ay = -r.u[static_cast<std::size_t>(i)].grad[1] / p.m;
    const double at = ax * tx + ay * ty;
    // d(t^)/dt = (a - (a.t) t) / v; the normal turns with it.
    const double dtx = (ax - at * tx) / v, dty = (ay - at * ty) / v;
    const double dnx = -dty, dny = dtx;
    double phase, rate;
    if (pr == VariedPrinciple::SameTime) {
        phase = n * kPi * r.t(static_cast<std::size_t>(i)) / r.tau;
        rate = n * kPi / r.tau;
    } else {
        const double L = r.y[static_cast<std::size_t>(r.n)][Sarc];
        phase = n * kPi * y[Sarc] / L;
        rate = n * kPi * v / L;
    }
    if (i == r.n) phase = n * kPi;  // the end point exactly held
    const double s = i == 0 ? 0.0 : std::sin(phase), c = std::cos(phase);
    const bool normal = shape == VariationShape::Normal;
    const double ex = normal ? nx : tx, ey = normal ? ny : ty;
    const double dex = normal ? dnx : dtx, dey = normal ? dny : dty;
    return {s * ex, s * ey, rate * c * ex + s * dex, rate * c * ey + s * dey};
}

struct Derivs {
    double d1 = 0, d2 = 0, floor1 = 0, floor2 = 0;
};

Derivs hamiltonDerivs(const Problem& p, const Run& r, int n, VariationShape shape) {
    Derivs d;
    for (int i = 0; i <= r.n; ++i) {
        const Y& y = r.y[static_cast<std::size_t>(i)];
        const PotentialAt& u = r.u[static_cast<std::size_t>(i)];
        const Eta e = etaAt(p, r, i, VariedPrinciple::SameTime, n, shape);
        const double w = simpsonWeight(i, r.n, r.h);
        const double kin1 = p.m * (y[VX] * e.vx + y[VY] * e.vy), pot1 = u.grad[0] * e.x + u.grad[1] * e.y;
        const double kin2 = p.m * (e.vx * e.vx + e.vy * e.vy);
        const double pot2 = e.x * (u.hess[0][0] * e.x + u.hess[0][1] * e.y) + e.y * (u.hess[1][0] * e.x + u.hess[1][1] * e.y);
        d.d1 += w * (kin1 - pot1);
        d.d2 += w * (kin2 - pot2);
        d.floor1 += w * (std::abs(kin1) + std::abs(pot1));
        d.floor2 += w * (std::abs(kin2) + std::abs(pot2));
    }
    return d;
}

Derivs maupertuisDerivs(const Problem& p, const Run& r, double energy, int n) {
    Derivs d;
    for (int i = 0; i <= r.n; ++i) {
        const Y& y = r.y[static_cast<std::size_t>(i)];
        const PotentialAt& u = r.u[static_cast<std::size_t>(i)];
        const Eta e = etaAt(p, r, i, VariedPrinciple::SameEnergy, n, VariationShape::Normal);
        const double w = simpsonWeight(i, r.n, r.h);
        const double A = 2 * p.m * (energy - u.u);
        const double A1 = -2 * p.m * (u.grad[0] * e.x + u.grad[1] * e.y);
        const double A2 = -2 * p.m * (e.x * (u.hess[0][0] * e.x + u.hess[0][1] * e.y) + e.y * (u.hess[1][0] * e.x + u.hess[1][1] * e.y));
        const double P = std::sqrt(A), P1 = A1 / (2 * P), P2 = A2 / (2 * P) - A1 * A1 / (4 * P * P * P);
        const double B = std::hypot(y[VX], y[VY]);
        const double vEta = y[VX] * e.vx + y[VY] * e.vy, eta2 = e.vx * e.vx + e.vy * e.vy;
        const double B1 = vEta / B, B2 = eta2 / B - vEta * vEta / (B * B * B);
        d.d1 += w * (P1 * B + P * B1);
        d.d2 += w * (P2 * B + 2 * P1 * B1 + P * B2);
        d.floor1 += w * (std::abs(P1 * B) + std::abs(P * B1));
        d.floor2 += w * (std::abs(P2 * B) + std::abs(2 * P1 * B1) + std::abs(P * B2));
    }
    d.d1 = ck(d.d1);
    d.d2 = ck(d.d2);
    return d;
}

double actionAt(const Problem& p, const Run& r, VariedPrinciple pr, int n, VariationShape shape, double eps, double energy) {
    double sum = 0;
    for (int i = 0; i <= r.n; ++i) {
        const Y& y = r.y[static_cast<std::size_t>(i)];
        const Eta e = eps == 0 ? Eta{} : etaAt(p, r, i, pr, n, shape);
        const double x = y[X] + eps * e.x, yy = y[Yc] + eps * e.y;
        const double vx = y[VX] + eps * e.vx, vy = y[VY] + eps * e.vy;
        const double u = potentialEnergy(p.st, p.field, x, yy, 0, r.t(static_cast<std::size_t>(i)));
        const double f = pr == VariedPrinciple::SameTime ? p.m * (vx * vx + vy * vy) / 2 - u
                                                         : std::sqrt(ck(2 * p.m * (energy - u))) * std::hypot(vx, vy);
        sum += simpsonWeight(i, r.n, r.h) * f;
    }
    return ck(sum);
}

// The quantities of one level, compared between levels.
struct Level {
    Run run;
    double energy = 0;
    std::vector<Derivs> hamilton;    // normal, tangent for each n
    std::vector<Derivs> maupertuis;  // normal for each n
    Foci foci;
};

Level evaluate(const Problem& p, double tau, int n, double span, int modes, bool energyToo) {
    Level l;
    l.run = integrate(p, tau, n, span);
    l.energy = p.m * (p.start[VX] * p.start[VX] + p.start[VY] * p.start[VY]) / 2 + l.run.u[0].u;
    for (int k = 1; k <= modes; ++k) {
        l.hamilton.push_back(hamiltonDerivs(p, l.run, k, VariationShape::Normal));
        l.hamilton.push_back(hamiltonDerivs(p, l.run, k, VariationShape::Tangent));
        if (energyToo) l.maupertuis.push_back(maupertuisDerivs(p, l.run, l.energy, k));
    }
    l.foci = findFoci(p, l.run);
    return l;
}

// The relative change of the settling quantities from one level to the next.
double change(const Level& a, const Level& b) {
    double worst = std::abs(a.run.tau - b.run.tau) / b.run.tau;
    const auto family = [&](const std::vector<Derivs>& x, const std::vector<Derivs>& y) {
        double scale = 0;
        for (const Derivs& d : y) scale = std::max(scale, std::abs(d.d2));
        for (std::size_t i = 0; i < x.size(); ++i) worst = std::max(worst, std::abs(x[i].d2 - y[i].d2) / scale);
    };
    family(a.hamilton, b.hamilton);
    family(a.maupertuis, b.maupertuis);
    const auto focus = [&](const std::optional<double>& x, const std::optional<double>& y) {
        if (x.has_value() != y.has_value()) worst = std::max(worst, 1.0);
        else if (x) worst = std::max(worst, std::abs(*x - *y) / *y);
    };
    focus(a.foci.hamilton, b.foci.hamilton);
    focus(a.foci.energy, b.foci.energy);
    return worst;
}


std::string refusal(const char* text) { return text; }

PrincipleVariations fill(const std::vector<Derivs>& fine, const std::vector<Derivs>& coarse,
                         const std::optional<double>& focus, const std::optional<double>& coarseFocus, int modes,
                         bool twoShapes, double tau) {
    PrincipleVariations pv;
    pv.available = true;
    std::size_t i = 0;
    for (int n = 1; n <= modes; ++n)
        for (int s = 0; s < (twoShapes ? 2 : 1); ++s, ++i) {
            VariationMode m;
            m.n = n;
            m.shape = s == 0 ? VariationShape::Normal : VariationShape::Tangent;
            m.d1 = fine[i].d1;
            m.d1Error = std::abs(fine[i].d1 - coarse[i].d1) + kRounding * fine[i].floor1;
            m.d2 = fine[i].d2;
            m.d2Error = std::abs(fine[i].d2 - coarse[i].d2) + kRounding * fine[i].floor2;
            pv.modes.push_back(m);
        }
    pv.focus = focus;
    if (focus && coarseFocus) pv.focusError = std::abs(*focus - *coarseFocus);
    Verdict& v = pv.verdict;
    v.minimum = !focus || tau < *focus;
    bool anyNegative = false;
    for (const VariationMode& m : pv.modes)
        if (m.d2 + m.d2Error < 0) {
            anyNegative = true;
            if (!v.lowering || m.n < *v.lowering) v.lowering = m.n;
        }
    v.agrees = v.minimum ? !anyNegative : anyNegative;
    return pv;
}

// Why the form's path is none the variations take: not the free path, a
// drag, or motion out of the plane; none when it is one.
const char* notVaried(const State& st, Window& win) {
    if (!isKind(st.TrajKind, TrajectoryKind::Free)) return MOTUS_TR_NOOP("Variations", "Варьируется свободный путь: выберите траекторию «5-свободное»");
    if (st.Kj != 0)
        return MOTUS_TR_NOOP("Variations",
                             "Среда тормозит тело (Kj ≠ 0): движение не консервативно, ни один принцип в этой форме не применим");
    if (win.checked(Ctl::Check1))
        return MOTUS_TR_NOOP("Variations", "Вариации строятся для движения в плоскости: снимите «+ VZ5»");
    return nullptr;
}

// The form's free path from its run start, with the full-precision pi, and
// the Jacobi fields' start J = 0, K = 1; empty, the refusal in out, when the
// form gives none.
std::optional<Problem> freePath(const FormInputs& form, VariationsResult& out) {
    InputsWindow win(form);
    Experiment e(win);
    e.load();
    // The studies take the full-precision pi.
    e.st.Pi = kPi;
    try {
        if (!e.prepareRun()) {
            out.message = win.firstMessage();
            return std::nullopt;
        }
    } catch (const Fault&) {
        out.message = refusal(MOTUS_TR_NOOP("Variations", "Введите правильно данные"));
        return std::nullopt;
    }
    const State& st = e.st;
    if (const char* why = notVaried(st, win)) {
        out.message = refusal(why);
        return std::nullopt;
    }
    Problem p;
    p.st = st;
    p.field = fieldSelection(win.selections());
    p.end = selectedEndCondition(win);
    p.m = st.m1;
    const int k = st.TrajKind;
    p.start[X] = st.S[slot::x(k)];
    p.start[Yc] = st.S[slot::y(k)];
    p.start[VX] = st.S[slot::vx(k)];
    p.start[VY] = st.S[slot::vy(k)];
    p.start[K00] = 1;
    p.start[K11] = 1;
    return p;
}

// The crossing at the form's step, the first guess of tau; empty, with the
// message or cancelled in out, when there is none.
std::optional<double> firstCrossing(const Problem& p, std::stop_token stop, VariationsResult& out) {
    try {
        const double h = p.st.Dt;
        // A start that already meets the condition has no crossing to vary to.
        if (p.end == EndCondition::None || !(h > 0) || endMet(p, p.start)) throw Fault{};
        Y y = p.start;
        for (unsigned long long i = 0; i < kSearchSteps; ++i) {
            const Y next = rk4(p, static_cast<double>(i) * h, y, h);
            if (endMet(p, next)) {
                const double t0 = static_cast<double>(i) * h;
                double a = 0, b = h;
                for (int k = 0; k < 60; ++k) {
                    const double m = (a + b) / 2;
                    if (endMet(p, rk4(p, t0, y, m))) b = m; else a = m;
                }
                return t0 + b;
            }
            y = next;
            if (i % 4096 == 0 && stop.stop_requested()) {
                out.cancelled = true;
                return std::nullopt;
            }
        }
    } catch (const Fault&) {
    }
    out.message = refusal(MOTUS_TR_NOOP("Variations", "Свободный путь не доходит до конечного условия"));
    return std::nullopt;
}

// Levels of tau / n, n doubled from kFirstSteps, until the settling
// quantities change by at most the tolerance: the last two, fine the
// finer; false, with the message or cancelled in out, when none is made.
bool settleLevels(const Problem& p, double tau, int modes, bool energyToo, const VariationsSetup& setup,
                  std::stop_token stop, const std::function<void(double)>& progress, VariationsResult& out,
                  std::optional<Level>& coarse, std::optional<Level>& fine) {
    try {
        for (int n = kFirstSteps; n <= kMostSteps; n *= 2) {
            if (stop.stop_requested()) {
                out.cancelled = true;
                return false;
            }
            Level l = evaluate(p, fine ? fine->run.tau : tau, n, kSpan, modes, energyToo);
            coarse = std::move(fine);
            fine = std::move(l);
            if (progress) progress(std::min(0.9, std::log2(n / double(kFirstSteps)) / 10));
            if (coarse && change(*coarse, *fine) <= setup.tolerance) {
                out.converged = true;
                break;
            }
        }
    } catch (const Fault&) {
        out.message = refusal(MOTUS_TR_NOOP("Variations", "Свободный путь проходит через источник"));
        return false;
    }
    return true;
}

// The normal and the tangent need the body moving: a path that stops turns
// back within a step, or all but stands at a step end.
bool stopsOnPath(const Run& r) {
    double slowest = INFINITY, fastest = 0;
    bool turnsBack = false;
    for (int i = 0; i <= r.n; ++i) {
        const Y& y = r.y[static_cast<std::size_t>(i)];
        const double v = std::hypot(y[VX], y[VY]);
        slowest = std::min(slowest, v);
        fastest = std::max(fastest, v);
        if (i > 0) {
            const Y& b = r.y[static_cast<std::size_t>(i - 1)];
            turnsBack = turnsBack || y[VX] * b[VX] + y[VY] * b[VY] < 0.5 * v * std::hypot(b[VX], b[VY]);
        }
    }
    return turnsBack || !(slowest > 1e-9 * fastest);
}

// A variation through a source: the true path nearer a singular centre
// than the largest eps.
bool passesSource(const Problem& p, const Run& r, double largest) {
    const bool singular = p.field.secondSource || p.field.law == FieldLaw::InverseSquare || p.field.law == FieldLaw::Power1Falling;
    if (!singular) return false;
    const State& st = p.st;
    double nearest = INFINITY;
    for (int i = 0; i <= r.n; ++i) {
        const Y& y = r.y[static_cast<std::size_t>(i)];
        nearest = std::min(nearest, p.field.flat ? std::abs(y[Yc] + st.R2) : std::hypot(y[X], y[Yc] + st.R2));
        if (p.field.secondSource)
            nearest = std::min(nearest, std::hypot(y[X] - (st.X3 + st.VX3 * r.t(i)), y[Yc] - (st.Y3 + st.VY3 * r.t(i))));
    }
    return largest >= nearest;
}

// The actions of the true path and of every mode's trial paths at the eps
// values; false, with the message in out, when a trial path meets a source.
bool takeCurves(const Problem& p, const Run& r, VariationsResult& out) {
    try {
        const double energy = out.energy;
        out.hamilton.action = actionAt(p, r, VariedPrinciple::SameTime, 1, VariationShape::Normal, 0, energy);
        for (VariationMode& m : out.hamilton.modes)
            for (double eps : out.eps)
                m.curve.push_back(actionAt(p, r, VariedPrinciple::SameTime, m.n, m.shape, eps, energy) - out.hamilton.action);
        if (out.maupertuis.available) {
            out.maupertuis.action = actionAt(p, r, VariedPrinciple::SameEnergy, 1, VariationShape::Normal, 0, energy);
            for (VariationMode& m : out.maupertuis.modes)
                for (double eps : out.eps)
                    m.curve.push_back(actionAt(p, r, VariedPrinciple::SameEnergy, m.n, m.shape, eps, energy) - out.maupertuis.action);
        }
    } catch (const Fault&) {
        out.message = refusal(MOTUS_TR_NOOP("Variations", "Пробный путь прошёл бы через источник: уменьшите наибольшее ε"));
        return false;
    }
    return true;
}

// The indicators and the path, thinned to about 2000 points.
void keepTraces(const Problem& p, const Run& r, VariationsResult& out) {
    const std::size_t every = std::max<std::size_t>(1, r.y.size() / 2000);
    for (std::size_t i = 0; i < r.y.size(); i += every) {
        out.traceT.push_back(r.t(i));
        out.traceDet.push_back(det(r.y[i]));
        out.traceSpread.push_back(spread(p, r.y[i]));
    }
    const std::size_t everyPath = std::max<std::size_t>(1, static_cast<std::size_t>(r.n) / 2000);
    for (std::size_t i = 0;; i += everyPath) {
        i = std::min(i, static_cast<std::size_t>(r.n));
        const Y& y = r.y[i];
        double tx, ty, nx, ny;
        frame(y, tx, ty, nx, ny);
        out.pathT.push_back(r.t(i));
        out.pathX.push_back(y[X]);
        out.pathY.push_back(y[Yc]);
        out.pathS.push_back(y[Sarc]);
        out.pathNx.push_back(nx);
        out.pathNy.push_back(ny);
        if (i == static_cast<std::size_t>(r.n)) break;
    }
}

}  // namespace

VariationsResult computeVariations(const FormInputs& form, const VariationsSetup& setup, std::stop_token stop,
                                   const std::function<void(double)>& progress) {
    VariationsResult out;
    const std::optional<Problem> p = freePath(form, out);
    if (!p) return out;
    const State& st = p->st;
    out.mass = p->m;
    const bool movingSource = p->field.secondSource && (st.VX3 != 0 || st.VY3 != 0);
    const std::optional<double> tau = firstCrossing(*p, stop, out);
    if (!tau) return out;

    // The largest variation, and whether it would pass through a source.
    const double distance = std::hypot(st.Xk - st.Xn, st.Yk - st.Yn);
    const double largest = setup.largest ? std::abs(*setup.largest) : 0.01 * distance;
    const int count = std::max(setup.count, 3) | 1;
    for (int i = 0; i < count; ++i) out.eps.push_back(largest * (2.0 * i / (count - 1) - 1));

    const int modes = std::clamp(setup.modes, 1, kMaxVariationModes);
    std::optional<Level> coarse, fine;
    if (!settleLevels(*p, *tau, modes, !movingSource, setup, stop, progress, out, coarse, fine)) return out;
    const Run& r = fine->run;
    out.tau = r.tau;
    out.tauError = std::abs(r.tau - coarse->run.tau);
    out.step = r.h;
    out.steps = static_cast<unsigned long long>(r.n);
    out.length = r.y[static_cast<std::size_t>(r.n)][Sarc];
    out.energy = fine->energy;
    out.searchedTo = r.t(r.y.size() - 1);
    if (stopsOnPath(r)) {
        out.message = refusal(MOTUS_TR_NOOP("Variations", "Тело на пути останавливается: нормаль к пути там не определена"));
        return out;
    }
    if (passesSource(*p, r, largest)) {
        out.message = refusal(MOTUS_TR_NOOP("Variations", "Пробный путь прошёл бы через источник: уменьшите наибольшее ε"));
        return out;
    }

    out.hamilton = fill(fine->hamilton, coarse->hamilton, fine->foci.hamilton, coarse->foci.hamilton, modes, true, r.tau);
    if (movingSource) {
        out.maupertuis.why = MOTUS_TR_NOOP("Variations", "второй источник движется: энергия не сохраняется");
    } else {
        out.maupertuis = fill(fine->maupertuis, coarse->maupertuis, fine->foci.energy, coarse->foci.energy, modes, false, r.tau);
    }
    if (!takeCurves(*p, r, out)) return out;
    keepTraces(*p, r, out);
    if (progress) progress(1);
    out.ok = true;
    return out;
}

void trialPath(const VariationsResult& r, VariedPrinciple p, int n, VariationShape shape, double eps,
               std::vector<double>& x, std::vector<double>& y) {
    x.clear();
    y.clear();
    for (std::size_t i = 0; i < r.pathX.size(); ++i) {
        const double phase = p == VariedPrinciple::SameTime ? n * kPi * r.pathT[i] / r.tau : n * kPi * r.pathS[i] / r.length;
        const double s = std::sin(phase);
        const bool normal = shape == VariationShape::Normal;
        const double ex = normal ? r.pathNx[i] : r.pathNy[i], ey = normal ? r.pathNy[i] : -r.pathNx[i];
        x.push_back(r.pathX[i] + eps * s * ex);
        y.push_back(r.pathY[i] + eps * s * ey);
    }
}

std::string verdictWords(const Verdict& v) {
    if (v.minimum) return "minimum";
    if (v.lowering) return "saddle mode " + std::to_string(*v.lowering);
    return "saddle";
}

}  // namespace motus
