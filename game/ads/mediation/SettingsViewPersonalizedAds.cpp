/*
 * Shows or hides the personalised-ads button when the controller is handed in, and on a press runs
 * the consent form on a fiber owned by the component.
 */
#include "game/ads/mediation/SettingsViewPersonalizedAds.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "services/ads/mediation/PersonalizedAdsFormController.h"

namespace Fablewick::IronsourceMediation {

engine::GameObject* SettingsViewPersonalizedAds::Button() {
    // A found child is cached; a failed search leaves the reference unset, so the next call looks
    // again.
    if (!button) {
        if (engine::Transform* child = gameObject()->transform()->Find(kButtonName)) button = child->gameObject();
    }
    return button.Get();
}

void SettingsViewPersonalizedAds::Initialize(std::shared_ptr<VantrelModules::IronsourceMediation::IPersonalizedAdsFormController> controller) {
    personalizedAdsFormController = std::move(controller);
    // A null controller hides the button, as does a form never shown before.
    if (engine::GameObject* shown = Button()) shown->SetActive(personalizedAdsFormController && personalizedAdsFormController->HasShownFormBefore());
}

void SettingsViewPersonalizedAds::PersonalizedAdsClicked() {
    if (!personalizedAdsFormController) return;
    // Its exit handler ends the running flow; the refresh decides whether a form is needed.
    consentFormFiber.Terminate();
    consentFormFiber.Start(personalizedAdsFormController->ShowForm());
}

void SettingsViewPersonalizedAds::OnDestroy() {
    // Ends the flow before the base class tears down, so no form coroutine outlives the component.
    consentFormFiber.Terminate();
    LifecycleBroadcaster::OnDestroy();
}

}  // namespace Fablewick::IronsourceMediation
