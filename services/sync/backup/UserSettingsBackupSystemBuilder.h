// Composes the settings backup: strategy, compressed signed service over a web client, the manager
// and its life-cycle handler. The system offers nothing; it keeps them alive for the session.
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "core/bootstrap/ISystemBuilder.h"
#include "core/reflection/ConstantsProvider.h"
#include "runtime/config/configuration/ConfigGetter.h"
#include "runtime/config/identity/InstallId.h"
#include "services/device/info/SystemInfo.h"
#include "services/sync/backup/UserSettingsBackupManager.h"

namespace VantrelModules::UserSettingsBackup {

struct UserSettingsBackupSystem : Foundation::ISystem {
    static constexpr std::string_view QualifiedName = "VantrelModules.UserSettingsBackup.UserSettingsBackupSystem";
    std::shared_ptr<UserSettingsBackupManager> manager;
    // The handler holds the events by reference: they live as long as the system.
    std::shared_ptr<VantrelModules::ApplicationLifeCycle::IApplicationLifeCycleEvents> events;
    std::unique_ptr<UserSettingsBackupAppLifeCycleHandler> lifeCycleHandler;
};

// Where the copies go: the build constants "USER_SETTINGS_BACKUP_URL", "GAME_ID" and
// "HMAC_SIGNATURE_SECRET".
struct BackupEndpoint {
    std::string baseUrl;
    std::string gameId;
    std::string hmacSecret;
    // std::runtime_error naming the constant when the provider has none of that name.
    static BackupEndpoint FromConstants(const Foundation::IConstantsProvider& constants);
};

class UserSettingsBackupSystemBuilder final : public Foundation::SystemBuilderFor<UserSettingsBackupSystem> {
public:
    static constexpr std::string_view QualifiedName = "VantrelModules.UserSettingsBackup.UserSettingsBackupSystemBuilder";
    // The composition passes the first eight; the clock is the device's UTC clock there and the web
    // client the factory's.
    static void Describe(core::reflection::Registry& registry);

    // Takes the getter of the "BackupConfiguration" section from the factory at once.
    UserSettingsBackupSystemBuilder(std::shared_ptr<Foundation::IConstantsProvider> constantsProvider,
                                    std::shared_ptr<Vantrel::IUserSettings> userSettings,
                                    std::shared_ptr<VantrelModules::Configuration::IConfigurationGetterFactory> configGetterFactory,
                                    std::shared_ptr<VantrelModules::TimeTracking::ITimeTracker> timeTracker,
                                    std::shared_ptr<VantrelModules::ApplicationLifeCycle::IApplicationLifeCycleEvents> applicationLifeCycleEvents,
                                    std::shared_ptr<VantrelModules::SystemInfoHelperModule::ISystemInfo> systemInfo,
                                    std::shared_ptr<IUserLevelProvider> userLevelProvider,
                                    std::shared_ptr<VantrelModules::InstallIdentification::IInstallId> installId,
                                    std::shared_ptr<RuntimeTools::IVantrelDateTime> clock = nullptr,
                                    std::shared_ptr<Vantrel::WebClient::IWebClient> webClient = nullptr);
    // Reads the three build constants. std::runtime_error when one is missing.
    std::shared_ptr<Foundation::ISystem> Build() override { return BuildSystem(); }
    std::shared_ptr<UserSettingsBackupSystem> BuildSystem();

private:
    std::shared_ptr<Foundation::IConstantsProvider> constantsProvider;
    std::shared_ptr<Vantrel::IUserSettings> userSettings;
    std::shared_ptr<ConfigurationGetter> configGetter;
    std::shared_ptr<VantrelModules::TimeTracking::ITimeTracker> timeTracker;
    std::shared_ptr<VantrelModules::ApplicationLifeCycle::IApplicationLifeCycleEvents> events;
    std::shared_ptr<VantrelModules::SystemInfoHelperModule::ISystemInfo> systemInfo;
    std::shared_ptr<IUserLevelProvider> userLevelProvider;
    std::shared_ptr<VantrelModules::InstallIdentification::IInstallId> installId;
    std::shared_ptr<RuntimeTools::IVantrelDateTime> clock;
    std::shared_ptr<Vantrel::WebClient::IWebClient> webClient;
};

}  // namespace VantrelModules::UserSettingsBackup
