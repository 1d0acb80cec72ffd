// The level session: set-up, the state machine, the end-of-turn judgement, input gating and the level rules.
#include "game/board/session/LevelSession.h"

#include "engine/math/EntropySeed.h"

#include "engine/device/Time.h"
#include "engine/encoding/Encoding.h"
#include "engine/scene/ObjectCast.h"
#include "game/board/aim/Trajectory.h"
#include "game/board/pieces/PieceKinds.h"
#include "game/board/session/GameBallQueue.h"
#include "game/board/session/LevelLogicRandom.h"
#include "game/board/session/LevelSessionStats.h"
#include "game/board/session/WeightedDraw.h"
#include "game/board/setup/GameBoard.h"
#include "game/board/turn/PredictionLogic.h"
#include "game/levels/assets/LevelAsset.h"
#include "game/powers/boosters/BoosterItems.h"
#include "game/powers/cats/GamePowers.h"
#include "runtime/json/JsonValue.h"
#include "runtime/prefs/VantrelPrefStore.h"

#include <algorithm>
#include <cmath>
#include <random>

namespace board {

namespace {

using VantrelModules::JSON::ArrayListPtr;

constexpr float kThreewayAngle = 16.18034f;

// The device's stored preferences, the default home of the fail counters.
class StoredSessionPrefs final : public ISessionPrefs {
public:
    int GetInt(const std::string& name, int defaultValue) override {
        return VantrelPrefStore::GetInt(name, defaultValue);
    }
    void SetInt(const std::string& name, int value) override {
        // Each write is saved at once, so the fail counters do not depend on a later save.
        VantrelPrefStore::SetInt(name, value);
        VantrelPrefStore::Save();
    }
};

// Without a turn pipeline a shot uses its move and completes at once, hitting nothing.
class ImmediateTurnLogic final : public ITurnLogic {
public:
    explicit ImmediateTurnLogic(LevelSession& session) : session_(session) {}
    int StreakMultiplier() const override { return 1; }
    void SetBoard(GameBoard*) override {}
    void Shoot(std::vector<ShotRay>, std::function<void()> finished) override {
        // The move is used before the turn is reported, so the handler of turnCompleted_ judges
        // the ball count as it stands after this shot. The finish callback comes last because it
        // gives input back.
        session_.UseShot();
        turnCompleted_();
        if (finished) finished();
    }
    void Initialize() override {}
    void Destroy() override {}
    bool FloatersAreAnimating() const override { return false; }

private:
    LevelSession& session_;
};

std::string RandomSessionId() {
    // The generator is local and seeded from entropy, so making an id takes nothing from the logic
    // stream and leaves the draws of a seeded level as they were.
    std::mt19937_64 random(engine::EntropySeed());
    return engine::NewUuidV4([&] { return static_cast<std::uint8_t>(random() & 0xff); });
}

bool IsHardDifficulty(const ILevelProxy& level) { return level.Difficulty() == LevelDifficulty::Hard; }

std::vector<MatchFlag> ToFlags(const std::vector<std::string>& names) {
    return std::vector<MatchFlag>(names.begin(), names.end());
}

}  // namespace

std::shared_ptr<ISessionPrefs> DeviceSessionPrefs() { return std::make_shared<StoredSessionPrefs>(); }

LevelSession::LevelSession(std::shared_ptr<ILevelProxy> level, std::shared_ptr<IBoostersForSaga> boosters,
                           std::shared_ptr<IRelevantQueuePieces> relevantQueuePiecesCalculator,
                           std::shared_ptr<IQueueRelevancyChecker> queueRelevancyChecker, LevelSessionServices services)
    : level_(std::move(level)),
      boosters_(std::move(boosters)),
      relevantQueuePiecesCalculator_(std::move(relevantQueuePiecesCalculator)),
      queueRelevancyChecker_(std::move(queueRelevancyChecker)),
      services_(std::move(services)) {
    logicRandom_ = services_.logicRandom ? services_.logicRandom : LevelLogicRandom::Shared();
    // Services left unset get a default here; later code relies on it, since Prefs dereferences
    // the pointer without a check.
    if (!services_.gameTime) services_.gameTime = [] { return engine::Time::time(); };
    if (!services_.prefs) services_.prefs = DeviceSessionPrefs();
    SessionId.id = services_.makeSessionId ? services_.makeSessionId() : RandomSessionId();
    if (const levels::LevelAsset* asset = Asset()) {
        for (const levels::SpawnInfo& info : asset->spawnInfos) {
            // Collects each spawn colour once, in the order of first appearance: entries coloured
            // A, B, A give A, B. Ids without a colour are left out.
            const MatchFlag color = PieceId::FromString(info.id).MatchFlag();
            if (color.IsEmpty()) continue;
            if (std::find(cachedSpawnColorList.begin(), cachedSpawnColorList.end(), color) == cachedSpawnColorList.end())
                cachedSpawnColorList.push_back(color);
        }
    }
    // Registered last, so the analytics receive a session that already has its id and spawn
    // colours.
    if (services_.analytics) services_.analytics->RegisterLevelSession(*this);
}

// After an explicit Destroy these steps run a second time, so ITurnLogic::Destroy and the stats'
// End must accept repeated calls.
LevelSession::~LevelSession() {
    // The turn's modules listen to the queue and the session: they end before either goes, also
    // for a session dropped without Destroy.
    if (turnLogic_) turnLogic_->Destroy();
    ReleaseGlobalSubscriptions();
    DetachFromCannon();
    // The queue unsubscribes from the turn logic, so it goes first; the prediction answers
    // through the turn logic and goes before it.
    predictionLogic_.reset();
    stats_.reset();
    ballQueue_.reset();
    turnLogic_.reset();
}

const levels::LevelAssetBase* LevelSession::LevelAssetOfSession() const { return level_ ? level_->LevelAsset() : nullptr; }

// Null without a level or when its asset is of another type; the accessors built on this then
// answer 0, false or an empty list.
const levels::LevelAsset* LevelSession::Asset() const {
    return engine::ObjectCast<levels::LevelAsset>(LevelAssetOfSession());
}

ISessionPrefs& LevelSession::Prefs() { return *services_.prefs; }

// Without a configuration service the default-constructed settings apply, so callers need no null
// check.
LevelImprovementConfig LevelSession::GetLevelImprovementConfig() const {
    return services_.configuration ? services_.configuration->GetLevelImprovementConfig() : LevelImprovementConfig{};
}

powers::BeehiveConfig LevelSession::GetBeehiveConfig() const {
    return services_.configuration ? services_.configuration->GetBeehiveConfig() : powers::BeehiveConfig{};
}

int LevelSession::QueueRandomizerBottomHeight() const {
    return GetLevelImprovementConfig().QueueRandomizerSettings.QueueRandomizerBottomHeight;
}

// ---------------------------------------------------------------------------------------------
// Set-up

void LevelSession::SetPreGameBoosters(const std::vector<BoosterInfo>& startBoosters) {
    PregameBoosters = startBoosters;
    if (services_.reengagement && services_.reengagement->IsActiveOnLevel(level_->Index())) {
        BoosterInfo extraMoves;
        extraMoves.id = powers::kBoosterExtraMoves;
        extraMoves.isFree = true;
        PregameBoosters.push_back(extraMoves);
    }
    // Has to run before Initialize, which keeps an existing GamePowers and subscribes to it. One
    // made afterwards would replace the subscribed object, and OnPowerActivated would not hear
    // from it. PregameBoosters is filled first because the powers are handed the whole session.
    powers_ = std::make_unique<powers::GamePowers>();
    powers_->Initialize(*this);
    SpecialPieceToShoot = PieceId::Empty;
}

void LevelSession::Initialize(GameBoard& board, ISessionCannon& cannon, engine::Transform* nonMovingEffectRoot) {
    // The turn logic is made first because the queue subscribes to it in its own Initialize.
    turnLogic_ = services_.makeTurnLogic ? services_.makeTurnLogic(*this) : std::make_unique<ImmediateTurnLogic>(*this);
    if (services_.makeTutorial) tutorial_ = services_.makeTutorial(*this);
    if (!powers_) {
        // A session started without pre-game boosters still has its cats.
        powers_ = std::make_unique<powers::GamePowers>();
        powers_->Initialize(*this);
    }

    ballQueue_ = std::make_unique<GameBallQueue>(relevantQueuePiecesCalculator_, queueRelevancyChecker_);
    // This comes before the session's own PieceCleared subscription below, so the queue hears of a
    // cleared piece before HandlePieceCleared adds or takes balls.
    ballQueue_->Initialize(AdjustedMoves(), *this);

    NonMovingEffectRoot = nonMovingEffectRoot;
    board_ = &board;
    turnLogic_->SetBoard(&board);
    partsSubscriptions_ += turnLogic_->PieceCleared().Subscribe(
        [this](FWPiece* p, int points, const HitMark& hit) { HandlePieceCleared(p, points, hit); });
    partsSubscriptions_ += turnLogic_->TurnCompleted().Subscribe([this] { HandleTurnCompleted(); });
    turnLogic_->PanningToBottomCompleted = [this] { return PanningToBottomCompleted(); };

    board.BuildLevel();
    // Counted once the board is built and board_ is set, since the count reads the pieces through
    // board_. For a boss this is the number of stages, for an endless level the largest int.
    TotalGoalPieces = GetGoalPiecesRemaining();
    // Read now, before this session can complete the level itself.
    wasCompletedBefore = level_->IsCompleted();

    FirstShots.clear();
    if (const levels::LevelAsset* asset = Asset(); asset && asset->firstPieces)
        for (const std::string& id : *asset->firstPieces) FirstShots.push_back(PieceId::FromString(id));

    // Runs only after FirstShots is filled, because the queue takes its new balls from there
    // before it turns to the spawn table.
    LoadNextShot();
    LoadNextShot();

    cannon_ = &cannon;
    // Only the main aim decides whether the cannon may shoot; invalid side aims are dropped later,
    // in OnShoot. Tutorial limits are not checked here but in IsAimValid.
    cannon.Initialize(board, [](const CannonShot& aim) {
        const CannonAim* main = aim.MainAim();
        return main && main->IsValidForShot();
    });
    // A cannon without an aiming part leaves predictionLogic_ null, and the turn logic then gets
    // no prediction.
    if (GameCannon* aiming = cannon.AimingCannon()) {
        predictionLogic_ = std::make_unique<PredictionLogic>(*aiming, *this, board);
        predictionLogic_->AddAllowedPieceType(PieceId::FromString("BeehivePiece"));
        turnLogic_->InitializePrediction(*predictionLogic_);
    }

    // The cannon belongs to the level screen and may outlive this session: the handlers go in
    // Destroy or with the session.
    shootSubscription_ = cannon.Shoot().Subscribe([this](const CannonShot& aim) { OnShoot(aim); });
    swappedSubscription_ = cannon.Swapped().Subscribe([this] {
        if (ballQueue_) ballQueue_->SwapQueuedPieces();
    });
    partsSubscriptions_ += powers_->PowerActivated().Subscribe([this](powers::GamePowers::Power&) { OnPowerActivated(); });

    // DoEnd releases this subscription, so inventory changes after the level's end no longer count
    // as booster use.
    if (services_.inventory)
        inventorySubscription_ = services_.inventory->InventoryChanged().Subscribe([this](const ItemChangeInfo& info) {
            OnInventoryChanged(info);
        });

    stats_ = std::make_unique<LevelSessionStats>(*this, boosters_, services_.inventory, services_.gameTime,
                                                 services_.gameEvents);
    // Started last, when the queue, board, powers and stats that the turn logic may reach through
    // the session all exist.
    turnLogic_->Initialize();
}

// Stops the parts without freeing them, so the queue, stats and points can still be read. With the
// board gone a plain or boss level counts 0 goals left, and judging a turn after this point would
// therefore read as a win.
void LevelSession::Destroy() {
    if (turnLogic_) turnLogic_->Destroy();
    if (tutorial_) tutorial_->Destroy();
    ReleaseGlobalSubscriptions();
    DetachFromCannon();
    // The session outlives its view (the play flow reads its results later); the board does not.
    board_ = nullptr;
}

void LevelSession::DetachFromCannon() {
    shootSubscription_.Unsubscribe();
    swappedSubscription_.Unsubscribe();
    // A null cannon_ also marks the session as detached: ChangeInput then skips the cannon, and
    // OnInventoryChanged ignores whatever is spent.
    cannon_ = nullptr;
}

void LevelSession::ReleaseGlobalSubscriptions() {
    inventorySubscription_.Unsubscribe();
    if (stats_) stats_->End();
}

// ---------------------------------------------------------------------------------------------
// Shots and input

void LevelSession::OnShoot(const CannonShot& aim) {
    // No ball, no shot: a session at zero moves is out of moves, whatever still waits to say so
    // (a boss between its stages repeats the check once the next stage stands).
    if (!IsAimValid(aim) || IsTurnResolving || (ballQueue_ && ballQueue_->BallsLeft() < 1)) return;
    // Set before Shoot, because a turn logic may finish inside that call, as ImmediateTurnLogic
    // does. Set afterwards, the flag would stay true once the callback had already cleared it, and
    // each later shot would be refused.
    IsTurnResolving = true;
    ChangeInput(false);
    std::vector<ShotRay> rays;
    // Only valid aims become rays: a three-way shot with one invalid side aim goes out with two.
    for (const CannonAim& a : aim.ValidAims()) rays.push_back({a.originInBoardSpace, a.direction});
    turnLogic_->Shoot(std::move(rays), [this] {
        ChangeInput(true);
        IsTurnResolving = false;
    });
}

void LevelSession::OnPowerActivated() {
    // Passes false because clearing the powers here would reset the one that has just been
    // activated.
    LoadSpecialShot(powers_->GetPowerPiece(), false);
    // The side aims are added after LoadSpecialShot, which clears the aiming state and would
    // otherwise take them away again. They lie at equal angles to both sides.
    if (powers_->UseThreewayShot() && cannon_) {
        cannon_->AddAim(-kThreewayAngle);
        cannon_->AddAim(kThreewayAngle);
    }
}

void LevelSession::OnInventoryChanged(const ItemChangeInfo& info) {
    // Only a decrease counts as use: a change of -1 on an in-level booster raises the event, while
    // a gain of 3 does not. Boosters of other groups are sorted out by the group check below.
    if (!cannon_ || info.ChangeByAmount >= 0 || !boosters_ || !boosters_->IsInventoryItemABooster(info.Item)) return;
    const powers::BoosterItem* booster = powers::FindBoosterItem(info.Item);
    if (booster && booster->group == powers::BoosterGroup::InLevel) inGameBoosterUsed_();
}

void LevelSession::UseShot() {
    // Called by the turn logic and not by OnShoot, so an ITurnLogic has to call this itself for
    // the move to be counted and the ball to leave the queue.
    ++MovesUsed;
    if (ballQueue_) ballQueue_->ConsumeTopBall();
    if (cannon_) cannon_->ClearAimingState();
    // Raised last, so listeners see the move counted and the queue already without the ball.
    shotFired_();
}

void LevelSession::PrepareForNextShot() {
    if (!powers_) return;
    // Clears the power used in the last turn; otherwise its effect would carry over to the next
    // ball.
    powers_->Reset();
    powers_->ResetOverrideCombination();
}

void LevelSession::LoadNextShot() {
    if (ballQueue_) ballQueue_->PutInQueue();
    // With the special piece emptied, GetNextPieceToShoot goes back to answering with the queue's
    // ball.
    SpecialPieceToShoot = PieceId::Empty;
}

void LevelSession::CheatComplete(bool success, int pointsToAdd) {
    if (success) {
        AddPoints(pointsToAdd);
        SetState(LevelSessionState::ReadyForAftermath);
    } else {
        // Takes all but one ball: with 12 left it steals 11, so that the next shot is the last.
        // The state does not change here; the usual judgement follows after that shot.
        if (ballQueue_) ballQueue_->StealBalls(ballQueue_->BallsLeft() - 1);
        cheat_();
    }
}

// Input follows the state: Playing asks for it to be on, any other state for it to be off.
void LevelSession::ChangeInput() { ChangeInput(SessionState == LevelSessionState::Playing); }

void LevelSession::ChangeInput(bool enabledInput) {
    // The request is added with += and not assigned, so requests have to come in pairs. The false
    // of OnShoot is answered by the true in its finish callback, and the false of NoMoreMoves by
    // the true on returning to Playing.
    if (cannon_) cannon_->InputEnabled() += enabledInput;
    if (ballQueue_) ballQueue_->SwappingEnabled += enabledInput;
}

// ---------------------------------------------------------------------------------------------
// States

bool LevelSession::IsLevelEnded() const {
    return SessionState == LevelSessionState::Failed || SessionState == LevelSessionState::Abandoned ||
           SessionState == LevelSessionState::Completed;
}

bool LevelSession::IsLevelFailed() const {
    // Covers the two losing states that HandleTurnCompleted enters, not the final Failed, which
    // belongs to IsLevelEnded.
    return SessionState == LevelSessionState::NoMoreMoves || SessionState == LevelSessionState::DeathTriggered;
}

bool LevelSession::ShouldChangeInput() const {
    // The ended states are left out, so entering one makes no further input request and the last
    // one stands.
    return SessionState == LevelSessionState::Playing || SessionState == LevelSessionState::NoMoreMoves ||
           SessionState == LevelSessionState::ReadyForAftermath || SessionState == LevelSessionState::DeathTriggered;
}

void LevelSession::SetState(LevelSessionState newState) {
    // Playing again while playing would judge the turn twice and skip a ball.
    if (newState == LevelSessionState::Playing && SessionState == LevelSessionState::Playing) return;
    // Assigned before anyone is told, because the listeners and the steps below read the member
    // and not the argument. SetState can also be entered again from a listener or from
    // HandleTurnCompleted.
    SessionState = newState;
    // The end values are marked before stateChanged_, so its listeners can already read them.
    // ReadyForAftermath has its own marking further down, after the listeners have run.
    if (newState != LevelSessionState::Playing && newState != LevelSessionState::ReadyForAftermath && stats_)
        stats_->MarkEndValues();
    stateChanged_(*this);
    // A listener may have changed the state: every step reads it again.
    if (SessionState == LevelSessionState::Completed) EnsureMinimumPoints();
    // Comes after the minimum points are granted, so the listeners of ended_ read the raised
    // total.
    if (IsLevelEnded()) DoEnd();
    if (SessionState == LevelSessionState::ReadyForAftermath && stats_) stats_->MarkEndValuesPreAftermath();
    if (ShouldChangeInput()) {
        ChangeInput();
        // Entering Playing judges the position at once and, if play goes on, loads the next ball.
        // Extra moves for a continue must therefore be added before the state is set: with 0 balls
        // left the session would drop straight back to NoMoreMoves.
        if (SessionState == LevelSessionState::Playing) HandleTurnCompleted();
    }
}

void LevelSession::HandleTurnCompleted() {
    const levels::LevelKind kind = levels::KindOf(LevelAssetOfSession());
    const bool isBoss = kind == levels::LevelKind::Boss;
    const bool isEndless = kind == levels::LevelKind::Endless;
    // Boss and endless levels do not end by clearing goal pieces, so they get a number that is
    // above 0 in every case and skip the winning branch below.
    const int remaining = (isBoss || isEndless) ? std::numeric_limits<int>::max() : GetGoalPiecesRemaining();
    bool changingStages = false;
    bool noStagesLeft = false;
    if (isBoss) {
        if (const IBossStages* stages = board_ ? board_->AsBossStages() : nullptr) {
            changingStages = stages->IsChangingStages();
            noStagesLeft = stages->BossStagesLeft() == 0;
        }
    }
    // Cleared goals outrank both ways to lose: if the last ball clears the last goal, remaining is
    // 0 and the level goes to its aftermath although no balls are left. Among the losses, a
    // triggered death is reported before missing moves.
    if (remaining > 0) {
        if (IsDeathTriggered) {
            SetState(LevelSessionState::DeathTriggered);
            return;
        }
        // While a boss changes stages an empty queue is not yet a loss; the check is repeated once
        // the next stage stands.
        if (ballQueue_ && ballQueue_->BallsLeft() < 1 && !changingStages) {
            SetState(LevelSessionState::NoMoreMoves);
            return;
        }
    } else {
        SetState(LevelSessionState::ReadyForAftermath);
        return;
    }
    // A beaten boss gets no further ball, and the state is left as it is.
    if (noStagesLeft) return;
    PrepareForNextShot();
    LoadNextShot();
    // Raised once the new ball is in place. The order matters to listeners that act on the
    // finished queue, such as the switching off of the triple queue.
    nextMovePrepared_();
}

Fibers::Coroutine LevelSession::PanningToBottomCompleted() {
    if (levels::KindOf(LevelAssetOfSession()) != levels::LevelKind::Endless) co_return;
    IEndlessBoard* endless = board_ ? board_->AsEndlessBoard() : nullptr;
    if (!endless) co_return;
    // When no blocks are due, the checkpoints are collected without waiting for the floaters.
    if (!endless->ShouldSpawnEndlessBlocks()) {
        co_yield endless->CollectAllCheckPoints(*this);
        co_return;
    }
    while (turnLogic_ && turnLogic_->FloatersAreAnimating()) co_yield nullptr;
    // New blocks enter only after the floater animation has ended, or when the turn logic is gone.
    // The checkpoints are collected after the spawn, so that the new blocks are already on the
    // board.
    endless->SpawnEndlessBlocks();
    co_yield endless->CollectAllCheckPoints(*this);
}

void LevelSession::DoEnd() {
    // Raised before the counters change: a listener that asks for the fails in a row gets the
    // number without this attempt. The stats are also ended only afterwards.
    ended_(*this);
    ReleaseGlobalSubscriptions();
    // Only failed attempts count as fails in a row; a win ends the run, an abandon leaves it.
    const int index = level_->Index();
    ISessionPrefs& prefs = Prefs();
    if (SessionState == LevelSessionState::Failed) {
        // One counter serves all levels, together with the index it belongs to. If level 7 stands
        // at 2 fails and level 9 is failed, the index becomes 9 and the count goes to 0 and then
        // to 1; a second fail at 9 makes it 2. The -1 stands for no failed level stored.
        if (prefs.GetInt(PREFS_GAMESESSION_LAST_FAILED_LEVEL_ID, -1) != index) {
            prefs.SetInt(PREFS_GAMESESSION_LAST_FAILED_LEVEL_ID, index);
            prefs.SetInt(PREFS_GAMESESSION_FAILS_FOR_SAME_LEVEL, 0);
        }
        prefs.SetInt(PREFS_GAMESESSION_FAILS_FOR_SAME_LEVEL, prefs.GetInt(PREFS_GAMESESSION_FAILS_FOR_SAME_LEVEL, 0) + 1);
    } else if (SessionState == LevelSessionState::Completed &&
               prefs.GetInt(PREFS_GAMESESSION_LAST_FAILED_LEVEL_ID, -1) == index) {
        // Reset only when the won level is the one being counted: winning level 5 leaves the fails
        // of level 9 in place.
        prefs.SetInt(PREFS_GAMESESSION_FAILS_FOR_SAME_LEVEL, 0);
    }
}

int LevelSession::GetContinuousFailsForThisLevel() {
    ISessionPrefs& prefs = Prefs();
    // The stored count belongs to the last failed level, so any other level answers 0.
    if (prefs.GetInt(PREFS_GAMESESSION_LAST_FAILED_LEVEL_ID, -1) != level_->Index()) return 0;
    return prefs.GetInt(PREFS_GAMESESSION_FAILS_FOR_SAME_LEVEL, 0);
}

bool LevelSession::IsDailyQuestLevel() const {
    return services_.dailyQuest && services_.dailyQuest->IsCurrentQuestLevel(*level_);
}

VantrelModules::JSON::ArrayListPtr LevelSession::GetTutorialSteps() const {
    const levels::LevelAsset* asset = Asset();
    return asset ? asset->tutorialSteps : nullptr;
}

// ---------------------------------------------------------------------------------------------
// Level values

bool LevelSession::IsHard() const { return IsHardDifficulty(*level_); }

int LevelSession::BaseMoves() const {
    const levels::LevelAsset* asset = Asset();
    if (!asset) return 0;
    return IsHard() ? asset->hardLevelParameters.moves : asset->moves;
}

std::vector<int> LevelSession::AdjustedStarThresholds() const {
    const levels::LevelAsset* asset = Asset();
    if (!asset) return {};
    return IsHard() ? asset->hardLevelParameters.starThresholds : asset->starThresholds;
}

std::vector<MatchFlag> LevelSession::AdjustedEnabledPowerupColors() const {
    const levels::LevelAsset* asset = Asset();
    if (!asset) return {};
    if (IsHard()) return ToFlags(asset->hardLevelParameters.enabledPowerupColors);
    // A level that sets no colours and one that sets an empty list give the same empty result.
    return asset->enabledPowerupColors ? ToFlags(*asset->enabledPowerupColors) : std::vector<MatchFlag>{};
}

int LevelSession::AdjustedOverrideChargeAmount() const {
    const levels::LevelAsset* asset = Asset();
    if (!asset) return 0;
    // Hard levels and tutorials keep the amount written in their asset; the configuration scales
    // only the remaining levels.
    if (IsHard()) return asset->hardLevelParameters.overrideCharge;
    if (IsTutorial()) return asset->overrideChargeAmount;
    return GetLevelImprovementConfig().ScaleCharge(asset->overrideChargeAmount);
}

int LevelSession::AdjustedBeehiveCharges() const {
    const levels::LevelAsset* asset = Asset();
    if (!asset) return 0;
    return IsHard() ? asset->hardLevelParameters.hardBeehiveCharge : asset->beehiveCharge;
}

bool LevelSession::IsTutorial() const {
    const levels::LevelAsset* asset = Asset();
    return asset && asset->IsTutorial();
}

int LevelSession::GetBeehiveMovesReductionIfApplies(int m) const {
    if (!IsBeehiveReductionValid(m)) return m;
    const int product = m * GetBeehiveConfig().MovesReductionPercentage;
    // The reduction is rounded down, so the player loses no more than the percentage. With 35
    // moves and 15 percent the product is 525, 5.25 becomes 5 and 30 moves remain; with 6 moves
    // 0.9 becomes 0 and all 6 stay.
    const int reduction = static_cast<int>(std::floor(static_cast<float>(product) / 100.0f));
    return m - reduction;
}

bool LevelSession::IsBeehiveReductionValid(int m) const {
    const powers::BeehiveConfig config = GetBeehiveConfig();
    if (level_->Index() < config.MinLevelForMovesAdjustment) return false;
    if (!services_.beehiveAbTest || !services_.beehiveAbTest->BeehiveEnabled()) return false;
    const int farthest = services_.progression ? services_.progression->GetFarthestUnlockedLevelIndex() : 0;
    // Measured by the farthest unlocked level, not the one being played. With a minimum of 20 an
    // index of 19 is enough. Without a progression service the index is 0, which passes only for a
    // minimum of 1 or less.
    if (farthest < config.MinLevelForBeehive - 1) return false;
    return m >= config.MinMovesToAllowReduce;
}

// ---------------------------------------------------------------------------------------------
// Goals, points, special pieces

int LevelSession::GetGoalPiecesRemaining() const {
    switch (levels::KindOf(LevelAssetOfSession())) {
        // There is nothing to finish in an endless level, so the answer stays above 0 for any
        // comparison.
        case levels::LevelKind::Endless: return std::numeric_limits<int>::max();
        case levels::LevelKind::Boss: {
            // A boss is counted in stages and not in pieces; without a board or its stage
            // interface the answer is 0.
            const IBossStages* stages = board_ ? board_->AsBossStages() : nullptr;
            return stages ? stages->BossStagesLeft() : 0;
        }
        case levels::LevelKind::Plain: break;
    }
    return board_ ? board_->CountAllPiecesWithClass<GoalPiece>() : 0;
}

void LevelSession::AddPoints(int points) {
    Points += points;
    // The event carries the points just added, while Points already holds the new total.
    pointsChanged_(points);
}

void LevelSession::EnsureMinimumPoints() {
    const std::vector<int> thresholds = level_->StarThresholds();
    // A win is worth at least the first star: with thresholds 1000, 2000 and 3000, 700 points
    // become 1000 and 2500 stay. The total is raised without pointsChanged_, so a display has to
    // read Points again.
    if (!thresholds.empty()) Points = std::max(Points, thresholds.front());
}

void LevelSession::HandlePieceCleared(FWPiece* piece, int pointsToGive, const HitMark& hit) {
    // Scored before the null check, so points without a piece still count. 10 points at a streak
    // multiplier of 3 add 30.
    if (pointsToGive >= 1) AddPoints(pointsToGive * (turnLogic_ ? turnLogic_->StreakMultiplier() : 1));
    if (!piece) return;
    // With the new feeding on, a piece charges the cats whatever cleared it; otherwise only
    // cluster hits and unknown causes do.
    if (powers_ && (GetLevelImprovementConfig().PowerCatsNewFeeding || hit.cause == HitCause::Cluster ||
                    hit.cause == HitCause::Unknown))
        powers_->CollectPieceForCharging(*piece);
    // A piece cleared for an unknown cause has scored and charged by now, but its special effect
    // is not carried out.
    if (hit.cause == HitCause::Unknown) return;
    const ClearingEffect effect = piece->EffectOfClearing();
    // The shield holds off only death and the loss of balls. A shielded piece goes on to the gains
    // below, while an unshielded harmful one returns before them.
    if (!ShieldActive) {
        if (effect.triggersDeath) {
            // Only noted here and judged when the turn completes, so a turn that also clears the
            // last goal still wins.
            IsDeathTriggered = true;
            return;
        }
        if (effect.ballsTaken > 0) {
            if (ballQueue_) ballQueue_->StealBalls(effect.ballsTaken);
            return;
        }
    }
    if (effect.ballsAdded > 0) {
        if (stats_) stats_->MovesAddedByGamePiece += effect.ballsAdded;
        if (ballQueue_) ballQueue_->ModifyBallsLeft(effect.ballsAdded, true);
    }
    if (effect.fillsPowerCat && powers_) powers_->FillInstantly(*piece);
}

void LevelSession::ActivateShield() {
    ShieldActive = true;
    shieldActivated_();
}

void LevelSession::DeactivateShield() {
    ShieldActive = false;
    shieldDeactivated_();
}

void LevelSession::LoadSpecialShot(const PieceId& wantedId, bool clearPowers) {
    if (cannon_) cannon_->ClearAimingState();
    if (clearPowers && powers_) powers_->Reset();
    // The special piece goes ahead of the queue's ball without replacing it. It stays loaded until
    // LoadNextShot empties it or another special shot takes its place.
    SpecialPieceToShoot = wantedId;
    specialShotLoaded_();
}

const PieceId& LevelSession::GetNextPieceToShoot() const {
    if (!SpecialPieceToShoot.IsEmpty()) return SpecialPieceToShoot;
    return ballQueue_ ? ballQueue_->NextPieceToShoot : PieceId::Empty;
}

// ---------------------------------------------------------------------------------------------
// Spawning

std::vector<MatchFlag> LevelSession::GetSpawnColors(const std::function<bool(const MatchFlag&)>& filter) const {
    std::vector<MatchFlag> out;
    // An empty filter lets each colour through, and the order of the cached list is kept.
    for (const MatchFlag& c : cachedSpawnColorList)
        if (!filter || filter(c)) out.push_back(c);
    return out;
}

PieceId LevelSession::GetRandomSpawnPieceId() {
    const levels::LevelAsset* asset = Asset();
    if (!asset) return PieceId::Empty;
    // Only the drawn id is parsed.
    std::vector<std::pair<const levels::SpawnInfo*, float>> tickets;
    for (const levels::SpawnInfo& info : asset->spawnInfos) tickets.emplace_back(&info, static_cast<float>(info.chance));
    // Uses the session's logic stream, so a seeded run can repeat its balls. The tickets point
    // into the asset's own list, which must stay unchanged until the drawn id is parsed. Nothing
    // drawn gives the empty id.
    const levels::SpawnInfo* drawn = WeightedDraw(tickets, *logicRandom_);
    return drawn ? PieceId::FromString(drawn->id) : PieceId::Empty;
}

// ---------------------------------------------------------------------------------------------
// Boosters and aiming

std::vector<InventoryItem> LevelSession::GetAvailableIngameBoostersForThisLevel() const {
    // Unlocks are judged by a main level's own index. Other levels use the farthest unlocked
    // level, or 0 without a progression service.
    const int index = level_->IsMainLevel()
                          ? level_->Index()
                          : (services_.progression ? services_.progression->GetFarthestUnlockedLevelIndex() : 0);
    std::vector<InventoryItem> out;
    for (const powers::BoosterItem& booster : powers::BoosterItems()) {
        if (booster.group != powers::BoosterGroup::InLevel) continue;
        const InventoryItem id(booster.id);
        // The paintbrush waits for its own tutorial; the others for their unlock or a tutorial step.
        const bool offered = id == powers::kBoosterPaintbrush
                                 ? IsPaintbrushAvailable(index)
                                 : (boosters_ && boosters_->IsBoosterUnlocked(id, index)) || BoosterNeededInTutorial(id);
        if (offered) out.push_back(id);
    }
    return out;
}

bool LevelSession::BoosterNeededInTutorial(const InventoryItem& id) const {
    const ArrayListPtr steps = GetTutorialSteps();
    if (!steps) return false;
    return std::any_of(steps->begin(), steps->end(), [&](const VantrelModules::JSON::JsonValue& step) {
        // Steps that are not tables are passed over; a single step naming this booster is enough.
        const auto table = step.tryHashtable();
        return table && table->getString("useBoosterType") == id;
    });
}

bool LevelSession::IsPaintbrushAvailable(int atIndex) const {
    if (!boosters_ || !boosters_->IsBoosterUnlocked(powers::kBoosterPaintbrush, atIndex)) return false;
    // Being unlocked is not enough: its tutorial must be completed or fit this level. Without the
    // tutorial service the paintbrush is not offered.
    return services_.sagaTutorials && (services_.sagaTutorials->HasCompletedTutorial("PaintbrushTutorial") ||
                                       services_.sagaTutorials->IsAppropriateLevelForPaintbrushTutorial(*this));
}

bool LevelSession::IsAimValid(const CannonShot& aim) const {
    const CannonAim* main = aim.MainAim();
    if (!main) return false;
    const TutorialStepState* step = tutorial_ ? tutorial_->CurrentStep() : nullptr;
    if (!step) return main->IsValidForShot();
    // These steps wait for something other than a shot, so shooting is refused until the step is
    // dismissed; otherwise the player could shoot past it.
    switch (step->dismissType) {
        case DismissType::SwapQueue:
        case DismissType::UsePower:
        case DismissType::UseBooster:
        case DismissType::WaitForFreePowerClaimed: return false;
        default: break;
    }
    // A step without active tiles does not limit where the ball may go.
    if (!step->activeTiles.empty() && board_) {
        Tile hit = Tile::Invalid;
        Trajectory::CalculateTrajectoryHits(*board_, main->originInBoardSpace, main->direction, hit);
        // If the path meets no tile there is nothing to compare with the active ones, and the
        // general check at the end decides.
        if (hit != Tile::Invalid) {
            const auto isActive = [&](int index) {
                return std::find(step->activeTiles.begin(), step->activeTiles.end(), index) != step->activeTiles.end();
            };
            bool allowed = isActive(hit.Index);
            // The hit tile may hold the piece that the ball stops against, so an active neighbour
            // counts too, provided it is empty. With tile 41 active and a hit on its neighbour 40,
            // the shot is allowed while 41 holds no piece and refused once it does, unless another
            // neighbour qualifies.
            for (const Tile& n : hit.GetNeighbours())
                if (!allowed && isActive(n.Index) && n.Pieces().empty()) allowed = true;
            if (!allowed) return false;
        }
    }
    return main->IsValidForShot();
}

}  // namespace board
