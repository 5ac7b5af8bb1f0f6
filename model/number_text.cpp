#include "number_text.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstring>

#include "fault.h"

namespace motus {

namespace {

bool isDigit(char c) { return c >= '0' && c <= '9'; }

}  // namespace

ParsedNumber parseNumber(std::string_view text) {
    // Validate the grammar first: from_chars alone would take "inf", "nan"
    // and stop early on trailing text.
    constexpr std::size_t kMax = 400;
    if (text.empty() || text.size() > kMax) return {ParseStatus::NotANumber, 0};
    char buf[kMax + 1];
    std::size_t n = 0, i = 0;
    const std::size_t len = text.size();
    bool negative = false;
    if (text[i] == '+' || text[i] == '-') {
        negative = text[i] == '-';
        if (negative) buf[n++] = '-';  // from_chars takes no plus sign
        ++i;
    }
    std::size_t intDigits = 0, fracDigits = 0;
    // Decimal position of the first non-zero digit: digits before the point
    // count up from 0, digits after it count down from -1.
    long firstNonZero = 0;
    bool seenNonZero = false;
    while (i < len && isDigit(text[i])) {
        if (!seenNonZero && text[i] != '0') {
            seenNonZero = true;
            firstNonZero = 0;
        } else if (seenNonZero) {
            ++firstNonZero;
        }
        buf[n++] = text[i++];
        ++intDigits;
    }
    if (i < len && (text[i] == ',' || text[i] == '.')) {
        buf[n++] = '.';
        ++i;
        long pos = -1;
        while (i < len && isDigit(text[i])) {
            if (!seenNonZero && text[i] != '0') {
                seenNonZero = true;
                firstNonZero = pos;
            }
            --pos;
            buf[n++] = text[i++];
            ++fracDigits;
        }
    }
    if (intDigits + fracDigits == 0) return {ParseStatus::NotANumber, 0};
    long exponent = 0;
    if (i < len && (text[i] == 'e' || text[i] == 'E')) {
        buf[n++] = 'e';
        ++i;
        bool expNegative = false;
        if (i < len && (text[i] == '+' || text[i] == '-')) {
            expNegative = text[i] == '-';
            buf[n++] = text[i++];
        }
        std::size_t expDigits = 0;
        while (i < len && isDigit(text[i])) {
            if (exponent < 100000) exponent = exponent * 10 + (text[i] - '0');
            buf[n++] = text[i++];
            ++expDigits;
        }
        if (expDigits == 0) return {ParseStatus::NotANumber, 0};
        if (expNegative) exponent = -exponent;
    }
    if (i != len) return {ParseStatus::NotANumber, 0};

    double v = 0;
    const auto r = std::from_chars(buf, buf + n, v, std::chars_format::general);
    if (r.ptr != buf + n) return {ParseStatus::NotANumber, 0};
    if (r.ec == std::errc::result_out_of_range) {
        // Below the smallest denormal the value underflows to zero, which is
        // no fault; beyond the largest double it is an overflow.
        if (seenNonZero && firstNonZero + exponent < 0) return {ParseStatus::Ok, negative ? -0.0 : 0.0};
        return {ParseStatus::Overflow, 0};
    }
    if (r.ec != std::errc{}) return {ParseStatus::NotANumber, 0};
    return {ParseStatus::Ok, v};
}

ParsedInt parseInt16(std::string_view text) {
    const ParsedNumber p = parseNumber(text);
    if (p.status != ParseStatus::Ok) return {p.status, 0};
    const double r = std::nearbyint(p.value);  // the default mode rounds halves to even
    if (!(r >= -32768.0 && r <= 32767.0)) return {ParseStatus::Overflow, 0};
    return {ParseStatus::Ok, static_cast<int16>(r)};
}

double toNumber(std::string_view text) {
    const ParsedNumber p = parseNumber(text);
    if (p.status != ParseStatus::Ok) throw CalcFault{};
    return p.value;
}

int16 toInt16(std::string_view text) {
    const ParsedInt p = parseInt16(text);
    if (p.status != ParseStatus::Ok) throw CalcFault{};
    return p.value;
}

std::size_t numberToText(double v, char sep, char* out) {
    if (v == 0 || !std::isfinite(v)) {
        // Non-finite values are never stored (every result is checked); show
        // them plainly rather than as garbage should one slip through.
        if (std::isnan(v)) return std::strlen(std::strcpy(out, "NaN"));
        if (std::isinf(v)) return std::strlen(std::strcpy(out, v > 0 ? "Inf" : "-Inf"));
        out[0] = '0';
        return 1;
    }
    // 15 significant digits, correctly rounded: d.dddddddddddddde±X...
    char sci[40];
    const auto r = std::to_chars(sci, sci + sizeof sci, v, std::chars_format::scientific, 14);
    const char* p = sci;
    const bool negative = *p == '-';
    if (negative) ++p;
    char digits[16];
    int nd = 0;
    for (; p < r.ptr && *p != 'e'; ++p)
        if (isDigit(*p)) digits[nd++] = *p;
    int e = 0;
    std::from_chars(p + 1 + (p[1] == '+' ? 1 : 0), r.ptr, e);
    // Just below the largest double the 15-digit rounding lies beyond it and
    // would read back as an overflow: take the largest 15-digit text within.
    if (e == 308 && std::string_view(digits, 15) > "179769313486231") std::memcpy(digits, "179769313486231", 15);
    while (nd > 1 && digits[nd - 1] == '0') --nd;

    std::size_t n = 0;
    if (negative) out[n++] = '-';
    if (e >= -5 && e < 15) {
        if (e >= 0) {
            for (int d = 0; d <= e; ++d) out[n++] = d < nd ? digits[d] : '0';
            if (nd > e + 1) {
                out[n++] = sep;
                for (int d = e + 1; d < nd; ++d) out[n++] = digits[d];
            }
        } else {
            out[n++] = '0';
            out[n++] = sep;
            for (int z = 0; z < -e - 1; ++z) out[n++] = '0';
            for (int d = 0; d < nd; ++d) out[n++] = digits[d];
        }
    } else {
        out[n++] = digits[0];
        if (nd > 1) {
            out[n++] = sep;
            for (int d = 1; d < nd; ++d) out[n++] = digits[d];
        }
        out[n++] = 'E';
        out[n++] = e < 0 ? '-' : '+';
        const int a = e < 0 ? -e : e;
        if (a < 10) out[n++] = '0';
        const auto er = std::to_chars(out + n, out + n + 4, a);
        n = static_cast<std::size_t>(er.ptr - out);
    }
    out[n] = '\0';
    return n;
}

std::string numberToText(double v, char sep) {
    char buf[40];
    const std::size_t n = numberToText(v, sep, buf);
    return std::string(buf, n);
}

std::string exactText(double v, char separator) {
    char buf[40];
    const auto r = std::to_chars(buf, buf + sizeof buf, v);
    std::string t(buf, r.ptr);
    std::replace(t.begin(), t.end(), '.', separator);
    return t;
}

std::string number17(double v, char mark) {
    char buf[40];
    const auto r = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::general, 17);
    std::string t(buf, r.ptr);
    std::replace(t.begin(), t.end(), '.', mark);
    return t;
}

}  // namespace motus
