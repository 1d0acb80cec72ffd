// The compiled-in cultures and their number and date forms.
#include "services/localisation/Culture.h"

#include <array>
#include <charconv>
#include <cmath>
#include <cstdio>

namespace VantrelModules::Localization {

namespace {

// Both separators take more than one byte in UTF-8 (two and three), which is why group separators
// are handled as strings and never as a single char.
constexpr const char* kNoBreakSpace = "\xC2\xA0";
constexpr const char* kNarrowNoBreakSpace = "\xE2\x80\xAF";

// The views point at string literals, so the whole table can be constexpr; Culture::Get copies
// them into the strings a Culture owns.
struct CultureRow {
    std::string_view name;
    std::string_view groupSeparator;
    NegativeNumberPattern negativePattern;
    std::string_view shortDatePattern;
};

// The cultures of the languages with a culture of their own, and "en-US" for every other. The game
// overrides the group separator with a space, so for numbers only the negative form matters there.
constexpr std::array<CultureRow, 14> kCultures{{
    {"en-US", ",", NegativeNumberPattern::LeadingSign, "M/d/yyyy"},
    {"en-GB", ",", NegativeNumberPattern::LeadingSign, "dd/MM/yyyy"},
    {"pt-BR", ".", NegativeNumberPattern::LeadingSign, "dd/MM/yyyy"},
    {"da-DK", ".", NegativeNumberPattern::LeadingSign, "dd.MM.yyyy"},
    {"de-DE", ".", NegativeNumberPattern::LeadingSign, "dd.MM.yyyy"},
    {"es-ES", ".", NegativeNumberPattern::LeadingSign, "dd/MM/yyyy"},
    {"fr-FR", kNarrowNoBreakSpace, NegativeNumberPattern::LeadingSign, "dd/MM/yyyy"},
    {"it-IT", ".", NegativeNumberPattern::LeadingSign, "dd/MM/yyyy"},
    {"nb-NO", kNoBreakSpace, NegativeNumberPattern::LeadingSign, "dd.MM.yyyy"},
    {"pl-PL", kNoBreakSpace, NegativeNumberPattern::LeadingSign, "dd.MM.yyyy"},
    {"sv-SE", kNoBreakSpace, NegativeNumberPattern::LeadingSign, "yyyy-MM-dd"},
    {"tr-TR", ".", NegativeNumberPattern::LeadingSign, "d.MM.yyyy"},
    {"nl-NL", ".", NegativeNumberPattern::LeadingSign, "d-M-yyyy"},
    // Kept for callers that ask for the invariant forms by name.
    {"", ",", NegativeNumberPattern::LeadingSign, "MM/dd/yyyy"},
}};

// Exact, case-sensitive match: "de-de" does not find "de-DE". The pointer refers into the static
// table and stays valid for the whole run; null means no such row.
const CultureRow* FindRow(std::string_view name) {
    for (const auto& row : kCultures)
        if (row.name == name) return &row;
    return nullptr;
}

// The width is a minimum filled with zeros, never a cut: 5 with width 2 gives "05", and 12 with
// width 1 still gives "12".
void AppendPadded(std::string& out, int value, int width) {
    char buffer[16];
    const int length = std::snprintf(buffer, sizeof buffer, "%0*d", width, value);
    out.append(buffer, static_cast<std::size_t>(length));
}

}  // namespace

// An unknown name yields a Culture whose name is "en-US", not the name asked for; IsKnown tells
// the two cases apart beforehand. Group size and negative sign are not in the table and keep the
// struct's defaults, 3 and "-".
Culture Culture::Get(std::string_view cultureName) {
    const CultureRow* row = FindRow(cultureName);
    // The result is used without another null check, so the "en-US" row must stay in the table.
    if (!row) row = FindRow("en-US");
    Culture culture;
    culture.name = std::string(row->name);
    culture.groupSeparator = std::string(row->groupSeparator);
    culture.negativePattern = row->negativePattern;
    culture.shortDatePattern = std::string(row->shortDatePattern);
    return culture;
}

bool Culture::IsKnown(std::string_view cultureName) { return FindRow(cultureName) != nullptr; }

// Expects bare digits without a sign; the sign is added last, around the grouped number, so it
// never counts towards a group.
std::string Culture::Grouped(std::string_view digits, bool negative) const {
    std::string number;
    // Only a capacity estimate for groups of three: 7 digits with a three-byte separator reserve 7
    // + 2 * 3 = 13 bytes.
    number.reserve(digits.size() + digits.size() / 3 * groupSeparator.size());
    const std::size_t size = groupSize > 0 ? static_cast<std::size_t>(groupSize) : digits.size();
    // The leftmost group takes the remainder, or a full group when the digits divide evenly:
    // "1234567" has head 1 and becomes "1,234,567", while "123456" has head 3 and becomes
    // "123,456". Without the even case the text would start with a separator.
    const std::size_t head = digits.size() % size == 0 ? size : digits.size() % size;
    number.append(digits.substr(0, head));
    for (std::size_t i = head; i < digits.size(); i += size) number.append(groupSeparator).append(digits.substr(i, size));
    if (!negative) return number;
    switch (negativePattern) {
        case NegativeNumberPattern::Parentheses: return "(" + number + ")";
        case NegativeNumberPattern::LeadingSign: return negativeSign + number;
        case NegativeNumberPattern::LeadingSignSpace: return negativeSign + " " + number;
        case NegativeNumberPattern::TrailingSign: return number + negativeSign;
        case NegativeNumberPattern::TrailingSignSpace: return number + " " + negativeSign;
    }
    // Reached only by a value outside the enumeration, which gets the leading sign form.
    return negativeSign + number;
}

std::string Culture::FormatInteger(std::int64_t value) const {
    // The magnitude as unsigned, so the most negative value has its digits too.
    const std::uint64_t magnitude = value < 0 ? 0 - static_cast<std::uint64_t>(value) : static_cast<std::uint64_t>(value);
    // Enough for the 20 digits of the largest 64-bit unsigned value; to_chars writes no
    // terminator, so the length comes from result.ptr.
    char buffer[24];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, magnitude);
    return Grouped(std::string_view(buffer, static_cast<std::size_t>(result.ptr - buffer)), value < 0);
}

std::string Culture::FormatInteger(double value) const {
    // NaN and infinity leave early because they have no digits to group. Negative infinity puts
    // the sign in front whatever the negative pattern says.
    if (std::isnan(value)) return "NaN";
    if (std::isinf(value)) return value < 0 ? negativeSign + "Infinity" : "Infinity";
    // Uses the current rounding mode, by default halves to even: 2.5 gives 2 and 3.5 gives 4.
    const double rounded = std::nearbyint(value);
    // Fixed notation writes every integer digit of the double (up to 309 of them).
    char buffer[330];
    // The absolute value keeps a minus out of the digits; Grouped adds the sign by the culture's
    // pattern.
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, std::fabs(rounded), std::chars_format::fixed, 0);
    const bool negative = rounded < 0;  // -0.4 rounds to -0, which shows as 0
    return Grouped(std::string_view(buffer, static_cast<std::size_t>(result.ptr - buffer)), negative);
}

// Walks the pattern in runs of one repeated character, each run being a field or literal text.
// With "d.MM.yyyy", 5 March 2024 becomes "5", ".", "03", ".", "2024", so "5.03.2024".
std::string Culture::FormatShortDate(const runtime::util::DateTime& date) const {
    std::string out;
    const std::string_view pattern = shortDatePattern;
    for (std::size_t i = 0; i < pattern.size();) {
        const char c = pattern[i];
        std::size_t run = 1;
        while (i + run < pattern.size() && pattern[i + run] == c) ++run;
        // The run length is also the padding width. Runs of three or more "d" or "M" are no fields
        // here and are copied literally, so day and month names are not supported.
        if (c == 'd' && run <= 2) AppendPadded(out, date.Day(), static_cast<int>(run));
        else if (c == 'M' && run <= 2) AppendPadded(out, date.Month(), static_cast<int>(run));
        else if (c == 'y' && run == 2) AppendPadded(out, date.Year() % 100, 2);
        else if (c == 'y') AppendPadded(out, date.Year(), static_cast<int>(run));
        else out.append(pattern.substr(i, run));
        i += run;
    }
    return out;
}

}  // namespace VantrelModules::Localization
