// Language detection and the priority list.
#include "services/localisation/LanguageDetector.h"

#include <algorithm>

#include "core/logging/Log.h"
#include "engine/device/Application.h"
#include "services/device/info/SystemInfoHelper.h"

namespace VantrelModules::Localization {

engine::SystemLanguage ApplicationQuery::systemLanguage() const { return engine::Application::systemLanguage(); }

std::string SystemInfoQuery::GetLocaleCountryCode() const {
    return SystemInfoHelperModule::SystemInfoHelper::GetLocaleCountryCode();
}

LanguageDetector::LanguageDetector(std::shared_ptr<IApplicationQuery> applicationQuery,
                                   std::shared_ptr<ISystemInfoQuery> systemInfoQuery)
    : applicationQuery(std::move(applicationQuery)), systemInfoQuery(std::move(systemInfoQuery)) {}

// Built on the first call and shared afterwards, so the returned reference stays valid.
const VantrelLogging::ILogCategory& LanguageDetector::LogCategory() {
    static const VantrelLogging::NamedLogCategory category("LanguageDetector");
    return category;
}

// Starts from the system language alone, then tries to refine it with the locale's country. The
// result is N when the system language has no code.
LanguageCode LanguageDetector::DetectLanguage() {
    const engine::SystemLanguage systemLanguage = applicationQuery->systemLanguage();
    VantrelLogging::Log::Info(LogCategory(), [&] {
        // A value without a name is logged as its number.
        const auto name = engine::SystemLanguageName(systemLanguage);
        return "System Language = " + (name.empty() ? std::to_string(static_cast<int>(systemLanguage)) : std::string(name));
    });
    const LanguageCode code = LanguageCodeParser::ParseSystemLanguage(systemLanguage);
    const std::string country = systemInfoQuery->GetLocaleCountryCode();
    VantrelLogging::Log::Info(LogCategory(), [&] { return "Locale = " + country; });
    if (!country.empty()) {
        // Joins both parts into a candidate name: PT with "BR" gives "PT_BR", a real code. DE with
        // "DE" gives "DE_DE", which names nothing, so plain DE is returned below. Lower-case
        // countries work too, as the parser upper-cases.
        const LanguageCode regional = LanguageCodeParser::ParseLanguageCodeString(LanguageCodeName(code) + "_" + country);
        if (regional != LanguageCode::N) return regional;
    }
    return code;
}

// PT_BR gives PT_BR, PT, EN; DE gives DE, EN; EN gives just EN. Even N leads to a usable list, N
// then EN.
std::vector<LanguageCode> LanguagePrioritiser::CreatePriorityList(LanguageCode desiredLanguageCode) const {
    std::vector<LanguageCode> list;
    for (LanguageCode code : {desiredLanguageCode, GetNonLocaleLanguageCode(desiredLanguageCode), LanguageCode::EN})
        if (std::find(list.begin(), list.end(), code) == list.end()) list.push_back(code);
    return list;
}

// Works on the name instead of the number, so a new regional code needs no extra mapping as long
// as its base code exists.
LanguageCode LanguagePrioritiser::GetNonLocaleLanguageCode(LanguageCode languageCode) const {
    const std::string name = LanguageCodeName(languageCode);
    const auto underscore = name.find('_');
    // Also covers numbers outside the enumeration, whose name is only digits.
    if (underscore == std::string::npos) return languageCode;
    const std::string base = name.substr(0, underscore);
    for (std::size_t i = 0; i < kLanguageCodeCount; ++i)
        if (kLanguageCodeNames[i] == base) return static_cast<LanguageCode>(i);
    // A regional code whose base has no entry stands for itself; CreatePriorityList then drops the
    // duplicate.
    return languageCode;
}

}  // namespace VantrelModules::Localization
