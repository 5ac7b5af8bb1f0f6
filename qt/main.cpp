// motus2: the desktop program.
#include <QApplication>

#include <cstdio>
#include <cstdlib>

#include "command_line.h"
#include "desktop.h"
#include "form1.h"
#include "language.h"
#include "model/version.h"

namespace {

bool displayReachable(const QStringList& args) {
    auto set = [](const char* name) {
        const char* v = std::getenv(name);
        return v && *v;
    };
    const bool platformOption = args.contains(QStringLiteral("-platform")) || args.contains(QStringLiteral("--platform"));
    return platformOption || set("QT_QPA_PLATFORM") || set("DISPLAY") || set("WAYLAND_DISPLAY");
}

void setApplicationNames() {
    QCoreApplication::setApplicationName(QStringLiteral("motus2"));
    QCoreApplication::setApplicationVersion(QString::fromUtf8(motus::programVersion()));
}

}  // namespace

int main(int argc, char** argv) {
    using motus::qt::CommandLine;
    bool display = false;
    // --help and --version need no display; the options of Qt itself are
    // known only once the QApplication has taken them out.
    {
        QCoreApplication core(argc, argv);
        setApplicationNames();
        motus::qt::installTranslations(motus::qt::windowLanguage());
        const CommandLine c = motus::qt::parseCommandLine(core.arguments());
        if (c.action == CommandLine::Action::Help || c.action == CommandLine::Action::Version) {
            std::fputs(c.text.toLocal8Bit().constData(), stdout);
            return 0;
        }
        // A mistyped option is the first thing to say, display or none.
        if (c.action == CommandLine::Action::Error && !motus::qt::toolkitOptions(c.unknownOptions)) {
            std::fprintf(stderr, "motus2: %s\n", c.text.toLocal8Bit().constData());
            return 2;
        }
        display = displayReachable(core.arguments());
    }
    if (!display) {
        std::fprintf(stderr,
                     "motus2: no display to open (neither DISPLAY nor WAYLAND_DISPLAY is set); "
                     "run it on a desktop, or under a virtual one: xvfb-run %s\n",
                     argc > 0 ? argv[0] : "motus2");
        return 2;
    }
    QApplication app(argc, argv);
    setApplicationNames();
    motus::qt::installTranslations(motus::qt::windowLanguage());
    const CommandLine c = motus::qt::parseCommandLine(app.arguments());
    if (c.action == CommandLine::Action::Error) {
        std::fprintf(stderr, "motus2: %s\n", c.text.toLocal8Bit().constData());
        return 2;
    }
    motus::qt::setUpApplication();
    motus::qt::Desktop desktop(motus::qt::localeDecimalSeparator());
    // The scale chosen at an earlier start; the design's when there is none.
    desktop.window.form1().restoreScale();
    desktop.show();
    if (!c.file.isEmpty()) desktop.openAtStart(c.file);
    return app.exec();
}
