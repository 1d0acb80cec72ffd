// The formatter picker and the line-break formatters of Chinese and Japanese.
#include "services/localisation/LanguageFormatters.h"

#include <algorithm>
#include <array>

#include "runtime/json/Utf16.h"

namespace VantrelModules::Localization {

namespace {

// Picks the formatters that apply to a language and marks where Chinese and Japanese texts may
// break. ApplyFormatting turns UTF-8 into UTF-16 units, walks them once while copying, adds a
// carriage return where the rules allow one, and turns the result back. The walk is shared by both
// languages; the derived classes answer only which units may not start a line, end a line or be
// split from a neighbour, by searching the tables here. The table entries are single units outside
// the surrogate range, so half of a pair never matches one. No state is kept between calls apart
// from the picker's list.
template <std::size_t N> bool Contains(const std::array<char16_t, N>& set, char16_t unit) {
    return std::find(set.begin(), set.end(), unit) != set.end();
}

// Chinese: may not begin a line (the list repeats U+0022 and U+FF01, as it was written).
constexpr std::array<char16_t, 45> kChineseNotAtStart{
    0x0021, 0x0025, 0x0029, 0x002C, 0x002E, 0x003A, 0x003B, 0x003F, 0x005D, 0x007D, 0x00A2, 0x00B0,
    0x00B7, 0x2019, 0x0027, 0x0022, 0x0022, 0x2020, 0x2021, 0x203A, 0x2103, 0x2236, 0x3001, 0x3002,
    0x3003, 0x3006, 0x3015, 0x3017, 0x301E, 0xFE5A, 0xFE5C, 0xFF01, 0xFF02, 0xFF05, 0xFF07, 0xFF09,
    0xFF0C, 0xFF0E, 0xFF1A, 0xFF1B, 0xFF1F, 0xFF01, 0xFF3D, 0xFF5D, 0xFF5E};
// Chinese: may not end a line.
constexpr std::array<char16_t, 24> kChineseNotAtEnd{
    0x0024, 0x0028, 0x00A3, 0x00A5, 0x00B7, 0x2018, 0x0022, 0x3008, 0x300A, 0x300C, 0x300E, 0x3010,
    0x3014, 0x3016, 0x301D, 0xFE59, 0xFE5B, 0xFF04, 0xFF08, 0xFF0E, 0xFF3B, 0xFF5B, 0xFFE1, 0xFFE5};

// Japanese: may not begin a line (closing brackets, small kana, iteration marks, punctuation).
constexpr std::array<char16_t, 80> kJapaneseNotAtStart{
    0x0029, 0x005D, 0xFF5D, 0x3015, 0x3009, 0x300B, 0x300D, 0x300F, 0x3011, 0x3019, 0x3017, 0x301F,
    0x2019, 0x0022, 0xFF60, 0x00BB, 0x30FD, 0x30FE, 0x30FC, 0x30A1, 0x30A3, 0x30A5, 0x30A7, 0x30A9,
    0x30C3, 0x30E3, 0x30E5, 0x30E7, 0x30EE, 0x30F5, 0x30F6, 0x3041, 0x3043, 0x3045, 0x3047, 0x3049,
    0x3063, 0x3083, 0x3085, 0x3087, 0x308E, 0x3095, 0x3096, 0x31F0, 0x31F1, 0x31F2, 0x31F3, 0x31F4,
    0x31F5, 0x31F6, 0x31F7, 0x31F8, 0x31F9, 0x31FA, 0x31FB, 0x31FC, 0x31FD, 0x31FE, 0x31FF, 0x3005,
    0x303B, 0x2010, 0x30A0, 0x2013, 0x301C, 0x003F, 0xFF1F, 0x0021, 0xFF01, 0x203C, 0x2047, 0x2048,
    0x2049, 0x30FB, 0x3001, 0x003A, 0x003B, 0x002C, 0x3002, 0x002E};
// Japanese: may not end a line (opening brackets and quotes).
constexpr std::array<char16_t, 16> kJapaneseNotAtEnd{
    0x0028, 0x005B, 0xFF5B, 0x3014, 0x3008, 0x300A, 0x300C, 0x300E, 0x3010, 0x3018, 0x3016, 0x301D,
    0x2018, 0x0022, 0xFF5F, 0x00AB};
// Japanese: never split from the character before or after (dashes, ellipses, repeat marks).
constexpr std::array<char16_t, 7> kJapaneseNeverSplit{0x2014, 0x30FC, 0x2026, 0x2025, 0x3033, 0x3034, 0x3035};

// White space at or above code 128, as the platform counts it.
bool IsWideWhiteSpace(char16_t unit) {
    return unit == 0x0085 || unit == 0x00A0 || unit == 0x1680 || (unit >= 0x2000 && unit <= 0x200A) || unit == 0x2028 ||
           unit == 0x2029 || unit == 0x202F || unit == 0x205F || unit == 0x3000;
}

bool IsHighSurrogate(char16_t unit) { return unit >= 0xD800 && unit <= 0xDBFF; }
bool IsLowSurrogate(char16_t unit) { return unit >= 0xDC00 && unit <= 0xDFFF; }

// Works on units because the rule tables and the IsForbidden methods take one char16_t at a time.
// FromUnits is the way back.
std::u16string ToUnits(const std::string& text) {
    std::u16string units;
    units.reserve(text.size());
    for (std::size_t position = 0; position < text.size();) {
        // The loop has no step of its own: the decoder has to move position past the bytes it
        // read.
        const char32_t point = JSON::DecodeCodePoint(text, position);
        if (point >= 0x10000) {
            // A code point above 0xFFFF becomes a high and a low surrogate. U+1F600 less 0x10000
            // is 0xF600; its upper bits 0x3D give 0xD83D and its lower ten bits 0x200 give 0xDE00.
            units.push_back(static_cast<char16_t>(0xD800 + ((point - 0x10000) >> 10)));
            units.push_back(static_cast<char16_t>(0xDC00 + ((point - 0x10000) & 0x3FF)));
        } else {
            units.push_back(static_cast<char16_t>(point));
        }
    }
    return units;
}

std::string FromUnits(const std::u16string& units) {
    std::string text;
    // One unit takes at most three bytes in UTF-8 and a pair takes four for its two units, so this
    // is enough for any text.
    text.reserve(units.size() * 3);
    for (std::size_t i = 0; i < units.size(); ++i) {
        const char16_t unit = units[i];
        // The bounds test comes before units[i + 1] is read. A surrogate without its partner falls
        // to the other branch and is passed on alone.
        if (IsHighSurrogate(unit) && i + 1 < units.size() && IsLowSurrogate(units[i + 1])) {
            JSON::AppendCodePoint(text, 0x10000 + ((static_cast<char32_t>(unit) - 0xD800) << 10) + (units[i + 1] - 0xDC00));
            ++i;
        } else {
            JSON::AppendCodePoint(text, unit);
        }
    }
    return text;
}

}  // namespace

// The order of adding is the order in which the runtime applies the formatters, each to the result
// of the one before. The pointer must not be null, as GetFormattersForLanguage calls through it
// unchecked, and a formatter added twice is listed twice.
void LanguageFormatterPicker::AddFormatter(std::shared_ptr<ILanguageFormatter> languageFormatter) {
    formatters.push_back(std::move(languageFormatter));
}

// Returns a new list that shares the formatters. A formatter added later does not show up in a
// list already handed out, which is why LocalizationRuntime drops its copy in AddFormatter.
std::vector<std::shared_ptr<ILanguageFormatter>> LanguageFormatterPicker::GetFormattersForLanguage(LanguageCode languageCode) const {
    std::vector<std::shared_ptr<ILanguageFormatter>> applying;
    for (const auto& formatter : formatters)
        if (formatter->DoesApplyToLanguage(languageCode)) applying.push_back(formatter);
    return applying;
}

std::string WordWrappingFormatter::ApplyFormatting(const std::string& value) const {
    // ASCII never gets a mark, so such a text (most source texts) comes back as it is.
    if (std::all_of(value.begin(), value.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; })) return value;
    const std::u16string input = ToUnits(value);
    std::u16string output;
    // Two marks stand at least four units apart, so there are never more than a quarter as many
    // marks as units.
    output.reserve(input.size() + input.size() / MIN_EAST_ASIA_CHARACTER_LINE_LENGTH + 1);
    // Counts UTF-16 units since the last restart, so a surrogate pair adds two.
    int counter = 0;
    for (std::size_t i = 0; i < input.size(); ++i) {
        const char16_t unit = input[i];
        output.push_back(unit);
        ++counter;
        // Four is a minimum and not a fixed width. Where a rule below forbids the break, the
        // counter keeps growing and the next permitted place is taken: with four ideographs
        // followed by U+3002, the mark goes after the U+3002, as that may not begin a line.
        if (counter < MIN_EAST_ASIA_CHARACTER_LINE_LENGTH) continue;
        if (IsForbiddenAtEnd(unit)) continue;
        if (i + 1 < input.size()) {
            const char16_t next = input[i + 1];
            // A mark between the halves of a pair would break the character in two.
            if (IsHighSurrogate(unit) && IsLowSurrogate(next)) continue;
            if (IsForbiddenAtStart(next)) continue;
            if (IsNeverSplit(unit) || IsNeverSplit(next)) continue;
        }
        // An ASCII unit neither gets a mark nor restarts the count. In "ab12" followed by two
        // ideographs the count reaches four at "2", and the mark goes after the first ideograph,
        // at five.
        if (unit >= 0x80) {
            // Wide white space gets no mark but still restarts the count.
            if (!IsWideWhiteSpace(unit)) output.push_back(u'\r');
            counter = 0;
        }
    }
    return FromUnits(output);
}

bool ChineseWordWrappingFormatter::DoesApplyToLanguage(LanguageCode languageCode) const {
    return languageCode == LanguageCode::ZH || languageCode == LanguageCode::ZH_HANS || languageCode == LanguageCode::ZH_HANT;
}
bool ChineseWordWrappingFormatter::IsForbiddenAtStart(char16_t unit) const { return Contains(kChineseNotAtStart, unit); }
// U+00B7 is in both Chinese tables, so no mark goes on either side of it.
bool ChineseWordWrappingFormatter::IsForbiddenAtEnd(char16_t unit) const { return Contains(kChineseNotAtEnd, unit); }

bool JapaneseWordWrappingFormatter::DoesApplyToLanguage(LanguageCode languageCode) const { return languageCode == LanguageCode::JA; }
bool JapaneseWordWrappingFormatter::IsForbiddenAtStart(char16_t unit) const { return Contains(kJapaneseNotAtStart, unit); }
bool JapaneseWordWrappingFormatter::IsForbiddenAtEnd(char16_t unit) const { return Contains(kJapaneseNotAtEnd, unit); }
// U+30FC is also in the table of units that may not begin a line; this rule adds that no mark
// follows it either. Chinese keeps the base class's answer, false.
bool JapaneseWordWrappingFormatter::IsNeverSplit(char16_t unit) const { return Contains(kJapaneseNeverSplit, unit); }

}  // namespace VantrelModules::Localization
