// The boss's walk, pops and hits, and the run of a boss level from introduction to win.
#include "game/powers/boss/BossLevelController.h"

#include "core/fibers/FiberAnimation.h"
#include "core/fibers/FiberHelper.h"
#include "engine/device/Time.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "game/board/modules/SquidPiece.h"
#include "game/board/pieces/FWPiece.h"
#include "game/board/session/GameBallQueue.h"
#include "game/board/session/LevelSession.h"
#include "game/board/turn/AfterMath.h"
#include "game/board/turn/Clusters.h"
#include "game/board/turn/ResolveState.h"
#include "game/board/tutorial/GameEventType.h"
#include "game/board/tutorial/TutorialStep.h"

#include <algorithm>

namespace powers {

using board::AfterMath;
using board::Clusters;
using board::FWPiece;
using board::GameBallQueue;
using board::GameEventType;
using board::LevelSession;
using board::LevelSessionState;
using board::NestedEnabler;
using board::ResolveState;
using board::TileHitMark;
using board::TurnLogic;
using board::TutorialStep;
using board::DismissType;
using board::GameEventBus;
using board::Piece;
using board::SquidPiece;
using board::Tile;
using board::TutorialLogicBase;

namespace {

// Runs a boss level through two cooperating classes. The character's BossLogic loop acts by
// state_: it walks and checks collisions when ACTIVE, waits for a delayed power hit when
// RESOLVING_POWER_HITS, and rests when INACTIVE. A hit travels through OnHitBoss to the level
// controller, which completes the stage, plays the animations, and then either ends the level or
// introduces the next stage and sets the character ACTIVE again. Begin creates the character, so
// it comes before LevelIntroduction.
float Distance2D(engine::Vector3 a, engine::Vector3 b) { return engine::Vector2::Distance(a, b); }

}  // namespace

// ---------------------------------------------------------------------------------------------
// The boss character

BossCharacterController::BossCharacterController(BossLevelGameBoard& gameBoard, LevelSession& session,
                                                 BossCheckpoints& checkpoints, TurnLogic* turnLogic,
                                                 IBossVisuals* visuals, engine::Vector3 introStart)
    : board_(gameBoard), session_(session), checkpoints_(checkpoints), turn_(turnLogic), visuals_(visuals),
      position_(introStart) {
    // HitByPower stores a time from this clock and BossLogic compares against it, so both must
    // read the same one.
    gameTime = [] { return engine::Time::time(); };
    if (turn_) {
        turnSubscriptions_ += turn_->ShotMovementStarted().Subscribe([this](FWPiece* piece, const TurnLogic::InterceptAction& hit) {
            ShotStarted(piece, hit);
        });
        turnSubscriptions_ += turn_->ShotMovementEnded().Subscribe([this](FWPiece* piece) {
            std::erase_if(flyingShots_, [piece](const auto& entry) { return entry.first == piece; });
        });
        turnSubscriptions_ += turn_->ShotFired().Subscribe(
            [this](const std::vector<TurnLogic::Shot>&, ResolveState& state) { ShotFired(state); });
        turnSubscriptions_ += turn_->TurnCompleted().Subscribe([this] { TurnCompleted(); });
    }
    tutorial_ = dynamic_cast<TutorialLogicBase*>(session_.Tutorial());
    if (tutorial_)
        tutorialStepSubscription_ =
            tutorial_->ChangedStep().Subscribe([this](const TutorialStep* step) { HandleTutorialChangedStep(step); });
    // The boss rests until the controller sets him ACTIVE, which it does after a stage's
    // introduction.
    state_ = BossState::INACTIVE;
    mainFiberRunner_.Run(BossLogic(), true);
}

BossCharacterController::~BossCharacterController() { End(); }

void BossCharacterController::SetPosition(engine::Vector3 p) {
    position_ = p;
    if (visuals_) visuals_->MoveTo(p);
}

void BossCharacterController::Unsubscribe() {
    turnSubscriptions_.Clear();
    tutorialStepSubscription_.Unsubscribe();
    tutorial_ = nullptr;
    powerMarksSubscription_.Unsubscribe();
    resolveState_ = nullptr;
}

// Runs more than once, from the controller's End and again from the destructor, so each step here
// has to bear being repeated.
void BossCharacterController::End() {
    Unsubscribe();
    flyingShots_.clear();
    mainFiberRunner_.Terminate();
    movementFiber_.Terminate();
}

void BossCharacterController::HandleTutorialChangedStep(const TutorialStep* step) {
    // A step that highlights the boss makes him stand still, except one that is dismissed by the
    // start of a new stage.
    if (step && step->highlightBoss && step->dismissType != DismissType::BossNewStage) state_ = BossState::INACTIVE;
}

void BossCharacterController::StartStage() {
    // BossLogic steps this fiber only in the ACTIVE state, so the walk also pauses while power
    // hits are being resolved.
    movementFiber_.Start(BossMovement());
    if (visuals_) visuals_->EnableBubbleParticles(false);
}

Fibers::Coroutine BossCharacterController::BossMovement() {
    // Has no end of its own; HitBoss and End terminate the fiber that runs it.
    for (;;) co_yield MoveBossToNextCheckpoint(BossLevelDatabase::Database().bossStageMoveSpeed);
}

Fibers::Coroutine BossCharacterController::MoveBossToNextCheckpoint(float speed) {
    const engine::Vector3 from = position_;
    // With no checkpoints the fallback makes the target equal to the start, and the boss stays
    // where he is.
    const engine::Vector3 target = checkpoints_.GetNextCheckpointPosition(position_);
    // Only x and y come from the checkpoint; the boss keeps his own depth.
    const engine::Vector3 to(target.x, target.y, from.z);
    // The time follows from the distance, so the speed is the same on long and short legs: 600
    // units take 0.5 s at the intro speed of 1200 and 3 s at the walking speed of 200. A speed of
    // zero or less means no travel time, not a division by zero.
    const float duration = speed > 0.0f ? Distance2D(from, to) / speed : 0.0f;
    co_yield Fibers::FiberAnimation::Animate(duration, [this, from, to](float t) {
        SetPosition(Fibers::FiberAnimation::LerpNoClamp(from, to, t));
    });
    SetPosition(to);
}

Fibers::Coroutine BossCharacterController::BossLogic() {
    for (;;) {
        switch (state_) {
            case BossState::ACTIVE:
                if (!movementFiber_.IsTerminated()) movementFiber_.Step();
                CheckBoardPieceCollision();
                CheckFlyingPieceCollision();
                break;
            case BossState::RESOLVING_POWER_HITS:
                // The boss neither walks nor pops pieces in this state; he only waits for the
                // moment the power reaches him.
                if (isBossHitByPower_ && gameTime() >= bossHitByPowerTime_) {
                    // Cleared before the hit is raised, so that one power hit calls HitBoss once.
                    isBossHitByPower_ = false;
                    HitBoss();
                }
                break;
            case BossState::INACTIVE: break;
        }
        co_yield nullptr;
    }
}

void BossCharacterController::CheckBoardPieceCollision() {
    const float range = BossLevelDatabase::Database().bossDestroyPieceRange;
    bool popped = false;
    for (Piece* piece : board_.GetPiecesInRange(engine::Vector2(position_), range)) {
        // Popping one piece also takes the others off its tile, so a later piece in this list may
        // have no tile left.
        if (piece->TileIndex() < 0) continue;
        // The deciding distance is measured to the tile's centre, and a piece at exactly the range
        // is spared.
        if (Distance2D(board_.GetTilePosition(piece->TileIndex()), position_) >= range) continue;
        StartPop(dynamic_cast<FWPiece*>(piece), 0.0f);
        popped = true;
    }
    if (!popped) return;
    const float multiplier = BossLevelDatabase::Database().pathBubblePopDelayMultiplier;
    // Pieces that lost their hold through the pops above are popped as well. This relies on
    // StartPop having already taken its pieces off the board.
    for (int index : Clusters::FindUnattachedTilesSemiOptimized(board_, Clusters::FindUnattachedClouds(board_))) {
        auto* piece = dynamic_cast<FWPiece*>(board_.GetPieceFromTile(index));
        if (!piece) continue;
        // Farther pieces pop later, so the pops spread outwards from the boss: 400 units x 0.0005
        // is a delay of 0.2 s.
        StartPop(piece, engine::Vector3::Distance(board_.GetTilePosition(index), position_) * multiplier);
    }
}

void BossCharacterController::StartPop(FWPiece* piece, float delay) {
    if (!piece) return;
    // A piece the running turn is about to remove is the turn's.
    if (resolveState_ && resolveState_->IsPieceMarkedForRemoval(piece)) return;
    const int tile = piece->TileIndex();
    if (tile < 0) return;
    // Off the board at once, so this frame's floater search and later checks no longer see them.
    std::vector<Piece*> pieces = Tile(&board_, tile).Pieces();
    // Squids are left on the board here; PopPathBubble hands them to the turn logic. The list was
    // taken before the removal because the tile no longer gives these pieces afterwards.
    for (Piece* p : pieces)
        if (!dynamic_cast<SquidPiece*>(p)) board_.RemovePieceWithoutDespawn(*p);
    mainFiberRunner_.Run(PopPathBubble(piece, delay, std::move(pieces)), true);
}

// The list is taken by value, so it lives in the coroutine after StartPop has returned. The pieces
// in it are off the board but not yet despawned, and this coroutine does that once the pop has
// played.
Fibers::Coroutine BossCharacterController::PopPathBubble(FWPiece* piece, float animationDelay, std::vector<Piece*> pieces) {
    if (animationDelay > 0.0f) co_yield Fibers::FiberHelper::Wait(animationDelay);
    if (Fibers::Coroutine pop = piece->AnimatePop()) co_yield std::move(pop);
    for (Piece* p : pieces) {
        if (auto* squid = dynamic_cast<SquidPiece*>(p)) {
            if (turn_) turn_->BossPoppedSquid(squid);
        } else {
            board_.DespawnPiece(*p);
        }
    }
}

void BossCharacterController::ShotStarted(FWPiece* piece, const TurnLogic::InterceptAction& hitAction) {
    flyingShots_.emplace_back(piece, hitAction);
}

void BossCharacterController::CheckFlyingPieceCollision() {
    const float range = BossLevelDatabase::Database().flyingPieceRange;
    for (auto& [piece, hit] : flyingShots_) {
        if (!piece || Distance2D(BoardLocalPosition(board_, *piece), position_) >= range) continue;
        const TurnLogic::InterceptAction action = hit;  // the call may end the shot and drop the entry
        if (action) action(true);
        HitBoss();
        // Leaves the loop at once: the action may have changed the list being iterated, and one
        // hit is enough.
        return;
    }
}

void BossCharacterController::ShotFired(ResolveState& state) {
    // StartPop asks this state which pieces the turn will remove. The pointer is held only until
    // TurnCompleted or Unsubscribe clears it.
    resolveState_ = &state;
    powerMarksSubscription_ = state.AllMarkedByPowerTilesApplied().Subscribe([this](const std::vector<TileHitMark>& marks) {
        AllMarkedByPowerTilesApplied(marks);
    });
}

void BossCharacterController::AllMarkedByPowerTilesApplied(const std::vector<TileHitMark>& marks) {
    // A turn without power marks leaves the boss walking.
    if (marks.empty()) return;
    // Set even when no mark is near the boss: he stands still until TurnCompleted while powers are
    // being resolved.
    state_ = BossState::RESOLVING_POWER_HITS;
    const float range = BossLevelDatabase::Database().flyingPieceRange;
    for (const TileHitMark& mark : marks) {
        if (Distance2D(board_.GetTilePosition(mark.tile.Index), position_) >= range) continue;
        // The first mark in list order that lies within range supplies the delay; the rest are not
        // looked at.
        HitByPower(mark.time);
        return;
    }
}

void BossCharacterController::HitByPower(float timeDelay) {
    // A hit already pending keeps its time; further ones are ignored until BossLogic has raised
    // it.
    if (isBossHitByPower_) return;
    isBossHitByPower_ = true;
    // Turns the mark's delay into a point in time: a mark of 0.5 s applied at 12.0 hits at 12.5.
    bossHitByPowerTime_ = gameTime() + timeDelay;
}

void BossCharacterController::TurnCompleted() {
    powerMarksSubscription_.Unsubscribe();
    resolveState_ = nullptr;
    // Only the resolving state goes back to ACTIVE. A boss set INACTIVE by a hit must stay so when
    // the turn ends, or he would be active during the stage change.
    if (state_ == BossState::RESOLVING_POWER_HITS) state_ = BossState::ACTIVE;
}

void BossCharacterController::HitBoss() {
    // Ends the walk of this stage; StartStage starts a new one for the next.
    movementFiber_.Terminate();
    onHitBoss_();
}

// ---------------------------------------------------------------------------------------------
// The level controller

BossLevelController::BossLevelController(LevelSession& session, BossLevelGameBoard& board, TurnLogic* turnLogic,
                                         Services services)
    : session_(session), board_(board), turn_(turnLogic), services_(std::move(services)), checkpoints_(board) {}

BossLevelController::~BossLevelController() { End(); }

void BossLevelController::Sound(const std::string& name) {
    if (services_.presentation) services_.presentation->PlaySound(name);
}

void BossLevelController::Begin() {
    // Paired with the += true at the start of LevelIntroduction.
    if (session_.Cannon()) session_.Cannon()->InputEnabled() += false;
    character_ = std::make_unique<BossCharacterController>(board_, session_, checkpoints_, turn_, services_.visuals,
                                                           services_.introStart);
    characterRaw_ = character_.get();
    if (services_.presentation) services_.presentation->Begin();
    characterHitSubscription_ = character_->OnHitBoss().Subscribe([this] { HitBoss(); });
    // The callback captures this controller, which is why End removes it from the turn logic.
    if (turn_) turn_->bossIsHitByPower = [this] { return character_ && character_->IsBossHitByPower(); };
    if (turn_) turn_->bossMaxRowsCount = BossLevelDatabase::Database().maxRowsCount;
    if (services_.presentation) services_.presentation->SetMusic("bossMusic");
}

Fibers::Coroutine BossLevelController::LevelIntroduction() {
    if (session_.Cannon()) session_.Cannon()->InputEnabled() += true;
    if (services_.presentation) {
        // Runs as a fiber of its own, which End can terminate, while this coroutine waits for it
        // to finish.
        introFiber_.Start(services_.presentation->Introduction());
        while (!introFiber_.IsTerminated()) co_yield nullptr;
    }
    co_yield StageIntroduction();
    if (character_) character_->SetBossState(BossState::ACTIVE);
}

Fibers::Coroutine BossLevelController::StageIntroduction() {
    if (!board_.SpawnNextStage()) co_return;
    // The session's own set-up already began the turn modules for the first stage.
    if (board_.bossStageIdx > 0 && turn_) turn_->Initialize();
    // Comes before the move, which takes its target from the new path, and before
    // SpawnStagePieces, so that the markers are not among the pieces that fly out.
    checkpoints_.ProcessStageCheckpoints();
    if (character_) co_yield character_->MoveBossToNextCheckpoint(BossLevelDatabase::Database().bossStageIntroSpeed);
    co_yield SpawnStagePieces();
    if (character_) character_->StartStage();
    // Waits until the new stage is laid out, so a player without balls sees it before being told
    // that the moves are gone.
    co_yield CheckForDelayedOutOfMoves();
    if (services_.gameEvents) services_.gameEvents->Emit(GameEventType::BossNewStage);
}

Fibers::Coroutine BossLevelController::SpawnStagePieces() {
    Sound("bossBlowingWind");
    const BossLevelDatabase& db = BossLevelDatabase::Database();
    std::vector<Fibers::Coroutine> all;
    if (services_.visuals) {
        all.push_back(services_.visuals->PlayBubblesAnimation());
        IBossVisuals* visuals = services_.visuals;
        all.push_back(Fibers::FiberHelper::RunDelayed(db.spawnBubblesDelay, [visuals] { visuals->EnableBubbleParticles(true); }));
    }
    const engine::Vector2 bossPos = character_ ? engine::Vector2(character_->Position()) : engine::Vector2();
    const std::vector<Piece*> pieces = board_.GetSortedBoardPieces(bossPos);
    const float n = static_cast<float>(pieces.size());
    // Spreads the starts over spawnBubblesDuration, farthest piece first: with 30 pieces and the
    // default values, piece 0 starts at 0.2 s, piece 15 at 0.5 s and piece 29 at 0.78 s. With no
    // pieces the loop does not run, so there is no division by zero.
    for (std::size_t k = 0; k < pieces.size(); ++k)
        all.push_back(MovePieceToPosition(pieces[k], db.spawnBubblesDelay + static_cast<float>(k) * db.spawnBubblesDuration / n));
    if (!all.empty()) co_yield Fibers::FiberHelper::RunParallel(std::move(all));
}

Fibers::Coroutine BossLevelController::MovePieceToPosition(Piece* piece, float delay) {
    if (delay > 0.0f) co_yield Fibers::FiberHelper::Wait(delay);
    Sound("bossBlowingSingleBubble");
    if (services_.presentation) services_.presentation->ShowPiece(*piece);
    else if (piece->gameObject()) piece->gameObject()->SetActive(true);
    engine::Transform* transform = piece->cachedTransform();
    if (!transform) co_return;
    const BossLevelDatabase& db = BossLevelDatabase::Database();
    const engine::Vector3 destination = board_.GetTilePosition(piece->TileIndex());
    const engine::Vector3 start = character_ ? character_->Position() : destination;
    const float total = Distance2D(start, destination);
    // The flight starts a little way out from the boss, at most as far as the tile itself. For a
    // tile 400 units away the lead is 50, so the piece starts 0.125 of the way along.
    const float lead = std::min(db.spawnedBubblesStartMoveDistance, total);
    const engine::Vector3 from = total > 0.0f ? Fibers::FiberAnimation::LerpNoClamp(start, destination, lead / total) : destination;
    const engine::Vector3 scale = transform->localScale();
    // Based on the whole distance from the boss, not on what remains after the lead: 400 units at
    // 3000 take about 0.13 s.
    const float duration = db.spawnedBubbleMoveToPositionSpeed > 0.0f ? total / db.spawnedBubbleMoveToPositionSpeed : 0.0f;
    const float startScale = db.spawnedBubblesStartScale;
    // The flight lasts over several frames, so the transform is looked up through the handle at
    // each step and skipped once it is gone.
    engine::Ref<engine::Transform> target(transform);
    // Named before the yield: g++ 12 destroys a closure temporary inside a co_yield expression
    // once too often, which released the transform's handle twice and freed its block under the
    // still living piece.
    std::function<void(float)> fly = [target, from, destination, scale, startScale](float t) {
        if (engine::Transform* tr = target.Get()) {
            tr->SetLocalPosition(Fibers::FiberAnimation::LerpNoClamp(from, destination, t));
            tr->SetLocalScale(Fibers::FiberAnimation::LerpNoClamp(engine::Vector3(startScale, startScale, startScale), scale, t));
        }
    };
    Fibers::Coroutine flight = Fibers::FiberAnimation::Animate(duration, std::move(fly));
    co_yield std::move(flight);
    if (engine::Transform* tr = target.Get()) {
        tr->SetLocalPosition(destination);
        tr->SetLocalScale(scale);
    }
}

Fibers::Coroutine BossLevelController::CheckForDelayedOutOfMoves() {
    const GameBallQueue* queue = session_.BallQueue();
    // Applies only when goal pieces remain and the queue is empty, as when the last ball was the
    // one that hit the boss.
    if (session_.GetGoalPiecesRemaining() < 1 || !queue || queue->BallsLeft() > 0) co_return;
    session_.SetState(LevelSessionState::NoMoreMoves);
    // Lets the player answer the out-of-moves state while HitBossRoutine is holding the UI input
    // off; the += false after the wait restores that hold.
    if (services_.uiInput) *services_.uiInput += true;
    // A declined continue ends the level: the check stops waiting instead of holding on for ever.
    while (session_.SessionState != LevelSessionState::Playing) {
        if (session_.IsLevelEnded()) co_return;
        co_yield nullptr;
    }
    if (services_.uiInput) *services_.uiInput += false;
}

void BossLevelController::HitBoss() {
    if (character_) character_->SetBossState(BossState::INACTIVE);
    // Has to come before the destruction level is read, which is computed from upcomingStageIdx:
    // after the first hit of 5 stages it is 4 x 1 / 5 = 0.8, so level 1.
    board_.CurrentStageCompleted();
    if (services_.visuals) services_.visuals->SetDestructionLevel(board_.GetBossDestructionLevel());
    // The hit is raised from inside the character's own loop, so the long sequence runs in a
    // separate fiber and this call returns at once.
    hitBossFiber_.Start(HitBossRoutine());
}

Fibers::Coroutine BossLevelController::HitBossRoutine() {
    NestedEnabler* ui = services_.uiInput;
    if (ui) *ui += false;
    // Matches the += false above when the routine exits. It captures the enabler's pointer alone,
    // not the controller.
    Fibers::OnExitHandler onExit = [ui] {
        if (ui) *ui += true;
    };
    co_yield Fibers::OnExit(std::move(onExit));
    co_yield StageCompletedAnimation();
    if (turn_) {
        while (!turn_->IsFibersTerminated()) co_yield nullptr;
        // The hit can come in the middle of a turn, so the turn's fibers finish first.
        // StageIntroduction initializes the turn logic again for the next stage.
        turn_->Destroy();
    }
    co_yield StageCompleted();
}

Fibers::Coroutine BossLevelController::StageCompletedAnimation() {
    const BossLevelDatabase& db = BossLevelDatabase::Database();
    // CurrentStageCompleted has moved only upcomingStageIdx, so this still asks about the stage
    // just hit: with 5 stages it is true at bossStageIdx 4.
    const bool last = board_.IsLastStage();
    if (last) {
        bossLoopSoundFiber_.Terminate();
        if (services_.presentation) services_.presentation->StopNoiseLoop();
        Sound("bossDestroyed");
    } else {
        Sound("bossHit");
    }
    std::vector<Fibers::Coroutine> all;
    if (services_.visuals) all.push_back(last ? services_.visuals->PlayDieAnimation() : services_.visuals->PlayHitAnimation());
    all.push_back(Fibers::FiberHelper::RunDelayed(db.bossHitSpawnKittenDelay, [this] {
        // Evaluated when the delay is over, so the kitten starts from where the boss is at that
        // moment.
        const engine::Vector3 from = services_.visuals ? services_.visuals->KittenSpawnPos()
                                                       : (character_ ? character_->Position() : engine::Vector3());
        onBossHit_(from);
        Sound("bossKittenYipee");
    }));
    if (services_.visuals) {
        IBossVisuals* visuals = services_.visuals;
        all.push_back(Fibers::FiberHelper::RunDelayed(db.openDoorParticlesDelay, [visuals] { visuals->PlayOpenDoorParticles(); }));
    }
    // Keeps the sequence at 1.5 s or more, even without visuals.
    all.push_back(Fibers::FiberHelper::Wait(1.5f));
    co_yield Fibers::FiberHelper::RunParallel(std::move(all));
    // Clears what is left of the old stage before StageCompleted places the next one on the same
    // board.
    co_yield AfterMath::DetachRemainingPieces(&session_);
}

Fibers::Coroutine BossLevelController::StageCompleted() {
    // Counted from upcomingStageIdx, which HitBoss has already advanced: after the third of 3
    // stages it is 3 - 3 = 0.
    if (board_.BossStagesLeft() <= 0) {
        LevelCompleted();
        co_return;
    }
    co_yield Fibers::FiberHelper::Wait(BossLevelDatabase::Database().delayBetweenStages);
    co_yield StageIntroduction();
    // HitBoss left the boss INACTIVE; without this BossLogic would go on idling in the new stage.
    if (character_) character_->SetBossState(BossState::ACTIVE);
}

void BossLevelController::LevelCompleted() {
    Sound("victoriousMotif");
    if (services_.presentation) services_.presentation->SetMusic("");
    session_.SetState(LevelSessionState::ReadyForAftermath);
}

void BossLevelController::End() {
    // The destructor calls End too, so a repeated call must do nothing.
    if (ended_) return;
    ended_ = true;
    if (character_) character_->End();
    characterRaw_ = nullptr;
    introFiber_.Terminate();
    hitBossFiber_.Terminate();
    bossLoopSoundFiber_.Terminate();
    // The turn logic must not keep a callback into a controller that is going away. It is still
    // used here, so it has to be alive at the first End.
    if (turn_) turn_->bossIsHitByPower = nullptr;
}

}  // namespace powers
