// The board camera as the bees see it: while they fly high the beehive's effect takes the pan
// over, reads the screen through the view's camera and brings the board back to the bottom.
#pragma once

#include "game/powers/beehive/BeehivePorts.h"

#include "engine/rendering/Camera.h"
#include "engine/scene/Object.h"

namespace boardcamera {

class BoardCamera;

// Holds both by Ref: a bee effect that outlives the level screen finds them gone and then pans
// nothing (its routines end at once) and reads the screen as flat.
class BoardBeeCamera final : public powers::IBeeCamera {
public:
    // The viewport heights the bees compare: near the top, and just above the middle.
    static constexpr float kTopViewport = 0.95f;
    static constexpr float kMiddleViewport = 0.525f;

    BoardBeeCamera(engine::Ref<BoardCamera> camera, engine::Ref<engine::Camera> viewCamera)
        : camera_(std::move(camera)), viewCamera_(std::move(viewCamera)) {}

    float TopMiddleDifference() override;
    float ScreenFraction(float worldHeight) override;
    void SetManualControl(bool manual) override;
    // Ends when the pan has: the camera's pan runs on its focus fiber.
    Fibers::Coroutine PanTo(engine::Vector3 target, float duration) override;
    // Ends when the camera's return has called back.
    Fibers::Coroutine MoveToBottom() override;

private:
    engine::Ref<BoardCamera> camera_;
    engine::Ref<engine::Camera> viewCamera_;
};

}  // namespace boardcamera
