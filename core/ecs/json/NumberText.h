// Invariant number text for the framework's JSON: written without locales, read exactly.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace ECS {

// Shortest text that reads back as the same double; integral values below 10^15 in plain
// digits (no point, no exponent); "NaN", "Infinity" and "-Infinity" for the others.
void AppendNumber(std::string& out, double value);
std::string NumberToText(double value);

// The whole text as a double or a decimal 64-bit integer; nothing when it does not read.
std::optional<double> ReadDouble(std::string_view text);
std::optional<std::int64_t> ReadInt64(std::string_view text);

} // namespace ECS
