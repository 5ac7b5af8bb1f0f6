// Text to number and number to text, as the window's fields use them.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "state.h"

namespace motus {

enum class ParseStatus { Ok, NotANumber, Overflow };

struct ParsedNumber {
    ParseStatus status;
    double value;
};

// The whole text as a decimal number: optional sign, digits with at most one
// decimal separator (comma or point, since no digit grouping is accepted),
// optional exponent. Anything else, the empty text included, is no number.
// A magnitude beyond the double range is an overflow; an underflow gives 0.
ParsedNumber parseNumber(std::string_view text);

// A number rounded to the nearest integer, halves to even; outside
// -32768 ... 32767 an overflow.
struct ParsedInt {
    ParseStatus status;
    int16 value;
};
ParsedInt parseInt16(std::string_view text);

// Throwing forms for the procedures: a failure is a CalcFault.
double toNumber(std::string_view text);
int16 toInt16(std::string_view text);

// At most 15 significant digits, the shortest such text, with the given decimal
// separator; exponent form ("1E-21", "1,5E+20") for magnitudes below 1E-5 and
// from 1E+15 on.
std::string numberToText(double v, char decimalSeparator);

// Writes into buf (at least 32 chars), returns the length.
std::size_t numberToText(double v, char decimalSeparator, char* buf);

// The shortest text that reads back to v exactly, with the separator:
// "0,1", "1e-05", "3600.6499988709111".
std::string exactText(double v, char separator);

// A number with 17 significant digits, which read back to it exactly, with
// this decimal mark: "1.7754699208619131e+11".
std::string number17(double v, char mark);
// The same with a decimal point, as the driver prints its numbers.
inline std::string point17(double v) { return number17(v, '.'); }

}  // namespace motus
