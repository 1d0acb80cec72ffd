// Composes the settings backup: strategy, compressed signed service over a web client, the manager
// and its life-cycle handler. The system keeps them alive for the session.
#pragma once

#include <memory>
#include <string>

#include "runtime/config/configuration/ConfigGetter.h"
#include "services/sync/backup/UserSettingsBackupManager.h"

namespace VantrelModules::UserSettingsBackup {

struct UserSettingsBackupSystem {
    std::shared_ptr<UserSettingsBackupManager> manager;
    std::unique_ptr<UserSettingsBackupAppLifeCycleHandler> lifeCycleHandler;
};

struct BackupEndpoint {
    std::string baseUrl;     // "USER_SETTINGS_BACKUP_URL"
    std::string gameId;      // "GAME_ID"
    std::string hmacSecret;  // "HMAC_SIGNATURE_SECRET"
    // The build constants of this run.
    static BackupEndpoint FromConstants();
};

class UserSettingsBackupSystemBuilder {
public:
    // `events` must outlive the system that Build() returns.
    UserSettingsBackupSystemBuilder(BackupEndpoint endpoint, std::shared_ptr<Vantrel::IUserSettings> userSettings,
                                    std::shared_ptr<ConfigurationGetter> configGetter,
                                    std::shared_ptr<VantrelModules::TimeTracking::ITimeTracker> timeTracker,
                                    VantrelModules::ApplicationLifeCycle::IApplicationLifeCycleEvents& events,
                                    std::shared_ptr<VantrelModules::SystemInfoHelperModule::ISystemInfo> systemInfo,
                                    std::shared_ptr<IUserLevelProvider> userLevelProvider,
                                    std::shared_ptr<VantrelModules::InstallIdentification::IInstallId> installId,
                                    std::shared_ptr<RuntimeTools::IVantrelDateTime> clock,
                                    std::shared_ptr<Vantrel::WebClient::IWebClient> webClient = nullptr);
    // A web client from the web client factory unless one was given.
    std::unique_ptr<UserSettingsBackupSystem> Build();

private:
    BackupEndpoint endpoint;
    std::shared_ptr<Vantrel::IUserSettings> userSettings;
    std::shared_ptr<ConfigurationGetter> configGetter;
    std::shared_ptr<VantrelModules::TimeTracking::ITimeTracker> timeTracker;
    VantrelModules::ApplicationLifeCycle::IApplicationLifeCycleEvents& events;
    std::shared_ptr<VantrelModules::SystemInfoHelperModule::ISystemInfo> systemInfo;
    std::shared_ptr<IUserLevelProvider> userLevelProvider;
    std::shared_ptr<VantrelModules::InstallIdentification::IInstallId> installId;
    std::shared_ptr<RuntimeTools::IVantrelDateTime> clock;
    std::shared_ptr<Vantrel::WebClient::IWebClient> webClient;
};

}  // namespace VantrelModules::UserSettingsBackup
