// The results CSV, the clipboard table and the run series on the whole
// program: the numbers read back bit for bit in both styles, the quoting and
// the shape, the recording's cadence and its failure with the run going on.
#include <gtest/gtest.h>

#include <stdlib.h>
#include <sys/resource.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <time.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <charconv>
#include <cmath>
#include <csignal>
#include <cstdint>
#include <cstring>
#include <functional>
#include <map>
#include <optional>

#include "headless/headless_window.h"
#include "headless/recording_surface.h"
#include "tests/temp_dir.h"
#include "files/experiment_file.h"
#include "files/file_write.h"
#include "program/program.h"
#include "files/run_record.h"
#include "files/utf8.h"
#include "model/version.h"

namespace motus {
namespace {

using Rows = std::vector<std::vector<std::string>>;

// RFC 4180 with CRLF line ends; the byte-order mark must be there.
Rows parseCsv(const std::string& text, char sep) {
    EXPECT_EQ(text.rfind("\xEF\xBB\xBF", 0), 0u) << "no byte-order mark";
    Rows rows(1);
    std::string field;
    bool quoted = false, wasQuoted = false;
    for (std::size_t i = 3; i < text.size(); ++i) {
        const char c = text[i];
        if (quoted) {
            if (c == '"' && i + 1 < text.size() && text[i + 1] == '"') {
                field += '"';
                ++i;
            } else if (c == '"') {
                quoted = false;
            } else {
                field += c;
            }
        } else if (c == '"') {
            EXPECT_TRUE(field.empty() && !wasQuoted) << "a quote inside a field";
            quoted = wasQuoted = true;
        } else if (c == sep) {
            rows.back().push_back(field);
            field.clear();
            wasQuoted = false;
        } else if (c == '\r') {
            EXPECT_TRUE(i + 1 < text.size() && text[i + 1] == '\n') << "a bare CR";
        } else if (c == '\n') {
            rows.back().push_back(field);
            field.clear();
            wasQuoted = false;
            rows.emplace_back();
        } else {
            field += c;
        }
    }
    EXPECT_FALSE(quoted);
    EXPECT_TRUE(field.empty() && rows.back().empty()) << "the text does not end with a line end";
    rows.pop_back();
    return rows;
}

double parseValue(std::string t, CsvStyle style) {
    if (style == CsvStyle::SemicolonComma) {
        EXPECT_EQ(t.find('.'), std::string::npos) << t;
        std::replace(t.begin(), t.end(), ',', '.');
    }
    double v = 0;
    const auto r = std::from_chars(t.data(), t.data() + t.size(), v);
    EXPECT_TRUE(r.ec == std::errc() && r.ptr == t.data() + t.size()) << "no number: " << t;
    return v;
}

// Bit for bit, so that -0 and 0 differ.
void expectSameDouble(double got, double want, const std::string& what) {
    EXPECT_EQ(std::memcmp(&got, &want, sizeof got), 0) << what << ": " << got << " against " << want;
}

struct Form {
    explicit Form(char separator = ',') : win(separator), program(win, picture1, picture2) { program.load(); }

    // A run of n steps from the start.
    void run(unsigned long long n) {
        const unsigned long long last = win.eventCount() + n;
        win.onEvents = [last](unsigned long long k) { return k < last; };
        program.press(Ctl::Command1);
        win.onEvents = {};
    }

    HeadlessWindow win;
    RecordingSurface picture1{RecordingSurface::Keep::CountOnly}, picture2{RecordingSurface::Keep::CountOnly};
    Program program;
};

const CsvStyle kStyles[] = {CsvStyle::SemicolonComma, CsvStyle::CommaPoint};

// The rows of a section of the results file, after its title row.
Rows section(const Rows& rows, const std::string& title) {
    Rows out;
    bool in = false;
    for (const auto& r : rows) {
        if (in && (r.empty() || (r.size() == 1 && r[0].empty()))) break;
        if (in) out.push_back(r);
        if (r.size() == 1 && r[0] == title) in = true;
    }
    return out;
}

class ResultsCsv : public ::testing::Test {
protected:
    void SetUp() override {
        // The date in the head is local time: fix the zone.
        const char* tz = ::getenv("TZ");
        if (tz) savedTz_ = tz;
        hadTz_ = tz != nullptr;
        ::setenv("TZ", "UTC", 1);
        ::tzset();
    }
    void TearDown() override {
        if (hadTz_)
            ::setenv("TZ", savedTz_.c_str(), 1);
        else
            ::unsetenv("TZ");
        ::tzset();
    }

    TempDir dir;

private:
    std::string savedTz_;
    bool hadTz_ = false;
};

TEST_F(ResultsCsv, NumbersReadBackBitForBitInBothStyles) {
    for (char windowSep : {',', '.'}) {
        for (CsvStyle style : kStyles) {
            SCOPED_TRACE(std::string("window ") + windowSep + (style == CsvStyle::SemicolonComma ? ", ;" : ", ,"));
            Form f(windowSep);
            // An end condition met early, so that the running kind's row holds
            // frozen values, and a Text1 that needs quoting.
            f.win.select(Ctl::Option14);
            f.win.setText(Ctl::Text20, "-1");
            f.win.setText(Ctl::Text17, "a;b,\"c\"");
            f.run(50);
            f.program.now = [] { return std::time_t{86400 * 365}; };
            const std::string path = dir.file("results.csv");
            ASSERT_TRUE(f.program.exportResults(path, style));
            EXPECT_TRUE(f.win.messages().empty());
            const Rows rows = parseCsv(readFile(path), csvSeparator(style));
            ASSERT_GE(rows.size(), 2u);
            EXPECT_EQ(rows[0], (std::vector<std::string>{"Motus2", programVersion()}));
            EXPECT_EQ(rows[1], (std::vector<std::string>{"Дата", "1971-01-01T00:00:00+00:00"}));

            const State& s = f.program.experiment.st;
            const int k = s.TrajKind;
            ASSERT_EQ(k, 5);
            ASSERT_GT(s.TimeK[5], 0) << "the end condition was not met";
            const Rows readouts = section(rows, "Показания");
            ASSERT_EQ(readouts.size(), 23u);
            EXPECT_EQ(readouts[0], (std::vector<std::string>{"Название", "Значение", "Единица"}));
            const std::map<std::string, std::pair<double, std::string>> want = {
                {"X", {s.Xcur[k], "м"}},   {"Y", {s.Ycur[k], "м"}},     {"Z", {s.Z5, "м"}},
                {"VX", {s.VXcur[k], "м/с"}}, {"VY", {s.VYcur[k], "м/с"}}, {"VZ", {s.VZ5, "м/с"}},
                {"FX", {s.FXk[k], "Н"}},   {"FY", {s.FYk[k], "Н"}},     {"FZ", {s.FZ, "Н"}},
                {"RX", {s.RXk[k], "Н"}},   {"RY", {s.RYk[k], "Н"}},     {"Ej1", {s.Ej1[k], "Дж"}},
                {"Fm", {s.Fm[k], "Н"}},    {"Fq", {s.Fq[k], "Н"}},      {"Ec1", {s.Ec1[k], "Дж"}},
                {"Em", {s.Em[k], "Дж"}},   {"Eq", {s.Eq[k], "Дж"}},     {"Ev", {s.Ev[k], "Дж"}},
                {"E0", {s.E0[k], "Дж"}},   {"Ej", {s.Ej[k], "Дж"}},     {"E", {s.E[k], "Дж"}},
                {"T", {s.StageTime, "с"}},
            };
            for (std::size_t i = 1; i < readouts.size(); ++i) {
                const auto& r = readouts[i];
                ASSERT_EQ(r.size(), 3u);
                const auto w = want.find(r[0]);
                ASSERT_NE(w, want.end()) << r[0];
                expectSameDouble(parseValue(r[1], style), w->second.first, r[0]);
                EXPECT_EQ(r[2], w->second.second) << r[0];
            }

            const Rows table = section(rows, "Таблица результатов");
            ASSERT_EQ(table.size(), 5u);
            EXPECT_EQ(table[0], (std::vector<std::string>{"", "Time", "R * S", "R^2", "m * V", "T -- U", "T", "T + U"}));
            EXPECT_EQ(table[1],
                      (std::vector<std::string>{"Единица", "с", "Н·м·с", "Н²·с/кг", "кг·м²/с", "Дж·с", "Дж·с", "Дж·с"}));
            const int kinds[] = {1, 4, 5};
            for (int row = 0; row < 3; ++row) {
                const int kind = kinds[row];
                const auto& r = table[row + 2];
                ASSERT_EQ(r.size(), 8u);
                EXPECT_EQ(r[0], std::to_string(kind));
                const double cells[] = {s.TimeK[kind],  s.ResRS[kind], s.ResR2[kind], s.ResMV[kind],
                                        s.ResTmU[kind], s.ResT[kind],  s.ResTpU[kind]};
                for (int c = 0; c < 7; ++c) expectSameDouble(parseValue(r[c + 1], style), cells[c], table[0][c + 1]);
            }

            const Rows inputs = section(rows, "Входные данные");
            ASSERT_EQ(inputs.size(), kInputCount + 1);
            // One run, of kind 5, with the form as it stands: one column.
            EXPECT_EQ(inputs[0], (std::vector<std::string>{"Ключ", "Название", "5-свободное"}));
            std::map<std::string, std::vector<std::string>> byKey;
            for (const auto& r : inputs) byKey[r[0]] = r;
            const std::string mark(1, csvDecimalMark(style));
            EXPECT_EQ(byKey["Text7"], (std::vector<std::string>{"Text7", "VX, м/с", "13" + mark + "025"}));
            EXPECT_EQ(byKey["Text17"], (std::vector<std::string>{"Text17", "VZ5, м/с", "a;b,\"c\""}));
            EXPECT_EQ(byKey["Text20"], (std::vector<std::string>{"Text20", "Yк, м", "-1"}));
            // A label that begins with "+" would be a formula to a spreadsheet.
            EXPECT_EQ(byKey["Check17"], (std::vector<std::string>{"Check17", "'+m3, q3, R3 = m2, q2, R2", "1"}));
            EXPECT_EQ(byKey["Frame6"], (std::vector<std::string>{"Frame6", "Time: Y>Yk", "Option14"}));
            EXPECT_EQ(byKey.count("Text31"), 0u);
        }
    }
}

// Each filled row keeps the inputs of its run: a change of the form after a
// run, another kind run with other inputs, an opened file; the export gives
// one column per filled row and the form's where it differs.
TEST_F(ResultsCsv, EachRowKeepsTheInputsOfItsRun) {
    Form f;
    const std::string path = dir.file("rows.csv");
    const auto inputs = [&] { return section(parseCsv(readFile(path), ';'), "Входные данные"); };
    const auto row = [](const Rows& rows, const std::string& key) {
        for (const auto& r : rows)
            if (!r.empty() && r[0] == key) return r;
        return std::vector<std::string>{};
    };

    // Nothing run: the form alone.
    ASSERT_TRUE(f.program.exportResults(path, CsvStyle::SemicolonComma));
    EXPECT_EQ(inputs()[0], (std::vector<std::string>{"Ключ", "Название", "Форма"}));

    f.run(20);
    f.win.setText(Ctl::Text18, "0,5");
    ASSERT_TRUE(f.program.exportResults(path, CsvStyle::SemicolonComma));
    Rows in = inputs();
    EXPECT_EQ(in[0], (std::vector<std::string>{"Ключ", "Название", "5-свободное", "Форма"}));
    EXPECT_EQ(row(in, "Text18"), (std::vector<std::string>{"Text18", "Kj, н*с/м", "0", "0,5"}));
    EXPECT_EQ(row(in, "Text1"), (std::vector<std::string>{"Text1", "m1", "1", "1"}));
    EXPECT_TRUE(f.program.runInputs().tableNote().empty());

    // The arc run with the new Kj: its row differs from row 5 in Kj only;
    // the form is the arc run's, so it has no column of its own.
    f.win.select(Ctl::Option4);
    f.run(20);
    ASSERT_TRUE(f.program.exportResults(path, CsvStyle::SemicolonComma));
    in = inputs();
    EXPECT_EQ(in[0], (std::vector<std::string>{"Ключ", "Название", "4-дуга", "5-свободное"}));
    EXPECT_EQ(row(in, "Text18"), (std::vector<std::string>{"Text18", "Kj, н*с/м", "0,5", "0"}));
    EXPECT_EQ(row(in, "Frame2"), (std::vector<std::string>{"Frame2", "траектории: 4-дуга", "Option4", "Option7"}));
    const RunInputs& runs = f.program.runInputs();
    EXPECT_EQ(runs.differences(4), std::vector<Ctl>{Ctl::Text18});
    EXPECT_EQ(runs.differences(5), std::vector<Ctl>{Ctl::Text18});
    EXPECT_TRUE(runs.differences(1).empty());
    EXPECT_EQ(runs.rowNote(4), "Kj, н*с/м: 0,5 (в строке 5: 0)");
    EXPECT_EQ(runs.tableNote(), "строки 4 и 5 получены при разных входных данных: Kj, н*с/м");

    // A file opened keeps the table and what each row was run with.
    const std::string file = dir.file("other.motus2");
    f.win.setText(Ctl::Text1, "2");
    ASSERT_TRUE(f.program.saveExperiment(file));
    f.win.setText(Ctl::Text1, "1");
    ASSERT_TRUE(f.program.openExperiment(file));
    ASSERT_TRUE(f.program.exportResults(path, CsvStyle::SemicolonComma));
    in = inputs();
    EXPECT_EQ(in[0], (std::vector<std::string>{"Ключ", "Название", "4-дуга", "5-свободное", "Форма"}));
    EXPECT_EQ(row(in, "Text1"), (std::vector<std::string>{"Text1", "m1", "1", "1", "2"}));
    EXPECT_EQ(runs.rowNote(5), "Kj, н*с/м: 0 (в строке 4: 0,5)");
}

// Only what a run's results depend on counts as a difference: the same
// value written otherwise, the scales, the traces and the kind do not.
TEST(RunInputsDiffer, OnlyInWhatChangesTheResults) {
    HeadlessWindow defaults;
    const FormInputs a = captureInputs(defaults);
    struct Case {
        const char* what;
        std::function<void(Window&)> change;
        std::vector<Ctl> differ;
    } cases[] = {
        {"the same number written otherwise", [](Window& w) { w.setText(Ctl::Text18, "0,0E+0"); }, {}},
        {"scales, cadence, traces, kind, stop, the speed written",
         [](Window& w) {
             w.setText(Ctl::Text29, "7");
             w.setText(Ctl::Text28, "9");
             w.setChecked(Ctl::Check9, true);
             w.select(Ctl::Option1);
             w.setChecked(Ctl::Check16, false);
             w.setText(Ctl::Text6, "3");
         },
         {}},
        {"drag and the end condition",
         [](Window& w) {
             w.setText(Ctl::Text18, "1");
             w.select(Ctl::Option13);
         },
         {Ctl::Text18, Ctl::Frame6}},
        {"a text that is no number", [](Window& w) { w.setText(Ctl::Text1, "x"); }, {Ctl::Text1}},
        {"the contact's stiffness, for free motion", [](Window& w) { w.setText(Ctl::Text4, "5"); }, {}},

    };
    for (const Case& c : cases) {
        HeadlessWindow w;
        c.change(w);
        EXPECT_EQ(differingInputs(a, captureInputs(w)), c.differ) << c.what;
    }
    // Two runs on the straight guide do differ in the contact's stiffness.
    HeadlessWindow g1, g2;
    g1.select(Ctl::Option1);
    g2.select(Ctl::Option1);
    g2.setText(Ctl::Text4, "5");
    EXPECT_EQ(differingInputs(captureInputs(g1), captureInputs(g2)), std::vector<Ctl>{Ctl::Text4});
}

TEST_F(ResultsCsv, FieldsThatShowTextAreWrittenAsTheirText) {
    Form f;
    const std::string path = dir.file("before.csv");
    // Before the first run the read-outs show their names and "T" its "0".
    ASSERT_TRUE(f.program.exportResults(path, CsvStyle::SemicolonComma));
    Rows readouts = section(parseCsv(readFile(path), ';'), "Показания");
    ASSERT_EQ(readouts.size(), 23u);
    EXPECT_EQ(readouts[1], (std::vector<std::string>{"X", "Text31", "м"}));
    EXPECT_EQ(readouts[22], (std::vector<std::string>{"T", "0", "с"}));

    f.run(3);
    f.win.setText(Ctl::Text31, "1,5");  // typed over the number
    f.win.setText(Ctl::Text41, "слово");
    ASSERT_TRUE(f.program.exportResults(path, CsvStyle::CommaPoint));
    readouts = section(parseCsv(readFile(path), ','), "Показания");
    EXPECT_EQ(readouts[1], (std::vector<std::string>{"X", "1.5", "м"}));
    EXPECT_EQ(readouts[2], (std::vector<std::string>{"Y", "слово", "м"}));
    expectSameDouble(parseValue(readouts[3][1], CsvStyle::CommaPoint), f.program.experiment.st.Z5, "Z");
}

TEST_F(ResultsCsv, QuotesOnlyWhatHoldsTheSeparatorAQuoteOrALineBreak) {
    Form f;
    f.win.setText(Ctl::Text1, "x\ny");
    f.win.setText(Ctl::Text2, "plain");
    const std::string path = dir.file("q.csv");
    ASSERT_TRUE(f.program.exportResults(path, CsvStyle::CommaPoint));
    const std::string text = readFile(path);
    EXPECT_NE(text.find("\r\nText1,m1,\"x\ny\"\r\n"), std::string::npos);
    EXPECT_NE(text.find("\r\nText2,q1,plain\r\n"), std::string::npos);
    EXPECT_NE(text.find("\r\nText7,\"VX, м/с\",13.025\r\n"), std::string::npos);
    ASSERT_TRUE(f.program.exportResults(path, CsvStyle::SemicolonComma));
    EXPECT_NE(readFile(path).find("\r\nText7;VX, м/с;13,025\r\n"), std::string::npos);
}

TEST(CsvSafeText, TextThatASpreadsheetWouldTakeForAFormulaGetsAnApostrophe) {
    const struct {
        std::string text, cell;
    } cases[] = {
        {"=HYPERLINK(\"http://x\";\"y\")", "'=HYPERLINK(\"http://x\";\"y\")"},
        {"+SUM(A1:A9)", "'+SUM(A1:A9)"},
        {"-SUM(A1:A9)", "'-SUM(A1:A9)"},
        {"@SUM(A1:A9)", "'@SUM(A1:A9)"},
        {"\t=1", "'\t=1"},
        {"\r=1", "'\r=1"},
        {"a=1", "a=1"},
        {" =1", " =1"},
        {"", ""},
        {"'=1", "'=1"},
        // Not UTF-8: each byte that starts no character becomes U+FFFD.
        {"\xFF", "\xEF\xBF\xBD"},
        {"a\xC3", "a\xEF\xBF\xBD"},
        {"\xC0\xAF", "\xEF\xBF\xBD\xEF\xBF\xBD"},
        {"\xE2\x88\x92" "0", "\xE2\x88\x92" "0"},
    };
    for (const auto& c : cases) EXPECT_EQ(csvSafeText(c.text), c.cell) << c.text;
}

TEST_F(ResultsCsv, FieldsFromSomeoneElsesFileAreExportedAsSafeText) {
    // An experiment file handed on sets the texts; the CSV holds them as
    // text a spreadsheet shows, valid UTF-8, and numbers as numbers.
    const std::string file = dir.file("shared.motus2");
    writeFile(file, "Motus2 experiment 1\nText17 = \"=HYPERLINK(\\\"http://x\\\")\"\nText26 = \"@SUM(1+1)\"\n"
                    "Text27 = \"\\xFF\\xC3x\"\nText24 = -2.5\n");
    Form f;
    ASSERT_TRUE(f.program.openExperiment(file)) << f.win.messages().at(0);
    const std::string path = dir.file("results.csv");
    ASSERT_TRUE(f.program.exportResults(path, CsvStyle::SemicolonComma));
    const std::string text = readFile(path);
    for (std::size_t i = 0; i < text.size();) {
        const std::size_t n = utf8Length(text, i);
        ASSERT_NE(n, 0u) << "not UTF-8 at byte " << i;
        i += n;
    }
    std::map<std::string, std::string> value;
    for (const auto& r : section(parseCsv(text, ';'), "Входные данные")) value[r[0]] = r.at(2);
    EXPECT_EQ(value["Text17"], "'=HYPERLINK(\"http://x\")");
    EXPECT_EQ(value["Text26"], "'@SUM(1+1)");
    EXPECT_EQ(value["Text27"], "\xEF\xBF\xBD\xEF\xBF\xBDx");
    EXPECT_EQ(value["Text24"], "-2,5");
}

TEST_F(ResultsCsv, AFailedExportSaysWhyAndWritesNothing) {
    Form f;
    const std::string path = dir.file("missing/results.csv");
    EXPECT_FALSE(f.program.exportResults(path, CsvStyle::SemicolonComma));
    ASSERT_EQ(f.win.messages().size(), 1u);
    EXPECT_EQ(f.win.messages()[0], writeFailedMessage(path, "нет такого файла или папки"));
    EXPECT_TRUE(dir.names().empty());
}

std::vector<std::string> split(const std::string& s, char sep) {
    std::vector<std::string> out(1);
    for (char c : s) {
        if (c == sep)
            out.emplace_back();
        else
            out.back() += c;
    }
    return out;
}

TEST(ResultsTable, IsTabSeparatedWithItsHeadsAsTheWindowShowsIt) {
    for (char sep : {',', '.'}) {
        Form f(sep);
        f.run(20);
        const std::string tsv = f.program.resultsTable();
        ASSERT_FALSE(tsv.empty());
        EXPECT_EQ(tsv.back(), '\n');
        EXPECT_EQ(tsv.find('\r'), std::string::npos);
        const auto lines = split(tsv.substr(0, tsv.size() - 1), '\n');
        ASSERT_EQ(lines.size(), 4u);
        EXPECT_EQ(lines[0], "\tTime\tR * S\tR^2\tm * V\tT -- U\tT\tT + U");
        const Ctl cells[3][7] = {
            {Ctl::Text61, Ctl::Text86, Ctl::Text91, Ctl::Text66, Ctl::Text71, Ctl::Text76, Ctl::Text81},
            {Ctl::Text64, Ctl::Text89, Ctl::Text94, Ctl::Text69, Ctl::Text74, Ctl::Text79, Ctl::Text84},
            {Ctl::Text65, Ctl::Text90, Ctl::Text95, Ctl::Text70, Ctl::Text75, Ctl::Text80, Ctl::Text85},
        };
        const char* heads[] = {"1", "4", "5"};
        for (int r = 0; r < 3; ++r) {
            const auto row = split(lines[r + 1], '\t');
            ASSERT_EQ(row.size(), 8u);
            EXPECT_EQ(row[0], heads[r]);
            for (int c = 0; c < 7; ++c) EXPECT_EQ(row[c + 1], f.win.text(cells[r][c]));
        }
    }
    // Before any run the cells show their names.
    Form fresh;
    EXPECT_NE(fresh.program.resultsTable().find("\n1\tText61\tText86\t"), std::string::npos);
}

// The 30 values of a row, as the recording takes them from the state.
// A step's row: the run's number in the recording, the kind, then the state.
std::vector<double> rowOf(const State& s, double run = 1) {
    const int k = s.TrajKind;
    return {run, static_cast<double>(k), s.T,      s.Xcur[k], s.Ycur[k], s.Z5,      s.VXcur[k], s.VYcur[k], s.VZ5,      s.FXk[k],  s.FYk[k], s.FZ,
            s.RXk[k], s.RYk[k],  s.Fm[k],   s.Fq[k],   s.Em[k],    s.Eq[k],    s.Ev[k],    s.Ej[k],   s.Ej1[k], s.Ec1[k],
            s.E[k],   s.E0[k],   s.IntRS[k], s.IntR2[k], s.IntMV[k], s.IntTmU[k], s.IntT[k], s.IntTpU[k]};
}

TEST(RunRecording, WritesARowAtEveryPlottedStep) {
    TempDir dir;
    for (CsvStyle style : kStyles) {
        SCOPED_TRACE(style == CsvStyle::SemicolonComma ? ";" : ",");
        Form f;
        int changes = 0;
        f.program.onRecordingChanged = [&] { ++changes; };
        const std::string path = dir.file("series.csv");
        ASSERT_TRUE(f.program.startRecording(path, style));
        EXPECT_TRUE(f.program.recording());
        EXPECT_EQ(changes, 1);
        f.win.setText(Ctl::Text28, "3");
        f.win.select(Ctl::Option4);  // a guide: reactions and their integrals are no zeros
        // The state after each step; the loop plots at steps 3, 6 and 9.
        std::vector<std::vector<double>> states;
        f.win.onEvents = [&](unsigned long long n) {
            states.push_back(rowOf(f.program.experiment.st));
            return n < 10;
        };
        f.program.press(Ctl::Command1);
        ASSERT_EQ(states.size(), 10u);
        EXPECT_TRUE(f.win.messages().empty());

        // Flushed as the run went idle: whole rows on disk, the recording goes on.
        EXPECT_TRUE(f.program.recording());
        const std::string text = readFile(path);
        const std::string header = RunRecord::header(style);
        ASSERT_EQ(text.rfind(header, 0), 0u);
        const Rows rows = parseCsv(text, csvSeparator(style));
        // The header, the start state, the three plotted steps.
        ASSERT_EQ(rows.size(), 5u);
        EXPECT_EQ(rows[0][0], "Прогон");
        EXPECT_EQ(rows[0][1], "Вид траектории");
        EXPECT_EQ(rows[0][2], "T, с");
        EXPECT_EQ(rows[0][3], "X, м");
        EXPECT_EQ(rows[0][24], "Интеграл R * S, Н·м·с");
        EXPECT_EQ(rows[0].back(), "Интеграл T + U, Дж·с");
        EXPECT_EQ(rows[1][0], "1");
        EXPECT_EQ(rows[1][1], "4");
        EXPECT_EQ(rows[1][2], "0");
        const std::size_t plotted[] = {2, 5, 8};
        for (std::size_t r = 0; r < 3; ++r) {
            ASSERT_EQ(rows[r + 2].size(), 30u);
            for (std::size_t c = 0; c < 30; ++c)
                expectSameDouble(parseValue(rows[r + 2][c], style), states[plotted[r]][c], rows[0][c]);
        }
        EXPECT_NE(states[8][24], 0) << "R * S stayed 0: the case shows no reactions";

        // Another run appends to the same series as run 2, from its start
        // state; stopping writes it out.
        f.run(3);
        f.program.stopRecording();
        EXPECT_FALSE(f.program.recording());
        EXPECT_EQ(changes, 2);
        const Rows all = parseCsv(readFile(path), csvSeparator(style));
        ASSERT_EQ(all.size(), 7u);
        EXPECT_EQ(all[5][0], "2");
        EXPECT_EQ(all[5][2], "0");
        EXPECT_EQ(all[6][0], "2");
    }
}

// Files of this process grow to at most `bytes` while it lives: a write past
// it fails as on a full disk (EFBIG, the signal ignored).
class FileSizeLimit {
public:
    explicit FileSizeLimit(rlim_t bytes) {
        ::getrlimit(RLIMIT_FSIZE, &old_);
        oldSignal_ = std::signal(SIGXFSZ, SIG_IGN);
        rlimit lim = old_;
        lim.rlim_cur = bytes;
        ::setrlimit(RLIMIT_FSIZE, &lim);
    }
    ~FileSizeLimit() {
        ::setrlimit(RLIMIT_FSIZE, &old_);
        std::signal(SIGXFSZ, oldSignal_);
    }

private:
    rlimit old_{};
    void (*oldSignal_)(int) = nullptr;
};

// Each column of the series holds the quantity its header names, looked up
// here by the header's text in a list of our own: two columns swapped in
// the series (header "Eq" over the Em values) fail here, in a step's row or
// in a run's start row. The rows come from a guided run (reactions, the
// contact's spring, quadratic drag) and a free one with the third
// coordinate and linear drag, so that every two columns differ in some row.
TEST(RunRecording, EachColumnHoldsWhatItsHeaderNames) {
    using Value = double (*)(const State&, int k);
    // After a step, and in the start row (the start state in S; none: the
    // cell is empty).
    struct Named {
        Value step, start;
    };
    const auto none = [](const State&, int) { return std::nan(""); };
    const auto zero = [](const State&, int) { return 0.0; };
    const std::map<std::string, Named> named = {
        {"Вид траектории", {[](const State&, int k) { return static_cast<double>(k); },
                            [](const State&, int k) { return static_cast<double>(k); }}},
        {"T, с", {[](const State& s, int) { return s.T; }, zero}},
        {"X, м", {[](const State& s, int k) { return s.Xcur[k]; }, [](const State& s, int k) { return s.S[k]; }}},
        {"Y, м", {[](const State& s, int k) { return s.Ycur[k]; }, [](const State& s, int k) { return s.S[k + 5]; }}},
        {"Z, м", {[](const State& s, int) { return s.Z5; }, zero}},
        {"VX, м/с",
         {[](const State& s, int k) { return s.VXcur[k]; }, [](const State& s, int k) { return s.S[k + 10]; }}},
        {"VY, м/с",
         {[](const State& s, int k) { return s.VYcur[k]; }, [](const State& s, int k) { return s.S[k + 15]; }}},
        {"VZ, м/с", {[](const State& s, int) { return s.VZ5; }, [](const State& s, int) { return s.VZ5; }}},
        {"FX, Н", {[](const State& s, int k) { return s.FXk[k]; }, none}},
        {"FY, Н", {[](const State& s, int k) { return s.FYk[k]; }, none}},
        {"FZ, Н", {[](const State& s, int) { return s.FZ; }, none}},
        {"RX, Н", {[](const State& s, int k) { return s.RXk[k]; }, none}},
        {"RY, Н", {[](const State& s, int k) { return s.RYk[k]; }, none}},
        {"Fm, Н", {[](const State& s, int k) { return s.Fm[k]; }, none}},
        {"Fq, Н", {[](const State& s, int k) { return s.Fq[k]; }, none}},
        {"Em, Дж", {[](const State& s, int k) { return s.Em[k]; }, [](const State& s, int k) { return s.Em0[k]; }}},
        {"Eq, Дж", {[](const State& s, int k) { return s.Eq[k]; }, [](const State& s, int k) { return s.Eq0[k]; }}},
        {"Ev, Дж", {[](const State& s, int k) { return s.Ev[k]; }, [](const State& s, int) { return s.Ev0; }}},
        {"Ej, Дж", {[](const State& s, int k) { return s.Ej[k]; }, zero}},
        {"Ej1, Дж", {[](const State& s, int k) { return s.Ej1[k]; }, zero}},
        {"Ec1, Дж", {[](const State& s, int k) { return s.Ec1[k]; }, [](const State& s, int k) { return s.Ec1[k]; }}},
        {"E, Дж", {[](const State& s, int k) { return s.E[k]; }, [](const State& s, int k) { return s.E0[k]; }}},
        {"E0, Дж", {[](const State& s, int k) { return s.E0[k]; }, [](const State& s, int k) { return s.E0[k]; }}},
        {"Интеграл R * S, Н·м·с", {[](const State& s, int k) { return s.IntRS[k]; }, zero}},
        {"Интеграл R^2, Н²·с/кг", {[](const State& s, int k) { return s.IntR2[k]; }, zero}},
        {"Интеграл m * V, кг·м²/с", {[](const State& s, int k) { return s.IntMV[k]; }, zero}},
        {"Интеграл T -- U, Дж·с", {[](const State& s, int k) { return s.IntTmU[k]; }, zero}},
        {"Интеграл T, Дж·с", {[](const State& s, int k) { return s.IntT[k]; }, zero}},
        {"Интеграл T + U, Дж·с", {[](const State& s, int k) { return s.IntTpU[k]; }, zero}},
    };
    TempDir dir;
    const std::string path = dir.file("named.csv");
    Form f;
    f.win.setChecked(Ctl::Check16, false);
    f.win.setText(Ctl::Text28, "1");  // every step a row
    ASSERT_TRUE(f.program.startRecording(path, CsvStyle::CommaPoint));
    constexpr std::size_t kSteps = 5;
    // Each run's start state, then the state after each of its steps: the
    // rows recorded, in order.
    std::vector<State> states;
    f.program.onRunStarted = [&] { states.push_back(f.program.experiment.st); };
    const auto run = [&] {
        const unsigned long long last = f.win.eventCount() + kSteps;
        f.win.onEvents = [&, last](unsigned long long n) {
            states.push_back(f.program.experiment.st);
            return n < last;
        };
        f.program.press(Ctl::Command1);
        f.win.onEvents = {};
    };
    f.win.select(Ctl::Option4);
    run();
    f.win.select(Ctl::Option7);
    f.win.setChecked(Ctl::Check1, true);
    f.win.setText(Ctl::Text17, "3");
    f.win.setText(Ctl::Text18, "0,5");
    run();
    f.program.stopRecording();
    EXPECT_TRUE(f.win.messages().empty());

    const Rows rows = parseCsv(readFile(path), ',');
    ASSERT_EQ(states.size(), 2 * (1 + kSteps));
    ASSERT_EQ(rows.size(), 1 + states.size());
    const std::vector<std::string>& header = rows[0];
    ASSERT_EQ(header.size(), 1 + named.size());
    EXPECT_EQ(header[0], "Прогон");
    std::vector<Named> columns;
    for (std::size_t c = 1; c < header.size(); ++c) {
        const auto at = named.find(header[c]);
        ASSERT_NE(at, named.end()) << "a column no quantity is named for: " << header[c];
        columns.push_back(at->second);
    }
    std::vector<std::vector<std::string>> stepCells;
    for (std::size_t r = 0; r < states.size(); ++r) {
        const std::vector<std::string>& row = rows[r + 1];
        ASSERT_EQ(row.size(), header.size());
        const std::size_t run = r / (1 + kSteps);
        const bool start = r % (1 + kSteps) == 0;
        EXPECT_EQ(row[0], std::to_string(run + 1));
        const State& s = states[r];
        for (std::size_t c = 1; c < row.size(); ++c) {
            const double want = (start ? columns[c - 1].start : columns[c - 1].step)(s, s.TrajKind);
            const std::string what = "row " + std::to_string(r + 1) + ", " + header[c];
            if (std::isnan(want))
                EXPECT_EQ(row[c], "") << what;
            else
                expectSameDouble(parseValue(row[c], CsvStyle::CommaPoint), want, what);
        }
        if (!start) stepCells.push_back(row);
    }
    // The case tells every two columns apart in a step's row, so that a swap
    // shows.
    for (std::size_t a = 1; a < header.size(); ++a)
        for (std::size_t b = a + 1; b < header.size(); ++b) {
            bool differ = false;
            for (const auto& cells : stepCells) differ = differ || cells[a] != cells[b];
            EXPECT_TRUE(differ) << header[a] << " and " << header[b] << " are alike in every row";
        }
}

// Each run begins with the row of its start state, numbered with the run;
// the values checked against the defaults by hand: the body at (Xn, Yn) =
// (-9, 0) with (VX, VY) = (13,025, 2), so Ev = m1 (VX² + VY²) / 2 =
// 86,8253125 J, the balance E = E0 = Ev + Em + Eq + Ec1, no integral yet,
// and no forces, which belong to a step's evaluations.
TEST(RunRecording, EachRunStartsWithItsStartStateAndItsNumber) {
    TempDir dir;
    const std::string path = dir.file("two.csv");
    Form f;
    ASSERT_TRUE(f.program.startRecording(path, CsvStyle::CommaPoint));
    f.run(2);
    f.win.select(Ctl::Option1);
    f.run(2);
    f.program.stopRecording();
    const Rows rows = parseCsv(readFile(path), ',');
    ASSERT_EQ(rows.size(), 7u);
    const std::vector<std::string> kind = {"", "5", "5", "5", "1", "1", "1"};
    const std::vector<std::string> run = {"", "1", "1", "1", "2", "2", "2"};
    for (std::size_t r = 1; r < rows.size(); ++r) {
        EXPECT_EQ(rows[r][0], run[r]) << r;
        EXPECT_EQ(rows[r][1], kind[r]) << r;
    }
    const auto& start = rows[1];
    const auto column = [&](const std::string& name) {
        const auto at = std::find(rows[0].begin(), rows[0].end(), name);
        EXPECT_NE(at, rows[0].end()) << name;
        return start[static_cast<std::size_t>(at - rows[0].begin())];
    };
    EXPECT_EQ(column("T, с"), "0");
    EXPECT_EQ(column("X, м"), "-9");
    EXPECT_EQ(column("Y, м"), "0");
    EXPECT_EQ(column("VX, м/с"), "13.025");
    EXPECT_EQ(column("VY, м/с"), "2");
    // m1 V0² / 2 with V0 the rounded square root: within a rounding.
    EXPECT_DOUBLE_EQ(std::stod(column("Ev, Дж")), 86.8253125);
    for (const char* force : {"FX, Н", "FY, Н", "FZ, Н", "RX, Н", "RY, Н", "Fm, Н", "Fq, Н"})
        EXPECT_EQ(column(force), "") << force;
    const double e0 = std::stod(column("E0, Дж"));
    EXPECT_EQ(column("E, Дж"), column("E0, Дж"));
    EXPECT_DOUBLE_EQ(std::stod(column("Ev, Дж")) + std::stod(column("Em, Дж")) + std::stod(column("Eq, Дж")) +
                         std::stod(column("Ec1, Дж")),
                     e0);
    for (const char* integral : {"Интеграл R * S, Н·м·с", "Интеграл T -- U, Дж·с", "Интеграл T + U, Дж·с"})
        EXPECT_EQ(column(integral), "0") << integral;
    // The second run, on the straight guide, starts pressed into it: off
    // (Xn, Yn) by its preload, at T = 0 again.
    EXPECT_EQ(rows[4][2], "0");
}

// A recording begun during a run counts that run as its first; the next
// start is the second.
TEST(RunRecording, ARecordingBegunDuringARunNumbersTheNextStartTwo) {
    TempDir dir;
    const std::string path = dir.file("mid.csv");
    Form f;
    f.win.onEvents = [&](unsigned long long n) {
        if (n == 1) {
            EXPECT_TRUE(f.program.startRecording(path, CsvStyle::CommaPoint));
        }
        return n < 3;
    };
    f.program.press(Ctl::Command1);
    f.run(1);
    f.program.stopRecording();
    const Rows rows = parseCsv(readFile(path), ',');
    ASSERT_EQ(rows.size(), 5u);
    EXPECT_EQ(rows[1][0], "1");
    EXPECT_NE(rows[1][2], "0");
    EXPECT_EQ(rows[3][0], "2");
    EXPECT_EQ(rows[3][2], "0");
    EXPECT_EQ(rows[4][0], "2");
}

TEST(RunRecording, AWriteFailureStopsTheRecordingOnceAndTheRunGoesOn) {
    // Every step recorded, long enough for the buffer to be written out
    // during the run; the file may not grow past 100 000 bytes, and the
    // 64 KiB buffer's second write fails.
    TempDir dir;
    const std::string path = dir.file("full.csv");
    const auto finalTime = [&](bool record, std::vector<std::string>* messages, int* changes) {
        Form f;
        f.win.setChecked(Ctl::Check16, false);
        f.program.onRecordingChanged = [&] { ++*changes; };
        std::optional<FileSizeLimit> limit;
        if (record) {
            EXPECT_TRUE(f.program.startRecording(path, CsvStyle::CommaPoint));
            limit.emplace(100000);
        }
        f.run(3000);
        *messages = f.win.messages();
        EXPECT_FALSE(f.program.recording());
        return f.program.experiment.st.T;
    };
    std::vector<std::string> plain, recorded;
    int plainChanges = 0, changes = 0;
    const double without = finalTime(false, &plain, &plainChanges);
    const double with = finalTime(true, &recorded, &changes);
    EXPECT_TRUE(plain.empty());
    ASSERT_EQ(recorded.size(), 1u);
    EXPECT_EQ(recorded[0], "Запись хода расчёта в файл «" + path + "» остановлена: файл слишком велик");
    EXPECT_EQ(changes, 2);
    expectSameDouble(with, without, "T");
    // Cut back to its last whole write: the header and whole rows.
    const std::string kept = readFile(path);
    EXPECT_LE(kept.size(), 100000u);
    EXPECT_EQ(kept.substr(kept.size() - 2), "\r\n");
}

TEST(RunRecording, AFlushLeavesEveryRowSoFarOnDiskDuringARun) {
    // Every step a row, the buffer going out many times over the run; a
    // flush during the run (as a pause brings) leaves the header and every
    // row appended so far, each whole.
    TempDir dir;
    const std::string path = dir.file("long.csv");
    Form f;
    f.win.setChecked(Ctl::Check16, false);
    ASSERT_TRUE(f.program.startRecording(path, CsvStyle::SemicolonComma));
    f.win.onEvents = [&](unsigned long long n) {
        if (n % 250 == 0) {
            f.program.flushRecording();
            const std::string now = readFile(path);
            EXPECT_EQ(parseCsv(now, ';').size(), n + 2) << "at step " << n;
        }
        return n < 1000;
    };
    f.program.press(Ctl::Command1);
    EXPECT_TRUE(f.win.messages().empty());
    EXPECT_EQ(parseCsv(readFile(path), ';').size(), 1002u);
}

// The rows of a series file in the semicolon style after the start state's,
// each number read back; the file must end on a whole row.
using SeriesRow = std::array<double, 30>;
std::vector<SeriesRow> readSeries(const std::string& path) {
    const std::string text = readFile(path);
    const std::string header = RunRecord::header(CsvStyle::SemicolonComma);
    EXPECT_EQ(text.rfind(header, 0), 0u) << "no header";
    std::vector<SeriesRow> rows;
    std::size_t at = text.find("\r\n", header.size()) + 2;
    while (at < text.size()) {
        const std::size_t end = text.find("\r\n", at);
        if (end == std::string::npos) {
            ADD_FAILURE() << "the file ends inside a row: " << text.substr(at, 80);
            break;
        }
        SeriesRow row{};
        std::size_t c = 0;
        for (std::size_t f = at; f <= end; ++c) {
            const std::size_t sep = std::min(text.find(';', f), end);
            std::string t = text.substr(f, sep - f);
            std::replace(t.begin(), t.end(), ',', '.');
            double v = 0;
            const auto r = std::from_chars(t.data(), t.data() + t.size(), v);
            if (c >= 30 || r.ec != std::errc() || r.ptr != t.data() + t.size()) {
                ADD_FAILURE() << "row " << rows.size() + 1 << ": " << text.substr(at, end - at);
                return rows;
            }
            row[c] = v;
            f = sep + 1;
        }
        if (c != 30) ADD_FAILURE() << "row " << rows.size() + 1 << " has " << c << " fields";
        rows.push_back(row);
        at = end + 2;
    }
    return rows;
}

// Every step a row (NC0 = 1) over n steps; the state after each step, which
// is the row recorded at it.
std::vector<SeriesRow> runRecorded(Form& f, unsigned long long n) {
    f.win.setChecked(Ctl::Check16, false);
    f.win.setText(Ctl::Text28, "1");
    std::vector<SeriesRow> states;
    states.reserve(n);
    f.win.onEvents = [&](unsigned long long k) {
        const std::vector<double> r = rowOf(f.program.experiment.st);
        std::copy(r.begin(), r.end(), states.emplace_back().begin());
        return k < n;
    };
    f.program.press(Ctl::Command1);
    f.win.onEvents = {};
    return states;
}

void expectSameRows(const std::vector<SeriesRow>& got, const std::vector<SeriesRow>& want) {
    ASSERT_LE(got.size(), want.size());
    for (std::size_t r = 0; r < got.size(); ++r) {
        if (std::memcmp(got[r].data(), want[r].data(), sizeof got[r]) != 0) {
            for (std::size_t c = 0; c < 30; ++c)
                expectSameDouble(got[r][c], want[r][c], "row " + std::to_string(r + 1) + ", column " + std::to_string(c));
            return;
        }
    }
}

TEST(RunRecording, ALongRunHasEveryRowInOrderAndExact) {
    // The ring and the text buffer go round many times over.
    TempDir dir;
    const std::string path = dir.file("long.csv");
    Form f;
    ASSERT_TRUE(f.program.startRecording(path, CsvStyle::SemicolonComma));
    const auto states = runRecorded(f, 200'000);
    ASSERT_EQ(states.size(), 200'000u);
    EXPECT_TRUE(f.win.messages().empty());
    EXPECT_TRUE(f.program.recording());
    const auto rows = readSeries(path);
    ASSERT_EQ(rows.size(), states.size());
    expectSameRows(rows, states);
}

TEST(RunRecording, AFailureWithRowsQueuedLeavesTheRowsBeforeItWhole) {
    // The file may not grow past 100 000 bytes: the writer fails partway
    // through a write while the run has rows waiting in the ring. The file
    // is cut back to the rows written whole, the run goes on to its end.
    TempDir dir;
    const std::string path = dir.file("limited.csv");
    Form f;
    int changes = 0;
    f.program.onRecordingChanged = [&] { ++changes; };
    ASSERT_TRUE(f.program.startRecording(path, CsvStyle::SemicolonComma));
    std::optional<FileSizeLimit> limit(100'000);
    const auto states = runRecorded(f, 20'000);
    limit.reset();

    EXPECT_EQ(states.size(), 20'000u);
    EXPECT_FALSE(f.program.recording());
    EXPECT_EQ(changes, 2);
    ASSERT_EQ(f.win.messages().size(), 1u);
    EXPECT_EQ(f.win.messages()[0], recordStoppedMessage(path, systemErrorText(EFBIG)));
    const auto rows = readSeries(path);
    EXPECT_GT(rows.size(), 100u);
    EXPECT_LE(std::filesystem::file_size(path), 100'000u);
    expectSameRows(rows, states);
}

TEST(RunRecording, WhatIsNoRegularFileIsRefusedWithoutWaiting) {
    // A named pipe with no reader would hold open() until one came, and one
    // with a reader would take the series away; a device or a folder keeps
    // no series either. Each is refused at once with one message.
    TempDir dir;
    const std::string pipe = dir.file("pipe.csv"), readPipe = dir.file("read.csv");
    ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
    ASSERT_EQ(::mkfifo(readPipe.c_str(), 0600), 0);
    const int reader = ::open(readPipe.c_str(), O_RDONLY | O_NONBLOCK);
    ASSERT_GE(reader, 0);
    ASSERT_EQ(::symlink("pipe.csv", dir.file("to-pipe.csv").c_str()), 0);
    const struct {
        std::string path, reason;
    } cases[] = {
        {pipe, std::string(kReasonNotRegular)},
        {readPipe, std::string(kReasonNotRegular)},
        {dir.file("to-pipe.csv"), std::string(kReasonNotRegular)},
        {"/dev/null", std::string(kReasonNotRegular)},
        {dir.path(), "это папка, а не файл"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        Form f;
        EXPECT_FALSE(f.program.startRecording(c.path, CsvStyle::CommaPoint));
        EXPECT_FALSE(f.program.recording());
        ASSERT_EQ(f.win.messages().size(), 1u);
        EXPECT_EQ(f.win.messages()[0], recordStartFailedMessage(c.path, c.reason));
    }
    ::close(reader);
    struct stat st {};
    ASSERT_EQ(::lstat(pipe.c_str(), &st), 0);
    EXPECT_TRUE(S_ISFIFO(st.st_mode));
}

TEST(RunRecording, NothingIsWrittenOverTheSeriesBeingRecorded) {
    // The recording goes to series.csv; an export, a save or another
    // recording to it, by its name, a link or a second hard link, is refused
    // with one message, and the series goes on whole.
    TempDir dir;
    const std::string path = dir.file("series.csv");
    Form f;
    f.win.setChecked(Ctl::Check16, false);
    ASSERT_TRUE(f.program.startRecording(path, CsvStyle::SemicolonComma));
    f.run(4);
    ASSERT_EQ(::symlink("series.csv", dir.file("link.csv").c_str()), 0);
    ASSERT_EQ(::link(path.c_str(), dir.file("hard.csv").c_str()), 0);
    for (const std::string name : {"series.csv", "link.csv", "hard.csv"}) {
        SCOPED_TRACE(name);
        const std::string other = dir.file(name);
        f.win.clearMessages();
        EXPECT_FALSE(f.program.exportResults(other, CsvStyle::SemicolonComma));
        EXPECT_FALSE(f.program.saveExperiment(other));
        EXPECT_FALSE(f.program.startRecording(other, CsvStyle::CommaPoint));
        EXPECT_TRUE(f.program.recording());
        EXPECT_EQ(f.win.messages(), (std::vector<std::string>{writeFailedMessage(other, kReasonRecordingThere),
                                                              writeFailedMessage(other, kReasonRecordingThere),
                                                              recordStartFailedMessage(other, kReasonRecordingThere)}));
    }
    f.run(3);
    f.program.stopRecording();
    // The header, the start row of each of the two runs and a row for each
    // of the seven steps.
    EXPECT_EQ(parseCsv(readFile(path), ';').size(), 10u);
    // Once the recording is off, the name is free again.
    f.win.clearMessages();
    EXPECT_TRUE(f.program.exportResults(path, CsvStyle::SemicolonComma));
    EXPECT_TRUE(f.win.messages().empty());
}

TEST(RunRecording, AFileThatCannotBeCreatedIsRefused) {
    TempDir dir;
    Form f;
    int changes = 0;
    f.program.onRecordingChanged = [&] { ++changes; };
    const std::string path = dir.file("missing/series.csv");
    EXPECT_FALSE(f.program.startRecording(path, CsvStyle::SemicolonComma));
    EXPECT_FALSE(f.program.recording());
    EXPECT_EQ(changes, 0);
    ASSERT_EQ(f.win.messages().size(), 1u);
    EXPECT_EQ(f.win.messages()[0], recordStartFailedMessage(path, "нет такого файла или папки"));
}

}  // namespace
}  // namespace motus
