// The language of the texts the core composes. Russian is the source; the
// desktop program sets a translator once at start (the window's language),
// the driver and the tests set none and get the Russian texts unchanged.
// lupdate reads the calls of translated() and MOTUS_TR_NOOP by their names.
#pragma once

#include <initializer_list>
#include <string>
#include <string_view>

#include "model/tr_noop.h"

namespace motus {

// Returns the UTF-8 translation of a UTF-8 source text, or the source itself.
using TextTranslator = std::string (*)(const char* context, const char* source);

void setTextTranslator(TextTranslator translator);

// The text in the window's language.
std::string translated(const char* context, const char* source);

// The pattern with %1 … %9 replaced by the arguments, so that a translation
// may put the numbers where its language wants them.
std::string fill(std::string_view pattern, std::initializer_list<std::string_view> args);

}  // namespace motus
