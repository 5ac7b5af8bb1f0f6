// Reads a translation file of the window's texts (the .ts XML that lupdate
// writes) without a toolkit, and writes its texts as a sorted C++ table that
// motus2-sim compiles in. Only what a lookup by context and source needs is
// kept: a message with a disambiguating comment, plural forms, an empty
// translation or one marked vanished or obsolete is left out, so that its
// source is shown, as the window's translator does.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace motus::batch {

struct TsText {
    std::string context, source, translation;  // UTF-8, escapes decoded
};

// The translated texts of the file, sorted by context and then source
// (bytewise), each pair once (the first). On a malformed file: empty, and
// error says the line and what is wrong.
std::vector<TsText> readTs(std::string_view xml, std::string& error);

// A C++ source file defining englishCatalogue() over these texts (sorted as
// readTs gives them), every byte outside printable ASCII as an octal escape.
std::string catalogueSource(const std::vector<TsText>& texts);

}  // namespace motus::batch
