// The right-hand side: the ten field kinds, the direction of the force, the
// second source, the z split, landing on the plane of a flat field, the drag
// and the failure path.
#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <numbers>

#include "headless/headless_window.h"
#include "model/experiment.h"
#include "model/messages.h"

namespace motus {
namespace {

// A few roundings on each side of a comparison of computed forces.
constexpr double kRel = 8 * DBL_EPSILON;

void expectClose(double actual, double expected, const char* what) {
    EXPECT_NEAR(actual, expected, kRel * std::fabs(expected)) << what;
}

// Body 1 of 2 kg with charge 1e-5 C in the field of a 3e9 kg source with
// charge -2e-5 C (unlike charges attract) at 10 m below the origin; free
// motion, no second source, no drag.
class FieldLaws : public ::testing::Test {
protected:
    void SetUp() override {
        ex.load();
        win.setChecked(Ctl::Check17, 0);
        win.setChecked(Ctl::Check1, 0);
        win.select(Ctl::Option7);
        st.m1 = 2;
        st.q1 = 1e-5;
        st.m2 = 3e9;
        st.q2 = -2e-5;
        st.R2 = 10;
        st.FqR2 = -st.Kq * st.q1 * st.q2 / st.R2 / st.R2;
        st.FmR2 = st.m1 * st.m2 * st.Gamma / st.R2 / st.R2;
        st.Active[5] = 1;
    }

    // The field selections and the law coefficients the run start derives
    // from them, so that every law gives FqR2, FmR2 at R2.
    void chooseField(bool flat, bool constant, int power, bool falling) {
        win.select(flat ? Ctl::Option5 : Ctl::Option6);
        win.select(constant ? Ctl::Option16 : Ctl::Option17);
        win.select(power == 1 ? Ctl::Option10 : Ctl::Option11);
        win.select(falling ? Ctl::Option19 : Ctl::Option18);
        const double scale = power == 1 ? (falling ? st.R2 : 1 / st.R2) : (falling ? 0 : 1 / (st.R2 * st.R2));
        st.KFq = st.FqR2 * scale;
        st.KFm = st.FmR2 * scale;
    }

    void placeFreeBody(double x, double y, double vx = 0, double vy = 0) {
        st.S[5] = x;
        st.S[10] = y;
        st.S[15] = vx;
        st.S[20] = vy;
    }

    HeadlessWindow win;
    Experiment ex{win};
    State& st = ex.st;
};

struct FieldKind {
    const char* name;
    bool flat, constant;
    int power;
    bool falling;
    double atDoubleR2;  // the force at 2*R2 in units of the force at R2
};

constexpr FieldKind kFieldKinds[] = {
    {"))const, 1, +", false, true, 1, false, 1},  {"))const, 2, --", false, true, 2, true, 1},
    {"))var1+", false, false, 1, false, 2},       {"))var1-", false, false, 1, true, 0.5},
    {"))var2+", false, false, 2, false, 4},       {"))var2-", false, false, 2, true, 0.25},
    {"//const, 2, +", true, true, 2, false, 1},   {"//const, 1, --", true, true, 1, true, 1},
    {"//var1+", true, false, 1, false, 2},        {"//var1-", true, false, 1, true, 0.5},
    {"//var2+", true, false, 2, false, 4},        {"//var2-", true, false, 2, true, 0.25},
};

TEST_F(FieldLaws, EachKindFollowsItsLawAndAllAgreeAtR2) {
    for (const FieldKind& f : kFieldKinds) {
        chooseField(f.flat, f.constant, f.power, f.falling);
        // Sphere: offsets (6, 8) and (12, 16) from the source; flat field: the
        // heights 10 and 20 above its plane, with an abscissa that must not count.
        const double atR2[2] = {f.flat ? 40.0 : 6.0, f.flat ? 0.0 : -2.0};
        const double at2R2[2] = {f.flat ? -30.0 : 12.0, f.flat ? 10.0 : 6.0};

        placeFreeBody(atR2[0], atR2[1]);
        ex.Diffur1();
        EXPECT_EQ(st.R[5], 10) << f.name;
        expectClose(st.Fq[5], st.FqR2, f.name);
        expectClose(st.Fm[5], st.FmR2, f.name);

        placeFreeBody(at2R2[0], at2R2[1]);
        ex.Diffur1();
        EXPECT_EQ(st.R[5], 20) << f.name;
        expectClose(st.Fq[5], st.FqR2 * f.atDoubleR2, f.name);
        expectClose(st.Fm[5], st.FmR2 * f.atDoubleR2, f.name);

        // The force points at the source (both parts attract here).
        const double F = st.Fq[5] + st.Fm[5];
        ASSERT_GT(F, 0) << f.name;
        // In the flat field the x part is the residual cos(Pi/2) = -(Pi - pi)/2.
        const double ux = f.flat ? -(st.Pi - std::numbers::pi) / 2 : 0.6, uy = f.flat ? 1 : 0.8;
        EXPECT_NEAR(st.FXk[5], -F * ux, f.flat ? 1e-6 * F * std::fabs(ux) : kRel * F) << f.name;
        expectClose(st.FYk[5], -F * uy, f.name);
        expectClose(st.dS[15], st.FXk[5] / st.m1, f.name);
        expectClose(st.dS[20], st.FYk[5] / st.m1, f.name);
        EXPECT_TRUE(win.messages().empty()) << f.name;
    }
}

TEST_F(FieldLaws, TheForcePointsAtTheSourceFromEveryQuadrant) {
    chooseField(false, false, 2, true);
    for (double dx : {6.0, -6.0}) {
        for (double dy : {8.0, -8.0}) {
            placeFreeBody(dx, dy - st.R2);
            ex.Diffur1();
            const double F = st.Fq[5] + st.Fm[5];
            expectClose(st.FXk[5], -F * dx / 10, "FX");
            expectClose(st.FYk[5], -F * dy / 10, "FY");
            EXPECT_EQ(st.DX, dx);
            EXPECT_EQ(st.DY, dy);
        }
    }
}

TEST_F(FieldLaws, StraightAboveTheSourceTheForceHasOnlyTheResidualOfPi) {
    // Pi = 3.141592654 exceeds pi, so cos(Pi/2) = -sin((Pi - pi)/2): the
    // x component is F*(Pi - pi)/2, about 2.05e-10 of the force, and not 0.
    // Its relative error is that of cos near Pi/2 (a rounding of Pi/2 of
    // 1.1e-16 against 2e-10), well under 1e-6.
    const double residual = (st.Pi - std::numbers::pi) / 2;
    for (bool flat : {false, true}) {
        chooseField(flat, false, 2, true);
        placeFreeBody(flat ? 7.0 : 0.0, 10);
        ex.Diffur1();
        const double F = st.Fq[5] + st.Fm[5];
        EXPECT_EQ(st.Ang, st.Pi / 2);
        EXPECT_NEAR(st.FXk[5], F * residual, 1e-6 * F * residual) << "flat " << flat;
        expectClose(st.FYk[5], -F, "vertical part");
    }
}

TEST_F(FieldLaws, LikeChargesRepel) {
    chooseField(false, false, 2, true);
    st.m2 = 0;
    st.q2 = 2e-5;
    placeFreeBody(0, 10);
    ex.Diffur1();
    expectClose(st.Fq[5], -st.Kq * 1e-5 * 2e-5 / 400, "Coulomb at 20 m");
    EXPECT_EQ(st.Fm[5], 0);
    // Source below the body: the repulsion pushes it up.
    EXPECT_GT(st.FYk[5], 0);
    EXPECT_GT(st.dS[20], 0);
}

TEST_F(FieldLaws, SecondSourceAddsItsInverseSquareForce) {
    chooseField(false, false, 2, true);
    win.setChecked(Ctl::Check17, 1);
    st.X3 = 20;
    st.Y3 = 0;
    // 20 m from source 2 along (12, 16), 10 m from source 3 along (-8, 6).
    placeFreeBody(12, 6);
    ex.Diffur1();
    const double k = -st.Kq * st.q1 * st.q2 + st.m1 * st.m2 * st.Gamma;
    const double F2 = k / 400, F3 = k / 100;
    // Fq, Fm are left holding the terms of source 3.
    expectClose(st.Fq[5], -st.Kq * st.q1 * st.q2 / 100, "Fq of source 3");
    expectClose(st.Fm[5], st.m1 * st.m2 * st.Gamma / 100, "Fm of source 3");
    EXPECT_EQ(st.R3, 10);
    expectClose(st.FXk[5], -0.6 * F2 + 0.8 * F3, "FX of both");
    expectClose(st.FYk[5], -0.8 * F2 - 0.6 * F3, "FY of both");
}

TEST_F(FieldLaws, ThirdCoordinateSplitsTheForceAtTheElevationAngle) {
    chooseField(false, false, 2, true);
    win.setChecked(Ctl::Check1, 1);
    const double k = -st.Kq * st.q1 * st.q2 + st.m1 * st.m2 * st.Gamma;
    const struct {
        const char* name;
        double x, y, z;
        double r, zShare, planeShare;  // distance, FZ and in-plane magnitude in units of F
    } cases[] = {
        {"in the plane", 12, 6, 0, 20, 0, 1},
        {"above the plane", 12, 6, 15, 25, -0.6, 0.8},
        {"below the plane", 12, 6, -15, 25, 0.6, 0.8},
    };
    for (const auto& c : cases) {
        placeFreeBody(c.x, c.y);
        st.S[2] = c.z;
        st.S[12] = 0.5;
        ex.Diffur1();
        const double F = k / (c.r * c.r);
        EXPECT_EQ(st.Z5, c.z) << c.name;
        EXPECT_EQ(st.VZ5, 0.5) << c.name;
        expectClose(st.R[5], c.r, c.name);
        EXPECT_NEAR(st.FZ, c.zShare * F, kRel * F) << c.name;
        expectClose(st.Fq[5] + st.Fm[5], c.planeShare * F, c.name);
        expectClose(st.FXk[5], -0.6 * c.planeShare * F, c.name);
        expectClose(st.FYk[5], -0.8 * c.planeShare * F, c.name);
        EXPECT_NEAR(st.dS[12], st.FZ / st.m1, kRel * F) << c.name;
        EXPECT_EQ(st.dS[2], 0.5) << c.name;
    }
}

TEST_F(FieldLaws, StraightAboveTheSourceInThreeDimensionsTheForceGoesAlongZ) {
    chooseField(false, false, 2, true);
    win.setChecked(Ctl::Check1, 1);
    placeFreeBody(0, -10);
    st.S[2] = 5;
    ex.Diffur1();
    const double F = (-st.Kq * st.q1 * st.q2 + st.m1 * st.m2 * st.Gamma) / 25;
    EXPECT_EQ(st.R3, 0);
    EXPECT_EQ(st.R[5], 5);
    EXPECT_EQ(st.Ang, st.Pi / 2);
    expectClose(st.FZ, -F, "FZ");
    // What stays in the plane is the residual cos(Pi/2) of the force.
    EXPECT_LT(std::fabs(st.Fq[5] + st.Fm[5]), 3e-10 * F);
}

TEST_F(FieldLaws, DragAloneDeceleratesEveryComponent) {
    chooseField(false, false, 2, true);
    st.m2 = 0;
    st.q1 = 0;
    st.FqR2 = 0;
    st.FmR2 = 0;
    st.Kj = 0.5;
    win.setChecked(Ctl::Check1, 1);
    placeFreeBody(12, 6, 3, -4);
    st.S[12] = 1;
    ex.Diffur1();
    EXPECT_EQ(st.dS[5], 3);
    EXPECT_EQ(st.dS[10], -4);
    EXPECT_EQ(st.dS[15], -0.75);
    EXPECT_EQ(st.dS[20], 1);
    EXPECT_EQ(st.dS[12], -0.25);
}

TEST_F(FieldLaws, BodiesReachingThePlaneOfAFlatFieldLandAndStop) {
    chooseField(true, false, 2, true);
    const double plane = -0.99 * st.R2;
    const struct {
        const char* name;
        double y;
        bool lands;
    } cases[] = {
        {"just above", std::nextafter(plane, 0.0), false},
        {"exactly at 0.99 R2", plane, true},
        {"below", -9.95, true},
    };
    for (const auto& c : cases) {
        st.Active[5] = 1;
        placeFreeBody(4, c.y, 3, -4);
        ex.Diffur1();
        EXPECT_EQ(st.Active[5], c.lands ? 0 : 1) << c.name;
        // The copies keep the state the body arrived with.
        EXPECT_EQ(st.Ycur[5], c.y) << c.name;
        EXPECT_EQ(st.VYcur[5], -4) << c.name;
        EXPECT_EQ(st.S[10], c.lands ? -st.R2 : c.y) << c.name;
        EXPECT_EQ(st.S[15], c.lands ? 0 : 3) << c.name;
        EXPECT_EQ(st.S[20], c.lands ? 0 : -4) << c.name;
        EXPECT_EQ(st.dS[5], c.lands ? 0 : 3) << c.name;
        EXPECT_EQ(st.dS[10], c.lands ? 0 : -4) << c.name;
        if (c.lands) {
            EXPECT_EQ(st.FXk[5], 0) << c.name;
            EXPECT_EQ(st.FYk[5], 0) << c.name;
        } else {
            EXPECT_LT(st.FYk[5], 0) << c.name;
        }
    }
    // A landed body stays out of the evaluation: no force, at rest.
    placeFreeBody(4, 3, 1, 1);
    ex.Diffur1();
    EXPECT_EQ(st.FYk[5], 0);
    EXPECT_EQ(st.dS[20], 0);
}

TEST_F(FieldLaws, TheLandingTestCoversEverySlot) {
    chooseField(true, true, 1, false);
    st.Active = {0, 1, 1, 1, 1, 1, 0};
    for (int k = 1; k <= 5; ++k) {
        st.S[k + 5] = -12;
        st.S[k + 10] = 1;
        st.S[k + 15] = 1;
    }
    ex.Diffur1();
    for (int k = 1; k <= 5; ++k) {
        EXPECT_EQ(st.Active[k], 0) << k;
        EXPECT_EQ(st.S[k + 5], -10) << k;
        EXPECT_EQ(st.S[k + 10], 0) << k;
    }
}

TEST_F(FieldLaws, AFaultEndsTheEvaluationRaisesTheStopFlagAndKeepsWhatWasNotWritten) {
    const struct {
        const char* name;
        bool falling;  // power 1
        double m1;
        double x, y;
        bool sectionFails;
        int firstUnwrittenDerivative;  // dS from this index on keep their values
    } cases[] = {
        // R = 0 in KFq / R: the free-body section fails after storing R.
        {"at the centre of the source with a -- law", true, 2, 0, -10, true, 1},
        // m1 = 0: the position derivatives are written, the first acceleration fails.
        {"no mass", false, 0, 12, 6, false, 11},
    };
    for (const auto& c : cases) {
        chooseField(false, false, 1, c.falling);
        st.m1 = c.m1;
        st.StopFlag = 0;
        win.clearMessages();
        placeFreeBody(c.x, c.y, 3, 4);
        for (int i = 1; i <= 20; ++i) st.dS[i] = 1000 + i;
        st.R[5] = 99;
        st.Fq[5] = 111;
        st.Fm[5] = 222;
        st.FXk[5] = 333;
        ex.Diffur1();
        EXPECT_EQ(st.StopFlag, 1) << c.name;
        // The run loop shows the message, once, when the step is done.
        EXPECT_TRUE(win.messages().empty()) << c.name;
        for (int i = c.firstUnwrittenDerivative; i <= 20; ++i) EXPECT_EQ(st.dS[i], 1000 + i) << c.name << " dS " << i;
        for (int i = 1; i < c.firstUnwrittenDerivative; ++i) EXPECT_EQ(st.dS[i], st.S[i + 10]) << c.name << " dS " << i;
        if (c.sectionFails) {
            EXPECT_EQ(st.R[5], 0) << c.name;
            EXPECT_EQ(st.Fq[5], 111) << c.name;
            EXPECT_EQ(st.Fm[5], 222) << c.name;
            // Cleared at the start of the evaluation, never reached afterwards.
            EXPECT_EQ(st.FXk[5], 0) << c.name;
        } else {
            EXPECT_EQ(st.R[5], 20) << c.name;
            EXPECT_LT(st.FXk[5], 0) << c.name;
        }
    }
}

TEST_F(FieldLaws, TheDirectionIsStoredBeforeAnOverflowingSumOfTheMagnitudes) {
    chooseField(false, true, 2, true);
    // Each magnitude is finite, their sum is not.
    st.FqR2 = DBL_MAX;
    st.FmR2 = DBL_MAX;
    placeFreeBody(3, -6);
    st.Ang = 99;
    ex.Diffur1();
    EXPECT_EQ(st.StopFlag, 1);
    EXPECT_TRUE(win.messages().empty());
    EXPECT_EQ(st.Ang, std::fabs(std::atan(4.0 / 3.0)));
    EXPECT_EQ(st.FXs, 0);
}

}  // namespace
}  // namespace motus
