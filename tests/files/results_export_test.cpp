// The results CSV and the clipboard table on the whole program: the numbers
// read back bit for bit in both styles, each row with the inputs of its run,
// the quoting, the safe text and the shape.
#include <gtest/gtest.h>

#include <stdlib.h>
#include <time.h>

#include <cmath>
#include <functional>
#include <map>
#include <optional>

#include "files/experiment_file.h"
#include "files/file_write.h"
#include "files/utf8.h"
#include "model/version.h"
#include "tests/files/csv_read.h"
#include "tests/temp_dir.h"

namespace motus {
namespace {

// The rows of a section of the results file, after its title row.
Rows section(const Rows& rows, const std::string& title) {
    // The order of the three tests matters: the end is looked for first, then the row is kept, and
    // the title is matched last, so the title row itself is left out. The title must stand alone
    // in its row. A title that is not found gives no rows, which the callers' size checks catch.
    Rows out;
    bool in = false;
    for (const auto& r : rows) {
        // An empty line may come out of the parser as no fields or as one empty field; either ends
        // the section.
        if (in && (r.empty() || (r.size() == 1 && r[0].empty()))) break;
        if (in) out.push_back(r);
        if (r.size() == 1 && r[0] == title) in = true;
    }
    return out;
}

// Holds what the export depends on outside the program: the time zone of the process and a folder
// for the files. The zone is changed for the whole process, so it has to be put back after each
// test.
class ResultsCsv : public ::testing::Test {
protected:
    void SetUp() override {
        // The date in the head is local time: fix the zone.
        const char* tz = ::getenv("TZ");
        // Copied at once, since the setenv below may make the pointer from getenv invalid.
        if (tz) savedTz_ = tz;
        // Tells a TZ that was not set from one set to an empty text; the two are restored in
        // different ways.
        hadTz_ = tz != nullptr;
        ::setenv("TZ", "UTC", 1);
        ::tzset();
    }
    // Puts TZ back as SetUp found it, or removes it if there was none; tzset then makes the C
    // library take up the change.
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
    // The mark the window uses and the style of the file vary independently, so the four cases
    // show that the file's numbers follow the style alone.
    for (char windowSep : {',', '.'}) {
        for (CsvStyle style : kStyles) {
            SCOPED_TRACE(std::string("window ") + windowSep + (style == CsvStyle::SemicolonComma ? ", ;" : ", ,"));
            Form f(windowSep);
            // An end condition met early, so that the running kind's row holds
            // frozen values, and a Text1 that needs quoting.
            f.win.select(Ctl::Option14);
            f.win.setText(Ctl::Text20, "-1");
            // Holds both separators and a quote, so it needs quoting in either style and must come
            // back unchanged from the parser.
            f.win.setText(Ctl::Text17, "a;b,\"c\"");
            f.run(50);
            // 1970 has 365 days, so 86400 * 365 seconds after the epoch is midnight on 1971-01-01,
            // and with the zone fixed to UTC the offset is +00:00.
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
            // The checks below name Z5, VZ5, row 5 and the column of kind 5 outright, so they hold
            // for this kind only.
            ASSERT_EQ(k, 5);
            ASSERT_GT(s.TimeK[5], 0) << "the end condition was not met";
            const Rows readouts = section(rows, "Показания");
            // The head row and the 22 quantities listed in the map below.
            ASSERT_EQ(readouts.size(), 23u);
            EXPECT_EQ(readouts[0], (std::vector<std::string>{"Название", "Значение", "Единица"}));
            // Looked up by name, so each value and unit is checked against its own label and not
            // against its place in the file.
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
                // Must stop the test here, as the lines below dereference the iterator.
                ASSERT_NE(w, want.end()) << r[0];
                expectSameDouble(parseValue(r[1], style), w->second.first, r[0]);
                EXPECT_EQ(r[2], w->second.second) << r[0];
            }

            const Rows table = section(rows, "Таблица результатов");
            // The heads, the units and one row for each of the kinds 1, 4 and 5.
            ASSERT_EQ(table.size(), 5u);
            EXPECT_EQ(table[0], (std::vector<std::string>{"", "Time", "R * S", "R^2", "m * V", "T -- U", "T", "T + U"}));
            EXPECT_EQ(table[1],
                      (std::vector<std::string>{"Единица", "с", "Н·м·с", "Н²·с/кг", "кг·м²/с", "Дж·с", "Дж·с", "Дж·с"}));
            const int kinds[] = {1, 4, 5};
            for (int row = 0; row < 3; ++row) {
                const int kind = kinds[row];
                // Skips the heads and the units: row 0 is table[2], which is kind 1.
                const auto& r = table[row + 2];
                ASSERT_EQ(r.size(), 8u);
                EXPECT_EQ(r[0], std::to_string(kind));
                // In the order of the heads above, T -- U before T and T + U; cell c stands in
                // column c + 1, after the kind.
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
            // Builds the expected 13,025 or 13.025 from the style, whatever mark the window has.
            const std::string mark(1, csvDecimalMark(style));
            EXPECT_EQ(byKey["Text7"], (std::vector<std::string>{"Text7", "VX, м/с", "13" + mark + "025"}));
            EXPECT_EQ(byKey["Text17"], (std::vector<std::string>{"Text17", "VZ5, м/с", "a;b,\"c\""}));
            EXPECT_EQ(byKey["Text20"], (std::vector<std::string>{"Text20", "Yк, м", "-1"}));
            // A label that begins with "+" would be a formula to a spreadsheet.
            EXPECT_EQ(byKey["Check17"], (std::vector<std::string>{"Check17", "'+m3, q3, R3 = m2, q2, R2", "1"}));
            EXPECT_EQ(byKey["Frame6"], (std::vector<std::string>{"Frame6", "Time: Y>Yk", "Option14"}));
            // Text31 shows the read-out X, so it is no input. Asked with count, because operator[]
            // would add the key.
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
    // Reads the file anew at each call, so it shows the latest export to this path.
    const auto inputs = [&] { return section(parseCsv(readFile(path), ';'), "Входные данные"); };
    const auto row = [](const Rows& rows, const std::string& key) {
        for (const auto& r : rows)
            if (!r.empty() && r[0] == key) return r;
        // A missing key gives an empty row, so the comparison fails with a message and nothing is
        // indexed out of range.
        return std::vector<std::string>{};
    };

    // Nothing run: the form alone.
    ASSERT_TRUE(f.program.exportResults(path, CsvStyle::SemicolonComma));
    EXPECT_EQ(inputs()[0], (std::vector<std::string>{"Ключ", "Название", "Форма"}));

    f.run(20);
    // Changed after the run: row 5 must keep the 0 it was run with, while the form's column shows
    // 0,5.
    f.win.setText(Ctl::Text18, "0,5");
    ASSERT_TRUE(f.program.exportResults(path, CsvStyle::SemicolonComma));
    Rows in = inputs();
    EXPECT_EQ(in[0], (std::vector<std::string>{"Ключ", "Название", "5-свободное", "Форма"}));
    EXPECT_EQ(row(in, "Text18"), (std::vector<std::string>{"Text18", "Kj, н*с/м", "0", "0,5"}));
    EXPECT_EQ(row(in, "Text1"), (std::vector<std::string>{"Text1", "m1", "1", "1"}));
    // Only one row is filled, so there is no other row for it to differ from.
    EXPECT_TRUE(f.program.runInputs().tableNote().empty());

    // The arc run with the new Kj: its row differs from row 5 in Kj only;
    // the form is the arc run's, so it has no column of its own.
    f.win.select(Ctl::Option4);
    f.run(20);
    ASSERT_TRUE(f.program.exportResults(path, CsvStyle::SemicolonComma));
    in = inputs();
    // Columns stand in the order of the table's rows, not of the runs: 4 comes first though it was
    // run last.
    EXPECT_EQ(in[0], (std::vector<std::string>{"Ключ", "Название", "4-дуга", "5-свободное"}));
    EXPECT_EQ(row(in, "Text18"), (std::vector<std::string>{"Text18", "Kj, н*с/м", "0,5", "0"}));
    EXPECT_EQ(row(in, "Frame2"), (std::vector<std::string>{"Frame2", "траектории: 4-дуга", "Option4", "Option7"}));
    const RunInputs& runs = f.program.runInputs();
    // The kind itself differs too, Option4 against Option7 in Frame2, but is not counted as a
    // difference.
    EXPECT_EQ(runs.differences(4), std::vector<Ctl>{Ctl::Text18});
    EXPECT_EQ(runs.differences(5), std::vector<Ctl>{Ctl::Text18});
    // Row 1 has not been run, so it has nothing to compare.
    EXPECT_TRUE(runs.differences(1).empty());
    EXPECT_EQ(runs.rowNote(4), "Kj, н*с/м: 0,5 (в строке 5: 0)");
    EXPECT_EQ(runs.tableNote(), "строки 4 и 5 получены при разных входных данных: Kj, н*с/м");

    // A file opened keeps the table and what each row was run with.
    const std::string file = dir.file("other.motus2");
    f.win.setText(Ctl::Text1, "2");
    ASSERT_TRUE(f.program.saveExperiment(file));
    // Set back to 1 so that the 2 seen below can only have come from opening the file.
    f.win.setText(Ctl::Text1, "1");
    ASSERT_TRUE(f.program.openExperiment(file));
    ASSERT_TRUE(f.program.exportResults(path, CsvStyle::SemicolonComma));
    in = inputs();
    // The form now has m1 = 2 where both rows were run with 1, so it gets its own column again.
    EXPECT_EQ(in[0], (std::vector<std::string>{"Ключ", "Название", "4-дуга", "5-свободное", "Форма"}));
    EXPECT_EQ(row(in, "Text1"), (std::vector<std::string>{"Text1", "m1", "1", "1", "2"}));
    EXPECT_EQ(runs.rowNote(5), "Kj, н*с/м: 0 (в строке 4: 0,5)");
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
    // Text that reads as a number takes the mark of the file's style, 1,5 becoming 1.5, while the
    // word typed into Text41 goes out unchanged.
    f.win.setText(Ctl::Text31, "1,5");  // typed over the number
    f.win.setText(Ctl::Text41, "слово");
    ASSERT_TRUE(f.program.exportResults(path, CsvStyle::CommaPoint));
    readouts = section(parseCsv(readFile(path), ','), "Показания");
    EXPECT_EQ(readouts[1], (std::vector<std::string>{"X", "1.5", "м"}));
    EXPECT_EQ(readouts[2], (std::vector<std::string>{"Y", "слово", "м"}));
    // Z was not typed over, so it still has the exact value of the state and not the digits shown.
    expectSameDouble(parseValue(readouts[3][1], CsvStyle::CommaPoint), f.program.experiment.st.Z5, "Z");
}

TEST_F(ResultsCsv, QuotesOnlyWhatHoldsTheSeparatorAQuoteOrALineBreak) {
    Form f;
    f.win.setText(Ctl::Text1, "x\ny");
    f.win.setText(Ctl::Text2, "plain");
    const std::string path = dir.file("q.csv");
    ASSERT_TRUE(f.program.exportResults(path, CsvStyle::CommaPoint));
    // Searched as raw text, because parsing would remove the quotes under test. The line breaks at
    // both ends of each pattern pin down a whole row.
    const std::string text = readFile(path);
    EXPECT_NE(text.find("\r\nText1,m1,\"x\ny\"\r\n"), std::string::npos);
    EXPECT_NE(text.find("\r\nText2,q1,plain\r\n"), std::string::npos);
    // The label holds a comma, the separator of this style, and is quoted. In the semicolon style
    // below, neither the label nor 13,025 needs quotes.
    EXPECT_NE(text.find("\r\nText7,\"VX, м/с\",13.025\r\n"), std::string::npos);
    ASSERT_TRUE(f.program.exportResults(path, CsvStyle::SemicolonComma));
    EXPECT_NE(readFile(path).find("\r\nText7;VX, м/с;13,025\r\n"), std::string::npos);
}

// Only the first character decides: a sign further in, after a space or after an apostrophe
// already there changes nothing. The last case is the minus sign U+2212, which is valid UTF-8 and
// is not the ASCII hyphen, so it stays.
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
    // The escapes have two layers: the compiler leaves \" and \xFF in the file as written, and
    // opening the experiment turns them into a quote and a raw byte. The file itself is therefore
    // plain ASCII.
    writeFile(file, "Motus2 experiment 1\nText17 = \"=HYPERLINK(\\\"http://x\\\")\"\nText26 = \"@SUM(1+1)\"\n"
                    "Text27 = \"\\xFF\\xC3x\"\nText24 = -2.5\n");
    Form f;
    ASSERT_TRUE(f.program.openExperiment(file)) << f.win.messages().at(0);
    const std::string path = dir.file("results.csv");
    ASSERT_TRUE(f.program.exportResults(path, CsvStyle::SemicolonComma));
    const std::string text = readFile(path);
    for (std::size_t i = 0; i < text.size();) {
        const std::size_t n = utf8Length(text, i);
        // Also ends the loop: a length of 0 would leave i where it is for ever.
        ASSERT_NE(n, 0u) << "not UTF-8 at byte " << i;
        i += n;
    }
    std::map<std::string, std::string> value;
    // Nothing has been run, so the form's column at index 2 is the only one with values.
    for (const auto& r : section(parseCsv(text, ';'), "Входные данные")) value[r[0]] = r.at(2);
    EXPECT_EQ(value["Text17"], "'=HYPERLINK(\"http://x\")");
    EXPECT_EQ(value["Text26"], "'@SUM(1+1)");
    EXPECT_EQ(value["Text27"], "\xEF\xBF\xBD\xEF\xBF\xBDx");
    // A number keeps its leading minus without an apostrophe, unlike the text -SUM(A1:A9) in the
    // test above.
    EXPECT_EQ(value["Text24"], "-2,5");
}

TEST_F(ResultsCsv, AFailedExportSaysWhyAndWritesNothing) {
    Form f;
    // The folder "missing" does not exist, so the file cannot be created.
    const std::string path = dir.file("missing/results.csv");
    EXPECT_FALSE(f.program.exportResults(path, CsvStyle::SemicolonComma));
    ASSERT_EQ(f.win.messages().size(), 1u);
    EXPECT_EQ(f.win.messages()[0], writeFailedMessage(path, "нет такого файла или папки"));
    // Neither the folder nor a temporary file may be left behind.
    EXPECT_TRUE(dir.names().empty());
}

std::vector<std::string> split(const std::string& s, char sep) {
    // Begins with one empty field, so n separators always give n + 1 fields: an empty text gives
    // one, and a separator at the end gives an empty last field.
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
        // The final line break is cut off first, or split would give an empty fifth line.
        const auto lines = split(tsv.substr(0, tsv.size() - 1), '\n');
        ASSERT_EQ(lines.size(), 4u);
        EXPECT_EQ(lines[0], "\tTime\tR * S\tR^2\tm * V\tT -- U\tT\tT + U");
        // The row of kind k takes Text(60 + k), then 85, 90, 65, 70, 75 and 80 plus k: kind 4 has
        // Text64, Text89, Text94 and so on. The numbers do not rise with the columns, so they are
        // written out.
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
            // Compared with the text in the window, so the table must carry the digits and decimal
            // mark shown there, unlike the CSV with its exact values.
            for (int c = 0; c < 7; ++c) EXPECT_EQ(row[c + 1], f.win.text(cells[r][c]));
        }
    }
    // Before any run the cells show their names.
    Form fresh;
    EXPECT_NE(fresh.program.resultsTable().find("\n1\tText61\tText86\t"), std::string::npos);
}

}  // namespace
}  // namespace motus
