/*
 * Keeps the messages and an event count in memory and calls optional hooks, so a caller can act as
 * the user in the middle of a run.
 */
#include "headless_window.h"

namespace motus {

HeadlessWindow::HeadlessWindow(char decimalSeparator, Drawing drawing)
    : Window(decimalSeparator), drawing_(drawing) {
    loadDefaults();
}

void HeadlessWindow::message(std::string_view text) {
    messages_.emplace_back(text);
    if (onMessage) onMessage(text);
}

bool HeadlessWindow::processEvents() {
    ++events_;
    // The hook runs before mainOpen_ is read, so a closeAll inside it already makes this call
    // return false.
    if (onEvents) return onEvents(events_) && mainOpen_;
    return mainOpen_;
}

DrawingSurface& HeadlessWindow::surface(Ctl picture) {
    const bool second = picture == Ctl::Picture2;
    if (drawing_ == Drawing::Checking) return second ? checking2 : checking1;
    return second ? static_cast<DrawingSurface&>(picture2) : picture1;
}

}  // namespace motus
