// The start button over arbitrary texts in the input fields and arbitrary
// selections, on the headless window: no crash, no hang, only the program's
// own messages, and a run only when the run start's checks passed.
#include <fuzzer/FuzzedDataProvider.h>

#include <array>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "headless/headless_window.h"
#include "headless/recording_surface.h"
#include "model/messages.h"
#include "model/number_text.h"
#include "program/program.h"

namespace {

using motus::Ctl;
using motus::CtlKind;

// Event processings after which the run is ended.
constexpr unsigned long long kEventLimit = 200;

namespace msg = motus::msg;
constexpr std::string_view kRunStartMessages[] = {msg::kBadInput, msg::kFlatBelowSource, msg::kStartNotLeftOfEnd,
                                                  msg::kConstBelowSource, msg::kSecondSourceLaw};
// The guide geometry's, which do not end the run start; the run loop's; the
// plots'.
constexpr std::string_view kOtherMessages[] = {msg::kIncreaseR4, msg::kCentreOnBisector, msg::kSolveError,
                                               msg::kIncreaseScale, msg::kScaleMismatch};

// The fields the run start reads, with whether each is a 16-bit integer.
struct Input {
    Ctl field;
    bool integer;
};
constexpr Input kRunStartInputs[] = {
    {Ctl::Text21, true},  {Ctl::Text22, true},  {Ctl::Text23, true},  {Ctl::Text1, false},
    {Ctl::Text2, false},  {Ctl::Text11, false}, {Ctl::Text12, false}, {Ctl::Text13, false},
    {Ctl::Text4, false},  {Ctl::Text5, false},  {Ctl::Text24, false}, {Ctl::Text7, false},
    {Ctl::Text8, false},  {Ctl::Text17, false}, {Ctl::Text9, false},  {Ctl::Text10, false},
    {Ctl::Text19, false}, {Ctl::Text20, false}, {Ctl::Text26, false}, {Ctl::Text27, false},
    {Ctl::Text16, false}, {Ctl::Text18, false}, {Ctl::Text54, false}, {Ctl::Text28, true},
    {Ctl::Text29, false}, {Ctl::Text3, false},  {Ctl::Text51, false},
};

bool isRunStartMessage(std::string_view m) {
    for (std::string_view k : kRunStartMessages)
        if (m == k) return true;
    return false;
}

bool isOwnMessage(std::string_view m) {
    if (isRunStartMessage(m)) return true;
    for (std::string_view k : kOtherMessages)
        if (m == k) return true;
    return false;
}


// A text for a field: the default, arbitrary bytes, a number in the program's
// own format, or a small decimal.
std::string fieldText(FuzzedDataProvider& in, char sep, const std::string& current) {
    switch (in.ConsumeIntegralInRange<int>(0, 3)) {
        case 0:
            return current;
        case 1:
            return in.ConsumeRandomLengthString(24);
        case 2:
            return motus::numberToText(in.ConsumeFloatingPoint<double>(), sep);
        default: {
            std::string t = std::to_string(in.ConsumeIntegralInRange<int>(-2000, 2000));
            const int decimals = in.ConsumeIntegralInRange<int>(0, 3);
            if (decimals > 0 && t.size() > static_cast<std::size_t>(decimals))
                t.insert(t.size() - static_cast<std::size_t>(decimals), 1, sep);
            return t;
        }
    }
}

[[noreturn]] void fail(const char* what, const motus::HeadlessWindow& w) {
    std::fprintf(stderr, "%s; events %llu; messages:\n", what, w.eventCount());
    for (const std::string& m : w.messages()) std::fprintf(stderr, "  \"%s\"\n", m.c_str());
    std::abort();
}

// Whether every field the run start reads converts, as the run start reads it.
bool inputsConvert(motus::HeadlessWindow& w) {
    for (const Input& in : kRunStartInputs) {
        if (in.field == Ctl::Text17 && !w.checked(Ctl::Check1)) continue;
        const std::string t = w.text(in.field);
        if (in.integer) {
            if (motus::parseInt16(t).status != motus::ParseStatus::Ok) return false;
            continue;
        }
        const motus::ParsedNumber n = motus::parseNumber(t);
        if (n.status != motus::ParseStatus::Ok) return false;
        if ((in.field == Ctl::Text29 || in.field == Ctl::Text3) && !std::isfinite(1 / n.value)) return false;
    }
    return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    FuzzedDataProvider in(data, size);
    const char sep = in.ConsumeBool() ? '.' : ',';
    motus::HeadlessWindow w(sep);
    motus::RecordingSurface picture1(motus::RecordingSurface::Keep::CountOnly),
        picture2(motus::RecordingSurface::Keep::CountOnly);
    motus::Program program(w, picture1, picture2);
    program.load();

    for (const motus::ControlInfo& c : motus::kControls) {
        if (c.kind == CtlKind::Check) {
            w.setChecked(c.id, in.ConsumeBool() ? 1 : 0);
        } else if (c.kind == CtlKind::Frame) {
            std::vector<Ctl> options;
            for (const motus::ControlInfo& o : motus::kControls)
                if (o.kind == CtlKind::Option && o.frame == c.id) options.push_back(o.id);
            if (!options.empty())
                w.select(options[in.ConsumeIntegralInRange<std::size_t>(0, options.size() - 1)]);
        }
    }
    for (const motus::ControlInfo& c : motus::kControls)
        if (c.kind == CtlKind::Text && !c.defaultValue.starts_with("Text"))
            w.setText(c.id, fieldText(in, sep, w.text(c.id)));

    // What the run start must refuse, judged from the inputs alone.
    const bool converts = inputsConvert(w);
    const bool startLeftOfEnd =
        !converts || motus::toNumber(w.text(Ctl::Text9)) < motus::toNumber(w.text(Ctl::Text19));
    const bool secondSourceFieldWrong =
        w.checked(Ctl::Check17) && !(w.selected(Ctl::Option6) && w.selected(Ctl::Option17) &&
                                     w.selected(Ctl::Option11) && w.selected(Ctl::Option19));

    w.onEvents = [](unsigned long long n) { return n < kEventLimit; };
    program.press(Ctl::Command1);

    const auto& messages = w.messages();
    for (const std::string& m : messages)
        if (!isOwnMessage(m)) fail("a message that is not the program's", w);
    bool runStartRefused = false;
    for (std::size_t i = 0; i < messages.size(); ++i) {
        if (!isRunStartMessage(messages[i])) continue;
        if (i + 1 != messages.size()) fail("the run start went on after its message", w);
        runStartRefused = true;
    }
    if (runStartRefused && w.eventCount() != 0) fail("a run after a run-start message", w);
    if (!converts && (messages.size() != 1 || messages[0] != msg::kBadInput || w.eventCount() != 0))
        fail("a field that is no number was not refused", w);
    // Check A comes before B, and a power of ten that overflows before both.
    if (converts && !startLeftOfEnd &&
        (messages.size() != 1 || w.eventCount() != 0 ||
         (messages[0] != msg::kFlatBelowSource && messages[0] != msg::kStartNotLeftOfEnd && messages[0] != msg::kBadInput)))
        fail("Xn >= Xk was not refused", w);
    if (secondSourceFieldWrong && !runStartRefused) fail("the second source ran in another field", w);
    if (w.eventCount() > kEventLimit) fail("the run went on after the windows closed", w);
    return 0;
}
