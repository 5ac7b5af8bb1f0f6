// UTF-8 text as the files and messages need it: validity, repair and cutting
// at a character boundary.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace motus {

// The length of the valid UTF-8 sequence at s[i], 0 for an invalid one
// (overlong forms, surrogates and code points past U+10FFFF included).
std::size_t utf8Length(std::string_view s, std::size_t i);

// U+FFFD, what stands for a byte that is no UTF-8.
inline constexpr std::string_view kReplacementCharacter = "\xEF\xBF\xBD";

// The text with every byte that starts no valid sequence replaced by U+FFFD,
// as a toolkit shows it.
std::string validUtf8(std::string_view s);

// How many UTF-16 units the text takes in a window's field: two for a code
// point past U+FFFF, one for any other character and for an invalid byte.
std::size_t utf16Length(std::string_view s);

// For a message: the text as it stands when it has at most maxChars
// characters, else its first maxChars characters and "…".
std::string shortened(std::string_view s, std::size_t maxChars);

}  // namespace motus
