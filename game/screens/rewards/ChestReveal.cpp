/*
 * Runs a chest's opening, and the one-time claim that can wrap such an opening. Start builds a
 * fiber around Run, Update steps it each frame, and the closeWhenDone flag carries the result from
 * the finished run to Update, which closes the view. Reset has to come before each showing, since
 * claimed otherwise keeps Start from running again.
 */
#include "game/screens/rewards/ChestReveal.h"

#include "core/fibers/FiberHelper.h"
#include "engine/scene/GameObject.h"
#include "game/presentation/effects/SkeletonAnimation.h"
#include "game/presentation/effects/SpineExtensions.h"
#include "game/screens/rewards/SagaRewardGrid.h"
#include "ui/toolkit/elements/camera/UICamera.h"
#include "ui/toolkit/views/UIView.h"

#include <any>

namespace rewards {

Fibers::Coroutine OpenChestAndRevealGrid(engine::Ref<effects::SkeletonAnimation> chest, engine::Ref<SagaRewardGrid> grid, float openSeconds) {
    if (effects::SkeletonAnimation* skeleton = chest.Get()) effects::SpineExtensions::PlayAnimation(*skeleton, 0, "open", false, false);
    co_yield Fibers::FiberHelper::Wait(openSeconds);
    // The handle is read again because the chest may have been destroyed during the wait.
    if (effects::SkeletonAnimation* skeleton = chest.Get()) effects::SpineExtensions::AddAnimationInQueue(*skeleton, 0, "open cycle", true, 0.0f, false);
    SagaRewardGrid* shown = grid.Get();
    if (!shown) co_return;
    shown->gameObject()->SetActive(true);
    co_yield shown->Animate(false, true);
}

void ChestClaim::Reset(engine::GameObject* claimButton, engine::GameObject* disabledClaimButton) {
    fiber.Terminate();
    button = claimButton;
    disabledButton = disabledClaimButton;
    claimed = false;
    closeWhenDone = false;
    ShowButton(true);
}

void ChestClaim::ShowButton(bool enabled) {
    if (engine::GameObject* shown = button.Get()) shown->SetActive(enabled);
    if (engine::GameObject* twin = disabledButton.Get()) twin->SetActive(!enabled);
}

void ChestClaim::Start(std::function<Fibers::Coroutine()> opening) {
    if (claimed) return;
    claimed = true;
    ++runs;
    fiber.Start(Run(std::move(opening)));
    // Stepping here turns input off before Start returns, so no second tap slips in before the
    // next Update.
    fiber.Step();
}

Fibers::Coroutine ChestClaim::Run(std::function<Fibers::Coroutine()> opening) {
    OmbrelUI::UICamera::DisableInput();
    Fibers::OnExitHandler giveInputBack = [] { OmbrelUI::UICamera::EnableInput(); };
    // Registered before the opening is run, so ending the fiber midway still restores input.
    co_yield Fibers::OnExit(std::move(giveInputBack));
    ShowButton(false);
    // A view without an opening closes at once.
    if (Fibers::Coroutine step = opening ? opening() : Fibers::Coroutine(); step) co_yield std::move(step);
    closeWhenDone = true;
}

void ChestClaim::Update(OmbrelUI::UIView& view) {
    if (!fiber.IsTerminated()) fiber.Step();
    // A run cut short by Stop never sets closeWhenDone, so it does not close the view.
    if (closeWhenDone && fiber.IsTerminated() && !view.IsClosing()) {
        closeWhenDone = false;
        view.Close(std::any(1));
    }
}

}  // namespace rewards
