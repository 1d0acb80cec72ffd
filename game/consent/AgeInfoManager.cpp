/*
 * Decides from the game's config and the device's country whether the player must pass a consent
 * or age popup, shows it and records the answer. The country questions rest on
 * GetCountryConsentRequirement, ShouldShowPopup combines them with the config switch and the
 * stored consent, and Run is the coroutine that shows the view, waits and judges its result. Build
 * makes the one manager that the repository, the consent registry and the system share.
 */
#include "game/consent/AgeInfoManager.h"

#include <stdexcept>

#include "core/bootstrap/ManagerRepository.h"
#include "core/reflection/ClassBuilder.h"
#include "engine/rendering/Camera.h"
#include "engine/scene/GameObject.h"
#include "game/consent/AgeInfoViews.h"
#include "services/analytics/events/IAnalytics.h"
#include "services/device/info/SystemInfoHelper.h"
#include "ui/toolkit/elements/camera/UICamera.h"
#include "ui/toolkit/views/IUIViewManager.h"
#include "ui/toolkit/views/UIViewState.h"

namespace VantrelModules::AgeInfo {

AgeInfoManager::AgeInfoManager(std::shared_ptr<IDataProvider> provider_, std::shared_ptr<OmbrelUI::IUIViewManager> uiViewManager_,
                               std::shared_ptr<Analytics::IAnalytics> analytics_)
    : provider(std::move(provider_)), uiViewManager(std::move(uiViewManager_)), analytics(std::move(analytics_)) {
    if (!provider) throw std::invalid_argument("AgeInfoManager needs the game's data provider");
}

std::optional<CountryConsentRequirement> AgeInfoManager::GetCountryConsentRequirement() {
    const std::shared_ptr<AgeInfoConfig> config = provider->Config();
    // The namespace picks the free function, as the bare name would find this member. The local
    // shared pointer keeps the config alive during the call.
    return AgeInfo::GetCountryConsentRequirement(config.get(), SystemInfoHelperModule::SystemInfoHelper::GetLocaleCountryCode());
}

bool AgeInfoManager::DoesCountryRequireConsent() { return GetCountryConsentRequirement().has_value(); }

bool AgeInfoManager::DoesCountryRequireAgeInput() {
    const auto entry = GetCountryConsentRequirement();
    return entry && entry->RequireAge;
}

std::int32_t AgeInfoManager::GetAgeThreshold() {
    const auto entry = GetCountryConsentRequirement();
    // A threshold in an entry that does not ask for an age has no effect: the answer is then 0.
    return entry && entry->RequireAge ? entry->AgeThreshold : 0;
}

bool AgeInfoManager::ShouldShowPopup() {
    const std::shared_ptr<AgeInfoConfig> config = provider->Config();
    return config && config->IsActive && !UserHasConsented() && DoesCountryRequireConsent();
}

Fibers::Coroutine AgeInfoManager::TryShowPopup() {
    // The routine holds the manager: it may outlive every other owner while the view is open.
    return Run(shared_from_this());
}

Fibers::Coroutine AgeInfoManager::Run(std::shared_ptr<AgeInfoManager> self) {
    if (!self->ShouldShowPopup() || !self->uiViewManager) co_return;
    // Read once, so that the view shown, the fallback name and the choice to check the age agree
    // even if the config changes during the wait.
    const bool requireAge = self->DoesCountryRequireAgeInput();
    OmbrelUI::ViewParameters parameters{std::any(self->provider)};
    // Both branches are cast to the base state, since the conditional needs one common type.
    std::shared_ptr<OmbrelUI::UIViewState> state =
        requireAge ? std::static_pointer_cast<OmbrelUI::UIViewState>(self->uiViewManager->ShowView<AgeInfoView>(parameters))
                   : std::static_pointer_cast<OmbrelUI::UIViewState>(self->uiViewManager->ShowView<UserConsentView>(parameters));
    if (!state) co_return;
    self->onConsentViewShown.Invoke();

    auto* view = dynamic_cast<UserConsentView*>(state->View());
    // Copied before the wait, because the event that carries it is logged after the view has
    // closed.
    const std::string viewName = view ? view->GetViewName() : std::string(requireAge ? "AgeInfoView" : "UserConsentView");
    // The view's camera clears to its background colour while the gate shows, so nothing of the
    // scenes below shows through; its own mode comes back when the view closes, or that camera
    // would keep hiding what the cameras below it draw for every later view on its layer.
    engine::Ref<engine::Camera> camera;
    engine::CameraClearFlags previousClearFlags = engine::CameraClearFlags::Depth;
    if (view && view->gameObject())
        if (OmbrelUI::UICamera* uiCamera = self->uiViewManager->FindCameraFromObjectLayer(view->gameObject()->layer()))
            camera = uiCamera->cachedCamera();
    if (camera) {
        previousClearFlags = camera->clearFlags;
        camera->clearFlags = engine::CameraClearFlags::SolidColor;
    }
    {
        Fibers::Coroutine wait = state->WaitForClose();
        co_yield std::move(wait);
    }
    if (camera) camera->clearFlags = previousClearFlags;

    // A close without an integer result counts as 0. With a threshold of 16, results 0 and 15 end
    // an age check here, with no consent stored, no event and no onConsentViewClosed; 16 goes on.
    const std::int32_t result = state->ResultOr<std::int32_t>(0);
    if (requireAge && result < self->GetAgeThreshold()) co_return;
    self->SetUserHasConsented(true);
    if (self->analytics) {
        UserConsentEvent event(viewName);
        self->analytics->LogEvent(event);
    }
    self->onConsentViewClosed.Invoke();
}

std::shared_ptr<Foundation::ISystem> AgeInfoManagerSystemBuilder::Build() {
    // The constructor throws on a missing provider, so in that case nothing gets registered.
    auto manager = std::make_shared<AgeInfoManager>(dataProvider, uIViewManager, analytics);
    if (playerConsentRegistry) playerConsentRegistry->AddConsent(std::make_shared<AgeInfoPlayerConsent>(manager));
    Foundation::ManagerRepository::Register(manager, core::reflection::TypeOf<AgeInfoManager>());
    auto system = std::make_shared<AgeInfoManagerSystem>();
    system->ageInfoManager = manager;
    return system;
}

void AgeInfoManagerSystemBuilder::Describe(core::reflection::Registry& registry) {
    // The types follow the builder's constructor, whose order differs from the manager's, where
    // the provider comes first.
    Foundation::RegisterSystemBuilder<AgeInfoManagerSystemBuilder>(registry)
        .Constructor<std::shared_ptr<OmbrelUI::IUIViewManager>, std::shared_ptr<Analytics::IAnalytics>, std::shared_ptr<IDataProvider>,
                     std::shared_ptr<PlayerConsent::IPlayerConsentRegistry>>();
}

void RegisterGameConsentTypes(core::reflection::Registry& registry) {
    // Listed without a constructor, since Build is what makes the manager.
    registry.Class<AgeInfoManager>().Implements<IAgeInfoManager>();
    registry.Class<AgeInfoManagerSystem>().Implements<Foundation::ISystem>().Field("ageInfoManager", &AgeInfoManagerSystem::ageInfoManager);
    AgeInfoManagerSystemBuilder::Describe(registry);
}

}  // namespace VantrelModules::AgeInfo
