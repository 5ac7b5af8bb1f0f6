// The variations of the free path: the exact cases (the plane field, the
// harmonic field of the degree-1 "+" law), the preset's Hamilton focus
// against a finite-difference det dx/dv0 from the model's own runs at
// v0 +- delta, the verdicts against the signs, and the refusals.
#include "studies/variations.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <utility>
#include <vector>

#include "headless/headless_window.h"
#include "headless/recording_surface.h"
#include "model/experiment.h"
#include "model/number_text.h"
#include "model/state_layout.h"
#include "studies/accuracy.h"
#include "program/program.h"

namespace motus {
namespace {

constexpr double kPi = std::numbers::pi;

FormInputs presetInputs() {
    HeadlessWindow win;
    RecordingSurface p1{RecordingSurface::Keep::CountOnly}, p2{RecordingSurface::Keep::CountOnly};
    Program program(win, p1, p2);
    program.load();
    program.Command8Click();
    return captureInputs(win);
}

// The window's defaults with these fields typed and these options selected.
FormInputs form(std::vector<std::pair<Ctl, const char*>> texts, std::vector<Ctl> options) {
    HeadlessWindow win;
    RecordingSurface p1{RecordingSurface::Keep::CountOnly}, p2{RecordingSurface::Keep::CountOnly};
    Program program(win, p1, p2);
    program.load();
    win.setChecked(Ctl::Check17, false);
    for (auto [c, t] : texts) win.setText(c, t);
    for (Ctl c : options) win.select(c);
    return captureInputs(win);
}

// Body 1 of 1 kg without charge; the field of the source alone.
std::vector<std::pair<Ctl, const char*>> body(const char* m2, const char* r2, const char* vx, const char* vy,
                                              const char* yk) {
    return {{Ctl::Text1, "1"},  {Ctl::Text11, m2},  {Ctl::Text21, "0"}, {Ctl::Text2, "0"},  {Ctl::Text12, "0"},
            {Ctl::Text22, "0"}, {Ctl::Text13, r2},  {Ctl::Text23, "0"}, {Ctl::Text7, vx},   {Ctl::Text8, vy},
            {Ctl::Text9, "0"},  {Ctl::Text10, "0"}, {Ctl::Text19, "1"}, {Ctl::Text20, yk},  {Ctl::Text18, "0"},
            {Ctl::Text54, "0,01"}};
}

void expectRelative(double actual, double expected, double rel, const std::string& what) {
    EXPECT_NEAR(actual, expected, rel * std::abs(expected)) << what;
}

// What holds on every case: the first variation vanishes within its error,
// and the verdict agrees with the signs of the second variations.
void expectConsistent(const PrincipleVariations& p) {
    ASSERT_TRUE(p.available) << p.why;
    for (const VariationMode& m : p.modes) {
        EXPECT_TRUE(m.stationary()) << "mode " << m.n << ' ' << variationShapeName(m.shape) << ": " << m.d1 << " ± "
                                    << m.d1Error;
        EXPECT_GT(m.d2Error, 0);
    }
    EXPECT_TRUE(p.verdict.agrees);
}

// A vertical throw in the plane field: U linear, the path a straight line,
// normal and tangent fixed; no focus, the second variation the kinetic term
// alone.
TEST(Variations, PlaneFieldHasOnlyTheKineticSecondVariation) {
    const VariationsResult r = computeVariations(
        form(body("1E+12", "10", "0", "5", "10"), {Ctl::Option5, Ctl::Option16, Ctl::Option7, Ctl::Option14}), {});
    ASSERT_TRUE(r.ok) << r.message;
    // y = 5 t - g t^2 / 2 with g = Gamma m2 / R2^2 crosses 10 m at tau.
    const double g = 66.7e-12 * 1e12 / 100;
    expectRelative(r.tau, (5 - std::sqrt(25 - 2 * g * 10)) / g, 1e-10, "tau");
    ASSERT_EQ(r.hamilton.modes.size(), 10u);
    for (const VariationMode& m : r.hamilton.modes) {
        const double k = m.n * kPi / r.tau;
        expectRelative(m.d2, r.tau / 2 * k * k, 1e-8, "mode " + std::to_string(m.n));
    }
    EXPECT_FALSE(r.hamilton.focus);
    EXPECT_TRUE(r.hamilton.verdict.minimum);
    expectConsistent(r.hamilton);
    expectConsistent(r.maupertuis);
}

// The degree-1 "+" law in the sphere is a harmonic field, omega^2 = k / m1
// with k = Gamma m2 / R2^3: along a radial line through the source the
// normal and the tangent stay fixed, and every Jacobi field vanishes at pi /
// omega.
TEST(Variations, HarmonicFieldAlongARadialLine) {
    const VariationsResult r = computeVariations(
        form(body("1E+10", "1", "0", "-3", "-3"), {Ctl::Option6, Ctl::Option17, Ctl::Option10, Ctl::Option18,
                                                  Ctl::Option7, Ctl::Option15}),
        {});
    ASSERT_TRUE(r.ok) << r.message;
    const double w2 = 66.7e-12 * 1e10;
    for (const VariationMode& m : r.hamilton.modes) {
        const double k = m.n * kPi / r.tau;
        expectRelative(m.d2, r.tau / 2 * (k * k - w2), 1e-8, "mode " + std::to_string(m.n));
    }
    ASSERT_TRUE(r.hamilton.focus);
    expectRelative(*r.hamilton.focus, kPi / std::sqrt(w2), 1e-8, "t*");
    EXPECT_LT(r.tau, *r.hamilton.focus);
    EXPECT_TRUE(r.hamilton.verdict.minimum);
    expectConsistent(r.hamilton);
}

// Off the radial line the path is an ellipse, but the focus of the harmonic
// field is pi / omega whatever the path.
TEST(Variations, HarmonicFocusOnAnEllipse) {
    const VariationsResult r = computeVariations(
        form(body("1E+10", "1", "0,3", "-3", "-3"), {Ctl::Option6, Ctl::Option17, Ctl::Option10, Ctl::Option18,
                                                    Ctl::Option7, Ctl::Option15}),
        {});
    ASSERT_TRUE(r.ok) << r.message;
    ASSERT_TRUE(r.hamilton.focus);
    expectRelative(*r.hamilton.focus, kPi / std::sqrt(66.7e-12 * 1e10), 1e-8, "t*");
    expectConsistent(r.hamilton);
    expectConsistent(r.maupertuis);
}

// The position of the free body at time t from the model's own right-hand
// side, by the classical Runge-Kutta method at a step near h.
std::array<double, 2> modelPosition(FormInputs in, double vx, double vy, double t, double h) {
    in.texts[index(Ctl::Text7)] = exactText(vx, in.separator);
    in.texts[index(Ctl::Text8)] = exactText(vy, in.separator);
    HeadlessWindow w;
    applyInputs(w, in);
    Experiment e(w);
    e.load();
    e.st.Pi = kPi;
    EXPECT_TRUE(e.prepareRun());
    State& st = e.st;
    const auto f = [&](const StateVector& s) {
        st.S = s;
        e.Diffur1();
        return st.dS;
    };
    const int n = static_cast<int>(std::ceil(t / h));
    h = t / n;
    StateVector s = st.S;
    for (int i = 0; i < n; ++i) {
        const StateVector k1 = f(s);
        StateVector y = s;
        for (int j = 1; j <= 20; ++j) y[j] = s[j] + h / 2 * k1[j];
        const StateVector k2 = f(y);
        for (int j = 1; j <= 20; ++j) y[j] = s[j] + h / 2 * k2[j];
        const StateVector k3 = f(y);
        for (int j = 1; j <= 20; ++j) y[j] = s[j] + h * k3[j];
        const StateVector k4 = f(y);
        for (int j = 1; j <= 20; ++j) s[j] += h / 6 * (k1[j] + 2 * k2[j] + 2 * k3[j] + k4[j]);
    }
    return {s[slot::x(5)], s[slot::y(5)]};
}

TEST(Variations, PresetFocusAgreesWithFiniteDifferencesOfTheModel) {
    const FormInputs preset = presetInputs();
    const VariationsResult r = computeVariations(preset, {});
    ASSERT_TRUE(r.ok) << r.message;
    ASSERT_TRUE(r.hamilton.focus);
    const double tStar = *r.hamilton.focus;
    // det dx/dv0 by central differences of runs at VX, VY +- 1 mm/s.
    const double vx = -1380, vy = 8000, d = 1e-3, h = 0.5;
    const auto fdDet = [&](double t) {
        const auto px = modelPosition(preset, vx + d, vy, t, h), mx = modelPosition(preset, vx - d, vy, t, h);
        const auto py = modelPosition(preset, vx, vy + d, t, h), my = modelPosition(preset, vx, vy - d, t, h);
        const double a = (px[0] - mx[0]) / (2 * d), b = (py[0] - my[0]) / (2 * d);
        const double c = (px[1] - mx[1]) / (2 * d), e = (py[1] - my[1]) / (2 * d);
        return a * e - b * c;
    };
    const double t0 = tStar - 2, t1 = tStar + 2, d0 = fdDet(t0), d1 = fdDet(t1);
    ASSERT_LT(d0 * d1, 0) << "det keeps its sign across t* = " << tStar;
    const double zero = t0 - d0 * (t1 - t0) / (d1 - d0);
    EXPECT_NEAR(zero, tStar, 1e-2);
}

TEST(Variations, PresetTableAndVerdicts) {
    const VariationsResult r = computeVariations(presetInputs(), {});
    ASSERT_TRUE(r.ok) << r.message;
    EXPECT_TRUE(r.converged);
    EXPECT_NEAR(r.tau, 3600.65, 0.01);
    ASSERT_EQ(r.eps.size(), 21u);
    // Hamilton: the flight ends before its focus, a minimum; Maupertuis: its
    // focus comes first, a saddle that mode 1 shows.
    ASSERT_TRUE(r.hamilton.focus && r.maupertuis.focus);
    EXPECT_GT(*r.hamilton.focus, r.tau);
    EXPECT_LT(*r.maupertuis.focus, r.tau);
    EXPECT_TRUE(r.hamilton.verdict.minimum);
    EXPECT_FALSE(r.maupertuis.verdict.minimum);
    EXPECT_EQ(r.maupertuis.verdict.lowering, 1);
    expectConsistent(r.hamilton);
    expectConsistent(r.maupertuis);
    // The curves have their vertex at eps = 0 and open as the sign says.
    for (const PrincipleVariations* p : {&r.hamilton, &r.maupertuis})
        for (const VariationMode& m : p->modes) {
            ASSERT_EQ(m.curve.size(), r.eps.size());
            EXPECT_EQ(m.curve[10], 0);
            const double e = r.eps.back();
            EXPECT_NEAR(m.curve.back(), m.d2 * e * e / 2, 0.05 * std::abs(m.d2) * e * e);
        }
}

// The flight ends before the Maupertuis focus when it ends at X > 3000 km:
// both principles then give a minimum.
TEST(Variations, BeforeTheMaupertuisFocusBothAreMinima) {
    HeadlessWindow w;
    applyInputs(w, presetInputs());
    w.select(Ctl::Option12);
    w.setText(Ctl::Text19, "3000000");
    const FormInputs in = captureInputs(w);
    const VariationsResult r = computeVariations(in, {});
    ASSERT_TRUE(r.ok) << r.message;
    ASSERT_TRUE(r.maupertuis.focus);
    EXPECT_LT(r.tau, *r.maupertuis.focus);
    EXPECT_TRUE(r.hamilton.verdict.minimum);
    EXPECT_TRUE(r.maupertuis.verdict.minimum);
    expectConsistent(r.hamilton);
    expectConsistent(r.maupertuis);
}

// A vertical throw that turns back before the end: the path has no normal
// at its top.
TEST(Variations, APathThatStopsIsRefused) {
    const VariationsResult r = computeVariations(
        form(body("1E+12", "10", "0", "5", "-1"), {Ctl::Option5, Ctl::Option16, Ctl::Option7, Ctl::Option15}), {});
    EXPECT_FALSE(r.ok);
    EXPECT_NE(r.message.find("останавливается"), std::string::npos) << r.message;
}

TEST(Variations, Refusals) {
    struct Refusal {
        const char* what;
        Ctl field;
        const char* text;
        Ctl option;
        std::optional<double> largest;
        const char* message;
    };
    const Refusal cases[] = {
        {"drag", Ctl::Text18, "0,1", Ctl::None, {}, "Среда тормозит тело"},
        {"guide", Ctl::None, "", Ctl::Option1, {}, "Варьируется свободный путь"},
        {"no crossing", Ctl::Text20, "-1E+9", Ctl::None, {}, "не доходит до конечного условия"},
        {"met at the start", Ctl::Text20, "-3000000", Ctl::None, {}, "не доходит до конечного условия"},
        {"through the source", Ctl::None, "", Ctl::None, 7e6, "через источник"},
    };
    for (const Refusal& c : cases) {
        FormInputs in = presetInputs();
        if (c.field != Ctl::None) in.texts[index(c.field)] = c.text;
        if (c.option != Ctl::None) {
            HeadlessWindow w;
            applyInputs(w, in);
            w.select(c.option);
            in = captureInputs(w);
        }
        VariationsSetup s;
        s.largest = c.largest;
        const VariationsResult r = computeVariations(in, s);
        EXPECT_FALSE(r.ok) << c.what;
        EXPECT_NE(r.message.find(c.message), std::string::npos) << c.what << ": " << r.message;
        EXPECT_TRUE(r.hamilton.modes.empty()) << c.what;
    }
}

}  // namespace
}  // namespace motus
