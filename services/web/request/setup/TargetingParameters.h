// The targeting parameters of the live-operations requests, merged from every module that adds some.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "runtime/config/identity/InstallTime.h"
#include "runtime/json/JsonValue.h"
#include "services/device/info/SystemInfo.h"

namespace VantrelModules::VantrelCloud::TargetingParameters {

class ITargetingParametersProvider {
public:
    virtual ~ITargetingParametersProvider() = default;
    virtual JSON::HashtablePtr GetAdditionalTargetingParameters() = 0;
};

class ITargetingParametersHandler {
public:
    virtual ~ITargetingParametersHandler() = default;
    virtual void RegisterTargetingParametersProvider(std::shared_ptr<ITargetingParametersProvider> provider) = 0;
    // A new table, the providers asked afresh; a key two providers supply raises std::invalid_argument
    // "Key duplication when adding: " + key.
    virtual JSON::HashtablePtr GetTargetingParameters() = 0;
};

class TargetingParametersHandler final : public ITargetingParametersHandler {
public:
    void RegisterTargetingParametersProvider(std::shared_ptr<ITargetingParametersProvider> provider) override;
    JSON::HashtablePtr GetTargetingParameters() override;

private:
    std::vector<std::shared_ptr<ITargetingParametersProvider>> allProviders;
};

// "deviceLanguage", "secondsSinceInstall", "localeCountryCode", "currentLocale", "deviceId".
class CloudTargetingParametersProvider final : public ITargetingParametersProvider {
public:
    // `systemLanguage` names the language the engine reports ("English"); by default the engine's.
    CloudTargetingParametersProvider(std::shared_ptr<InstallTimeTracking::IInstallTime> installTime,
                                     std::shared_ptr<SystemInfoHelperModule::ISystemInfo> systemInfo,
                                     std::function<std::string()> systemLanguage = nullptr);
    JSON::HashtablePtr GetAdditionalTargetingParameters() override;

private:
    std::shared_ptr<InstallTimeTracking::IInstallTime> installTime;
    std::shared_ptr<SystemInfoHelperModule::ISystemInfo> systemInfo;
    std::function<std::string()> systemLanguage;
};

}  // namespace VantrelModules::VantrelCloud::TargetingParameters
