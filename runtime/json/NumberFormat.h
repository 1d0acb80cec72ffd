// Invariant-culture number text: the "general" format, exact parsing and rounding to
// integers, all without locales (std::to_chars / std::from_chars).
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace VantrelModules::JSON {

// The general format with `precision` significant digits (1 to 17): fixed notation when
// the decimal exponent is above -5 and below the precision, otherwise d.dddE+XX with a
// sign and at least two exponent digits; no trailing zeros; '.' as decimal point.
// Not-a-number and the infinities give "NaN", "Infinity" and "-Infinity"; -0 gives "0".
// So FormatGeneral(1e20) is "1E+20", FormatGeneral(0.1f) is "0.100000001490116".
std::string FormatGeneral(double value, int precision = 15);
void AppendGeneral(std::string& out, double value, int precision = 15);
// The same written at `out`, which has room for kGeneralMaxLength characters; gives the
// end of what was written.
inline constexpr std::size_t kGeneralMaxLength = 32;
char* WriteGeneral(char* out, double value, int precision = 15);

// A whole text read as a double: optional sign, digits with an optional '.', optional
// exponent. Nothing for anything else and for values too large for a double; values
// too small give a signed zero.
std::optional<double> ParseDouble(std::string_view text);
// A whole text read as a decimal integer with an optional sign; nothing when it does
// not parse or does not fit.
std::optional<std::int64_t> ParseInt64(std::string_view text);
std::optional<std::int32_t> ParseInt32(std::string_view text);
std::optional<std::uint32_t> ParseUInt32(std::string_view text);

// The nearest integer, halves to the even neighbour; nothing when not finite or out of
// range.
std::optional<std::int64_t> RoundToInt64(double value);
std::optional<std::int32_t> RoundToInt32(double value);
std::optional<std::uint32_t> RoundToUInt32(double value);

} // namespace VantrelModules::JSON
