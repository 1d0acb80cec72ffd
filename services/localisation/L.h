// L: the static facade every shown text goes through. It forwards to the one runtime that the
// localisation builder sets during composition.
#pragma once

#include <cstdint>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>

#include "services/localisation/LocalizationRuntime.h"

namespace VantrelModules::Localization {

// Raised by every operation but SetRuntime and LanguageCodeFromLanguageName before a runtime is set.
class LocalizationRuntimeMissing : public std::logic_error {
public:
    LocalizationRuntimeMissing();
};

class L {
public:
    static std::string Get(const std::string& sourceText, const std::string& context);
    static std::string Get(const std::string& sourceText);
    static std::string _(const std::string& sourceText);
    static LanguageCode CurrentLanguageCode();

    // Null clears it (a test, or a new run in one process).
    static void SetRuntime(std::shared_ptr<ILocalizationRuntime> runtime);
    static bool HasRuntime();
    static void SetLocalizationFormatOptions(const StringFormattingOptions& options);
    static LanguageCode LanguageCodeFromLanguageName(std::string_view languageName);

    static std::string FormatNumber(std::int32_t number);
    // As an integer: every digit is kept, also beyond what a double holds.
    static std::string FormatNumber(std::int64_t number);
    static std::string FormatDateTimeAsShortData(const runtime::util::DateTime& date);
    static std::string FormatSecondsAsColumnSeparated(int totalSeconds, const std::string& timesUpString, TimeFormatOptions options);
    // Options None when days are allowed, DisallowDaysFormatting when not.
    static std::string FormatSecondsAsColumnSeparated(int totalSeconds, const std::string& timesUpString, bool isDaysFormattingAllowed);

private:
    static ILocalizationRuntime& Runtime();
};

}  // namespace VantrelModules::Localization
