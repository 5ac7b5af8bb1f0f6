/*
 * Counts messages and keeps only the latest text for runSteps.
 */
#include "bench_window.h"

namespace motus::bench {

void BenchWindow::message(std::string_view text) {
    ++messages_;
    last_.assign(text);
}

}  // namespace motus::bench
