// Text lengths and cuts counted in UTF-16 units, for helpers whose limits were set in those units.
#pragma once

#include <string>
#include <string_view>

namespace runtime::util::Utf16 {

// Code points of four UTF-8 bytes count as two units; malformed bytes count as one each.
size_t Length(std::string_view text);
// The longest prefix of at most `units` UTF-16 units that does not split a character.
std::string_view Prefix(std::string_view text, size_t units);
// Byte length of the UTF-8 sequence starting at text[pos] (1 for a malformed byte).
size_t SequenceLength(std::string_view text, size_t pos);

}  // namespace runtime::util::Utf16
