// The boss of a boss level (its walk, the pieces it pops, the shots and powers that hit it) and
// the controller that runs the level from its introduction through its stages to the win.
#pragma once

#include "game/sidefeatures/gameevents/GameEventsFwd.h"
#include "core/fibers/Coroutine.h"
#include "core/fibers/Fiber.h"
#include "core/fibers/FiberRunner.h"
#include "engine/math/Math.h"
#include "engine/scene/Event.h"
#include "game/board/session/NestedEnabler.h"
#include "game/board/turn/HitMark.h"
#include "game/board/turn/TurnLogic.h"
#include "game/board/tutorial/TutorialLogic.h"
#include "game/powers/boss/BossLevelBoard.h"
#include "game/powers/boss/BossPresentation.h"

#include <functional>
#include <map>
#include <optional>
#include <vector>

namespace board {
class FWPiece;
using GameEventBus = VantrelModules::GameEvents::GameEventManager;
class LevelSession;
class ResolveState;
}  // namespace board

namespace powers {

enum class BossState : int { INACTIVE = 0, ACTIVE = 1, RESOLVING_POWER_HITS = 2 };

// Lives for one boss level; the board, session, checkpoints and turn logic outlive it. Positions
// are board-local. The figure is optional (none in a headless play).
class BossCharacterController {
public:
    BossCharacterController(BossLevelGameBoard& gameBoard, board::LevelSession& session, BossCheckpoints& checkpoints,
                            board::TurnLogic* turnLogic, IBossVisuals* visuals = nullptr,
                            engine::Vector3 introStart = engine::Vector3(0.0f, 0.0f, 0.0f));
    ~BossCharacterController();
    BossCharacterController(const BossCharacterController&) = delete;
    BossCharacterController& operator=(const BossCharacterController&) = delete;

    // Raised by the boss; others subscribe.
    engine::EventView<> OnHitBoss() { return onHitBoss_; }

    void End();
    BossState State() const { return state_; }
    void SetBossState(BossState state) { state_ = state; }
    void StartStage();
    Fibers::Coroutine MoveBossToNextCheckpoint(float speed);
    void HitByPower(float timeDelay);
    void HitBoss();
    bool IsBossHitByPower() const { return isBossHitByPower_; }
    engine::Vector3 Position() const { return position_; }
    void SetPosition(engine::Vector3 p);
    IBossVisuals* Visuals() const { return visuals_; }
    // Game time in seconds; engine time unless a test sets it.
    std::function<float()> gameTime;

    // A tutorial step that points at the boss stops it, unless the step waits for the next stage.
    void HandleTutorialChangedStep(const board::TutorialStep* step);

    // One frame's checks, also run by the per-frame logic.
    void CheckBoardPieceCollision();
    void CheckFlyingPieceCollision();

private:
    Fibers::Coroutine BossLogic();
    Fibers::Coroutine BossMovement();
    Fibers::Coroutine PopPathBubble(board::FWPiece* piece, float animationDelay, std::vector<board::Piece*> pieces);
    void StartPop(board::FWPiece* piece, float delay);
    void ShotStarted(board::FWPiece* piece, const board::TurnLogic::InterceptAction& hitAction);
    void ShotFired(board::ResolveState& state);
    void AllMarkedByPowerTilesApplied(const std::vector<board::TileHitMark>& marks);
    void TurnCompleted();
    void Unsubscribe();

    BossLevelGameBoard& board_;
    board::LevelSession& session_;
    BossCheckpoints& checkpoints_;
    board::TurnLogic* turn_;
    IBossVisuals* visuals_;
    engine::Vector3 position_;
    BossState state_ = BossState::INACTIVE;
    bool isBossHitByPower_ = false;
    float bossHitByPowerTime_ = 0.0f;
    Fibers::Fiber movementFiber_{Fibers::FiberBucket::Manual};
    Fibers::FiberRunner mainFiberRunner_{Fibers::FiberBucket::Update};
    // Shots in flight in the order they started.
    std::vector<std::pair<board::FWPiece*, board::TurnLogic::InterceptAction>> flyingShots_;
    board::ResolveState* resolveState_ = nullptr;
    engine::Subscription powerMarksSubscription_;
    engine::Subscriptions turnSubscriptions_;
    board::TutorialLogicBase* tutorial_ = nullptr;
    engine::Subscription tutorialStepSubscription_;

private:
    engine::Event<> onHitBoss_;
};

// What the tutorial's boss steps may do to the boss: stop and start it.
class BossTutorialAdapter : public board::ITutorialBoss {
public:
    explicit BossTutorialAdapter(BossCharacterController*& character) : character_(character) {}
    void SetState(board::BossCharacterState state) override {
        if (character_) character_->SetBossState(state == board::BossCharacterState::ACTIVE ? BossState::ACTIVE : BossState::INACTIVE);
    }

private:
    BossCharacterController*& character_;
};

// One per boss level. Begin, then the level screen runs LevelIntroduction; End when the session
// goes. The presentation, UI input and game events are optional.
class BossLevelController {
public:
    struct Services {
        IBossLevelPresentation* presentation = nullptr;
        IBossVisuals* visuals = nullptr;
        // The level screen's UI input lock.
        board::NestedEnabler* uiInput = nullptr;
        std::shared_ptr<board::GameEventBus> gameEvents;
        engine::Vector3 introStart = engine::Vector3(0.0f, 0.0f, 0.0f);
    };

    BossLevelController(board::LevelSession& session, BossLevelGameBoard& board, board::TurnLogic* turnLogic, Services services);
    // A level screen may own its presentation in a class of its own around the controller.
    virtual ~BossLevelController();
    BossLevelController(const BossLevelController&) = delete;
    BossLevelController& operator=(const BossLevelController&) = delete;

    // Raised by the controller; others subscribe.
    engine::EventView<engine::Vector3> OnBossHit() { return onBossHit_; }

    void Begin();
    Fibers::Coroutine LevelIntroduction();
    // Ends the boss and the controller's own fibers: nothing may run on against a dead session.
    void End();
    void HitBoss();

    Fibers::Coroutine StageIntroduction();
    Fibers::Coroutine CheckForDelayedOutOfMoves();
    Fibers::Coroutine SpawnStagePieces();
    Fibers::Coroutine HitBossRoutine();
    Fibers::Coroutine StageCompletedAnimation();
    Fibers::Coroutine StageCompleted();
    void LevelCompleted();

    BossCharacterController* Character() const { return character_.get(); }
    // For the tutorial's boss steps; acts once Begin has made the boss.
    board::ITutorialBoss* TutorialBoss() { return &tutorialBoss_; }
    BossCheckpoints& Checkpoints() { return checkpoints_; }
    // True while the hit and the next stage are being played out.
    bool IsBusy() const { return !hitBossFiber_.IsTerminated() || !introFiber_.IsTerminated(); }

private:
    Fibers::Coroutine MovePieceToPosition(board::Piece* piece, float delay);
    void Sound(const std::string& name);

    board::LevelSession& session_;
    BossLevelGameBoard& board_;
    board::TurnLogic* turn_;
    Services services_;
    BossCheckpoints checkpoints_;
    std::unique_ptr<BossCharacterController> character_;
    BossCharacterController* characterRaw_ = nullptr;
    BossTutorialAdapter tutorialBoss_{characterRaw_};
    Fibers::Fiber introFiber_{Fibers::FiberBucket::Update};
    Fibers::Fiber hitBossFiber_{Fibers::FiberBucket::Update};
    Fibers::Fiber bossLoopSoundFiber_{Fibers::FiberBucket::Update};
    bool ended_ = false;
    engine::Event<engine::Vector3> onBossHit_;
    engine::Subscription characterHitSubscription_;
};

}  // namespace powers
