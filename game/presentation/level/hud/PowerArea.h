// PowerArea: the band of the level screen that holds the power cats' slots, and the activation
// that follows a tap: the screen dims, the instruction plank slides up, the cat fires into a
// piece holder, the holder flies to the cannon and the power piece waits there for the shot.
#pragma once

#include "core/fibers/Coroutine.h"
#include "core/fibers/Fiber.h"
#include "engine/math/Math.h"
#include "engine/scene/Event.h"
#include "engine/scene/Object.h"
#include "game/powers/cats/GamePowers.h"
#include "game/presentation/level/hud/PowerPorts.h"
#include "game/presentation/level/hud/PowerSlot.h"
#include "game/presentation/level/view/GameViewParts.h"

#include <memory>
#include <vector>

namespace board {
class AimingState;
class GameCannon;
class LevelSession;
}  // namespace board
namespace engine {
class GameObject;
class Transform;
}  // namespace engine

namespace hud {

// Main thread only. Initialize takes the session, whose powers and cannon must outlive the area's
// use of them; that ends with Release (the view disappears), the next Initialize or the area's
// destruction. The activation sequence runs on the area's manual fiber, stepped by Update.
class PowerArea final : public gameview::IPowerArea {
public:
    static constexpr float VIGNETTE_ALPHA_IN_AMOUNT = 0.33333334f;
    static constexpr float kVignetteFadeInSeconds = 1.5f;
    static constexpr float kVignetteFadeOutSeconds = 1.0f;
    static constexpr float kPlankSlideInSeconds = 0.3f;
    static constexpr float kPlankSlideOutSeconds = 0.2f;
    static constexpr int kFullCatPoints = 2000;
    // Finishing a running sequence at once steps it at most this often: with time standing still
    // (time scale 0) its waits would never end.
    static constexpr int kMaxFinishSteps = 10000;

    explicit PowerArea(PowerAreaServices services);
    ~PowerArea() override;
    PowerArea(const PowerArea&) = delete;
    PowerArea& operator=(const PowerArea&) = delete;

    // One slot host per colour, in the template's order; the slots are the area's.
    PowerSlot& AddSlot(const board::MatchFlag& colour);

    // Template parts. The cannon whose shot ends an active power and whose aiming finishes the
    // sequence: none takes the session cannon's game cannon. Transforms left unset are made by
    // the area under an object of its own.
    board::GameCannon* gameCannon = nullptr;
    engine::Transform* cannonOperatorLocation = nullptr;
    engine::Transform* piecePivot = nullptr;
    engine::Transform* chargeLocation = nullptr;
    // Where the plank shows, and its height (it hides that far below).
    engine::Vector3 plankOnScreenPosition{0, -400, 0};
    float plankHeight = 120.0f;
    int layer = 0;
    // The beehive charger, handed to the powers; not owned.
    powers::Beehive* beehive = nullptr;

    // gameview::IPowerArea
    void Initialize(board::LevelSession& session) override;
    bool HasChargedPowers() const override;
    void Update(float deltaTime) override;
    void Release() override;

    std::vector<PowerSlot*> GetEnabledPowers() const;
    std::vector<PowerSlot*> GetChargedPowers() const;
    // The enabled slot of a colour; none when the level has no such power.
    PowerSlot* FindSlot(const board::MatchFlag& colour) const;
    void ClearSpecialPiece();
    // Steps the activation sequence until it ends, at most kMaxFinishSteps times (logged when hit).
    void FinishActivationSequence();

    // What shows.
    bool VignetteShown() const { return vignetteShown_; }
    float VignetteAlpha() const { return vignetteAlpha_; }
    engine::Vector3 PlankPosition() const { return plankPosition_; }
    bool ChargeEffectsPlaying() const { return chargeEffectsPlaying_; }
    engine::GameObject* SpecialPiece() const { return specialPiece.Get(); }
    bool SequenceRunning() const { return !animationFiber.IsTerminated(); }
    bool ListensToShoot() const { return shootSubscription_.Connected(); }
    board::LevelSession* Session() const { return levelSession; }

private:
    void HandlePowerActivated(powers::GamePowers::Power& power);
    void HandleShoot(board::AimingState& aim);
    void HandleAwardPointsForFull();
    void EnsurePivots();
    void CollectEnabledPowers(std::vector<PowerSlot*>& out) const;
    engine::GameObject* CreatePieceObject(const board::PieceId& pieceId);
    // The sequence takes the area's parts from `this`; the area terminates its fiber before they go.
    Fibers::Coroutine AnimatePowerActivated(powers::GamePowers::Power* power, bool slidePlank);
    // Whether the plank may slide in, read as the power is activated: the step that asked for the
    // activation ends in the next frame, before the sequence's first step.
    bool PlankWanted() const;
    Fibers::Coroutine PlankSlideIn(bool wanted);
    Fibers::Coroutine PlankSlideOut();
    Fibers::Coroutine VignetteFadeIn();
    Fibers::Coroutine VignetteFadeOut();

    PowerAreaServices services_;
    std::vector<std::unique_ptr<PowerSlot>> slots_;
    // The slots of the colours the level uses (all before the first Initialize), in slot order.
    std::vector<PowerSlot*> enabledSlots_;
    std::vector<PowerSlot*> updating_;  // the frame's enabled slots, kept for their storage
    Fibers::Fiber animationFiber{Fibers::FiberBucket::Manual};
    engine::Ref<engine::GameObject> specialPiece;
    engine::Ref<engine::GameObject> ownObject_;
    board::LevelSession* levelSession = nullptr;
    powers::GamePowers* powers_ = nullptr;
    board::GameCannon* cannon_ = nullptr;
    bool vignetteShown_ = false;
    float vignetteAlpha_ = 0.0f;
    engine::Vector3 plankPosition_;
    bool chargeEffectsPlaying_ = false;
    engine::Subscription shootSubscription_;
    engine::Subscriptions subscriptions_;
};

}  // namespace hud
