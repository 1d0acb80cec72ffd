// Conversions between our UTF-8 text and UTF-16 code units, for the places where JSON
// counts or escapes in UTF-16 units.
//
// Lone surrogates (from a "\ud800" escape) are kept in their three-byte form, so that
// text read from JSON writes back the same escapes. Bytes that are not UTF-8 read as
// U+FFFD.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace VantrelModules::JSON {

// Decodes the code point at `text[position]` and advances `position` past it.
char32_t DecodeCodePoint(std::string_view text, std::size_t& position);
// Appends one code point (or lone surrogate) as UTF-8.
void AppendCodePoint(std::string& out, char32_t codePoint);
// The number of UTF-16 units of a text.
std::size_t Utf16Length(std::string_view text);
// The units [first, first + count) of a text, clipped to its length. A surrogate pair
// cut in half leaves its half as a lone surrogate.
std::string Utf16Substring(std::string_view text, std::size_t first, std::size_t count);

} // namespace VantrelModules::JSON
