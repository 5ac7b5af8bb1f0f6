// The batch's result file written: the CSV's plain form with its numbers
// kept and its texts safe, the JSON object with numbers bare and valid text.
#include <gtest/gtest.h>

#include <string>

#include "files/batch_table.h"

namespace motus::batch {
namespace {

TEST(BatchTable, JsonHasTheSameNamesNumbersBareAndValidText) {
    ResultRow row;
    row.names = {"a", "b", "c", "d"};
    row.cells = {{"1.5e+20", true}, {"", true}, {"x\"\\\x01\xC3\xA9\xFF", false}, {"inf", true}};
    EXPECT_EQ(jsonText(row), "{\n  \"a\": 1.5e+20,\n  \"b\": null,\n  \"c\": \"x\\\"\\\\\\u0001\xC3\xA9\\u00ff\",\n"
                             "  \"d\": \"inf\"\n}\n");
}

TEST(BatchTable, CsvKeepsNumbersAndMakesFormulasAndBadBytesSafeText) {
    ResultRow row;
    row.names = {"n", "typed", "formula", "plus", "bytes"};
    row.cells = {{"-1.5", true}, {"-5", false}, {"=HYPERLINK(\"x\")", false}, {"+SUM(A1)", false}, {"a\xFF", false}};
    EXPECT_EQ(csvText(row), "n,typed,formula,plus,bytes\n-1.5,-5,\"'=HYPERLINK(\"\"x\"\")\",'+SUM(A1),a\xEF\xBF\xBD\n");
}

}  // namespace
}  // namespace motus::batch
