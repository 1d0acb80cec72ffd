// BoardCamera: pans the board vertically during a turn so that the player sees where a shot lands
// and where a cluster pops, slides the booster bar out of the way meanwhile, and pans back to the
// bottom when the turn is resolved. It moves the game view's panning root, not a camera.
#pragma once

#include "game/presentation/level/camera/BoardPanRules.h"

#include "core/fibers/Coroutine.h"
#include "core/fibers/Fiber.h"
#include "engine/math/Math.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Event.h"
#include "engine/scene/Object.h"

#include <array>
#include <functional>
#include <memory>
#include <string_view>
#include <vector>

namespace board {
class ResolveState;
class TurnLogic;
}  // namespace board

namespace engine {
class ComponentRegistry;
}

namespace boardcamera {

// What the camera reads of the board: the rows of tiles and where they are.
// Port: filled by BoardCamera::Initialize(TurnLogic&) over the turn's GameBoard; stand-in:
// tests/game/presentation/level/camera/BoardCameraTests.cpp.
class IBoardCameraRows {
public:
    virtual ~IBoardCameraRows() = default;
    virtual int RowOfTile(int tileIndex) const = 0;
    virtual engine::Vector3 RowWorldPosition(int row) const = 0;
    virtual float TileSizeInParentSpace() const = 0;
};

// Lifetime: a behaviour on the game view's object. Initialize once per level; the rows (and the
// turn logic, when given) must outlive the component or its next Initialize. Both fibers are in
// the manual bucket and advance only in Update, focus first.
class BoardCamera : public engine::Behaviour {
public:
    static constexpr std::string_view ClassName = "BoardCamera";
    // The two heights; a template that leaves them out gets the game view's elements' heights.
    static void DescribeFields(engine::ComponentRegistry& registry, std::string_view className);

    // The node that is moved; only its local position changes.
    engine::Transform* panningRoot = nullptr;
    // The booster bar's parent, slid down while the board is panned; may be none.
    engine::Transform* boosterBarPivot = nullptr;
    // The height of the board's visible rectangle (it limits the pan) and of the camera's own
    // element (its top band calls for a pan). The game view copies them from its elements.
    float boardBoundsHeight = 0.0f;
    float ownHeight = 0.0f;
    // Where the board's visible rectangle ends at the bottom, in the panning root's space: rows
    // are measured from there. 0 puts it at the root's origin; the game view fills it from its
    // rectangle together with the height.
    float boardBoundsBottom = 0.0f;

    // The level screen's form: reads the turn's board and follows its shots, hits and turns.
    void Initialize(board::TurnLogic& turnLogic);
    // The camera alone, over the given rows; the turn's events are then the caller's to forward.
    void Initialize(std::shared_ptr<IBoardCameraRows> rows);

    bool IsAnimating() const;
    // A shot, cluster or requested pan is running (the return to the bottom aside).
    bool IsFocusing() const { return focusFiber_ && !focusFiber_->IsTerminated(); }
    void SetManualControl(bool state) { manualControl_ = state; }
    bool ManualControl() const { return manualControl_; }
    // Starts the return to the bottom (restarting it); the callback, when given, is called once
    // the return has ended.
    void MoveCameraToBottom(std::function<void()> callbackOnFinish);
    // Pans to the target's y, never above the top row.
    void PanCameraPosition(engine::Vector3 target, float maxDuration);
    // The pan position of a tile's row; false for an invalid tile or a row that needs no pan.
    bool TryGetFocusPosition(int tileIndex, engine::Vector3& position) const;
    bool DidCameraMoveLastTurn() const { return didCameraMoveLastTurn_; }
    const std::array<engine::Vector3, 2>& BoosterBarTargetLocations() const { return boosterBarTargets_; }

    // The turn's events, as Initialize(TurnLogic&) forwards them. hitTiles holds each shot's hit
    // tile index, -1 for none.
    void OnShotFired(const std::vector<int>& hitTiles);
    void OnAllHitsApplied(std::vector<ClusterTile> cluster);
    void OnResolveCompleted();

    void Update() override;
    void OnDestroy() override;

private:
    Fibers::Coroutine MoveCameraToShots(int hitTile);
    Fibers::Coroutine MoveCameraToCluster(std::vector<ClusterTile> cluster);
    Fibers::Coroutine FocusCameraOnCluster(std::vector<ClusterTile> sortedCluster, float duration);
    Fibers::Coroutine MoveToBottom(std::function<void()> callback);
    Fibers::Coroutine PanCamera(engine::Vector3 target, float maxDuration);
    Fibers::Coroutine MoveBoosterBar(engine::Vector3 to, float seconds);
    float PanLimitOf(engine::Vector3 worldPosition) const;
    float TopRowLimit() const;
    std::optional<float> FocusPanY(int tileIndex) const;
    void EnsureFibers();

    std::shared_ptr<IBoardCameraRows> rows_;
    board::TurnLogic* turnLogic_ = nullptr;
    std::unique_ptr<Fibers::Fiber> focusFiber_;
    std::unique_ptr<Fibers::Fiber> moveBackFiber_;
    std::array<engine::Vector3, 2> boosterBarTargets_{};
    // The pivot whose rest place boosterBarTargets_[0] holds.
    engine::Ref<engine::Transform> restPivot_;
    bool didCameraMoveLastTurn_ = false;
    bool manualControl_ = false;
    engine::Subscription shotFired_;
    engine::Subscription allHitsApplied_;
    engine::Subscription resolveCompleted_;
};

}  // namespace boardcamera
