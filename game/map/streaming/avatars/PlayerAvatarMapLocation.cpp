/*
 * Shows a copy of the player's map avatar on the HUD while the real one is scrolled out of the
 * panel, and scrolls the map to it when the copy is clicked. HandleAvatarsChanged builds the copy;
 * Update compares the real avatar with the panel's edges and steps two fibers. animationFiber
 * moves the copy in or out, focusFiber scrolls the map, and while the latter runs visibility
 * changes start no move. Initialize has to run first, as it supplies the source, panel and
 * retriever. FlashAtCurrentLevel is independent and runs a repeating grow-and-fade on its own
 * sprite.
 */
#include "game/map/streaming/avatars/PlayerAvatarMapLocation.h"

#include "engine/device/Time.h"
#include "engine/rendering/Collider.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/TemplateAssets.h"
#include "engine/scene/Transform.h"
#include "ui/toolkit/elements/camera/UICamera.h"
#include "ui/toolkit/elements/UIElement.h"
#include "ui/toolkit/panels/UIScrollablePanel.h"
#include "ui/toolkit/text/UISprite.h"

#include <algorithm>
#include <cmath>

namespace VantrelModules::PuzzleGame::MapStreaming {

namespace {
// Frame times summed in floats fall just short of the whole: 45 frames of 1/60 s are 0.75 s.
constexpr float kTimeSlack = 1e-4f;
}  // namespace

// Finishes without a yield and leaves the avatar where it is.
Fibers::Coroutine MapAvatarController::MoveAvatar(levels::LevelProxy, levels::LevelProxy, MapAvatar*) { co_return; }

void PlayerAvatarMapLocation::DescribeFields(engine::ComponentRegistry& registry, std::string_view className) {
    registry.RegisterField(className, "topMargin", &PlayerAvatarMapLocation::topMargin);
    registry.RegisterField(className, "bottomMargin", &PlayerAvatarMapLocation::bottomMargin);
    registry.RegisterField(className, "heightOfAvatar", &PlayerAvatarMapLocation::heightOfAvatar);
    registry.RegisterField(className, "movementDuration", &PlayerAvatarMapLocation::movementDuration);
}

PlayerAvatarMapLocation::PlayerAvatarMapLocation() {
    // The name has to match the MethodReference given to the button in HandleAvatarsChanged, which
    // is how a click gets here.
    OnMessage<OmbrelUI::UIEvent>("AvatarClicked", [this](const OmbrelUI::UIEvent& event) { AvatarClicked(event); });
}

PlayerAvatarMapLocation::~PlayerAvatarMapLocation() {
    // Ends a focus scroll still running, whose exit handler gives the input back.
    focusFiber.Terminate();
    animationFiber.Terminate();
}

void PlayerAvatarMapLocation::Initialize(IPlayerAvatarSource* source, OmbrelUI::UIScrollablePanel* panel,
                                         MapAvatarController::IDataRetriever* dataRetriever) {
    isVisible = false;
    isAnimatedIn = false;
    avatarController = source;
    scrollPanel = panel;
    retriever = dataRetriever;
    // The old subscription is dropped before the null check, so a null source also stops the
    // previous one from calling in.
    avatarsChangedSubscription.Unsubscribe();
    if (!avatarController) return;
    avatarsChangedSubscription = avatarController->AvatarsChanged().Subscribe([this] { HandleAvatarsChanged(); });
    // Picks up an avatar that exists already, which would otherwise wait for the next change
    // event.
    HandleAvatarsChanged();
}

void PlayerAvatarMapLocation::HandleAvatarsChanged() {
    // The running move works on the copy about to be destroyed, so it ends first.
    animationFiber.Terminate();
    if (auto* previous = avatarOnHud.Get()) engine().DestroyImmediate(previous->gameObject());
    avatarOnHud = nullptr;
    avatarTransformOnMap = nullptr;
    MapAvatar* me = avatarController ? avatarController->GetMeAvatar() : nullptr;
    if (!me) return;
    engine::GameObject* copy = engine::Clone(*me->gameObject(), transform(), true);
    if (!copy) return;
    auto* hudAvatar = copy->GetComponent<MapAvatar>();
    if (!hudAvatar) {
        engine().DestroyImmediate(copy);
        return;
    }
    // Pulls the copy back along its forward axis by kHudDepthOffset. The moves later write x and y
    // and keep z, so this depth lasts.
    copy->transform()->SetPosition(me->transform()->position() - copy->transform()->forward() * kHudDepthOffset);
    copy->SetLayerRecursively(gameObject()->layer());
    // The copy stays hidden until one of the moves activates it.
    copy->SetActive(false);

    engine::GameObject* button = engine::GameObject::Create("button");
    engine::Transform* parent = hudAvatar->FramePivot() ? hudAvatar->FramePivot() : copy->transform();
    button->transform()->SetParent(parent, false);
    button->transform()->SetLocalScale({1, 1, 1});
    button->transform()->SetLocalPosition({1, 1, 1});
    button->SetLayer(copy->layer());
    const auto* pivotElement = me->FramePivot() ? me->FramePivot()->gameObject()->GetComponent<OmbrelUI::UIElement>() : nullptr;
    const engine::Vector2 size = pivotElement ? pivotElement->Size() : engine::Vector2::zero();
    // The click area takes its size from the frame pivot of the map avatar; without a pivot or its
    // UIElement the size is zero.
    button->AddComponent<engine::BoxCollider>()->size = {size.x, size.y, 0};
    button->AddComponent<engine::Rigidbody>()->isKinematic = true;
    auto* uiButton = button->AddComponent<OmbrelUI::UIButton>();
    uiButton->SetReceiver(OmbrelUI::MethodReference(gameObject(), "AvatarClicked"));

    // Must come before Initialize, which builds the portrait loader with the systemInfo set at
    // that moment. The empty device id passed next makes the loader fall back to that source when
    // there is no cloud account.
    hudAvatar->SetSystemInfo(me->SystemInfo());
    hudAvatar->Initialize(avatarController->AvatarDataRetriever(), me->CloudUser, std::string());
    avatarOnHud = hudAvatar;
    avatarTransformOnMap = me->transform();
}

void PlayerAvatarMapLocation::UpdatePlayerAvatar() {
    MapAvatar* hud = avatarOnHud.Get();
    if (!hud || !retriever) return;
    hud->CloudUser = retriever->GetCachedMe();
    hud->UpdatePortrait();
}

void PlayerAvatarMapLocation::Update() {
    engine::Transform* real = avatarTransformOnMap.Get();
    OmbrelUI::UIScrollablePanel* panel = scrollPanel.Get();
    if (real && panel && avatarOnHud) {
        // heightOfAvatar is applied both down and up from the avatar's origin, in its own space,
        // and the two points are then brought into the panel's space.
        const engine::Vector3 lower = panel->transform()->InverseTransformPoint(real->TransformPoint({0, -heightOfAvatar, 0}));
        const engine::Vector3 upper = panel->transform()->InverseTransformPoint(real->TransformPoint({0, heightOfAvatar, 0}));
        const float h = panel->Size().y;
        // The panel is taken to span -h/2 to h/2. With h = 1000 and both margins 100, the copy is
        // wanted once the lower point is above 400 or the upper one below -400.
        const bool wanted = lower.y > h / 2 - topMargin || upper.y < bottomMargin - h / 2;
        SetVisible(wanted);
        // Once in, the copy follows its target each frame, in case the target moves.
        if (isAnimatedIn && animateInTarget) {
            engine::Transform* hud = avatarOnHud->transform();
            const engine::Vector3 target = animateInTarget->position();
            hud->SetPosition({target.x, target.y, hud->position().z});
        }
    }
    // Stepped after the pinning above: isAnimatedIn stays set while the copy moves out, so Move
    // has to write its position last.
    StepFiber(animationFiber);
    StepFiber(focusFiber);
}

void PlayerAvatarMapLocation::StepFiber(Fibers::Fiber& fiber) {
    if (!fiber.IsTerminated()) fiber.Step();
}

// Acts on a change, not each frame. The wish is recorded even during a focus scroll, but the
// running MoveSideways is then left alone.
void PlayerAvatarMapLocation::SetVisible(bool visible) {
    if (visible == isVisible) return;
    isVisible = visible;
    if (!focusFiber.IsTerminated()) return;
    animationFiber.Terminate();
    animationFiber.Start(visible ? MoveIn() : MoveOut());
}

// Reads the target anew each step, as it may move with the scrolling map; if it is gone, the copy
// heads for its starting point. The curve is read at a 0 to 1 fraction of the duration, and a
// duration of zero ends the move in its first step after the yield.
Fibers::Coroutine PlayerAvatarMapLocation::Move(engine::Vector3 from, engine::Ref<engine::Transform> to) {
    const float duration = movementDuration;
    for (float t = 0.0f;;) {
        co_yield nullptr;
        t += engine::Time::deltaTime();
        MapAvatar* hud = avatarOnHud.Get();
        if (!hud) co_return;
        const engine::Vector3 target = to ? to->position() : from;
        const float a = engine::Mathf::Clamp01(movementCurve.Evaluate(duration > 0 && t < duration - kTimeSlack ? t / duration : 1.0f));
        engine::Transform* ht = hud->transform();
        ht->SetPosition({from.x + (target.x - from.x) * a, from.y + (target.y - from.y) * a, ht->position().z});
        if (t >= duration - kTimeSlack) co_return;
    }
}

Fibers::Coroutine PlayerAvatarMapLocation::MoveIn() {
    MapAvatar* hud = avatarOnHud.Get();
    if (!hud || !avatarTransformOnMap) co_return;
    hud->gameObject()->SetActive(true);
    hud->SetFrameFromSide(MapAvatar::BackgroundSide::None);
    hud->SetPivotPositionFromSide(MapAvatar::BackgroundSide::None);
    co_yield Move(avatarTransformOnMap->position(), animateInTarget);
    isAnimatedIn = true;
}

// Goes back to the avatar on the map, with the frame side that avatar has there, and hides the
// copy on arrival. The flag is cleared after the move, as Update would otherwise have no reason to
// hold the copy until it starts.
Fibers::Coroutine PlayerAvatarMapLocation::MoveOut() {
    MapAvatar* hud = avatarOnHud.Get();
    if (!hud || !avatarTransformOnMap) co_return;
    hud->gameObject()->SetActive(true);
    const auto side = hud->GetSideFromLocalPosition(avatarTransformOnMap->localPosition());
    hud->SetFrameFromSide(side);
    hud->SetPivotPositionFromSide(side);
    const engine::Vector3 from = animateInTarget ? animateInTarget->position() : hud->transform()->position();
    co_yield Move(from, avatarTransformOnMap);
    isAnimatedIn = false;
    if (avatarOnHud) avatarOnHud->gameObject()->SetActive(false);
}

// The exit used after a click: the copy leaves towards animateOutTarget, not towards the map
// avatar, which is moving with the scroll.
Fibers::Coroutine PlayerAvatarMapLocation::MoveSideways() {
    MapAvatar* hud = avatarOnHud.Get();
    if (!hud) co_return;
    hud->gameObject()->SetActive(true);
    co_yield Move(hud->transform()->position(), animateOutTarget);
    if (avatarOnHud) avatarOnHud->gameObject()->SetActive(false);
    isAnimatedIn = false;
}

void PlayerAvatarMapLocation::AvatarClicked(const OmbrelUI::UIEvent&) {
    // A click during a running focus scroll is ignored, so input is not disabled a second time.
    if (!focusFiber.IsTerminated() || !avatarTransformOnMap || !scrollPanel) return;
    animationFiber.Terminate();
    animationFiber.Start(MoveSideways());
    // The scroll offset is the negated local y: an avatar at y = -800 is reached at offset 800.
    focusFiber.Start(FocusScroll(scrollPanel->actualScrollOffset().y, -avatarTransformOnMap->localPosition().y));
}

Fibers::Coroutine PlayerAvatarMapLocation::FocusScroll(float from, float to) {
    OmbrelUI::UICamera::DisableInput();
    // Registered straight after the input is disabled, so that ending the fiber early, as
    // OnDisable does, still gives the input back.
    co_yield Fibers::Fiber::OnExit([] { OmbrelUI::UICamera::EnableInput(); });
    scrollStarted_.Invoke(std::fabs(from - to));
    for (float t = 0.0f;;) {
        co_yield nullptr;
        t += engine::Time::deltaTime();
        OmbrelUI::UIScrollablePanel* panel = scrollPanel.Get();
        if (!panel) co_return;
        const float a = engine::Mathf::Clamp01(movementCurve.Evaluate(t < kFocusSeconds - kTimeSlack ? t / kFocusSeconds : 1.0f));
        // From 200 to 800, a = 0.5 gives an offset of 500; scrollStarted_ was told the distance,
        // 600.
        panel->SetScroll({0, from + a * (to - from)});
        if (t >= kFocusSeconds - kTimeSlack) break;
    }
    // Reached when the scroll runs to its end; a vanished panel or a terminated fiber skips this
    // event.
    scrollEnded_.Invoke();
}

void PlayerAvatarMapLocation::OnDisable() {
    animationFiber.Terminate();
    focusFiber.Terminate();
}

void PlayerAvatarMapLocation::OnDestroy() { DeattachAvatarChangedEvent(); }

void FlashAtCurrentLevel::DescribeFields(engine::ComponentRegistry& registry, std::string_view className) {
    registry.RegisterField(className, "growth", &FlashAtCurrentLevel::growth);
    registry.RegisterField(className, "duration", &FlashAtCurrentLevel::duration);
}

void FlashAtCurrentLevel::OnEnable() { anim.Start(Flash()); }

void FlashAtCurrentLevel::OnDisable() { anim.Terminate(); }

void FlashAtCurrentLevel::Update() {
    if (!anim.IsTerminated()) anim.Step();
}

// Repeats until disabled, scaling from 1 to 1 + growth while alpha falls from 1 to 0. With growth
// 0.5, halfway through gives scale 1.25 and alpha 0.5.
Fibers::Coroutine FlashAtCurrentLevel::Flash() {
    auto* sprite = gameObject()->GetComponent<OmbrelUI::UISprite>();
    if (!sprite) co_return;
    for (;;) {
        for (float elapsed = 0.0f; elapsed < duration; elapsed += engine::Time::deltaTime()) {
            const float t = duration > 0 ? std::min(1.0f, elapsed / duration) : 1.0f;
            transform()->SetLocalScale(engine::Vector3::one() * (1.0f + growth * t));
            sprite->SetAlpha(1.0f - t);
            co_yield nullptr;
        }
        // With no positive duration the inner loop never yields, so this yield keeps the outer
        // loop from spinning forever within one step.
        if (duration <= 0) co_yield nullptr;
    }
}

}  // namespace VantrelModules::PuzzleGame::MapStreaming
