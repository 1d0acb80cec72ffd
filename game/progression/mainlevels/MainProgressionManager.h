// MainProgressionManager: the record of what the player has achieved on the main map's levels,
// kept in the user settings: best points and stars per level, hard stars, and the farthest
// completed dot, with the farthest unlocked dot and the release cap derived from it.
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "core/reflection/fwd.h"
#include "game/levels/ILevelDatabaseCollection.h"
#include "game/progression/gates/IGateManager.h"
#include "game/progression/mainlevels/IMainProgression.h"
#include "game/progression/mainlevels/LevelAmount.h"
#include "game/progression/mainlevels/MainProgressionState.h"
#include "game/progression/mainlevels/ProgressionAnalytics.h"

namespace VantrelModules::PuzzleGame::MainLevels {

class MainLevelDatabase;

// The game's side of the progression: where "le" and "lePublic" live and how levels are keyed.
// Port: filled by the game's MainProgressionProvider (game/boot/glue/ProgressionProviders.h) over the
// user-settings store; stand-in: tests/game/progression/ProgressionFakes.h (StoreDataProvider).
class IMainProgressionDataProvider {
public:
    static constexpr std::string_view QualifiedName = "VantrelModules.PuzzleGame.MainLevels.MainProgressionManager+IDataProvider";
    virtual ~IMainProgressionDataProvider() = default;
    // The store's live "le" object.
    virtual std::shared_ptr<MainProgressionPersistableState> GetPersistableState() = 0;
    virtual void HandleDeveloperCheated() = 0;
    // Writes "lePublic"'s "at".
    virtual void SetPublicFarthestLevelId(int farthestLevelId) = 0;
    // Saves the store locally.
    virtual void SaveUserSettings() = 0;
    // PersistedLevelKey's answer, as the game forms it.
    virtual std::string GetPersistedKeyForLevelProxy(const levels::LevelProxy& levelProxy) = 0;
};

// The key a main-map level's result is stored under: "G_" + the gate index for a gate dot, else
// "0_" + its human number less one ("0_11" for level 12); invariant decimal.
std::string PersistedLevelKey(const levels::LevelProxy& levelProxy);

// Nothing is cached: every read goes to the provider's live "le" object, so a settings switch or a
// cloud merge is seen at once. Main thread only.
class MainProgressionManager : public IMainProgression, public std::enable_shared_from_this<MainProgressionManager> {
public:
    static constexpr std::string_view QualifiedName = "VantrelModules.PuzzleGame.MainLevels.MainProgressionManager";
    static constexpr int DefaultProgressionGapThreshold = 2147483647;
    using IDataProvider = IMainProgressionDataProvider;
    using PersistableState = MainProgressionPersistableState;
    using PublicState = MainProgressionPublicState;

    // Stores the services and gives a state without hard stars its table, filled from levels
    // stored under bare numeric keys that the difficulty list marks hard. Use CreateInstance for
    // the run's one manager: it also registers the analytics decorator, which needs the owner.
    MainProgressionManager(std::shared_ptr<Gates::IGateManager> gateManager, std::shared_ptr<IDataProvider> dataProvider,
                           std::shared_ptr<IEventDecoratorRegistry> analytics,
                           std::shared_ptr<levels::ILevelDatabaseCollection> levelDatabaseCollection,
                           SafeMaxAvailableHumanNumber safeMaxAvailableHumanNumber,
                           std::shared_ptr<ILevelAmountProvider> levelAmountProvider, int progressionGapThreshold);

    // A new manager, made the run's Instance(), which the main database forwards to.
    static std::shared_ptr<MainProgressionManager> CreateInstance(
        std::shared_ptr<Gates::IGateManager> gateManager, std::shared_ptr<IDataProvider> dataProvider,
        std::shared_ptr<IEventDecoratorRegistry> analytics, std::shared_ptr<levels::ILevelDatabaseCollection> levelDatabaseCollection,
        SafeMaxAvailableHumanNumber safeMaxAvailableHumanNumber, std::shared_ptr<ILevelAmountProvider> levelAmountProvider,
        int progressionGapThreshold = DefaultProgressionGapThreshold);
    // Null before CreateInstance and after ResetInstance.
    static std::shared_ptr<MainProgressionManager> Instance();
    static void ResetInstance();

    // IMainProgression.
    engine::EventView<> DeveloperCheated() override { return developerCheated_; }
    int MaxAvailableLevel() override;
    int MaxAvailableLevelHumanNumber() override;
    levels::LevelProxy GetFarthestCompletedLevelProxy() override;
    int GetFarthestCompletedLevelIndex() override;
    int GetFarthestUnlockedLevelIndex() override;
    int GetFarthestCompletedLevelHumanNumber() override;
    int GetFarthestUnlockedLevelHumanNumber() override;
    levels::LevelProxy GetFarthestUnlockedLevelProxy() override;
    std::shared_ptr<MainLevelDatabase> GetDatabase() override;
    void Developer_CompleteLevels(int upToLevelId, int wantedStars, bool notifyProvider) override;
    int GetNumberOfStarsInLevel(int levelIndex) override;
    void SaveLevelAccomplishments(const levels::LevelProxy& levelToPlay, int score) override;
    void Save() override;
    std::shared_ptr<levels::ILevelAccomplishment> GetLevelData(bool createIfNotExisting, const levels::LevelProxy& levelProxy) override;

    // The stored "map" clamped to MaxAvailableLevel: a stored value above the cap reads as the cap.
    int FarthestCompletedLevelId();
    // The farthest completed dot of `state`'s levels, walking the main database from dot 0 and
    // stopping after progressionGapThreshold uncompleted dots in a row; -1 when none.
    int CalculateFarthestCompletedLevelId(const PersistableState& state);
    int CalculateFarthestCompletedLevelId() { return CalculateFarthestCompletedLevelId(*State()); }
    void RefreshFarthestCompletedLevelId() { State()->_farthestCompletedLevelId = CalculateFarthestCompletedLevelId(); }
    void SetFarthestLevelId(int levelId) { State()->_farthestCompletedLevelId = levelId; }
    // Asks the provider to save when the dot after the farthest completed one is available and
    // already completed (the stored "map" lags behind).
    void EnsureValid();
    bool IsLevelAvailable(const levels::LevelProxy& levelProxy);

    // 0 when none, or without a hard-stars table.
    int GetHardStars(const levels::LevelProxy& levelProxy);
    // Raises the stored hard stars; saves when they changed.
    void SetHardStars(const levels::LevelProxy& levelProxy, int stars);
    // Creates the table when absent; true when `stars` is above the stored value (then stored).
    bool InternalSetHardStars(const levels::LevelProxy& levelProxy, int stars);
    // Over dot indexes min..max inclusive.
    int GetNumberOfStarsInLevels(int minLevelNr, int maxLevelNr);
    // Over the dots up to the farthest unlocked one.
    int GetTotalEarnedStars();
    // (keys + 1, clamped to 1..3) x 0.1 for a level inside a gate dot; 0 for any other level.
    double GetGateProgress(const levels::LevelProxy& levelProxy);
    int ClampedGateProgress();
    // highestLevel: the farthest unlocked human number; gateLevel: ClampedGateProgress() on a
    // gate, else 0.
    void GetUserProgressValues(int& highestLevel, int& gateLevel);
    std::string GetPersistedKey(const levels::LevelProxy& levelProxy);
    void RemoveLevelData(const levels::LevelProxy& levelProxy);
    void SetIntroAnimationFinished() { IntroAnimationFinished = true; }
    bool FinishedIntroAnimation() const { return IntroAnimationFinished; }

    int progressionGapThreshold = DefaultProgressionGapThreshold;
    // Process memory only.
    bool IntroAnimationFinished = false;

    static void Describe(core::reflection::Registry& registry);

private:
    // The provider's live "le" object; throws std::logic_error when it has none.
    std::shared_ptr<PersistableState> State();
    std::shared_ptr<MainLevelDatabase> Database();
    void RetroAssignHardStars();
    // The reads over one database and one cap: a public read looks each up once, as the map's and
    // the menus' views ask for the farthest levels on every frame.
    int MaxAvailableHumanNumberIn(MainLevelDatabase& database);
    int MaxAvailableLevelIn(MainLevelDatabase& database);
    // The farthest completed dot within the cap, NO_LEVEL when none is.
    int FarthestCompletedIndexIn(int maxAvailableLevel);
    int FarthestUnlockedIndexIn(MainLevelDatabase& database);
    levels::LevelProxy FarthestUnlockedIn(MainLevelDatabase& database);

    std::shared_ptr<Gates::IGateManager> gateManager_;
    std::shared_ptr<IDataProvider> dataProvider_;
    std::shared_ptr<IEventDecoratorRegistry> analytics_;
    std::shared_ptr<levels::ILevelDatabaseCollection> levelDatabaseCollection_;
    SafeMaxAvailableHumanNumber safeMaxAvailableHumanNumber_;
    std::shared_ptr<ILevelAmountProvider> levelAmountProvider_;
    engine::Event<> developerCheated_;
};

// Stamps every event with (highestLevel, gateLevel x 0.1 + highestLevel); (-1, -1.0) when anything
// throws, and the event is still logged.
class MainProgressionBasicEventDecorator : public IBasicEventDecorator {
public:
    // The decorator lives in the analytics module's list as long as the run: it holds the manager
    // weakly, so the two do not keep each other alive.
    explicit MainProgressionBasicEventDecorator(std::weak_ptr<MainProgressionManager> manager) : manager_(std::move(manager)) {}
    void Decorate(IProgressionParameters& basicEvent) override;

private:
    std::weak_ptr<MainProgressionManager> manager_;
};

}  // namespace VantrelModules::PuzzleGame::MainLevels
