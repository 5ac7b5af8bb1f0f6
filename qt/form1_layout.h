// The main window's design: every control with its name, caption and place,
// in twips (1440 to the inch) relative to the client area or to its frame.
#pragma once

#include <QString>

#include <span>
#include <string_view>

namespace motus::qt {

enum class Widget { Label, Text, Check, Option, Frame, Button, Picture };

struct Placement {
    std::string_view name;     // the control's name; also its objectName
    Widget kind;
    std::string_view caption;  // UTF-8; text fields take their default instead
    int left, top, width, height;  // width 0: as wide as the caption needs
    std::string_view frame;    // the enclosing frame, empty for the client area
};

// Controls in creation order; frames come before their contents.
std::span<const Placement> form1Layout();

// A caption of the design in the window's language.
QString translatedCaption(std::string_view caption);

// Twips to device-independent pixels (1440 twips = 96 px).
constexpr int twipsToPixels(int twips) { return (twips >= 0 ? twips + 7 : twips - 7) / 15; }

inline constexpr int kForm1Width = 11865;
inline constexpr int kForm1Height = 8325;
inline constexpr int kLabelHeight = 255;

}  // namespace motus::qt
