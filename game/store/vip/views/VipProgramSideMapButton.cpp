/*
 * Puts the button on the map and decides when it shows, when its badge shows and what a tap does.
 * The provider makes a button and wraps it in a controller, through which the side buttons area
 * asks for visibility and for the button itself. The button stores no VIP state: each check
 * fetches the manager from VipViewServices and asks it again, so a purchase, a claim or a new day
 * shows up without any notification.
 */
#include "game/store/vip/views/VipProgramSideMapButton.h"

#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "game/screens/widgets/views/TemplateParts.h"
#include "game/store/vip/views/VipViews.h"
#include "ui/toolkit/views/UIViewManager.h"

namespace Fablewick::Vip {

namespace {

// The area asks the button itself.
class ButtonController final : public VantrelModules::SideMapButtons::ISideMapButtonController {
public:
    explicit ButtonController(VipProgramSideMapButton* button) : button(button) {}
    // An empty reference counts as hidden, so the button is not asked when there is none.
    bool VisibilityChecker(const std::any& data) override { return button && button->VisibilityChecker(data); }
    VantrelModules::SideMapButtons::ISideMapButton* GetSideMapButtonInstance() override { return button.Get(); }

private:
    engine::Ref<VipProgramSideMapButton> button;
};

VipProgramSideMapButton* MakeButton() {
    engine::Engine& engine = engine::Engine::Current();
    // The bare button below is built both when the template is not there and when instantiating it
    // gives no button component.
    if (engine.HasTemplate(VipProgramSideMapButton::kTemplate))
        if (auto* button = engine.Instantiate<VipProgramSideMapButton>(VipProgramSideMapButton::kTemplate)) return button;
    engine::GameObject* object = engine.CreateGameObject("VipProgramSideMapButton");
    engine::GameObject* badge = engine.CreateGameObject("Badge");
    // The badge is named and parented before the component is added, so that the lookup of "Badge"
    // in Awake can find it. The assignment further down sets the same object directly.
    badge->transform()->SetParent(object->transform(), false);
    auto* button = object->AddComponent<VipProgramSideMapButton>();
    button->badge = badge;
    return button;
}

}  // namespace

void VipProgramSideMapButton::Awake() { widgets::template_parts::FillIn(badge, widgets::template_parts::Child(*this, "Badge")); }

bool VipProgramSideMapButton::VisibilityChecker(const std::any&) { return IsEnabled(); }

// For a subscriber the program counts as in use anyway, so what the second check adds is that a
// configuration exists and that the player has reached its level.
bool VipProgramSideMapButton::IsEnabled() const {
    const std::shared_ptr<VipManager> manager = VipViewServices::Current().Manager();
    return manager && manager->UserIsVip() && manager->IsVipProgramUnlocked();
}

void VipProgramSideMapButton::Setup() {
    SideMapButton::Setup();
    // Listened to also while disabled: the program can unlock while the map shows, and a tap
    // checks again.
    if (!clicked.Connected()) clicked = Clicked().Subscribe([this] { ButtonClicked(); });
    RefreshBadge();
}

void VipProgramSideMapButton::RefreshBadge() {
    const std::shared_ptr<VipManager> manager = VipViewServices::Current().Manager();
    // Without a manager the badge is hidden, and a button without a badge is left as it is.
    if (engine::GameObject* shown = badge.Get()) shown->SetActive(manager && manager->IsBonusPending());
}

bool VipProgramSideMapButton::BadgeShown() const { return badge && badge->activeSelf(); }

void VipProgramSideMapButton::ButtonClicked() {
    // The subscription can have ended since the button was last checked, so the tap decides for
    // itself.
    if (!IsEnabled()) return;
    if (OmbrelUI::UIViewManager* manager = OmbrelUI::UIViewManager::Instance()) manager->ShowView<VipProgramSubscriberView>();
}

std::vector<std::shared_ptr<VantrelModules::SideMapButtons::ISideMapButtonController>> VipProgramSideMapButtonProvider::CreateButtonControllers() {
    VipProgramSideMapButton* button = MakeButton();
    // No button means an empty list, never a controller around null.
    if (!button) return {};
    return {std::make_shared<ButtonController>(button)};
}

void BuildVipProgramSideMapButton(VantrelModules::SideMapButtons::ISideMapButtonControllerProviderRegistry& registry) {
    registry.Register(std::make_shared<VipProgramSideMapButtonProvider>());
}

void RegisterVipSideMapButton(engine::ComponentRegistry& registry) {
    registry.Register<VipProgramSideMapButton>(std::string(VipProgramSideMapButton::ClassName));
}

}  // namespace Fablewick::Vip
