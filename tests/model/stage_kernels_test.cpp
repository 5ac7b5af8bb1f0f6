// The Runge-Kutta stage kernels: each width gives the bits of the scalar
// formulas, and a stage with a value that is not finite stores nothing.
#include "model/stage_kernels.h"

#include <gtest/gtest.h>

#include <array>
#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <random>
#include <string>
#include <vector>

namespace motus::stages {
namespace {

using Values = std::array<double, 20>;
constexpr double kInf = std::numeric_limits<double>::infinity();
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
// Fills the outputs before each kernel call, so a component still holding it was never written. It
// must be finite: a NaN would not compare equal to itself in the checks below.
constexpr double kSentinel = -12345.678;

struct Inputs {
    double dt;
    Values dS, S0, K1, K2, K3;
};

// Values over many magnitudes and both signs, with exact zeros and
// subnormals, where a reordered or fused operation would show in the last bit.
Inputs randomInputs(std::mt19937_64& rng) {
    std::uniform_real_distribution<double> mantissa(-1, 1);
    // With a mantissa of magnitude at most 1, values stay within 2^40. No product or sum of the
    // stages can then overflow, which the test relies on when it asserts that each kernel stored.
    std::uniform_int_distribution<int> exponent(-40, 40);
    std::uniform_int_distribution<int> special(0, 30);
    const auto value = [&] {
        switch (special(rng)) {
            case 0: return 0.0;
            case 1: return -0.0;
            case 2: return 4.9e-322;
            default: return std::ldexp(mantissa(rng), exponent(rng));
        }
    };
    Inputs in{};
    // The 0.01 keeps the step above zero, and the integer division narrows the exponent to
    // -10..10, so dt lies between about 0.00001 and 1034.
    in.dt = std::ldexp(std::abs(mantissa(rng)) + 0.01, exponent(rng) / 4);
    for (Values* v : {&in.dS, &in.S0, &in.K1, &in.K2, &in.K3})
        for (double& x : *v) x = value();
    return in;
}

// The four-wide kernels are listed only where fourWide() returns a pointer; elsewhere the tests
// pass having checked the two-wide ones alone.
std::vector<std::pair<std::string, const StageKernels*>> widths() {
    std::vector<std::pair<std::string, const StageKernels*>> w{{"two", &twoWide()}};
    if (const StageKernels* four = fourWide()) w.emplace_back("four", four);
    return w;
}

// Compares bit patterns because == would accept 0.0 for -0.0 and so miss a lost sign.
void expectSameBits(const Values& got, const Values& want, const std::string& what) {
    for (int i = 0; i < 20; ++i)
        EXPECT_EQ(std::bit_cast<std::uint64_t>(got[i]), std::bit_cast<std::uint64_t>(want[i]))
            << what << " component " << i + 1 << ": " << got[i] << " vs " << want[i];
}

// K is the increment dt * dS, S the state formed from it, and stored the kernel's own return
// value.
struct Outputs {
    Values K, S;
    bool stored;
};

// Any stage number other than 0 or 1 runs the last stage, the only one that reads K1, K2 and K3.
Outputs run(const StageKernels& kx, const Inputs& in, int which) {
    Outputs o{};
    o.K.fill(kSentinel);
    o.S.fill(kSentinel);
    switch (which) {
        case 0: o.stored = kx.half(in.dt, in.dS.data(), in.S0.data(), o.K.data(), o.S.data()); break;
        case 1: o.stored = kx.whole(in.dt, in.dS.data(), in.S0.data(), o.K.data(), o.S.data()); break;
        default:
            o.stored = kx.last(in.dt, in.dS.data(), in.K1.data(), in.K2.data(), in.K3.data(), in.S0.data(),
                               o.K.data(), o.S.data());
    }
    return o;
}

// The scalar formulas the loop writes out value by value.
Outputs reference(const Inputs& in, int which) {
    Outputs o{};
    for (int i = 0; i < 20; ++i) {
        o.K[i] = in.dt * in.dS[i];
        if (which == 0) o.S[i] = o.K[i] / 2 + in.S0[i];
        if (which == 1) o.S[i] = in.S0[i] + o.K[i];
        // The parentheses fix the order of the additions, and another grouping may round
        // differently. With dt 0.5 and all other inputs 1 this is ((2 + 1) + 2 + 0.5) / 6 + 1,
        // about 1.9167.
        if (which == 2) o.S[i] = (((2 * in.K2[i] + in.K1[i]) + 2 * in.K3[i]) + o.K[i]) / 6 + in.S0[i];
    }
    o.stored = true;
    return o;
}

// Indexed by the same stage number that run() and reference() take.
const char* const kStageNames[] = {"half", "whole", "last"};

TEST(StageKernels, EveryWidthGivesTheScalarBits) {
    // A fixed seed lets a failing trial number be reproduced.
    std::mt19937_64 rng(20261218);
    for (int trial = 0; trial < 2000; ++trial) {
        const Inputs in = randomInputs(rng);
        for (int which = 0; which < 3; ++which) {
            const Outputs want = reference(in, which);
            for (const auto& [name, kx] : widths()) {
                const Outputs got = run(*kx, in, which);
                const std::string what = name + " " + kStageNames[which] + " trial " + std::to_string(trial);
                // Ends the test at once, since after a refusal the outputs would hold only
                // sentinels.
                ASSERT_TRUE(got.stored) << what;
                expectSameBits(got.K, want.K, what + " K");
                expectSameBits(got.S, want.S, what + " S");
                // The comparisons do not stop by themselves; leaving here limits the report to the
                // first stage that differs.
                if (::testing::Test::HasFailure()) return;
            }
        }
    }
}

// A fault anywhere, in any lane: the kernel stores nothing, so that the loop
// can form the stage again value by value and stop at the failing value.
TEST(StageKernels, AValueThatIsNotFiniteStoresNothing) {
    struct Fault {
        const char* what;
        void (*apply)(Inputs&, int);
    };
    const Fault faults[] = {
        {"infinite derivative", [](Inputs& in, int i) { in.dS[i] = kInf; }},
        {"NaN derivative", [](Inputs& in, int i) { in.dS[i] = kNaN; }},
        {"NaN start value", [](Inputs& in, int i) { in.S0[i] = kNaN; }},
        {"overflowing increment", [](Inputs& in, int i) { in.dt = 1e300, in.dS[i] = 1e300; }},
        {"increments of opposite infinities", [](Inputs& in, int i) { in.K1[i] = 1e308, in.K2[i] = 1e308; }},
    };
    std::mt19937_64 rng(7);
    for (const Fault& f : faults) {
        for (int i = 0; i < 20; ++i) {
            Inputs in = randomInputs(rng);
            in.dt = 0.5;
            // The plain background gives increments of 0.5 and finite sums, so a refusal can come
            // only from the fault applied next.
            for (int c = 0; c < 20; ++c) in.dS[c] = 1, in.S0[c] = 1, in.K1[c] = in.K2[c] = in.K3[c] = 1;
            f.apply(in, i);
            for (const auto& [name, kx] : widths()) {
                for (int which = 0; which < 3; ++which) {
                    // Increments only enter the last stage's sum.
                    const bool applies = which == 2 || in.K1[i] == 1;
                    // A fault in the increments must also change K1 to be recognised here. K1 = K2
                    // = 1e308 leaves the first two stages finite, while 2 * K2 overflows in the
                    // last.
                    if (!applies) continue;
                    const Outputs got = run(*kx, in, which);
                    const std::string what =
                        name + " " + kStageNames[which] + " " + f.what + " at component " + std::to_string(i + 1);
                    EXPECT_FALSE(got.stored) << what;
                    // Looks at all components, not just the faulty one: a fault in component 20
                    // must also leave component 1 unwritten.
                    for (int c = 0; c < 20; ++c) {
                        EXPECT_EQ(got.K[c], kSentinel) << what;
                        EXPECT_EQ(got.S[c], kSentinel) << what;
                    }
                }
            }
        }
    }
}

TEST(StageKernels, CopyMovesTheTwentyComponents) {
    Values from{}, to{};
    // The values run from -7 to 16.75, all distinct and exact, so a skipped or swapped component
    // shows.
    for (int i = 0; i < 20; ++i) from[i] = i * 1.25 - 7;
    for (const auto& [name, kx] : widths()) {
        to.fill(kSentinel);
        kx->copy(to.data(), from.data());
        expectSameBits(to, from, name);
    }
}

TEST(StageKernels, TheWidestAvailableIsChosen) {
    const StageKernels* four = fourWide();
    // Compares addresses, so the accessors must return the same object on every call.
    EXPECT_EQ(&kernels(), four ? four : &twoWide());
}

}  // namespace
}  // namespace motus::stages
