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
    // The options the parser did not know; before the toolkit has taken its
    // own out, these may be the toolkit's.
    QStringList unknownOptions;
};

// Whether every one of these is an option of the toolkit itself (-platform,
// -style, ...), which only the application object takes out of the arguments.
bool toolkitOptions(const QStringList& names);

// args as QCoreApplication::arguments() gives them, the program first.
CommandLine parseCommandLine(const QStringList& args);

}  // namespace motus::qt
