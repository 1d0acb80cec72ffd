// The personalised-ads button on the settings screen: shown once the consent form has been shown
// before; pressing it ends a running form flow and starts a new one.
#pragma once

#include <memory>
#include <string_view>

#include "core/fibers/Fiber.h"
#include "engine/scene/Object.h"
#include "game/screens/widgets/lifecycle/LifecycleBroadcasting.h"

namespace engine {
class GameObject;
}
namespace VantrelModules::IronsourceMediation {
class IPersonalizedAdsFormController;
}

namespace Fablewick::IronsourceMediation {

class SettingsViewPersonalizedAds final : public widgets::LifecycleBroadcaster {
public:
    static constexpr std::string_view ClassName = "SettingsViewPersonalizedAds";
    static constexpr const char* kButtonName = "PersonalizedAdsButton";

    // The button's object; unset, the child named kButtonName.
    engine::Ref<engine::GameObject> button;
    // The layout that holds the button; placed in the template, not read here.
    engine::Ref<engine::GameObject> advancedFlowLayout;

    void Initialize(std::shared_ptr<VantrelModules::IronsourceMediation::IPersonalizedAdsFormController> controller);
    // The button's target.
    void PersonalizedAdsClicked();
    bool IsFormFlowRunning() const { return !consentFormFiber.IsTerminated(); }

protected:
    void OnDestroy() override;

private:
    engine::GameObject* Button();

    std::shared_ptr<VantrelModules::IronsourceMediation::IPersonalizedAdsFormController> personalizedAdsFormController;
    Fibers::Fiber consentFormFiber{Fibers::FiberBucket::Update};
};

// Initialises each settings entry as it is enabled.
class SettingsViewPersonalizedAdsController final : public widgets::ComponentLifecycleHandler<SettingsViewPersonalizedAds> {
public:
    explicit SettingsViewPersonalizedAdsController(
        std::shared_ptr<VantrelModules::IronsourceMediation::IPersonalizedAdsFormController> controller)
        : ComponentLifecycleHandler(widgets::InitializationTiming::EnableDisable), controller(std::move(controller)) {}

protected:
    void InitializeComponent(SettingsViewPersonalizedAds* component) override { component->Initialize(controller); }
    void TeardownComponent(SettingsViewPersonalizedAds*) override {}

private:
    std::shared_ptr<VantrelModules::IronsourceMediation::IPersonalizedAdsFormController> controller;
};

}  // namespace Fablewick::IronsourceMediation
