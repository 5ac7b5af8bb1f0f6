// The axes' arithmetic: spans, round steps and ticks, tick labels, the signed
// logarithmic scale and value to pixel.
#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <string>
#include <vector>

#include "plots/axis.h"

namespace motus {
namespace {

// The expected step is the smallest 1, 2 or 5 times a power of ten that is not below width /
// parts. 7 / 6 = 1.17 goes up to 2, and 2.9 / 6 = 0.48 to 0.5. Widths that divide exactly, such as
// 6, keep their quotient instead of moving on to the next step.
TEST(AxisTest, RoundStepsCutAWidthIntoAboutSixParts) {
    struct Case {
        double width, step;
    };
    for (const Case& c : std::vector<Case>{{10, 2},
                                           {9.4, 2},
                                           {6, 1},
                                           {7, 2},
                                           {1, 0.2},
                                           {0.3, 0.05},
                                           {2.9, 0.5},
                                           {3e11, 5e10},
                                           {4e-9, 1e-9},
                                           {5.9e-300, 1e-300}}) {
        SCOPED_TRACE(c.width);
        // Zero parts give the step of one part: 3 / 1 goes up to 5, with no division by zero.
        EXPECT_DOUBLE_EQ(tickStep(c.width, 6), c.step);
    }
    // No parts asked still gives a step.
    EXPECT_DOUBLE_EQ(tickStep(3, 0), 5);
}

// Ticks are whole multiples of the step, not offsets from the span's start: from -7.3 by 2 the
// first is -6. Ends that are multiples count, as 0 and 10 do. A span between two neighbouring
// multiples, 0.1 to 0.9 by 1, has no tick.
TEST(AxisTest, TicksAreTheStepsMultiplesInTheSpan) {
    struct Case {
        Span span;
        double step;
        std::vector<double> ticks;
    };
    const std::vector<Case> cases{
        {{0, 10}, 2, {0, 2, 4, 6, 8, 10}},
        {{-7.3, 2.1}, 2, {-6, -4, -2, 0, 2}},
        {{-0.35, -0.05}, 0.1, {-0.3, -0.2, -0.1}},
        {{0.5e-9, 5.5e-9}, 1e-9, {1e-9, 2e-9, 3e-9, 4e-9, 5e-9}},
        {{-1.2e11, 3e11}, 1e11, {-1e11, 0, 1e11, 2e11, 3e11}},
        {{0.1, 0.9}, 1, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.span.lo);
        const std::vector<double> ticks = tickValues(c.span, c.step);
        // The sizes must agree before the loop below may index both vectors.
        ASSERT_EQ(ticks.size(), c.ticks.size());
        // Multiples of 0.1 or 1e-9 are not exact in binary, so the tolerance follows the step's
        // own magnitude.
        for (std::size_t i = 0; i < ticks.size(); ++i) EXPECT_NEAR(ticks[i], c.ticks[i], c.step * 1e-9);
    }
}

TEST(AxisTest, AStepBelowTheValuesResolutionEndsTheTicks) {
    // Two values an ulp apart: the step is smaller than half an ulp, adding
    // it moves nothing, and a loop until the span's end would never end.
    const Span s{1e17, 1e17 + 16};
    // Doubles near 1e17 lie 16 apart. The width of 16 gives 16 / 6 = 2.67, so a step of 5, and
    // 1e17 + 5 rounds back to 1e17.
    const double step = tickStep(s.width(), 6);
    ASSERT_LT(step, 8);
    const std::vector<double> ticks = tickValues(s, step);
    EXPECT_GE(ticks.size(), 1u);
    // The span holds just two doubles, so a third tick would have to repeat one of them.
    EXPECT_LE(ticks.size(), 2u);
}

TEST(AxisTest, ShownSpanOpensOneValueAndPadsTheWidth) {
    struct Case {
        const char* what;
        Span data;
        double least, share, pad;
        Span shown;
    };
    const std::vector<Case> cases{
        {"a range", {0, 100}, 1, 1e-6, 0.05, {-5, 105}},
        {"a negative range", {-10, -2}, 1, 1e-6, 0.05, {-10.4, -1.6}},
        {"one small value", {5, 5}, 1, 1e-6, 0.05, {3.9, 6.1}},
        {"one large value", {2e11, 2e11}, 1, 1e-6, 0.05, {2e11 - 2.2e5, 2e11 + 2.2e5}},
        {"zero, relative", {0, 0}, 1e-9, 1e-6, 0.05, {-1.1e-9, 1.1e-9}},
        {"one x, by a unit", {3e7, 3e7}, 1, 0, 0.03, {3e7 - 1.06, 3e7 + 1.06}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const Span s = shownSpan(c.data, c.least, c.share, c.pad);
        // The bound scales with the shown width, because the rows run from about 1e-9 to 4e5 wide
        // and one absolute bound would be useless for the narrow ones.
        const double tolerance = (c.shown.hi - c.shown.lo) * 1e-9;
        EXPECT_NEAR(s.lo, c.shown.lo, tolerance);
        EXPECT_NEAR(s.hi, c.shown.hi, tolerance);
    }
}

// Both spans are changed in place, and the axis with fewer pixels per unit sets the scale. Here x
// has 200 / 10 = 20 and y has 100, so y needs 100 / 20 = 5 units about its middle 0.5: -2 to 3.
TEST(AxisTest, EqualScalesWidenTheNarrowerAxisAboutItsMiddle) {
    Span x{0, 10}, y{0, 1};
    equalScales(x, y, 200, 100);
    EXPECT_DOUBLE_EQ(x.lo, 0);
    EXPECT_DOUBLE_EQ(x.hi, 10);
    EXPECT_DOUBLE_EQ(y.lo, -2);
    EXPECT_DOUBLE_EQ(y.hi, 3);
    // Now the first argument is the one to widen, so the choice must not depend on the argument
    // order.
    Span tall{0, 1}, wide{0, 10};
    equalScales(tall, wide, 100, 100);
    EXPECT_DOUBLE_EQ(tall.lo, -4.5);
    EXPECT_DOUBLE_EQ(tall.hi, 5.5);
    EXPECT_DOUBLE_EQ(wide.lo, 0);
    EXPECT_DOUBLE_EQ(wide.hi, 10);
}

TEST(AxisTest, PixelScaleMapsTheSpansEndsOntoTheFrame) {
    const PixelScale px{{0, 10}, 50, 200};
    EXPECT_DOUBLE_EQ(px(0), 50);
    EXPECT_DOUBLE_EQ(px(10), 250);
    EXPECT_DOUBLE_EQ(px(2.5), 100);
    // Values outside the span are extrapolated, not clamped: 50 - 5 * 20 = -50.
    EXPECT_DOUBLE_EQ(px(-5), -50);
    // A y axis: the bottom pixel for the lowest value.
    const PixelScale py{{-1, 1}, 300, -200};
    EXPECT_DOUBLE_EQ(py(-1), 300);
    EXPECT_DOUBLE_EQ(py(1), 100);
    EXPECT_DOUBLE_EQ(py(0), 200);
    // A length in pixels stays positive on an axis that runs upwards: 0.5 / 2 * 200 = 50.
    EXPECT_DOUBLE_EQ(py.pixels(0.5), 50);
}

TEST(AxisTest, TickLabelsWithTheDigitsTheStepNeeds) {
    struct Case {
        double v, step;
        char separator;
        const char* text;
    };
    // The step's power of ten sets the decimals: 1.5e11 by 5e10 needs 11 - 10 = 1, and 0.001 by
    // 0.0005 needs four. The tie rows use values that binary holds exactly, so they are true ties,
    // which rounding half to even would turn into 0,12, 2 and 0,62.
    const std::vector<Case> cases{
        {0, 2, ',', "0"},
        {1e-20, 0.1, ',', "0"},    // a sum that missed zero
        {-0.004, 0.1, ',', "0"},  // not "-0,0"
        {2.5, 0.5, ',', "2,5"},
        {-6, 2, ',', "-6"},
        {0.3, 0.1, '.', "0.3"},
        {0.001, 0.0005, ',', "0,0010"},
        {123456, 1, ',', "123456"},
        {1234567, 1, ',', "1,234567E+6"},
        {1.5e11, 5e10, ',', "1,5E+11"},
        {2e11, 5e10, ',', "2,0E+11"},
        {-1e11, 1e11, ',', "-1E+11"},
        {3e-9, 1e-9, ',', "3E-9"},
        {2.5e-5, 5e-6, '.', "2.5E-5"},
        {1.5e100, 1e99, ',', "1,5E+100"},
        {1.7754699208619131e11, 1.775e5, ',', "1,775470E+11"},
        // A tie rounds away from zero.
        {0.125, 0.01, ',', "0,13"},
        {-0.125, 0.01, ',', "-0,13"},
        {2.5, 1, ',', "3"},
        {0.625, 0.01, ',', "0,63"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(tickLabel(c.v, c.step, c.separator), c.text);
    }
}

// Runs the whole chain from data range to label. The range about 1000000 crosses from plain to
// exponent notation, so labels of both forms must differ within one axis.
TEST(AxisTest, NoTwoTicksOfAnAxisReadTheSame) {
    const std::vector<Span> ranges{{0, 1},
                                   {-1e-7, 3e-7},
                                   {1.7754699e11, 1.77547e11},
                                   {3600.5, 3600.7},
                                   {-5e5, 2e6},
                                   {999990, 1000010},
                                   {-1e-3, 1e-3},
                                   {0.000999, 0.001001},
                                   {1e-300, 5e-300},
                                   {-3e15, -2.9e15}};
    for (const Span& data : ranges) {
        SCOPED_TRACE(data.lo);
        const Span s = shownSpan(data, 1, 1e-6, 0.05);
        const double step = tickStep(s.width(), 6);
        const std::vector<double> ticks = tickValues(s, step);
        // With fewer ticks the comparison of labels would prove little.
        ASSERT_GE(ticks.size(), 3u);
        std::set<std::string> seen;
        for (const double v : ticks) {
            const std::string t = tickLabel(v, step, ',');
            EXPECT_TRUE(seen.insert(t).second) << t;
            // A label that reads zero is "0", without a sign or digits.
            if (t.find_first_of("123456789") == std::string::npos) {
                EXPECT_EQ(t, "0");
            }
        }
    }
}

TEST(AxisTest, RoughLabelsHaveThreeDigits) {
    EXPECT_EQ(roughTickLabel(2.5e8, 5e7, ','), "2,5E+8");
    EXPECT_EQ(roughTickLabel(-1e5, 5e4, ','), "-1E+5");
    EXPECT_EQ(roughTickLabel(0.05, 0.01, ','), "0,05");
    // Three digits hold here because the step of 500 still shows in them; trailing zeros are
    // dropped, as in 2,5E+8 above.
    EXPECT_EQ(roughTickLabel(1234.5, 500, '.'), "1.23E+3");
    EXPECT_EQ(roughTickLabel(-1e-12, 5e4, ','), "0");
    // A step finer than three digits: as many as it needs.
    EXPECT_EQ(roughTickLabel(3600.15, 0.05, ','), "3600,15");
    EXPECT_EQ(roughTickLabel(100020, 5, ','), "100020");
    EXPECT_EQ(roughTickLabel(1.00002e7, 5, '.'), "10000200");
    EXPECT_EQ(roughTickLabel(1.23456e-7, 1e-12, ','), "1,23456E-7");
}

// With three digits the ticks 3600,1 to 3600,4 would read 3,6E+3 alike, so the step has to add
// digits.
TEST(AxisTest, NoTwoRoughTicksOfANarrowSpanReadTheSame) {
    // The focus plot's time axis over a third of a second of a flight of an hour.
    for (const Span& data : std::vector<Span>{{3600.1, 3600.4}, {1.0001e5, 1.0003e5}, {-2.00001e-3, -2e-3}}) {
        SCOPED_TRACE(data.lo);
        const Span s = shownSpan(data, 1e-300, 1e-6, 0.05);
        const double step = tickStep(s.width(), 6);
        std::set<std::string> seen;
        for (const double v : tickValues(s, step)) EXPECT_TRUE(seen.insert(roughTickLabel(v, step, ',')).second) << v;
    }
}

TEST(AxisTest, SignedLogIsOddAndItsInverseUndoesIt) {
    for (const double floor : {1e-12, 1e-5, 1.0}) {
        const SignedLog s{floor};
        EXPECT_EQ(s(0), 0);
        // Nine floors make one decade; far below the floor it is nearly linear.
        EXPECT_NEAR(s(9 * floor), 1, 1e-12);
        // log10(1 + u) is about u / ln 10 for small u, here u = 1e-6.
        EXPECT_NEAR(s(floor * 1e-6) / (1e-6 / std::log(10.0)), 1, 1e-5);
        // The values below must stay in ascending order, as each result is compared with the one
        // before it.
        double last = -INFINITY;
        for (const double d : {-100.0, -0.5, -1e-4, -1e-9, -1e-14, 1e-14, 1e-9, 1e-4, 0.5, 3.0, 100.0}) {
            SCOPED_TRACE(d);
            EXPECT_EQ(s(-d), -s(d));
            EXPECT_GT(s(d), last);
            last = s(d);
            // 1 + |d| / floor keeps about 16 digits: the error is of the floor.
            EXPECT_NEAR(s.inverse(s(d)), d, std::fabs(d) * 1e-9 + floor * 1e-14);
        }
    }
}

// toRelative rewrites the points and the base as scaled d = (y - base) / |base| and returns the
// scale. The nearest point off the base, 202, has d = 0.01, so the floor is 1e-3 and its y is
// log10(1 + 0.01 / 0.001) = log10(11). For 180, d = -0.1 gives -log10(101).
TEST(AxisTest, RelativeToTheBaseFloorsADecadeBelowTheNearestPoint) {
    const double s11 = std::log10(11.0), s101 = std::log10(101.0);
    {
        BarPoint base = barPoint(0, 200, 2);
        std::vector<BarPoint> points{barPoint(1, 200, 0), barPoint(2, 202, 0), barPoint(3, 180, 1)};
        const SignedLog log = toRelative(points, base);
        EXPECT_DOUBLE_EQ(log.floor, 1e-3);
        EXPECT_EQ(base.y, 0);
        EXPECT_NEAR(base.lo, -s11, 1e-12);
        EXPECT_NEAR(base.hi, s11, 1e-12);
        EXPECT_EQ(points[0].y, 0);
        EXPECT_NEAR(points[1].y, s11, 1e-12);
        EXPECT_NEAR(points[2].y, -s101, 1e-12);
        EXPECT_DOUBLE_EQ(points[2].x, 3);
        // The bar of 1 about 180: d from -0,105 to -0,095.
        EXPECT_NEAR(points[2].lo, -std::log10(106.0), 1e-12);
        EXPECT_NEAR(points[2].hi, -std::log10(96.0), 1e-12);
    }
    {
        // Below a negative base is below: d keeps the values' order.
        BarPoint base = barPoint(0, -200, 0);
        std::vector<BarPoint> points{barPoint(1, -198, 0), barPoint(2, -220, 0)};
        toRelative(points, base);
        // Dividing by the signed base would turn d = 2 / 200 into -0.01 and swap above and below.
        EXPECT_GT(points[0].y, 0);
        EXPECT_LT(points[1].y, 0);
    }
    {
        BarPoint base = barPoint(0, 5, 0);
        std::vector<BarPoint> same{barPoint(1, 5, 0)};
        // No point differs from the base, so there is no distance to take a decade from and the
        // floor falls back to 1e-12.
        EXPECT_DOUBLE_EQ(toRelative(same, base).floor, 1e-12);
    }
}

TEST(AxisTest, SignedLogTicksAreTheDecadesInTheSpan) {
    const SignedLog log{1e-3};
    std::vector<std::string> texts;
    // The span is in scaled units, not in values of d. 0.1 lies at log10(101) = 2.004, so -1E-1 is
    // inside -2.1 while 1E-1 is beyond 1.5. The decades begin at the floor, 1E-3.
    for (const Tick& t : signedLogTicks(log, {-2.1, 1.5})) texts.push_back(t.text);
    EXPECT_EQ(texts, (std::vector<std::string>{"-1E-1", "-1E-2", "-1E-3", "0", "1E-3", "1E-2"}));
    const std::vector<Tick> wide = signedLogTicks(log, {-10, 10});
    // Six decades to each side, 1E-3 to 1E2, and zero make 13. The ticks end at 1E2 although 1E3,
    // at about 6 on the scale, would still lie in the span.
    ASSERT_EQ(wide.size(), 13u);
    EXPECT_EQ(wide.back().text, "1E2");
    for (std::size_t i = 1; i < wide.size(); ++i) EXPECT_LT(wide[i - 1].at, wide[i].at);
}

}  // namespace
}  // namespace motus
