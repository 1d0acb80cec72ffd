// StringFormatter: numbers, short dates and countdowns in the culture of the current language,
// with an optional fixed thousands separator.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "core/reflection/Registry.h"
#include "runtime/util/time/DateTime.h"
#include "services/localisation/Culture.h"
#include "services/localisation/LanguageCode.h"

namespace VantrelModules::Localization {

struct StringFormattingOptions {
    static constexpr std::string_view QualifiedName = "VantrelModules.Localization.StringFormattingOptions";
    // One character that replaces every culture's group separator; the boot code sets a space.
    std::optional<char32_t> ThousandSeparatorOverride;
};

enum class TimeFormatOptions : std::int32_t {
    None = 0,
    DisallowDaysFormatting = 1,
    HideHoursIfZero = 2,
    DetailedDaysFormatting = 4,
    DetailedHoursFormatting = 8,
    // The first two only, not every flag.
    All = 3,
};

constexpr TimeFormatOptions operator|(TimeFormatOptions a, TimeFormatOptions b) {
    return static_cast<TimeFormatOptions>(static_cast<std::int32_t>(a) | static_cast<std::int32_t>(b));
}
// Set when every bit of the flag is in the options.
constexpr bool IsFlagSet(TimeFormatOptions options, TimeFormatOptions flag) {
    return (static_cast<std::int32_t>(options) & static_cast<std::int32_t>(flag)) == static_cast<std::int32_t>(flag);
}

class StringFormatter {
public:
    // Starts in "en-US", the culture of this build's process, with no override.
    StringFormatter();

    const Culture& GetCulture() const { return Culture_; }
    const StringFormattingOptions& FormatOptions() const { return FormatOptions_; }

    // The code's culture from the table ("en-US" for a code it lacks); the options in force apply again.
    void SetCulture(LanguageCode languageWithLocale);
    void SetCulture(Culture culture);
    static Culture GetCultureInfoForLanguageCode(LanguageCode code);
    static std::string_view CultureNameForLanguageCode(LanguageCode code);
    // Stores the options and applies them to a copy of the current culture.
    void ApplyFormatOptions(const StringFormattingOptions& formatOptions);

    std::string FormatNumberAsIntegerWithThousandSeparators(std::int32_t number) const;
    // Every digit of the value: no trip through double.
    std::string FormatNumberAsIntegerWithThousandSeparators(std::int64_t number) const;
    std::string FormatNumberAsIntegerWithThousandSeparators(double number) const;
    std::string FormatDateTimeAsShortDate(const runtime::util::DateTime& date) const;

    // A countdown: timesUpString below one second, days ("1 day", "2 days" or "1d 1h" through the
    // localisation lookup) unless disallowed, else "hh:mm:ss" (hours may pass two digits) or "mm:ss".
    std::string FormatSecondsAsColumnSeparated(int totalSeconds, const std::string& timesUpString, TimeFormatOptions options) const;
    // "1h1m": hours and minutes with their unit letters through the lookup; "" under a minute.
    std::string FormatDetailedHours(int totalSeconds) const;

    static void Describe(core::reflection::Registry& registry);

private:
    Culture Culture_;
    StringFormattingOptions FormatOptions_;
};

}  // namespace VantrelModules::Localization
