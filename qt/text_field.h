// A text field of the main window. What the program writes and what the field
// shows once it loses the focus start at the first character; a field too
// narrow for a number shows it rounded to what fits, never cut, and all of
// it once it has the focus; a field too narrow for its text shows all of it
// as its tooltip; a read-out's tooltip
// names its quantity and unit beside the whole text. A paste, a drop or a
// middle click inserts plain text only, after checking what it was handed:
// a clipboard whose owner has gone may hand over no data at all.
#pragma once

#include <QLineEdit>

#include <functional>

class QMimeData;

namespace motus::qt {

// What a field shows of a number too wide for it: the same number rounded
// to as many significant digits as fit, in plain or exponent form
// ("5,891E+10", with the window's decimal separator), so that its magnitude
// always shows; empty when the text fits, is no number, or no form fits.
QString fittingNumber(const QString& text, QChar separator, const std::function<bool(const QString&)>& fits);

class TextField final : public QLineEdit {
    Q_OBJECT

public:
    explicit TextField(QWidget* parent);

    // Shows a text the program writes, from its first character.
    void showText(const QString& text);

    // Where the line of text starts, from the field's top.
    int textTop() const;
    // What the field shows in place of its text while it has no focus: a
    // number too wide for it in a form that fits; empty when it shows the
    // text itself. The text (what is read, copied and saved) stays whole.
    QString shortText() const { return short_; }
    // Whether a text fits the field's room for it.
    bool fits(const QString& text) const;
    // The window's decimal separator, for the numbers it rounds.
    void setDecimalSeparator(QChar sep) { sep_ = sep; }

    // Inserts the first line of the data's plain text at the cursor, in
    // place of the selection; nothing when the data is null or holds no
    // text. Returns whether it inserted.
    bool insertFrom(const QMimeData* data);

    // Makes the field a read-out of a named quantity: its tooltip is
    // "name, unit: text", made when it is shown.
    void setQuantity(const QString& name, const QString& unit);
    // The tooltip a read-out shows now; empty for an input field.
    QString quantityTip() const;
    // A line the read-out's tooltip adds below, such as what a results row
    // was computed from; empty for none.
    void setNote(const QString& note) { note_ = note; }
    QString note() const { return note_; }

protected:
    bool event(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dropEvent(QDropEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;

private:
    void updateToolTip();
    // The room for the text, in pixels.
    QRect textRoom() const;

    QString quantity_;  // "name, unit", empty for an input field
    QString note_;
    QString short_;
    QChar sep_ = u',';
};

}  // namespace motus::qt
