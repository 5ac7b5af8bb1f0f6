// The form's inputs apart from any window: the typed fields, check boxes and
// option frames a person sets, with their labels; taking them from a window,
// setting them on one, and the defaults. The experiment file, the results
// CSV, each results row's set-up, the accuracy estimate and the principles'
// family all hold the form as these.
#pragma once

#include "model/tr_noop.h"

#include <array>
#include <string>
#include <string_view>

#include "model/controls.h"
#include "model/window.h"

namespace motus {

// Every input of the form at one moment: the text of each typed field and
// each selection, with the window's decimal separator. The texts of the
// outputs are not taken.
struct FormInputs {
    char separator = ',';
    std::array<std::string, kControlCount> texts;
    Selections selected{};
};

// An input of the form (typed field, check box, option frame), in the order
// of the control table, with its label on the window.
struct InputInfo {
    Ctl id;
    std::string_view label;
};
inline constexpr InputInfo kInputs[] = {
    {Ctl::Text1, "m1"},
    {Ctl::Text11, "m2"},
    {Ctl::Text21, MOTUS_TR_NOOP("Inputs", "m1, m2 * 10 ^, кг")},
    {Ctl::Text2, "q1"},
    {Ctl::Text12, "q2"},
    {Ctl::Text22, MOTUS_TR_NOOP("Inputs", "q1, q2 * 10 ^, к")},
    {Ctl::Text7, MOTUS_TR_NOOP("Inputs", "VX, м/с")},
    {Ctl::Text8, MOTUS_TR_NOOP("Inputs", "VY, м/с")},
    {Ctl::Text13, "R2"},
    {Ctl::Text23, MOTUS_TR_NOOP("Inputs", "R2 * 10 ^, м")},
    {Ctl::Text6, "V0="},
    {Ctl::Text14, MOTUS_TR_NOOP("Inputs", "Alfa0, градусы")},
    {Ctl::Text9, MOTUS_TR_NOOP("Inputs", "Xn, м")},
    {Ctl::Text10, MOTUS_TR_NOOP("Inputs", "Yn, м")},
    {Ctl::Text19, MOTUS_TR_NOOP("Inputs", "Xк, м")},
    {Ctl::Text20, MOTUS_TR_NOOP("Inputs", "Yк, м")},
    {Ctl::Text29, MOTUS_TR_NOOP("Inputs", "Mx, м/см")},
    {Ctl::Text4, MOTUS_TR_NOOP("Inputs", "C1, н/м")},
    {Ctl::Text3, MOTUS_TR_NOOP("Inputs", "M, ед/см")},
    {Ctl::Text5, MOTUS_TR_NOOP("Inputs", "Kj1, н*с/м")},
    {Ctl::Text18, MOTUS_TR_NOOP("Inputs", "Kj, н*с/м")},
    {Ctl::Text15, MOTUS_TR_NOOP("Inputs", "R4, м")},
    {Ctl::Text16, MOTUS_TR_NOOP("Inputs", "X4, м")},
    {Ctl::Text17, MOTUS_TR_NOOP("Inputs", "VZ5, м/с")},
    {Ctl::Check1, MOTUS_TR_NOOP("Inputs", "+ VZ5 только для свободного движения в поле ))var2-")},
    {Ctl::Frame3, MOTUS_TR_NOOP("Inputs", "Поле")},
    {Ctl::Frame7, MOTUS_TR_NOOP("Inputs", "Поле")},
    {Ctl::Frame5, MOTUS_TR_NOOP("Inputs", "Степень")},
    {Ctl::Frame8, MOTUS_TR_NOOP("Inputs", "Степень")},
    {Ctl::Frame2, MOTUS_TR_NOOP("Inputs", "траектории")},
    {Ctl::Frame6, "Time"},
    {Ctl::Frame4, MOTUS_TR_NOOP("Inputs", "нулевой уровень для ))var2-")},
    {Ctl::Check17, "+m3, q3, R3 = m2, q2, R2"},
    {Ctl::Text26, MOTUS_TR_NOOP("Inputs", "VX3, м/c")},
    {Ctl::Text27, MOTUS_TR_NOOP("Inputs", "VY3, м/c")},
    {Ctl::Text24, "X3= * R2"},
    {Ctl::Text28, "NC0"},
    {Ctl::Text54, MOTUS_TR_NOOP("Inputs", "шаг, с")},
    {Ctl::Text51, MOTUS_TR_NOOP("Inputs", "Mt, с/см")},
    {Ctl::Check16, MOTUS_TR_NOOP("Inputs", "до Xk, Yk, R2")},
    {Ctl::Check2, "R * S"},
    {Ctl::Check3, "R^2"},
    {Ctl::Check8, "m * V"},
    {Ctl::Check9, "T -- U"},
    {Ctl::Check10, "T"},
    {Ctl::Check11, "T + U"},
    {Ctl::Check18, "X"},
    {Ctl::Check19, "VX"},
    {Ctl::Check20, "FX"},
};
inline constexpr std::size_t kInputCount = std::size(kInputs);
// Whether the control is one of the inputs.
bool isInput(Ctl c);

// The caption of an option button ("сфера").
std::string_view optionCaption(Ctl option);
// The option of a frame that is selected, or none.
Ctl selectedOption(Ctl frame, const FormInputs& in);
// The label of an input, for a frame "caption: selected option's caption".
std::string inputLabel(Ctl input, const FormInputs& in);

// The form's inputs as they stand. A pending number is turned into text, but
// nothing counts as read by the program: a message about bad input keeps
// pointing at the field the run start read last.
FormInputs captureInputs(Window& w);

// The form's inputs with the defaults of a window with this separator.
FormInputs defaultInputs(char separator);

// Sets the form's inputs as typing them would: setText, setChecked, select.
void applyInputs(Window& w, const FormInputs& in);
// Every check box and option as the inputs hold it, each set on its own
// (no frame mates follow): for a window that holds a copy of the inputs.
void setSelections(Window& w, const FormInputs& in);

// The inputs as a window of their own, for a procedure that reads the form
// but runs no loop (the guide geometry, the run start's derived values): no
// events, no drawing; the first message it is shown is kept.
class InputsWindow final : public Window {
public:
    explicit InputsWindow(const FormInputs& in) : Window(in.separator), texts_(in.texts) { setSelections(*this, in); }
    void message(std::string_view text) override {
        if (message_.empty()) message_.assign(text);
    }
    bool processEvents() override { return true; }
    void showHelp() override {}
    void closeAll() override {}
    const std::string& firstMessage() const { return message_; }

protected:
    std::string fieldText(Ctl c) override { return texts_[index(c)]; }
    void writeFieldText(Ctl c, std::string_view t) override { texts_[index(c)].assign(t); }

private:
    std::array<std::string, kControlCount> texts_;
    std::string message_;
};

}  // namespace motus
