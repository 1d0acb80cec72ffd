/*
 * Switches between two button objects, at once in one direction and through a timed fiber in the
 * other. The fiber turns UI input off, waits, shrinks the variant into place, hides the normal
 * button and ends with a camera shake.
 */
#include "game/flow/start/ScheduledBoosterButtonSwitcher.h"

#include "engine/device/Time.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "ui/toolkit/elements/camera/UICamera.h"
#include "ui/toolkit/elements/animators/CameraShaker.h"

#include <algorithm>

namespace VantrelModules::PuzzleCore::LevelPlaying {

void ScheduledBoosterButtonSwitcher::Describe(engine::ComponentRegistry& registry) {
    registry.Describe<ScheduledBoosterButtonSwitcher>();
}

void ScheduledBoosterButtonSwitcher::ShowScheduledBooster(bool willShow) {
    if (!willShow) {
        // The fiber ends first; a show still running could hide the normal button again after the
        // lines below.
        showFiber.Terminate();
        if (engine::GameObject* normal = normalButtonPivot.Get()) normal->SetActive(true);
        if (engine::GameObject* lab = labButtonPivot.Get()) lab->SetActive(false);
        return;
    }
    showFiber.Start(Show(normalButtonPivot, labButtonPivot));
}

Fibers::Coroutine ScheduledBoosterButtonSwitcher::Show(engine::Ref<engine::GameObject> normal, engine::Ref<engine::GameObject> lab) {
    Fibers::OnExitHandler restoreInput = [] { OmbrelUI::UICamera::EnableInput(); };
    // Registered before input is disabled, so ending the fiber at a later yield still restores
    // input.
    co_yield Fibers::Fiber::OnExit(std::move(restoreInput));
    OmbrelUI::UICamera::DisableInput();
    if (lab) lab->SetActive(false);
    co_yield Fibers::Fiber::Wait(kDelay);
    if (lab) {
        lab->SetActive(true);
        for (float t = 0.0f;; t += engine::Time::deltaTime()) {
            const float k = std::min(t / kDropDuration, 1.0f);
            // Falls linearly from 8 to 1: at t = 0.1, k is 0.5 and the scale 4.5. Clamping k makes
            // the last step land on exactly 1.
            const float s = kDropScale + (1.0f - kDropScale) * k;
            if (lab) lab->transform()->SetLocalScale({s, s, s});
            if (k >= 1.0f || !lab) break;
            co_yield nullptr;
        }
    }
    if (normal) normal->SetActive(false);
    co_yield OmbrelUI::CameraShaker::ShakeDecreasing(kShakeDuration, kShakeAmount, kShakeTremor, 0.0f, false);
}

}  // namespace VantrelModules::PuzzleCore::LevelPlaying
