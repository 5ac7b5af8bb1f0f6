// motus2: the desktop program.
#include <QApplication>

#include <cstdio>
#include <cstdlib>

#include "desktop.h"
#include "form1.h"

namespace {

// A variable set to an empty string counts as unset. QT_QPA_PLATFORM is enough alone, since it can
// select a platform that needs no display, such as offscreen.
bool displayReachable() {
    auto set = [](const char* name) {
        const char* v = std::getenv(name);
        return v && *v;
    };
    return set("QT_QPA_PLATFORM") || set("DISPLAY") || set("WAYLAND_DISPLAY");
}

}  // namespace

int main(int argc, char** argv) {
    // This has to precede QApplication, whose constructor aborts the process when no platform can
    // be started.
    if (!displayReachable()) {
        std::fprintf(stderr,
                     "motus2: no display to open (neither DISPLAY nor WAYLAND_DISPLAY is set); "
                     "run it on a desktop, or under a virtual one: xvfb-run %s\n",
                     argc > 0 ? argv[0] : "motus2");
        return 2;
    }
    QApplication app(argc, argv);
    motus::qt::setUpApplication();
    // Declared after app, so its widgets are destroyed before the application object.
    motus::qt::Desktop desktop(motus::qt::localeDecimalSeparator());
    // The scale chosen at an earlier start; the design's when there is none.
    desktop.window.form1().restoreScale();
    desktop.show();
    return app.exec();
}
