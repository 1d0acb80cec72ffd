// One attempt at one level: its state machine, moves, goals, points, special pieces, shield and input gating.
#pragma once

#include "game/sidefeatures/gameevents/GameEventsFwd.h"
#include "core/fibers/Coroutine.h"
#include "engine/scene/Event.h"
#include "game/board/aim/ISessionCannon.h"
#include "game/board/pieces/PieceId.h"
#include "game/board/session/LevelSessionPorts.h"
#include "game/board/session/LevelSessionState.h"
#include "game/board/setup/IGameBoardSession.h"
#include "game/board/turn/ITurnLogic.h"
#include "game/powers/cats/GamePowers.h"
#include "runtime/json/JsonValue.h"

#include <deque>
#include <functional>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace levels {
class LevelAsset;
}
namespace engine {
class Transform;
}

namespace board {

class FWPiece;
using GameEventBus = VantrelModules::GameEvents::GameEventManager;
class GameBallQueue;
class GameBoard;
class LevelSessionStats;
class PredictionLogic;
struct HitMark;

// What the session reaches outside the board. Every entry may be left empty: an empty port reads
// as "nothing there" (no analytics, no progress, no tutorial done, default configuration), the
// preferences default to the device's stored preferences and the random stream to the engine's.
struct LevelSessionServices {
    std::shared_ptr<ISessionAnalytics> analytics;
    std::shared_ptr<IMainProgression> progression;
    std::shared_ptr<IReengagementRewardManager> reengagement;
    std::shared_ptr<IBeehiveAbTest> beehiveAbTest;
    std::shared_ptr<ISagaTutorials> sagaTutorials;
    std::shared_ptr<IDailyQuest> dailyQuest;
    std::shared_ptr<ISessionConfiguration> configuration;
    std::shared_ptr<ISessionPrefs> prefs;
    std::shared_ptr<IInventoryEvents> inventory;
    // The game event bus the statistics listen to.
    std::shared_ptr<GameEventBus> gameEvents;
    // The rules' stream: spawns and queue balls. Never the cosmetic stream.
    std::shared_ptr<VantrelModules::Random::IRandom> logicRandom;
    // Monotonic game seconds for the statistics; the engine's time when empty.
    std::function<float()> gameTime;
    // The attempt's id; a random UUID when empty.
    std::function<std::string()> makeSessionId;
    // The turn pipeline; when empty, a turn that uses the shot and completes at once.
    std::function<std::unique_ptr<ITurnLogic>(class LevelSession&)> makeTurnLogic;
    // The in-level tutorial; none when empty.
    std::function<std::unique_ptr<ISessionTutorial>(class LevelSession&)> makeTutorial;
};

// Created by the play flow per attempt; the level screen initialises it with its board and cannon
// (which it owns and which outlive the session's use of them) and destroys it when the screen
// goes. The session owns its turn logic, queue, power cats, tutorial and statistics.
class LevelSession : public IGameBoardSession {
public:
    static constexpr const char* PREFS_GAMESESSION_LAST_FAILED_LEVEL_ID = "gameSessionLastFailedLevelId";
    static constexpr const char* PREFS_GAMESESSION_FAILS_FOR_SAME_LEVEL = "gameSessionFailsForSameLevel";

    LevelSession(std::shared_ptr<ILevelProxy> level, std::shared_ptr<IBoostersForSaga> boosters,
                 std::shared_ptr<IRelevantQueuePieces> relevantQueuePiecesCalculator,
                 std::shared_ptr<IQueueRelevancyChecker> queueRelevancyChecker, LevelSessionServices services = {});
    // Releases the global subscriptions even when the session never ended.
    ~LevelSession() override;
    LevelSession(const LevelSession&) = delete;
    LevelSession& operator=(const LevelSession&) = delete;

    // The session raises its events; others subscribe.
    engine::EventView<> SpecialShotLoaded() { return specialShotLoaded_; }
    engine::EventView<LevelSession&> StateChanged() { return stateChanged_; }
    engine::EventView<> ShotFired() { return shotFired_; }
    engine::EventView<> Cheat() { return cheat_; }
    engine::EventView<> ShieldActivated() { return shieldActivated_; }
    engine::EventView<> ShieldDeactivated() { return shieldDeactivated_; }
    engine::EventView<ShieldModification> ShieldModified() { return shieldModified_; }
    engine::EventView<LevelSession&> Ended() { return ended_; }
    engine::EventView<> NextMovePrepared() { return nextMovePrepared_; }
    engine::EventView<int> PointsChanged() { return pointsChanged_; }
    engine::EventView<> InGameBoosterUsed() { return inGameBoosterUsed_; }

    // --- set-up, in calling order ---
    void SetPreGameBoosters(const std::vector<BoosterInfo>& startBoosters);
    // Builds and wires the parts, builds the board and loads the first two balls. Neither the
    // board nor the cannon is owned.
    void Initialize(GameBoard& board, ISessionCannon& cannon, engine::Transform* nonMovingEffectRoot = nullptr);
    // Tears the turn logic and the tutorial down, releases the global subscriptions and forgets the
    // board and the cannon, which the view frees after this; does not end the session.
    void Destroy();

    // --- during play ---
    void SetState(LevelSessionState newState);
    void UseShot();
    void IncrementGoodMoves() { ++GoodMoves; }
    void IncrementDeadMoves() { ++DeadMoves; }
    void PrepareForNextShot();
    void LoadNextShot();
    void ResetDeathTriggeredAfterPurchaseAndResume() { IsDeathTriggered = false; }
    void CheatComplete(bool success, int pointsToAdd);
    void ChangeInput();
    void ChangeInput(bool enabledInput);
    void SetBeehiveState(bool active) { BeehiveActive = active; }
    // The end-of-turn judgement; also runs on every return to Playing.
    void HandleTurnCompleted();
    Fibers::Coroutine PanningToBottomCompleted();

    // --- level values ---
    bool IsHard() const;
    int AdjustedMoves() const { return GetBeehiveMovesReductionIfApplies(BaseMoves()); }
    std::vector<int> AdjustedStarThresholds() const;
    std::vector<MatchFlag> AdjustedEnabledPowerupColors() const override;
    int AdjustedOverrideChargeAmount() const;
    int AdjustedBeehiveCharges() const;
    bool IsTutorial() const;
    int GetBeehiveMovesReductionIfApplies(int movesToReduce) const;
    bool IsBeehiveReductionValid(int movesToReduce) const;

    // --- goals and points ---
    int GetGoalPiecesRemaining() const;
    int GoalPiecesCollected() const { return TotalGoalPieces - GetGoalPiecesRemaining(); }
    void AddPoints(int points);
    void EnsureMinimumPoints();
    void HandlePieceCleared(FWPiece* piece, int pointsToGive, const HitMark& hit);

    // --- shield and shots ---
    void ActivateShield();
    void DeactivateShield();
    void ModifyShield(ShieldModification modification) { shieldModified_(modification); }
    void LoadSpecialShot(const PieceId& wantedId, bool clearPowers);
    // The session's or the queue's own entry (read every frame while aiming): valid until either changes.
    const PieceId& GetNextPieceToShoot() const;

    // --- spawning ---
    std::vector<MatchFlag> GetSpawnColors(const std::function<bool(const MatchFlag&)>& filter) const override;
    PieceId GetRandomSpawnPieceId();

    // --- boosters and aiming ---
    std::vector<InventoryItem> GetAvailableIngameBoostersForThisLevel() const;
    bool BoosterNeededInTutorial(const InventoryItem& id) const;
    bool IsPaintbrushAvailable(int atIndex) const;
    bool IsAimValid(const CannonShot& aim) const;

    // --- queries ---
    bool IsPlaying() const { return SessionState == LevelSessionState::Playing; }
    bool IsReadyForAftermath() const { return SessionState == LevelSessionState::ReadyForAftermath; }
    bool IsLevelCompleted() const { return SessionState == LevelSessionState::Completed; }
    bool IsLevelEnded() const;
    // The two states from which the play flow offers a continue.
    bool IsLevelFailed() const;
    bool ShouldChangeInput() const;
    bool FirstTimeCompleted() const { return IsLevelCompleted() && !wasCompletedBefore; }
    std::string LevelType() const { return "Collect"; }
    bool IsDailyQuestLevel() const;
    // Failed attempts in a row on this level, as stored on the device.
    int GetContinuousFailsForThisLevel();
    // The level asset's tutorial steps as JSON tables; none without steps.
    VantrelModules::JSON::ArrayListPtr GetTutorialSteps() const;
    LevelImprovementConfig GetLevelImprovementConfig() const;
    powers::BeehiveConfig GetBeehiveConfig() const;

    // IGameBoardSession
    const levels::LevelAssetBase* LevelAssetOfSession() const override;
    int QueueRandomizerBottomHeight() const override;
    VantrelModules::Random::IRandom& LogicRandom() override { return *logicRandom_; }

    // The level asset as the game's level class; none for placeholder assets.
    const levels::LevelAsset* Asset() const;
    const ILevelProxy& Level() const { return *level_; }
    GameBoard* Board() const { return board_; }
    ISessionCannon* Cannon() const { return cannon_; }
    ITurnLogic* TurnLogic() const { return turnLogic_.get(); }
    GameBallQueue* BallQueue() const { return ballQueue_.get(); }
    powers::GamePowers* Powers() const { return powers_.get(); }
    LevelSessionStats* Stats() const { return stats_.get(); }
    // None when the cannon port has no game cannon behind it.
    PredictionLogic* Prediction() const { return predictionLogic_.get(); }
    ISessionTutorial* Tutorial() const { return tutorial_.get(); }
    IRelevantQueuePieces* RelevantQueuePiecesCalculator() const { return relevantQueuePiecesCalculator_.get(); }

    std::vector<MatchFlag> cachedSpawnColorList;
    bool wasCompletedBefore = false;
    bool IsTurnResolving = false;
    bool BeehiveActive = false;
    engine::Transform* NonMovingEffectRoot = nullptr;
    // A cat bought from the HUD, waiting for its booster script; not owned.
    powers::GamePowers::Power* PurchasedPower = nullptr;
    int MovesUsed = 0;
    int GoodMoves = 0;
    LevelSessionState SessionState = LevelSessionState::Playing;
    int Points = 0;
    int TotalGoalPieces = 0;
    PieceId SpecialPieceToShoot;
    std::vector<BoosterInfo> PregameBoosters;
    std::deque<PieceId> FirstShots;
    bool ShieldActive = false;
    bool IsDeathTriggered = false;
    SessionID SessionId;
    bool skipLevelResultFlow = false;
    int DeadMoves = 0;

protected:
    // Protected, not private, so that a test may stand in for the session and raise one.
    engine::Event<> specialShotLoaded_;
    engine::Event<LevelSession&> stateChanged_;
    engine::Event<> shotFired_;
    engine::Event<> cheat_;
    engine::Event<> shieldActivated_;
    engine::Event<> shieldDeactivated_;
    engine::Event<ShieldModification> shieldModified_;
    engine::Event<LevelSession&> ended_;
    engine::Event<> nextMovePrepared_;
    engine::Event<int> pointsChanged_;
    engine::Event<> inGameBoosterUsed_;

private:
    int BaseMoves() const;
    void OnShoot(const CannonShot& aim);
    void OnPowerActivated();
    void OnInventoryChanged(const ItemChangeInfo& info);
    void DoEnd();
    void ReleaseGlobalSubscriptions();
    void DetachFromCannon();
    ISessionPrefs& Prefs();

    std::shared_ptr<ILevelProxy> level_;
    std::shared_ptr<IBoostersForSaga> boosters_;
    std::shared_ptr<IRelevantQueuePieces> relevantQueuePiecesCalculator_;
    std::shared_ptr<IQueueRelevancyChecker> queueRelevancyChecker_;
    LevelSessionServices services_;
    std::shared_ptr<VantrelModules::Random::IRandom> logicRandom_;

    GameBoard* board_ = nullptr;
    ISessionCannon* cannon_ = nullptr;
    std::unique_ptr<ITurnLogic> turnLogic_;
    std::unique_ptr<GameBallQueue> ballQueue_;
    std::unique_ptr<powers::GamePowers> powers_;
    std::unique_ptr<LevelSessionStats> stats_;
    std::unique_ptr<PredictionLogic> predictionLogic_;
    std::unique_ptr<ISessionTutorial> tutorial_;

    // Last, so that they go first: nothing calls into the parts above once these are gone.
    engine::Subscription inventorySubscription_;
    engine::Subscription shootSubscription_;
    engine::Subscription swappedSubscription_;
    engine::Subscriptions partsSubscriptions_;
};

}  // namespace board
