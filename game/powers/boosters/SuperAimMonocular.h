// The super aim's lens: when the aimed path leaves the visible board at the top, a close view of where the ball lands.
#pragma once

#include "engine/math/Math.h"
#include "engine/scene/Event.h"

#include <optional>

namespace board {
class AimInfo;
class AimingState;
class LevelSession;
}  // namespace board

namespace powers {

// The lens's art, its second camera and the board's visible area; the level screen implements it.
// Port: filled by game/presentation/level/view/SuperAimLens (the lens over the game view); stand-in: tests/game/powers/boosters/RainbowAndSuperAimTests.cpp.
class IMonocularView {
public:
    virtual ~IMonocularView() = default;
    // The board-space height of the top centre of the board's visible area.
    virtual float VisibleTopInBoardSpace() const = 0;
    virtual engine::Vector3 BoardToWorld(engine::Vector2 boardPoint) const = 0;
    virtual void HideLens() = 0;
    // Every quad's alpha; the lens shows only above 0.001.
    virtual void SetAlpha(float alpha) = 0;
    // World positions; the view keeps the depths its template gave the camera and the lens.
    virtual void PlaceCamera(engine::Vector3 world) = 0;
    virtual void PlaceLens(engine::Vector3 world) = 0;
    virtual void Destroy() {}
};

// One per super-aim activation; the game view steps it once per frame and ends it on
// deactivation. The cannon's aiming events outlive it.
class SuperAimMonocular {
public:
    using AimEvent = engine::EventView<board::AimingState&>;
    static constexpr float kFadeRate = 10.0f;

    SuperAimMonocular() = default;
    SuperAimMonocular(const SuperAimMonocular&) = delete;
    SuperAimMonocular& operator=(const SuperAimMonocular&) = delete;

    void Initialize(board::LevelSession& session, AimEvent aimingStarted, AimEvent aimingEnded, IMonocularView& view);
    void EndAndDestroySuperAim();
    void AimingStarted(board::AimingState& aimState);
    void AimingEnded(board::AimingState& aimState);
    void Step(float deltaTime);

    float Alpha() const { return alpha_; }
    void SetAlpha(float value);

private:
    board::LevelSession* session_ = nullptr;
    // Subscribed to at each aim's start.
    std::optional<AimEvent> ended_;
    IMonocularView* view_ = nullptr;
    const board::AimInfo* aim_ = nullptr;
    bool isAiming_ = false;
    float alpha_ = 0.0f;
    engine::Subscription startedSubscription_;
    engine::Subscription endedSubscription_;
};

}  // namespace powers
