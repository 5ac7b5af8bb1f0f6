// The help text of the help window, in Russian: thirteen sections, each
// followed by an empty line or a single line break, then a section on the
// menus, files, scale and pace; lines end in CR LF.
#pragma once

#include <span>
#include <string>
#include <string_view>

namespace motus {

struct HelpSection {
    std::string_view text;       // UTF-8, inner line breaks CR LF
    std::string_view separator;  // "\r\n" or "\r\n\r\n"
};

std::span<const HelpSection> helpSections();

// The section after them on what this program adds: the menus, the files,
// the accuracy estimate, the scale and the pace; lines end in CR LF.
std::string_view helpAddendum();

// The sections in order, each followed by its separator, then the addendum
// and an empty line.
std::string helpText();

}  // namespace motus
