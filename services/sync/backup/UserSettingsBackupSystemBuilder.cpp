#include "services/sync/backup/UserSettingsBackupSystemBuilder.h"

#include "core/reflection/ClassBuilder.h"

namespace VantrelModules::UserSettingsBackup {

BackupEndpoint BackupEndpoint::FromConstants(const Foundation::IConstantsProvider& constants) {
    return {constants.GetConstantValue("USER_SETTINGS_BACKUP_URL"), constants.GetConstantValue("GAME_ID"),
            constants.GetConstantValue("HMAC_SIGNATURE_SECRET")};
}

UserSettingsBackupSystemBuilder::UserSettingsBackupSystemBuilder(
    std::shared_ptr<Foundation::IConstantsProvider> constantsProvider, std::shared_ptr<Vantrel::IUserSettings> userSettings,
    std::shared_ptr<VantrelModules::Configuration::IConfigurationGetterFactory> configGetterFactory,
    std::shared_ptr<VantrelModules::TimeTracking::ITimeTracker> timeTracker,
    std::shared_ptr<VantrelModules::ApplicationLifeCycle::IApplicationLifeCycleEvents> applicationLifeCycleEvents,
    std::shared_ptr<VantrelModules::SystemInfoHelperModule::ISystemInfo> systemInfo,
    std::shared_ptr<IUserLevelProvider> userLevelProvider,
    std::shared_ptr<VantrelModules::InstallIdentification::IInstallId> installId,
    std::shared_ptr<RuntimeTools::IVantrelDateTime> clock, std::shared_ptr<Vantrel::WebClient::IWebClient> webClient)
    : constantsProvider(std::move(constantsProvider)),
      userSettings(std::move(userSettings)),
      configGetter(configGetterFactory ? configGetterFactory->GetConfiguration<Configuration>() : nullptr),
      timeTracker(std::move(timeTracker)),
      events(std::move(applicationLifeCycleEvents)),
      systemInfo(std::move(systemInfo)),
      userLevelProvider(std::move(userLevelProvider)),
      installId(std::move(installId)),
      clock(clock ? std::move(clock) : std::make_shared<RuntimeTools::VantrelDateTime>()),
      webClient(std::move(webClient)) {}

std::shared_ptr<UserSettingsBackupSystem> UserSettingsBackupSystemBuilder::BuildSystem() {
    if (!constantsProvider || !configGetter || !events)
        throw std::invalid_argument("The settings backup needs the build constants, the configuration and the life-cycle events");
    const BackupEndpoint endpoint = BackupEndpoint::FromConstants(*constantsProvider);
    auto strategy = std::make_shared<ConfigurationUserSettingsBackupStrategy>(configGetter, clock, userLevelProvider);
    auto compressor = std::make_shared<GzipStringCompressor>();
    auto service = std::make_shared<CompressedBackupService>(
        endpoint.baseUrl, compressor,
        std::make_shared<CompressedBackupWebFormFactory>(endpoint.gameId, compressor, systemInfo, installId),
        std::make_shared<HmacRequestSignatureGenerator>(endpoint.gameId, compressor, systemInfo, installId, endpoint.hmacSecret),
        std::make_shared<BackupHttpResponseHandler>(),
        webClient ? webClient : Vantrel::WebClient::WebClientFactory::Create());
    auto system = std::make_shared<UserSettingsBackupSystem>();
    system->manager = std::make_shared<UserSettingsBackupManager>(userSettings, configGetter, timeTracker, service, strategy);
    system->events = events;
    system->lifeCycleHandler = std::make_unique<UserSettingsBackupAppLifeCycleHandler>(*events, system->manager);
    return system;
}

void UserSettingsBackupSystemBuilder::Describe(core::reflection::Registry& registry) {
    registry.Class<UserSettingsBackupSystem>().Implements<Foundation::ISystem>();
    Foundation::RegisterSystemBuilder<UserSettingsBackupSystemBuilder>(registry)
        .Constructor<std::shared_ptr<Foundation::IConstantsProvider>, std::shared_ptr<Vantrel::IUserSettings>,
                     std::shared_ptr<VantrelModules::Configuration::IConfigurationGetterFactory>,
                     std::shared_ptr<VantrelModules::TimeTracking::ITimeTracker>,
                     std::shared_ptr<VantrelModules::ApplicationLifeCycle::IApplicationLifeCycleEvents>,
                     std::shared_ptr<VantrelModules::SystemInfoHelperModule::ISystemInfo>, std::shared_ptr<IUserLevelProvider>,
                     std::shared_ptr<VantrelModules::InstallIdentification::IInstallId>>();
}

}  // namespace VantrelModules::UserSettingsBackup
