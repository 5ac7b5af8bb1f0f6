// What the window tests share: the desktop program with the decimal comma of
// the defaults, clicks on controls by name, and closing message boxes.
#pragma once

#include <QAbstractButton>
#include <QApplication>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QStringList>
#include <QTest>
#include <QTimer>

#include <memory>

#include "ui/qt/desktop.h"
#include "ui/qt/plot_surface.h"

namespace motus::qt::test {

inline std::unique_ptr<Desktop> makeDesktop(bool shown = true) {
    auto d = std::make_unique<Desktop>(',');
    if (shown) {
        d->show();
        (void)QTest::qWaitForWindowExposed(&d->window.form1());
    }
    return d;
}

inline QLineEdit* field(Desktop& d, Ctl c) { return d.window.form1().field(c); }
inline QString fieldText(Desktop& d, Ctl c) { return field(d, c)->text(); }

inline void click(QAbstractButton* b) { QTest::mouseClick(b, Qt::LeftButton, {}, QPoint(4, b->height() / 2)); }
inline void click(Desktop& d, Ctl c) {
    if (QPushButton* b = d.window.form1().button(c)) return QTest::mouseClick(b, Qt::LeftButton);
    click(d.window.form1().selection(c));
}

// Types into a field as from the keyboard (QtTest types ASCII only).
inline void type(Desktop& d, Ctl c, const QString& text) {
    QLineEdit* f = field(d, c);
    bool ascii = true;
    for (QChar ch : text) ascii = ascii && ch.unicode() < 128;
    if (!ascii) return f->setText(text);
    f->selectAll();
    QTest::keyClicks(f, text);
}

// Accepts every message box that appears while it lives, noting its text.
class MessageCatcher {
public:
    MessageCatcher() {
        timer_.setInterval(5);
        QObject::connect(&timer_, &QTimer::timeout, [this] {
            if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
                texts << box->text();
                titles << box->windowTitle();
                buttons << static_cast<int>(box->buttons().size());
                box->accept();
            }
        });
        timer_.start();
    }
    QStringList texts, titles;
    QList<int> buttons;

private:
    QTimer timer_;
};

}  // namespace motus::qt::test
