// What the window tests share: the desktop program with the decimal comma of
// the defaults, clicks on controls by name, and closing message boxes.
#pragma once

#include <QAbstractButton>
#include <QApplication>
#include <QImage>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QSettings>
#include <QStandardPaths>
#include <QStringList>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <functional>
#include <memory>

#include "qt/captioned_frame.h"
#include "qt/desktop.h"
#include "qt/plot_surface.h"

namespace motus::qt::test {

// Settings of one test alone, in a folder removed with it: other tests read
// theirs at the same time, and a person's own are never touched. Call use()
// before the first window.
class OwnSettings {
public:
    bool use() {
        QStandardPaths::setTestModeEnabled(true);
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, dir_.path());
        return dir_.isValid();
    }

private:
    QTemporaryDir dir_;
};

// How the question about unsaved work before closing or opening is answered:
// the tests of other things close windows they edited and let the work go.
enum class Unsaved { LetGo, Ask };

inline std::unique_ptr<Desktop> makeDesktop(bool shown = true, Unsaved unsaved = Unsaved::LetGo) {
    auto d = std::make_unique<Desktop>(',');
    if (unsaved == Unsaved::LetGo) d->files.askSave = [](const QString&) { return FileCommands::Answer::Discard; };
    if (shown) {
        d->show();
        (void)QTest::qWaitForWindowExposed(&d->window.form1());
    }
    return d;
}

// The controls of the client area and of each frame in it that leave the
// room their parent gives them, cover a frame's caption or overlap a
// sibling; room(frame) is the inside of a frame's border.
inline QStringList layoutFaults(QWidget& client, const std::function<QRect(CaptionedFrame*)>& room) {
    QList<QWidget*> parents{&client};
    for (auto* frame : client.findChildren<CaptionedFrame*>()) parents << frame;
    QStringList faults;
    for (QWidget* parent : parents) {
        QList<QWidget*> controls;
        for (QWidget* w : parent->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
            if (!w->isWindow()) controls << w;
        auto* frame = qobject_cast<CaptionedFrame*>(parent);
        const QRect inside = frame ? room(frame) : client.rect();
        const QRect caption = frame ? frame->captionRect() : QRect();
        for (qsizetype i = 0; i < controls.size(); ++i) {
            QWidget* a = controls[i];
            if (!inside.contains(a->geometry())) faults << a->objectName() + " leaves " + parent->objectName();
            if (a->geometry().intersects(caption)) faults << a->objectName() + " covers the caption of " + parent->objectName();
            for (qsizetype j = i + 1; j < controls.size(); ++j)
                if (a->geometry().intersects(controls[j]->geometry()))
                    faults << a->objectName() + " overlaps " + controls[j]->objectName();
        }
    }
    return faults;
}

// What a person sees of the main window and what its procedures share.
struct MainWindowState {
    QStringList texts;
    QList<bool> shown;     // the check boxes and options as drawn
    QList<bool> selected;  // the window's own selection flags
    QByteArray state;      // the experiment state, byte for byte
    std::string message;
    QImage picture1, picture2;
};

inline MainWindowState snapshot(Desktop& d) {
    MainWindowState s;
    Form1& form = d.window.form1();
    for (const ControlInfo& c : kControls) {
        if (c.kind == CtlKind::Text) s.texts << form.field(c.id)->text();
        if (c.kind == CtlKind::Check || c.kind == CtlKind::Option) {
            s.shown << form.selection(c.id)->isChecked();
            s.selected << d.window.selected(c.id);
        }
    }
    const State& st = d.program.experiment.st;
    s.state = QByteArray(reinterpret_cast<const char*>(&st), sizeof st);
    s.message = st.Msg;
    s.picture1 = form.picture(Ctl::Picture1).image();
    s.picture2 = form.picture(Ctl::Picture2).image();
    return s;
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
                places << box->frameGeometry();
                box->accept();
            }
        });
        timer_.start();
    }
    QStringList texts, titles;
    QList<int> buttons;
    QList<QRect> places;

private:
    QTimer timer_;
};

}  // namespace motus::qt::test
