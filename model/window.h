// The window operations through which the logic meets the toolkit: text
// fields, check boxes and options, messages, event processing and the help
// window. The drawing surfaces belong to the plots.
//
// Selections live here as a plain set that the toolkit binding keeps current,
// so that the per-step code reads a check box or an option with one load.
// Numbers written by the program are kept as numbers and turned into text only
// when somebody reads the field or the binding shows it.
#pragma once

#include <array>
#include <bitset>
#include <optional>
#include <string>
#include <string_view>

#include "controls.h"

namespace motus {

class Window {
public:
    explicit Window(char decimalSeparator);
    virtual ~Window() = default;
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    char decimalSeparator() const noexcept { return sep_; }

    // Check boxes ticked, options selected; exactly one option of a frame is.
    bool checked(Ctl c) const noexcept { return sel_[index(c)]; }
    bool selected(Ctl c) const noexcept { return sel_[index(c)]; }
    void setChecked(Ctl c, bool on);
    void select(Ctl c);
    // All of them at once, for the decoders of the selections.
    const Selections& selections() const noexcept { return sel_; }

    // Text fields. text() gives the whole text as the user left it or as the
    // program last wrote it.
    std::string text(Ctl c);
    // The same text without counting as a read by the program, for saving
    // and exporting the form.
    std::string currentText(Ctl c);
    void setText(Ctl c, std::string_view text);
    // The field text() last read, so that a message about bad input can
    // point at it.
    std::optional<Ctl> lastRead() const noexcept { return lastRead_; }
    // Writes a number with the default number-to-text conversion.
    void setNumber(Ctl c, double v) noexcept {
        num_[index(c)] = v;
        pending_[index(c)] = true;
    }
    // The number the program last wrote with setNumber, while the field still
    // shows its text (nothing wrote or typed over it since); the exports take
    // it at full precision.
    std::optional<double> writtenNumber(Ctl c);

    // A modal message with the title "Motus" and one OK button; returns when
    // the user has closed it.
    virtual void message(std::string_view text) = 0;
    // The message that the input could not be read ("Введите правильно
    // данные"), so that a binding may point at the field lastRead() names.
    virtual void badInput();
    // Handles pending input now (button handlers may run inside); false once
    // no window of the program is open.
    virtual bool processEvents() = 0;
    // Shows the help window without blocking; a second call brings it to front.
    virtual void showHelp() = 0;
    // Closes the main window and the help window.
    virtual void closeAll() = 0;

protected:
    // The toolkit's own text of a field, and writing it there.
    virtual std::string fieldText(Ctl c) = 0;
    virtual void writeFieldText(Ctl c, std::string_view text) = 0;
    // A selection written by the program, for the toolkit to show.
    virtual void selectionWritten(Ctl) {}

    // For the binding: a selection the user changed (frame mates follow).
    void userSelected(Ctl c, bool on);
    // Converts every number written since the last flush and writes its text.
    void flushNumbers();
    // Loads the defaults of every control with this window's separator.
    void loadDefaults();
    // The default text of a field with this window's decimal separator.
    std::string defaultText(Ctl c) const;

private:
    void flushOne(Ctl c);

    char sep_;
    Selections sel_{};
    std::array<double, kControlCount> num_{};
    // The fields whose number has not been turned into text yet.
    std::bitset<kControlCount> pending_;
    // The fields whose text is a number the program wrote, marked when the
    // number is turned into text.
    std::bitset<kControlCount> numbered_;
    std::optional<Ctl> lastRead_;
};

}  // namespace motus
