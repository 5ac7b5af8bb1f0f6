/*
 * Copies the typed fields and selections of a window into a FormInputs value, builds the default
 * value, and puts a value back on a window. Typed texts follow kInputs, while single check boxes
 * and options are found by walking kControls, since an option button is no input itself and is
 * reached through its frame. Both arrays of FormInputs are indexed by control, so entries of
 * controls that are not copied stay empty or false. Restoring has two routes: applyInputs selects
 * one option per frame, setSelections writes each flag directly.
 */
#include "model/form_inputs.h"

#include <algorithm>
#include <iterator>

namespace motus {

namespace {

// The file writes the inputs in this order, and the results CSV lists them so.
constexpr bool inTableOrder() {
    for (std::size_t i = 1; i < std::size(kInputs); ++i)
        if (index(kInputs[i - 1].id) >= index(kInputs[i].id)) return false;
    return true;
}
// The comparison is strict, so a control listed twice stops the build just as one out of place
// does.
static_assert(inTableOrder());

struct OptionInfo {
    Ctl id;
    std::string_view caption;
};
constexpr OptionInfo kOptions[] = {
    {Ctl::Option5, "плоское"},   {Ctl::Option6, "сфера"},     {Ctl::Option16, "const"},
    {Ctl::Option17, "var"},      {Ctl::Option10, "1"},        {Ctl::Option11, "2"},
    {Ctl::Option18, "+"},        {Ctl::Option19, "--"},       {Ctl::Option1, "1-прямая"},
    {Ctl::Option4, "4-дуга"},    {Ctl::Option7, "5-свободное"}, {Ctl::Option12, "X>Xk"},
    {Ctl::Option13, "X<Xk"},     {Ctl::Option14, "Y>Yk"},     {Ctl::Option15, "Y<Yk"},
    {Ctl::Option20, "R<R2"},     {Ctl::Option2, "R0"},        {Ctl::Option3, "бесконечность"},
};

bool isSelection(const ControlInfo& c) { return c.kind == CtlKind::Check || c.kind == CtlKind::Option; }

}  // namespace

bool isInput(Ctl c) {
    return std::any_of(std::begin(kInputs), std::end(kInputs), [c](const InputInfo& i) { return i.id == c; });
}

std::string_view optionCaption(Ctl option) {
    for (const OptionInfo& o : kOptions)
        if (o.id == option) return o.caption;
    return {};
}

// Should several options of the frame be marked, the first in kControls wins.
Ctl selectedOption(Ctl frame, const FormInputs& in) {
    for (const ControlInfo& o : kControls)
        if (o.kind == CtlKind::Option && o.frame == frame && in.selected[index(o.id)]) return o.id;
    return Ctl::None;
}

std::string inputLabel(Ctl input, const FormInputs& in) {
    for (const InputInfo& i : kInputs) {
        if (i.id != input) continue;
        std::string label(i.label);
        if (info(input).kind == CtlKind::Frame) {
            // With no option selected the caption is empty and the label ends in ": ".
            label += ": ";
            label += optionCaption(selectedOption(input, in));
        }
        return label;
    }
    return {};
}

FormInputs captureInputs(Window& w) {
    FormInputs in;
    in.separator = w.decimalSeparator();
    for (const InputInfo& i : kInputs)
        if (info(i.id).kind == CtlKind::Text) in.texts[index(i.id)] = w.currentText(i.id);
    for (const ControlInfo& c : kControls)
        if (isSelection(c)) in.selected[index(c.id)] = w.selected(c.id);
    return in;
}

FormInputs defaultInputs(char separator) {
    FormInputs in;
    in.separator = separator;
    for (const InputInfo& i : kInputs) {
        if (info(i.id).kind != CtlKind::Text) continue;
        std::string t(info(i.id).defaultValue);
        // The table writes decimals with a comma: "0,5" becomes "0.5" when the separator is a
        // point.
        std::replace(t.begin(), t.end(), ',', separator);
        in.texts[index(i.id)] = std::move(t);
    }
    for (const ControlInfo& c : kControls)
        if (isSelection(c)) in.selected[index(c.id)] = c.defaultValue == "1";
    return in;
}

void applyInputs(Window& w, const FormInputs& in) {
    for (const InputInfo& i : kInputs) {
        switch (info(i.id).kind) {
            case CtlKind::Text: w.setText(i.id, in.texts[index(i.id)]); break;
            case CtlKind::Check: w.setChecked(i.id, in.selected[index(i.id)]); break;
            default: {
                // Frames come here; one with no option marked leaves the window's present choice
                // alone.
                const Ctl option = selectedOption(i.id, in);
                if (option != Ctl::None) w.select(option);
                break;
            }
        }
    }
}

void setSelections(Window& w, const FormInputs& in) {
    for (const ControlInfo& c : kControls)
        if (isSelection(c)) w.setChecked(c.id, in.selected[index(c.id)]);
}

}  // namespace motus
