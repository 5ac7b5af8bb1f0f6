// Experiment files on the whole program: saving and opening give back every
// input (texts exactly in the same locale, numbers to their values in the
// other), every refused file leaves the form as it was with one message, and
// a failed save leaves the old file.
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cmath>

#include "headless/headless_window.h"
#include "headless/recording_surface.h"
#include "model/number_text.h"
#include "tests/temp_dir.h"
#include "files/experiment_file.h"
#include "files/file_write.h"
#include "program/program.h"

namespace motus {
namespace {

// One window with its program, as the desktop program puts them together.
struct Form {
    // separator is the decimal separator of the window, a comma unless a test asks for a point.
    // load() runs in the body, once window, pictures and program are all built.
    explicit Form(char separator = ',') : win(separator), program(win, picture1, picture2) { program.load(); }

    // Members are built in the order they are declared: program comes last because its constructor
    // is given win and both pictures, and it is destroyed first for the same reason.
    HeadlessWindow win;
    RecordingSurface picture1{RecordingSurface::Keep::CountOnly}, picture2{RecordingSurface::Keep::CountOnly};
    Program program;
};

// A form away from its defaults in every kind of input.
void changeEverything(Form& f) {
    // The preset comes first and the single inputs are changed on top of it. In the other order
    // the preset could overwrite them.
    f.program.press(Ctl::Command8);
    // Typed with a comma whatever the window's separator is. In a window with a point this is no
    // number but a text, which has to come back unchanged.
    f.win.setText(Ctl::Text26, "0,25");
    f.win.setText(Ctl::Text17, "слово");
    f.win.setChecked(Ctl::Check1, true);
    f.win.setChecked(Ctl::Check18, false);
    f.win.setChecked(Ctl::Check9, true);
    f.win.select(Ctl::Option5);
    f.win.select(Ctl::Option16);
    f.win.select(Ctl::Option10);
    f.win.select(Ctl::Option18);
    f.win.select(Ctl::Option4);
    f.win.select(Ctl::Option3);
}

// Compares in two passes because the file's inputs and the controls are not the same list. An
// option has no line of its own in a file, its frame names it, so the checks and options are taken
// from kControls and the texts from kInputs.
void expectSameInputs(const FormInputs& a, const FormInputs& b) {
    for (const InputInfo& i : kInputs) {
        SCOPED_TRACE(info(i.id).name);
        if (info(i.id).kind == CtlKind::Text) {
            EXPECT_EQ(a.texts[index(i.id)], b.texts[index(i.id)]);
        }
    }
    for (const ControlInfo& c : kControls) {
        SCOPED_TRACE(c.name);
        if (c.kind == CtlKind::Check || c.kind == CtlKind::Option) {
            EXPECT_EQ(a.selected[index(c.id)], b.selected[index(c.id)]);
        }
    }
}

// Exchanges one separator for another throughout the text. With from equal to to it changes
// nothing, so the same-locale rounds can use it as well.
std::string swapped(std::string t, char from, char to) {
    std::replace(t.begin(), t.end(), from, to);
    return t;
}

// The edge texts, typed into the fields of the form. A text is a number in
// the window's form when it holds only that window's separator.
const char* const kEdgeTexts[] = {
    "",
    "abc",
    "1,5E+300",
    "1.5E+300",
    "1,5",
    "1.5",
    "-0",
    "\xE2\x88\x92"
    "0",  // "−0" with the Unicode minus: no number, kept as typed
    "1,79769313486232E+308",
    "-1.79769313486232E+308",
    "4,94065645841247E-324",
    "say \"hi\"",
    "back\\slash\\",
    "tab\there",
    "\xFF\xFE invalid \xC3",
    "\x01\x1F\x7F",
    " 1",
    "1 ",
    "# not a comment",
    "a = b",
    "Кириллица, μ и ∞",
    "\\x41",
};

// Fields that take the edge texts: one of each block.
constexpr Ctl kEdgeFields[] = {Ctl::Text1, Ctl::Text14, Ctl::Text17, Ctl::Text26, Ctl::Text54};

// One form saves and a second one opens, for three set-ups and the four pairs of decimal
// separators. What is compared is the state of the two windows, not the file's text.
TEST(ExperimentFile, SavingThenOpeningGivesBackEveryInput) {
    struct Setup {
        const char* name;
        // A plain function pointer: the lambdas below capture nothing and convert to it, and so
        // does changeEverything.
        void (*prepare)(Form&);
    };
    const Setup setups[] = {
        {"defaults", [](Form&) {}},
        {"preset", [](Form& f) { f.program.press(Ctl::Command8); }},
        {"every kind of input changed", changeEverything},
    };
    TempDir dir;
    for (const Setup& s : setups) {
        for (char from : {',', '.'}) {
            for (char to : {',', '.'}) {
                SCOPED_TRACE(std::string(s.name) + ", " + from + " to " + to);
                Form a(from);
                s.prepare(a);
                const std::string path = dir.file("setup.motus2");
                ASSERT_TRUE(a.program.saveExperiment(path));
                Form b(to);
                changeEverything(b);  // nothing of what was there may survive
                ASSERT_TRUE(b.program.openExperiment(path));
                EXPECT_TRUE(a.win.messages().empty());
                EXPECT_TRUE(b.win.messages().empty());
                FormInputs expected = captureInputs(a.win);
                // A number takes on the separator of the window that opens it: "0,25" saved under
                // a comma is expected as "0.25" under a point. The other way round "0,25" holds no
                // point, so the exchange leaves it alone, which is right for a text that was no
                // number where it was saved.
                for (const InputInfo& i : kInputs)
                    if (info(i.id).kind == CtlKind::Text)
                        expected.texts[index(i.id)] = swapped(expected.texts[index(i.id)], from, to);
                expectSameInputs(captureInputs(b.win), expected);
            }
        }
    }
}

// The family of the window "Принципы" goes with the experiment: saved, it
// comes back with the file and the program says so; a file without it (as
// an older version writes) gives the window's defaults.
TEST(ExperimentFile, ThePrinciplesFamilyComesBackWithTheFile) {
    TempDir dir;
    const std::string path = dir.file("family.motus2");
    Form a;
    // Set directly on the program, not through a control: the family is state beside the form's
    // inputs and reaches the file only through saveExperiment.
    a.program.family = {Principle::SameTime, -125000.5, 250000, 7, 1E-8, 0, PrincipleAxis::Apex, true};
    ASSERT_TRUE(a.program.saveExperiment(path));
    const std::string text = readFile(path);
    // Each line is looked up with the line ends around it, so key, value and comment must match
    // whole. The numbers have a point although this window uses a comma: the file's form does not
    // follow the window.
    for (const char* line : {"\nPrinciplesKind = time  # Принципы: сравнение\n", "\nPrinciplesFrom = -125000.5  # Принципы: X4 от, м\n",
                             "\nPrinciplesTo = 250000  # Принципы: X4 до, м\n", "\nPrinciplesCount = 7  # Принципы: дуг\n",
                             "\nPrinciplesTolerance = 1E-8  # Принципы: погрешность\n",
                             "\nPrinciplesQuantity = time  # Принципы: величина\n", "\nPrinciplesAxis = apex  # Принципы: ось\n",
                             "\nPrinciplesRelative = 1  # Принципы: относительно свободного пути\n"})
        EXPECT_NE(text.find(line), std::string::npos) << line;

    Form b('.');
    int told = 0;
    b.program.onFamilyChanged = [&] { ++told; };
    ASSERT_TRUE(b.program.openExperiment(path));
    EXPECT_TRUE(b.win.messages().empty());
    // One notice for the whole open, not one for each of the eight keys.
    EXPECT_EQ(told, 1);
    EXPECT_EQ(b.program.family.principle, Principle::SameTime);
    EXPECT_EQ(b.program.family.x4From, -125000.5);
    EXPECT_EQ(b.program.family.x4To, 250000);
    EXPECT_EQ(b.program.family.count, 7);
    EXPECT_EQ(b.program.family.tolerance, 1E-8);
    EXPECT_EQ(b.program.family.quantity, 0);
    EXPECT_EQ(b.program.family.axis, PrincipleAxis::Apex);
    EXPECT_TRUE(b.program.family.relative);
    // The window of b uses a point and that of a a comma, yet both give the same bytes: the
    // separator of the window leaves no trace in the file.
    EXPECT_EQ(b.program.experimentFileText(), text);

    // A file without the family's keys must reset what the file before it set, not leave it
    // standing. That too is told, so the count goes to 2.
    writeFile(path, "Motus2 experiment 1\nText1 = 2\n");
    ASSERT_TRUE(b.program.openExperiment(path));
    EXPECT_EQ(told, 2);
    const PrinciplesSetup defaults;
    EXPECT_EQ(b.program.family.principle, defaults.principle);
    EXPECT_EQ(b.program.family.x4From, defaults.x4From);
    EXPECT_EQ(b.program.family.x4To, defaults.x4To);
    EXPECT_EQ(b.program.family.count, defaults.count);
    EXPECT_EQ(b.program.family.tolerance, defaults.tolerance);
    EXPECT_EQ(shownQuantity(b.program.family), PrincipleQuantity::mV);
    EXPECT_EQ(b.program.family.axis, PrincipleAxis::X4);
    EXPECT_FALSE(b.program.family.relative);
    // The plot's keys are written only where they differ from the defaults,
    // so that a file of the defaults reads as the versions before.
    EXPECT_EQ(b.program.experimentFileText().find("PrinciplesQuantity"), std::string::npos);
    EXPECT_EQ(b.program.experimentFileText().find("PrinciplesAxis"), std::string::npos);
}

// The set-up of the window "Вариации истинного пути" goes with the
// experiment too, but only where it differs from the defaults: a file of the
// defaults stays as the versions before wrote it. The largest |eps| comes
// back to the bit, with the 17 digits it may need.
TEST(ExperimentFile, TheVariationsSetUpComesBackOnlyWhereSet) {
    const FormInputs in = defaultInputs(',');
    // A set-up equal to the defaults writes the same bytes as none given at all.
    EXPECT_EQ(experimentText(in, {}, {}, VariationsSetup{}), experimentText(in));
    EXPECT_EQ(experimentText(in).find("Variations"), std::string::npos);
    struct Case {
        const char* name;
        VariationsSetup setup;
        std::vector<std::string> lines;  // what the file holds of it
    };
    // Each case lists only the lines that differ from the defaults: with 5 modes there is no
    // VariationsModes line, and without a largest value no VariationsLargest line. 0.1 + 0.2 is
    // the double 0.30000000000000004; cut to 15 digits it would be written as 0.3 and read back as
    // another number. Short values such as 2500.5 stay short.
    const Case cases[] = {
        {"modes only", {7, std::nullopt}, {"VariationsModes = 7  # Вариации: мод"}},
        {"one mode", {1, std::nullopt}, {"VariationsModes = 1  # Вариации: мод"}},
        {"the most modes", {kMaxVariationModes, std::nullopt}, {"VariationsModes = 50  # Вариации: мод"}},
        {"largest only", {5, 2500.5}, {"VariationsLargest = 2500.5  # Вариации: наибольшее |ε|, м"}},
        {"17 digits", {5, 0.1 + 0.2}, {"VariationsLargest = 0.30000000000000004  # Вариации: наибольшее |ε|, м"}},
        {"17 digits, tiny", {5, std::nextafter(1e-5, 1.0)},
         {"VariationsLargest = 1.0000000000000003E-05  # Вариации: наибольшее |ε|, м"}},
        {"small", {5, 1.5e-7}, {"VariationsLargest = 1.5E-07  # Вариации: наибольшее |ε|, м"}},
        {"both", {12, 1234.5678}, {"VariationsModes = 12  # Вариации: мод", "VariationsLargest = 1234.5678  # Вариации: наибольшее |ε|, м"}},
    };
    // Away from the defaults, so that the family's optional keys are written too and the order of
    // the two groups of keys can be checked.
    const PrinciplesSetup family{Principle::SameTime, -1000, 2000, 4, 1E-4, 0, PrincipleAxis::Apex, true};
    const Lesson lesson{true, {Ctl::Text54}, true};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string text = experimentText(in, family, {}, c.setup);
        // Built with the line ends and compared with a tail of the same length, so the lines must
        // match and nothing may follow them.
        std::string expected;
        for (const std::string& l : c.lines) expected += l + "\n";
        // After the family's keys, the last lines of a file that is no lesson.
        EXPECT_EQ(text.substr(text.size() - expected.size()), expected) << text;
        // The last mention of the family's final key must come before the first key of the
        // variations. Were that key missing, rfind would give npos, the largest value, and the
        // check would fail.
        EXPECT_LT(text.rfind("PrinciplesRelative"), text.find("Variations"));
        // The separator passed to the parser concerns the texts of the fields. The set-up's
        // numbers have a point in the file and must read the same under both.
        for (char sep : {',', '.'}) {
            const ExperimentRead r = parseExperiment(text, sep);
            ASSERT_TRUE(r.inputs) << r.reason;
            EXPECT_EQ(r.variations, c.setup);
            EXPECT_EQ(r.principles.count, 4);
        }
        // A lesson's keys stay last and read as before beside them.
        const std::string locked = experimentText(in, family, lesson, c.setup);
        EXPECT_LT(locked.rfind("Variations"), locked.find("\nLesson = 1"));
        const ExperimentRead r = parseExperiment(locked, ',');
        ASSERT_TRUE(r.inputs) << r.reason;
        EXPECT_EQ(r.lesson, lesson);
        EXPECT_EQ(r.variations, c.setup);
    }
    // Read in any order and as a person may write them.
    const ExperimentRead r = parseExperiment("Motus2 experiment 1\nVariationsLargest = 3E2\nText1 = 2\n  VariationsModes=3 # n\n", ',');
    ASSERT_TRUE(r.inputs) << r.reason;
    // The extra parentheses keep the comma inside the braces from splitting the macro's arguments.
    EXPECT_EQ(r.variations, (VariationsSetup{3, 300.0}));
}

// Through the program: an open sets the set-up and says so once, the same
// text is written back, and a file without the keys gives the defaults.
TEST(ExperimentFile, AFileSetsTheVariationsSetUpOfTheProgram) {
    TempDir dir;
    const std::string path = dir.file("variations.motus2");
    Form a;
    a.program.press(Ctl::Command8);
    a.program.variations = {9, 0.1 + 0.2};
    ASSERT_TRUE(a.program.saveExperiment(path));
    const std::string text = readFile(path);
    Form b('.');
    int told = 0;
    b.program.onVariationsChanged = [&] { ++told; };
    ASSERT_TRUE(b.program.openExperiment(path));
    EXPECT_TRUE(b.win.messages().empty());
    EXPECT_EQ(told, 1);
    EXPECT_EQ(b.program.variations, a.program.variations);
    // Compared with ==, without a tolerance: a value written with fewer digits would fail here.
    EXPECT_EQ(*b.program.variations.largest, 0.1 + 0.2);
    // Points are turned into commas on both sides, so a difference of decimal separator between
    // the two texts does not count here.
    EXPECT_EQ(swapped(b.program.experimentFileText(), '.', ','), swapped(text, '.', ','));

    writeFile(path, "Motus2 experiment 1\nText1 = 2\n");
    ASSERT_TRUE(b.program.openExperiment(path));
    // Falling back to the defaults is a change like any other and is told once more.
    EXPECT_EQ(told, 2);
    EXPECT_EQ(b.program.variations, VariationsSetup{});
}

// A bad value refuses the file with one message naming it, and the form,
// the family and the variations' set-up stay as they were.
TEST(ExperimentFile, ABadVariationsValueRefusesTheFile) {
    const std::string head = "Motus2 experiment 1\nText1 = 2\n";
    const std::string modes = "целым от 1 до 50";
    const struct {
        const char* name;
        std::string bytes, reason;
    } cases[] = {
        {"no mode", head + "VariationsModes = 0\n", lineReason(3, outOfRangeReason("VariationsModes", modes))},
        {"too many modes", head + "VariationsModes = 51\n", lineReason(3, outOfRangeReason("VariationsModes", modes))},
        {"half a mode", head + "VariationsModes = 2.5\n", lineReason(3, outOfRangeReason("VariationsModes", modes))},
        {"modes quoted", head + "VariationsModes = \"5\"\n", lineReason(3, badNumberReason("VariationsModes", "5"))},
        {"modes in words", head + "VariationsModes = five\n", lineReason(3, badNumberReason("VariationsModes", "five"))},
        {"largest 0", head + "VariationsLargest = 0\n", lineReason(3, outOfRangeReason("VariationsLargest", "числом больше 0"))},
        {"largest -0", head + "VariationsLargest = -0\n", lineReason(3, outOfRangeReason("VariationsLargest", "числом больше 0"))},
        {"largest negative", head + "VariationsLargest = -0.5\n",
         lineReason(3, outOfRangeReason("VariationsLargest", "числом больше 0"))},
        {"largest underflows to 0", head + "VariationsLargest = 1E-400\n",
         lineReason(3, outOfRangeReason("VariationsLargest", "числом больше 0"))},
        {"largest overflows", head + "VariationsLargest = 1E+999\n", lineReason(3, badNumberReason("VariationsLargest", "1E+999"))},
        {"largest with a comma", head + "VariationsLargest = 1,5\n", lineReason(3, badNumberReason("VariationsLargest", "1,5"))},
        {"largest quoted", head + "VariationsLargest = \"\"\n", lineReason(3, badNumberReason("VariationsLargest", ""))},
        {"largest twice", head + "VariationsLargest = 1\nVariationsLargest = 1\n",
         lineReason(4, duplicateKeyReason("VariationsLargest", 3))},
    };
    TempDir dir;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string path = dir.file("bad.motus2");
        writeFile(path, c.bytes);
        Form f;
        // Fields, family and variations are all moved away from their defaults, so that a refusal
        // which reset them would show as well as one which applied part of the file.
        changeEverything(f);
        f.program.family.count = 3;
        f.program.variations = {8, 42.0};
        int told = 0;
        f.program.onVariationsChanged = [&] { ++told; };
        // The program's own file text covers the fields, the family and the variations at once, so
        // a single comparison after the refused open checks all three.
        const std::string before = f.program.experimentFileText();
        EXPECT_FALSE(f.program.openExperiment(path));
        ASSERT_EQ(f.win.messages().size(), 1u);
        EXPECT_EQ(f.win.messages()[0], openFailedMessage(path, c.reason));
        EXPECT_EQ(f.program.experimentFileText(), before);
        EXPECT_EQ(told, 0);
    }
}

TEST(ExperimentFile, EdgeTextsComeBackExactlyOrAsTheSameNumber) {
    TempDir dir;
    const std::string path = dir.file("edge.motus2");
    for (const char* text : kEdgeTexts) {
        for (char from : {',', '.'}) {
            for (char to : {',', '.'}) {
                SCOPED_TRACE(std::string("«") + text + "», " + from + " to " + to);
                Form a(from);
                for (Ctl c : kEdgeFields) a.win.setText(c, text);
                ASSERT_TRUE(a.program.saveExperiment(path));
                Form b(to);
                ASSERT_TRUE(b.program.openExperiment(path));
                ASSERT_TRUE(b.win.messages().empty()) << b.win.messages().front();
                const std::string t(text);
                const char other = from == ',' ? '.' : ',';
                // parseNumber is not told the window's separator, so the other one is ruled out
                // first: "1.5" typed in a window with a comma counts as a text, is saved in quotes
                // and keeps its point when opened elsewhere.
                const bool number = t.find(other) == std::string::npos && parseNumber(t).status != ParseStatus::NotANumber;
                for (Ctl c : kEdgeFields) {
                    const std::string back = b.win.text(c);
                    // Within one locale, and for whatever is no number, the bytes come back as
                    // typed, invalid UTF-8 and control characters included.
                    if (from == to || !number) {
                        EXPECT_EQ(back, t);
                    } else {
                        EXPECT_EQ(back, swapped(t, from, to));
                        const ParsedNumber p = parseNumber(t), q = parseNumber(back);
                        EXPECT_EQ(q.status, p.status);
                        // The sign is compared apart from the value because -0 == 0 holds: a lost
                        // minus would pass the comparison below. The status is compared too, so a
                        // number at the edge of the range may not change its class on the way.
                        EXPECT_EQ(std::signbit(q.value), std::signbit(p.value));
                        EXPECT_EQ(q.value, p.value);
                    }
                }
            }
        }
    }
}

TEST(ExperimentFile, WritesOneCommentedLinePerInputInTableOrder) {
    Form f;
    const std::string text = experimentText(f.win);
    EXPECT_EQ(text.rfind("Motus2 experiment 1\n", 0), 0u);
    // The format's line, the inputs, the five keys of the principles' family.
    EXPECT_EQ(static_cast<std::size_t>(std::count(text.begin(), text.end(), '\n')), 1 + kInputCount + 5);
    // A sample of each kind of line. A field's number is bare and has a point, a check is 0 or 1,
    // and a frame names its chosen option, with the caption only in the comment after it.
    for (const char* line : {"\nText1 = 1  # m1\n", "\nText7 = 13.025  # VX, м/с\n", "\nText54 = 0.001  # шаг, с\n",
                             "\nCheck1 = 0  # + VZ5 только для свободного движения в поле ))var2-\n",
                             "\nFrame3 = Option6  # Поле: сфера\n", "\nFrame6 = Option12  # Time: X>Xk\n",
                             "\nCheck17 = 1  # +m3, q3, R3 = m2, q2, R2\n"})
        EXPECT_NE(text.find(line), std::string::npos) << line;
    // Outputs are no inputs.
    for (const char* key : {"Text30 ", "Text60 ", "Text31 ", "Text61 ", "Option6 ="})
        EXPECT_EQ(text.find(std::string("\n") + key), std::string::npos) << key;

    // With a point in a window that uses a comma this is no number, so it is written in quotes.
    // Written bare it would be read as a number, and a window with a comma would get "1,5" back.
    f.win.setText(Ctl::Text1, "1.5");
    f.win.setText(Ctl::Text2, "a\"b\\c\td\xFF");
    const std::string quoted = experimentText(f.win);
    EXPECT_NE(quoted.find("\nText1 = \"1.5\"  # m1\n"), std::string::npos);
    // Inside quotes a quote and a backslash get a backslash before them. The tab becomes \x09 and
    // the lone byte FF becomes \xFF, which keeps the file one line per input and valid UTF-8.
    EXPECT_NE(quoted.find("\nText2 = \"a\\\"b\\\\c\\x09d\\xFF\"  # q1\n"), std::string::npos);
}

TEST(ExperimentFile, TheTextOfTheFormIsNoReadByTheProgram) {
    // A message about bad input points at the field the run start read last;
    // taking the file's text in between must not move it.
    Form f;
    // An ordinary read, which the window remembers as the last one. The two calls of
    // experimentText below go over every text field and must leave that memory alone.
    f.win.text(Ctl::Text5);
    const std::string once = experimentText(f.win);
    EXPECT_EQ(f.win.lastRead(), Ctl::Text5);
    EXPECT_EQ(experimentText(f.win), once);
}

TEST(ExperimentFile, ReadsWhatAPersonMayWrite) {
    TempDir dir;
    const std::string path = dir.file("hand.motus2");
    // What an editor or a person may leave in a file: a byte-order mark, CRLF and LF line ends
    // mixed, an empty line, blanks and tabs around a key, a comment right after a value, and no
    // line end after the last line.
    writeFile(path,
              "\xEF\xBB\xBFMotus2 experiment 1\r\n"
              "# a teacher's setup\r\n"
              "\r\n"
              "   Text7=-2.5e3#fast\r\n"
              "\tText1 =\t\"два\"   # m1\r\n"
              "Check1 = 1\r\n"
              "Frame2 = Option1\n"
              "Text54 = \"\\x41\\\\\\\"\"");
    Form f;
    changeEverything(f);
    ASSERT_TRUE(f.program.openExperiment(path));
    EXPECT_TRUE(f.win.messages().empty());
    FormInputs expected = defaultInputs(',');
    // Only the separator is adapted to the window. The rest of the number stays as written, so
    // "-2.5e3" becomes "-2,5e3" and not -2500.
    expected.texts[index(Ctl::Text7)] = "-2,5e3";
    expected.texts[index(Ctl::Text1)] = "два";
    expected.texts[index(Ctl::Text54)] = "A\\\"";
    expected.selected[index(Ctl::Check1)] = true;
    // The file names only the new option of Frame2. Choosing Option1 also clears Option7, the
    // default there, so the expected state needs both entries.
    expected.selected[index(Ctl::Option7)] = false;
    expected.selected[index(Ctl::Option1)] = true;
    // Everything not in the file is back at its default.
    expectSameInputs(captureInputs(f.win), expected);
}

TEST(ExperimentFile, UnknownKeysAreNamedOnceAndTheRestOpens) {
    TempDir dir;
    const std::string path = dir.file("newer-keys.motus2");
    // Text31, Option6 and Command1 are controls of the form but no input keys: an output, an
    // option that only its frame may name, and a button. They are passed over just as Colour is,
    // and Text1 between them still takes effect.
    writeFile(path, "Motus2 experiment 1\nText31 = 5\nColour = \"red\"\nText1 = 2\nOption6 = 1\nCommand1 = 1\n");
    Form f;
    ASSERT_TRUE(f.program.openExperiment(path));
    EXPECT_EQ(f.win.text(Ctl::Text1), "2");
    // The output field still shows what it showed before, not the 5 from the file.
    EXPECT_EQ(f.win.text(Ctl::Text31), "Text31");
    ASSERT_EQ(f.win.messages().size(), 1u);
    EXPECT_EQ(f.win.messages()[0], "В файле «" + path + "» пропущены неизвестные ключи: Text31, Colour, Option6, Command1");
}

TEST(ExperimentFile, ManyUnknownKeysOpenAndTheMessageNamesAHandful) {
    // 100 000 unknown keys (1,1 MB would be too large; short ones fit in
    // 1 MiB): each is looked up among those seen in constant time, and the
    // message names the first five and counts the rest.
    TempDir dir;
    const std::string path = dir.file("many.motus2");
    std::string bytes = "Motus2 experiment 1\nText1 = 2\n";
    constexpr int kKeys = 100000;
    for (int i = 0; i < kKeys; ++i) bytes += "K" + std::to_string(i) + "=1\n";
    // A line here has at most nine bytes, such as "K99999=1" and its line end, so the whole stays
    // under 900 KB and below the limit. Past the limit the file would be refused for its size and
    // the test would check nothing about keys.
    ASSERT_LE(bytes.size(), kExperimentFileMaxBytes);
    writeFile(path, bytes);
    Form f;
    ASSERT_TRUE(f.program.openExperiment(path));
    EXPECT_EQ(f.win.text(Ctl::Text1), "2");
    ASSERT_EQ(f.win.messages().size(), 1u);
    EXPECT_EQ(f.win.messages()[0],
              "В файле «" + path + "» пропущены неизвестные ключи: K0, K1, K2, K3, K4 и ещё " + std::to_string(kKeys - 5));
    // A key given twice among them is still found, with its first line.
    bytes += "K77777=2\n";
    EXPECT_EQ(parseExperiment(bytes, ',').reason, lineReason(kKeys + 3, duplicateKeyReason("K77777", 77777 + 3)));
}

TEST(ExperimentFile, WhatAMessageQuotesFromTheFileIsCut) {
    // A key or value of a megabyte would make a message box taller than any
    // screen: it is quoted cut to 40 characters, at a character's boundary.
    const std::string longKey(100000, 'K');
    // The cut falls among two-byte letters: 39 times 'a' and one 'б' are 40 characters but 41
    // bytes. A cut after 40 bytes would leave half a letter in the message.
    const std::string longValue = std::string(39, 'a') + "ббб" + std::string(100000, 'c');
    const std::string cutKey = std::string(40, 'K') + "…";
    const std::string cutValue = std::string(39, 'a') + "б…";
    EXPECT_EQ(badNumberReason("Text2", longValue), "значение «" + cutValue + "» поля Text2 — не число; текст пишется в кавычках");
    EXPECT_EQ(duplicateKeyReason(longKey, 3), "ключ " + cutKey + " уже был в строке 3");
    EXPECT_EQ(badOptionReason("Frame3", longValue), "в рамке Frame3 нет варианта «" + cutValue + "»");
    EXPECT_EQ(unknownKeysMessage("f", {longKey}), "В файле «f» пропущены неизвестные ключи: " + cutKey);
    // Short keys are quoted whole, without the ellipsis.
    EXPECT_EQ(unknownKeysMessage("f", {"A", "B"}), "В файле «f» пропущены неизвестные ключи: A, B");
}

TEST(ExperimentFile, ATextLongerThanAFieldHoldsIsRefusedNotCut) {
    // A field holds 32 767 UTF-16 units: a character past U+FFFF takes two.
    const std::string head = "Motus2 experiment 1\n";
    // Four bytes in UTF-8 and two units in UTF-16, so it shows whether the length is counted in
    // units, in bytes or in characters.
    const std::string emoji = "\xF0\x9F\x98\x80";
    // The string constructor that repeats takes a single char, and these characters have several
    // bytes.
    const auto repeat = [](const std::string& s, std::size_t n) {
        std::string r;
        for (std::size_t i = 0; i < n; ++i) r += s;
        return r;
    };
    // Each kind is tried on both sides of the limit where that tells something. 16383 emoji are
    // 32766 units, and one letter makes 32767, which fits; 16384 emoji are 32768 and do not. 32767
    // Cyrillic letters fit although they take 65534 bytes. The last value is a 1 with 32767 zeros:
    // a bare number is held to the same length as a quoted text.
    const struct {
        const char* name;
        std::string value;
        bool fits;
    } cases[] = {
        {"32767 letters", "\"" + std::string(kFieldTextMax, 'x') + "\"", true},
        {"32768 letters", "\"" + std::string(kFieldTextMax + 1, 'x') + "\"", false},
        {"40000 letters", "\"" + std::string(40000, 'x') + "\"", false},
        {"32767 Cyrillic letters", "\"" + repeat("ж", kFieldTextMax) + "\"", true},
        {"16383 emoji and a letter", "\"" + repeat(emoji, 16383) + "x\"", true},
        {"16384 emoji", "\"" + repeat(emoji, 16384) + "\"", false},
        {"a bare number of 32768 digits", "1" + std::string(kFieldTextMax, '0'), false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const ExperimentRead r = parseExperiment(head + "Text1 = 2\nText17 = " + c.value + "\n", ',');
        EXPECT_EQ(r.inputs.has_value(), c.fits);
        if (!c.fits) {
            // The field's line is the third, and the file is refused as a whole: a text cut to fit
            // would change the experiment without a word.
            EXPECT_EQ(r.reason, lineReason(3, tooLongReason("Text17")));
        }
    }
}

TEST(ExperimentFile, ARefusedFileChangesNothingAndSaysWhyOnce) {
    const std::string head = "Motus2 experiment 1\nText1 = 2\n";
    struct Case {
        const char* name;
        std::string bytes;
        std::string reason;
    };
    const Case cases[] = {
        {"empty", "", std::string(kReasonNotThisFormat)},
        {"other text", "Hello\nText1 = 2\n", std::string(kReasonNotThisFormat)},
        {"other version form", "Motus2 experiment 01\n", std::string(kReasonNotThisFormat)},
        {"blank after the version", "Motus2 experiment 1 \n", std::string(kReasonNotThisFormat)},
        {"version 0", "Motus2 experiment 0\n", std::string(kReasonNotThisFormat)},
        {"newer", "Motus2 experiment 2\nText1 = 2\nColour = blue\n", newerVersionReason("2")},
        {"much newer", "Motus2 experiment 12345678901234567890\n", newerVersionReason("12345678901234567890")},
        {"not UTF-8", head + "# ok\nText2 = \"\xC3\x28\"\n", lineReason(4, kReasonNotUtf8)},
        {"overlong UTF-8", head + "Text2 = \"\xC0\xAF\"\n", lineReason(3, kReasonNotUtf8)},
        {"a surrogate", head + "Text2 = \"\xED\xA0\x80\"\n", lineReason(3, kReasonNotUtf8)},
        {"not UTF-8 after a bad line", head + "junk\n\xFF\n", lineReason(4, kReasonNotUtf8)},
        {"no equals", head + "Text2 5\n", lineReason(3, kReasonNoEquals)},
        {"bad key", head + "1Text = 5\n", lineReason(3, kReasonBadKey)},
        {"empty key", head + " = 5\n", lineReason(3, kReasonBadKey)},
        {"key with a blank", head + "Text 2 = 5\n", lineReason(3, kReasonBadKey)},
        {"no value", head + "Text2 =   # nothing\n", lineReason(3, kReasonNoValue)},
        {"letters bare", head + "Text2 = abc\n", lineReason(3, badNumberReason("Text2", "abc"))},
        {"comma bare", head + "Text2 = 1,5\n", lineReason(3, badNumberReason("Text2", "1,5"))},
        {"unterminated", head + "Text2 = \"abc\n", lineReason(3, kReasonUnterminated)},
        {"unterminated escape", head + "Text2 = \"abc\\\n", lineReason(3, kReasonUnterminated)},
        {"bad escape", head + "Text2 = \"a\\nb\"\n", lineReason(3, kReasonBadEscape)},
        {"short hex escape", head + "Text2 = \"a\\x4\"\n", lineReason(3, kReasonBadEscape)},
        {"text after a number", head + "Text2 = 1 2\n", lineReason(3, kReasonTrailing)},
        {"text after a quote", head + "Text2 = \"1\"2\n", lineReason(3, kReasonTrailing)},
        {"duplicate", head + "Text1 = 3\n", lineReason(3, duplicateKeyReason("Text1", 2))},
        {"duplicate unknown", head + "Foo = 1\n\nFoo = 2\n", lineReason(5, duplicateKeyReason("Foo", 3))},
        {"check 2", head + "Check1 = 2\n", lineReason(3, badCheckReason("Check1"))},
        {"check quoted", head + "Check1 = \"1\"\n", lineReason(3, badCheckReason("Check1"))},
        {"option of another frame", head + "Frame3 = Option7\n", lineReason(3, badOptionReason("Frame3", "Option7"))},
        {"no option", head + "Frame6 = X>Xk\n", lineReason(3, badOptionReason("Frame6", "X>Xk"))},
        {"too large", head + "#" + std::string(kExperimentFileMaxBytes, 'x') + "\n", std::string(kReasonTooLarge)},
        {"family kind", head + "PrinciplesKind = both\n", lineReason(3, outOfRangeReason("PrinciplesKind", "energy или time"))},
        {"family from letters", head + "PrinciplesFrom = \"-3\"\n", lineReason(3, badNumberReason("PrinciplesFrom", "-3"))},
        {"family to overflows", head + "PrinciplesTo = 1E+999\n", lineReason(3, badNumberReason("PrinciplesTo", "1E+999"))},
        {"family of no arc", head + "PrinciplesCount = 0\n", lineReason(3, outOfRangeReason("PrinciplesCount", "целым от 1 до 200"))},
        {"family too many", head + "PrinciplesCount = 201\n", lineReason(3, outOfRangeReason("PrinciplesCount", "целым от 1 до 200"))},
        {"family half an arc", head + "PrinciplesCount = 2.5\n", lineReason(3, outOfRangeReason("PrinciplesCount", "целым от 1 до 200"))},
        {"family tolerance", head + "PrinciplesTolerance = 1E-2\n",
         lineReason(3, outOfRangeReason("PrinciplesTolerance", "одним из 1E-3, 1E-4, …, 1E-9"))},
        {"family twice", head + "PrinciplesCount = 5\nPrinciplesCount = 5\n", lineReason(4, duplicateKeyReason("PrinciplesCount", 3))},
    };
    TempDir dir;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string path = dir.file("bad.motus2");
        writeFile(path, c.bytes);
        // The reasons and the unchanged form may not depend on the window's separator, so each
        // file is tried under both.
        for (char sep : {',', '.'}) {
            Form f(sep);
            changeEverything(f);
            // Taken after changeEverything, because a form still at its defaults could not show
            // whether a refused file had reset it.
            const FormInputs before = captureInputs(f.win);
            EXPECT_FALSE(f.program.openExperiment(path));
            expectSameInputs(captureInputs(f.win), before);
            ASSERT_EQ(f.win.messages().size(), 1u);
            EXPECT_EQ(f.win.messages()[0], openFailedMessage(path, c.reason));
            // Spells out the opening words of the message. The line above builds its expectation
            // with openFailedMessage, so it would not notice a change of wording there.
            EXPECT_EQ(f.win.messages()[0].rfind("Не удалось открыть файл «" + path + "»: ", 0), 0u);
        }
    }
}

TEST(ExperimentFile, AFileThatCannotBeReadIsNamedWithTheReason) {
    TempDir dir;
    // The table holds only path strings, so the pipe and the link can be made after it, before the
    // loop. A name of 300 bytes is over the 255 that common file systems allow.
    const struct {
        std::string path, reason;
    } cases[] = {
        {dir.file("missing.motus2"), "нет такого файла или папки"},
        {dir.path(), "это папка, а не файл"},
        {dir.file("missing/x.motus2"), "нет такого файла или папки"},
        {dir.file(std::string(300, 'n')), "слишком длинное имя файла"},
        {"/dev/zero", std::string(kReasonNotRegular)},
        {dir.file("pipe"), std::string(kReasonNotRegular)},  // nobody writes: opening must not wait
        // The system's "Too many levels of symbolic links", in Russian.
        {dir.file("loop"), "слишком много символических ссылок подряд (или ссылка на саму себя)"},
    };
    ASSERT_EQ(::mkfifo(dir.file("pipe").c_str(), 0600), 0);
    // A link that names itself: following it comes to no file, and the system gives up with ELOOP.
    ASSERT_EQ(::symlink("loop", dir.file("loop").c_str()), 0);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        Form f;
        EXPECT_FALSE(f.program.openExperiment(c.path));
        ASSERT_EQ(f.win.messages().size(), 1u);
        EXPECT_EQ(f.win.messages()[0], openFailedMessage(c.path, c.reason));
    }
}

TEST(ExperimentFile, OpeningIsRefusedDuringARun) {
    TempDir dir;
    const std::string path = dir.file("a.motus2");
    writeFile(path, "Motus2 experiment 1\nText1 = 7\n");
    Form f;
    // Starts as true, so that the test fails if the callback does not get as far as the attempt to
    // open.
    bool opened = true;
    FormInputs before;
    // press returns only when the run is over, so the open has to be tried from inside it, in the
    // callback the window makes during the run. Returning false at the tenth call ends the run,
    // which would otherwise go on to its own end.
    f.win.onEvents = [&](unsigned long long n) {
        if (n == 5) {
            before = captureInputs(f.win);
            opened = f.program.openExperiment(path);
        }
        return n < 10;
    };
    f.program.press(Ctl::Command1);
    // Taken away so that the attempt above is not made again by whatever the window does later.
    f.win.onEvents = {};
    EXPECT_FALSE(opened);
    expectSameInputs(captureInputs(f.win), before);
    ASSERT_EQ(f.win.messages().size(), 1u);
    EXPECT_EQ(f.win.messages()[0], openFailedMessage(path, kReasonRunning));
    // Once the run is over the same file opens.
    EXPECT_TRUE(f.program.openExperiment(path));
    EXPECT_EQ(f.win.text(Ctl::Text1), "7");
}

TEST(ExperimentFile, AFailedSaveSaysWhyAndLeavesWhatIsThere) {
    // Nothing to replace, or nothing that may be: a pipe renamed over would
    // take the node away (and, run as root, a device with it). No temporary
    // file is left behind.
    TempDir dir;
    ::mkdir(dir.file("folder").c_str(), 0777);
    const std::string pipe = dir.file("pipe");
    ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
    ASSERT_EQ(::symlink("folder", dir.file("to-folder").c_str()), 0);
    // Each target fails for a reason of its own: no parent folder, a folder in the way, a name too
    // long, a pipe, and a link that leads to a folder. The last is judged by what the link names,
    // so it gives the folder's reason.
    const struct {
        std::string path, reason;
    } cases[] = {
        {dir.file("missing/a.motus2"), "нет такого файла или папки"},
        {dir.file("folder"), "это папка, а не файл"},
        {dir.file(std::string(300, 'n') + ".motus2"), "слишком длинное имя файла"},
        {pipe, std::string(kReasonNotRegular)},
        {dir.file("to-folder"), "это папка, а не файл"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        Form f;
        EXPECT_FALSE(f.program.saveExperiment(c.path));
        ASSERT_EQ(f.win.messages().size(), 1u);
        EXPECT_EQ(f.win.messages()[0], writeFailedMessage(c.path, c.reason));
        // Checked after each case, so a temporary file left behind is blamed on the save that left
        // it.
        EXPECT_EQ(dir.names(), (std::vector<std::string>{"folder", "pipe", "to-folder"}));
    }
    // lstat looks at the name itself and does not follow links. With stat the link below would be
    // reported as the folder it leads to.
    struct stat st {};
    ASSERT_EQ(::lstat(pipe.c_str(), &st), 0);
    EXPECT_TRUE(S_ISFIFO(st.st_mode));
    ASSERT_EQ(::lstat(dir.file("to-folder").c_str(), &st), 0);
    EXPECT_TRUE(S_ISLNK(st.st_mode));
}

TEST(ExperimentFile, SavingThroughALinkReplacesTheFileItNames) {
    TempDir dir;
    ::mkdir(dir.file("kept").c_str(), 0777);
    const std::string target = dir.file("kept/setup.motus2");
    writeFile(target, "Motus2 experiment 1\nText1 = 3\n");
    // A relative target is resolved from the folder of the link, not from the working directory of
    // the test, so the save has to do the same to reach kept/setup.motus2.
    ASSERT_EQ(::symlink("kept/setup.motus2", dir.file("link.motus2").c_str()), 0);
    Form f;
    ASSERT_TRUE(f.program.saveExperiment(dir.file("link.motus2")));
    EXPECT_EQ(readFile(target), experimentText(f.win));
    struct stat st {};
    ASSERT_EQ(::lstat(dir.file("link.motus2").c_str(), &st), 0);
    // The new content is in the target and the link is still a link. A rename onto the link's own
    // name would have put a plain file in its place and left the target old.
    EXPECT_TRUE(S_ISLNK(st.st_mode));
    EXPECT_EQ(dir.names(), (std::vector<std::string>{"kept", "link.motus2"}));
}

TEST(ExperimentFile, AFailedWriteLeavesTheOldFileWhole) {
    // A file size limit makes the write of the new content fail even for
    // root, after the temporary file exists: the old file must stay as it was.
    TempDir dir;
    const std::string path = dir.file("kept.motus2");
    const std::string old = "Motus2 experiment 1\nText1 = 3\n";
    writeFile(path, old);
    Form f;
    rlimit saved{};
    ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &saved), 0);
    // By default this signal ends the process when a write passes the limit. Ignored, it lets the
    // write fail with EFBIG, which the save can report.
    const auto previous = ::signal(SIGXFSZ, SIG_IGN);
    // Only the soft limit is lowered. The hard one stays, since without it a process that is not
    // root could not raise the limit again.
    rlimit small = saved;
    // Less than the text of a form, which has a line for each input, and more than the 30 bytes of
    // the old file.
    small.rlim_cur = 100;
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);
    // The result is only kept here and checked after limit and signal are restored: a check that
    // ended the test at this point would leave the limit on the tests after it.
    const bool saved_ok = f.program.saveExperiment(path);
    ::setrlimit(RLIMIT_FSIZE, &saved);
    ::signal(SIGXFSZ, previous);

    EXPECT_FALSE(saved_ok);
    ASSERT_EQ(f.win.messages().size(), 1u);
    EXPECT_EQ(f.win.messages()[0], writeFailedMessage(path, systemErrorText(EFBIG)));
    EXPECT_EQ(readFile(path), old);
    EXPECT_EQ(dir.names(), std::vector<std::string>{"kept.motus2"});
}

TEST(ExperimentFile, ANameOfTheLongestLengthSaves) {
    // The temporary file has a short name of its own: one added to a name of
    // 255 bytes would be too long.
    TempDir dir;
    // ".motus2" has 7 bytes, so the name comes to 255, the most that common file systems allow.
    const std::string name = std::string(255 - 7, 'n') + ".motus2";
    Form f;
    ASSERT_TRUE(f.program.saveExperiment(dir.file(name))) << f.win.messages().at(0);
    EXPECT_EQ(readFile(dir.file(name)), experimentText(f.win));
    // The first save made the file; this one replaces a file that is there, and both have to
    // manage with the long name.
    ASSERT_TRUE(f.program.saveExperiment(dir.file(name)));
    EXPECT_EQ(dir.names(), std::vector<std::string>{name});
}

TEST(ExperimentFile, SavingOverAHardLinkLeavesTheOtherName) {
    // A save replaces the name it was given; another hard link keeps the
    // file as it was (FILES.md says so).
    TempDir dir;
    const std::string path = dir.file("a.motus2"), other = dir.file("b.motus2");
    const std::string old = "Motus2 experiment 1\nText1 = 3\n";
    writeFile(path, old);
    // Two names for one file: writing into it in place would change what both of them show.
    ASSERT_EQ(::link(path.c_str(), other.c_str()), 0);
    Form f;
    ASSERT_TRUE(f.program.saveExperiment(path));
    EXPECT_EQ(readFile(path), experimentText(f.win));
    // The old content under the other name shows that the save put a new file at path and did not
    // write into the old one.
    EXPECT_EQ(readFile(other), old);
}

TEST(ExperimentFile, EverySystemErrorIsSaidInRussian) {
    // Inside a Russian message, no reason in the system's English.
    for (int err = 1; err < 134; ++err) {
        // The loop covers the error numbers of Linux, 1 to 133. A few of them have no meaning
        // assigned, and these need a text as well.
        const std::string text = systemErrorText(err);
        SCOPED_TRACE(err);
        EXPECT_FALSE(text.empty());
        // One Latin letter is enough to fail, so a reason passed on from the system in English is
        // caught without a list of its words.
        EXPECT_TRUE(std::none_of(text.begin(), text.end(), [](char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }))
            << text;
    }
    EXPECT_EQ(systemErrorText(ELOOP), "слишком много символических ссылок подряд (или ссылка на саму себя)");
}

TEST(ExperimentFile, SavingKeepsTheFilesPermissions) {
    TempDir dir;
    const std::string path = dir.file("mode.motus2");
    Form f;
    ASSERT_TRUE(f.program.saveExperiment(path));
    struct stat st {};
    ASSERT_EQ(::stat(path.c_str(), &st), 0);
    // The mask can be read only by setting it, so it is set to 0 and put back at once. No file is
    // made in between.
    const mode_t mask = ::umask(0);
    ::umask(mask);
    // A new file gets the usual rights: with a mask of 022, 0666 becomes 0644. 07777 cuts off the
    // bits that hold the file's type.
    EXPECT_EQ(st.st_mode & 07777, 0666 & ~mask);
    // Rights a new file would not get with the common mask 022. The save puts a new file in place
    // of the old one, so they last only if they are carried over.
    ASSERT_EQ(::chmod(path.c_str(), 0640), 0);
    ASSERT_TRUE(f.program.saveExperiment(path));
    ASSERT_EQ(::stat(path.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 07777, 0640u);
    EXPECT_EQ(readFile(path), experimentText(f.win));
    EXPECT_EQ(dir.names(), std::vector<std::string>{"mode.motus2"});
}

// A lesson's lock comes back with the file, in the order the file names the
// open inputs; a name that is no input, or a lock other than 0 or 1, refuses
// the file.
TEST(ExperimentFile, ALessonComesBackWithItsOpenInputs) {
    const FormInputs in = defaultInputs(',');
    // The names are not in the table's order, and a field, a frame and a check are mixed: the list
    // has to keep the order it was given.
    const Lesson lesson{true, {Ctl::Text54, Ctl::Frame6, Ctl::Check16}, true};
    const std::string text = experimentText(in, {}, lesson);
    EXPECT_NE(text.find("\nLessonOpen = \"Text54 Frame6 Check16\"  #"), std::string::npos) << text;
    const ExperimentRead r = parseExperiment(text, ',');
    ASSERT_TRUE(r.inputs) << r.reason;
    EXPECT_EQ(r.lesson, lesson);
    // A lesson left at its defaults writes no line, so a plain experiment's file does not mention
    // lessons.
    EXPECT_EQ(experimentText(in), experimentText(in, {}, Lesson{}));
    EXPECT_EQ(experimentText(in).find("Lesson"), std::string::npos);
    // Command1 is a control but no input, the second list lacks its quotes, and a lock of 2 is
    // neither 0 nor 1.
    for (const char* bad : {"LessonOpen = \"Text54 Command1\"\n", "LessonOpen = Text54\n", "Lesson = 2\n"}) {
        const ExperimentRead b = parseExperiment(std::string("Motus2 experiment 1\n") + bad, ',');
        EXPECT_FALSE(b.inputs) << bad;
    }
}

// The family's range in the experiment file: read back to the last bit, a
// width beyond the numbers refused.
TEST(FamilyRange, SavedAsReadAndAnOverflowingWidthRefused) {
    const std::string head = std::string(kExperimentFormatName) + ' ' + std::to_string(kExperimentFormatVersion) + '\n';
    // Values that lose something when written with too few digits or rounded on the way: 17
    // digits, a fraction with no exact double, a very large one and the smallest above zero with a
    // minus.
    for (const double from : {1.2345678901234567, -300000.0, 0.1, 1e300, -5e-324, 123456789012345.67}) {
        PrinciplesSetup f;
        f.x4From = from;
        // For 1e300 the start lies far above this end, and the file still has to open: the range
        // may run downwards.
        f.x4To = 400000.5;
        const ExperimentRead r = parseExperiment(experimentText(defaultInputs('.'), f), '.');
        ASSERT_TRUE(r.inputs) << r.reason;
        EXPECT_EQ(r.principles.x4From, from);
        // Writing, reading and writing again gives the same bytes, so repeated saves do not let a
        // value drift.
        EXPECT_EQ(experimentText(*r.inputs, r.principles), experimentText(defaultInputs('.'), f));
    }
    const ExperimentRead kept = parseExperiment(head + "PrinciplesFrom = 1.2345678901234567\n", '.');
    ASSERT_TRUE(kept.inputs);
    EXPECT_NE(experimentText(*kept.inputs, kept.principles).find("PrinciplesFrom = 1.2345678901234567  #"),
              std::string::npos);
    // Each end is a valid number, but the width 1e308 - (-1e308) is 2e308, beyond the largest
    // double of about 1.8e308. This can be seen only with both values known, so the reason names
    // the difference and not one key.
    const ExperimentRead wide = parseExperiment(head + "PrinciplesFrom = -1e308\nPrinciplesTo = 1e308\n", '.');
    EXPECT_FALSE(wide.inputs);
    EXPECT_NE(wide.reason.find("3"), std::string::npos) << wide.reason;
    EXPECT_NE(wide.reason.find("PrinciplesTo - PrinciplesFrom"), std::string::npos) << wide.reason;
}

}  // namespace
}  // namespace motus
