// The desktop program put together: the Qt window, the program's commands
// bound to its buttons, and the accuracy estimate behind its menu.
#pragma once

#include "accuracy_window.h"
#include "qt_window.h"
#include "ui/core/program.h"

namespace motus::qt {

// Application-wide settings both windows are designed for; call after the
// QApplication is made and before the first window.
void setUpApplication();

class Desktop {
public:
    explicit Desktop(char decimalSeparator);

    // Form1 Load, then the window appears with what the load drew.
    void show();

    QtWindow window;
    Program program;
    // "Расчёт" > "Оценить точность…" of the main window.
    AccuracyWindow accuracy;
};

}  // namespace motus::qt
