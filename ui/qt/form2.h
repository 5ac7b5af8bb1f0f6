// The help window: the help text in a scrollable field and a close button.
#pragma once

#include <QWidget>

#include <functional>

class QPlainTextEdit;
class QPushButton;

namespace motus::qt {

class Form2 final : public QWidget {
    Q_OBJECT

public:
    Form2();

    QPlainTextEdit* text() const { return text_; }
    QPushButton* closeButton() const { return close_; }

    // Called when the window is being closed, by its button or its frame.
    std::function<void()> onClose;

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    QPlainTextEdit* text_;
    QPushButton* close_;
};

}  // namespace motus::qt
