// When a backup is due and how a failed one is retried: the strategy (switch, level, interval), the
// manager with its two fibers (one attempt at a time each, plus a one-second checker for retries),
// and the handler that starts attempts at boot and on every return to the foreground.
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "core/fibers/Fiber.h"
#include "core/lifecycle/IApplicationLifeCycleEvents.h"
#include "runtime/config/configuration/ConfigGetter.h"
#include "runtime/config/timers/TimeTracker.h"
#include "runtime/util/tools/RuntimeTools.h"
#include "services/sync/backup/BackupConfiguration.h"
#include "services/sync/backup/CompressedBackupService.h"
#include "services/sync/settings/IUserSettings.h"

namespace VantrelModules::UserSettingsBackup {

using ConfigurationGetter = VantrelModules::PuzzleGames::Configuration::IConfigGetter<Configuration>;

// Port: filled by game/sync/backup/UserSettingsBackupUserLevelProvider.h (over the main levels);
// stand-in: tests/services/sync/backup/BackupFakes.h.
class IUserLevelProvider {
public:
    static constexpr std::string_view QualifiedName = "VantrelModules.UserSettingsBackup.IUserLevelProvider";
    virtual ~IUserLevelProvider() = default;
    virtual int GetFurthestUnlockedLevelHumanNumber() = 0;
};

class IUserSettingsBackupStrategy {
public:
    virtual ~IUserSettingsBackupStrategy() = default;
    virtual bool IsEnabled() = 0;
    // The interval counts from now.
    virtual void Reset() = 0;
};

// The last attempt's time lives in memory only: after a restart the interval counts as reached.
class ConfigurationUserSettingsBackupStrategy final : public IUserSettingsBackupStrategy {
public:
    ConfigurationUserSettingsBackupStrategy(std::shared_ptr<ConfigurationGetter> configGetter,
                                            std::shared_ptr<RuntimeTools::IVantrelDateTime> clock,
                                            std::shared_ptr<IUserLevelProvider> levelProvider);
    bool IsEnabled() override;
    void Reset() override;

private:
    Configuration Current();

    std::shared_ptr<ConfigurationGetter> configGetter;
    std::shared_ptr<RuntimeTools::IVantrelDateTime> clock;
    std::shared_ptr<IUserLevelProvider> levelProvider;
    runtime::util::DateTime dateTimeSnapshot;
};

class IUserSettingsBackup {
public:
    virtual ~IUserSettingsBackup() = default;
    // One upload attempt when a backup is allowed. The backup object must outlive the coroutine.
    [[nodiscard]] virtual Fibers::Coroutine SynchronizeIfAllowed() = 0;
};

class UserSettingsBackupManager final : public IUserSettingsBackup {
public:
    static constexpr const char* TIME_STAMP_IDENTIFIER = "backupRetry";
    static constexpr const char* LOG_CATEGORY = "UserSettingsBackupManager";

    // Starts the checker at once; it runs until the manager is destroyed.
    UserSettingsBackupManager(std::shared_ptr<Vantrel::IUserSettings> userSettings,
                              std::shared_ptr<ConfigurationGetter> configGetter,
                              std::shared_ptr<VantrelModules::TimeTracking::ITimeTracker> timeTracker,
                              std::shared_ptr<IBackupService> backupService,
                              std::shared_ptr<IUserSettingsBackupStrategy> strategy);
    UserSettingsBackupManager(const UserSettingsBackupManager&) = delete;
    UserSettingsBackupManager& operator=(const UserSettingsBackupManager&) = delete;
    ~UserSettingsBackupManager() override;

    [[nodiscard]] Fibers::Coroutine SynchronizeIfAllowed() override;

    // {"privateSettings": ..., "publicSettings": ...} of the store as it is now.
    std::string GetUserSettingsAsJson();
    bool NeedToUpload() const { return needToUpload; }

private:
    // Both run on fibers the manager owns, so `self` outlives them.
    static Fibers::Coroutine Checker(UserSettingsBackupManager* self);
    static Fibers::Coroutine UploadUserSettings(UserSettingsBackupManager* self);
    void OnBackupSuccess();
    void OnBackupFailed(const std::exception& error);
    int RetryInterval();

    std::shared_ptr<Vantrel::IUserSettings> userSettings;
    std::shared_ptr<ConfigurationGetter> configGetter;
    std::shared_ptr<VantrelModules::TimeTracking::ITimeTracker> timeTracker;
    std::shared_ptr<IBackupService> backupService;
    std::shared_ptr<IUserSettingsBackupStrategy> strategy;
    // Answers may arrive after the manager is gone (the web client outlives it): they check this.
    std::shared_ptr<UserSettingsBackupManager*> alive;
    bool needToUpload = false;
    // Last, so they stop before anything they read goes.
    Fibers::Fiber requestFiber{Fibers::FiberBucket::Update};
    Fibers::Fiber checkFiber{Fibers::FiberBucket::Update};
};

class UserSettingsBackupAppLifeCycleHandler {
public:
    // The backup must outlive the handler.
    UserSettingsBackupAppLifeCycleHandler(VantrelModules::ApplicationLifeCycle::IApplicationLifeCycleEvents& events,
                                          std::shared_ptr<IUserSettingsBackup> backup);

private:
    void StartIfIdle();

    std::shared_ptr<IUserSettingsBackup> backup;
    Fibers::Fiber backupFiber{Fibers::FiberBucket::Update};
    engine::Subscription foregroundSubscription;
    engine::Subscription bootSubscription;
};

}  // namespace VantrelModules::UserSettingsBackup
