// The lens fades in while the aimed path crosses the visible top, and follows the landing point.
#include "game/powers/boosters/SuperAimMonocular.h"

#include "game/board/aim/AimInfo.h"
#include "game/board/session/LevelSession.h"
#include "game/levels/assets/LevelAsset.h"

#include <algorithm>

namespace powers {

// Fades and places the lens of one super-aim activation from two aiming events and a per-frame
// Step. The start of an aim stores a pointer to its main path, and Step reads that path afresh
// each frame to find where it crosses the visible top. The end of the aim drops the pointer, so
// Step does nothing between aims. The end event is subscribed to only while an aim is under way.
void SuperAimMonocular::Initialize(board::LevelSession& session, AimEvent aimingStarted, AimEvent aimingEnded,
                                   IMonocularView& view) {
    session_ = &session;
    ended_ = aimingEnded;
    view_ = &view;
    startedSubscription_ = aimingStarted.Subscribe([this](board::AimingState& s) { AimingStarted(s); });
    view_->HideLens();
    SetAlpha(0.0f);
}

void SuperAimMonocular::EndAndDestroySuperAim() {
    startedSubscription_.Unsubscribe();
    endedSubscription_.Unsubscribe();
    isAiming_ = false;
    aim_ = nullptr;
    if (view_) view_->Destroy();
}

void SuperAimMonocular::AimingStarted(board::AimingState& aimState) {
    isAiming_ = true;
    aim_ = &aimState.Main();
    // A second start with no end in between keeps the existing subscription and only switches to
    // the new path.
    if (!endedSubscription_.Connected())
        endedSubscription_ = ended_->Subscribe([this](board::AimingState& s) { AimingEnded(s); });
    if (view_) view_->HideLens();
}

void SuperAimMonocular::AimingEnded(board::AimingState&) {
    isAiming_ = false;
    aim_ = nullptr;
    endedSubscription_.Unsubscribe();
    if (view_) view_->HideLens();
    SetAlpha(0.0f);
}

void SuperAimMonocular::SetAlpha(float value) {
    alpha_ = value;
    if (view_) view_->SetAlpha(value);
}

void SuperAimMonocular::Step(float deltaTime) {
    if (!isAiming_ || !aim_ || aim_->collisionPoints.empty() || !view_) return;
    engine::Vector2 crossing;
    const bool crosses = aim_->TryFindIntersectionWithHorizontalLine(view_->VisibleTopInBoardSpace(), crossing);
    const bool boss = session_ && levels::KindOf(session_->Asset()) == levels::LevelKind::Boss;
    const bool wanted = crosses && !boss;
    const float target = wanted ? 1.0f : 0.0f;
    // Covers a share of the remaining gap: a 0.02 s frame gives 10 x 0.02 = 0.2, so a fade from 0
    // goes 0.2, 0.36, 0.488. The min keeps a frame longer than 0.1 s from overshooting the target.
    SetAlpha(alpha_ + (target - alpha_) * std::min(1.0f, kFadeRate * deltaTime));
    // While fading out, the camera and the lens keep their last places.
    if (wanted) {
        view_->PlaceCamera(view_->BoardToWorld(aim_->collisionPoints.back()));
        view_->PlaceLens(view_->BoardToWorld(crossing));
    }
}

}  // namespace powers
