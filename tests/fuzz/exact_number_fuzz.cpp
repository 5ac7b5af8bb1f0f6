// The run series' number writer over every bit pattern of a double: the
// text reads back to the same double (the sign of zero included), has at
// most 17 significant digits and no trailing zero after the decimal mark,
// stays within its 32 characters and writes nowhere past its 48, and with
// the decimal comma differs only in that mark.
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <string_view>

#include "ui/core/run_record.h"

namespace {

[[noreturn]] void fail(const char* what, double v, std::string_view text) {
    std::fprintf(stderr, "%s: %.17g (%a), text \"%.*s\"\n", what, v, v, static_cast<int>(text.size()), text.data());
    std::abort();
}

std::string written(double v, char mark) {
    // Exactly the 48 bytes the writer may touch, so that the address
    // sanitizer sees a write past them.
    const auto buf = std::make_unique<char[]>(48);
    char* const end = motus::writeExactNumber(buf.get(), v, mark);
    if (end < buf.get() || end > buf.get() + 32) fail("a text longer than 32 characters", v, "");
    return std::string(buf.get(), static_cast<std::size_t>(end - buf.get()));
}

void check(double v) {
    const std::string text = written(v, '.');
    if (text.empty()) fail("no text", v, text);
    char* end = nullptr;
    const double back = std::strtod(text.c_str(), &end);
    if (end != text.c_str() + text.size()) fail("a text the C library does not read whole", v, text);
    if (std::isnan(v) ? !std::isnan(back) : std::memcmp(&back, &v, sizeof v) != 0)
        fail("a text that does not read back to the same double", v, text);

    if (std::isfinite(v)) {
        const auto exponent = text.find_first_of("eE");
        const std::string_view mantissa = std::string_view(text).substr(0, exponent);
        int digits = 0;
        bool leading = true;
        for (char c : mantissa) {
            if (c < '0' || c > '9') continue;
            if (c != '0') leading = false;
            if (!leading) ++digits;
        }
        if (digits > 17) fail("more than 17 significant digits", v, text);
        if (mantissa.find('.') != std::string_view::npos && (mantissa.back() == '0' || mantissa.back() == '.'))
            fail("a trailing zero or mark", v, text);
    }

    std::string comma = text;
    for (char& c : comma)
        if (c == '.') c = ',';
    if (written(v, ',') != comma) fail("the decimal comma changes more than the mark", v, written(v, ','));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // Each eight bytes are one double, as they lie in memory.
    for (std::size_t i = 0; i + sizeof(double) <= size; i += sizeof(double)) {
        double v;
        std::memcpy(&v, data + i, sizeof v);
        check(v);
    }
    return 0;
}
