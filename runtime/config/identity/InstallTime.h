// The time this installation was first started, kept as UTC text, and the seconds since then.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "core/bootstrap/ISystemBuilder.h"
#include "core/logging/ILogCategory.h"
#include "runtime/prefs/ILocalStorageString.h"
#include "runtime/util/tools/RuntimeTools.h"

namespace VantrelModules::InstallTimeTracking {

// The module's log category, one shared instance.
struct LogCategory {
    static inline const VantrelLogging::NamedLogCategory Instance{"InstallTimeTracking"};
};

class IInstallTime {
public:
    static constexpr std::string_view QualifiedName = "VantrelModules.InstallTimeTracking.IInstallTime";
    virtual ~IInstallTime() = default;
    // Negative when the clock has been set back before the install.
    virtual int GetSecondsSinceFirstInstall() = 0;
};

class InstallTime : public IInstallTime {
public:
    static constexpr std::string_view QualifiedName = "VantrelModules.InstallTimeTracking.InstallTime";
    static void Describe(core::reflection::Registry& registry);

    static constexpr const char* FORMAT = "yyyy-MM-dd HH:mm:ss";

    // Sets the first-install time when none is stored (or the stored text does not read): the earliest
    // of the older stores' dates and the present. Older texts that do not read are passed over.
    InstallTime(std::shared_ptr<RuntimeTools::IVantrelDateTime> clock,
                std::shared_ptr<VantrelPrefs::ILocalStorageString> store,
                std::vector<std::shared_ptr<VantrelPrefs::ILocalStorageString>> olderStores);

    int GetSecondsSinceFirstInstall() override;

private:
    void SetFirstInstallTime();

    std::shared_ptr<RuntimeTools::IVantrelDateTime> clock;
    std::shared_ptr<VantrelPrefs::ILocalStorageString> store;
    std::vector<std::shared_ptr<VantrelPrefs::ILocalStorageString>> olderStores;
};

struct InstallTimeTrackingSystem : Foundation::ISystem {
    static constexpr std::string_view QualifiedName = "VantrelModules.InstallTimeTracking.InstallTimeTrackingSystem";
    static void Describe(core::reflection::Registry& registry) {
        registry.Class<InstallTimeTrackingSystem>()
            .Implements<Foundation::ISystem>()
            .Field("installTime", &InstallTimeTrackingSystem::installTime);
    }

    std::shared_ptr<IInstallTime> installTime;
};

class InstallTimeTrackingSystemBuilder : public Foundation::SystemBuilderFor<InstallTimeTrackingSystem> {
public:
    static constexpr std::string_view QualifiedName = "VantrelModules.InstallTimeTracking.InstallTimeTrackingSystemBuilder";
    static void Describe(core::reflection::Registry& registry);

    static constexpr const char* KEY = "InstallTimeTrackingFirstInstallTime";
    static constexpr const char* FEATURE_MANAGER_KEY = "FeatureManagerFirstInstallTime";
    static constexpr const char* AD_PROVIDER_MANAGER_KEY = "AdProviderManagerFirstInstallTime";

    std::shared_ptr<Foundation::ISystem> Build() override;
    // Kept for the console module's call; there are no install-time commands.
    static void InitializeRuntimeCommands(std::shared_ptr<VantrelPrefs::ILocalStorageString>, std::shared_ptr<IInstallTime>) {}
};

}  // namespace VantrelModules::InstallTimeTracking
