// The UI camera shake.
#include "ui/toolkit/elements/animators/CameraShaker.h"

#include "core/fibers/FiberAnimation.h"
#include "engine/device/Screen.h"
#include "engine/scene/GameObject.h"
#include "ui/toolkit/elements/camera/UICamera.h"
#include "ui/toolkit/elements/UIToolkitContext.h"
#include "ui/toolkit/views/UIView.h"
#include "ui/toolkit/views/UIViewManager.h"

#include <cmath>
#include <functional>

namespace OmbrelUI {

namespace {

// Moves the UI cameras around remembered resting places and puts them back afterwards. The toolkit
// context holds those places and the shaking flag, so RestoreCameras and each step read the same
// state. ShakeDecreasing records the places, registers its exit handler and then animates Step,
// which records again before it moves anything. A camera that joins during a shake is thus noted
// while still unmoved, and a place already noted is not overwritten by a shaken position.
void RecordRestingPositions() {
    UIToolkitContext& context = UIToolkitContext::Current();
    for (UICamera* camera : UICamera::AllCameras()) {
        if (!camera || context.RestingPosition(camera)) continue;
        const engine::Vector3 p = camera->transform()->localPosition();
        context.SetRestingPosition(camera, {p.x, p.y});
    }
}

float ScreenWidth() {
    if (UIViewManager* manager = UIViewManager::Instance(); manager && manager->CurrentScreenWidth > 0.0f) return manager->CurrentScreenWidth;
    return static_cast<float>(engine::Screen::width());
}

// The offset counts screen pixels: a whole number of them, each `pixel` world units of the
// camera, so that cameras of any size move by the same pixels. World units when the pixel size is
// unknown (no screen width yet).
float Snap(float offset, float pixel) { return pixel > 0.0f ? pixel * std::nearbyint(offset) : offset; }

void Step(float t, float amount, float tremor, float phase) {
    RecordRestingPositions();
    UIToolkitContext& context = UIToolkitContext::Current();
    // The curve value t scales both the swing and the angle. With amount 10 and t 0.5 the offset
    // stays within 5 pixels either way.
    const float x = amount * std::sin(tremor * t + phase) * t;
    const float y = amount * std::cos(phase + 0.6f * tremor * t) * t;
    const float width = ScreenWidth();
    for (UICamera* camera : UICamera::AllCameras()) {
        const engine::Vector2* rest = camera ? context.RestingPosition(camera) : nullptr;
        engine::Camera* cam = camera ? camera->cachedCamera() : nullptr;
        if (!rest || !cam) continue;
        const float pixel = width > 0.0f ? 2.0f * cam->orthographicSize / width : 0.0f;
        engine::Transform* t3 = camera->transform();
        const float z = t3->localPosition().z;
        // Counted from the resting place, not from the present position, so offsets do not add up
        // over frames. An offset of 3.4 with a pixel of 0.5 units rounds to 3 pixels and moves the
        // camera 1.5 units.
        t3->SetLocalPosition({rest->x + Snap(x, pixel), rest->y + Snap(y, pixel), z});
    }
}

}  // namespace

bool CameraShaker::isShaking() { return UIToolkitContext::Current().isShaking; }

void CameraShaker::RestoreCameras() {
    UIToolkitContext& context = UIToolkitContext::Current();
    for (UICamera* camera : UICamera::AllCameras()) {
        const engine::Vector2* rest = camera ? context.RestingPosition(camera) : nullptr;
        if (!rest) continue;
        engine::Transform* t = camera->transform();
        t->SetLocalPosition({rest->x, rest->y, t->localPosition().z});
    }
}

Fibers::Coroutine CameraShaker::ShakeDecreasing(float duration, float amount, float tremor, float phase, bool reverse) {
    RecordRestingPositions();
    Fibers::OnExitHandler restore = [] {
        UIToolkitContext::Current().isShaking = false;
        RestoreCameras();
    };
    // Registered before the flag is set, so that a shake cut short still clears the flag and
    // restores the cameras.
    co_yield Fibers::OnExit(std::move(restore));
    UIToolkitContext::Current().isShaking = true;
    engine::AnimationCurve curve = reverse ? engine::AnimationCurve::Linear(0.0f, 0.0f, 1.0f, 1.0f)
                                           : engine::AnimationCurve::Linear(0.0f, 1.0f, 1.0f, 0.0f);
    // Captured by value, because the animation calls this after the routine has suspended.
    std::function<void(float)> step = [amount, tremor, phase](float t) { Step(t, amount, tremor, phase); };
    co_yield Fibers::FiberAnimation::Animate(duration, std::move(curve), std::move(step), false);
}

}  // namespace OmbrelUI
