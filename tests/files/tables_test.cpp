// The tables written with the one CSV writer and the one tab-separated
// writer: the two forms of a CSV, the clipboard's cells, the principles' and
// the variations' tables in both styles.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "files/csv.h"
#include "files/principles_table.h"
#include "files/variations_table.h"

namespace motus {
namespace {

using Q = PrincipleQuantity;

// A spreadsheet's table begins with the byte-order mark and ends its rows
// with CRLF; a plain one (the batch's) has neither. Both quote what holds
// the separator, a quote or a line break, and write 17 digits.
TEST(CsvWriter, BothFormsQuoteAsRfc4180) {
    // The same two rows are expected three times, so the cases differ only by style and form. The
    // cell b;c is quoted under the semicolon style and left bare under the comma one, since
    // quoting depends on the separator in use. The byte-order mark stands in a literal of its own
    // because a hex escape takes in every hex digit after it, and the letter a is one.
    struct Case {
        CsvStyle style;
        CsvForm form;
        const char* table;
    } cases[] = {
        {CsvStyle::SemicolonComma, CsvForm::Spreadsheet,
         "\xEF\xBB\xBF" "a;\"b;c\";\"q\"\"\";'=1;0,10000000000000001\r\n;\"x\ny\"\r\n"},
        {CsvStyle::CommaPoint, CsvForm::Spreadsheet, "\xEF\xBB\xBF" "a,b;c,\"q\"\"\",'=1,0.10000000000000001\r\n,\"x\ny\"\r\n"},
        {CsvStyle::CommaPoint, CsvForm::Plain, "a,b;c,\"q\"\"\",'=1,0.10000000000000001\n,\"x\ny\"\n"},
    };
    for (const Case& c : cases) {
        CsvWriter csv(c.style, c.form);
        // The text =1 goes through field, not cell, and is expected with a leading apostrophe,
        // which keeps a spreadsheet from taking it as a formula. The double nearest 0.1 lies
        // slightly above it, so 17 digits give 0.10000000000000001.
        csv.cell("a").cell("b;c").cell("q\"").field("=1").number(0.1).endRow();
        // An empty first cell still yields its separator, so the row begins with one. The line
        // break inside the second cell stays a bare LF even where rows end with CRLF.
        csv.cell("").cell("x\ny").endRow();
        EXPECT_EQ(csv.take(), c.table) << c.table;
    }
}

// A tab or a line break typed into a cell would break the clipboard table's
// shape: each becomes a blank.
TEST(TsvWriter, KeepsTheShapeWhateverACellHolds) {
    TsvWriter tsv;
    // CR and LF are replaced one by one, so the pair between c and d becomes two blanks.
    tsv.cell("").cell("a\tb").cell("c\r\nd").endRow();
    // The empty middle cell shows as two tabs in a row, which keeps e in the third column.
    tsv.cell("1").cell("").cell("e").endRow();
    EXPECT_EQ(tsv.take(), "\ta b\tc  d\n1\t\te\n");
}

// The principles table as a spreadsheet reads it: the byte-order mark, the
// family's set-up, the heads and units, and a row of each state; a failed
// row's reason quoted where it holds the separator or a quote.
TEST(PrinciplesCsv, HoldsEveryRowInBothStyles) {
    PrinciplesResult r;
    r.setup.principle = Principle::SameTime;
    // The numbers in this test are exact in binary, so 17 digits print them short, without a tail
    // such as 0.1 has.
    r.setup.x4From = -2.5;
    r.setup.x4To = 12345.5;
    r.setup.count = 2;
    r.setup.tolerance = 0.125;
    PrincipleRow arc;
    arc.x4 = 12345.5;
    arc.status = PrincipleRow::Status::Done;
    // The order is that of the heads from time to v0: 3600.5 is the time, 8000.25 the v0.
    arc.values = {3600.5, 1.5, -2.25, 4, 0.5, 0, 8000.25};
    // Two of the seven errors are set. The five between them must come out as empty cells, while
    // the zero set for V0 must be written as 0: a missing error is not a zero one.
    arc.errors[static_cast<int>(Q::Time)] = 0.25;
    arc.errors[static_cast<int>(Q::V0)] = 0;
    arc.apex = 100.5;
    arc.step = 0.0625;
    arc.steps = 57608;
    arc.energyDrift = 0.75;
    arc.energyStart = -3.5;
    PrincipleRow failed;
    failed.x4 = -2.5;
    failed.status = PrincipleRow::Status::Failed;
    // The reason holds a semicolon, a comma and quotes, so it is quoted in both styles, and its
    // own 0,5 keeps the comma when the decimal mark is a point.
    failed.message = "шаг 0,5; \"R<R2\"";
    PrincipleRow straight;
    straight.kind = TrajectoryKind::Straight;
    straight.status = PrincipleRow::Status::Unreachable;
    PrincipleRow free;
    free.kind = TrajectoryKind::Free;
    free.status = PrincipleRow::Status::Cancelled;
    // The table is expected to keep this order, not to sort by X4: 12345.5 comes before -2.5.
    r.rows = {arc, failed, straight, free};

    // Splits at CRLF alone, so a bare LF stays within its line. Text after the last CRLF is
    // dropped.
    const auto lines = [](const std::string& csv) {
        std::vector<std::string> out;
        for (std::size_t at = 0, end; (end = csv.find("\r\n", at)) != std::string::npos; at = end + 2)
            out.push_back(csv.substr(at, end - at));
        return out;
    };
    const std::string heads = "Направляющая;X4;Высота;Состояние;time;mV;TmU;T;TpU;R2;v0;err-time;err-mV;err-TmU;"
                              "err-T;err-TpU;err-R2;err-v0;Шаг;Шагов;|E - E0|;E0";
    const std::string units = "Единица;м;м;;с;кг·м²/с;Дж·с;Дж·с;Дж·с;Н²·с/кг;м/с;с;кг·м²/с;Дж·с;Дж·с;Дж·с;Н²·с/кг;"
                              "м/с;с;;Дж;Дж";
    // A row without results fills 4 of the 22 columns, up to the state; these 18 separators stand
    // for the empty rest.
    const std::string none(18, ';');
    const std::vector<std::string> semicolon = {
        "\xEF\xBB\xBFMotus2 — принципы",
        "",  // the date
        "Сравнение;time",
        "X4 от, м;-2,5;до, м;12345,5;дуг;2;допуск;0,125",
        "",
        heads,
        units,
        "дуга X4 = 12345,5;12345,5;100,5;;3600,5;1,5;-2,25;4;0,5;0;8000,25;0,25;;;;;;0;0,0625;57608;0,75;-3,5",
        "дуга X4 = -2,5;-2,5;;\"ошибка: шаг 0,5; \"\"R<R2\"\"\"" + none,
        "прямая;;;недостижимо" + none,
        "свободный полёт;;;отменено" + none,
    };
    const std::string csv = principlesCsv(r, CsvStyle::SemicolonComma, 0);
    // The splitter would silently lose an unfinished last row, so the ending is checked first.
    ASSERT_EQ(csv.substr(csv.size() - 2), "\r\n");
    std::vector<std::string> got = lines(csv);
    // Stops the test on a mismatch, because the loop below indexes both lists by the same i.
    ASSERT_EQ(got.size(), semicolon.size()) << csv;
    // Searching backwards from position 0 can match only at the start, so this tests the prefix.
    // The date itself is not compared, and the loop skips that line.
    EXPECT_EQ(got[1].rfind("Дата;", 0), 0u) << got[1];
    for (std::size_t i = 0; i < got.size(); ++i)
        if (i != 1) {
            EXPECT_EQ(got[i], semicolon[i]) << "line " << i + 1;
        }

    // A blind replacement is enough for the heads, the units and the empty tails, whose cells hold
    // neither separator. Rows with numbers or quoted text are written out by hand below.
    const auto commas = [](std::string t) {
        std::replace(t.begin(), t.end(), ';', ',');
        return t;
    };
    // The labels with a comma inside gain quotes here, which they did not need under the semicolon
    // style.
    const std::vector<std::string> comma = {
        semicolon[0],
        "",
        "Сравнение,time",
        "\"X4 от, м\",-2.5,\"до, м\",12345.5,дуг,2,допуск,0.125",
        "",
        commas(heads),
        commas(units),
        "дуга X4 = 12345.5,12345.5,100.5,,3600.5,1.5,-2.25,4,0.5,0,8000.25,0.25,,,,,,0,0.0625,57608,0.75,-3.5",
        "дуга X4 = -2.5,-2.5,,\"ошибка: шаг 0,5; \"\"R<R2\"\"\"" + commas(none),
        "прямая,,,недостижимо" + commas(none),
        "свободный полёт,,,отменено" + commas(none),
    };
    got = lines(principlesCsv(r, CsvStyle::CommaPoint, 0));
    ASSERT_EQ(got.size(), comma.size());
    EXPECT_EQ(got[1].rfind("Дата,", 0), 0u) << got[1];
    for (std::size_t i = 0; i < got.size(); ++i)
        if (i != 1) {
            EXPECT_EQ(got[i], comma[i]) << "line " << i + 1;
        }
}

// The variations' table: the study's numbers, a row each, then the curves
// over eps and the focus indicators; 17 digits in the style's decimal mark.
TEST(VariationsCsv, HoldsTheNumbersAndTheCurvesInBothStyles) {
    VariationsResult r;
    r.ok = true;
    r.tau = 3600.5;
    r.tauError = 0.25;
    r.length = 1e7;
    r.energy = -0.1;
    // Each eps pairs with the curve value at the same index: -1 with 0.5, 1 with 0.75.
    r.eps = {-1, 1};
    r.hamilton.available = true;
    r.hamilton.action = 2.5;
    VariationMode m;
    m.n = 2;
    m.curve = {0.5, 0.75};
    m.d1 = 1e-9;
    m.d1Error = 2e-9;
    m.d2 = 3;
    m.d2Error = 0.125;
    r.hamilton.modes = {m};
    r.hamilton.focus = 5000;
    r.hamilton.focusError = 1.5;
    // The three trace lists are read in parallel, one index to a row, giving 0, 1, 2.
    r.traceT = {0};
    r.traceDet = {1};
    r.traceSpread = {2};
    // Joins the lines into the whole expected text, with one mark at the start and CRLF after
    // every line, the last included.
    const auto table = [](const std::vector<std::string>& lines) {
        std::string t = "\xEF\xBB\xBF";
        for (const std::string& line : lines) t += line + "\r\n";
        return t;
    };
    // The mode's row is two adjacent literals without a comma between them, so they join into one
    // line; a comma there would make two rows.
    EXPECT_EQ(variationsCsv(r, CsvStyle::SemicolonComma), table({
                                                               "tau;3600,5;0,25",
                                                               "length;10000000",
                                                               "energy;-0,10000000000000001",
                                                               "time;action;2,5",
                                                               "time;focus;5000;1,5",
                                                               "time;verdict;minimum",
                                                               "time;mode;2;normal;1,0000000000000001e-09;"
                                                               "2,0000000000000001e-09;3;0,125",
                                                               "eps;dS2 normal",
                                                               "-1;0,5",
                                                               "1;0,75",
                                                               "t;det;spread",
                                                               "0;1;2",
                                                           }));
    EXPECT_EQ(variationsCsv(r, CsvStyle::CommaPoint), table({
                                                          "tau,3600.5,0.25",
                                                          "length,10000000",
                                                          "energy,-0.10000000000000001",
                                                          "time,action,2.5",
                                                          "time,focus,5000,1.5",
                                                          "time,verdict,minimum",
                                                          "time,mode,2,normal,1.0000000000000001e-09,"
                                                          "2.0000000000000001e-09,3,0.125",
                                                          "eps,dS2 normal",
                                                          "-1,0.5",
                                                          "1,0.75",
                                                          "t,det,spread",
                                                          "0,1,2",
                                                      }));
}

}  // namespace
}  // namespace motus
