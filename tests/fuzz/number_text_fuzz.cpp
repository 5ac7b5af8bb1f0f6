// The field conversions under arbitrary input.
//
// The input as a text: parseNumber and parseInt16 never crash, agree with each
// other (an integer field is a number rounded to nearest, halves to even, and
// range-checked) and with the C library's reading of the same text. The first
// eight bytes as a double: its text with either separator reads back to the
// value of its 15-digit rounding and formats again to the same text.
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>

#include "model/number_text.h"

namespace {

using motus::ParseStatus;

[[noreturn]] void fail(const char* what, std::string_view text, double a, double b) {
    std::fprintf(stderr, "%s: text \"%.*s\", %.17g against %.17g\n", what, static_cast<int>(text.size()),
                 text.data(), a, b);
    std::abort();
}

// What the C library reads from a text the program accepted, with a point.
double cLibraryValue(std::string_view text) {
    std::string s(text);
    for (char& c : s)
        if (c == ',') c = '.';
    return std::strtod(s.c_str(), nullptr);
}

void checkParsing(std::string_view text) {
    const motus::ParsedNumber n = motus::parseNumber(text);
    const motus::ParsedInt i = motus::parseInt16(text);
    if (n.status == ParseStatus::Ok) {
        if (!std::isfinite(n.value)) fail("a number that is not finite", text, n.value, 0);
        // Both round correctly, so they agree wherever the C library is
        // not in the subnormal range (where an underflow to 0 is intended).
        const double c = cLibraryValue(text);
        if ((std::isnormal(c) || c == 0) && c != n.value) fail("differs from strtod", text, n.value, c);
        const double r = std::nearbyint(n.value);
        if (r >= -32768.0 && r <= 32767.0) {
            if (i.status != ParseStatus::Ok || i.value != r) fail("integer differs", text, i.value, r);
        } else if (i.status != ParseStatus::Overflow) {
            fail("integer out of range accepted", text, i.value, r);
        }
    } else {
        if (i.status != n.status) fail("integer status differs", text, static_cast<double>(i.status),
                                       static_cast<double>(n.status));
        if (n.status == ParseStatus::Overflow && !std::isinf(cLibraryValue(text)))
            fail("overflow of a finite number", text, cLibraryValue(text), 0);
    }
}

void checkFormatting(double v, char sep) {
    char buf[64];
    const std::size_t len = motus::numberToText(v, sep, buf);
    const std::string_view text(buf, len);
    if (len >= 32) fail("text longer than the buffer promise", text, v, 0);
    for (char c : text)
        if (!((c >= '0' && c <= '9') || c == sep || c == 'E' || c == '+' || c == '-'))
            fail("unexpected character", text, v, 0);
    if (text != motus::numberToText(v, sep)) fail("the two forms differ", text, v, 0);

    // The value of the 15-digit rounding; just below the largest double that
    // rounding leaves the double range, and the text can only be the largest
    // 15-digit value inside it.
    char sci[64];
    std::snprintf(sci, sizeof sci, "%.14e", v);
    double rounded = std::strtod(sci, nullptr);
    if (std::isinf(rounded)) rounded = std::copysign(1.79769313486231e308, v);

    const motus::ParsedNumber back = motus::parseNumber(text);
    if (back.status != ParseStatus::Ok) fail("own text does not read back", text, v, rounded);
    if (back.value != rounded) fail("reads back to another value", text, back.value, rounded);
    char again[64];
    const std::size_t len2 = motus::numberToText(back.value, sep, again);
    if (text != std::string_view(again, len2)) fail("formats differently", std::string_view(again, len2), back.value, v);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    checkParsing(std::string_view(reinterpret_cast<const char*>(data), size));
    if (size >= sizeof(double)) {
        double v;
        std::memcpy(&v, data, sizeof v);
        if (std::isfinite(v)) {
            checkFormatting(v, ',');
            checkFormatting(v, '.');
        }
    }
    return 0;
}
