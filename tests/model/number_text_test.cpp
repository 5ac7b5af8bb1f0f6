// Text to number and number to text as the window's fields use them.
#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <limits>
#include <cstring>
#include <random>

#include "model/number_text.h"

namespace motus {
namespace {

struct NumberCase {
    const char* text;
    ParseStatus status;
    double value;
};

// The status is compared for each row, the value for the accepted ones alone, so the 0 in the
// Overflow rows is only a filler.
TEST(ParseNumber, AcceptsDecimalNumbersWithEitherSeparator) {
    const NumberCase cases[] = {
        {"0,001", ParseStatus::Ok, 0.001},
        {"0.001", ParseStatus::Ok, 0.001},
        {"-5", ParseStatus::Ok, -5},
        {"+13,025", ParseStatus::Ok, 13.025},
        {"1E-21", ParseStatus::Ok, 1e-21},
        {"1e+20", ParseStatus::Ok, 1e20},
        {"2,5e3", ParseStatus::Ok, 2500},
        {",5", ParseStatus::Ok, 0.5},
        {"5,", ParseStatus::Ok, 5},
        {"-0", ParseStatus::Ok, 0},
        {"1E-400", ParseStatus::Ok, 0},   // underflow is no fault
        {"4,9E-324", ParseStatus::Ok, 4.9e-324},
        {"1E400", ParseStatus::Overflow, 0},
        {"-1,8E308", ParseStatus::Overflow, 0},
        {"1E99999999999999", ParseStatus::Overflow, 0},
    };
    for (const auto& c : cases) {
        const ParsedNumber p = parseNumber(c.text);
        EXPECT_EQ(p.status, c.status) << c.text;
        if (c.status == ParseStatus::Ok) {
            // The comparison is exact: the parser has to arrive at the same double as the compiler
            // does for the literal. As == takes -0.0 and 0.0 for equal, the row "-0" passes with
            // either sign.
            EXPECT_EQ(p.value, c.value) << c.text;
        }
    }
}

TEST(ParseNumber, RejectsEverythingElse) {
    // A bare strtod would take several of these, such as " 5", "inf", "nan" and "0x10", and would
    // stop quietly before the rest of "5 " or "12a". The whole text has to be one plain decimal
    // number, with ASCII digits and at most one separator.
    for (const char* t : {"", " ", "5 ", " 5", "abc", "inf", "-inf", "nan", "NaN", "infinity", "0x10",
                          "0x1p3", "1,000,5", "1.000,5", "1e", "1e+", "e5", "--5", "+-5", "5-", ",", ".",
                          "1 000", "1_000", "١", "5,0,0", "1E5,5", "12a"}) {
        EXPECT_EQ(parseNumber(t).status, ParseStatus::NotANumber) << '"' << t << '"';
    }
}

// The range applies to the rounded value, not to the typed one. 32767,5 goes to the even 32768 and
// overflows, while -32768,5 goes to the even -32768 and still fits; -32768,6 rounds to -32769 and
// does not.
TEST(ParseInt16, RoundsHalvesToEvenAndChecksTheRange) {
    const struct {
        const char* text;
        ParseStatus status;
        int value;
    } cases[] = {
        {"2,5", ParseStatus::Ok, 2},          {"3,5", ParseStatus::Ok, 4},
        {"-2,5", ParseStatus::Ok, -2},        {"0,49", ParseStatus::Ok, 0},
        {"32767", ParseStatus::Ok, 32767},    {"-32768", ParseStatus::Ok, -32768},
        {"32767,4", ParseStatus::Ok, 32767},  {"32767,5", ParseStatus::Overflow, 0},
        {"-32768,5", ParseStatus::Ok, -32768}, {"-32768,6", ParseStatus::Overflow, 0},
        {"40000", ParseStatus::Overflow, 0},  {"1E400", ParseStatus::Overflow, 0},
        {"x", ParseStatus::NotANumber, 0},
    };
    for (const auto& c : cases) {
        const ParsedInt p = parseInt16(c.text);
        EXPECT_EQ(p.status, c.status) << c.text;
        if (c.status == ParseStatus::Ok) {
            EXPECT_EQ(p.value, c.value) << c.text;
        }
    }
}

// Fifteen significant digits hide the binary remainder, so 0.1 + 0.2 gives 0,3. The rows also fix
// where the exponent form begins: 123456789012345 is written out but 1e15 is not, and 0,00001 is
// written out but 1.5e-7 is not. The exponent has at least two digits, and negative zero loses its
// sign.
TEST(NumberToText, ShortestFifteenDigitTextWithTheUsersSeparator) {
    const struct {
        double v;
        const char* comma;
    } cases[] = {
        {0, "0"},
        {-0.0, "0"},
        {1, "1"},
        {-5, "-5"},
        {0.001, "0,001"},
        {13.025, "13,025"},
        {6145503.5, "6145503,5"},
        {-8084278.2, "-8084278,2"},
        {1e-21, "1E-21"},
        {1.5e-7, "1,5E-07"},
        {0.00001, "0,00001"},
        {123456789012345.0, "123456789012345"},
        {1e15, "1E+15"},
        {2.0 / 3.0, "0,666666666666667"},
        {8.660254037502546, "8,66025403750255"},
        {1.7976931348623157e308, "1,79769313486231E+308"},  // the rounding up would overflow
        {1.797693134862315e308, "1,79769313486231E+308"},
        {1.797693134862314e308, "1,79769313486231E+308"},
        {-1.7976931348623157e308, "-1,79769313486231E+308"},
        {4.9e-324, "4,94065645841247E-324"},
        {0.1 + 0.2, "0,3"},
    };
    for (const auto& c : cases) EXPECT_EQ(numberToText(c.v, ','), c.comma) << c.v;
    EXPECT_EQ(numberToText(13.025, '.'), "13.025");
    EXPECT_EQ(numberToText(-1.5e-7, '.'), "-1.5E-07");
}

// Every text the program writes reads back to the number it denotes, that is,
// to the double nearest to the 15-digit rounding.
TEST(NumberToText, ReadsBackToTheNumberItDenotes) {
    // The doubles just below the largest one, whose rounding overflows, first.
    for (double v = DBL_MAX; v > 1.797693134862314e308; v = std::nextafter(v, 0.0)) {
        // Rounded to 15 digits the largest double would be 1.79769313486232E+308, which no double
        // can hold. The writer has to stay at ...231 for the text to be readable again.
        const ParsedNumber p = parseNumber(numberToText(v, ','));
        ASSERT_EQ(p.status, ParseStatus::Ok) << v;
        EXPECT_EQ(p.value, 1.79769313486231e308);
    }
    // The fixed seed makes a failure repeatable.
    std::mt19937_64 rng(20261218);
    std::uniform_int_distribution<std::uint64_t> bits;
    char buf[40];
    for (int i = 0; i < 200000; ++i) {
        double v;
        const std::uint64_t b = bits(rng);
        // Random bit patterns reach the whole range of exponents, including the subnormal numbers,
        // which evenly spread values would hardly touch.
        std::memcpy(&v, &b, sizeof v);
        // Patterns with all exponent bits set are infinities or NaN, which have no number text to
        // read back.
        if (!std::isfinite(v)) continue;
        for (char sep : {',', '.'}) {
            const std::string t = numberToText(v, sep);
            const ParsedNumber p = parseNumber(t);
            ASSERT_EQ(p.status, ParseStatus::Ok) << t;
            // One digit before the point and 14 after it make 15 significant digits, a reference
            // obtained without numberToText.
            std::snprintf(buf, sizeof buf, "%.14e", v);
            const double rounded = std::strtod(buf, nullptr);
            // Close to the largest double the reference itself rounds up to infinity. Those values
            // are left to the loop above; here only their status and the repeated text are
            // checked.
            if (std::isfinite(rounded)) {
                EXPECT_EQ(p.value, rounded) << t;
            }
            // Written again, the value gives the same text.
            EXPECT_EQ(numberToText(p.value, sep), t);
        }
    }
}

}  // namespace
}  // namespace motus
