#include "modal_message.h"

#include <QApplication>
#include <QPointer>
#include <QShowEvent>
#include <QTimer>
#include <QWindow>

#include <algorithm>

namespace motus::qt {

namespace {

// What a person does to a window with the mouse, keys, pen or touch.
bool isUserInput(QEvent::Type t) {
    switch (t) {
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonRelease:
        case QEvent::MouseButtonDblClick:
        case QEvent::MouseMove:
        case QEvent::Enter:
        case QEvent::HoverEnter:
        case QEvent::HoverMove:
        case QEvent::Wheel:
        case QEvent::KeyPress:
        case QEvent::KeyRelease:
        case QEvent::ShortcutOverride:
        case QEvent::Shortcut:
        case QEvent::InputMethod:
        case QEvent::ContextMenu:
        case QEvent::ToolTip:
        case QEvent::WhatsThis:
        case QEvent::TouchBegin:
        case QEvent::TouchUpdate:
        case QEvent::TouchEnd:
        case QEvent::TouchCancel:
        case QEvent::TabletPress:
        case QEvent::TabletMove:
        case QEvent::TabletRelease:
        case QEvent::NativeGesture:
        case QEvent::Gesture:
        case QEvent::DragEnter:
        case QEvent::DragMove:
        case QEvent::Drop:
            return true;
        default:
            return false;
    }
}

// A box grows with its text and has no scroll bar: a text longer than a
// screen holds is shown cut, so that the box and its OK button stay on it.
constexpr qsizetype kShownChars = 1000;
constexpr qsizetype kShownLines = 20;
constexpr qsizetype kLongestWord = 80;

QString shownText(const QString& text) {
    qsizetype end = std::min(text.size(), kShownChars);
    qsizetype lines = 1;
    for (qsizetype i = 0; i < end; ++i)
        if (text.at(i) == '\n' && ++lines > kShownLines) end = i;
    QString shown = text.left(end);
    if (end < text.size()) {
        // Not between the two halves of a surrogate pair.
        if (end > 0 && text.at(end - 1).isHighSurrogate()) shown.chop(1);
        shown += QStringLiteral("…");
    }
    // A word longer than a line (a path, a run of letters) may break after
    // every so many characters, or the box would be wider than the screen.
    QString out;
    out.reserve(shown.size());
    qsizetype word = 0;
    for (const QChar c : shown) {
        word = c.isSpace() ? 0 : word + 1;
        out += c;
        if (word == kLongestWord && !c.isHighSurrogate()) {
            out += QChar(0x200B);
            word = 0;
        }
    }
    return out;
}

}  // namespace

ModalMessage::Box::Box(QWidget& over, const QString& title, const QString& text)
    : QMessageBox(QMessageBox::NoIcon, title, shownText(text), QMessageBox::Ok), over_(over) {
    setWindowModality(Qt::WindowModal);
}

void ModalMessage::Box::showEvent(QShowEvent* event) {
    QMessageBox::showEvent(event);
    if (!event->spontaneous()) adjustPosition(&over_);
}

ModalMessage::ModalMessage(QWidget& over, const QString& title, const QString& text) : box_(over, title, text) {
    qApp->installEventFilter(this);
}

ModalMessage::~ModalMessage() { qApp->removeEventFilter(this); }

void ModalMessage::exec() {
    const QPointer<QWidget> active = QApplication::activeWindow();
    box_.exec();
    // Without a parent the box leaves the focus to the window manager's choice.
    if (active && active->isVisible()) active->activateWindow();
}

void ModalMessage::close() { box_.reject(); }

bool ModalMessage::outsideBox(QObject* o) const {
    if (o->isWidgetType()) return static_cast<QWidget*>(o)->window() != &box_;
    if (o->isWindowType()) return o != box_.windowHandle();
    return false;
}

bool ModalMessage::eventFilter(QObject* watched, QEvent* event) {
    if (!box_.isVisible() || !outsideBox(watched)) return false;
    if (event->type() == QEvent::WindowActivate && watched->isWidgetType() &&
        static_cast<QWidget*>(watched)->isWindow()) {
        // A click on another window of the program brings the box back to the front.
        QTimer::singleShot(0, &box_, [this] {
            if (!box_.isVisible()) return;
            box_.raise();
            box_.activateWindow();
        });
        return false;
    }
    return isUserInput(event->type());
}

}  // namespace motus::qt
