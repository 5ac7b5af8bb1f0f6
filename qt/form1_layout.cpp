/*
 * Holds the main window's design as one constant table and hands it out read-only, along with the
 * lookup that turns a caption into the window's language. Form1 walks the rows from first to last
 * to create the controls, then goes through them again to align captions with the fields in their
 * rows. Places are in twips, measured from the client area, or from the frame a row names in its
 * last value. A frame's row must precede the rows inside it, because Form1 looks the parent up
 * among the frames already made and that lookup throws when the name is not there yet.
 */
#include "form1_layout.h"

#include <QCoreApplication>
#include <QtGlobal>

#include <string>

namespace motus::qt {

namespace {

using enum Widget;
// The height of the labels whose width is given as 0; for these Form1 takes the width from the
// finished widget's size hint, so a translated caption gets the room it needs. This height is only
// a starting value. A label with a text field in its row is cut to one line of its font, and one
// beside an option or check box gets 195 twips. AxisY2 at top 5220 has neither within 20 twips and
// keeps it, while AxisY3 at 4800 shares its row with Text60 and is set on that field's text line,
// far apart as they stand.
constexpr int H = kLabelHeight;

// Labels the design left unnamed are named after the field they stand by
// ("LabelText1" before it, "UnitText21" behind it) or after the axis they mark.
constexpr Placement kLayout[] = {
    // Bodies, source 2, initial state and guide.
    {"LabelText1", Label, "m1", 0, 120, 0, H, ""},
    {"Text1", Text, "", 240, 120, 615, 285, ""},
    {"LabelText11", Label, "m2", 880, 120, 0, H, ""},
    {"Text11", Text, "", 1120, 120, 615, 285, ""},
    {"LabelText21", Label, "* 10 ^", 1760, 120, 0, H, ""},
    // The two powers of ten of the masses and charges start 15 twips later
    // than designed, for "* 10 ^" to keep clear of both fields.
    {"Text21", Text, "", 2195, 120, 360, 285, ""},
    {"UnitText21", Label, QT_TRANSLATE_NOOP("Form1", "кг"), 2580, 120, 0, H, ""},
    {"LabelText2", Label, "q1", 0, 480, 0, H, ""},
    {"Text2", Text, "", 240, 480, 615, 285, ""},
    {"LabelText12", Label, "q2", 880, 480, 0, H, ""},
    {"Text12", Text, "", 1120, 480, 615, 285, ""},
    {"LabelText22", Label, "* 10 ^", 1760, 480, 0, H, ""},
    {"Text22", Text, "", 2195, 480, 360, 285, ""},
    {"UnitText22", Label, QT_TRANSLATE_NOOP("Form1", "к"), 2580, 480, 0, H, ""},
    {"LabelText7", Label, "VX", 0, 840, 0, H, ""},
    {"Text7", Text, "", 240, 840, 615, 285, ""},
    {"LabelText8", Label, "VY", 880, 840, 0, H, ""},
    {"Text8", Text, "", 1120, 840, 615, 285, ""},
    {"UnitText8", Label, QT_TRANSLATE_NOOP("Form1", "м/с"), 1745, 820, 0, H, ""},
    {"LabelText13", Label, "R2", 2280, 840, 0, H, ""},
    {"Text13", Text, "", 2640, 840, 615, 285, ""},
    {"LabelText23", Label, "* 10 ^", 3360, 840, 0, H, ""},
    {"Text23", Text, "", 3840, 840, 375, 285, ""},
    {"UnitText23", Label, QT_TRANSLATE_NOOP("Form1", " м"), 4200, 840, 0, H, ""},
    {"LabelText6", Label, "V0=", 0, 1200, 0, H, ""},
    {"Text6", Text, "", 360, 1200, 615, 285, ""},
    {"Command12", Button, QT_TRANSLATE_NOOP("Form1", "V0 -> VX,VY  при  Alfa0="), 1120, 1200, 2055, 300, ""},
    {"Text14", Text, "", 3240, 1200, 735, 285, ""},
    {"LabelText9", Label, "Xn", 0, 1560, 0, H, ""},
    {"Text9", Text, "", 240, 1560, 615, 285, ""},
    {"LabelText10", Label, "Yn", 885, 1560, 0, H, ""},
    {"Text10", Text, "", 1120, 1560, 615, 285, ""},
    {"UnitText10", Label, QT_TRANSLATE_NOOP("Form1", "м"), 1740, 1560, 0, H, ""},
    {"Command11", Button, "Alfa0 + pi", 1920, 1560, 975, 255, ""},
    {"Command9", Button, "Alfa0 -- pi", 3000, 1560, 975, 255, ""},
    {"LabelText19", Label, QT_TRANSLATE_NOOP("Form1", "Xк"), 0, 1920, 0, H, ""},
    {"Text19", Text, "", 240, 1920, 615, 285, ""},
    {"LabelText20", Label, QT_TRANSLATE_NOOP("Form1", "Yк"), 885, 1920, 0, H, ""},
    {"Text20", Text, "", 1120, 1920, 615, 285, ""},
    {"UnitText20", Label, QT_TRANSLATE_NOOP("Form1", "м"), 1740, 1920, 0, H, ""},
    {"LabelText29", Label, QT_TRANSLATE_NOOP("Form1", "Mx, м/см"), 2520, 1920, 0, H, ""},
    {"Text29", Text, "", 3360, 1920, 615, 285, ""},
    {"LabelText4", Label, "C1", 0, 2280, 0, H, ""},
    {"Text4", Text, "", 240, 2280, 615, 285, ""},
    {"UnitText4", Label, QT_TRANSLATE_NOOP("Form1", "н/м"), 840, 2280, 0, H, ""},
    {"LabelText3", Label, QT_TRANSLATE_NOOP("Form1", "M, ед/см"), 2520, 2280, 0, H, ""},
    {"Text3", Text, "", 3360, 2280, 615, 285, ""},
    {"LabelText5", Label, "Kj1", 0, 2640, 0, H, ""},
    {"Text5", Text, "", 240, 2640, 615, 285, ""},
    {"UnitText5", Label, QT_TRANSLATE_NOOP("Form1", "н*с/м"), 840, 2640, 0, H, ""},
    {"Check1", Check, QT_TRANSLATE_NOOP("Form1", "+ VZ5 только для свободного             движения в поле ))var2-"), 1440, 2640, 2605, 375,
     ""},
    {"LabelText18", Label, "Kj", 0, 3000, 0, H, ""},
    {"Text18", Text, "", 240, 3000, 615, 285, ""},
    {"UnitText18", Label, QT_TRANSLATE_NOOP("Form1", "н*с/м"), 840, 3000, 0, H, ""},
    {"LabelText15", Label, "R4", 0, 3360, 0, H, ""},
    {"Text15", Text, "", 240, 3360, 615, 285, ""},
    {"UnitText15", Label, QT_TRANSLATE_NOOP("Form1", "м"), 840, 3360, 0, H, ""},
    {"LabelText16", Label, "X4", 0, 3720, 0, H, ""},
    {"Text16", Text, "", 240, 3720, 615, 285, ""},
    {"UnitText16", Label, QT_TRANSLATE_NOOP("Form1", "м"), 840, 3720, 0, H, ""},
    {"LabelText17", Label, "VZ5", 0, 4080, 0, H, ""},
    {"Text17", Text, "", 360, 4080, 615, 285, ""},
    {"UnitText17", Label, QT_TRANSLATE_NOOP("Form1", "м/с"), 1080, 4080, 0, H, ""},

    // Option frames.
    {"Frame3", Frame, QT_TRANSLATE_NOOP("Form1", "Поле"), 2820, 40, 1020, 660, ""},
    {"Option5", Option, QT_TRANSLATE_NOOP("Form1", "плоское"), 60, 210, 975, 195, "Frame3"},
    {"Option6", Option, QT_TRANSLATE_NOOP("Form1", "сфера"), 60, 430, 855, 195, "Frame3"},
    {"Frame7", Frame, QT_TRANSLATE_NOOP("Form1", "Поле"), 3960, 40, 855, 660, ""},
    {"Option16", Option, "const", 60, 210, 705, 195, "Frame7"},
    {"Option17", Option, "var", 60, 430, 705, 195, "Frame7"},
    {"Frame5", Frame, QT_TRANSLATE_NOOP("Form1", "Степень"), 4920, 0, 995, 480, ""},
    {"Option10", Option, "1", 80, 200, 375, 195, "Frame5"},
    {"Option11", Option, "2", 480, 200, 360, 195, "Frame5"},
    {"Frame8", Frame, QT_TRANSLATE_NOOP("Form1", "Степень"), 4920, 480, 995, 495, ""},
    {"Option18", Option, "+", 80, 200, 375, 255, "Frame8"},
    {"Option19", Option, "--", 500, 200, 430, 195, "Frame8"},
    // 15 twips narrower than designed, which would run under the trajectory
    // plot.
    {"Frame2", Frame, QT_TRANSLATE_NOOP("Form1", "траектории"), 6000, 0, 1440, 1035, ""},
    {"Option1", Option, QT_TRANSLATE_NOOP("Form1", "1-прямая"), 40, 240, 1095, 195, "Frame2"},
    {"Option4", Option, QT_TRANSLATE_NOOP("Form1", "4-дуга"), 40, 480, 855, 195, "Frame2"},
    {"Option7", Option, QT_TRANSLATE_NOOP("Form1", "5-свободное"), 40, 720, 1335, 195, "Frame2"},
    // 45 twips lower than designed, with the second source's frame beside it.
    {"Frame6", Frame, "Time", 6600, 1125, 805, 1560, ""},
    {"Option12", Option, "X>Xk", 40, 240, 700, 195, "Frame6"},
    {"Option13", Option, "X<Xk", 40, 480, 700, 195, "Frame6"},
    {"Option14", Option, "Y>Yk", 40, 720, 700, 255, "Frame6"},
    {"Option15", Option, "Y<Yk", 40, 960, 700, 195, "Frame6"},
    {"Option20", Option, "R<R2", 40, 1200, 735, 195, "Frame6"},
    {"Frame4", Frame, QT_TRANSLATE_NOOP("Form1", "нулевой уровень для ))var2-"), 4080, 2520, 2415, 495, ""},
    {"Option2", Option, "R0", 120, 240, 735, 195, "Frame4"},
    {"Option3", Option, QT_TRANSLATE_NOOP("Form1", "бесконечность"), 840, 240, 1455, 195, "Frame4"},

    // Second source.
    // 45 twips lower than designed, where the power of ten of R2 would cover
    // its caption's start.
    {"Frame9", Frame, QT_TRANSLATE_NOOP("Form1", "второе поле от m3 и q3"), 4080, 1125, 2415, 1335, ""},
    {"Check17", Check, "+m3, q3, R3 = m2, q2, R2", 120, 240, 2175, 255, "Frame9"},
    {"Label27", Label, "VX3", 60, 600, 375, 255, "Frame9"},
    {"Text26", Text, "", 400, 600, 615, 285, "Frame9"},
    {"Label16", Label, "VY3", 1080, 600, 495, 255, "Frame9"},
    {"Text27", Text, "", 1440, 600, 615, 285, "Frame9"},
    {"Label30", Label, QT_TRANSLATE_NOOP("Form1", "м/c"), 2040, 600, 375, 255, "Frame9"},
    {"Label24", Label, "X3=", 60, 960, 375, 255, "Frame9"},
    {"Text24", Text, "", 360, 960, 300, 285, "Frame9"},
    {"Label39", Label, " * R2", 600, 960, 375, 255, "Frame9"},
    {"Label78", Label, "R0=", 1320, 960, 375, 255, "Frame9"},
    {"Text30", Text, "", 1680, 960, 615, 285, "Frame9"},

    // Run controls.
    {"LabelText28", Label, "NC0", 6500, 2760, 0, H, ""},
    {"Text28", Text, "", 6840, 2760, 495, 285, ""},
    {"LabelText54", Label, QT_TRANSLATE_NOOP("Form1", "шаг, с"), 4800, 4440, 0, H, ""},
    {"Text54", Text, "", 5280, 4440, 735, 285, ""},
    {"LabelText51", Label, QT_TRANSLATE_NOOP("Form1", "Mt, с/см"), 6000, 4440, 0, H, ""},
    {"Text51", Text, "", 6720, 4440, 615, 285, ""},
    {"LabelText60", Label, QT_TRANSLATE_NOOP("Form1", "T, с"), 4800, 4800, 0, H, ""},
    {"Text60", Text, "", 5280, 4800, 1935, 285, ""},
    {"Check16", Check, QT_TRANSLATE_NOOP("Form1", "до Xk, Yk, R2"), 4800, 7680, 1335, 195, ""},

    // Results table: row labels, column heads, cells by column.
    {"Label73", Label, "1", 1560, 3360, 0, H, ""},
    {"Label19", Label, "4", 1560, 3720, 0, H, ""},
    {"Label90", Label, "5", 1560, 4080, 0, H, ""},
    {"Label28", Label, "Time", 2040, 3120, 375, 255, ""},
    {"Check2", Check, "R * S", 2640, 3120, 735, 195, ""},
    {"Check3", Check, "R^2", 3360, 3120, 735, 195, ""},
    {"Check8", Check, "m * V", 4080, 3120, 735, 195, ""},
    {"Check9", Check, "T -- U", 4920, 3120, 735, 195, ""},
    {"Check10", Check, "T", 6000, 3120, 495, 195, ""},
    {"Check11", Check, "T + U", 6600, 3120, 735, 195, ""},
    {"Text61", Text, "", 1800, 3360, 735, 285, ""},
    {"Text64", Text, "", 1800, 3720, 735, 285, ""},
    {"Text65", Text, "", 1800, 4080, 735, 285, ""},
    {"Text86", Text, "", 2640, 3360, 615, 285, ""},
    {"Text89", Text, "", 2640, 3720, 615, 285, ""},
    {"Text90", Text, "", 2640, 4080, 615, 285, ""},
    {"Text91", Text, "", 3360, 3360, 615, 285, ""},
    {"Text94", Text, "", 3360, 3720, 615, 285, ""},
    {"Text95", Text, "", 3360, 4080, 615, 285, ""},
    {"Text66", Text, "", 4080, 3360, 735, 285, ""},
    {"Text69", Text, "", 4080, 3720, 735, 285, ""},
    {"Text70", Text, "", 4080, 4080, 735, 285, ""},
    {"Text71", Text, "", 4920, 3360, 735, 285, ""},
    {"Text74", Text, "", 4920, 3720, 735, 285, ""},
    {"Text75", Text, "", 4920, 4080, 735, 285, ""},
    {"Text76", Text, "", 5760, 3360, 735, 285, ""},
    {"Text79", Text, "", 5760, 3720, 735, 285, ""},
    {"Text80", Text, "", 5760, 4080, 735, 285, ""},
    {"Text81", Text, "", 6600, 3360, 735, 285, ""},
    {"Text84", Text, "", 6600, 3720, 735, 285, ""},
    {"Text85", Text, "", 6600, 4080, 735, 285, ""},

    // Read-outs of the current state, row by row.
    {"Check18", Check, "X", 4800, 5160, 495, 255, ""},
    {"Text31", Text, "", 5300, 5160, 1935, 285, ""},
    {"Label49", Label, "Y", 7320, 5160, 135, 255, ""},
    {"Text41", Text, "", 7560, 5160, 1935, 285, ""},
    {"Label41", Label, "Z", 9600, 5160, 135, 255, ""},
    {"Text40", Text, "", 9900, 5160, 1935, 285, ""},
    {"Check19", Check, "VX", 4800, 5520, 505, 195, ""},
    {"Text32", Text, "", 5300, 5520, 1935, 285, ""},
    {"Label50", Label, "VY", 7320, 5520, 255, 255, ""},
    {"Text42", Text, "", 7560, 5520, 1935, 285, ""},
    {"Label42", Label, "VZ", 9600, 5520, 255, 255, ""},
    {"Text50", Text, "", 9900, 5520, 1935, 285, ""},
    {"Check20", Check, "FX", 4800, 5880, 525, 195, ""},
    {"Text33", Text, "", 5300, 5880, 1935, 285, ""},
    {"Label51", Label, "FY", 7320, 5880, 255, 255, ""},
    {"Text43", Text, "", 7560, 5880, 1935, 285, ""},
    {"Label43", Label, "FZ", 9600, 5880, 255, 255, ""},
    {"Text25", Text, "", 9900, 5880, 1935, 285, ""},
    {"Label82", Label, "RX", 4920, 6240, 255, 255, ""},
    {"Text34", Text, "", 5280, 6240, 1935, 285, ""},
    {"Label76", Label, "RY", 7320, 6240, 255, 255, ""},
    {"Text44", Text, "", 7560, 6240, 1935, 285, ""},
    {"Label55", Label, "Ej1", 9600, 6240, 255, 255, ""},
    {"Text38", Text, "", 9900, 6240, 1935, 285, ""},
    {"Label44", Label, "Fm", 4920, 6600, 255, 255, ""},
    {"Text35", Text, "", 5280, 6600, 1935, 285, ""},
    {"Label52", Label, "Fq", 7320, 6600, 255, 255, ""},
    {"Text45", Text, "", 7560, 6600, 1935, 285, ""},
    {"Label84", Label, "Ec1", 9600, 6600, 375, 255, ""},
    {"Text37", Text, "", 9900, 6600, 1935, 285, ""},
    {"Label48", Label, "Em", 4920, 6960, 255, 255, ""},
    {"Text36", Text, "", 5280, 6960, 1935, 285, ""},
    {"Label36", Label, "Eq", 7320, 6960, 255, 255, ""},
    {"Text46", Text, "", 7560, 6960, 1935, 285, ""},
    {"Label47", Label, "Ev", 9600, 6960, 255, 255, ""},
    {"Text47", Text, "", 9900, 6960, 1935, 285, ""},
    {"Label54", Label, "E0", 4920, 7320, 255, 255, ""},
    {"Text39", Text, "", 5280, 7320, 1935, 285, ""},
    {"Label45", Label, "Ej", 7320, 7320, 255, 255, ""},
    {"Text48", Text, "", 7560, 7320, 1935, 285, ""},
    {"Label53", Label, "E", 9600, 7320, 255, 255, ""},
    {"Text49", Text, "", 9900, 7320, 1935, 285, ""},

    // Plots and the oscillogram's axis labels.
    {"Picture1", Picture, "", 7440, 0, 4395, 5055, ""},
    {"Picture2", Picture, "", 360, 4440, 4335, 3615, ""},
    {"AxisUnit", Label, QT_TRANSLATE_NOOP("Form1", "см"), 120, 4440, 0, H, ""},
    {"AxisY3", Label, "3", 120, 4800, 0, H, ""},
    {"AxisY2", Label, "2", 120, 5220, 0, H, ""},
    {"AxisY1", Label, "1", 120, 5660, 0, H, ""},
    {"AxisY0", Label, "0", 120, 6120, 0, H, ""},
    {"AxisYMinus1", Label, "-1", 120, 6600, 0, H, ""},
    {"AxisYMinus2", Label, "-2", 120, 6980, 0, H, ""},
    {"AxisYMinus3", Label, "-3", 120, 7440, 0, H, ""},
    {"AxisYMinus4", Label, "-4", 120, 7920, 0, H, ""},
    // The labels along the bottom 15 twips lower than designed, which would
    // cover the oscillogram's last row.
    {"AxisT0", Label, "0", 360, 8055, 0, H, ""},
    {"AxisT2", Label, "2", 960, 8055, 0, H, ""},
    {"AxisT4", Label, "4", 1560, 8055, 0, H, ""},
    {"AxisT6", Label, "6", 2160, 8055, 0, H, ""},
    {"AxisT8", Label, "8", 2760, 8055, 0, H, ""},
    {"AxisT10", Label, "10", 3360, 8055, 0, H, ""},
    {"AxisT12", Label, "12", 3960, 8055, 0, H, ""},
    {"AxisTUnit", Label, QT_TRANSLATE_NOOP("Form1", "T/Mt, см"), 4320, 8055, 735, 255, ""},

    // Buttons.
    {"Command1", Button, QT_TRANSLATE_NOOP("Form1", "Начать"), 6240, 7680, 855, 300, ""},
    {"Command2", Button, QT_TRANSLATE_NOOP("Form1", "Остановить"), 7200, 7680, 1095, 300, ""},
    {"Command3", Button, QT_TRANSLATE_NOOP("Form1", "Продолжить"), 8400, 7680, 1215, 300, ""},
    {"Command10", Button, QT_TRANSLATE_NOOP("Form1", "Сделать 1 шаг решения"), 9720, 7680, 2085, 300, ""},
    {"Command8", Button, QT_TRANSLATE_NOOP("Form1", "задача Фейнмана"), 5040, 8040, 1575, 255, ""},
    // These two 285 twips high, not the designed 300 that would leave the window.
    {"Command7", Button, QT_TRANSLATE_NOOP("Form1", "Показать  траекторию"), 6660, 8040, 1965, 285, ""},
    {"Command5", Button, QT_TRANSLATE_NOOP("Form1", "Очистить рисунки"), 8680, 8040, 1605, 285, ""},
    {"Command6", Button, "About", 10340, 8040, 735, 280, ""},
    {"Command4", Button, QT_TRANSLATE_NOOP("Form1", "Выход"), 11160, 8040, 615, 280, ""},
};

}  // namespace

// The span views the table itself, which lives as long as the program, so callers may keep
// pointers to its rows and views of its names. Form1 relies on each call giving the same storage:
// it tells a row from its neighbours by address. Names must be unique, since they key its map of
// widgets, and those of fields, check boxes, options, buttons and pictures must be known to
// controlByName, whose result is used unchecked. Order counts within a row too: UnitText8 at 820
// is 20 twips from the fields at 840, just close enough, and is aligned with Text7, the first of
// them here.
std::span<const Placement> form1Layout() { return kLayout; }

// The table is a compile-time constant, so its captions stay in the source language, and
// QT_TRANSLATE_NOOP only marks them for the translation tools; the lookup happens here, when Form1
// makes each control. A translator therefore has to be installed before the form is constructed,
// as Form1 does not ask again later. Captions without the mark, such as "m1" or "Time", pass
// through here as well and come back unchanged when no translation is found for them.
QString translatedCaption(std::string_view caption) {
    // The context must stay the same "Form1" as in the table's marks, or no marked caption would
    // find its translation; it is not the qualified class name that tr() uses inside the form. The
    // source text is the key, spaces included, so changing even one of the double spaces in "V0 ->
    // VX,VY  при  Alfa0=" parts that button from its translation and leaves it with the source
    // text. The copy into a std::string is needed because translate reads up to a terminating
    // zero, which a string_view does not promise; the temporary lasts until the call has returned
    // its own QString.
    return QCoreApplication::translate("Form1", std::string(caption).c_str());
}

}  // namespace motus::qt
