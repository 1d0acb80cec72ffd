// Number, date and countdown formatting.
#include "services/localisation/StringFormatter.h"

#include <array>
#include <cstdio>
#include <utility>

#include "core/reflection/ClassBuilder.h"
#include "runtime/json/Utf16.h"
#include "services/localisation/L.h"

namespace VantrelModules::Localization {

namespace {

// Formats numbers, dates and countdowns for the current language. A language code is mapped to a
// culture name, and the culture held by the formatter does the number and date work; the
// countdowns are built here by division, with their words and unit letters looked up through L.
// Setting a culture always applies the held options again.
struct LanguageCulture {
    LanguageCode code;
    std::string_view culture;
};

constexpr std::array<LanguageCulture, 14> kCultureByLanguage{{
    {LanguageCode::PT_BR, "pt-BR"}, {LanguageCode::EN_GB, "en-GB"}, {LanguageCode::EN_US, "en-US"},
    {LanguageCode::DA, "da-DK"},    {LanguageCode::DE, "de-DE"},    {LanguageCode::EN, "en-US"},
    {LanguageCode::ES, "es-ES"},    {LanguageCode::FR, "fr-FR"},    {LanguageCode::IT, "it-IT"},
    {LanguageCode::NO, "nb-NO"},    {LanguageCode::PL, "pl-PL"},    {LanguageCode::SV, "sv-SE"},
    {LanguageCode::TR, "tr-TR"},    {LanguageCode::NL, "nl-NL"},
}};

// Two is the least width, not the most: 5 gives "05" and 100 gives "100". The buffer has room for
// any 32-bit int with its sign.
std::string TwoDigits(int value) {
    char buffer[16];
    const int length = std::snprintf(buffer, sizeof buffer, "%02d", value);
    return std::string(buffer, static_cast<std::size_t>(length));
}

}  // namespace

StringFormatter::StringFormatter() : Culture_(Culture::Get("en-US")) {}

// A language without a row, such as JA or ZH, gets "en-US", so number and date formats can differ
// in language from the texts.
std::string_view StringFormatter::CultureNameForLanguageCode(LanguageCode code) {
    for (const auto& entry : kCultureByLanguage)
        if (entry.code == code) return entry.culture;
    return "en-US";
}

Culture StringFormatter::GetCultureInfoForLanguageCode(LanguageCode code) { return Culture::Get(CultureNameForLanguageCode(code)); }

void StringFormatter::SetCulture(LanguageCode languageWithLocale) { SetCulture(GetCultureInfoForLanguageCode(languageWithLocale)); }

void StringFormatter::SetCulture(Culture culture) {
    Culture_ = std::move(culture);
    // The new culture comes with its own group separator, so the held override has to be put on
    // again or it would be lost with each change of language.
    ApplyFormatOptions(FormatOptions_);
}

void StringFormatter::ApplyFormatOptions(const StringFormattingOptions& formatOptions) {
    FormatOptions_ = formatOptions;
    // The culture is held by value, so the override never reaches a culture someone else holds.
    if (formatOptions.ThousandSeparatorOverride) {
        std::string separator;
        // The override is a single code point, which may take several bytes in the string.
        JSON::AppendCodePoint(separator, *formatOptions.ThousandSeparatorOverride);
        Culture_.groupSeparator = std::move(separator);
    }
}

std::string StringFormatter::FormatNumberAsIntegerWithThousandSeparators(std::int32_t number) const {
    return Culture_.FormatInteger(static_cast<std::int64_t>(number));
}

std::string StringFormatter::FormatNumberAsIntegerWithThousandSeparators(std::int64_t number) const {
    return Culture_.FormatInteger(number);
}

std::string StringFormatter::FormatNumberAsIntegerWithThousandSeparators(double number) const {
    return Culture_.FormatInteger(number);
}

std::string StringFormatter::FormatDateTimeAsShortDate(const runtime::util::DateTime& date) const {
    return Culture_.FormatShortDate(date);
}

std::string StringFormatter::FormatSecondsAsColumnSeparated(int totalSeconds, const std::string& timesUpString,
                                                            TimeFormatOptions options) const {
    // Zero and negative times end here, so the divisions below see only positive values.
    if (totalSeconds < 1) return timesUpString;
    // Tested first, so this flag wins over the day and hour flags.
    if (IsFlagSet(options, TimeFormatOptions::DetailedHoursFormatting)) return FormatDetailedHours(totalSeconds);
    const int hours = totalSeconds / 3600;
    const int days = totalSeconds / 86400;
    if (!IsFlagSet(options, TimeFormatOptions::DisallowDaysFormatting) && totalSeconds >= 86400) {
        if (IsFlagSet(options, TimeFormatOptions::DetailedDaysFormatting)) {
            // Minutes and seconds are dropped. 90000 seconds are 25 hours and give 1 day and 1
            // hour; 172800 are exactly 48 hours and give only the 2 days.
            if (hours % 24 != 0) return std::to_string(days) + L::Get("d") + " " + std::to_string(hours % 24) + L::Get("h");
            return std::to_string(days) + L::Get("d");
        }
        // 172799 is the last second before two full days, so the singular covers everything from
        // 86400 up to it.
        if (totalSeconds <= 172799) return L::Get("1 day");
        // The leading space is part of the source text and so of its lookup key; without it
        // another key would be looked up.
        return std::to_string(days) + L::Get(" days");
    }
    const int rest = totalSeconds % 3600;
    // 3599 seconds give "59:59" with this flag and "00:59:59" without it.
    if (IsFlagSet(options, TimeFormatOptions::HideHoursIfZero) && totalSeconds <= 3599)
        return TwoDigits(rest / 60) + ":" + TwoDigits(rest % 60);
    // With days disallowed the hours run on past 23: 90061 seconds give "25:01:01".
    return TwoDigits(hours) + ":" + TwoDigits(rest / 60) + ":" + TwoDigits(rest % 60);
}

// Leaves out a part that is zero and puts no space between the parts: with untranslated letters,
// 3720 seconds give "1h2m" and 7200 give "2h".
std::string StringFormatter::FormatDetailedHours(int totalSeconds) const {
    const int hours = totalSeconds / 3600;
    const int minutes = (totalSeconds % 3600) / 60;
    std::string text;
    if (totalSeconds >= 3600) text = std::to_string(hours) + L::Get("h");
    if (minutes >= 1) text += std::to_string(minutes) + L::Get("m");
    return text;
}

void StringFormatter::Describe(core::reflection::Registry& registry) {
    registry.Class<StringFormattingOptions>().Constructor<>();
}

}  // namespace VantrelModules::Localization
