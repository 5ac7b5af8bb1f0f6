/*
 * Steps through byte strings one UTF-8 sequence at a time. utf8Length alone judges validity; the
 * loops of the other functions advance by its answer, or by one byte when it is 0, so that they
 * end on malformed input too.
 */
#include "files/utf8.h"

namespace motus {

std::size_t utf8Length(std::string_view s, std::size_t i) {
    const auto byte = [&](std::size_t k) { return static_cast<unsigned char>(s[k]); };
    const unsigned char b = byte(i);
    if (b < 0x80) return 1;
    std::size_t n;
    // The narrower bounds hold for the second byte alone: E0 9F BF would be overlong, so after E0
    // it must be at least A0.
    unsigned char lo = 0x80, hi = 0xBF;
    if (b >= 0xC2 && b <= 0xDF) {
        n = 2;
    } else if (b >= 0xE0 && b <= 0xEF) {
        n = 3;
        if (b == 0xE0) lo = 0xA0;
        if (b == 0xED) hi = 0x9F;
    } else if (b >= 0xF0 && b <= 0xF4) {
        n = 4;
        if (b == 0xF0) lo = 0x90;
        if (b == 0xF4) hi = 0x8F;
    } else {
        return 0;
    }
    // Checked before the later bytes are read, so a sequence cut off at the end is invalid.
    if (i + n > s.size()) return 0;
    if (byte(i + 1) < lo || byte(i + 1) > hi) return 0;
    for (std::size_t k = 2; k < n; ++k)
        if (byte(i + k) < 0x80 || byte(i + k) > 0xBF) return 0;
    return n;
}

std::string validUtf8(std::string_view s) {
    std::string out;
    out.reserve(s.size());
    for (std::size_t i = 0; i < s.size();) {
        const std::size_t n = utf8Length(s, i);
        if (n == 0) {
            out += kReplacementCharacter;
            ++i;
        } else {
            out.append(s.substr(i, n));
            i += n;
        }
    }
    return out;
}

std::size_t utf16Length(std::string_view s) {
    std::size_t units = 0;
    for (std::size_t i = 0; i < s.size();) {
        const std::size_t n = utf8Length(s, i);
        units += n == 4 ? 2 : 1;
        i += n == 0 ? 1 : n;
    }
    return units;
}

std::string shortened(std::string_view s, std::size_t maxChars) {
    std::size_t i = 0;
    for (std::size_t chars = 0; i < s.size(); ++chars) {
        // Tested only while text remains: with maxChars 3, "abc" comes back whole, "abcd" as
        // "abc…".
        if (chars == maxChars) return std::string(s.substr(0, i)) + "…";
        const std::size_t n = utf8Length(s, i);
        i += n == 0 ? 1 : n;
    }
    return std::string(s);
}

}  // namespace motus
