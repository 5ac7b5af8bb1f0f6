#include "bench_window.h"

namespace motus::bench {

void BenchWindow::message(std::string_view text) {
    ++messages_;
    last_.assign(text);
}

DrawingSurface& BenchWindow::surface(Ctl picture) {
    return picture == Ctl::Picture2 ? static_cast<DrawingSurface&>(checking2) : checking1;
}

}  // namespace motus::bench
