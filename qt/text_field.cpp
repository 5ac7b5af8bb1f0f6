#include "text_field.h"

#include <QAction>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QDropEvent>
#include <QFocusEvent>
#include <QGuiApplication>
#include <QHelpEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QMimeData>
#include <QPainter>
#include <QStyle>
#include <QStyleOptionFrame>
#include <QToolTip>

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <string_view>

#include "model/number_text.h"

namespace motus::qt {

namespace {

// The field takes one line; a copied table cell ends with a line break.
QString firstLine(const QString& text) {
    auto isBreak = [](QChar c) {
        return c == u'\n' || c == u'\r' || c == QChar::LineSeparator || c == QChar::ParagraphSeparator;
    };
    qsizetype begin = 0;
    while (begin < text.size() && isBreak(text.at(begin))) ++begin;
    qsizetype end = begin;
    while (end < text.size() && !isBreak(text.at(end))) ++end;
    return text.mid(begin, end - begin);
}

QString plainText(const QMimeData* data) { return data && data->hasText() ? firstLine(data->text()) : QString(); }

// The number v with d significant digits, plain while its digits before the
// separator are no more than d, else as a mantissa and a power of ten; the
// exponent without leading zeros, since room is what is short.
QString roundedNumber(double v, int d, QChar sep) {
    char sci[40];
    const auto r = std::to_chars(sci, sci + sizeof sci, v, std::chars_format::scientific, d - 1);
    const std::string_view s(sci, static_cast<std::size_t>(r.ptr - sci));
    const std::size_t at = s.find('e');
    int e = 0;
    std::from_chars(s.data() + at + 1 + (s[at + 1] == '+' ? 1 : 0), s.data() + s.size(), e);
    QString mantissa = QString::fromLatin1(s.data(), static_cast<qsizetype>(at));
    if (e >= 0 && e < d) {
        // Plain: the digits moved past the separator.
        char fixed[48];
        const auto f = std::to_chars(fixed, fixed + sizeof fixed, v, std::chars_format::fixed, d - 1 - e);
        QString t = QString::fromLatin1(fixed, static_cast<qsizetype>(f.ptr - fixed));
        if (t.contains('.')) {
            while (t.endsWith('0')) t.chop(1);
            if (t.endsWith('.')) t.chop(1);
        }
        return t.replace('.', sep);
    }
    if (mantissa.contains('.')) {
        while (mantissa.endsWith('0')) mantissa.chop(1);
        if (mantissa.endsWith('.')) mantissa.chop(1);
    }
    return mantissa.replace('.', sep) + (e < 0 ? QStringLiteral("E-") : QStringLiteral("E+")) + QString::number(std::abs(e));
}

}  // namespace

QString fittingNumber(const QString& text, QChar sep, const std::function<bool(const QString&)>& fits) {
    if (fits(text)) return {};
    const ParsedNumber p = parseNumber(text.toStdString());
    if (p.status != ParseStatus::Ok || p.value == 0) return {};
    for (int d = 15; d >= 1; --d) {
        const QString t = roundedNumber(p.value, d, sep);
        if (t != text && fits(t)) return t;
    }
    return {};
}

TextField::TextField(QWidget* parent) : QLineEdit(parent) {
    connect(this, &QLineEdit::textChanged, this, &TextField::updateToolTip);
}

void TextField::showText(const QString& text) {
    // Setting a text lays it out and repaints the field even when it is the
    // same; most read-outs repeat theirs from frame to frame. A selected
    // text is set again, which clears the selection.
    if (this->text() != text || hasSelectedText()) setText(text);
    if (cursorPosition() != 0) setCursorPosition(0);
}

void TextField::setQuantity(const QString& name, const QString& unit) {
    quantity_ = unit.isEmpty() ? name : name + QStringLiteral(", ") + unit;
    setToolTip(QString());
}

QString TextField::quantityTip() const {
    if (quantity_.isEmpty()) return {};
    const QString tip = quantity_ + QStringLiteral(": ") + text();
    return note_.isEmpty() ? tip : tip + '\n' + note_;
}

bool TextField::event(QEvent* event) {
    // Read-outs change at every step; their tip is made only when asked for.
    if (event->type() == QEvent::ToolTip && !quantity_.isEmpty()) {
        QToolTip::showText(static_cast<QHelpEvent*>(event)->globalPos(), quantityTip(), this);
        return true;
    }
    return QLineEdit::event(event);
}

int TextField::textTop() const {
    // As QLineEdit centres its line in what frame and text margins leave.
    QStyleOptionFrame option;
    initStyleOption(&option);
    const QRect contents =
        style()->subElementRect(QStyle::SE_LineEditContents, &option, this).marginsRemoved(textMargins());
    return contents.y() + (contents.height() - fontMetrics().height() + 1) / 2;
}

bool TextField::insertFrom(const QMimeData* data) {
    if (isReadOnly()) return false;
    const QString text = plainText(data);
    if (text.isEmpty()) return false;
    insert(text);
    return true;
}

void TextField::keyPressEvent(QKeyEvent* event) {
    if (event->matches(QKeySequence::Paste)) {
        // Ctrl+Shift+Insert takes the X11 selection, as Qt's own fields do.
        const bool selection = event->key() == Qt::Key_Insert &&
                               event->modifiers() == (Qt::ControlModifier | Qt::ShiftModifier);
        insertFrom(QGuiApplication::clipboard()->mimeData(selection ? QClipboard::Selection : QClipboard::Clipboard));
        event->accept();
        return;
    }
    QLineEdit::keyPressEvent(event);
}

void TextField::mouseReleaseEvent(QMouseEvent* event) {
    QClipboard* clipboard = QGuiApplication::clipboard();
    if (event->button() == Qt::MiddleButton && clipboard->supportsSelection()) {
        // The press has put the cursor where the text goes.
        if (!isReadOnly()) {
            deselect();
            insertFrom(clipboard->mimeData(QClipboard::Selection));
        }
        event->accept();
        return;
    }
    QLineEdit::mouseReleaseEvent(event);
}

void TextField::contextMenuEvent(QContextMenuEvent* event) {
    QMenu* menu = createStandardContextMenu();
    // The menu's Paste is the action bound to QLineEdit::paste; it is bound
    // to this field's own path instead.
    for (QAction* action : menu->actions()) {
        const bool paste = disconnect(action, &QAction::triggered, this, &QLineEdit::paste) ||
                           disconnect(action, SIGNAL(triggered()), this, SLOT(paste()));
        if (!paste) continue;
        action->setEnabled(!isReadOnly() && !plainText(QGuiApplication::clipboard()->mimeData()).isEmpty());
        connect(action, &QAction::triggered, this, [this] { insertFrom(QGuiApplication::clipboard()->mimeData()); });
        break;
    }
    menu->setAttribute(Qt::WA_DeleteOnClose);
    menu->popup(event->globalPos());
}

void TextField::dragEnterEvent(QDragEnterEvent* event) { dragMoveEvent(event); }

void TextField::dragMoveEvent(QDragMoveEvent* event) {
    if (isReadOnly() || plainText(event->mimeData()).isEmpty()) return event->ignore();
    QLineEdit::dragMoveEvent(event);  // shows the cursor where the text would go
    event->acceptProposedAction();
}

void TextField::dropEvent(QDropEvent* event) {
    if (isReadOnly() || plainText(event->mimeData()).isEmpty()) return event->ignore();
    // A part of this field's own text moved within it: Qt's own drop knows
    // the selection it came from.
    if (event->source() == this) return QLineEdit::dropEvent(event);
    deselect();
    setCursorPosition(cursorPositionAt(event->position().toPoint()));
    insertFrom(event->mimeData());
    event->acceptProposedAction();
}

void TextField::focusOutEvent(QFocusEvent* event) {
    QLineEdit::focusOutEvent(event);
    // The field's own context menu and another window take the focus for a
    // while only; the cursor stays for the user's return.
    if (event->reason() != Qt::PopupFocusReason && event->reason() != Qt::ActiveWindowFocusReason)
        setCursorPosition(0);
}

void TextField::resizeEvent(QResizeEvent* event) {
    QLineEdit::resizeEvent(event);
    updateToolTip();
}

void TextField::changeEvent(QEvent* event) {
    QLineEdit::changeEvent(event);
    if (event->type() == QEvent::FontChange || event->type() == QEvent::StyleChange) updateToolTip();
}

QRect TextField::textRoom() const {
    QStyleOptionFrame option;
    initStyleOption(&option);
    const QRect contents =
        style()->subElementRect(QStyle::SE_LineEditContents, &option, this).marginsRemoved(textMargins());
    // The line edit keeps two pixels free on either side of its text.
    return contents.adjusted(2, 0, -2, 0);
}

bool TextField::fits(const QString& t) const {
    return std::ceil(QFontMetricsF(font()).horizontalAdvance(t)) + 1 <= textRoom().width();
}

void TextField::updateToolTip() {
    const bool whole = fits(text());
    const QString shortened = whole ? QString() : fittingNumber(text(), sep_, [this](const QString& t) { return fits(t); });
    if (shortened != short_) {
        short_ = shortened;
        update();
    }
    if (!quantity_.isEmpty()) return;
    const QString tip = whole ? QString() : text();
    if (toolTip() != tip) setToolTip(tip);
}

void TextField::focusInEvent(QFocusEvent* event) {
    QLineEdit::focusInEvent(event);
    if (!short_.isEmpty()) update();
}

void TextField::paintEvent(QPaintEvent* event) {
    // Qt's own paint keeps its place in the text for the focus's return.
    QLineEdit::paintEvent(event);
    if (short_.isEmpty() || hasFocus()) return;
    // The shortened number over the text, where the text stands.
    QPainter p(this);
    const QRect room = textRoom();
    p.fillRect(room.adjusted(-2, 0, 2, 0), palette().brush(QPalette::Base));
    p.setClipRect(room);
    p.setPen(palette().color(isEnabled() ? QPalette::Active : QPalette::Disabled, QPalette::Text));
    p.drawText(QPoint(room.left(), textTop() + fontMetrics().ascent()), short_);
}

}  // namespace motus::qt
