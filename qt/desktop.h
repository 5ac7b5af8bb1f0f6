// The desktop program put together: the Qt window, the program's commands
// bound to its buttons, the accuracy estimate and the file commands behind its
// menus.
#pragma once

#include "accuracy_window.h"
#include "principles_window.h"
#include "variations_window.h"
#include "file_commands.h"
#include "oscillogram_legend.h"
#include "qt_window.h"
#include "program/program.h"
#include "window_style.h"

class QLabel;

namespace motus::qt {

class Desktop {
public:
    explicit Desktop(char decimalSeparator);

    // Form1 Load, then the window appears with what the load drew.
    void show();
    // `motus2 FILE`: opens the file once the event loop runs, so that a bad
    // file's message stands over the shown window with the defaults.
    void openAtStart(const QString& file);

    QtWindow window;
    Program program;
    // "Расчёт" > "Оценить точность…" of the main window.
    AccuracyWindow accuracy;
    // "Расчёт" > "Сравнить принципы…" (Ctrl+P).
    PrinciplesWindow principles;
    QAction* principlesAction = nullptr;
    // "Расчёт" > "Вариации истинного пути…".
    VariationsWindow variations;
    // The menu "Файл".
    FileCommands files;

    // Over the oscillogram's corner.
    OscillogramLegend* legend = nullptr;

private:
    // The parts put together by the constructor.
    void bindWindow();
    void bindStudyWindows();
    void bindLaunch();
    void showRunWarnings();
    void closeWithMainWindow();
    void makeRowsNote();
    void bindOscillogram();
    void followScale();
    // The results rows computed from set-ups that differ, in their cells'
    // tooltips and the status bar.
    void markRows();
    QLabel* rowsNote_ = nullptr;
};

}  // namespace motus::qt
