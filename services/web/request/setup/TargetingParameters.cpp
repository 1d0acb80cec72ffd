/*
 * Collects targeting parameters from registered providers into one table. The handler asks its
 * providers in registration order on each call and refuses a key that is already taken, so the
 * providers have to agree on distinct names; the provider here supplies the device and install
 * values.
 */
#include "services/web/request/setup/TargetingParameters.h"

#include <stdexcept>

#include "engine/device/Application.h"
#include "engine/device/SystemLanguage.h"

namespace VantrelModules::VantrelCloud::TargetingParameters {

void TargetingParametersHandler::RegisterTargetingParametersProvider(std::shared_ptr<ITargetingParametersProvider> provider) {
    allProviders.push_back(std::move(provider));
}

JSON::HashtablePtr TargetingParametersHandler::GetTargetingParameters() {
    auto merged = JSON::Hashtable::Make();
    for (const auto& provider : allProviders) {
        JSON::HashtablePtr parameters = provider->GetAdditionalTargetingParameters();
        // A null table means the provider has nothing to add this time.
        if (!parameters) continue;
        for (const auto& [key, value] : *parameters) {
            // Throwing abandons the whole merge, so the caller gets no partial table. Registering
            // one provider twice also ends here as soon as it returns any key.
            if (merged->ContainsKey(key)) throw std::invalid_argument("Key duplication when adding: " + key);
            merged->set(key, value);
        }
    }
    return merged;
}

CloudTargetingParametersProvider::CloudTargetingParametersProvider(
    std::shared_ptr<InstallTimeTracking::IInstallTime> installTime,
    std::shared_ptr<SystemInfoHelperModule::ISystemInfo> systemInfo, std::function<std::string()> systemLanguage)
    : installTime(std::move(installTime)), systemInfo(std::move(systemInfo)), systemLanguage(std::move(systemLanguage)) {
    // Tests the member, since the parameter has been moved from. An empty function has to be
    // replaced because calling it would throw std::bad_function_call.
    if (!this->systemLanguage) {
        this->systemLanguage = [] { return std::string(engine::SystemLanguageName(engine::Application::systemLanguage())); };
    }
}

// The values are read on each call, so secondsSinceInstall is current for the table being built.
JSON::HashtablePtr CloudTargetingParametersProvider::GetAdditionalTargetingParameters() {
    return JSON::Hashtable::Make({{"deviceLanguage", systemLanguage()},
                                  {"secondsSinceInstall", installTime->GetSecondsSinceFirstInstall()},
                                  {"localeCountryCode", systemInfo->GetLocaleCountryCode()},
                                  {"currentLocale", systemInfo->GetCurrentLocale()},
                                  {"deviceId", systemInfo->GetDeviceId()}});
}

}  // namespace VantrelModules::VantrelCloud::TargetingParameters
