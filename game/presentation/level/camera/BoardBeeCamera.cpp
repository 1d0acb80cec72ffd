#include "game/presentation/level/camera/BoardBeeCamera.h"

#include "game/presentation/level/camera/BoardCamera.h"

#include <memory>

namespace boardcamera {

float BoardBeeCamera::TopMiddleDifference() {
    engine::Camera* camera = viewCamera_.Get();
    if (!camera) return 0.0f;
    const float top = camera->ViewportToWorldPoint(engine::Vector3(0.5f, kTopViewport, 0.0f)).y;
    const float middle = camera->ViewportToWorldPoint(engine::Vector3(0.5f, kMiddleViewport, 0.0f)).y;
    return top - middle;
}

float BoardBeeCamera::ScreenFraction(float worldHeight) {
    engine::Camera* camera = viewCamera_.Get();
    if (!camera) return 0.0f;
    return camera->WorldToViewportPoint(engine::Vector3(0.0f, worldHeight, 0.0f)).y;
}

void BoardBeeCamera::SetManualControl(bool manual) {
    if (BoardCamera* camera = camera_.Get()) camera->SetManualControl(manual);
}

Fibers::Coroutine BoardBeeCamera::PanTo(engine::Vector3 target, float duration) {
    engine::Ref<BoardCamera> ref = camera_;
    if (BoardCamera* camera = ref.Get()) camera->PanCameraPosition(target, duration);
    while (BoardCamera* camera = ref.Get()) {
        if (!camera->IsFocusing()) break;
        co_yield nullptr;
    }
}

Fibers::Coroutine BoardBeeCamera::MoveToBottom() {
    engine::Ref<BoardCamera> ref = camera_;
    BoardCamera* camera = ref.Get();
    if (!camera) co_return;
    // Shared with the callback, which the camera may call after this routine has been ended.
    auto done = std::make_shared<bool>(false);
    camera->MoveCameraToBottom([done] { *done = true; });
    // A return restarted by someone else never calls this one back: then the camera's rest ends it.
    while (!*done && ref.Get() && ref->IsAnimating()) co_yield nullptr;
}

}  // namespace boardcamera
