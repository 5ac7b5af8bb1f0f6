/*
 * Keeps the form's state between the program and the toolkit binding. A number from setNumber
 * waits in num_ under its pending_ bit until a read or flushNumbers sends it through flushOne,
 * which writes the text and marks it in numbered_; setText drops both marks. Selections go into
 * sel_ at once, and selectionWritten reports those the program made.
 */
#include "window.h"

#include "messages.h"
#include "number_text.h"

namespace motus {

Window::Window(char decimalSeparator) : sep_(decimalSeparator) {}

void Window::setChecked(Ctl c, bool on) {
    sel_[index(c)] = on;
    selectionWritten(c);
}

void Window::select(Ctl c) {
    userSelected(c, true);
    // The whole frame is reported, since userSelected has just switched the mates off too.
    for (const ControlInfo& o : kControls)
        if (o.kind == CtlKind::Option && o.frame == info(c).frame) selectionWritten(o.id);
}

void Window::userSelected(Ctl c, bool on) {
    if (info(c).kind == CtlKind::Option && on) {
        for (const ControlInfo& o : kControls)
            if (o.kind == CtlKind::Option && o.frame == info(c).frame) sel_[index(o.id)] = false;
    }
    // Comes after the loop, which clears c along with its mates.
    sel_[index(c)] = on;
}

void Window::badInput() { message(msg::kBadInput); }

std::string Window::text(Ctl c) {
    if (pending_.test(index(c))) flushOne(c);
    lastRead_ = c;
    return fieldText(c);
}

std::string Window::currentText(Ctl c) {
    if (pending_.test(index(c))) flushOne(c);
    return fieldText(c);
}

std::optional<double> Window::writtenNumber(Ctl c) {
    // Read first: this flushes a pending number and so sets the numbered_ bit tested next.
    const std::string shown = currentText(c);
    if (!numbered_.test(index(c))) return std::nullopt;
    const double v = num_[index(c)];
    // Something typed over it in the toolkit's field.
    if (shown != numberToText(v, sep_)) return std::nullopt;
    return v;
}

void Window::setText(Ctl c, std::string_view text) {
    // A number left pending would be flushed later over this text.
    pending_.reset(index(c));
    numbered_.reset(index(c));
    writeFieldText(c, text);
}

void Window::flushOne(Ctl c) {
    char buf[40];
    const std::size_t n = numberToText(num_[index(c)], sep_, buf);
    pending_.reset(index(c));
    numbered_.set(index(c));
    writeFieldText(c, std::string_view(buf, n));
}

void Window::flushNumbers() {
    if (pending_.none()) return;
    for (std::size_t i = 0; i < kControlCount; ++i)
        if (pending_.test(i)) flushOne(static_cast<Ctl>(i));
}

std::string Window::defaultText(Ctl c) const {
    std::string t(info(c).defaultValue);
    if (sep_ != ',')
        for (char& ch : t)
            if (ch == ',') ch = sep_;
    return t;
}

// Calls the binding's virtual functions, so the constructor of Window cannot run it.
void Window::loadDefaults() {
    for (const ControlInfo& c : kControls) {
        switch (c.kind) {
            case CtlKind::Text:
                writeFieldText(c.id, defaultText(c.id));
                break;
            case CtlKind::Check:
            case CtlKind::Option:
                sel_[index(c.id)] = c.defaultValue == "1";
                selectionWritten(c.id);
                break;
            default:
                break;
        }
    }
}

}  // namespace motus
