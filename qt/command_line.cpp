/*
 * Turns the argument list into an action with its text or file, and tells the toolkit's own
 * options from mistyped ones. Parsing neither prints nor exits, which is left to the caller. Names
 * the parser did not know come back in unknownOptions, in the form toolkitOptions() takes.
 */
#include "command_line.h"

#include <QCoreApplication>
#include <QCommandLineParser>

#include <algorithm>

#include "model/version.h"

namespace motus::qt {

// Names come without their leading dashes, so "--style" is looked up as "style"; the match is
// exact and case-sensitive.
bool toolkitOptions(const QStringList& names) {
    // The options of QGuiApplication and QApplication.
    static const QStringList qt{
        QStringLiteral("platform"),       QStringLiteral("platformpluginpath"), QStringLiteral("platformtheme"),
        QStringLiteral("plugin"),         QStringLiteral("qmljsdebugger"),      QStringLiteral("qwindowgeometry"),
        QStringLiteral("qwindowicon"),    QStringLiteral("qwindowtitle"),       QStringLiteral("reverse"),
        QStringLiteral("session"),        QStringLiteral("display"),            QStringLiteral("geometry"),
        QStringLiteral("style"),          QStringLiteral("stylesheet"),         QStringLiteral("widgetcount"),
        QStringLiteral("nograb"),         QStringLiteral("dograb"),             QStringLiteral("sync"),
        QStringLiteral("fn"),             QStringLiteral("font"),               QStringLiteral("bg"),
        QStringLiteral("background"),     QStringLiteral("fg"),                 QStringLiteral("foreground"),
        QStringLiteral("btn"),            QStringLiteral("button"),             QStringLiteral("name"),
        QStringLiteral("title"),          QStringLiteral("visual"),             QStringLiteral("ncols"),
        QStringLiteral("cmap"),           QStringLiteral("im"),                 QStringLiteral("inputstyle"),
    };
    // True for an empty list too, so check first that there are unknown names.
    return std::ranges::all_of(names, [](const QString& n) { return qt.contains(n); });
}

CommandLine parseCommandLine(const QStringList& args) {
    QCommandLineParser parser;
    parser.setApplicationDescription(
        QCoreApplication::translate("CommandLine", "Motus2: вычислительные эксперименты по динамике материальной точки."));
    const QCommandLineOption help = parser.addHelpOption();
    const QCommandLineOption version = parser.addVersionOption();
    parser.addPositionalArgument(QStringLiteral("FILE"), QCoreApplication::translate("CommandLine", "файл эксперимента (.motus2), открываемый при запуске"),
                                 QStringLiteral("[FILE]"));
    CommandLine c;
    // parse() reports failure by its result, where process() would print and end the program
    // itself.
    const bool parsed = parser.parse(args);
    // Asked for help, a person gets it even beside a mistyped option.
    if (parser.isSet(help) || parser.isSet(QStringLiteral("help-all"))) {
        c.action = CommandLine::Action::Help;
        // --help-all, which addHelpOption() registers as well, gets the same text as --help.
        c.text = parser.helpText();
    } else if (!parsed) {
        c.action = CommandLine::Action::Error;
        c.text = parser.errorText();
        c.unknownOptions = parser.unknownOptionNames();
    } else if (parser.isSet(version)) {
        // Reached only when parsing succeeded: --version beside an unknown option is an error, but
        // beside two files it still answers.
        c.action = CommandLine::Action::Version;
        c.text = QStringLiteral("motus2 %1\n").arg(QString::fromUtf8(programVersion()));
    } else if (parser.positionalArguments().size() > 1) {
        // unknownOptions stays empty here, unlike after an unknown option.
        c.action = CommandLine::Action::Error;
        c.text = QCoreApplication::translate("CommandLine", "ожидается не больше одного файла эксперимента");
    } else if (!parser.positionalArguments().isEmpty()) {
        // The action stays Run; without a file, the defaults of CommandLine are returned as they
        // are.
        c.file = parser.positionalArguments().first();
    }
    return c;
}

}  // namespace motus::qt
