// The cannon cat: it turns with the aim, looks sad when few moves are left, wears the beekeeper
// costume while the honey ball is in hand and goggles during super aim, throws the ball when a
// shot is fired, and gives the turn the thrown piece's way from its paw onto the trajectory.
//
// How the game view feeds it:
// - The template places the operator with its cat, skeleton, paw bone and `cannon`, the
//   GameCannon that reads the touches (CannonTouchInput on the cannon's element turns the UI
//   cameras' presses into GameCannon::OnPress and answers the cannon's pointer questions).
// - After the session is initialised the view calls Initialize(session); when the view disappears
//   it calls Destroy(), which lets go of the session, its queue, its turn and the cannon, so that a
//   pooled view never calls into a finished session. Initialize may follow again for the next level.
// - The beehive reaches the cat through the IBeehiveCannonOperator port, which the operator
//   implements: hand it to the hive's ports (the view owns the hive and sets `beehive`).
// The operator raises nothing: it answers the cannon's AimingStarted, AimingEnded and super-aim
// events, the session's ShotFired and StateChanged and the queue's BallsLeftChanged, and is the
// turn's CustomPieceMovement while initialised.
#pragma once

#include "game/board/aim/AimInfo.h"
#include "game/board/session/LevelSessionState.h"
#include "game/powers/beehive/BeehivePorts.h"
#include "game/powers/beehive/BeehiveScript.h"
#include "game/presentation/effects/SkeletonAnimation.h"
#include "game/presentation/level/cannon/CannonAnimations.h"
#include "game/presentation/level/effects/EffectFields.h"

#include "core/fibers/Coroutine.h"
#include "core/fibers/Fiber.h"
#include "engine/math/AnimationCurve.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Event.h"

#include <memory>
#include <string_view>

namespace board {
class FWPiece;
class GameBallQueue;
class GameCannon;
class LevelSession;
class TurnLogic;
}  // namespace board
namespace ballqueue {
class CannonBallQueue;
}

namespace cannonview {

class CannonOperator : public engine::Behaviour, public powers::IBeehiveCannonOperator {
public:
    static constexpr std::string_view ClassName = "CannonOperator";
    static void DescribeFields(engine::ComponentRegistry& registry, std::string_view className);

    // The throw's skeleton time scale, and how long (0.4 / speed) the piece rests in the paw.
    static constexpr float kDefaultThrowingAnimationSpeed = 1.6f;
    // The throw's steps after the release: the mixes settle, then the idle returns.
    static constexpr float kReleaseBeforeEnd = 0.4f;
    static constexpr float kMixSettleSeconds = 0.2f;
    static constexpr float kThrowTailSeconds = 0.2f;

    // --- from the template ---
    // When inactive the cat is never sad and throws straight.
    leveleffects::PathRef<engine::GameObject> Cat;
    leveleffects::PathRef<effects::SkeletonAnimation> catSpine;
    float throwingAnimationSpeed = kDefaultThrowingAnimationSpeed;
    leveleffects::PathRef<board::GameCannon> cannon;
    engine::AnimationCurve throwCurve;
    engine::AnimationCurve throwCurveSideways;
    // The paw bone; its children are the ball drawn in the paw.
    leveleffects::PathRef<engine::Transform> ballBone;
    leveleffects::PathRef<engine::GameObject> celebrationKitten;
    // The ball-queue view beside the cannon: the hive's honey ball is shown there.
    leveleffects::PathRef<ballqueue::CannonBallQueue> cannonBallQueue;
    // Set by the game view, which owns the hive; none in a level without one. Initialize sets the
    // hive up with these ports and the operator itself as the hive's cannon operator.
    powers::BeehiveScript* beehive = nullptr;
    powers::BeehivePorts beehivePorts;

    // Suppresses the celebration when the level is won.
    bool DisableDanceAnimation = false;

    // Keeps the session's queue and turn and listens to them and to the cannon. The session, its
    // queue and turn, and the cannon must outlive the operator's use of them, which Destroy() ends.
    void Initialize(board::LevelSession& session);
    void Destroy();

    // The honey ball taken or shot: the costume goes on or off, and the idle shows it.
    void ChangeCostumeState(bool costumeState);
    // The goggles' warning blink during super aim: the skeleton's colour pulsator on the glass slots.
    void StartSpineBlink();
    void StopAnySpineBlink();

    // IBeehiveCannonOperator
    void SetCostume(bool on) override { ChangeCostumeState(on); }
    void FillMainSlot(const board::PieceId& piece) override;

    // The turn's custom movement: the thrown piece's way for the first movement, none (the turn
    // animates it itself) for later ones. Lifetime: the piece (the turn's flight holds it) and the
    // operator's paw bone must outlive the returned routine.
    [[nodiscard]] Fibers::Coroutine CustomPieceMovementRetriever(int movementIndex, board::FWPiece* piece, engine::Vector3 from,
                                                                 engine::Vector3 to);

    // --- state, for the view and for tests ---
    bool IsSad() const;
    bool IsWearingHat() const { return isWearingHat_; }
    bool IsAiming() const { return aimingState_ != nullptr; }
    bool IsThrowing() const { return throwFiber_ && !throwFiber_->IsTerminated(); }
    bool IsCelebrating() const { return celebrating_; }
    bool SidewaysShot() const { return sidewaysShot_; }
    float AimAnimationNormalizedTarget() const { return aimAnimationNormalizedTarget_; }
    // The main slot holds the honey ball.
    bool IsBeehivePiece() const;
    CatLook Look() const;

protected:
    void Update() override;
    void OnDestroy() override { Destroy(); }

private:
    effects::SkeletonAnimation* Spine() const { return catSpine.Get(transform()); }
    bool CatActive() const;
    void Play(CatAnimation use, bool loop, int track = 0);
    void PlayIdle() { Play(CatAnimation::Idle, true); }
    void SetSkin(std::string_view skin);

    void OnAimingStarted(board::AimingState& state);
    void OnAimingEnded();
    void AimUpdate();
    void OnShotFired();
    void OnBallsLeftChanged();
    void OnStateChanged(board::LevelSessionState state);
    void OnSuperAimDeactivated();

    // Runs on the operator's own throw fiber, which dies with the operator.
    Fibers::Coroutine ThrowRoutine();

    board::LevelSession* session_ = nullptr;
    board::GameBallQueue* ballQueue_ = nullptr;
    board::TurnLogic* turnLogic_ = nullptr;
    board::GameCannon* cannon_ = nullptr;
    board::AimingState* aimingState_ = nullptr;
    float aimAnimationNormalizedTarget_ = 0.0f;
    bool sidewaysShot_ = false;
    bool wasSad_ = false;
    bool isWearingHat_ = false;
    bool celebrating_ = false;

    std::shared_ptr<CannonOperator*> token_;
    std::unique_ptr<Fibers::Fiber> throwFiber_;
    engine::Subscriptions subscriptions_;
    engine::Subscription ballsLeftSubscription_;
    engine::Subscription aimUpdateSubscription_;
};

}  // namespace cannonview
