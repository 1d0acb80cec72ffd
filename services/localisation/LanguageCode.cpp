// Language code names and the parsers from text and system language.
#include "services/localisation/LanguageCode.h"

#include <algorithm>

namespace VantrelModules::Localization {

// Never fails: 25 gives "EN", while 200, beyond the last value, gives "200".
std::string LanguageCodeName(LanguageCode code) {
    const auto index = static_cast<int>(code);
    if (index >= 0 && static_cast<std::size_t>(index) < kLanguageCodeCount)
        return std::string(kLanguageCodeNames[static_cast<std::size_t>(index)]);
    return std::to_string(index);
}

LanguageCode LanguageCodeParser::ParseLanguageCodeString(std::string_view languageCode) {
    // The longest name is seven characters; anything longer names nothing.
    if (languageCode.empty() || languageCode.size() > 7) return LanguageCode::N;
    std::string upper(languageCode);
    std::transform(upper.begin(), upper.end(), upper.begin(),
                   [](char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; });
    // The index doubles as the enum value because the names are stored by number from 0. "pt_br"
    // finds PT_BR, but "pt-br" finds nothing since the separator must be an underscore.
    for (std::size_t i = 0; i < kLanguageCodeCount; ++i)
        if (kLanguageCodeNames[i] == upper) return static_cast<LanguageCode>(i);
    return LanguageCode::N;
}

// The name table and the code table run in parallel, so both must keep the same order.
LanguageCode LanguageCodeParser::ParseLanguageNameString(std::string_view languageName) {
    for (std::size_t i = 0; i < engine::kSystemLanguageNames.size(); ++i)
        if (engine::kSystemLanguageNames[i] == languageName) return kLanguageCodeBySystemLanguage[i];
    return LanguageCode::N;
}

LanguageCode LanguageCodeParser::ParseSystemLanguage(engine::SystemLanguage systemLanguage) {
    const auto index = static_cast<int>(systemLanguage);
    // Checked before indexing because an enum can carry any number. Index 10 gives EN.
    if (index < 0 || index >= engine::kSystemLanguageCount) return LanguageCode::N;
    return kLanguageCodeBySystemLanguage[static_cast<std::size_t>(index)];
}

}  // namespace VantrelModules::Localization
