// The game's answers about progression: the main progression's data provider over the user-settings
// store, the main progression as the level analytics read it, and the tournament's lives on the
// game's regenerating-item service. Main thread only.
#pragma once

#include "game/boot/glue/GluePorts.h"
#include "game/boot/glue/api/ModuleProviderInterfaces.h"
#include "game/flow/analytics/IMainProgressionForAnalytics.h"
#include "game/progression/mainlevels/IMainProgression.h"
#include "game/progression/mainlevels/MainProgressionManager.h"
#include "runtime/config/timers/TimeTracker.h"

#include <memory>
#include <string>
#include <string_view>

namespace core::reflection {
class Registry;
}

namespace Fablewick {

// Reads and writes "le" and "lePublic" of the run's user-settings store, which must exist (a null
// store is a start-up fault: std::logic_error). Cheats go to the game event bus of the manager
// repository, when there is one.
class MainProgressionProvider final : public VantrelModules::PuzzleGame::MainLevels::IMainProgressionDataProvider {
public:
    static constexpr std::string_view QualifiedName = "Fablewick.MainProgressionProvider";
    std::shared_ptr<VantrelModules::PuzzleGame::MainLevels::MainProgressionPersistableState> GetPersistableState() override;
    // Emits DeveloperCheated (23).
    void HandleDeveloperCheated() override;
    void SetPublicFarthestLevelId(int farthestLevelId) override;
    void SaveUserSettings() override;
    // "G_" + the gate index for a gate, else "0_" + (human number - 1).
    std::string GetPersistedKeyForLevelProxy(const levels::LevelProxy& levelProxy) override;
};

// Each member answers with the main progression's member of the same name.
class MainProgressionForAnalyticsProvider final : public VantrelModules::PuzzleCore::LevelPlaying::IMainProgressionForAnalytics {
public:
    static constexpr std::string_view QualifiedName = "Fablewick.MainProgressionForAnalyticsProvider";
    // std::invalid_argument without a main progression.
    explicit MainProgressionForAnalyticsProvider(std::shared_ptr<VantrelModules::PuzzleGame::MainLevels::IMainProgression> mainProgression);

    int MaxAvailableLevel() const { return mainProgression->MaxAvailableLevel(); }
    int MaxAvailableLevelHumanNumber() const override { return mainProgression->MaxAvailableLevelHumanNumber(); }
    levels::LevelProxy GetFarthestCompletedLevelProxy() const { return mainProgression->GetFarthestCompletedLevelProxy(); }
    int GetFarthestCompletedLevelIndex() const { return mainProgression->GetFarthestCompletedLevelIndex(); }
    int GetFarthestUnlockedLevelIndex() const { return mainProgression->GetFarthestUnlockedLevelIndex(); }
    int GetFarthestCompletedLevelHumanNumber() const { return mainProgression->GetFarthestCompletedLevelHumanNumber(); }
    int GetFarthestUnlockedLevelHumanNumber() const { return mainProgression->GetFarthestUnlockedLevelHumanNumber(); }
    levels::LevelProxy GetFarthestUnlockedLevelProxy() const override { return mainProgression->GetFarthestUnlockedLevelProxy(); }

private:
    std::shared_ptr<VantrelModules::PuzzleGame::MainLevels::IMainProgression> mainProgression;
};

// Two states: before Initialize (no service: ChangeMaxLives does nothing, 0 seconds left) and after
// it; a second Initialize replaces the service.
class TournamentLivesRegenerationAdapter final : public ITournamentLivesRegenerationAdapter {
public:
    static constexpr std::string_view QualifiedName = "Fablewick.TournamentLivesRegenerationAdapter";
    static constexpr const char* kItem = "TournamentLife";

    // std::invalid_argument without a factory.
    TournamentLivesRegenerationAdapter(std::shared_ptr<VantrelModules::TimeTracking::ITimeTracker> timeTracker,
                                       RegeneratingItemServiceFactory regeneratingItemServiceFactory);

    void Initialize(int maxLivesCount, int regenerationTime) override;
    void ChangeMaxLives(int newMaxLivesCount) override;
    int GetSecondsLeftForRegeneration() override;

private:
    std::shared_ptr<VantrelModules::TimeTracking::ITimeTracker> timeTracker;
    RegeneratingItemServiceFactory makeService;
    std::unique_ptr<IRegeneratingItemService> regeneratingItemService;
};

void DescribeProgressionProviders(core::reflection::Registry& registry);

}  // namespace Fablewick
