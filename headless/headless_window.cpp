/*
 * Keeps the message log and the event count, passing news of both to optional callbacks.
 */
#include "headless_window.h"

namespace motus {

HeadlessWindow::HeadlessWindow(char decimalSeparator) : Window(decimalSeparator) { loadDefaults(); }

void HeadlessWindow::message(std::string_view text) {
    messages_.emplace_back(text);
    if (onMessage) onMessage(text);
}

bool HeadlessWindow::processEvents() {
    ++events_;
    // The callback runs first, so a closeAll() made inside it already counts in this result.
    if (onEvents) return onEvents(events_) && mainOpen_;
    return mainOpen_;
}

}  // namespace motus
