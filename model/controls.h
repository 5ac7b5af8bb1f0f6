// Compile-time identifiers of the main window's controls, with their kind,
// frame and default. The one table below serves the model, the headless
// window, the driver's name look-up and the desktop window alike.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

namespace motus {

// MOTUS_INFO puts the second column of the table behind CtlKind::, so the names here must be
// spelled as they are there, and a row with a kind not listed here does not compile.
enum class CtlKind : std::uint8_t { Text, Check, Option, Button, Picture, Frame };

// X(name, kind, frame, default): the default is the text of a field (with the
// decimal comma), "1"/"0" for a check box or an option, empty otherwise.
#define MOTUS_CONTROLS(X)                                \
    /* bodies, source 2, initial state and guide */      \
    X(Text1, Text, None, "1")                            \
    X(Text11, Text, None, "1")                           \
    X(Text21, Text, None, "0")                           \
    X(Text2, Text, None, "-5")                           \
    X(Text12, Text, None, "5")                           \
    X(Text22, Text, None, "-4")                          \
    X(Text7, Text, None, "13,025")                       \
    X(Text8, Text, None, "2")                            \
    X(Text13, Text, None, "10")                          \
    X(Text23, Text, None, "0")                           \
    X(Text6, Text, None, "0")                            \
    X(Text14, Text, None, "0")                           \
    X(Text9, Text, None, "-9")                           \
    X(Text10, Text, None, "0")                           \
    X(Text19, Text, None, "32,4")                        \
    X(Text20, Text, None, "4,14")                        \
    X(Text29, Text, None, "5")                           \
    X(Text4, Text, None, "1000")                         \
    X(Text3, Text, None, "10")                           \
    X(Text5, Text, None, "10")                           \
    X(Text18, Text, None, "0")                           \
    X(Text15, Text, None, "15")                          \
    X(Text16, Text, None, "12,5")                        \
    X(Text17, Text, None, "0")                           \
    X(Check1, Check, None, "0")                          \
    X(Command12, Button, None, "")                       \
    X(Command11, Button, None, "")                       \
    X(Command9, Button, None, "")                        \
    /* option frames */                                  \
    X(Frame3, Frame, None, "")                           \
    X(Option5, Option, Frame3, "0")                      \
    X(Option6, Option, Frame3, "1")                      \
    X(Frame7, Frame, None, "")                           \
    X(Option16, Option, Frame7, "0")                     \
    X(Option17, Option, Frame7, "1")                     \
    X(Frame5, Frame, None, "")                           \
    X(Option10, Option, Frame5, "0")                     \
    X(Option11, Option, Frame5, "1")                     \
    X(Frame8, Frame, None, "")                           \
    X(Option18, Option, Frame8, "0")                     \
    X(Option19, Option, Frame8, "1")                     \
    X(Frame2, Frame, None, "")                           \
    X(Option1, Option, Frame2, "0")                      \
    X(Option4, Option, Frame2, "0")                      \
    X(Option7, Option, Frame2, "1")                      \
    X(Frame6, Frame, None, "")                           \
    X(Option12, Option, Frame6, "1")                     \
    X(Option13, Option, Frame6, "0")                     \
    X(Option14, Option, Frame6, "0")                     \
    X(Option15, Option, Frame6, "0")                     \
    X(Option20, Option, Frame6, "0")                     \
    X(Frame4, Frame, None, "")                           \
    X(Option2, Option, Frame4, "1")                      \
    X(Option3, Option, Frame4, "0")                      \
    /* second source */                                  \
    X(Frame9, Frame, None, "")                           \
    X(Check17, Check, Frame9, "1")                       \
    X(Text26, Text, Frame9, "0")                         \
    X(Text27, Text, Frame9, "0")                         \
    X(Text24, Text, Frame9, "2")                         \
    X(Text30, Text, Frame9, "Text30")                    \
    /* run controls */                                   \
    X(Text28, Text, None, "1")                           \
    X(Text54, Text, None, "0,001")                       \
    X(Text51, Text, None, "1")                           \
    X(Text60, Text, None, "0")                           \
    X(Check16, Check, None, "1")                         \
    /* results table: heads and cells */                 \
    X(Check2, Check, None, "0")                          \
    X(Check3, Check, None, "0")                          \
    X(Check8, Check, None, "0")                          \
    X(Check9, Check, None, "0")                          \
    X(Check10, Check, None, "0")                         \
    X(Check11, Check, None, "0")                         \
    X(Text61, Text, None, "Text61")                      \
    X(Text64, Text, None, "Text64")                      \
    X(Text65, Text, None, "Text65")                      \
    X(Text86, Text, None, "Text86")                      \
    X(Text89, Text, None, "Text89")                      \
    X(Text90, Text, None, "Text90")                      \
    X(Text91, Text, None, "Text91")                      \
    X(Text94, Text, None, "Text94")                      \
    X(Text95, Text, None, "Text95")                      \
    X(Text66, Text, None, "Text66")                      \
    X(Text69, Text, None, "Text69")                      \
    X(Text70, Text, None, "Text70")                      \
    X(Text71, Text, None, "Text71")                      \
    X(Text74, Text, None, "Text74")                      \
    X(Text75, Text, None, "Text75")                      \
    X(Text76, Text, None, "Text76")                      \
    X(Text79, Text, None, "Text79")                      \
    X(Text80, Text, None, "Text80")                      \
    X(Text81, Text, None, "Text81")                      \
    X(Text84, Text, None, "Text84")                      \
    X(Text85, Text, None, "Text85")                      \
    /* read-outs of the current state */                 \
    X(Check18, Check, None, "1")                         \
    X(Check19, Check, None, "0")                         \
    X(Check20, Check, None, "0")                         \
    X(Text31, Text, None, "Text31")                      \
    X(Text41, Text, None, "Text41")                      \
    X(Text40, Text, None, "Text40")                      \
    X(Text32, Text, None, "Text32")                      \
    X(Text42, Text, None, "Text42")                      \
    X(Text50, Text, None, "Text50")                      \
    X(Text33, Text, None, "Text33")                      \
    X(Text43, Text, None, "Text43")                      \
    X(Text25, Text, None, "Text25")                      \
    X(Text34, Text, None, "Text34")                      \
    X(Text44, Text, None, "Text44")                      \
    X(Text38, Text, None, "Text38")                      \
    X(Text35, Text, None, "Text35")                      \
    X(Text45, Text, None, "Text45")                      \
    X(Text37, Text, None, "Text37")                      \
    X(Text36, Text, None, "Text36")                      \
    X(Text46, Text, None, "Text46")                      \
    X(Text47, Text, None, "Text47")                      \
    X(Text39, Text, None, "Text39")                      \
    X(Text48, Text, None, "Text48")                      \
    X(Text49, Text, None, "Text49")                      \
    /* plots */                                          \
    X(Picture1, Picture, None, "")                       \
    X(Picture2, Picture, None, "")                       \
    /* buttons */                                        \
    X(Command1, Button, None, "")                        \
    X(Command2, Button, None, "")                        \
    X(Command3, Button, None, "")                        \
    X(Command10, Button, None, "")                       \
    X(Command8, Button, None, "")                        \
    X(Command7, Button, None, "")                        \
    X(Command5, Button, None, "")                        \
    X(Command6, Button, None, "")                        \
    X(Command4, Button, None, "")

// The values follow the order of the table's rows: None is 0, Text1 is 1, Text11 is 2, Text21 is
// 3. They serve as subscripts of the arrays held per control, so moving a row renumbers the
// controls after it, and code that includes this header has to be rebuilt together. A number kept
// outside the program would not survive such a move, while a name would. The byte underneath
// bounds the table: Count must fit in it too, so it can be at most 255.
enum class Ctl : std::uint8_t {
    // Stands for no control: the table gives it as the frame of a control that lies in none, and a
    // function returning a Ctl can use it for no answer. Being 0, it is also what a
    // value-initialised Ctl holds. It has a slot of its own in the arrays, so using it as a
    // subscript stays in range.
    None,
// Takes only the name from a row and drops the other three arguments: X(Check17, Check, Frame9,
// "1") leaves "Check17,". The comma after the last row is what separates it from Count.
#define MOTUS_ENUM(name, kind, frame, def) name,
    MOTUS_CONTROLS(MOTUS_ENUM)
#undef MOTUS_ENUM
        Count
};

// Counts None as well as the table's rows, so an array of this size can be subscripted by any
// named control without subtracting one. Count itself is one past the end and must not be used as
// a control.
inline constexpr std::size_t kControlCount = static_cast<std::size_t>(Ctl::Count);

// One entry of the table below. The views point at string literals, which live as long as the
// program, so an entry owns nothing and can be copied freely.
struct ControlInfo {
    // Equal to the entry's own position in kControls, so a loop over the entries has the
    // identifier at hand without a cast from the subscript.
    Ctl id;
    // Made from the same token as the enumerator, so the two cannot differ in spelling; empty for
    // None.
    std::string_view name;
    CtlKind kind;
    // The options of one frame form a group, and in each such group exactly one row has the
    // default "1": in Frame6 it is Option12, with the other four at "0". A new option with "1"
    // would start its frame with two selected. A frame can hold fields and check boxes too, as
    // Frame9 does.
    Ctl frame;
    // Kept as text, since what it means depends on the kind. A number has to be read with the
    // decimal comma: a reader that expects a point would stop at the comma and take "13,025" as
    // 13. Not every field starts with a number: Text61, for one, starts with its own name.
    std::string_view defaultValue;
};

// Expands the same rows as Ctl, in the same order, so the entry at position i describes the
// control whose value is i. None is no row of the table and is written by hand, and it has to come
// first because its value is 0. As an example, X(Option12, Option, Frame6, "1") becomes
// {Ctl::Option12, "Option12", CtlKind::Option, Ctl::Frame6, "1"}. A frame that is not itself a row
// of the table fails to compile here.
inline constexpr ControlInfo kControls[] = {
    {Ctl::None, "", CtlKind::Frame, Ctl::None, ""},
#define MOTUS_INFO(name, kind, frame, def) {Ctl::name, #name, CtlKind::kind, Ctl::frame, def},
    MOTUS_CONTROLS(MOTUS_INFO)
#undef MOTUS_INFO
};

// Stops the build if an entry is added to or dropped from one of the two lists alone, for instance
// the one for None, which would shift every look-up by one. It compares the lengths only; that the
// order agrees rests on both lists being made from the one table.
static_assert(std::size(kControls) == kControlCount);

// A scoped enumeration does not convert to a number by itself, so this is the one place for the
// cast. It is constexpr so that selections can be examined in constant expressions as well. No
// range is checked: the result is a valid subscript for any named control, but not for Count.
constexpr std::size_t index(Ctl c) { return static_cast<std::size_t>(c); }
// A direct subscript with no search, which works because the entries stand in the order of the
// enumerators. The reference is to a constant of static lifetime and may be kept. For example,
// info(Ctl::Check17).frame is Ctl::Frame9, and None gives the entry with the empty name. Count
// must not be passed.
constexpr const ControlInfo& info(Ctl c) { return kControls[index(c)]; }

// Which check boxes are ticked and which options selected, by index(Ctl):
// what a window holds and what the form's inputs keep of it, so that one
// decoder of the selections serves both.
using Selections = std::array<bool, kControlCount>;

// Name to identifier, for the driver and the tests; the program's own code
// always names controls through Ctl.
std::optional<Ctl> controlByName(std::string_view name);

}  // namespace motus
