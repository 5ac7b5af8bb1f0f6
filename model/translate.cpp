/*
 * Looks up texts through a replaceable translator function and fills their numbered places; with
 * no translator set, the source text itself is returned.
 */
#include "model/translate.h"

#include <atomic>

namespace motus {

namespace {
// Set before any window exists and read from the estimate's threads too.
std::atomic<TextTranslator> gTranslator{nullptr};
}  // namespace

void setTextTranslator(TextTranslator translator) { gTranslator.store(translator); }

std::string translated(const char* context, const char* source) {
    // Loaded once, so the pointer tested is the one called even if another thread replaces it.
    const TextTranslator t = gTranslator.load();
    return t ? t(context, source) : std::string(source);
}

std::string fill(std::string_view pattern, std::initializer_list<std::string_view> args) {
    std::string out;
    out.reserve(pattern.size() + 16 * args.size());
    for (std::size_t i = 0; i < pattern.size(); ++i) {
        const char c = pattern[i];
        // One digit is read, so "%12" is argument 1 followed by "2". A number without an argument
        // stays as written, and inserted text is not searched again.
        if (c == '%' && i + 1 < pattern.size() && pattern[i + 1] >= '1' && pattern[i + 1] <= '9') {
            const auto n = static_cast<std::size_t>(pattern[i + 1] - '1');
            if (n < args.size()) {
                out.append(*(args.begin() + n));
                ++i;
                continue;
            }
        }
        out.push_back(c);
    }
    return out;
}

}  // namespace motus
