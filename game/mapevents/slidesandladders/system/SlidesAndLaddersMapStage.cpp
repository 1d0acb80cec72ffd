/*
 * Puts the event's map flow on screen: the button overlay with the wheel, the tutorial, camera
 * pans and the avatar's walks and rides. `ShowOverlay` comes first, since it stores the flow
 * through which the map and the avatar are reached, and creates the wheel controller the wheel
 * calls go to. Walks and rides are routines that move the avatar over many frames, so they hold
 * engine references and check them again after each wait. They also use the stage itself, which
 * has to outlive them. Where the view, the map or the avatar is absent, the calls do nothing or
 * fall back to a simpler path.
 */
#include "game/mapevents/slidesandladders/system/SlidesAndLaddersMapStage.h"

#include "core/fibers/FiberAnimation.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "game/map/core/SagaMapView.h"
#include "game/map/streaming/avatars/MapAvatar.h"
#include "game/mapevents/base/views/PooledViews.h"
#include "game/mapevents/slidesandladders/map/SlidesAndLaddersMapButtons.h"
#include "game/mapevents/slidesandladders/map/SlidesAndLaddersMapView.h"
#include "game/mapevents/slidesandladders/map/SlidesAndLaddersSpline.h"
#include "game/mapevents/slidesandladders/system/SlidesAndLaddersSystem.h"
#include "game/mapevents/slidesandladders/views/SlidesAndLaddersEventViews.h"
#include "game/mapevents/slidesandladders/wheel/SlidesAndLaddersWheelWidget.h"
#include "ui/toolkit/elements/camera/UICamera.h"
#include "ui/toolkit/panels/UIScrollablePanel.h"

namespace VantrelModules::PuzzleGame::SlidesAndLadders {

namespace {

using MapAvatar = MapStreaming::MapAvatar;

// Looked up anew on each use instead of being stored, so a replaced map view is picked up. A null
// at any step, a null flow included, gives null.
SlidesAndLaddersMapView* EventMapView(SlidesAndLaddersMapFlow* flow) {
    SagaCore::SagaMapView* view = flow ? flow->GetMapContentController().MapView() : nullptr;
    engine::GameObject* object = view ? view->gameObject() : nullptr;
    return object ? object->GetComponentInChildren<SlidesAndLaddersMapView>(true) : nullptr;
}

// Serves as the curve's duration, which assumes the keys are in time order. An empty curve gives
// 0, and `Walk` takes that as "no hop animation".
float LastKeyTime(const engine::AnimationCurve& curve) { return curve.keys().empty() ? 0.0f : curve.keys().back().time; }

}  // namespace

SlidesAndLaddersMapStage::~SlidesAndLaddersMapStage() { CloseOverlay(); }

SlidesAndLaddersMapButtonView* SlidesAndLaddersMapStage::ButtonView() const {
    return overlay_ ? dynamic_cast<SlidesAndLaddersMapButtonView*>(overlay_->View()) : nullptr;
}

void SlidesAndLaddersMapStage::ShowOverlay(SlidesAndLaddersMapFlow& flow, std::function<void(const WheelSlot&)> wheelClicked,
                                           std::function<void(const WheelSlot&)> wheelStopped, std::function<void()> exitClicked) {
    // Only the address is kept, so the flow has to outlive the stage's use of it. It is set before
    // the view check, so pans and walks work even when no overlay could be shown.
    flow_ = &flow;
    overlay_ = MapEvents::ShowPooledView<SlidesAndLaddersMapButtonView>();
    SlidesAndLaddersMapButtonView* view = ButtonView();
    if (!view) return;
    exit_ = view->ExitClicked().Subscribe(std::move(exitClicked));
    if (SlidesAndLaddersWheelWidget* widget = view->WheelWidget()) {
        wheel_ = factory_.CreateWheelController(*widget);
        wheel_->OnWheelClicked = std::move(wheelClicked);
        wheel_->OnAnimatingIsDone = std::move(wheelStopped);
    }
}

void SlidesAndLaddersMapStage::CloseOverlay() {
    // The tutorial and the wheel controller were built on widgets of the view, so they go before
    // it closes. The exit subscription is dropped before the close too, so closing cannot call
    // back into the flow.
    tutorial_.reset();
    wheel_.reset();
    exit_.Unsubscribe();
    if (overlay_ && !overlay_->IsClosed())
        if (OmbrelUI::IUIView* view = overlay_->View()) view->Close(std::any{});
    overlay_.reset();
}

void SlidesAndLaddersMapStage::RefreshWheel() {
    if (wheel_) wheel_->RefreshState();
}

void SlidesAndLaddersMapStage::ResetWheel() {
    if (wheel_) {
        wheel_->Reset();
        return;
    }
    // No wheel on screen: the record is reset all the same.
    if (const auto record = data_ ? data_->Get() : nullptr) {
        // The same two values as the wheel model's own reset. A spin count of 0 also lets the next
        // roll land on reward slots again.
        record->NumberOfCurrentWheelSpins = 0;
        record->CanSpinWheel = true;
    }
}

void SlidesAndLaddersMapStage::PlayWheelAvailableEffect() {
    if (wheel_) wheel_->PlayWheelAvailableEffect();
}

void SlidesAndLaddersMapStage::StartTutorial() {
    SlidesAndLaddersMapButtonView* view = ButtonView();
    SlidesAndLaddersWheelWidget* widget = view ? view->WheelWidget() : nullptr;
    if (!widget) return;
    SlidesAndLaddersMapView* map = EventMapView(flow_);
    // The map is optional here: without one the tutorial gets no scroll panel. The controller is
    // kept in a member so that it lives on after this call, until `CloseOverlay`.
    tutorial_ = factory_.CreateTutorialController(*widget, map ? map->ScrollPanel() : nullptr, *view);
    tutorial_->StartTutorial();
}

Fibers::Coroutine SlidesAndLaddersMapStage::PanCamera(int dotIndex, float seconds) {
    if (!flow_) return {};
    return flow_->GetMapContentController().PanToDot(dotIndex, seconds);
}

Fibers::Coroutine SlidesAndLaddersMapStage::WalkAvatar(int from, int to) { return Walk(this, from, to); }

// Walks dot by dot: from 3 to 5 makes the hops 3 to 4 and 4 to 5. When `to` is not above `from`
// there is no hop, only the two waits.
Fibers::Coroutine SlidesAndLaddersMapStage::Walk(SlidesAndLaddersMapStage* self, int from, int to) {
    if (!self->flow_ || !self->flow_->GetMapContentController().MapView()) co_return;
    SagaCore::SagaAvatarController& avatars = self->flow_->GetMapContentController().Avatars();
    MapAvatar* avatar = avatars.GetMeAvatar();
    if (!avatar) co_return;
    // The avatar can be destroyed while the routine waits; the reference then gives null, where
    // the plain pointer would dangle.
    engine::Ref<MapAvatar> held(avatar);
    avatar->SetFrameFromSide(MapAvatar::BackgroundSide::None);
    co_yield Fibers::Wait(0.2f);
    // The hop: straight between the dots, lifted along the up axis by the map's offset curve.
    SlidesAndLaddersMapView* map = EventMapView(self->flow_);
    const engine::AnimationCurve moveCurve = map ? map->AvatarMoveCurve() : engine::AnimationCurve();
    const engine::AnimationCurve offsetCurve = map ? map->AvatarMoveOffsetCurve() : engine::AnimationCurve();
    // The move curve supplies only the hop's duration. The path is a plain lerp, and an offset
    // curve value of 0.5 lifts the avatar by 50 units.
    const float hopSeconds = LastKeyTime(moveCurve);
    SagaCore::SagaAvatarController::AvatarMoveAnimation hop = [hopSeconds, offsetCurve](MapAvatar* moved, engine::Vector3 fromPos, engine::Vector3 toPos) {
        engine::Ref<MapAvatar> ref(moved);
        return Fibers::FiberAnimation::Animate(hopSeconds, [ref, fromPos, toPos, offsetCurve](float t) {
            MapAvatar* target = ref.Get();
            if (!target) return;
            engine::Vector3 position = Fibers::FiberAnimation::LerpNoClamp(fromPos, toPos, t);
            position.y += 100.0f * offsetCurve.Evaluate(t);
            target->transform()->SetLocalPosition(position);
        });
    };
    for (int i = from; i < to; ++i) {
        if (!held.Get()) co_return;
        // Without a map, or with an empty move curve, the avatar controller's own move animation
        // is used. `hop` is passed as a copy because the next step needs it again.
        Fibers::Coroutine step = hopSeconds > 0.0f ? avatars.MoveAvatar(held.Get(), i, i + 1, hop) : avatars.MoveAvatar(held.Get(), i, i + 1);
        co_yield std::move(step);
    }
    co_yield Fibers::Wait(0.2f);
    if (MapAvatar* still = held.Get()) still->SetFrameFromSide(still->GetSideFromLocalPosition(still->transform()->localPosition()));
}

Fibers::Coroutine SlidesAndLaddersMapStage::RideAlongPath(const std::string& pathId, bool isSlide) { return Ride(this, pathId, isSlide); }

// `pathId` is taken by value because the routine can outlast the caller's string. `isSlide` picks
// the sound only; the direction of travel comes from the path itself.
Fibers::Coroutine SlidesAndLaddersMapStage::Ride(SlidesAndLaddersMapStage* self, std::string pathId, bool isSlide) {
    SlidesAndLaddersMapView* map = EventMapView(self->flow_);
    if (!map) co_return;
    const std::vector<SlidesAndLaddersSpline*> splines = map->Splines();
    SlidesAndLaddersSpline* found = FindSpline(splines, pathId);
    MapAvatar* avatar = self->flow_->GetMapContentController().Avatars().GetMeAvatar();
    // No path of that name: the move stays stored, the avatar is placed by the next refresh.
    if (!found || !avatar) co_return;
    engine::Ref<SlidesAndLaddersSpline> path(found);
    engine::Ref<MapAvatar> held(avatar);
    const float length = found->Spline().FullLength();
    const float durationFactor = length / kPathSpeed;
    // Both sounds scale with the length of the ride: a ride of 5.5 passes 2 to the slide sound,
    // and one of 7.5 passes 2 to the ladder sound.
    if (isSlide) map->PlaySlideSound(durationFactor / 2.75f);
    else map->PlayLadderSound(durationFactor / 3.75f);
    const engine::Vector3 start = avatar->transform()->localPosition();
    // Every early exit lies above this line. A path or avatar lost during the ride only makes the
    // animation skip its frames, so the routine still goes on to enable the input again.
    OmbrelUI::UICamera::DisableInput();
    Fibers::Coroutine motion = Fibers::FiberAnimation::Animate(durationFactor, [path, held, start, length](float t) {
        SlidesAndLaddersSpline* spline = path.Get();
        MapAvatar* target = held.Get();
        if (!spline || !target) return;
        // Read on each frame, so the ride follows a path that moves. Only the offset is added,
        // without rotation or scale, so the path and the avatar must share one local space.
        const engine::Vector3 origin = spline->transform()->localPosition();
        const engine::Vector2 first = spline->Spline().Evaluate(0.0f);
        const engine::Vector3 firstPoint{first.x + origin.x, first.y + origin.y, origin.z};
        // The first 3% of the ride glides the avatar from where it stands to the start of the
        // path, which avoids a visible jump.
        if (t < 0.03f) {
            target->transform()->SetLocalPosition(Fibers::FiberAnimation::LerpNoClamp(start, firstPoint, t / 0.03f));
            return;
        }
        // The remaining 97% is stretched over the whole path as a distance: at t = 0.515, 0.485 /
        // 0.97 gives 0.5, half of `length`.
        const engine::Vector2 point = spline->Spline().Evaluate((t - 0.03f) / 0.97f * length);
        target->transform()->SetLocalPosition({point.x + origin.x, point.y + origin.y, origin.z});
    });
    co_yield std::move(motion);
    OmbrelUI::UICamera::EnableInput();
}

Fibers::Coroutine SlidesAndLaddersMapStage::ShowAdditionalTutorial() {
    return MapEvents::ShowPooledViewAndWait<SlidesAndLaddersAdditionalTutorialView>();
}

void SlidesAndLaddersMapStage::DisableInput() { OmbrelUI::UICamera::DisableInput(); }
void SlidesAndLaddersMapStage::EnableInput() { OmbrelUI::UICamera::EnableInput(); }

}  // namespace VantrelModules::PuzzleGame::SlidesAndLadders
