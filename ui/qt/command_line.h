// The program's command line: --help, --version and an experiment file to
// open at start.
#pragma once

#include <QString>
#include <QStringList>

namespace motus::qt {

struct CommandLine {
    enum class Action { Run, Help, Version, Error };
    Action action = Action::Run;
    // Run: the file to open, empty for none.
    QString file;
    // Help and Version: the answer for standard output; Error: the reason.
    QString text;
};

// args as QCoreApplication::arguments() gives them, the program first.
CommandLine parseCommandLine(const QStringList& args);

}  // namespace motus::qt
