// The help window: the help text in a scrollable field and a close button.
#pragma once

#include <QPlainTextEdit>
#include <QWidget>

#include <functional>
#include <utility>
#include <vector>

class QPushButton;

namespace motus::qt {

// The help text. A person may type in it; a paste, a drop or a middle click
// inserts plain text only, after checking what it was handed: a clipboard
// whose owner has gone may hand over no data at all.
class HelpText final : public QPlainTextEdit {
    Q_OBJECT

public:
    explicit HelpText(QWidget* parent);

    bool canInsertFromMimeData(const QMimeData* source) const override;
    // Inserts the data's plain text at the cursor, in place of the
    // selection; nothing when the data is null or holds no text.
    void insertFromMimeData(const QMimeData* source) override;
};

class Form2 final : public QWidget {
    Q_OBJECT

public:
    // Made at the main window's scale, in per cent of the design.
    explicit Form2(int percent);

    HelpText* text() const { return text_; }
    QPushButton* closeButton() const { return close_; }

    // Scales the window with the main window, in per cent of the design.
    void setScale(int percent);

    // Called when the window is being closed, by its button or its frame.
    std::function<void()> onClose;

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    HelpText* text_;
    QPushButton* close_;
    std::vector<std::pair<QWidget*, QRect>> designed_;
};

}  // namespace motus::qt
