#include "desktop.h"

#include <QApplication>
#include <QStyleFactory>

namespace motus::qt {

void setUpApplication() {
    // One look everywhere: the layout is measured for the Fusion style.
    QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
    QApplication::setFont(windowFont());
}

Desktop::Desktop(char decimalSeparator) : window(decimalSeparator), program(window) {
    window.onButton([this](Ctl c) { program.press(c); });
    program.load();
    window.present();
}

void Desktop::show() { window.form1().show(); }

}  // namespace motus::qt
