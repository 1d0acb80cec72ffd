#include "game/sidefeatures/bonusdrop/BonusDropMapButton.h"

#include "core/bootstrap/ManagerRepository.h"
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

void BonusDropMapButton::OnEnable() {
    SideMapButton::OnEnable();
    if (!manager) manager = Foundation::ManagerRepository::TryGet<BonusDropManager>();
    if (!manager) return;
    UpdateLabel();
    inventoryChanged_ = manager->Inventory().InventoryChanged().Subscribe([this](const economy::ItemChangeInfo* change) {
        if (change && change->Item == economy::InventoryItem(kBonusDropItem)) UpdateLabel();
    });
}

void BonusDropMapButton::OnDisable() {
    inventoryChanged_.Unsubscribe();
    SideMapButton::OnDisable();
}

bool BonusDropMapButton::VisibilityChecker(const std::any&) { return manager && manager->ArePresentsEnabled(); }

std::string BonusDropMapButton::LabelText() const {
    if (!manager) return {};
    return std::to_string(manager->DropsCollected()) + "/" + std::to_string(manager->DropsRequiredForPrize());
}

void BonusDropMapButton::UpdateLabel() { widgets::template_parts::SetText(label, LabelText()); }

}  // namespace VantrelModules::BonusDrop
