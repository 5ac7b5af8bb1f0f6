// Every menu of the main window and every item in it, with its keys, in the
// order the menu bar shows them: an item is added here. What an item does is
// bound where that is done: the file commands in FileCommands, the buttons'
// commands and the pace in QtWindow, the scale and the language in Form1,
// the estimate, the launch, the principles, the legend and the oscillogram's
// scale in Desktop.
#pragma once

#include <QList>

#include <utility>
#include <vector>

#include "model/controls.h"

class QAction;
class QActionGroup;
class QMenu;
class QMenuBar;

namespace motus::qt {

// How many recent files the menu "Файл" keeps.
inline constexpr int kRecentFiles = 5;

struct Menus {
    // "Файл": the experiment file, the recent files (hidden until there
    // are), the exports, the pictures, the clipboard, and "Выход".
    QMenu* file = nullptr;
    QAction* open = nullptr;
    QAction* save = nullptr;
    QAction* saveAs = nullptr;
    // The experiment as a lesson, its inputs locked; the lock lifted (shown
    // while the open file is a locked lesson).
    QAction* saveLesson = nullptr;
    QAction* unlock = nullptr;
    QAction* recentSeparator = nullptr;
    QList<QAction*> recent;
    QAction* exportResults = nullptr;
    QAction* record = nullptr;
    QAction* pictures = nullptr;
    QAction* copy = nullptr;
    // The very item of "Расчёт" behind the button "Выход", so that Ctrl+Q
    // stays one shortcut.
    QAction* exit = nullptr;

    // "Расчёт": the estimate, the launch along the guide, the principles,
    // then a click of each push button with its keys, and the pace.
    QMenu* calculation = nullptr;
    QAction* accuracy = nullptr;
    QAction* launch = nullptr;
    QAction* principles = nullptr;
    QAction* variations = nullptr;
    std::vector<std::pair<Ctl, QAction*>> commands;
    QMenu* pace = nullptr;
    // One item for each of Pace::kRates, the rate in its data.
    QActionGroup* paces = nullptr;

    // "Вид": the scale, the language, the oscillogram's legend and its
    // scale fitted to the last run.
    QMenu* view = nullptr;
    QMenu* scale = nullptr;
    // One item for each of kScalePercents, the percent in its data.
    QActionGroup* scales = nullptr;
    QMenu* language = nullptr;
    // The system's choice (empty data), Russian and English; the one stored
    // is ticked.
    QActionGroup* languages = nullptr;
    QAction* legend = nullptr;
    QAction* fitOscillogram = nullptr;
};

// Builds every menu into the bar. The buttons' items take the buttons'
// captions from the window's design.
Menus buildMenus(QMenuBar& bar);

}  // namespace motus::qt
