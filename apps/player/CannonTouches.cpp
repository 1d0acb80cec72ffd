/*
 * Turns a shot angle into a finger on the screen. Aim picks a world point along the angle,
 * projects it through the view's camera and arms the touch; Step, called once a frame, then feeds
 * it to the engine's input until it lifts. The armed touch is just a screen point and a frame
 * counter, so it stays put even if the camera moves meanwhile.
 */
#include "apps/player/CannonTouches.h"

#include <algorithm>
#include <cmath>

#include "engine/rendering/Camera.h"
#include "engine/device/Time.h"
#include "engine/scene/Engine.h"
#include "engine/scene/Transform.h"
#include "game/board/aim/GameCannon.h"
#include "game/board/setup/GameBoard.h"
#include "game/presentation/level/cannon/CannonTouchInput.h"
#include "game/presentation/level/camera/BoardCamera.h"
#include "game/presentation/level/view/GameView.h"
#include "ui/toolkit/elements/camera/UICamera.h"

namespace apps::player {

board::GameCannon* CannonTouches::CannonOf(const gameview::GameView& view) {
    board::GameCannon* cannon = cannon_.Get();
    if (cannon && view_.Get() == &view) return cannon;
    cannon = view.gameObject()->GetComponentInChildren<board::GameCannon>(true);
    view_ = &view;
    cannon_ = cannon;
    return cannon;
}

bool CannonTouches::Ready(const gameview::GameView& view) {
    const board::GameCannon* cannon = CannonOf(view);
    const boardcamera::BoardCamera* camera = view.boardCamera.Get();
    return cannon && cannon->muzzlePivot && view.ViewCamera() && cannon->InputEnabled.Enabled() && !OmbrelUI::UICamera::InputDisabled() &&
           !(camera && camera->IsAnimating());
}

// Call only while Ready holds: the cannon and its pivot are used here without a check. Without a
// board root the world position is returned unchanged.
engine::Vector2 CannonTouches::MuzzleOnBoard(const gameview::GameView& view) {
    const engine::Vector3 muzzle = CannonOf(view)->muzzlePivot->position();
    engine::Transform* root = view.Board() ? view.Board()->Root() : nullptr;
    const engine::Vector3 local = root ? root->InverseTransformPoint(muzzle) : muzzle;
    return {local.x, local.y};
}

std::optional<engine::Vector3> CannonTouches::AimPoint(const board::GameCannon& cannon, float angleDegrees) {
    if (!cannon.muzzlePivot) return std::nullopt;
    const float radians = angleDegrees * 0.017453292f;
    const engine::Vector3 direction(std::cos(radians), std::sin(radians), 0.0f);
    const engine::Vector3 muzzle = cannon.muzzlePivot->position();
    const engine::Rect area = cannonview::CannonTouchInput::ColliderWorldRect(cannon.transform());
    float reach = kTouchDistance * std::fabs(cannon.transform()->lossyScale().y);
    // Each edge the ray heads for caps the reach at 90% of the way to it, and the 1e-6 tests avoid
    // dividing by a component near zero. At 90 degrees with a scale of 0.01 the reach starts at 4;
    // a top edge 2 above the muzzle cuts it to 1.8.
    if (direction.x > 1e-6f) reach = std::min(reach, 0.9f * (area.xMax() - muzzle.x) / direction.x);
    if (direction.x < -1e-6f) reach = std::min(reach, 0.9f * (area.xMin() - muzzle.x) / direction.x);
    if (direction.y > 1e-6f) reach = std::min(reach, 0.9f * (area.yMax() - muzzle.y) / direction.y);
    if (direction.y < -1e-6f) reach = std::min(reach, 0.9f * (area.yMin() - muzzle.y) / direction.y);
    const engine::Vector3 aimPoint = muzzle + direction * reach;
    const engine::Vector2 at(aimPoint.x, aimPoint.y);
    const engine::Rect queueBox = cannonview::CannonTouchInput::ColliderWorldRect(cannon.transform()->Find("QueueBox"));
    // The reach is zero or negative when the muzzle lies on or past an edge it points toward;
    // written as a negated test, this also turns down NaN.
    if (!(reach > 0.0f) || !area.Contains(at) || queueBox.Contains(at)) return std::nullopt;
    return aimPoint;
}

bool CannonTouches::Aim(const gameview::GameView& view, float angleDegrees) {
    board::GameCannon* cannon = CannonOf(view);
    const std::optional<engine::Vector3> aimPoint = cannon && view.ViewCamera() ? AimPoint(*cannon, angleDegrees) : std::nullopt;
    // A refused angle leaves the stored point and frame counter untouched.
    if (!aimPoint) return false;
    const engine::Vector3 screen = view.ViewCamera()->WorldToScreenPoint(*aimPoint);
    screen_ = engine::Vector2(screen.x, screen.y);
    frame_ = 0;
    return true;
}

bool CannonTouches::Step() {
    if (!frame_) return false;
    engine::Touch touch;
    touch.position = screen_;
    // With kHeldFrames at 3 a touch is four samples: Began at 0, Stationary at 1 and 2, Ended at
    // 3. The fourth Step still returns true but clears the counter, so Touching is already false
    // after it.
    touch.phase = *frame_ == 0 ? engine::TouchPhase::Began : *frame_ == kHeldFrames ? engine::TouchPhase::Ended : engine::TouchPhase::Stationary;
    touch.deltaTime = *frame_ == 0 ? 0.0f : engine::Time::unscaledDeltaTime();
    engine::Engine::Current().input().AddTouch(touch);
    if (++*frame_ > kHeldFrames) frame_.reset();
    return true;
}

}  // namespace apps::player
