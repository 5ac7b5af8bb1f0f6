/*
 * Compares the inputs stored for the rows of the results table, two set-ups at a time, and words
 * their differences as notes. affectsResults decides which inputs count for a kind, and
 * differingInputs keeps those that count for both kinds and differ in value.
 * RunInputs::differences gathers them for one row against the other filled rows; rowNote and
 * tableNote build their text from that, while formDiffers puts the form through the same
 * comparison. Nothing here changes rows_, so the answers follow what started() stored last for
 * each kind.
 */
#include "model/run_inputs.h"

#include <algorithm>

#include "model/number_text.h"
#include "model/trajectory_kind.h"
#include "model/form_inputs.h"
#include "model/translate.h"

namespace motus {

namespace {

// Equal texts match even when neither parses as a number; unequal texts match only if both parse
// to the same value.
bool sameValue(Ctl c, const FormInputs& a, const FormInputs& b) {
    switch (info(c).kind) {
        case CtlKind::Text: {
            const std::string& x = a.texts[index(c)];
            const std::string& y = b.texts[index(c)];
            if (x == y) return true;
            const ParsedNumber p = parseNumber(x);
            const ParsedNumber q = parseNumber(y);
            return p.status == ParseStatus::Ok && q.status == ParseStatus::Ok && p.value == q.value;
        }
        case CtlKind::Check: return a.selected[index(c)] == b.selected[index(c)];
        default: return selectedOption(c, a) == selectedOption(c, b);
    }
}

// The label of an input with its unit, as the experiment file names it.
std::string label(Ctl c) {
    for (const InputInfo& i : kInputs)
        if (i.id == c) return translated("Inputs", std::string(i.label).c_str());
    return {};
}

std::string valueText(Ctl c, const FormInputs& in) {
    switch (info(c).kind) {
        case CtlKind::Text: return in.texts[index(c)];
        case CtlKind::Check: return in.selected[index(c)] ? "1" : "0";
        // The file's value is the Russian caption; the note shows the window's.
        default: return translated("Form1", std::string(optionCaption(selectedOption(c, in))).c_str());
    }
}

}  // namespace

bool affectsResults(Ctl input, int kind) {
    switch (input) {
        case Ctl::Text15: case Ctl::Text16:
            return isKind(kind, TrajectoryKind::Arc);
        case Ctl::Text4: case Ctl::Text5:
            return onGuide(kind);
        case Ctl::Check1: case Ctl::Text17:
            return isKind(kind, TrajectoryKind::Free);
        case Ctl::Frame2: case Ctl::Text6: case Ctl::Text14: case Ctl::Text29: case Ctl::Text3:
        case Ctl::Text51: case Ctl::Text28: case Ctl::Check16: case Ctl::Check2: case Ctl::Check3:
        case Ctl::Check8: case Ctl::Check9: case Ctl::Check10: case Ctl::Check11: case Ctl::Check18:
        case Ctl::Check19: case Ctl::Check20:
            return false;
        // An input not listed above counts for every kind, so a newly added one is reported as a
        // difference until it gets a case here.
        default:
            return true;
    }
}

std::vector<Ctl> differingInputs(const FormInputs& a, const FormInputs& b) {
    std::vector<Ctl> out;
    const int ka = trajectoryKind(a.selected), kb = trajectoryKind(b.selected);
    // An input that only one of the two kinds uses is skipped: Text15 acts on an arc alone, so it
    // never sets a line and an arc apart.
    for (const InputInfo& i : kInputs)
        if (affectsResults(i.id, ka) && affectsResults(i.id, kb) && !sameValue(i.id, a, b)) out.push_back(i.id);
    return out;
}

std::string_view kindCaption(int kind) {
    return optionCaption(kindOption(kind));
}

std::vector<Ctl> RunInputs::differences(int kind) const {
    std::vector<Ctl> out;
    if (!of(kind)) return out;
    for (int other : kKinds) {
        if (other == kind || !of(other)) continue;
        // An input that differs from both other rows is listed once, where it was first found.
        for (Ctl c : differingInputs(*of(kind), *of(other)))
            if (std::ranges::find(out, c) == out.end()) out.push_back(c);
    }
    return out;
}

bool RunInputs::formDiffers(const FormInputs& form) const {
    // The form's kind may be unlike the row's; a row matches when no input that counts for both
    // kinds differs.
    return std::ranges::none_of(kKinds, [&](int k) { return of(k) && differingInputs(*of(k), form).empty(); });
}

std::string RunInputs::rowNote(int kind) const {
    std::string note;
    // A row without a run has no differences, so of(kind) is only dereferenced when filled.
    for (Ctl c : differences(kind)) {
        if (!note.empty()) note += "; ";
        note += label(c) + ": " + valueText(c, *of(kind)) + " (";
        bool first = true;
        // Names each other filled row, even one whose value for this input agrees with this row's.
        for (int other : kKinds) {
            if (other == kind || !of(other)) continue;
            note += fill(translated("Inputs", first ? "в строке %1: %2" : ", в строке %1: %2"),
                         {std::to_string(other), valueText(c, *of(other))});
            first = false;
        }
        note += ")";
    }
    return note;
}

std::string RunInputs::tableNote() const {
    std::vector<int> rows;
    std::vector<Ctl> inputs;
    for (int k : kKinds) {
        const std::vector<Ctl> d = differences(k);
        if (d.empty()) continue;
        rows.push_back(k);
        for (Ctl c : d)
            if (std::ranges::find(inputs, c) == inputs.end()) inputs.push_back(c);
    }
    if (rows.empty()) return {};
    std::string list;
    // Rows 1, 4 and 5 join as "1, 4 и 5". A difference shows from both sides, so the list never
    // holds a single row.
    for (std::size_t i = 0; i < rows.size(); ++i)
        list += (i == 0 ? "" : i + 1 == rows.size() ? translated("Inputs", " и ") : ", ") + std::to_string(rows[i]);
    std::string note = fill(translated("Inputs", "строки %1 получены при разных входных данных: "), {list});
    for (std::size_t i = 0; i < inputs.size(); ++i) note += (i == 0 ? "" : ", ") + label(inputs[i]);
    return note;
}

}  // namespace motus
