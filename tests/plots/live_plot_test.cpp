// Live plotting: trajectory points, the moving second source, oscillogram
// traces, the end marker and the scale message. The state is set directly as
// the run loop would leave it at a plotting step.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "drawing_log.h"
#include "headless/headless_window.h"
#include "headless/recording_surface.h"
#include "model/experiment.h"
#include "model/messages.h"
#include "plots/plots.h"

namespace motus {
namespace {

namespace t = motus::testing;
using Log = std::vector<std::string>;

constexpr Color kCyan{0, 230, 230};
constexpr Color kRed{255, 0, 0};
constexpr Color kBlue{0, 0, 250};
constexpr Color kTraceRed{250, 0, 0};
constexpr Color kTraceGreen{0, 250, 0};

struct LivePlotTest : ::testing::Test {
    HeadlessWindow win;
    RecordingSurface picture1, picture2;
    Experiment ex{win};
    Plots plots{ex, picture1, picture2};
    State& st = ex.st;

    // One trajectory call with the second source moving along the x axis from
    // x3Old to x3 (Mx 4, radius 1) and the free body at xcur; kind 5's
    // stored plot x was -7; the first plotting call of a run command.
    void plotWithMovingSource(double x3Old, double x3, double xcur) {
        win.clearMessages();
        st.lastOutcome = RunOutcome{};
        win.setChecked(Ctl::Check17, 1);
        st.Mx = 4;
        st.R03 = 1;
        st.X3Old = x3Old;
        st.Y3Old = 0;
        st.X3 = x3;
        st.Y3 = 0;
        st.XPlot[5] = -7;
        st.Xcur[5] = xcur;
        plots.plotTrajectory();
    }

    // Scales that are powers of two keep every expected coordinate exact.
    LivePlotTest() {
        setConstants(st);
        win.setChecked(Ctl::Check17, 0);
        win.setChecked(Ctl::Check18, 0);
        st.TrajKind = 5;
        st.Mx = 0.5;
        st.M = 0.5;
        st.Mt = 2;
        st.T = 3;
        st.StageTime = 3.25;
    }
};

TEST_F(LivePlotTest, PointInTheColourOfTheSelectedKind) {
    struct Case {
        Ctl option;
        int kind;
        Color color;
    };
    for (const Case c : {Case{Ctl::Option1, 1, kCyan}, Case{Ctl::Option4, 4, kRed}, Case{Ctl::Option7, 5, kBlue}}) {
        SCOPED_TRACE(c.kind);
        win.select(c.option);
        st.TrajKind = static_cast<int16>(c.kind);
        st.Xcur[c.kind] = 4;
        st.Ycur[c.kind] = -6;
        plots.plotTrajectory();
        EXPECT_EQ(st.XPlot[c.kind], 2);
        EXPECT_EQ(st.YPlot[c.kind], -3);
        EXPECT_EQ(picture1.take(), Log{t::point(2, -3, c.color)});
    }
    EXPECT_TRUE(picture2.log().empty());
    EXPECT_TRUE(win.messages().empty());
}

// An option changed during the run shows the point last stored for its kind.
TEST_F(LivePlotTest, OptionChangedDuringRunDrawsThatKindsLastPoint) {
    st.XPlot[1] = 1.5;
    st.YPlot[1] = -2.5;
    st.Xcur[5] = 8;
    st.Ycur[5] = 6;
    win.select(Ctl::Option1);
    plots.plotTrajectory();
    EXPECT_EQ(st.XPlot[5], 4);
    EXPECT_EQ(st.YPlot[5], 3);
    EXPECT_EQ(picture1.take(), Log{t::point(1.5f, -2.5f, kCyan)});
}

TEST_F(LivePlotTest, SecondSourceIsPaintedOverAndRedrawn) {
    win.setChecked(Ctl::Check17, 1);
    st.R03 = 4;
    st.X3Old = 20;
    st.Y3Old = 0;
    st.X3 = 22;
    st.Y3 = 2;
    st.Xcur[5] = 2;
    st.Ycur[5] = 2;
    plots.plotTrajectory();
    const Log want{
        t::circle(10, 0, 2, kWhite),       t::circle(10, 0, 0.2f, kWhite),  t::circle(11, 1, 2, kNearBlack),
        t::circle(11, 1, 0.2f, kNearBlack), t::point(1, 1, kBlue),
    };
    EXPECT_EQ(picture1.take(), want);
    EXPECT_EQ(st.X3Old, 22);
    EXPECT_EQ(st.Y3Old, 2);

    // Standing still, it is redrawn in place.
    plots.plotTrajectory();
    const Log again{
        t::circle(11, 1, 2, kWhite),       t::circle(11, 1, 0.2f, kWhite),  t::circle(11, 1, 2, kNearBlack),
        t::circle(11, 1, 0.2f, kNearBlack), t::point(1, 1, kBlue),
    };
    EXPECT_EQ(picture1.take(), again);
}

// A failure ends the call with the message; what was stored before stays.
TEST_F(LivePlotTest, TrajectoryFailureKeepsWhatWasStored) {
    struct Case {
        const char* what;
        double Xcur;
        bool xPlotWritten;
    };
    const Case cases[] = {
        {"product overflows", 1e308, false},
        {"beyond single precision", 1e300, true},
        {"beyond the surface range", kMaxSurfaceCoordinate, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        plotWithMovingSource(1, 2, c.Xcur);
        EXPECT_EQ(win.messages(), std::vector<std::string>{msg::kScaleMismatch});
        EXPECT_EQ(st.Msg, msg::kScaleMismatch);
        // The run goes on, failed.
        EXPECT_EQ(st.lastOutcome.message, msg::kScaleMismatch);
        EXPECT_EQ(st.X3Old, 2);
        if (c.xPlotWritten)
            EXPECT_EQ(st.XPlot[5], c.Xcur * 4);
        else
            EXPECT_EQ(st.XPlot[5], -7);
        // The source circles went out; the point did not.
        EXPECT_EQ(picture1.take().size(), 4u);
    }
}

// The new place of the second source is refused only after the old one is
// painted over; the old place is kept for the next call.
TEST_F(LivePlotTest, SecondSourceRefusedAtItsNewPlaceAfterPaintingOverTheOld) {
    struct Case {
        const char* what;
        double X3;
    };
    const Case cases[] = {
        {"beyond single precision", 1e300},
        {"beyond the surface range", kMaxSurfaceCoordinate},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        plotWithMovingSource(1, c.X3, 1);
        EXPECT_EQ(picture1.take(), (Log{t::circle(4, 0, 4, kWhite), t::circle(4, 0, 0.2f, kWhite)}));
        EXPECT_EQ(win.messages(), std::vector<std::string>{msg::kScaleMismatch});
        EXPECT_EQ(st.X3Old, 1);
        EXPECT_EQ(st.XPlot[5], -7);
    }
}

// Heights of the traces: every quantity of the running kind differs from the
// same quantity of kind 1, so a wrong index or a wrong order shows.
struct Row {
    Ctl box;
    Log points;
};

std::vector<Row> traceRows() {
    const float x = 1.5f;  // T / Mt
    return {
        {Ctl::Check18, {t::point(x, 1, kTraceRed), t::point(x, 2, kTraceGreen), t::point(x, 3, kBlue)}},
        {Ctl::Check19, {t::point(x, -1, kTraceRed), t::point(x, -2, kTraceGreen), t::point(x, -3, kBlue)}},
        {Ctl::Check20, {t::point(x, 0.5f, kTraceRed), t::point(x, 1.5f, kTraceGreen), t::point(x, 2.5f, kBlue)}},
        {Ctl::Check2, {t::point(x, 0.25f, kTraceGreen)}},
        {Ctl::Check3, {t::point(x, 3.5f, Color{200, 0, 230})}},
        {Ctl::Check8, {t::point(x, -0.5f, Color{200, 230, 0})}},
        {Ctl::Check9, {t::point(x, -1.5f, kTraceRed)}},
        {Ctl::Check10, {t::point(x, -2.5f, kBlue)}},
        {Ctl::Check11, {t::point(x, -3.5f, kNearBlack)}},
    };
}

void setTraceValues(State& st) {
    st.Xcur[5] = 2, st.Ycur[5] = 4, st.Z5 = 6;
    st.VXcur[5] = -2, st.VYcur[5] = -4, st.VZ5 = -6;
    st.FXk[5] = 1, st.FYk[5] = 3, st.FZ = 5;
    st.IntRS[5] = 0.5, st.IntR2[5] = 7, st.IntMV[5] = -1, st.IntTmU[5] = -3, st.IntT[5] = -5, st.IntTpU[5] = -7;
    for (auto* a : {&st.Xcur, &st.VXcur, &st.VYcur, &st.FXk, &st.FYk, &st.IntRS, &st.IntR2, &st.IntMV, &st.IntTmU,
                    &st.IntT, &st.IntTpU})
        (*a)[1] = 100;
    st.Ycur[1] = 100;
}

TEST_F(LivePlotTest, EachBoxDrawsItsTracesAndAllTogetherKeepTheOrder) {
    setTraceValues(st);
    const auto rows = traceRows();
    for (const auto& r : rows) {
        SCOPED_TRACE(static_cast<int>(r.box));
        win.setChecked(r.box, 1);
        plots.plotOscillogram();
        EXPECT_EQ(picture2.take(), r.points);
        win.setChecked(r.box, 0);
    }
    Log all;
    for (const auto& r : rows) {
        win.setChecked(r.box, 1);
        all.insert(all.end(), r.points.begin(), r.points.end());
    }
    plots.plotOscillogram();
    EXPECT_EQ(picture2.take(), all);
    EXPECT_TRUE(picture1.log().empty());
    EXPECT_TRUE(win.messages().empty());
}

TEST_F(LivePlotTest, EndMarkerOnlyInTheStepThatMetTheEndCondition) {
    struct Case {
        const char* what;
        double TimeK;
        bool drawn;
    };
    const Case cases[] = {
        {"met in this step", 3.25, true},
        {"met in an earlier step", 3.0, false},
        {"not met yet", 0, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        st.TimeK[5] = c.TimeK;
        plots.plotOscillogram();
        const Log want = c.drawn ? Log{t::line(1.5f, -12, 1.5f, 12, kCyan)} : Log{};
        EXPECT_EQ(picture2.take(), want);
    }
    EXPECT_TRUE(win.messages().empty());
}

// The time axis is divided by Mt only for something to draw.
TEST_F(LivePlotTest, TimeScaleFaultsOnlyWhenSomethingIsDrawn) {
    struct Case {
        const char* what;
        double Mt, T;
        bool traceTicked, markerDue, message;
        std::size_t drawn;
    };
    const Case cases[] = {
        {"Mt 0, nothing to draw", 0, 3, false, false, false, 0},
        {"Mt 0, a trace ticked", 0, 3, true, false, true, 0},
        {"Mt 0 at time 0, a trace ticked", 0, 0, true, false, true, 0},
        {"Mt 0, marker due", 0, 3, false, true, true, 0},
        {"right of the visible area", 0.1, 3, true, true, false, 4},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        win.clearMessages();
        st.lastOutcome = RunOutcome{};
        st.Mt = c.Mt;
        st.T = c.T;
        win.setChecked(Ctl::Check18, c.traceTicked ? 1 : 0);
        st.TimeK[5] = c.markerDue ? st.StageTime : 0;
        plots.plotOscillogram();
        EXPECT_EQ(picture2.take().size(), c.drawn);
        const std::vector<std::string> want = c.message ? std::vector<std::string>{msg::kScaleMismatch}
                                                        : std::vector<std::string>{};
        EXPECT_EQ(win.messages(), want);
    }
}

TEST_F(LivePlotTest, OscillogramFailureSkipsTheRestOfTheCall) {
    win.setChecked(Ctl::Check18, 1);
    win.setChecked(Ctl::Check19, 1);
    st.TimeK[5] = st.StageTime;
    st.Xcur[5] = 2;
    st.Ycur[5] = 1e39;  // the height overflows single precision
    plots.plotOscillogram();
    EXPECT_EQ(picture2.take(), Log{t::point(1.5f, 1, kTraceRed)});
    EXPECT_EQ(win.messages(), std::vector<std::string>{msg::kScaleMismatch});

    EXPECT_TRUE(st.lastOutcome.oscillogramOffScale);
    EXPECT_FALSE(st.lastOutcome.trajectoryOffScale);

    // The run goes on; the next calls meet the same fault and draw what comes
    // before it, but the run command has said so once: a message per call
    // would hold the window in boxes for the rest of the run. The trajectory
    // failing too says nothing more either.
    plots.plotOscillogram();
    st.Xcur[5] = 1e300;
    plots.plotTrajectory();
    EXPECT_EQ(picture2.take(), Log{t::point(1.5f, 1, kTraceRed)});
    EXPECT_EQ(win.messages().size(), 1u);
    EXPECT_TRUE(st.lastOutcome.trajectoryOffScale);
    // The next run command says it once again.
    st.lastOutcome = RunOutcome{};
    plots.plotOscillogram();
    EXPECT_EQ(win.messages().size(), 2u);
}

// What the oscillogram was asked to draw since the run start, for a scale
// that shows it: every ticked quantity counts, even one past a failed point.
TEST_F(LivePlotTest, TheRangeSeenCoversEveryTickedQuantity) {
    EXPECT_FALSE(plots.oscillogramRange());
    setTraceValues(st);
    win.setChecked(Ctl::Check18, 0);
    win.setChecked(Ctl::Check10, 1);
    win.setChecked(Ctl::Check9, 1);
    st.IntTmU[5] = 1e39;  // fails the call before T is drawn
    plots.plotOscillogram();
    ASSERT_TRUE(plots.oscillogramRange());
    EXPECT_EQ(plots.oscillogramRange()->largest, 1e39);
    EXPECT_EQ(plots.oscillogramRange()->lastTime, st.T);
    st.IntTmU[5] = -3;
    st.IntT[5] = -8;
    win.setChecked(Ctl::Check9, 0);
    plots.plotOscillogram();
    EXPECT_EQ(plots.oscillogramRange()->largest, 1e39);
    // A run start forgets the last run's.
    plots.drawMarkers();
    EXPECT_FALSE(plots.oscillogramRange());
    plots.plotOscillogram();
    EXPECT_EQ(plots.oscillogramRange()->largest, 8);
}

// Every operation refuses a coordinate beyond the surface range, whichever
// of its coordinates it is, and then draws nothing; a surface that keeps no
// log counts exactly what a logging one logs.
TEST(SurfaceRefusal, EveryCoordinateOfEveryOperation) {
    const float inf = std::numeric_limits<float>::infinity();
    const struct {
        float value;
        bool taken;
    } values[] = {{0.0f, true},
                  {kMaxSurfaceCoordinate, true},
                  {-kMaxSurfaceCoordinate, true},
                  {std::nextafter(kMaxSurfaceCoordinate, inf), false},
                  {-inf, false},
                  {inf, false},
                  {std::numeric_limits<float>::quiet_NaN(), false}};
    using Op = void (*)(DrawingSurface&, const float*);
    const struct {
        const char* name;
        int arity;
        Op op;
    } ops[] = {
        {"scale", 4, [](DrawingSurface& s, const float* a) { s.setScale(a[0], a[1], a[2], a[3]); }},
        {"line", 4, [](DrawingSurface& s, const float* a) { s.line(a[0], a[1], a[2], a[3], kWhite); }},
        {"circle", 3, [](DrawingSurface& s, const float* a) { s.circle(a[0], a[1], a[2], kWhite); }},
        {"arc", 5, [](DrawingSurface& s, const float* a) { s.arc(a[0], a[1], a[2], kWhite, a[3], a[4]); }},
        {"point", 2, [](DrawingSurface& s, const float* a) { s.point(a[0], a[1], kWhite); }},
    };
    for (const auto& o : ops) {
        for (int at = 0; at < o.arity; ++at) {
            for (const auto& v : values) {
                float args[5] = {1, 2, 3, 4, 5};
                args[at] = v.value;
                RecordingSurface logging, counting(RecordingSurface::Keep::CountOnly);
                bool refused = false, countingRefused = false;
                try { o.op(logging, args); } catch (const SurfaceFault&) { refused = true; }
                try { o.op(counting, args); } catch (const SurfaceFault&) { countingRefused = true; }
                EXPECT_EQ(refused, !v.taken) << o.name << " argument " << at << " = " << v.value;
                EXPECT_EQ(countingRefused, refused) << o.name << " argument " << at << " = " << v.value;
                EXPECT_EQ(logging.log().size(), v.taken ? 1u : 0u) << o.name << " argument " << at;
                EXPECT_EQ(counting.operations(), logging.log().size()) << o.name << " argument " << at;
                EXPECT_TRUE(counting.log().empty());
            }
        }
    }
}

}  // namespace
}  // namespace motus

namespace motus {
namespace {

// The legend names each ticked quantity in the colour the plot draws it in,
// in the same order, and marks those that share a colour with one before.
TEST_F(LivePlotTest, TheLegendHasTheColoursThePlotDraws) {
    const Ctl boxes[] = {Ctl::Check18, Ctl::Check19, Ctl::Check20, Ctl::Check2, Ctl::Check3,
                         Ctl::Check8,  Ctl::Check9,  Ctl::Check10, Ctl::Check11};
    for (Ctl b : boxes) win.setChecked(b, 1);
    (void)picture2.take();
    plots.plotOscillogram();
    const std::vector<std::string> log = picture2.take();
    const std::vector<Trace> traces = oscillogramTraces(win);
    ASSERT_EQ(traces.size(), 15u);
    std::vector<std::string> colours;
    for (const std::string& op : log)
        if (op.rfind("point", 0) == 0) colours.push_back(op.substr(op.rfind(' ') + 1));
    ASSERT_EQ(colours.size(), traces.size());
    for (std::size_t i = 0; i < traces.size(); ++i) EXPECT_EQ(colours[i], t::colorHex(traces[i].color)) << traces[i].name;
    const auto named = [&](std::string_view n) {
        for (const Trace& tr : traces)
            if (tr.name == n) return tr;
        return Trace{};
    };
    // T -- U is drawn in the red of X, VX and FX: the fourth of that colour.
    EXPECT_EQ(named("X").shared, 0);
    EXPECT_EQ(named("T -- U").shared, 3);
    EXPECT_EQ(named("R * S").shared, 3);
    EXPECT_EQ(named("T + U").shared, 0);
    // Only X ticked, as at the start: X, Y and Z, each of its own colour.
    for (Ctl b : boxes) win.setChecked(b, b == Ctl::Check18);
    const std::vector<Trace> start = oscillogramTraces(win);
    ASSERT_EQ(start.size(), 3u);
    for (const Trace& tr : start) EXPECT_EQ(tr.shared, 0) << tr.name;
}

}  // namespace
}  // namespace motus
