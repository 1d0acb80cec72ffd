#include "services/sync/backup/UserSettingsBackupSystemBuilder.h"

#include "core/reflection/Constants.h"

namespace VantrelModules::UserSettingsBackup {

BackupEndpoint BackupEndpoint::FromConstants() {
    return {Constants::USER_SETTINGS_BACKUP_URL, Constants::GAME_ID, Constants::HMAC_SIGNATURE_SECRET};
}

UserSettingsBackupSystemBuilder::UserSettingsBackupSystemBuilder(
    BackupEndpoint endpoint, std::shared_ptr<Vantrel::IUserSettings> userSettings,
    std::shared_ptr<ConfigurationGetter> configGetter, std::shared_ptr<VantrelModules::TimeTracking::ITimeTracker> timeTracker,
    VantrelModules::ApplicationLifeCycle::IApplicationLifeCycleEvents& events,
    std::shared_ptr<VantrelModules::SystemInfoHelperModule::ISystemInfo> systemInfo,
    std::shared_ptr<IUserLevelProvider> userLevelProvider,
    std::shared_ptr<VantrelModules::InstallIdentification::IInstallId> installId,
    std::shared_ptr<RuntimeTools::IVantrelDateTime> clock, std::shared_ptr<Vantrel::WebClient::IWebClient> webClient)
    : endpoint(std::move(endpoint)),
      userSettings(std::move(userSettings)),
      configGetter(std::move(configGetter)),
      timeTracker(std::move(timeTracker)),
      events(events),
      systemInfo(std::move(systemInfo)),
      userLevelProvider(std::move(userLevelProvider)),
      installId(std::move(installId)),
      clock(std::move(clock)),
      webClient(std::move(webClient)) {}

std::unique_ptr<UserSettingsBackupSystem> UserSettingsBackupSystemBuilder::Build() {
    auto strategy = std::make_shared<ConfigurationUserSettingsBackupStrategy>(configGetter, clock, userLevelProvider);
    auto compressor = std::make_shared<GzipStringCompressor>();
    auto service = std::make_shared<CompressedBackupService>(
        endpoint.baseUrl, compressor,
        std::make_shared<CompressedBackupWebFormFactory>(endpoint.gameId, compressor, systemInfo, installId),
        std::make_shared<HmacRequestSignatureGenerator>(endpoint.gameId, compressor, systemInfo, installId, endpoint.hmacSecret),
        std::make_shared<BackupHttpResponseHandler>(),
        webClient ? webClient : Vantrel::WebClient::WebClientFactory::Create());
    auto system = std::make_unique<UserSettingsBackupSystem>();
    system->manager = std::make_shared<UserSettingsBackupManager>(userSettings, configGetter, timeTracker, service, strategy);
    system->lifeCycleHandler = std::make_unique<UserSettingsBackupAppLifeCycleHandler>(events, system->manager);
    return system;
}

}  // namespace VantrelModules::UserSettingsBackup
