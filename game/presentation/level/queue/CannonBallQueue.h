// The ball-queue view beside the cannon: the ball about to be shot, the next one (and the third of
// the triple queue), a loaded special piece and the moves left. It mirrors the session's queue,
// which owns the truth, animates the balls from slot to slot, and reacts to the pieces that
// change the moves.
//
// How the game view feeds it: the template places the slots, label, box and pivots; the view calls
// Initialize(session) once the session is initialised and Destroy() when it disappears (the view
// may then be reused for another level). The shield listens to MinusPieceMoveFinished and
// DeathPieceMoveFinished and may set `minusPieceTarget`; the aftermath reaches it through
// ICannonBallQueueView. The queue box's button calls OnPressed.
#pragma once

#include "game/board/pieces/PieceId.h"
#include "game/board/session/LevelSessionState.h"
#include "game/board/turn/AfterMath.h"
#include "game/presentation/level/effects/EffectFields.h"
#include "game/presentation/level/queue/BallQueueRules.h"

#include "core/fibers/Coroutine.h"
#include "core/fibers/Fiber.h"
#include "engine/math/AnimationCurve.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Event.h"
#include "engine/scene/Object.h"

#include <memory>
#include <string>
#include <string_view>

namespace board {
class FWPiece;
class GameBallQueue;
class LevelSession;
class PieceDatabase;
struct HitMark;
}  // namespace board
namespace effects {
class IEffectPool;
}
namespace OmbrelUI {
class UILabel;
class UISprite;
}  // namespace OmbrelUI

namespace ballqueue {

class CannonBallQueue : public engine::Behaviour, public board::ICannonBallQueueView {
public:
    static constexpr std::string_view ClassName = "CannonBallQueue";
    static void DescribeFields(engine::ComponentRegistry& registry, std::string_view className);

    // A place a ball is shown in. Its ball is an instance of the piece's own template, so that it
    // looks like the bubble it will become.
    struct Slot {
        leveleffects::PathRef<engine::Transform> transform;
        engine::Ref<engine::GameObject> ball;
        // The piece last put here; clearing the slot does not forget it.
        board::PieceId pieceId;
        // The ball sits this far toward the camera (negative z) from the anchor.
        float offsetZ = 0.0f;

        bool ShowsBall() const { return ball.Get() != nullptr; }
        void Clear();
        void SetActive(bool active);
    };

    static constexpr float kHighlightSeconds = 0.5f;
    static constexpr float kBoxJumpHeight = 100.0f;
    static constexpr float kRotationDegrees = 180.0f;
    static constexpr float kSmokeOffset = 20.0f;

    // --- from the template ---
    Slot mainSlot, queueSlot, secondQueueSlot, hiddenSlot, specialSlot;
    leveleffects::PathRef<OmbrelUI::UILabel> movesLabel;
    // Where minus and death pieces fly; none means the queue slot. The shield sets it.
    leveleffects::PathRef<engine::Transform> minusPieceTarget;
    leveleffects::PathRef<engine::Transform> rotatingPivot;
    engine::AnimationCurve rotationCurve;
    leveleffects::PathRef<engine::Transform> idleRotationPivot;
    // z angle in degrees over time in seconds.
    engine::AnimationCurve idleRotationCurve;
    leveleffects::PathRef<OmbrelUI::UISprite> boxFrontSprite;
    leveleffects::PathRef<engine::GameObject> boxFrontBlinking;
    leveleffects::PathRef<engine::GameObject> inkCoverSprite;
    std::string defaultFrontSpriteName;
    std::string tripleQueueBoxFrontSpriteName;
    leveleffects::PathRef<engine::Transform> noMatchTextTarget;

    // --- set by the game view; none reads as the usual one ---
    // The effect pool (none: the run's pool). Not owned.
    effects::IEffectPool* effectPool = nullptr;
    // Where the balls' templates come from (none: the session board's database). Not owned.
    const board::PieceDatabase* pieceDatabase = nullptr;

    engine::EventView<> MinusPieceMoveFinished() { return minusPieceMoveFinished_; }
    engine::EventView<> DeathPieceMoveFinished() { return deathPieceMoveFinished_; }

    // The session and its queue, turn and powers must outlive the view's use of them, which
    // Destroy() ends.
    void Initialize(board::LevelSession& session);
    void Destroy();

    void HideAllBallsExceptMain();
    // ICannonBallQueueView and the view's own: the moves label shows the balls left, at least 0.
    void UpdateLabel() override;
    // Puts the piece into the queue's main slot and shows it there (the beehive's honey ball).
    void FillMainSlot(const board::PieceId& id);
    // Re-show a slot's piece from the model; an empty slot stays empty.
    void RefreshBalls();
    void RefreshBallForMainSlot();
    void RefreshBallForQueueSlot();
    void RefreshBallForSecondQueueSlot();
    // The queue box's button: the player swaps the queued balls.
    void OnPressed();

    bool IsAnimatingEffect() const { return isAnimatingEffect_; }
    bool IsAnimating() const { return animateFiber_ && !animateFiber_->IsTerminated(); }

    // ICannonBallQueueView
    engine::Vector3 QueueSlotWorldPosition() const override;
    int Layer() const override;
    // The box jumps and flashes: red for a bad piece, bright for a good one. Lifetime: the view
    // must outlive the returned routine (its own fiber runs it when the view starts it).
    [[nodiscard]] Fibers::Coroutine HighlightBoxAnimation(bool good) override;

protected:
    void Update() override;
    void OnDestroy() override { Destroy(); }

private:
    board::GameBallQueue* Queue() const;
    engine::Transform* Anchor(const Slot& slot) const;
    SlotEnd EndOf(const Slot& slot) const;
    Slot& SlotOf(ballqueue::Slot slot);
    board::PieceId PieceOf(QueuePiece piece) const;
    const board::PieceDatabase* Database() const;

    engine::GameObject* CreateBall(engine::Transform* location, const board::PieceId& id);
    // Nothing when the slot already shows that piece, or the id is empty.
    void SetSlotPiece(Slot& slot, const board::PieceId& id);
    void SetSlotPieceIfShown(Slot& slot, const board::PieceId& id);
    void FillBallsPositions();
    void Restart(Fibers::Coroutine routine);

    // The routines run on the view's own animate fiber, which dies with the view; the slots are
    // the view's members.
    Fibers::Coroutine AnimateSlot(Slot& source, Slot& dest, board::PieceId id, bool sineCurveEnabled, float sineCurveHeight);
    Fibers::Coroutine RotatePivot();
    void AnimateQueue();

    void OnNextMovePrepared();
    void OnSpecialShotLoaded();
    void OnTripleQueueActivated();
    void OnTripleQueueDeactivated();
    void OnPieceCleared(board::FWPiece* piece, const board::HitMark& hit);
    void OnNonMatchingBallChanged(bool shouldRefreshBalls);
    void OnExtraBallsGiven(bool waitForResult);
    void SetBlinking(bool blinking);
    void SetInkCover(bool shown);

    enum class Mover { Minus, Plus, Death };
    void OnMoverArrived(Mover mover, bool shieldWasActive);

    board::LevelSession* session_ = nullptr;
    std::unique_ptr<Fibers::Fiber> animateFiber_;
    bool isAnimatingEffect_ = false;
    engine::Vector3 queueSlotStart_;
    // Withdrawn by Destroy(): an effect still flying then arrives at nothing.
    std::shared_ptr<CannonBallQueue*> token_;
    engine::Subscriptions subscriptions_;
    engine::Event<> minusPieceMoveFinished_;
    engine::Event<> deathPieceMoveFinished_;
};

}  // namespace ballqueue
