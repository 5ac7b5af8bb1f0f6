// The batch command line: overrides judged by the file's own rules, a run's
// row against the accuracy estimate's independent run and Kepler's orbit,
// the exit statuses with one message for a bad command line, the grid's
// points and the merge of result files.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <future>
#include <sstream>
#include <thread>

#include "tests/temp_dir.h"
#include "driver/batch.h"
#include "driver/principles_verb.h"
#include "files/experiment_file.h"
#include "files/file_write.h"
#include "studies/processors.h"

namespace motus::batch {
namespace {

// MOTUS_DRIVER_FILES must be a string literal: it joins the file name by literal concatenation.
// The tests treat this file as read-only input; the one that tries to overwrite an experiment
// works on copies.
const std::string kPreset = MOTUS_DRIVER_FILES "/preset.motus2";

// What one command leaves behind. The two streams are kept apart so that a test can require an
// empty out together with a message in err.
struct Outcome {
    int status;
    std::string out, err;
};

// Runs the command inside the test process, with string streams in place of the standard ones. The
// program name given here is the prefix that the tests expect at the head of error messages.
Outcome command(const std::vector<std::string>& args) {
    std::ostringstream out, err;
    const int status = batchMain("motus2-sim", args, out, err);
    return {status, out.str(), err.str()};
}

// Counts newline characters, so a last line without one is not counted. A result file with a
// header and one row gives 2, and one finished error message gives 1.
std::size_t lines(const std::string& s) { return static_cast<std::size_t>(std::count(s.begin(), s.end(), '\n')); }

// The cell of a column of a row.
const Cell& cell(const ResultRow& row, const std::string& name) {
    // names and cells run in parallel: the position of the name is the index of its cell. The
    // reference returned points into the row, so the row must outlive it.
    const auto at = std::find(row.names.begin(), row.names.end(), name);
    // A misspelt or dropped column ends the test here instead of indexing past the end of cells.
    if (at == row.names.end()) throw std::runtime_error("no column " + name);
    return row.cells[static_cast<std::size_t>(at - row.names.begin())];
}
// An empty or non-numeric cell reads as 0 here, so tests that expect an empty cell compare its
// text instead. Many callers compare the result exactly, which works only while the row's text
// carries enough digits to give the same double back.
double number(const ResultRow& row, const std::string& name) { return std::strtod(cell(row, name).text.c_str(), nullptr); }

// Takes the options that follow the experiment's name and goes through parsing and preparation as
// a command would, but returns the row itself, so that cells can be checked without reading CSV.
ResultRow run(std::vector<std::string> args) {
    args.insert(args.begin(), kPreset);
    RunOptions o;
    // EXPECT and not ASSERT: an ASSERT returns without a value, which a function with a result
    // does not allow.
    EXPECT_EQ(parseRunOptions(args, o), "");
    const Prepared p = prepare(o);
    EXPECT_TRUE(p.inputs) << p.error;
    // Without a time the row gets no date, which keeps it the same from run to run.
    return runExperiment(*p.inputs, o, std::nullopt);
}

TEST(BatchOverride, SetsTheInputAsTheFileWould) {
    struct Case {
        const char* assignment;
        Ctl control;
        // Empty for the option and check box rows: the loop only requires those to be accepted,
        // and the lines after it look at the selection they leave.
        const char* text;  // of a field, or the option now selected
    };
    // A quoted value loses its quotes, and a comment after it is dropped. The text itself is kept
    // as typed: -1.5E+3 is not rewritten as -1500, nor the comma in 1,5 as a point.
    const Case cases[] = {
        {"Text7=12.5", Ctl::Text7, "12.5"},
        {"Text7=-1.5E+3", Ctl::Text7, "-1.5E+3"},
        {"Text26=\"1,5\"", Ctl::Text26, "1,5"},
        {"Text26=\"2\"  # a comment", Ctl::Text26, "2"},
        {"Frame2=Option4", Ctl::Option4, ""},
        {"Check16=0", Ctl::Check16, ""},
    };
    for (const Case& c : cases) {
        FormInputs in = defaultInputs('.');
        EXPECT_EQ(applyOverride(in, c.assignment), "") << c.assignment;
        // Only a text control has an entry in texts worth comparing; options and check boxes live
        // in selected.
        if (info(c.control).kind == CtlKind::Text) {
            EXPECT_EQ(in.texts[index(c.control)], c.text) << c.assignment;
        }
    }
    // Selecting Option4 must also leave Option7 unselected, otherwise two trajectories would be
    // chosen at once.
    FormInputs in = defaultInputs('.');
    applyOverride(in, "Frame2=Option4");
    EXPECT_TRUE(in.selected[index(Ctl::Option4)]);
    EXPECT_FALSE(in.selected[index(Ctl::Option7)]);
    applyOverride(in, "Check16=0");
    EXPECT_FALSE(in.selected[index(Ctl::Check16)]);
}

TEST(BatchOverride, RefusesWithAMessageNamingTheKeyAndChangesNothing) {
    struct Case {
        const char* assignment;
        const char* reason;
    };
    // The upper rows break the form of an assignment, the lower ones have a good form but a value
    // that cannot be used. The same word shows the difference: bare abc is refused as no number by
    // the file's syntax, quoted "abc" passes as text and is refused when read as a number. 40000
    // and 1.5E10 are whole, so it is their size that is refused.
    const Case cases[] = {
        {"Text99=1", "no such input"},
        {"Text31=1", "no such input"},  // a read-out, not an input
        {"Command1=1", "no such input"},
        {"Text7", "no '='"},
        {"Text7=", "нет значения"},
        {"Text7=abc", "не число"},
        {"Text7=1,5", "не число"},
        {"Text7=\"abc", "нет закрывающей кавычки"},
        {"Text7=1 2", "лишний текст"},
        {"Text7=1\nText8=2", "line break"},
        {"Check16=2", "0 или 1"},
        {"Frame2=Option6", "нет варианта"},
        // Values the file takes but the run start cannot read.
        {"Text7=\"abc\"", "is no number"},
        {"Text26=\"a\\\"b\"", "is no number"},
        {"Text7=1e400", "beyond the range"},
        {"Text7=\"1e400\"", "beyond the range"},
        {"Text54=-0.5", "above 0"},
        {"Text54=0", "above 0"},
        {"Text3=0", "cannot be 0"},
        {"Text21=40000", "whole number"},
        {"Text28=1.5E10", "whole number"},
    };
    // Fresh inputs for each case, so that one assignment wrongly taken cannot hide or cause a
    // failure in the next.
    for (const Case& c : cases) {
        FormInputs in = defaultInputs('.');
        const FormInputs before = in;
        const std::string m = applyOverride(in, c.assignment);
        // The key is the text before the first '='. Without one, find gives npos and substr
        // returns the whole string, so the case "Text7" still expects the key Text7.
        const std::string key = std::string(c.assignment).substr(0, std::string(c.assignment).find('='));
        EXPECT_NE(m.find("--set " + key + ":"), std::string::npos) << m;
        EXPECT_NE(m.find(c.reason), std::string::npos) << c.assignment << ": " << m;
        // Both arrays are compared whole, not just the named control: the case with a line break
        // must not slip a value into Text8 either.
        EXPECT_EQ(in.texts, before.texts) << c.assignment;
        EXPECT_EQ(in.selected, before.selected) << c.assignment;
    }
}

// The first time the exact Kepler orbit of the preset's start reaches the
// end point's height (the accuracy estimate's test takes it as well).
constexpr double kKeplerCrossing = 3600.649998871;

TEST(BatchRun, ThePresetAgreesWithAnIndependentRunAndWithKepler) {
    const ResultRow row = run({});
    ASSERT_TRUE(row.ok) << row.message;
    EXPECT_EQ(cell(row, "status").text, "ok");
    EXPECT_EQ(cell(row, "kind").text, "5");
    EXPECT_EQ(cell(row, "Text54").text, "0.5");
    EXPECT_EQ(cell(row, "Frame6").text, "Option15");
    // The accuracy estimate's run at Dt goes through its own window, without
    // plots: the same travel time and integrals to the last bit.
    RunOptions o;
    o.experiment = kPreset;
    const Prepared p = prepare(o);
    // The same prepared inputs as the row's, with 0 choosing the run at the undivided step Dt.
    const AccuracyRun alone = accuracyRun(*p.inputs, 0);
    ASSERT_TRUE(alone.ok);
    for (int i = 0; i < kResultCount; ++i)
        EXPECT_EQ(number(row, std::string("result.") + resultName(static_cast<Result>(i))), alone.values[i]) << i;
    // 7202 steps of 0.5 s make 3601 s, the travel time below. The orbit crosses the height at
    // about 3600.65 s, after step 7201 ends at 3600.5 s, so step 7202 is the first to end past it.
    EXPECT_EQ(number(row, "steps"), static_cast<double>(alone.steps));
    EXPECT_EQ(number(row, "steps"), 7202);
    EXPECT_EQ(number(row, "result.Time"), 3601);
    EXPECT_EQ(number(row, "readout.T"), 3601);
    EXPECT_EQ(number(row, "energy.E-E0"), alone.energy);
    // The start energy from the file's inputs: the body's kinetic energy
    // m1 (VX^2 + VY^2) / 2 with m1 = 1E-21 * 10^21 kg, the potentials' zero
    // level at the start (R0). The drift is the end's energy less it: RK4 at
    // Dt = 0,5 s keeps it within a few parts in 10^11.
    const double e0 = 1.0 * (1380.0 * 1380.0 + 8000.0 * 8000.0) / 2;
    // e0 is (1904400 + 64000000) / 2 = 32952200. These are whole numbers that a double holds
    // exactly, so equality is fair here.
    EXPECT_EQ(number(row, "readout.E0"), e0);
    // Exact as well: the drift column has to be this very subtraction, and the three cells have to
    // keep all digits of their doubles.
    EXPECT_EQ(number(row, "energy.E-E0"), number(row, "readout.E") - e0);
    // A drift of exactly 0 would pass the bound below, so this line catches a column that compares
    // the start energy with itself.
    EXPECT_NE(number(row, "energy.E-E0"), 0);
    EXPECT_LT(std::abs(number(row, "energy.E-E0")), 1E-10 * e0);
    // The tolerance is far below the 0.5 s step, so the crossing has to be located inside the
    // step; taking the step's end would miss by about 0.35 s.
    EXPECT_NEAR(number(row, "crossing"), kKeplerCrossing, 1e-9);
    // The end point's height is reached: the last step end is below it.
    EXPECT_LT(number(row, "readout.Y"), -8084278.2);
}

TEST(BatchRun, KindsAccuracyAndTheEndOfARun) {
    // --kind is a short way to set the option in Frame2, and the row must show the option as if
    // the file had held it.
    const ResultRow arc = run({"--kind", "4"});
    ASSERT_TRUE(arc.ok) << arc.message;
    EXPECT_EQ(cell(arc, "Frame2").text, "Option4");
    EXPECT_NEAR(number(arc, "crossing"), 2249.1, 0.5);
    // The crossing is the row's own run's: inside its last step.
    EXPECT_LT(number(arc, "result.Time") - 0.5, number(arc, "crossing"));
    // Together with the line above this puts the crossing in (Time - 0.5, Time]: a crossing
    // exactly at the end of a step belongs to that step.
    EXPECT_LE(number(arc, "crossing"), number(arc, "result.Time"));

    const ResultRow est = run({"--accuracy"});
    ASSERT_TRUE(est.ok);
    EXPECT_EQ(cell(est, "accuracy.status").text, "ok");
    EXPECT_EQ(number(est, "accuracy.Time.dt"), number(est, "result.Time"));
    // The estimate's run at Dt is a run of its own: for the free flight at
    // Dt = 0,5 it sums the same exact times and pi does not enter, so the
    // crossings agree to the last bit.
    EXPECT_EQ(number(est, "accuracy.crossing.dt"), number(est, "crossing"));
    // At Dt/4 = 0.125 s, 28805 steps end at 3600.625 s, still before the crossing, and 28806 at
    // 3600.75 s. The count is therefore not four times 7202, which would be 28808: each run stops
    // at its own first step past the height.
    EXPECT_EQ(number(est, "accuracy.steps.dt/4"), 28806);
    EXPECT_TRUE(cell(est, "accuracy.TmU.error").number);
    // The free flight's values at the crossing converge; those at the step
    // end do not (the three runs stop 0 ... Dt past the crossing).
    EXPECT_NEAR(number(est, "accuracy.at-crossing.Time.dt/4"), 3600.649998871, 1E-6);
    EXPECT_EQ(cell(est, "accuracy.at-crossing.TmU.converges").text, "1");
    // The overshoot past the crossing depends on where the step ends happen to fall: about 0.35 s
    // at Dt and 0.10 s at Dt/4. Values taken there carry that jump and show no steady order.
    EXPECT_EQ(cell(est, "accuracy.TmU.converges").text, "0");
    EXPECT_TRUE(cell(est, "accuracy.verdict").text.starts_with("Сходится")) << cell(est, "accuracy.verdict").text;

    // On the arc the row's run takes the window's Pi = 3,141592654 and the
    // estimate's the full-precision pi: their crossings differ by 2E-7 s.
    const ResultRow arcEst = run({"--kind", "4", "--accuracy"});
    ASSERT_TRUE(arcEst.ok) << arcEst.message;
    // Asking for the accuracy must not disturb the row's own run: its crossing is the same to the
    // last bit as in the run without the estimate.
    EXPECT_EQ(number(arcEst, "crossing"), number(arc, "crossing"));
    EXPECT_NEAR(number(arcEst, "accuracy.crossing.dt"), number(arcEst, "crossing"), 1E-6);

    // Without the end condition the run ends after the steps asked for.
    const ResultRow open = run({"--set", "Check16=0", "--max-steps", "100"});
    ASSERT_TRUE(open.ok) << open.message;
    EXPECT_EQ(number(open, "steps"), 100);
    // 100 steps of 0.5 s.
    EXPECT_EQ(number(open, "readout.T"), 50);
    // The column stays in the row with an empty cell. It is compared as text because number()
    // would turn it into 0, a possible time.
    EXPECT_EQ(cell(open, "crossing").text, "");
    // With it, reaching them is a failure.
    const ResultRow capped = run({"--max-steps", "10"});
    // The same limit that ends the run above normally is an error here, as the end condition is
    // still on and was not met in 10 steps.
    EXPECT_FALSE(capped.ok);
    // The status cell holds either ok or the failure's message; there is no separate error column
    // to look at.
    EXPECT_EQ(cell(capped, "status").text, "Достигнут предел 10 шагов");
}

TEST(BatchRun, AFailedRunExitsOneWithItsMessageInTheFile) {
    TempDir dir;
    const std::string file = dir.file("r.csv");
    // This start value breaks the rule that Xn is less than Xk, so the run is refused at its
    // start, after the command line has been found good. That is why the status is kExitRunFailed
    // and not kExitBad.
    const Outcome o = command({"run", kPreset, "--set", "Text9=7000000", "--out", file});
    EXPECT_EQ(o.status, kExitRunFailed);
    EXPECT_EQ(o.err, "motus2-sim run: " + kPreset + ": the run failed: Xn must always be less than Xk\n");
    const std::string text = readFile(file);
    // A failed run still writes its header and one row, so that a later merge can tell a failed
    // point from a missing one.
    EXPECT_EQ(lines(text), 2u);
    EXPECT_NE(text.find(",Xn must always be less than Xk,"), std::string::npos);
    // No result of a run that did not happen.
    EXPECT_TRUE(text.ends_with(",,,\n"));
}

TEST(BatchRun, TheSameInputGivesTheSameBytesAndADateOnlyWhenAsked) {
    const Outcome a = command({"run", kPreset, "--set", "Text7=-1390"});
    const Outcome b = command({"run", kPreset, "--set", "Text7=-1390"});
    ASSERT_EQ(a.status, 0) << a.err;
    EXPECT_EQ(a.out, b.out);
    EXPECT_EQ(a.out.find("date"), std::string::npos);
    EXPECT_EQ(lines(a.out), 2u);

    RunOptions o;
    o.experiment = kPreset;
    // A fixed time instead of the clock makes the text predictable. It is written in UTC, so the
    // machine's time zone does not matter. The temporary from prepare lives until the end of this
    // statement, long enough for the call.
    const ResultRow dated = runExperiment(*prepare(o).inputs, o, std::time_t{1'800'000'000});
    EXPECT_EQ(cell(dated, "date").text, "2027-01-15T08:00:00Z");
}

TEST(BatchRun, EveryBadCommandLineGivesOneMessageAndExitTwo) {
    TempDir dir;
    writeFile(dir.file("not.motus2"), "not an experiment\n");
    writeFile(dir.file("open.motus2"), "Motus2 experiment 1\nCheck16 = 0\n");
    // Shared by many cases: if any of them opened its output before finding the error, the listing
    // of the folder below would show it.
    const std::string out = dir.file("out.csv");
    // Less obvious cases: --kind and Frame2 both set the same option; an axis of one value needs
    // equal ends and an axis of several needs different ones; 1000 by 1001 values make 1001000
    // points, too many for a grid; --resume has no meaning without --run. In the overflowing axis
    // both ends are finite, but the width 2e308 is not.
    const std::vector<std::vector<std::string>> cases = {
        {"run"},
        {"run", "--out", out},
        {"run", dir.file("missing.motus2"), "--out", out},
        {"run", dir.file("not.motus2"), "--out", out},
        {"run", dir.file("open.motus2"), "--out", out},  // no end, no --max-steps
        {"run", kPreset, kPreset, "--out", out},
        {"run", kPreset, "--bogus", "--out", out},
        {"run", kPreset, "--kind", "3", "--out", out},
        {"run", kPreset, "--kind", "4", "--set", "Frame2=Option1", "--out", out},
        {"run", kPreset, "--set", "Text7=1", "--set", "Text7=2", "--out", out},
        {"run", kPreset, "--format", "xml", "--out", out},
        {"run", kPreset, "--max-steps", "0", "--out", out},
        {"run", kPreset, "--set"},
        {"run", kPreset, "--out", dir.file("no/such/folder.csv")},
        {"grid", kPreset, "--out-dir", dir.path()},
        {"grid", kPreset, "Check16=0:1:2", "--out-dir", dir.path()},
        {"grid", kPreset, "Text7=1:2", "--out-dir", dir.path()},
        {"grid", kPreset, "Text7=1:2:0", "--out-dir", dir.path()},
        {"grid", kPreset, "Text7=1:1:3", "--out-dir", dir.path()},
        {"grid", kPreset, "Text7=1:2:1", "--out-dir", dir.path()},
        {"grid", kPreset, "Text7=-1e308:1e308:3", "--out-dir", dir.path()},  // the middle overflows
        {"grid", kPreset, "Text54=1:-1:3", "--out-dir", dir.path()},        // the last step below 0
        {"grid", kPreset, "Text21=0:40000:3", "--out-dir", dir.path()},
        {"grid", kPreset, "Text7=1:2:3", "--set", "Text8=\"abc\"", "--out-dir", dir.path()},
        {"grid", kPreset, "Text7=1:2:3", "--shard", "0/3"},
        {"grid", kPreset, "Text7=1:2:3", "--shard", "4/3"},
        {"grid", kPreset, "Text7=1:2:3", "--shard", "1"},
        {"grid", kPreset, "Text7=1:2:3", "--resume"},
        {"grid", kPreset, "Text7=1:2:3", "Text7=1:2:3", "--out-dir", dir.path()},
        {"grid", kPreset, "Text7=1:2:1000", "Text8=1:2:1001"},
        {"grid", kPreset, "Text7=1:2:3", "--set", "Text7=1"},
        {"grid", kPreset, "Text7=1:2:3", "--files", "--run"},
        {"grid", kPreset, "Text7=1:2:3", "--jobs", "0"},
        {"merge"},
        {"merge", kPreset, "--columns", "nosuch"},
        {"merge", dir.path()},
        {"bogus"},
    };
    for (const auto& args : cases) {
        std::string line;
        for (const auto& a : args) line += a + ' ';
        const Outcome o = command(args);
        EXPECT_EQ(o.status, kExitBad) << line;
        // One message, ended by a newline: neither silence nor a second message following from the
        // first.
        EXPECT_EQ(lines(o.err), 1u) << line << o.err;
        EXPECT_TRUE(o.out.empty()) << line;
        EXPECT_TRUE(o.err.starts_with("motus2-sim")) << o.err;
        // Only the two files written above may be in the folder, so a refused command leaves
        // neither a result nor a temporary file.
        EXPECT_EQ(dir.names(), (std::vector<std::string>{"not.motus2", "open.motus2"})) << line;
    }
}

TEST(BatchRun, JsonHasTheSameNamesNumbersBareAndValidText) {
    const Outcome o = command({"run", kPreset, "--format", "json"});
    // The newlines and spaces in the pattern fix the layout too: one member to a line, indented by
    // two spaces.
    EXPECT_NE(o.out.find("\n  \"result.Time\": 3601,\n"), std::string::npos);
    // Text26 stays a quoted string even though its content reads as a number.
    EXPECT_NE(o.out.find("\n  \"Text26\": \"0\",\n"), std::string::npos);
}

TEST(BatchGrid, AxesAreEvenWithExactEndsAndTheLastAxisRunsFastest) {
    struct Case {
        const char* axisText;
        std::vector<std::string> values;
    };
    // With n values the spacing is (end - start) / (n - 1): 0:1:5 gives 0.25. The values are
    // numbers printed again, not copies of the typed text, so 1E-5 comes out as 1e-05, and the
    // middle of 0.1:0.3 must print as 0.2 without a tail of rounding digits.
    const Case cases[] = {
        {"Text7=0:1:5", {"0", "0.25", "0.5", "0.75", "1"}},
        {"Text7=0.1:0.3:3", {"0.1", "0.2", "0.3"}},
        {"Text54=1E-5:2E-5:2", {"1e-05", "2e-05"}},
        {"Text7=7:7:1", {"7"}},
    };
    for (const Case& c : cases) {
        Axis a;
        EXPECT_EQ(parseAxis(c.axisText, a), "") << c.axisText;
        EXPECT_EQ(a.values, c.values) << c.axisText;
    }
    GridOptions g;
    ASSERT_EQ(parseGridOptions({kPreset, "Text7=1:2:2", "Text8=3:5:3", "--kind", "4", "--out-dir", "d"}, g), "");
    // Two values of Text7 times three of Text8 give six points, ordered (1,3), (1,4), (1,5),
    // (2,3), (2,4), (2,5).
    const std::vector<Point> points = gridPoints(g);
    ASSERT_EQ(points.size(), 6u);
    // Index 1 is the pair (1,4) and gets the file number 0002, as files are numbered from 1. The
    // word run is not among the arguments; shellLine puts it in when it prints a command.
    EXPECT_EQ(points[1].args, (std::vector<std::string>{kPreset, "--kind", "4", "--set", "Text7=1", "--set", "Text8=4",
                                                        "--out", "d/point-0002.csv"}));
    // Index 3 is where the first axis moves on and the second starts again. Positions 4 and 6
    // follow from the layout above: the file, --kind 4, then a --set before each assignment.
    EXPECT_EQ(points[3].args[4], "Text7=2");
    EXPECT_EQ(points[3].args[6], "Text8=3");
    // Only words that need it are quoted. A single quote cannot be escaped inside single quotes,
    // so the word is closed, an escaped quote added and the word opened again.
    EXPECT_EQ(shellLine("/opt/m 2/motus2-sim", {"a b", "it's", "Text7=-1.5"}),
              "'/opt/m 2/motus2-sim' run 'a b' 'it'\\''s' Text7=-1.5");
}

TEST(BatchGrid, RunHereWritesWhatTheCommandsWrite) {
    TempDir here, there;
    GridOptions g;
    ASSERT_EQ(parseGridOptions({kPreset, "Text7=-1400:-1300:5", "--out-dir", here.path()}, g), "");
    std::ostringstream progress;
    // Three threads share the five points, so they may finish in any order; neither the files nor
    // the final count may depend on it.
    EXPECT_EQ(runGrid(gridPoints(g), 3, std::nullopt, progress), kExitDone);
    EXPECT_NE(progress.str().find("grid: 5/5 points, 0 failed, "), std::string::npos) << progress.str();
    EXPECT_TRUE(progress.str().ends_with(" points/s, 0 s left\n")) << progress.str();
    // Only the folder changes, so gridPoints gives the same commands again, run here one after
    // another as a user would run the printed lines.
    g.outDir = there.path();
    for (const Point& p : gridPoints(g)) {
        std::string out, err;
        EXPECT_EQ(runCommand(p.args, out, err, std::nullopt), kExitDone) << err;
    }
    ASSERT_EQ(here.names().size(), 5u);
    // Equal bytes also mean that a row holds nothing of its surroundings, such as the output
    // folder or the thread that ran it.
    for (const std::string& name : here.names()) EXPECT_EQ(readFile(here.file(name)), readFile(there.file(name))) << name;
}

TEST(BatchMerge, OneHeaderRowsInOrderMissingAndFailedNamed) {
    TempDir dir;
    // The status goes into the row unchanged, so a caller whose status has line breaks must bring
    // the CSV quotes along.
    const auto result = [&](const std::string& name, const std::string& status) {
        writeFile(dir.file(name), "version,status,x\n1.0.0," + status + ",2\n");
        return dir.file(name);
    };
    // The second file's status spans two lines inside quotes, so counting lines is not enough to
    // find its row. The third name is never written and stands for a missing point.
    const std::string a = result("a.csv", "ok"), b = result("b.csv", "\"line one\r\nline two\""),
                      c = dir.file("c.csv");
    std::string table, err;
    // The given order b, c, a is neither sorted nor has a good file in the middle, so the table
    // must keep the order and go on past the gap. A failed or missing point changes the exit
    // status but still gives a complete table.
    EXPECT_EQ(mergeFiles({b, c, a}, table, err), kExitRunFailed);
    EXPECT_EQ(table, "file,version,status,x\n" + b + ",1.0.0,\"line one\r\nline two\",2\n" + c + ",,missing,\n" + a +
                         ",1.0.0,ok,2\n");
    // In the message the line break becomes one space, so each file takes one line; the table
    // above keeps the break inside its quotes.
    EXPECT_EQ(err, "motus2-sim merge: " + b + ": failed: line one line two\nmotus2-sim merge: " + c + ": missing\n");

    // Another grid's file stops the merge; a cut or empty one is a row.
    writeFile(dir.file("other.csv"), "version,status,y\n1.0.0,ok,2\n");
    err.clear();
    // Rows under different headers cannot share a table, so this is an error of the whole command
    // and not a row like the unreadable files below.
    EXPECT_EQ(mergeFiles({a, dir.file("other.csv")}, table, err), kExitBad);
    EXPECT_NE(err.find(dir.file("other.csv")), std::string::npos) << err;
    EXPECT_NE(err.find("differ from those of " + a), std::string::npos) << err;
    // Three ways to be unreadable: two rows where a result file holds one, text after a closing
    // quote, and a record that breaks off. The empty file does not even have a header.
    writeFile(dir.file("three.csv"), "version,status,x\n1.0.0,ok,2\n1.0.0,ok,3\n");
    writeFile(dir.file("quote.csv"), "version,status,x\n1.0.0,\"ok\"x,2\n");
    writeFile(dir.file("cut.csv"), "version,status,x\n1.0.");
    writeFile(dir.file("empty.csv"), "");
    // The bad file is put first, so the table cannot simply take its header from the first file:
    // for empty.csv it has to come from a.
    for (const char* bad : {"three.csv", "quote.csv", "cut.csv", "empty.csv"}) {
        // Emptied so that the line count covers this call alone. The table is not emptied, and the
        // check of its beginning shows that a merge replaces what was there.
        err.clear();
        EXPECT_EQ(mergeFiles({dir.file(bad), a}, table, err), kExitRunFailed) << bad;
        EXPECT_EQ(lines(err), 1u) << err;
        EXPECT_NE(err.find(dir.file(bad) + ": unreadable: "), std::string::npos) << err;
        EXPECT_TRUE(table.starts_with("file,version,status,x\n" + dir.file(bad) + ",,unreadable: ")) << table;
        EXPECT_TRUE(table.ends_with(a + ",1.0.0,ok,2\n")) << table;
    }
}

TEST(BatchMerge, JsonResultsMergeAsTheirCsvAndColumnsAreChosen) {
    TempDir csv, json;
    for (const TempDir* d : {&csv, &json}) {
        // This Text9 makes all three points fail, so the comparison covers message texts and empty
        // result cells, where CSV and JSON differ most in form.
        std::vector<std::string> args = {"grid", kPreset, "Text7=-1400:-1300:3", "--set", "Text9=7000000", "--out-dir",
                                         d->path(), "--run"};
        if (d == &json) args.insert(args.end(), {"--format", "json"});
        EXPECT_EQ(command(args).status, kExitRunFailed);
    }
    std::string a, b, err;
    std::vector<std::string> cf, jf;
    for (const std::string& n : csv.names()) cf.push_back(csv.file(n));
    for (const std::string& n : json.names()) jf.push_back(json.file(n));
    ASSERT_EQ(jf.size(), 3u);
    EXPECT_TRUE(jf[0].ends_with(".json"));
    EXPECT_EQ(mergeFiles(cf, a, err), kExitRunFailed);
    EXPECT_EQ(mergeFiles(jf, b, err), kExitRunFailed);
    // The same table but for the file names.
    for (std::size_t i = 0; i < cf.size(); ++i) {
        // The file name is the one expected difference. Once it is replaced, the tables can be
        // compared byte for byte.
        const auto at = b.find(jf[i]);
        ASSERT_NE(at, std::string::npos);
        b.replace(at, jf[i].size(), cf[i]);
    }
    EXPECT_EQ(a, b);
    std::string chosen;
    // The chosen columns come in the order asked for, here Text7 before status, and the file
    // column stays in front without being named.
    EXPECT_EQ(mergeFiles(cf, chosen, err, {"Text7", "status"}), kExitRunFailed);
    EXPECT_EQ(chosen, "file,Text7,status\n" + cf[0] + ",-1400,Xn must always be less than Xk\n" + cf[1] +
                          ",-1350,Xn must always be less than Xk\n" + cf[2] + ",-1300,Xn must always be less than Xk\n");
}


TEST(BatchInputs, NoOutputWritesOverAnInputByNameLinkOrHardLink) {
    TempDir dir;
    const std::string exp = dir.file("exp.motus2"), preset = readFile(kPreset);
    writeFile(exp, preset);
    std::filesystem::create_symlink(exp, dir.file("link.csv"));
    // A hard link has no target to resolve: comparing resolved paths would find two different
    // files. Only the identity of the file itself, such as device and inode, shows that they are
    // one.
    std::filesystem::create_hard_link(exp, dir.file("hard.csv"));
    writeFile(dir.file("a.csv"), "version,status,x\n1.0.0,ok,2\n");
    writeFile(dir.file("b.csv"), "version,status,x\n1.0.0,ok,3\n");
    // A grid whose point file is its experiment.
    writeFile(dir.file("point-0001.csv"), preset);
    // A list of names is an input of merge too.
    const std::string list = dir.file("a.csv") + "\n" + dir.file("b.csv") + "\n";
    writeFile(dir.file("list.txt"), list);
    // The rows reach the same file by its own name, by a link and by a path with dots in it. The
    // grid is refused without --run too, since the commands it would print would overwrite their
    // own experiment.
    const std::vector<std::vector<std::string>> cases = {
        {"run", exp, "--out", exp},
        {"run", exp, "--out", dir.file("link.csv")},
        {"run", exp, "--out", dir.file("hard.csv")},
        {"run", dir.file("link.csv"), "--out", dir.path() + "/./exp.motus2"},
        {"grid", dir.file("point-0001.csv"), "Text7=-1400:-1300:4", "--out-dir", dir.path(), "--run"},
        {"grid", dir.file("point-0001.csv"), "Text7=-1400:-1300:4", "--out-dir", dir.path()},
        {"merge", dir.file("a.csv"), dir.file("b.csv"), "--out", dir.file("a.csv")},
        {"merge", dir.file("a.csv"), dir.file("b.csv"), "--out", dir.path() + "/../" +
                                                             std::filesystem::path(dir.path()).filename().string() + "/b.csv"},
        {"merge", "--files-from", dir.file("list.txt"), "--out", dir.file("list.txt")},
    };
    // Taken after the setup, so the comparison below notices both a new file and a vanished one.
    const std::vector<std::string> names = dir.names();
    for (const auto& args : cases) {
        std::string line;
        for (const auto& a : args) line += a + ' ';
        const Outcome o = command(args);
        EXPECT_EQ(o.status, kExitBad) << line;
        EXPECT_EQ(lines(o.err), 1u) << line << o.err;
        EXPECT_NE(o.err.find("the same file"), std::string::npos) << o.err;
        EXPECT_EQ(readFile(exp), preset) << line;
        EXPECT_EQ(readFile(dir.file("point-0001.csv")), preset) << line;
        EXPECT_EQ(readFile(dir.file("a.csv")), "version,status,x\n1.0.0,ok,2\n") << line;
        EXPECT_EQ(readFile(dir.file("b.csv")), "version,status,x\n1.0.0,ok,3\n") << line;
        EXPECT_EQ(readFile(dir.file("list.txt")), list) << line;
        EXPECT_EQ(dir.names(), names) << line;
    }
}

TEST(BatchInputs, MergeRefusesAPipeADeviceOrAFolderAtOnce) {
    TempDir dir;
    writeFile(dir.file("a.csv"), "version,status,x\n1.0.0,ok,2\n");
    ASSERT_EQ(::mkfifo(dir.file("fifo").c_str(), 0600), 0);
    // The device /dev/null reads as an empty file and /dev/zero has no end, so the kind of file
    // has to be looked at before reading. Being refused is also different from the unreadable row
    // that an empty regular file gets.
    for (const std::string& bad : {dir.file("fifo"), std::string("/dev/null"), std::string("/dev/zero"), dir.path()}) {
        // A blocking open of a pipe with no writer never returns: run it
        // aside, so that such a fault fails the test instead of hanging it.
        auto done = std::async(std::launch::async, [&] { return command({"merge", dir.file("a.csv"), bad}); });
        ASSERT_EQ(done.wait_for(std::chrono::seconds(5)), std::future_status::ready) << bad;
        const Outcome o = done.get();
        EXPECT_EQ(o.status, kExitBad) << bad;
        EXPECT_EQ(lines(o.err), 1u) << o.err;
        EXPECT_NE(o.err.find(bad), std::string::npos) << o.err;
        EXPECT_TRUE(o.out.empty());
    }
}

TEST(BatchInputs, MergeNamesAndListsFilesAsTheyAre) {
    TempDir dir;
    // The byte FF cannot occur in UTF-8. The file must still be opened under its raw name, while
    // the table shows U+FFFD in place of that byte.
    const std::string spaced = dir.file("with space.csv"), bad = dir.file("bad\xFFname.csv");
    writeFile(spaced, "version,status,x\n1.0.0,ok,2\n");
    writeFile(bad, "version,status,x\n1.0.0,ok,3\n");
    // The list mixes both line endings and has an empty line: the carriage return must not become
    // part of a name, and the empty line must not count as a file.
    writeFile(dir.file("list.txt"), spaced + "\r\n\n" + bad + "\n");
    const Outcome o = command({"merge", "--files-from", dir.file("list.txt")});
    ASSERT_EQ(o.status, kExitDone) << o.err;
    // A name that is no UTF-8 keeps the table UTF-8.
    EXPECT_EQ(o.out, "file,version,status,x\n" + spaced + ",1.0.0,ok,2\n" + dir.file("bad\xEF\xBF\xBDname.csv") +
                         ",1.0.0,ok,3\n");
    // A missing list is a bad command, whereas a missing result file named in a merge is only a
    // row marked missing.
    EXPECT_EQ(command({"merge", "--files-from", dir.file("none.txt")}).status, kExitBad);
}

// A stream that fails every write, as standard output on a full disk does.
class FullBuffer : public std::streambuf {
protected:
    // The buffer has no put area, so a single character comes here, and the end-of-file result
    // makes the stream bad.
    int overflow(int) override { return traits_type::eof(); }
    // Reporting 0 characters written is the failure for whole strings. Both overrides are needed,
    // as a stream may send its text by either way.
    std::streamsize xsputn(const char*, std::streamsize) override { return 0; }
};

TEST(BatchOutput, AFailingStandardOutputIsAnErrorOfTheEnvironment) {
    const std::vector<std::vector<std::string>> cases = {
        {"--help"}, {"--version"}, {"run", kPreset}, {"grid", kPreset, "Text7=1:2:3"},
    };
    TempDir dir;
    writeFile(dir.file("a.csv"), "version,status,x\n1.0.0,ok,2\n");
    auto all = cases;
    all.push_back({"merge", dir.file("a.csv")});
    for (const auto& args : all) {
        FullBuffer full;
        std::ostream out(&full);
        std::ostringstream err;
        // The command line is good and the run may succeed, yet the status must not be success:
        // the output was lost, and a script reading only the status has to learn of it.
        EXPECT_EQ(batchMain("motus2-sim", args, out, err), kExitEnvironment) << args.front();
        EXPECT_EQ(lines(err.str()), 1u) << err.str();
        EXPECT_NE(err.str().find("standard output"), std::string::npos) << err.str();
    }
}

TEST(BatchGridRun, TheFolderIsCheckedBeforeTheFirstPoint) {
    TempDir dir;
    writeFile(dir.file("file"), "");
    const Outcome notFolder = command({"grid", kPreset, "Text7=1:2:3", "--out-dir", dir.file("file"), "--run"});
    EXPECT_EQ(notFolder.status, kExitBad);
    EXPECT_EQ(lines(notFolder.err), 1u) << notFolder.err;
    // A folder that does not exist is refused, not created, so a mistyped name does not gather
    // results in a new place.
    const Outcome missing = command({"grid", kPreset, "Text7=1:2:3", "--out-dir", dir.file("none"), "--run"});
    EXPECT_EQ(missing.status, kExitBad);
    EXPECT_EQ(lines(missing.err), 1u) << missing.err;
    // As root the permission bits do not stop a write; the kernel's own
    // /sys takes no new file from anyone.
    const bool root = ::geteuid() == 0;
    if (root && !std::filesystem::is_directory("/sys/kernel")) GTEST_SKIP() << "root, and no /sys to refuse a file";
    const std::string ro = root ? std::string("/sys/kernel") : dir.file("ro");
    if (!root) {
        std::filesystem::create_directory(ro);
        ::chmod(ro.c_str(), 0555);
    }
    const Outcome o = command({"grid", kPreset, "Text7=1:2:3", "--out-dir", ro, "--run"});
    if (!root) ::chmod(ro.c_str(), 0755);
    // The folder exists, so the command itself is right; that it takes no file is the machine's
    // matter and has a status of its own.
    EXPECT_EQ(o.status, kExitEnvironment) << o.err;
    // One message for a grid of three points: had the points been started, each could have
    // reported its own failed write.
    EXPECT_EQ(lines(o.err), 1u) << o.err;
    if (!root) {
        EXPECT_TRUE(std::filesystem::is_empty(ro));
    }
}

TEST(BatchGridRun, ShardsCoverTheGridAndResumeSkipsWholeFiles) {
    TempDir whole, parts;
    const std::vector<std::string> grid = {"grid", kPreset, "Text7=-1400:-1300:7"};
    // Each call copies the common arguments and appends to the copy, so options of one command do
    // not leak into the next.
    auto with = [&](std::vector<std::string> more) {
        std::vector<std::string> a = grid;
        a.insert(a.end(), more.begin(), more.end());
        return a;
    };
    ASSERT_EQ(command(with({"--out-dir", whole.path(), "--run"})).status, kExitDone);
    // Three shards: 2, 2 and 3 points, in order, together the grid.
    std::string listed;
    for (const char* s : {"1/3", "2/3", "3/3"}) {
        const Outcome o = command(with({"--out-dir", parts.path(), "--shard", s, "--files"}));
        listed += o.out;
        ASSERT_EQ(command(with({"--out-dir", parts.path(), "--shard", s, "--run", "--jobs", "2"})).status, kExitDone);
    }
    // The lists of the shards, joined in order, equal the list of the whole grid: no point is left
    // out or done twice.
    EXPECT_EQ(listed, command(with({"--out-dir", parts.path(), "--files"})).out);
    // The third shard takes the odd point of the seven. Without --files or --run the output is one
    // command line per point.
    EXPECT_EQ(lines(command(with({"--shard", "3/3"})).out), 3u);
    // Equal names mean that a shard numbers its files by their place in the whole grid; counting
    // from 1 in each shard would make the shards overwrite one another.
    ASSERT_EQ(parts.names(), whole.names());
    for (const std::string& n : whole.names()) EXPECT_EQ(readFile(parts.file(n)), readFile(whole.file(n))) << n;

    // A killed run's state: a point gone, one cut, a temporary file of a
    // process that is no more.
    std::filesystem::remove(parts.file("point-0002.csv"));
    // The file exists but its row is cut off, so resuming has to look at the content and not just
    // at the name.
    writeFile(parts.file("point-0005.csv"), readFile(whole.file("point-0005.csv")).substr(0, 100));
    const auto stamp = std::filesystem::last_write_time(parts.file("point-0001.csv"));
    char host[256] = {};
    ::gethostname(host, sizeof host - 1);
    pid_t gone = 0;
    // A child that has ended and been waited for gives a process number that was real but is in
    // use no more. Without the wait it would remain as a zombie and still count as existing. The
    // child leaves by _exit, which skips the exit handlers and buffers copied from the test.
    if (const pid_t child = ::fork(); child == 0) {
        ::_exit(0);
    } else {
        gone = child;
        ::waitpid(child, nullptr, 0);
    }
    std::string tag;
    // Rebuilds the host part of a temporary file's name: letters, digits and points stay, other
    // characters become '_', and it stops at 32 characters. For example, node-7.lan gives
    // node_7.lan. It must agree with the writer's rule, or the stale file would seem to belong to
    // another host.
    for (const char* c = host; *c && tag.size() < 32; ++c) tag += std::isalnum(static_cast<unsigned char>(*c)) || *c == '.' ? *c : '_';
    const std::string stale = parts.file(".motus2-" + tag + "-" + std::to_string(gone) + "-abcdef");
    writeFile(stale, "half");
    std::ostringstream progress;
    GridOptions g;
    ASSERT_EQ(parseGridOptions({kPreset, "Text7=-1400:-1300:7", "--out-dir", parts.path(), "--run", "--resume"}, g), "");
    // The last argument turns resuming on; the --resume parsed into g does not reach runGrid by
    // itself, as only the points are passed.
    EXPECT_EQ(runGrid(gridPoints(g), 2, std::nullopt, progress, true), kExitDone) << progress.str();
    // The file names this host and a process that has ended, so nobody can still be writing it and
    // the resumed run removes it.
    EXPECT_FALSE(std::filesystem::exists(stale));
    ASSERT_EQ(parts.names(), whole.names());
    for (const std::string& n : whole.names()) EXPECT_EQ(readFile(parts.file(n)), readFile(whole.file(n))) << n;
    // The whole files were not written again.
    EXPECT_EQ(std::filesystem::last_write_time(parts.file("point-0001.csv")), stamp);
}

TEST(BatchGridRun, ThreadsFollowSlurmsCpusPerTask) {
    // The grid's default --jobs is the one count of processors.
    const unsigned all = usableProcessors();
    ::setenv("SLURM_CPUS_PER_TASK", "1", 1);
    // The variable lowers the count when the job was given fewer processors than the machine has.
    EXPECT_EQ(usableProcessors(), 1u);
    ::setenv("SLURM_CPUS_PER_TASK", "100000", 1);
    // It cannot raise the count: 100000 is cut to what is usable.
    EXPECT_EQ(usableProcessors(), all);
    ::setenv("SLURM_CPUS_PER_TASK", "x", 1);
    // A value that is no number is ignored, rather than read as 0 or treated as an error.
    EXPECT_EQ(usableProcessors(), all);
    ::unsetenv("SLURM_CPUS_PER_TASK");
}



TEST(BatchRun, ANulByteInAFileValueDoesNotCutTheMessage) {
    TempDir dir;
    // The length is given because the constructor from a plain literal would stop at the NUL: 20
    // bytes of header line, 9 of "Text7 = 1", the NUL and "x2" with its newline make 33.
    writeFile(dir.file("nul.motus2"), std::string("Motus2 experiment 1\nText7 = 1\0x2\n", 33));
    const Outcome o = command({"run", dir.file("nul.motus2")});
    EXPECT_EQ(o.status, kExitBad);
    // The x2 stands after the NUL, so finding it shows that the message was not built through a C
    // string that ends there.
    EXPECT_NE(o.err.find("x2"), std::string::npos) << o.err;
    EXPECT_NE(o.err.find("Text7"), std::string::npos) << o.err;
}


TEST(FamilyRange, TheDriversFamilyNeedsEndsApartAndAFiniteWidth) {
    // Equal ends are fine for a single member, as there is no spacing to work out. The same ends
    // with 4 members are refused below.
    EXPECT_TRUE(parsePrinciplesCommand("energy 150000 150000 1"));
    EXPECT_TRUE(parsePrinciplesCommand("time 100000 200000 2"));
    EXPECT_FALSE(parsePrinciplesCommand("energy 150000 150000 4"));
    // Each end is finite, but the width 2e308 exceeds the largest double, about 1.8e308, so the
    // spacing would be infinite.
    EXPECT_FALSE(parsePrinciplesCommand("energy -1e308 1e308 3"));
}

}  // namespace
}  // namespace motus::batch
