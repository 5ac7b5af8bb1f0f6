// The headless window of the benchmarks: drawing surfaces that check every
// coordinate as a real surface does and keep nothing, and messages counted
// rather than logged, so that a run of millions of steps keeps its memory.
#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "model/headless_window.h"
#include "model/recording_surface.h"

namespace motus::bench {

class BenchWindow : public HeadlessWindow {
public:
    BenchWindow() : HeadlessWindow(',', Drawing::Checking) {}

    void message(std::string_view text) override;

    unsigned long messageCount() const { return messages_; }
    const std::string& lastMessage() const { return last_; }

private:
    unsigned long messages_ = 0;
    std::string last_;
};

}  // namespace motus::bench
