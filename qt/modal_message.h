// A message box with one OK button, modal for the program's windows, that
// still lets the main window be closed while it is up.
//
// Qt drops the window manager's close request for a window blocked by a
// modal one before any event exists, so a box that blocks the main window in
// Qt's sense would leave a person no way out of a run that shows a box after
// every step. This box is window-modal with no parent: the window system
// keeps it above the program's windows and Qt reports it as the active modal
// widget, yet it blocks none of them. Their input is refused here instead,
// and their close requests pass.
#pragma once

#include <QMessageBox>
#include <QObject>

namespace motus::qt {

class ModalMessage final : public QObject {
public:
    // The box is placed over `over`, as a dialog is over its parent.
    ModalMessage(QWidget& over, const QString& title, const QString& text);
    ~ModalMessage() override;

    // Returns when the box is closed: its OK button, Esc, its frame, or close().
    void exec();
    void close();

    QMessageBox& box() { return box_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    class Box final : public QMessageBox {
    public:
        Box(QWidget& over, const QString& title, const QString& text);

    protected:
        void showEvent(QShowEvent* event) override;

    private:
        QWidget& over_;
    };

    bool outsideBox(QObject* o) const;

    Box box_;
};

}  // namespace motus::qt
