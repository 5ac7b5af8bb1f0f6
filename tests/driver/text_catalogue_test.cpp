// The batch command line's English texts: the translation file's reader
// (escapes, the messages a lookup cannot use, malformed files), the table
// compiled in against the file it was made from, and the batch verbs
// speaking English throughout while a scenario keeps the Russian texts.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <sstream>

#include "tests/temp_dir.h"
#include "driver/batch.h"
#include "driver/text_catalogue.h"
#include "driver/ts_reader.h"
#include "files/experiment_file.h"
#include "model/messages.h"
#include "model/translate.h"

namespace motus::batch {
namespace {

// Puts the given contexts inside the declaration, the DOCTYPE and the <TS> root of a translation
// file, so that a test spells out only its messages. The malformed cases do without it: they need
// the root and the line numbers in their own hands.
std::string ts(const std::string& contexts) {
    return "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<!DOCTYPE TS>\n"
           "<TS version=\"2.1\" language=\"en\" sourcelanguage=\"ru\">\n" +
           contexts + "</TS>\n";
}

// For well-formed input only: readTs reports through error, and a text left there fails the test.
// It is an EXPECT because gtest's ASSERT macros cannot be used in a function that returns a value.
std::vector<TsText> read(const std::string& xml) {
    std::string error;
    std::vector<TsText> texts = readTs(xml, error);
    EXPECT_EQ(error, "");
    return texts;
}

// A table over the reader's texts, as the generated one is.
std::vector<CatalogueText> tableOf(const std::vector<TsText>& texts) {
    std::vector<CatalogueText> table;
    // The table holds pointers into the strings of texts, not copies, so texts must outlive the
    // table and stay unchanged.
    for (const TsText& t : texts) table.push_back({t.context.c_str(), t.source.c_str(), t.translation.c_str()});
    return table;
}

// Whether a text holds a Cyrillic letter (U+0400 ... U+04FF).
bool cyrillic(const std::string& s) {
    return std::any_of(s.begin(), s.end(), [](char c) {
        // In UTF-8 these letters start with a byte 0xD0 to 0xD3, and continuation bytes end at
        // 0xBF, so single bytes decide: Ж is D0 96 and matches, « is C2 AB and does not. Without
        // the cast a signed char would be negative and match nothing.
        const auto b = static_cast<unsigned char>(c);
        return b >= 0xD0 && b <= 0xD3;
    });
}

TEST(TsReader, DecodesEscapesAndKeepsOnlyWhatALookupCanGive) {
    // Nine messages go in. The reader must drop the empty translation, the vanished one, the one
    // with a <comment>, the plural forms and the second of a repeated pair. "unfinished" alone
    // drops nothing: the text with "line" is kept. The bytes "xd" and "13" are both a carriage
    // return, and the line break after each belongs to the text.
    const std::vector<TsText> texts = read(ts(R"(<context>
    <name>Files</name>
    <!-- a comment <message> -->
    <message>
        <source>&lt;Xn&gt; &amp; &quot;Xk&quot; &apos;R2&apos; &#1078;&#x416;</source>
        <translation>&lt;Xn&gt; &amp; "Xk" 'R2' жЖ</translation>
    </message>
    <message>
        <source>строка<byte value="xd"/>
вторая</source>
        <translation type="unfinished">line<byte value="13"/>
second</translation>
    </message>
    <message>
        <source>не переведено</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>пропало</source>
        <translation type="vanished">gone</translation>
    </message>
    <message>
        <source>двусмысленно</source>
        <comment>a menu</comment>
        <translation>ambiguous</translation>
    </message>
    <message numerus="yes">
        <source>%n шагов</source>
        <translation><numerusform>%n step</numerusform><numerusform>%n steps</numerusform></translation>
    </message>
    <message>
        <source><![CDATA[a <b>]]></source>
        <translation>c</translation>
    </message>
</context>
<context>
    <name>Accuracy</name>
    <message>
        <source>строка</source>
        <translation>first</translation>
    </message>
    <message>
        <source>строка</source>
        <translation>twice</translation>
    </message>
</context>
)"));
    ASSERT_EQ(texts.size(), 4u);
    // Sorted by context, then source, bytewise; a pair given twice once.
    EXPECT_EQ(texts[0].context, "Accuracy");
    // The pair stands twice in the file, and the first translation wins over "twice".
    EXPECT_EQ(texts[0].translation, "first");
    // Within Files the order is by first byte: '<' is 3C, 'a' is 61, 'с' starts with D1. The CDATA
    // text therefore comes before "строка", which the file gives earlier.
    EXPECT_EQ(texts[1].source, "<Xn> & \"Xk\" 'R2' жЖ");
    EXPECT_EQ(texts[1].translation, "<Xn> & \"Xk\" 'R2' жЖ");
    EXPECT_EQ(texts[2].source, "a <b>");
    EXPECT_EQ(texts[3].source, "строка\r\nвторая");
    EXPECT_EQ(texts[3].translation, "line\r\nsecond");

    const std::vector<CatalogueText> table = tableOf(texts);
    EXPECT_STREQ(findText(table, "Files", "строка\r\nвторая"), "line\r\nsecond");
    EXPECT_STREQ(findText(table, "Accuracy", "строка"), "first");
    // Untranslated, dropped, in another context or unknown: no translation,
    // so the source is shown.
    for (const char* source : {"не переведено", "пропало", "двусмысленно", "%n шагов", "строка", "нет такого"})
        EXPECT_EQ(findText(table, "Files", source), nullptr) << source;
    EXPECT_EQ(findText({}, "Files", "строка"), nullptr);
    // A miss gives back the source itself here, where findText gives null.
    EXPECT_EQ(englishText("Files", "нет такого текста"), "нет такого текста");
}

TEST(TsReader, RefusesAMalformedFileNamingTheLine) {
    struct Case {
        const char* xml;
        const char* error;
    };
    const Case cases[] = {
        {"<TS>\n<context><name>A</name>\n<message><source>a</source></context></TS>", "line 3: </context> closes <message>"},
        {"<TS>\n<context><name>A &nbsp;</name></context></TS>", "line 2: unknown reference &nbsp;"},
        {"<TS><context><name>A &amp</name></context></TS>", "an '&' without its ';'"},
        {"<TS><context>\n<message><source>a<byte value=\"q\"/></source></message></context></TS>", "line 2: a <byte>"},
        {"<TS><context><message><source>a<b>c</b></source></message></context></TS>", "<b> inside <source>"},
        {"<TS><context>", "the file ends inside <context>"},
        {"<TS><!-- cut", "unterminated comment"},
        {"<TS a=1></TS>", "without quotes"},
        {"<html></html>", "not <TS>"},
        {"", "no <TS> element"},
    };
    for (const Case& c : cases) {
        std::string error;
        // Nothing may come back beside the error, not even messages read before the bad spot.
        EXPECT_TRUE(readTs(c.xml, error).empty()) << c.xml;
        EXPECT_NE(error.find(c.error), std::string::npos) << c.xml << "\n" << error;
    }
}

TEST(TsReader, WritesLiteralsTheCompilerReadsBack) {
    // The table compiled into the program against the file it was made from:
    // every byte of every text as the reader decoded it.
    std::string error;
    const std::vector<TsText> texts = readTs(readFile(MOTUS_TS_EN), error);
    ASSERT_EQ(error, "");
    const std::span<const CatalogueText> table = englishCatalogue();
    // The loop indexes the table by the size of texts, so a shorter table has to stop the test
    // here.
    ASSERT_EQ(table.size(), texts.size());
    ASSERT_GT(texts.size(), 100u);
    for (std::size_t i = 0; i < texts.size(); ++i) {
        EXPECT_EQ(table[i].context, texts[i].context) << i;
        EXPECT_EQ(table[i].source, texts[i].source) << i;
        EXPECT_EQ(table[i].translation, texts[i].translation) << i;
        if (i > 0) {
            // Strictly ascending by context, then by source, which also rules out a pair given
            // twice.
            const int c = std::strcmp(table[i - 1].context, table[i].context);
            EXPECT_TRUE(c < 0 || (c == 0 && std::strcmp(table[i - 1].source, table[i].source) < 0)) << i;
        }
    }
    EXPECT_EQ(englishText("Messages", msg::kStartNotLeftOfEnd), "Xn must always be less than Xk");
    // Ж is D0 96, in octal 320 226. An octal escape ends after three digits, so "\2261" reads back
    // as the byte 226 and the digit 1, while a hexadecimal escape would swallow the digit. The
    // input literal is split before "1" for that reason.
    const std::string source = catalogueSource({{"C", "\"?\\\n\xD0\x96" "1", "x"}});
    EXPECT_NE(source.find(R"("\"\?\\\012\320\2261")"), std::string::npos) << source;
}

struct Said {
    int status;
    std::string out, err;
};

// Runs the command line inside the test process, with string streams for its two outputs. args
// begins with the verb; the program's name is passed apart and opens the messages.
Said batch(const std::vector<std::string>& args) {
    std::ostringstream out, err;
    const int status = batchMain("motus2-sim", args, out, err);
    return {status, out.str(), err.str()};
}

TEST(BatchLanguage, EveryLineOfTheVerbsIsEnglish) {
    TempDir dir;
    const std::string preset = MOTUS_DRIVER_FILES "/preset.motus2";
    writeFile(dir.file("bad.motus2"), std::string(kExperimentFormatName) + " 1\nText9 = -1,5\n");
    writeFile(dir.file("csv.motus2"), "a;b\n1;2\n");
    struct Case {
        std::vector<std::string> args;
        int status;
        std::string err;  // the whole of standard error
    };
    // Two statuses are told apart: kExitBad for a setting or a file refused before a run,
    // kExitRunFailed for a run that stops with an error and for a merge of something that is no
    // result file.
    const Case cases[] = {
        {{"run", preset, "--set", "Text7=1,5"},
         kExitBad,
         "motus2-sim run: --set Text7: the value \"1,5\" of the field Text7 is no number; a text is written in quotes\n"},
        {{"run", dir.file("bad.motus2")},
         kExitBad,
         "motus2-sim run: Could not open the file \"" + dir.file("bad.motus2") +
             "\": line 2: the value \"-1,5\" of the field Text9 is no number; a text is written in quotes\n"},
        {{"run", dir.file("csv.motus2")},
         kExitBad,
         "motus2-sim run: Could not open the file \"" + dir.file("csv.motus2") +
             "\": this is not a Motus2 experiment file\n"},
        {{"run", preset, "--set", "Text9=7000000"},
         kExitRunFailed,
         "motus2-sim run: " + preset + ": the run failed: Xn must always be less than Xk\n"},
        {{"run", preset, "--max-steps", "10"},
         kExitRunFailed,
         "motus2-sim run: " + preset + ": the run failed: The limit of 10 steps was reached\n"},
        {{"run", preset, "--set", "Check16=0"},
         kExitBad,
         "motus2-sim run: Check16 = 0: the run would not end; tick \"to Xk, Yk, R2\" (--set Check16=1) or give "
         "--max-steps N\n"},
        {{"grid", preset, "Text7=1,5:2:2"}, kExitBad, ""},
        {{"grid", dir.file("bad.motus2"), "Text7=1:2:2", "--run", "--out-dir", dir.path()}, kExitBad, ""},
        {{"merge", dir.file("bad.motus2")}, kExitRunFailed, ""},
    };
    for (const Case& c : cases) {
        const Said s = batch(c.args);
        EXPECT_EQ(s.status, c.status) << c.args[1] << "\n" << s.err;
        // An empty err means that only the status and the language of the case are checked.
        if (!c.err.empty()) {
            EXPECT_EQ(s.err, c.err);
        }
        EXPECT_FALSE(cyrillic(s.err)) << s.err;
        EXPECT_FALSE(cyrillic(s.out)) << s.out;
    }
    // The result file's status column holds the same English reason.
    const std::string file = dir.file("r.csv");
    // A failed run still writes its row to the --out file. The commas on both sides of the reason
    // show that it fills a cell of its own, without quotes.
    EXPECT_EQ(batch({"run", preset, "--set", "Text9=7000000", "--out", file}).status, kExitRunFailed);
    EXPECT_NE(readFile(file).find(",Xn must always be less than Xk,"), std::string::npos);
    EXPECT_FALSE(cyrillic(readFile(file)));
    const Said help = batch({"--help"});
    EXPECT_FALSE(cyrillic(help.out)) << help.out;

    // Outside the batch verbs the core speaks Russian again, as a scenario
    // and the library's own callers expect.
    EXPECT_EQ(translated("Messages", msg::kStartNotLeftOfEnd), msg::kStartNotLeftOfEnd);
}

}  // namespace
}  // namespace motus::batch
