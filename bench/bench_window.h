// The headless window of the benchmarks with its two drawing surfaces, which
// check every coordinate as a real surface does and keep no log, and
// messages counted rather than logged, so that a run of millions of steps
// keeps its memory.
#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "headless/headless_window.h"
#include "headless/recording_surface.h"

namespace motus::bench {

class BenchWindow : public HeadlessWindow {
public:
    BenchWindow() = default;

    void message(std::string_view text) override;

    RecordingSurface picture1{RecordingSurface::Keep::CountOnly}, picture2{RecordingSurface::Keep::CountOnly};

    unsigned long messageCount() const { return messages_; }
    const std::string& lastMessage() const { return last_; }

private:
    unsigned long messages_ = 0;
    std::string last_;
};

}  // namespace motus::bench
