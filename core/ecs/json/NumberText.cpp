/*
 * Converts numbers to and from text with to_chars and from_chars, which ignore the locale. The
 * readers accept a text only when the conversion consumes all of it.
 */
#include "core/ecs/json/NumberText.h"

#include <charconv>
#include <cmath>
#include <system_error>

namespace ECS {

// Special values are handled first, so the conversion below sees only finite, nonzero numbers. The
// buffer has room to spare: plain digits take at most 15 characters and a sign, so the result's
// error code is not examined.
void AppendNumber(std::string& out, double value) {
    if (std::isnan(value)) {
        out += "NaN";
        return;
    }
    if (std::isinf(value)) {
        out += value > 0 ? "Infinity" : "-Infinity";
        return;
    }
    if (value == 0) {
        out += '0';  // -0 too
        return;
    }
    char buffer[64];
    // Shortest form would write 1e+14 for a hundred thousand billion; whole numbers stay digits.
    const bool plainDigits = std::trunc(value) == value && std::fabs(value) < 1e15;
    const auto result = plainDigits ? std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed)
                                    : std::to_chars(buffer, buffer + sizeof buffer, value);
    out.append(buffer, result.ptr);
}

std::string NumberToText(double value) {
    std::string out;
    AppendNumber(out, value);
    return out;
}

std::optional<double> ReadDouble(std::string_view text) {
    if (text.empty()) return std::nullopt;
    // from_chars takes no leading '+'; a second sign after it must still fail.
    if (text.front() == '+') {
        text.remove_prefix(1);
        if (text.empty() || text.front() == '-' || text.front() == '+') return std::nullopt;
    }
    double value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // Both tests are needed: "1e999" is out of range, while "1.5x" converts but stops before the
    // end.
    if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}

std::optional<std::int64_t> ReadInt64(std::string_view text) {
    if (!text.empty() && text.front() == '+') text.remove_prefix(1);
    if (text.empty()) return std::nullopt;
    std::int64_t value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // "12.0" stops at the point and gives nothing, as does 9223372036854775808, one past the
    // largest value.
    if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}

} // namespace ECS
