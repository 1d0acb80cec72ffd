// Wires the user-settings module: the compatibility block, the attached-user store, the settings
// store with its cloud synchronizer and request runners, user switching, the account monitor and
// the entry of the cloud synchronizer.
#pragma once

#include <memory>
#include <string_view>

#include "core/bootstrap/ISystemBuilder.h"
#include "core/lifecycle/IApplicationLifeCycleEvents.h"
#include "core/reflection/fwd.h"
#include "runtime/prefs/PlatformWrappers.h"
#include "services/analytics/events/IAnalytics.h"
#include "services/device/info/SystemInfo.h"
#include "services/sync/cloud/synchronizer/CloudSynchronizer.h"
#include "services/sync/settings/IFriendsCache.h"
#include "services/sync/settings/SettingsRegistry.h"
#include "services/sync/settings/UserSettingsGetter.h"
#include "services/sync/settings/UserSettingsInitializationData.h"
#include "services/sync/settings/UserSettingsManager.h"
#include "services/sync/usersettings/Compatibility.h"
#include "services/sync/usersettings/UserSettingsCloudSynchronizer.h"
#include "services/sync/usersettings/UserSwitching.h"
#include "services/web/api/RequestFactory.h"

namespace VantrelModules::UserSettings {

class UserSettingsSystem final : public Foundation::ISystem {
public:
    static constexpr std::string_view QualifiedName = "VantrelModules.UserSettings.UserSettingsSystem";
    static void Describe(core::reflection::Registry& registry);

    // Offered: the store as IUserSettings, the synchronizer, the getter factory and the status.
    std::shared_ptr<::Vantrel::IUserSettings> userSettings;
    std::shared_ptr<UserSettingsCloudSynchronizer> userSettingsCloudSynchronizer;
    std::shared_ptr<::Vantrel::IUserSettingsGetterFactory> userSettingsGetterFactory;
    std::shared_ptr<IUserSettingsStatus> userSettingsStatus;

    // Not offered: the same store as userSettings, typed, for callers that build the module by hand.
    std::shared_ptr<::Vantrel::UserSettingsManager> store;
    // What lives for the module's lifetime; held here because nothing else holds them.
    std::shared_ptr<CompatibilityHandler> compatibilityHandler;
    std::shared_ptr<IUserStore> userStore;
    std::shared_ptr<AccountMonitor> accountMonitor;
    std::shared_ptr<LogoutListener> logoutListener;
    std::shared_ptr<UserSettingsSynchronizer> userSettingsSynchronizer;
};

class UserSettingsSystemBuilder final : public Foundation::SystemBuilderFor<UserSettingsSystem> {
public:
    static constexpr std::string_view QualifiedName = "VantrelModules.UserSettings.UserSettingsSystemBuilder";
    static void Describe(core::reflection::Registry& registry);

    // `settingsRegistry` names the settings classes the store holds; the boot hands the game's as
    // an initialisation object, and the initialisation data comes from the game's initialisation
    // module. Without an application facade the running engine's is used.
    UserSettingsSystemBuilder(std::shared_ptr<VantrelCloud::Api::IRequestFactory> requestFactory,
                              std::shared_ptr<::Vantrel::IFriendsCache> friendsCache, std::shared_ptr<IAccount> account,
                              std::shared_ptr<ApplicationLifeCycle::IApplicationLifeCycleEvents> applicationLifeCycleEvents,
                              std::shared_ptr<CloudSynchronization::ICloudSynchronizer> cloudSynchronizer,
                              ::Vantrel::UserSettingsInitializationData userSettingsInitializationData,
                              std::shared_ptr<IUserSettingsProvider> userSettingsProvider,
                              std::shared_ptr<SystemInfoHelperModule::ISystemInfo> systemInfo,
                              std::shared_ptr<Analytics::IAnalytics> analytics, ::Vantrel::SettingsRegistry settingsRegistry,
                              std::shared_ptr<RuntimeTools::Wrappers::IEngineApplication> engineApplication = nullptr);

    std::shared_ptr<Foundation::ISystem> Build() override { return BuildSystem(); }
    std::shared_ptr<UserSettingsSystem> BuildSystem();

private:
    std::shared_ptr<VantrelCloud::Api::IRequestFactory> requestFactory;
    std::shared_ptr<::Vantrel::IFriendsCache> friendsCache;
    std::shared_ptr<IAccount> account;
    std::shared_ptr<ApplicationLifeCycle::IApplicationLifeCycleEvents> applicationLifeCycleEvents;
    std::shared_ptr<CloudSynchronization::ICloudSynchronizer> cloudSynchronizer;
    ::Vantrel::UserSettingsInitializationData userSettingsInitializationData;
    std::shared_ptr<IUserSettingsProvider> userSettingsProvider;
    std::shared_ptr<SystemInfoHelperModule::ISystemInfo> systemInfo;
    std::shared_ptr<Analytics::IAnalytics> analytics;
    ::Vantrel::SettingsRegistry settingsRegistry;
    std::shared_ptr<RuntimeTools::Wrappers::IEngineApplication> engineApplication;
};

}  // namespace VantrelModules::UserSettings
