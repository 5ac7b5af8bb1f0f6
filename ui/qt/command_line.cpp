/*
 * Turns the argument list into one CommandLine whose action tells the caller what to do; nothing
 * is printed and the process does not exit here. Help is checked first, then a parse error, then
 * version, then the number of files, and the first match decides. When none matches, the action
 * stays Run.
 */
#include "command_line.h"

#include <QCommandLineParser>

#include "ui/core/version.h"

namespace motus::qt {

CommandLine parseCommandLine(const QStringList& args) {
    QCommandLineParser parser;
    parser.setApplicationDescription(
        QStringLiteral("Motus2: вычислительные эксперименты по динамике материальной точки."));
    const QCommandLineOption help = parser.addHelpOption();
    const QCommandLineOption version = parser.addVersionOption();
    parser.addPositionalArgument(QStringLiteral("FILE"), QStringLiteral("файл эксперимента (.motus2), открываемый при запуске"),
                                 QStringLiteral("[FILE]"));
    CommandLine c;
    // parse() reports a bad option through its return value, whereas process() would print the
    // message and end the program itself.
    const bool parsed = parser.parse(args);
    // Asked for help, a person gets it even beside a mistyped option.
    if (parser.isSet(help) || parser.isSet(QStringLiteral("help-all"))) {
        c.action = CommandLine::Action::Help;
        c.text = parser.helpText();
    } else if (!parsed) {
        c.action = CommandLine::Action::Error;
        c.text = parser.errorText();
    } else if (parser.isSet(version)) {
        c.action = CommandLine::Action::Version;
        c.text = QStringLiteral("motus2 %1\n").arg(QString::fromUtf8(programVersion()));
    } else if (parser.positionalArguments().size() > 1) {
        c.action = CommandLine::Action::Error;
        c.text = QStringLiteral("ожидается не больше одного файла эксперимента");
    } else if (!parser.positionalArguments().isEmpty()) {
        c.file = parser.positionalArguments().first();
    }
    return c;
}

}  // namespace motus::qt
