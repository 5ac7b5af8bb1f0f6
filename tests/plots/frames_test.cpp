// The frames of both plots and the clear command, line by line.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "drawing_log.h"
#include "model/experiment.h"
#include "headless/headless_window.h"
#include "headless/recording_surface.h"
#include "plots/plots.h"

namespace motus {
namespace {

namespace t = motus::testing;
using Log = std::vector<std::string>;

struct FramesTest : ::testing::Test {
    HeadlessWindow win;
    RecordingSurface picture1, picture2;
    Experiment ex{win};
    Plots plots{ex, picture1, picture2};
};

// The trajectory frame: user scale, 24 horizontal grid lines over the full
// width, 21 vertical ones over the full height, then both axes on top.
Log trajectoryFrame() {
    Log want{t::scale(-10, 10, 10, -13)};
    for (int y = -13; y <= 10; ++y) want.push_back(t::line(-10, float(y), 10, float(y), kLightGrey));
    for (int x = -10; x <= 10; ++x) want.push_back(t::line(float(x), -13, float(x), 10, kLightGrey));
    want.push_back(t::line(-10, 0, 10, 0, kNearBlack));
    want.push_back(t::line(0, -13, 0, 10, kNearBlack));
    return want;
}

TEST_F(FramesTest, TrajectoryFrameIsGridThenAxes) {
    plots.DrawTrajectoryFrame();
    const Log got = picture1.take();
    const Log want = trajectoryFrame();
    ASSERT_EQ(got.size(), 1u + 24u + 21u + 2u);
    EXPECT_EQ(got, want);
    EXPECT_TRUE(picture2.log().empty());
}

TEST_F(FramesTest, OscillogramFrameHasDarkGridLightZeroAndNoEdgeLines) {
    plots.DrawOscillogramFrame();
    const Log want{
        t::scale(0, 4, 14, -4),
        t::line(0, 0, 14, 0, kLightGrey),
        t::line(0, 1, 14, 1, kNearBlack),
        t::line(0, 2, 14, 2, kNearBlack),
        t::line(0, 3, 14, 3, kNearBlack),
        t::line(0, -1, 14, -1, kNearBlack),
        t::line(0, -2, 14, -2, kNearBlack),
        t::line(0, -3, 14, -3, kNearBlack),
        t::line(2, -4, 2, 4, kNearBlack),
        t::line(4, -4, 4, 4, kNearBlack),
        t::line(6, -4, 6, 4, kNearBlack),
        t::line(8, -4, 8, 4, kNearBlack),
        t::line(10, -4, 10, 4, kNearBlack),
        t::line(12, -4, 12, 4, kNearBlack),
    };
    EXPECT_EQ(picture2.take(), want);
    EXPECT_TRUE(picture1.log().empty());
}

TEST_F(FramesTest, ClearWipesBothPlotsAndRedrawsFramesIdenticallyEachTime) {
    Log oscillogram;
    plots.DrawOscillogramFrame();
    oscillogram = picture2.take();

    // Something drawn before, and scales typed differently, change nothing.
    picture1.point(1, 1, kWhite);
    win.setText(Ctl::Text29, "0,001");
    ex.st.Mx = 1000;
    picture1.take();

    Log want1{"clear"};
    for (const auto& l : trajectoryFrame()) want1.push_back(l);
    Log want2{"clear"};
    for (const auto& l : oscillogram) want2.push_back(l);

    plots.Command5Click();
    const Log first1 = picture1.take();
    const Log first2 = picture2.take();
    EXPECT_EQ(first1, want1);
    EXPECT_EQ(first2, want2);

    plots.Command5Click();
    EXPECT_EQ(picture1.take(), first1);
    EXPECT_EQ(picture2.take(), first2);
    EXPECT_TRUE(win.messages().empty());
}

}  // namespace
}  // namespace motus
