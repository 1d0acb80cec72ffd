// The services a level session reaches outside the board, as small ports: the level proxy,
// boosters and inventory, progression, analytics, the beehive test, tutorials, configuration,
// stored preferences and the queue-relevancy calculator. Their subsystems plug in behind them.
#pragma once

#include "core/fibers/Coroutine.h"
#include "engine/scene/Event.h"
#include "game/board/pieces/PieceId.h"
#include "game/board/setup/LevelImprovementConfig.h"
#include "game/board/tutorial/DismissType.h"
#include "game/flow/api/PlayFlowValues.h"
#include "game/levels/LevelCollection.h"
#include "game/powers/beehive/BeehiveConfig.h"

#include <array>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace levels {
class LevelAssetBase;
}

namespace board {

class LevelSession;

// The level database's difficulty, as the session reads it.
using levels::LevelDifficulty;

// The level of an attempt as the play flow knows it.
// Port: filled by game/board/session/DatabaseLevelProxy.h over a map's level proxy; stand-ins: tests/game/board/SessionFakes.h (FakeProxy), tests/support/headless/HeadlessLevel.cpp (a level file of its own).
class ILevelProxy {
public:
    virtual ~ILevelProxy() = default;
    // The level's asset, loaded; none for a level without one.
    virtual const levels::LevelAssetBase* LevelAsset() const = 0;
    virtual int Index() const = 0;
    virtual bool IsCompleted() const = 0;
    virtual LevelDifficulty Difficulty() const = 0;
    // The level belongs to the main level database.
    virtual bool IsMainLevel() const = 0;
    // At least one entry.
    virtual std::vector<int> StarThresholds() const = 0;
};

// An item id of the inventory ("Coin", "BoosterShield", ...), as the play flow names it.
using InventoryItem = VantrelModules::PuzzleCore::LevelPlaying::InventoryItem;

struct ItemChangeInfo {
    InventoryItem Item;
    // Negative when spent.
    int ChangeByAmount = 0;
};

// The boosters chosen for an attempt, as the play flow's start info carries them.
using BoosterInfo = VantrelModules::PuzzleCore::LevelPlaying::BoosterInfo;

// A booster's metadata in the inventory: its id, the main level index it unlocks at (-1: from the
// start), its title, the template shown when it unlocks, whether it is chosen before a level, and
// the shop items that sell it before and inside a level.
struct BoosterMetaData {
    InventoryItem Id;
    int unlockAtLevelIndex = -1;
    std::string PreGameShopItemIdentifier;
    std::string title;
    std::string unlockPrefab;
    bool preGame = false;
    std::string InGameShopItemIdentifier;
};

// Port: filled by game/inventory/boosters/BoostersForSaga.h (composed by the boot at position 114); stand-ins:
// apps/ScreenLevel.cpp, tests/game/board/SessionFakes.h (FakeInventory), tests/game/flow/start/StartFakes.h (FakeSagaBoosters).
class IBoostersForSaga {
public:
    virtual ~IBoostersForSaga() = default;
    virtual bool IsInventoryItemABooster(const InventoryItem& item) const = 0;
    virtual bool IsBoosterUnlocked(const InventoryItem& item, int atMainLevelIndex) const = 0;
    // Unlocked at the farthest unlocked main level.
    bool IsBoosterUnlocked(const InventoryItem& item) const { return IsBoosterUnlocked(item, FarthestUnlockedMainLevelIndex()); }

    // What the map's popups ask; a level session asks none of it, so a session's stand-in may
    // keep the defaults: nothing unlocked beyond the first level, no booster unlocking anywhere,
    // no marks.
    virtual int FarthestUnlockedMainLevelIndex() const { return -1; }
    // The first booster whose unlock index is `levelIndex`; none when no booster unlocks there.
    virtual std::optional<BoosterMetaData> GetBoosterUnlockingAt(int /*levelIndex*/) const { return std::nullopt; }
    // The marks are a set of booster ids kept in the boosters' stored state, saved on change.
    virtual bool IsBoosterNeedingAttention(const InventoryItem& /*item*/) const { return false; }
    virtual void MarkBoosterToGetAttention(const InventoryItem& /*item*/, bool /*mark*/) {}
};

// The inventory's change notifications; the event outlives every session subscribed to it.
// Port: filled by game/flow/level/PlayLevelSystemBuilders.cpp (InventoryManagerEvents, over the inventory manager); stand-in: tests/game/board/SessionFakes.h (FakeInventory).
class IInventoryEvents {
public:
    virtual ~IInventoryEvents() = default;
    virtual engine::EventView<const ItemChangeInfo&> InventoryChanged() = 0;
};

// Port: filled by game/analytics/AnalyticsPorts.h (SessionAnalyticsPort, over the analytics front); stand-in: none, the port is left empty.
class ISessionAnalytics {
public:
    virtual ~ISessionAnalytics() = default;
    // The analytics front keeps the session in mind and listens to its Ended.
    virtual void RegisterLevelSession(LevelSession& session) = 0;
};

// Port: filled by game/progression/board/SessionProgression.h over the main progression; stand-in: tests/game/board/SessionFakes.h (FakeProgress).
class IMainProgression {
public:
    virtual ~IMainProgression() = default;
    virtual int GetFarthestUnlockedLevelIndex() const = 0;
};

// Port: filled by game/map/features/reengagement/ReengagementGameplayAdapters.h (ReengagementSessionPort, handed to the
// session factory at the first registration step); stand-in: tests/game/board/SessionFakes.h (FakeProgress).
class IReengagementRewardManager {
public:
    virtual ~IReengagementRewardManager() = default;
    virtual bool IsActiveOnLevel(int levelIndex) const = 0;
};

// Port: filled by game/boot/glue (BeehiveAbTestPort, over the beehive A/B test of services/liveops/abtests); stand-in: tests/game/board/SessionFakes.h (FakeProgress).
class IBeehiveAbTest {
public:
    virtual ~IBeehiveAbTest() = default;
    virtual bool BeehiveEnabled() const = 0;
};

// Port: filled by game/screens/tutorials/saga (SessionSagaTutorials, over the saga tutorials); stand-in: none, the session runs without tutorials while the port is empty.
class ISagaTutorials {
public:
    virtual ~ISagaTutorials() = default;
    virtual bool HasCompletedTutorial(const std::string& id) const = 0;
    // The paintbrush tutorial may run on this session's level.
    virtual bool IsAppropriateLevelForPaintbrushTutorial(const LevelSession& session) const = 0;
};

// Port: filled by game/boot/liveevents/DailyQuestAdapters.cpp (over the daily quest's model); stand-in: none, a session without it has no quest level.
class IDailyQuest {
public:
    virtual ~IDailyQuest() = default;
    virtual bool IsCurrentQuestLevel(const ILevelProxy& level) const = 0;
};

// The current step of the in-level tutorial, as the aim check reads it.
struct TutorialStepState {
    DismissType dismissType = DismissType::TapToContinue;
    std::vector<int> activeTiles;
};

// Port: filled by game/board/tutorial/TutorialLogic.h; stand-in: tests/game/board/SessionFakes.h (FakeTutorial).
class ISessionTutorial {
public:
    virtual ~ISessionTutorial() = default;
    // Null when no step is active.
    virtual const TutorialStepState* CurrentStep() const = 0;
    virtual void Destroy() {}
};

// Typed configuration sections, read afresh at every use.
// Port: filled by game/flow/level (SessionConfiguration, over the configuration getter); stand-in: tests/game/board/SessionFakes.h (FakeConfig).
class ISessionConfiguration {
public:
    virtual ~ISessionConfiguration() = default;
    virtual LevelImprovementConfig GetLevelImprovementConfig() const = 0;
    virtual powers::BeehiveConfig GetBeehiveConfig() const = 0;
};

// The plain integer entries of the device's stored preferences.
// Port: filled by the device's stored preferences by default (LevelSession.cpp); stand-in: tests/game/board/SessionFakes.h (MemoryPrefs).
class ISessionPrefs {
public:
    virtual ~ISessionPrefs() = default;
    virtual int GetInt(const std::string& name, int defaultValue) = 0;
    virtual void SetInt(const std::string& name, int value) = 0;
};

// The device's stored preferences, each write saved at once: what a session and the seagull's
// counter use unless they are given others.
std::shared_ptr<ISessionPrefs> DeviceSessionPrefs();

// Balls of the queue replaced by ones whose colours are of use on the board: (cannon, queued,
// second).
// Port: filled by game/flow/level/RelevantQueuePiecesCalculator.h (the session factory makes the session with it); stand-in: tests/game/board/SessionFakes.h (FakeRelevant).
class IRelevantQueuePieces {
public:
    virtual ~IRelevantQueuePieces() = default;
    virtual std::array<PieceId, 3> GetRelevantPieces() = 0;
};

// What a boss level's board tells the session about its stages.
class IBossStages {
public:
    virtual ~IBossStages() = default;
    virtual bool IsChangingStages() const = 0;
    virtual int BossStagesLeft() const = 0;
};

// What an endless level's board does after each pan to the bottom.
class IEndlessBoard {
public:
    virtual ~IEndlessBoard() = default;
    virtual bool ShouldSpawnEndlessBlocks() = 0;
    virtual void SpawnEndlessBlocks() = 0;
    // Runs the reward animations of every checkpoint reached, to their end. The session runs it
    // from its own pan-to-bottom coroutine, so `session` outlives it.
    virtual Fibers::Coroutine CollectAllCheckPoints(LevelSession& session) = 0;
};

// Held for the play flow's relevancy checks; the queue does not call it.
// Port: filled by game/flow/level/RelevantQueuePiecesCalculator.h; stand-in: none, the session never calls it.
class IQueueRelevancyChecker {
public:
    virtual ~IQueueRelevancyChecker() = default;
};

}  // namespace board
