// UTF-8 text to the UTF-16 units that fonts print, and back.
#pragma once

#include <string>
#include <string_view>

namespace OmbrelUI::Utf16Text {

// Appends `utf8` as UTF-16 units; a malformed byte becomes U+FFFD. Reuses `out`'s storage.
void Append(std::u16string& out, std::string_view utf8);
std::u16string FromUtf8(std::string_view utf8);
// A lone surrogate becomes U+FFFD, so what is stored is always valid UTF-8.
std::string ToUtf8(std::u16string_view units);
// The longest prefix of at most `units` units that does not end inside a surrogate pair.
std::u16string_view Prefix(std::u16string_view text, std::size_t units);

}  // namespace OmbrelUI::Utf16Text
