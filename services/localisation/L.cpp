// The facade over the localisation runtime.
#include "services/localisation/L.h"

namespace VantrelModules::Localization {

namespace {

// The one place the runtime is stored. A function-local static is built on first use, so it is
// ready even for calls made while other static objects are being initialised. It returns a
// reference so that SetRuntime can replace the pointer.
std::shared_ptr<ILocalizationRuntime>& RuntimeSlot() {
    static std::shared_ptr<ILocalizationRuntime> runtime;
    return runtime;
}

}  // namespace

LocalizationRuntimeMissing::LocalizationRuntimeMissing()
    : std::logic_error("LocalizationRuntime is null! Did you call LocalizationSystemBuilder.Build during boot?") {}

// The gate for all forwarding calls: the slot is checked each time, so clearing the runtime makes
// later calls throw again instead of dereferencing null. Use the reference at once and don't store
// it, since SetRuntime may release the object behind it.
ILocalizationRuntime& L::Runtime() {
    auto& runtime = RuntimeSlot();
    if (!runtime) throw LocalizationRuntimeMissing();
    return *runtime;
}

std::string L::Get(const std::string& sourceText, const std::string& context) { return Runtime().Get(sourceText, context); }
// No context is passed on as an empty context string, here and in the short form below.
std::string L::Get(const std::string& sourceText) { return Runtime().Get(sourceText, std::string()); }
std::string L::_(const std::string& sourceText) { return Runtime().Get(sourceText, std::string()); }
LanguageCode L::CurrentLanguageCode() { return Runtime().CurrentLanguageCode(); }

// Replacing drops the facade's share of the previous runtime, which is destroyed if nobody else
// holds it.
void L::SetRuntime(std::shared_ptr<ILocalizationRuntime> runtime) { RuntimeSlot() = std::move(runtime); }
bool L::HasRuntime() { return RuntimeSlot() != nullptr; }

// Acts on the formatter of the runtime set at this moment, so call it after SetRuntime.
void L::SetLocalizationFormatOptions(const StringFormattingOptions& options) {
    Runtime().GetStringFormatter().ApplyFormatOptions(options);
}

// Plain table lookup that never touches the runtime, so it works before one is set. Unknown names
// give N.
LanguageCode L::LanguageCodeFromLanguageName(std::string_view languageName) {
    return LanguageCodeParser::ParseLanguageNameString(languageName);
}

// With just these two overloads, an unsigned int or double argument is ambiguous and does not
// compile; convert it first.
std::string L::FormatNumber(std::int32_t number) {
    return Runtime().GetStringFormatter().FormatNumberAsIntegerWithThousandSeparators(number);
}

std::string L::FormatNumber(std::int64_t number) {
    return Runtime().GetStringFormatter().FormatNumberAsIntegerWithThousandSeparators(number);
}

std::string L::FormatDateTimeAsShortData(const runtime::util::DateTime& date) {
    return Runtime().GetStringFormatter().FormatDateTimeAsShortDate(date);
}

std::string L::FormatSecondsAsColumnSeparated(int totalSeconds, const std::string& timesUpString, TimeFormatOptions options) {
    return Runtime().GetStringFormatter().FormatSecondsAsColumnSeparated(totalSeconds, timesUpString, options);
}

// The converted argument has the enum type, so this call picks the overload above and not itself.
std::string L::FormatSecondsAsColumnSeparated(int totalSeconds, const std::string& timesUpString, bool isDaysFormattingAllowed) {
    return FormatSecondsAsColumnSeparated(totalSeconds, timesUpString,
                                          isDaysFormattingAllowed ? TimeFormatOptions::None : TimeFormatOptions::DisallowDaysFormatting);
}

}  // namespace VantrelModules::Localization
