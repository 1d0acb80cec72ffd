// Invariant general number format and exact parsing over std::to_chars / std::from_chars.
#include "runtime/json/NumberFormat.h"

#include <charconv>
#include <cmath>
#include <cstring>
#include <limits>
#include <system_error>

namespace VantrelModules::JSON {
namespace {

// Digits and decimal exponent of a scientific to_chars text "[-]d[.ddd]e[+-]XX".
struct Decimal {
    bool negative = false;
    char digits[24];
    int count = 0;
    int exponent = 0;
};

Decimal SplitScientific(const char* first, const char* last) {
    Decimal d;
    const char* p = first;
    if (*p == '-') {
        d.negative = true;
        ++p;
    }
    for (; p != last && *p != 'e'; ++p) {
        if (*p != '.') d.digits[d.count++] = *p;
    }
    if (p != last) std::from_chars(p[1] == '+' ? p + 2 : p + 1, last, d.exponent);
    while (d.count > 1 && d.digits[d.count - 1] == '0') --d.count;
    return d;
}

// The same for a text of exactly `precision` digits, as to_chars writes it with a precision of
// precision - 1: the digits and the exponent sit at known places.
Decimal SplitRounded(const char* first, const char* last, int precision) {
    Decimal d;
    const char* p = first;
    if (*p == '-') {
        d.negative = true;
        ++p;
    }
    d.digits[0] = *p++;
    if (precision > 1) {
        std::memcpy(d.digits + 1, p + 1, static_cast<std::size_t>(precision - 1));
        p += precision;
    }
    d.count = precision;
    const bool negativeExponent = p[1] == '-';
    int exponent = 0;
    for (p += 2; p != last; ++p) exponent = exponent * 10 + (*p - '0');
    d.exponent = negativeExponent ? -exponent : exponent;
    while (d.count > 1 && d.digits[d.count - 1] == '0') --d.count;
    return d;
}

bool RoundsPastTheLargest(const char* first, const char* last) {
    if (last - first < 4 || last[-3] != '3' || last[-2] != '0' || last[-1] != '8') return false;
    double back = 0;
    return std::from_chars(first, last, back).ec == std::errc::result_out_of_range;
}

char* WriteInteger(char* out, std::int64_t value) { return std::to_chars(out, out + 24, value).ptr; }

char* WriteText(char* out, std::string_view text) {
    std::memcpy(out, text.data(), text.size());
    return out + text.size();
}

} // namespace

char* WriteGeneral(char* out, double value, int precision) {
    if (std::isnan(value)) return WriteText(out, "NaN");
    if (std::isinf(value)) return WriteText(out, value < 0 ? "-Infinity" : "Infinity");
    if (value == 0) {
        *out = '0';
        return out + 1;
    }
    if (precision < 1) precision = 1;
    if (precision > 17) precision = 17;
    // Whole numbers below 10^precision print as their digits; the common case in
    // stored data, and far cheaper than the digit generation below.
    static constexpr double kPowersOfTen[] = {1e0, 1e1, 1e2, 1e3, 1e4, 1e5, 1e6, 1e7, 1e8,
                                              1e9, 1e10, 1e11, 1e12, 1e13, 1e14, 1e15};
    double wholeLimit = precision < 15 ? kPowersOfTen[precision] : 1e15;
    if (std::fabs(value) < wholeLimit && value == std::trunc(value)) return WriteInteger(out, static_cast<std::int64_t>(value));
    char buffer[48];
    Decimal d;
    if (precision <= 15) {
        // The digits correctly rounded to the precision. With at most 15 of them they are
        // also the shortest round-trip digits padded with zeros whenever those are no
        // longer (half a double's unit is under half a unit of the 15th digit), so one
        // conversion does what a shortest one and a rounding would.
        auto rounded = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::scientific, precision - 1);
        // Near the largest double, rounding up can pass it, and the text would read back as
        // infinity; those few values keep their shortest exact digits instead.
        if (!RoundsPastTheLargest(buffer, rounded.ptr)) d = SplitRounded(buffer, rounded.ptr, precision);
        else d = SplitScientific(buffer, std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::scientific).ptr);
    } else {
        // The shortest round-trip digits are also the correctly rounded ones whenever they
        // are no more than the precision asked (a double carries 15.9 digits).
        auto shortest = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::scientific);
        d = SplitScientific(buffer, shortest.ptr);
        if (d.count > precision) {
            char roundedBuffer[48];
            auto rounded = std::to_chars(roundedBuffer, roundedBuffer + sizeof roundedBuffer, value,
                                         std::chars_format::scientific, precision - 1);
            if (!RoundsPastTheLargest(roundedBuffer, rounded.ptr)) d = SplitScientific(roundedBuffer, rounded.ptr);
        }
    }
    if (d.negative) *out++ = '-';
    if (d.exponent > -5 && d.exponent < precision) {
        if (d.exponent < 0) {
            out = WriteText(out, "0.");
            const std::size_t zeros = static_cast<std::size_t>(-d.exponent - 1);
            std::memset(out, '0', zeros);
            out += zeros;
            return WriteText(out, std::string_view(d.digits, static_cast<std::size_t>(d.count)));
        }
        int whole = d.exponent + 1;
        if (d.count <= whole) {
            out = WriteText(out, std::string_view(d.digits, static_cast<std::size_t>(d.count)));
            std::memset(out, '0', static_cast<std::size_t>(whole - d.count));
            return out + (whole - d.count);
        }
        out = WriteText(out, std::string_view(d.digits, static_cast<std::size_t>(whole)));
        *out++ = '.';
        return WriteText(out, std::string_view(d.digits + whole, static_cast<std::size_t>(d.count - whole)));
    }
    *out++ = d.digits[0];
    if (d.count > 1) {
        *out++ = '.';
        out = WriteText(out, std::string_view(d.digits + 1, static_cast<std::size_t>(d.count - 1)));
    }
    *out++ = 'E';
    *out++ = d.exponent < 0 ? '-' : '+';
    int magnitude = d.exponent < 0 ? -d.exponent : d.exponent;
    if (magnitude < 10) *out++ = '0';
    return WriteInteger(out, magnitude);
}

void AppendGeneral(std::string& out, double value, int precision) {
    char buffer[kGeneralMaxLength];
    out.append(buffer, WriteGeneral(buffer, value, precision));
}

std::string FormatGeneral(double value, int precision) {
    char buffer[kGeneralMaxLength];
    return std::string(buffer, WriteGeneral(buffer, value, precision));
}

std::optional<double> ParseDouble(std::string_view text) {
    const char* first = text.data();
    const char* last = first + text.size();
    bool explicitPlus = first != last && *first == '+';
    if (explicitPlus) {
        ++first;
        if (first != last && *first == '-') return std::nullopt;
    }
    // from_chars also reads "inf", "nan" and hexadecimal forms; the invariant format
    // knows only digits.
    for (const char* p = first; p != last; ++p) {
        char c = *p;
        if (!((c >= '0' && c <= '9') || c == '.' || c == '-' || c == '+' || c == 'e' || c == 'E')) return std::nullopt;
    }
    double value = 0;
    auto result = std::from_chars(first, last, value, std::chars_format::general);
    if (result.ptr != last || first == last) return std::nullopt;
    if (result.ec == std::errc::result_out_of_range) {
        // Too large is an error; too small is zero. Tell them apart by the decimal
        // exponent of the first non-zero digit.
        const char* p = first;
        bool negative = *p == '-';
        if (negative) ++p;
        long position = 0; // exponent of the first significant digit, before the e-part
        bool seenPoint = false, seenDigit = false;
        long integerDigits = 0, leadingFractionZeros = 0;
        for (; p != last && *p != 'e' && *p != 'E'; ++p) {
            if (*p == '.') {
                seenPoint = true;
            } else if (!seenDigit && *p == '0') {
                if (seenPoint) ++leadingFractionZeros;
            } else {
                if (!seenPoint) ++integerDigits;
                seenDigit = true;
            }
        }
        position = integerDigits > 0 ? integerDigits - 1 : -(leadingFractionZeros + 1);
        long exponent = 0;
        if (p != last) {
            ++p;
            bool negativeExponent = *p == '-';
            if (*p == '-' || *p == '+') ++p;
            for (; p != last; ++p) exponent = std::min(exponent * 10 + (*p - '0'), 100000L);
            if (negativeExponent) exponent = -exponent;
        }
        if (position + exponent > 0) return std::nullopt;
        return negative ? -0.0 : 0.0;
    }
    if (result.ec != std::errc()) return std::nullopt;
    return value;
}

namespace {
template <class T> std::optional<T> ParseInteger(std::string_view text) {
    const char* first = text.data();
    const char* last = first + text.size();
    if (first != last && *first == '+') {
        ++first;
        if (first != last && *first == '-') return std::nullopt;
    }
    T value{};
    auto result = std::from_chars(first, last, value);
    if (result.ec != std::errc() || result.ptr != last) return std::nullopt;
    return value;
}

template <class T> std::optional<T> RoundTo(double value) {
    if (!std::isfinite(value)) return std::nullopt;
    double rounded = std::nearbyint(value); // the default rounding mode: halves to even
    // Compare in double: the limits of 64-bit types are not exactly representable, so
    // use the first power of two past the top.
    constexpr double top = static_cast<double>(std::numeric_limits<T>::max() / 2 + 1) * 2.0;
    constexpr double bottom = static_cast<double>(std::numeric_limits<T>::min());
    if (rounded >= top || rounded < bottom) return std::nullopt;
    return static_cast<T>(rounded);
}
} // namespace

std::optional<std::int64_t> ParseInt64(std::string_view text) { return ParseInteger<std::int64_t>(text); }
std::optional<std::int32_t> ParseInt32(std::string_view text) { return ParseInteger<std::int32_t>(text); }
std::optional<std::uint32_t> ParseUInt32(std::string_view text) { return ParseInteger<std::uint32_t>(text); }

std::optional<std::int64_t> RoundToInt64(double value) { return RoundTo<std::int64_t>(value); }
std::optional<std::int32_t> RoundToInt32(double value) { return RoundTo<std::int32_t>(value); }
std::optional<std::uint32_t> RoundToUInt32(double value) { return RoundTo<std::uint32_t>(value); }

} // namespace VantrelModules::JSON
