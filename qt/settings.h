// What the program remembers between starts, in the user's settings: the
// scale, the pace, the window's language, the recent files and the dialogs'
// folder. Every window
// reads and writes them through this one object.
#pragma once

#include <QSettings>

namespace motus::qt {

QSettings settings();

// The keys, one for each thing remembered.
namespace setting {
inline constexpr auto kScale = "scale";
inline constexpr auto kPace = "pace";
inline constexpr auto kLanguage = "language";
inline constexpr auto kRecent = "recentFiles";
// The folder of the file last chosen in any of the program's dialogs.
inline constexpr auto kFolder = "dialogFolder";
}  // namespace setting

}  // namespace motus::qt
