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
// camera and elements plug in here.
// Port: filled by game/presentation/level/cannon/CannonTouchInput (over ui/toolkit's UI cameras); stand-in: tests/game/board/aim/GameCannonTests.cpp.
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
    // Lets go of the board and the aim test, as the level that gave them ends: until the next
    // Initialize the cannon neither aims nor fires.
    void Release();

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
    // As of the last frame that could aim (aiming, or pressed outside the swap area).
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
    // Aims at the pointer's world position (x and y).
    void AimFromTouchPosition(engine::Vector2 pointer);
    // The pointer's world x and y, and the two areas' tests of such a point: a frame reads the
    // pointer once for all three.
    engine::Vector2 PointerOnPlane() const;
    bool InsideSwapArea(engine::Vector2 point) const;
    bool InsideBounds(engine::Vector2 point) const;
    engine::Vector2 MuzzlePosition() const;

    GameBoard* board_ = nullptr;
    std::function<bool(const AimingState&)> aimValidFunction_;
    bool hasSuperAim_ = false;
};

}  // namespace board
