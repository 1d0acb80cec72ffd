// The cannon: touches become aims with their trajectories; a release fires or swaps the queued balls.
#pragma once

#include "engine/math/Math.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Event.h"
#include "game/board/aim/AimInfo.h"
#include "game/board/session/NestedEnabler.h"

#include <functional>
#include <string_view>
#include <vector>

namespace engine {
class Transform;
}

namespace board {

class GameBoard;

// What the cannon reads of the screen: the pointer through the camera of the touch being
// processed, and the world rectangles of its own element and of the swap area. The UI toolkit's
// camera and elements plug in here; EngineCannonScreen reads the engine's input directly.
// Port: filled by game/presentation/level (the cannon operator, over ui/toolkit's camera, not built yet); stand-ins: EngineCannonScreen below, tests/game/board/aim/GameCannonTests.cpp.
class ICannonScreen {
public:
    virtual ~ICannonScreen() = default;
    // A touch is being processed by a camera (the toolkit's main and current camera exist).
    virtual bool HasCurrentCamera() const = 0;
    virtual engine::Vector3 PointerWorldPosition() const = 0;
    virtual engine::Rect CannonWorldRect() const = 0;
    virtual engine::Rect SwapAreaWorldRect() const = 0;
};

class GameCannon : public engine::Behaviour {
public:
    static constexpr std::string_view ClassName = "GameCannon";
    enum class SuperAimModification { Blink = 0 };
    static constexpr int maxStoredTouchPositions = 10;

    // The board outlives the cannon's use of it (the level screen owns both).
    void Initialize(GameBoard& board, std::function<bool(const AimingState&)> aimValidFunction);

    // The toolkit's press notification for the cannon's element.
    void OnPress(bool pressed);
    // The once-per-frame step; also run at the start of a press.
    void FrameUpdate();

    void StartAiming() { isAiming = true; }
    void EndAiming() { isAiming = false; }
    void CalculateAim(engine::Vector2 target);
    void AddAim(float angleOffset) { aimingState.aims.emplace_back(angleOffset); }
    void ClearAims() { aimingState.Clear(); }
    void ActivateSuperAim();
    void DeactivateSuperAim();
    void ModifySuperAim(SuperAimModification modification) { superAimModified_(modification); }
    AimingState& CurrentAimingState() { return aimingState; }
    bool HasSuperAim() const { return hasSuperAim_; }

    // (0, 0, 0) without a current camera.
    engine::Vector3 SetCurrentCamera() const;
    bool IsTouchPositionInsideSwapArea() const;
    bool IsTouchPositionInsideBounds() const;

    // The cannon raises its events; others subscribe.
    engine::EventView<AimingState&> AimingStarted() { return aimingStarted_; }
    engine::EventView<AimingState&> AimingEnded() { return aimingEnded_; }
    engine::EventView<AimingState&> Shoot() { return shoot_; }
    engine::EventView<> Swapped() { return swapped_; }
    engine::EventView<> SuperAimActivated() { return superAimActivated_; }
    engine::EventView<> SuperAimDeactivated() { return superAimDeactivated_; }
    engine::EventView<SuperAimModification> SuperAimModified() { return superAimModified_; }

    // Its world position is the muzzle; none puts the muzzle at the cannon's own object.
    engine::Transform* muzzlePivot = nullptr;
    // Not owned; outlives the cannon.
    ICannonScreen* screen = nullptr;
    NestedEnabler InputEnabled;
    AimingState aimingState;

    bool isAiming = false;
    bool isPressed = false;
    std::vector<engine::Vector2> storedTouchPositions;
    bool aimIsActive = false;
    bool aimWasActive = false;
    bool isTouchInsideSwapArea = false;
    bool hasAimed = false;
    bool isAimValid = false;

protected:
    void Update() override { FrameUpdate(); }

    // Protected, not private, so that a test may stand in for the cannon and raise one.
    engine::Event<AimingState&> aimingStarted_;
    engine::Event<AimingState&> aimingEnded_;
    engine::Event<AimingState&> shoot_;
    engine::Event<> swapped_;
    engine::Event<> superAimActivated_;
    engine::Event<> superAimDeactivated_;
    engine::Event<SuperAimModification> superAimModified_;

private:
    void AimFromTouchPosition();
    engine::Vector2 MuzzlePosition() const;

    GameBoard* board_ = nullptr;
    std::function<bool(const AimingState&)> aimValidFunction_;
    bool hasSuperAim_ = false;
};

// Reads the pointer from the engine's input (the first touch drives the mouse) through a
// screen-to-world mapping, with fixed world rectangles, and sends the cannon its presses: a press
// when button 0 goes down inside the cannon's rectangle, a release when it goes up.
class EngineCannonScreen : public ICannonScreen {
public:
    bool HasCurrentCamera() const override { return true; }
    engine::Vector3 PointerWorldPosition() const override;
    engine::Rect CannonWorldRect() const override { return cannonRect; }
    engine::Rect SwapAreaWorldRect() const override { return swapRect; }
    // Call once per frame before the cannon's update.
    void Poll(GameCannon& cannon);

    std::function<engine::Vector3(engine::Vector3 screen)> screenToWorld;
    engine::Rect cannonRect;
    engine::Rect swapRect;

private:
    bool pressed_ = false;
};

}  // namespace board
