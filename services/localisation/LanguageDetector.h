// Language detection: the device's system language and locale country turned into one code, and
// the order in which the runtime tries the codes' tables.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "core/logging/ILogCategory.h"
#include "engine/device/SystemLanguage.h"
#include "services/localisation/LanguageCode.h"

namespace VantrelModules::Localization {

// The device's system language. ApplicationQuery reads the engine's.
class IApplicationQuery {
public:
    virtual ~IApplicationQuery() = default;
    virtual engine::SystemLanguage systemLanguage() const = 0;
};

class ApplicationQuery : public IApplicationQuery {
public:
    engine::SystemLanguage systemLanguage() const override;
};

// The device locale's country code ("BR"), possibly empty. SystemInfoQuery reads the device facts.
class ISystemInfoQuery {
public:
    virtual ~ISystemInfoQuery() = default;
    virtual std::string GetLocaleCountryCode() const = 0;
};

class SystemInfoQuery : public ISystemInfoQuery {
public:
    std::string GetLocaleCountryCode() const override;
};

class ILanguageDetector {
public:
    virtual ~ILanguageDetector() = default;
    virtual LanguageCode DetectLanguage() = 0;
};

// The system language's code, made regional ("PT" with "BR" gives PT_BR) when such a code exists.
// Logs the system language and the locale under "LanguageDetector".
class LanguageDetector : public ILanguageDetector {
public:
    LanguageDetector(std::shared_ptr<IApplicationQuery> applicationQuery, std::shared_ptr<ISystemInfoQuery> systemInfoQuery);
    LanguageCode DetectLanguage() override;

    static const VantrelLogging::ILogCategory& LogCategory();

private:
    std::shared_ptr<IApplicationQuery> applicationQuery;
    std::shared_ptr<ISystemInfoQuery> systemInfoQuery;
};

class LanguagePrioritiser {
public:
    // The desired code, the same language without its region, then EN: each once, in that order.
    std::vector<LanguageCode> CreatePriorityList(LanguageCode desiredLanguageCode) const;
    // PT_BR gives PT, ZH_HANS gives ZH; a code without a region is itself.
    LanguageCode GetNonLocaleLanguageCode(LanguageCode languageCode) const;
};

}  // namespace VantrelModules::Localization
