/*
 * Builds the side map button that shows the drops held over the number the prize takes, and keeps
 * that text current while the button is enabled. The provider creates the scene objects and hands
 * over the manager while the button is still inactive, so waking finds it already set. Enabling
 * writes the label and subscribes to inventory changes; disabling drops that subscription. A tap
 * runs the callback if one is set and otherwise opens the info view through the on-screen helper.
 */
#include "game/sidefeatures/bonusdrop/BonusDropMapButton.h"

#include "core/bootstrap/ManagerRepository.h"
#include "engine/scene/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "game/sidefeatures/bonusdrop/BonusDropManager.h"
#include "game/sidefeatures/bonusdrop/BonusDropViews.h"
#include "game/screens/widgets/views/TemplateParts.h"
#include "services/economy/ports/IInventoryManager.h"
#include "ui/toolkit/text/labels/UILabel.h"

namespace VantrelModules::BonusDrop {

void BonusDropMapButton::Awake() {
    if (!manager) manager = Foundation::ManagerRepository::TryGet<BonusDropManager>();
    widgets::template_parts::FillIn(label, widgets::template_parts::ChildComponent<OmbrelUI::UILabel>(*this, "Label"));
    clicked_ = Clicked().Subscribe([this] {
        if (openInfoView)
            openInfoView();
        else
            BonusDropViewsOnScreen::OpenInfoView();
    });
}

// Repeats the lookup because the repository may have held no manager when Awake ran. If there is
// still none, the button neither labels itself nor listens.
void BonusDropMapButton::OnEnable() {
    SideMapButton::OnEnable();
    if (!manager) manager = Foundation::ManagerRepository::TryGet<BonusDropManager>();
    if (!manager) return;
    UpdateLabel();
    inventoryChanged_ = manager->Inventory().InventoryChanged().Subscribe([this](const economy::ItemChangeInfo* change) {
        // A null change or a change to another item leaves the text alone.
        if (change && change->Item == economy::InventoryItem(kBonusDropItem)) UpdateLabel();
    });
}

// The subscription goes first, so no inventory change rewrites the label once the base class has
// begun disabling.
void BonusDropMapButton::OnDisable() {
    inventoryChanged_.Unsubscribe();
    SideMapButton::OnDisable();
}

namespace {

// The button's scene object owns it; the area asks the controller.
class BonusDropMapButtonController final : public SideMapButtons::ISideMapButtonController {
public:
    // The pointer is used unchecked, so the controller must not be asked anything after the
    // button's object is destroyed.
    explicit BonusDropMapButtonController(BonusDropMapButton* button) : button_(button) {}
    bool VisibilityChecker(const std::any& data) override { return button_->VisibilityChecker(data); }
    SideMapButtons::ISideMapButton* GetSideMapButtonInstance() override { return button_; }

private:
    BonusDropMapButton* button_;
};

}  // namespace

std::vector<std::shared_ptr<SideMapButtons::ISideMapButtonController>> BonusDropMapButtonProvider::CreateButtonControllers() {
    engine::GameObject* object = engine::Engine::Current().CreateGameObject(std::string(BonusDropMapButton::ClassName));
    // Filled before the button wakes, so it labels itself from the start.
    object->SetActive(false);
    // The child's name has to stay "Label", since Awake finds it by that name.
    engine::GameObject* label = engine::Engine::Current().CreateGameObject("Label");
    label->transform()->SetParent(object->transform(), false);
    label->AddComponent<OmbrelUI::UILabel>();
    auto* button = object->AddComponent<BonusDropMapButton>();
    button->manager = manager_;
    object->SetActive(true);
    return {std::make_shared<BonusDropMapButtonController>(button)};
}

// Without a manager the button stays hidden; the area's data plays no part.
bool BonusDropMapButton::VisibilityChecker(const std::any&) { return manager && manager->ArePresentsEnabled(); }

// Three drops held out of ten needed give "3/10"; without a manager the text is empty.
std::string BonusDropMapButton::LabelText() const {
    if (!manager) return {};
    return std::to_string(manager->DropsCollected()) + "/" + std::to_string(manager->DropsRequiredForPrize());
}

void BonusDropMapButton::UpdateLabel() { widgets::template_parts::SetText(label, LabelText()); }

}  // namespace VantrelModules::BonusDrop
