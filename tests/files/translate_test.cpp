// The core's texts in another language: the patterns' numbers land where the
// translation puts them, and with no translator the Russian is unchanged.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "files/experiment_file.h"
#include "files/file_write.h"
#include "model/translate.h"

namespace motus {
namespace {

TEST(Fill, PutsEachArgumentWhereItsNumberStands) {
    struct Case {
        const char* pattern;
        std::string expected;
    };
    const Case cases[] = {
        {"строка %1: %2", "строка 7: нет значения"},
        {"%2 — line %1", "нет значения — line 7"},
        {"%1%1", "77"},
        {"50 % от %1", "50 % от 7"},  // a per cent sign that is no argument
        {"%3 and %0", "%3 and %0"},   // no such argument: left as written
        {"end %", "end %"},
    };
    for (const Case& c : cases) EXPECT_EQ(fill(c.pattern, {"7", "нет значения"}), c.expected) << c.pattern;
}

// A translator that knows two texts, as a catalogue would.
std::string fakeEnglish(const char* context, const char* source) {
    if (std::strcmp(context, "Files") == 0 && std::strcmp(source, "строка %1: %2") == 0) return "%2 (line %1)";
    if (std::strcmp(context, "Files") == 0 && std::strcmp(source, "нет значения") == 0) return "no value";
    return source;
}

TEST(Translated, ComposedMessagesFollowTheTranslatorAndStayRussianWithout) {
    const std::string russian = lineReason(3, kReasonNoValue);
    EXPECT_EQ(russian, "строка 3: нет значения");
    setTextTranslator(&fakeEnglish);
    EXPECT_EQ(lineReason(3, kReasonNoValue), "no value (line 3)");
    // A text the catalogue lacks comes through as it is.
    EXPECT_EQ(reasonText("что-то иное"), "что-то иное");
    setTextTranslator(nullptr);
    EXPECT_EQ(lineReason(3, kReasonNoValue), russian);
}

}  // namespace
}  // namespace motus
