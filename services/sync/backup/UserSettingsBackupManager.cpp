#include "services/sync/backup/UserSettingsBackupManager.h"

#include "core/logging/Log.h"
#include "runtime/json/MiniJSON.h"

namespace VantrelModules::UserSettingsBackup {

namespace JSON = VantrelModules::JSON;
namespace Logging = VantrelModules::VantrelLogging;

namespace {
const Logging::NamedLogCategory kCategory{UserSettingsBackupManager::LOG_CATEGORY};
}  // namespace

ConfigurationUserSettingsBackupStrategy::ConfigurationUserSettingsBackupStrategy(
    std::shared_ptr<ConfigurationGetter> configGetter, std::shared_ptr<RuntimeTools::IVantrelDateTime> clock,
    std::shared_ptr<IUserLevelProvider> levelProvider)
    : configGetter(std::move(configGetter)), clock(std::move(clock)), levelProvider(std::move(levelProvider)) {
    dateTimeSnapshot = this->clock->UtcNow().AddSeconds(-static_cast<double>(Current().BackupInterval));
}

Configuration ConfigurationUserSettingsBackupStrategy::Current() {
    const std::shared_ptr<Configuration> config = configGetter ? configGetter->Get() : nullptr;
    return config ? *config : Configuration{};
}

bool ConfigurationUserSettingsBackupStrategy::IsEnabled() {
    const Configuration config = Current();
    if (!config.Enabled) return false;
    if (levelProvider->GetFurthestUnlockedLevelHumanNumber() < config.LevelRequired) return false;
    return (clock->UtcNow() - dateTimeSnapshot).TotalSeconds() >= static_cast<double>(config.BackupInterval);
}

void ConfigurationUserSettingsBackupStrategy::Reset() { dateTimeSnapshot = clock->UtcNow(); }

UserSettingsBackupManager::UserSettingsBackupManager(
    std::shared_ptr<Vantrel::IUserSettings> userSettings, std::shared_ptr<ConfigurationGetter> configGetter,
    std::shared_ptr<VantrelModules::TimeTracking::ITimeTracker> timeTracker, std::shared_ptr<IBackupService> backupService,
    std::shared_ptr<IUserSettingsBackupStrategy> strategy)
    : userSettings(std::move(userSettings)),
      configGetter(std::move(configGetter)),
      timeTracker(std::move(timeTracker)),
      backupService(std::move(backupService)),
      strategy(std::move(strategy)),
      alive(std::make_shared<UserSettingsBackupManager*>(this)) {
    checkFiber.Start(Checker(this));
}

UserSettingsBackupManager::~UserSettingsBackupManager() {
    *alive = nullptr;
    requestFiber.Terminate();
    checkFiber.Terminate();
}

int UserSettingsBackupManager::RetryInterval() {
    const std::shared_ptr<Configuration> config = configGetter ? configGetter->Get() : nullptr;
    return config ? config->RetryInterval : 0;
}

std::string UserSettingsBackupManager::GetUserSettingsAsJson() {
    JSON::HashtablePtr privateSettings;
    JSON::HashtablePtr publicSettings;
    userSettings->UserSettingsToHashTable(privateSettings, publicSettings);
    auto document = JSON::Hashtable::Make();
    document->set("privateSettings", privateSettings ? JSON::JsonValue(privateSettings) : JSON::JsonValue());
    document->set("publicSettings", publicSettings ? JSON::JsonValue(publicSettings) : JSON::JsonValue());
    return JSON::MiniJSON::jsonEncode(JSON::JsonValue(document));
}

Fibers::Coroutine UserSettingsBackupManager::SynchronizeIfAllowed() {
    if (strategy->IsEnabled()) co_yield UploadUserSettings(this);
}

Fibers::Coroutine UserSettingsBackupManager::Checker(UserSettingsBackupManager* self) {
    for (;;) {
        if (self->needToUpload && self->strategy->IsEnabled() && self->requestFiber.IsTerminated()) {
            self->requestFiber.Start(UploadUserSettings(self));
        }
        co_yield Fibers::Wait{1.0f};
    }
}

Fibers::Coroutine UserSettingsBackupManager::UploadUserSettings(UserSettingsBackupManager* self) {
    if (!self->strategy->IsEnabled()) co_return;
    if (self->RetryInterval() != -1 && self->timeTracker->HasTimer(TIME_STAMP_IDENTIFIER)) {
        const auto timer = self->timeTracker->GetTimer(TIME_STAMP_IDENTIFIER);
        const std::int64_t left = timer ? timer->GetTimeLeftInSeconds() : 0;
        if (left > 0) co_yield Fibers::Wait{static_cast<float>(left)};
    }
    self->strategy->Reset();
    self->needToUpload = false;
    // Taken when the wait is over, so a retry sends the settings as they are now.
    const std::string text = self->GetUserSettingsAsJson();
    std::weak_ptr<UserSettingsBackupManager*> weak = self->alive;
    self->backupService->Backup(
        text,
        [weak] {
            if (auto alive = weak.lock(); alive && *alive) (*alive)->OnBackupSuccess();
        },
        [weak](const std::exception& error) {
            if (auto alive = weak.lock(); alive && *alive) (*alive)->OnBackupFailed(error);
        });
}

void UserSettingsBackupManager::OnBackupSuccess() {
    Logging::Log::Info(kCategory, [] { return std::string("Uploading success"); });
}

void UserSettingsBackupManager::OnBackupFailed(const std::exception& error) {
    const int retryInterval = RetryInterval();
    if (retryInterval != -1) {
        timeTracker->AddTimer(TIME_STAMP_IDENTIFIER, retryInterval);
        needToUpload = true;
    }
    Logging::Log::Warning(kCategory, [&] { return std::string("Uploading failed : ") + error.what(); });
}

UserSettingsBackupAppLifeCycleHandler::UserSettingsBackupAppLifeCycleHandler(
    VantrelModules::ApplicationLifeCycle::IApplicationLifeCycleEvents& events, std::shared_ptr<IUserSettingsBackup> backup)
    : backup(std::move(backup)) {
    foregroundSubscription = events.ApplicationWillEnterForeground().Subscribe([this] { StartIfIdle(); });
    bootSubscription = events.BootCompleted().Subscribe([this] { StartIfIdle(); });
}

void UserSettingsBackupAppLifeCycleHandler::StartIfIdle() {
    if (backupFiber.IsTerminated()) backupFiber.Start(backup->SynchronizeIfAllowed());
}

}  // namespace VantrelModules::UserSettingsBackup
