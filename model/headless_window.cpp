#include "headless_window.h"

namespace motus {

HeadlessWindow::HeadlessWindow(char decimalSeparator) : Window(decimalSeparator) { loadDefaults(); }

void HeadlessWindow::message(std::string_view text) {
    messages_.emplace_back(text);
    if (onMessage) onMessage(text);
}

bool HeadlessWindow::processEvents() {
    ++events_;
    if (onEvents) return onEvents(events_) && mainOpen_;
    return mainOpen_;
}

DrawingSurface& HeadlessWindow::surface(Ctl picture) {
    return picture == Ctl::Picture2 ? static_cast<DrawingSurface&>(picture2) : picture1;
}

}  // namespace motus
