// The batch command line: overrides judged by the file's own rules, a run's
// row against the accuracy estimate's independent run and Kepler's orbit,
// the exit statuses with one message for a bad command line, the grid's
// points and the merge of result files.
#include <gtest/gtest.h>

#include <cstdlib>
#include <sstream>

#include "tests/program/temp_dir.h"
#include "tools/batch.h"
#include "ui/core/experiment_file.h"

namespace motus::batch {
namespace {

// MOTUS_TOOLS_FILES has to expand to a string literal, because it is joined to the file name by
// literal concatenation.
const std::string kPreset = MOTUS_TOOLS_FILES "/preset.motus2";

// Keeps the two streams apart, so that a test can demand an empty output beside a message, or the
// reverse.
struct Outcome {
    int status;
    std::string out, err;
};

// Runs a whole command line inside the test process. The arguments start at the subcommand; the
// program's name goes in separately, and the messages begin with it.
Outcome command(const std::vector<std::string>& args) {
    std::ostringstream out, err;
    const int status = batchMain("motus2-sim", args, out, err);
    return {status, out.str(), err.str()};
}

// Counts line ends, so a last line without one is not counted, and a line break inside a quoted
// cell is. A header and one row give 2.
std::size_t lines(const std::string& s) { return static_cast<std::size_t>(std::count(s.begin(), s.end(), '\n')); }

// The cell of a column of a row.
const Cell& cell(const ResultRow& row, const std::string& name) {
    // Names and cells run in parallel, so the position found in one serves the other. A missing
    // column throws, which fails the test with the column's name instead of reading past the end.
    // The reference returned lives only as long as the row.
    const auto at = std::find(row.names.begin(), row.names.end(), name);
    if (at == row.names.end()) throw std::runtime_error("no column " + name);
    return row.cells[static_cast<std::size_t>(at - row.names.begin())];
}
// An empty cell or one without a leading number comes out as 0. Where emptiness matters, as for a
// crossing that never happened, compare the cell's text instead.
double number(const ResultRow& row, const std::string& name) { return std::strtod(cell(row, name).text.c_str(), nullptr); }

// Takes the options as they stand after the experiment's name on a command line and puts the
// preset in front, so the tests go through the real option parser. No time is handed on, so the
// row does not hang on when the test runs.
ResultRow run(std::vector<std::string> args) {
    args.insert(args.begin(), kPreset);
    RunOptions o;
    EXPECT_EQ(parseRunOptions(args, o), "");
    const Prepared p = prepare(o);
    EXPECT_TRUE(p.inputs) << p.error;
    return runExperiment(*p.inputs, o, std::nullopt);
}

TEST(BatchOverride, SetsTheInputAsTheFileWould) {
    struct Case {
        const char* assignment;
        Ctl control;
        const char* text;  // of a field, or the option now selected
    };
    // Quotes around a value are taken off, an escaped quote inside becomes a plain one, and what
    // follows # is dropped. Text26 takes "1,5 м" as free text, whereas Text7, a numeric field,
    // refuses 1,5 in the next test.
    const Case cases[] = {
        {"Text7=12.5", Ctl::Text7, "12.5"},
        {"Text7=-1.5E+3", Ctl::Text7, "-1.5E+3"},
        {"Text26=\"1,5 м\"", Ctl::Text26, "1,5 м"},
        {"Text26=\"a\\\"b\"  # a comment", Ctl::Text26, "a\"b"},
        {"Frame2=Option4", Ctl::Option4, ""},
        {"Check16=0", Ctl::Check16, ""},
    };
    for (const Case& c : cases) {
        FormInputs in = defaultInputs('.');
        EXPECT_EQ(applyOverride(in, c.assignment), "") << c.assignment;
        // For the option and the check box this loop proves only that the assignment is accepted;
        // what it selects is checked below.
        if (info(c.control).kind == CtlKind::Text) {
            EXPECT_EQ(in.texts[index(c.control)], c.text) << c.assignment;
        }
    }
    FormInputs in = defaultInputs('.');
    applyOverride(in, "Frame2=Option4");
    EXPECT_TRUE(in.selected[index(Ctl::Option4)]);
    // The options of a frame exclude one another, so choosing Option4 must leave Option7
    // unselected.
    EXPECT_FALSE(in.selected[index(Ctl::Option7)]);
    applyOverride(in, "Check16=0");
    EXPECT_FALSE(in.selected[index(Ctl::Check16)]);
}

TEST(BatchOverride, RefusesWithAMessageNamingTheKeyAndChangesNothing) {
    struct Case {
        const char* assignment;
        const char* reason;
    };
    // The line break case matters because one assignment must not carry a second input: the whole
    // of it is refused, and neither Text7 nor Text8 is set.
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
    };
    for (const Case& c : cases) {
        FormInputs in = defaultInputs('.');
        // Comparing the whole form afterwards catches a change to any input, not only to the one
        // named in the assignment.
        const FormInputs before = in;
        const std::string m = applyOverride(in, c.assignment);
        // Without an '=' the search gives npos and the key is the whole assignment, so "Text7"
        // must be reported as "--set Text7:".
        const std::string key = std::string(c.assignment).substr(0, std::string(c.assignment).find('='));
        EXPECT_NE(m.find("--set " + key + ":"), std::string::npos) << m;
        EXPECT_NE(m.find(c.reason), std::string::npos) << c.assignment << ": " << m;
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
    const AccuracyRun alone = accuracyRun(*p.inputs, 0);
    ASSERT_TRUE(alone.ok);
    // The comparison is exact, so the row's text must carry enough digits for strtod to give back
    // the very same double.
    for (int i = 0; i < kResultCount; ++i)
        EXPECT_EQ(number(row, std::string("result.") + resultName(static_cast<Result>(i))), alone.values[i]) << i;
    EXPECT_EQ(number(row, "steps"), static_cast<double>(alone.steps));
    // The orbit crosses at about 3600.65 s, between the step ends 7201 * 0.5 = 3600.5 and 7202 *
    // 0.5 = 3601. The run stops at the first step end past the crossing, hence 7202 steps and a
    // time of 3601.
    EXPECT_EQ(number(row, "steps"), 7202);
    EXPECT_EQ(number(row, "result.Time"), 3601);
    EXPECT_EQ(number(row, "readout.T"), 3601);
    EXPECT_EQ(number(row, "energy.E-E0"), alone.energy);
    // Equal to the bit only if the difference is taken from the same doubles that the read-outs
    // print, not from rounded ones.
    EXPECT_EQ(number(row, "energy.E-E0"), number(row, "readout.E") - number(row, "readout.E0"));
    // The crossing is a moment inside the last step, about 0.35 s before its end, so it can meet
    // Kepler's time far more closely than the step's length.
    EXPECT_NEAR(number(row, "crossing"), kKeplerCrossing, 1e-9);
    // The end point's height is reached: the last step end is below it.
    EXPECT_LT(number(row, "readout.Y"), -8084278.2);
}

TEST(BatchRun, KindsAccuracyAndTheEndOfARun) {
    const ResultRow arc = run({"--kind", "4"});
    ASSERT_TRUE(arc.ok) << arc.message;
    EXPECT_EQ(cell(arc, "Frame2").text, "Option4");
    // The tolerance is one step, Dt = 0.5 s.
    EXPECT_NEAR(number(arc, "crossing"), 2249.1, 0.5);

    const ResultRow est = run({"--accuracy"});
    ASSERT_TRUE(est.ok);
    EXPECT_EQ(cell(est, "accuracy.status").text, "ok");
    EXPECT_EQ(number(est, "accuracy.Time.dt"), number(est, "result.Time"));
    EXPECT_EQ(number(est, "accuracy.crossing.dt"), number(est, "crossing"));
    // At Dt / 4 = 0.125 s step 28805 ends at 3600.625 s, still before the crossing, and step 28806
    // at 3600.75 s, the first one past it.
    EXPECT_EQ(number(est, "accuracy.steps.dt/4"), 28806);
    EXPECT_TRUE(cell(est, "accuracy.TmU.error").number);
    // The free flight's values at the crossing converge; those at the step
    // end do not (the three runs stop 0 ... Dt past the crossing).
    EXPECT_NEAR(number(est, "accuracy.at-crossing.Time.dt/4"), 3600.649998871, 1E-6);
    EXPECT_EQ(cell(est, "accuracy.at-crossing.TmU.converges").text, "1");
    EXPECT_EQ(cell(est, "accuracy.TmU.converges").text, "0");
    EXPECT_TRUE(cell(est, "accuracy.verdict").text.starts_with("Сходится")) << cell(est, "accuracy.verdict").text;

    // Without the end condition the run ends after the steps asked for.
    const ResultRow open = run({"--set", "Check16=0", "--max-steps", "100"});
    ASSERT_TRUE(open.ok) << open.message;
    // With Dt = 0.5 s a hundred steps make the 50 s checked next.
    EXPECT_EQ(number(open, "steps"), 100);
    EXPECT_EQ(number(open, "readout.T"), 50);
    // Compared as text, since number() would turn the empty cell into 0.
    EXPECT_EQ(cell(open, "crossing").text, "");
    // With it, reaching them is a failure.
    const ResultRow capped = run({"--max-steps", "10"});
    // Ten steps cover 5 s, far short of the crossing near 3600.65 s. The status cell then holds
    // the message itself in place of "ok".
    EXPECT_FALSE(capped.ok);
    EXPECT_EQ(cell(capped, "status").text, "Достигнут предел 10 шагов");
}

TEST(BatchRun, AFailedRunExitsOneWithItsMessageInTheFile) {
    TempDir dir;
    const std::string file = dir.file("r.csv");
    // Moves the start's abscissa to 7000 km, beyond the end point's 6145.5 km, so the run is
    // refused at its start.
    const Outcome o = command({"run", kPreset, "--set", "Text9=7000000", "--out", file});
    EXPECT_EQ(o.status, kExitRunFailed);
    EXPECT_EQ(o.err, "motus2-sim run: " + kPreset + ": the run failed: Xn должно быть всегда меньше Xk\n");
    const std::string text = readFile(file);
    // The file is written even for a failed run, a header and one row, so that a merge can still
    // show the point with its reason.
    EXPECT_EQ(lines(text), 2u);
    EXPECT_NE(text.find(",Xn должно быть всегда меньше Xk,"), std::string::npos);
    // No result of a run that did not happen.
    EXPECT_TRUE(text.ends_with(",,,\n"));
}

TEST(BatchRun, TheSameInputGivesTheSameBytesAndADateOnlyWhenAsked) {
    const Outcome a = command({"run", kPreset, "--set", "Text7=-1390"});
    const Outcome b = command({"run", kPreset, "--set", "Text7=-1390"});
    // Two runs failing alike would also give equal output, so success is settled first.
    ASSERT_EQ(a.status, 0) << a.err;
    EXPECT_EQ(a.out, b.out);
    EXPECT_EQ(a.out.find("date"), std::string::npos);
    EXPECT_EQ(lines(a.out), 2u);

    RunOptions o;
    o.experiment = kPreset;
    // 1 800 000 000 s are 20833 days and 8 hours after the epoch; the cell gives them in UTC,
    // whatever the machine's time zone.
    const ResultRow dated = runExperiment(*prepare(o).inputs, o, std::time_t{1'800'000'000});
    EXPECT_EQ(cell(dated, "date").text, "2027-01-15T08:00:00Z");
}

TEST(BatchRun, EveryBadCommandLineGivesOneMessageAndExitTwo) {
    TempDir dir;
    writeFile(dir.file("not.motus2"), "not an experiment\n");
    writeFile(dir.file("open.motus2"), "Motus2 experiment 1\nCheck16 = 0\n");
    const std::string out = dir.file("out.csv");
    // Each line breaks one rule. In the grids, three points between equal ends are refused, though
    // a single one is allowed, and axes of 1000 and 1001 values would multiply to 1 001 000
    // points.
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
        {"grid", kPreset, "Text7=1:2:3", "Text7=1:2:3", "--out-dir", dir.path()},
        {"grid", kPreset, "Text7=1:2:1000", "Text8=1:2:1001"},
        {"grid", kPreset, "Text7=1:2:3", "--set", "Text7=1"},
        {"grid", kPreset, "Text7=1:2:3", "--files", "--run"},
        {"grid", kPreset, "Text7=1:2:3", "--jobs", "0"},
        {"merge"},
        {"merge", dir.file("not.motus2")},
        {"merge", dir.path()},
        {"bogus"},
    };
    for (const auto& args : cases) {
        std::string line;
        for (const auto& a : args) line += a + ' ';
        const Outcome o = command(args);
        EXPECT_EQ(o.status, kExitBad) << line;
        // Exactly one line end: neither a usage text nor a second complaint may follow the
        // message.
        EXPECT_EQ(lines(o.err), 1u) << line << o.err;
        EXPECT_TRUE(o.out.empty()) << line;
        EXPECT_TRUE(o.err.starts_with("motus2-sim")) << o.err;
        // After each refusal the folder holds just the two files written above: no result file,
        // not even an empty one, and no folder made for the path no/such.
        EXPECT_EQ(dir.names(), (std::vector<std::string>{"not.motus2", "open.motus2"})) << line;
    }
}

TEST(BatchRun, JsonHasTheSameNamesNumbersBareAndValidText) {
    ResultRow row;
    row.names = {"a", "b", "c", "d"};
    row.cells = {{"1.5e+20", true}, {"", true}, {"x\"\\\x01\xC3\xA9\xFF", false}, {"inf", true}};
    EXPECT_EQ(jsonText(row), "{\n  \"a\": 1.5e+20,\n  \"b\": null,\n  \"c\": \"x\\\"\\\\\\u0001\xC3\xA9\\u00ff\",\n"
                             "  \"d\": \"inf\"\n}\n");
    const Outcome o = command({"run", kPreset, "--format", "json"});
    EXPECT_NE(o.out.find("\n  \"result.Time\": 3601,\n"), std::string::npos);
    // An input keeps the text as typed, so it stays a string even where it reads as a number.
    EXPECT_NE(o.out.find("\n  \"Text26\": \"0\",\n"), std::string::npos);
}

TEST(BatchRun, CsvKeepsNumbersAndMakesFormulasAndBadBytesSafeText) {
    ResultRow row;
    row.names = {"n", "typed", "formula", "plus", "bytes"};
    // The text "-5" reads as a number and stays as it is, while text opening with = or + gets an
    // apostrophe so that a spreadsheet does not evaluate it. Quotes inside a cell are doubled and
    // the cell is quoted. The lone byte FF becomes the replacement character EF BF BD, unlike in
    // JSON.
    row.cells = {{"-1.5", true}, {"-5", false}, {"=HYPERLINK(\"x\")", false}, {"+SUM(A1)", false}, {"a\xFF", false}};
    EXPECT_EQ(csvText(row), "n,typed,formula,plus,bytes\n-1.5,-5,\"'=HYPERLINK(\"\"x\"\")\",'+SUM(A1),a\xEF\xBF\xBD\n");
}

TEST(BatchGrid, AxesAreEvenWithExactEndsAndTheLastAxisRunsFastest) {
    struct Case {
        const char* axisText;
        std::vector<std::string> values;
    };
    // Values are compared as text because text is what --set receives: the middle of 0.1 to 0.3
    // must read 0.2, with no digits left over from rounding. An axis may also fall, as from 1E-5
    // to -1E-5.
    const Case cases[] = {
        {"Text7=0:1:5", {"0", "0.25", "0.5", "0.75", "1"}},
        {"Text7=0.1:0.3:3", {"0.1", "0.2", "0.3"}},
        {"Text54=1E-5:-1E-5:2", {"1e-05", "-1e-05"}},
        {"Text7=7:7:1", {"7"}},
    };
    for (const Case& c : cases) {
        Axis a;
        EXPECT_EQ(parseAxis(c.axisText, a), "") << c.axisText;
        EXPECT_EQ(a.values, c.values) << c.axisText;
    }
    GridOptions g;
    ASSERT_EQ(parseGridOptions({kPreset, "Text7=1:2:2", "Text8=3:5:3", "--kind", "4", "--out-dir", "d"}, g), "");
    // Two values times three give six points. Point 1 has the first Text7 and the second Text8;
    // its file is numbered from one, hence 0002.
    const std::vector<Point> points = gridPoints(g);
    ASSERT_EQ(points.size(), 6u);
    EXPECT_EQ(points[1].args, (std::vector<std::string>{kPreset, "--kind", "4", "--set", "Text7=1", "--set", "Text8=4",
                                                        "--out", "d/point-0002.csv"}));
    // Text8 has run through its three values at points 0 to 2, so point 3 is the first with
    // Text7=2, and Text8 starts again at 3.
    EXPECT_EQ(points[3].args[4], "Text7=2");
    EXPECT_EQ(points[3].args[6], "Text8=3");
    // Only words that need it are quoted. An apostrophe closes the quotes, stands escaped and
    // opens them again.
    EXPECT_EQ(shellLine("/opt/m 2/motus2-sim", {"a b", "it's", "Text7=-1.5"}),
              "'/opt/m 2/motus2-sim' run 'a b' 'it'\\''s' Text7=-1.5");
}

TEST(BatchGrid, RunHereWritesWhatTheCommandsWrite) {
    TempDir here, there;
    GridOptions g;
    ASSERT_EQ(parseGridOptions({kPreset, "Text7=-1400:-1300:5", "--out-dir", here.path()}, g), "");
    std::ostringstream progress;
    EXPECT_EQ(runGrid(gridPoints(g), 3, std::nullopt, progress), kExitDone);
    EXPECT_TRUE(progress.str().ends_with("grid: 5/5 points, 0 failed\n"));
    // The points are made anew for the second folder, so the two sets of commands differ only in
    // --out. The files can match byte for byte only if a result does not record its own path or
    // the order in which the points ran.
    g.outDir = there.path();
    for (const Point& p : gridPoints(g)) {
        std::string out, err;
        EXPECT_EQ(runCommand(p.args, out, err, std::nullopt), kExitDone) << err;
    }
    // Checked first, because the loop below would pass without comparing anything if the folder
    // were empty.
    ASSERT_EQ(here.names().size(), 5u);
    for (const std::string& name : here.names()) EXPECT_EQ(readFile(here.file(name)), readFile(there.file(name))) << name;
}

TEST(BatchMerge, OneHeaderRowsInOrderMissingAndFailedNamed) {
    TempDir dir;
    // The status goes into the row as it is given, so a caller whose status holds a line break
    // must quote it for CSV itself.
    const auto result = [&](const std::string& name, const std::string& status) {
        writeFile(dir.file(name), "version,status,x\n1.0.0," + status + ",2\n");
        return dir.file(name);
    };
    const std::string a = result("a.csv", "ok"), b = result("b.csv", "\"line one\r\nline two\""),
                      c = dir.file("c.csv");
    std::string table, err;
    // The files are given out of alphabetical order to show that the rows follow the arguments.
    // The file c.csv is never written: it still gets a row, with "missing" as its status and the
    // other cells empty. The table is complete, yet the exit status reports the failures.
    EXPECT_EQ(mergeFiles({b, c, a}, table, err), kExitRunFailed);
    EXPECT_EQ(table, "file,version,status,x\n" + b + ",1.0.0,\"line one\r\nline two\",2\n" + c + ",,missing,\n" + a +
                         ",1.0.0,ok,2\n");
    // The line break inside the quoted status stays in the table but becomes a single space here,
    // so each message keeps to one line.
    EXPECT_EQ(err, "motus2-sim merge: " + b + ": failed: line one line two\nmotus2-sim merge: " + c + ": missing\n");

    // Three files that cannot be merged at all: a column that differs from the first file's, two
    // rows where a result has one, and text after a closing quote. They give kExitBad, unlike a
    // failed or missing run.
    writeFile(dir.file("other.csv"), "version,status,y\n1.0.0,ok,2\n");
    writeFile(dir.file("three.csv"), "version,status,x\n1.0.0,ok,2\n1.0.0,ok,3\n");
    writeFile(dir.file("quote.csv"), "version,status,x\n1.0.0,\"ok\"x,2\n");
    for (const char* bad : {"other.csv", "three.csv", "quote.csv"}) {
        err.clear();
        EXPECT_EQ(mergeFiles({a, dir.file(bad)}, table, err), kExitBad) << bad;
        EXPECT_NE(err.find(dir.file(bad)), std::string::npos) << err;
    }
}

}  // namespace
}  // namespace motus::batch
