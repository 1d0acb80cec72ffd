#include "game/screens/rewards/InventoryLabel.h"

#include "engine/scene/ComponentRegistry.h"
#include "game/screens/rewards/VisualInventory.h"
#include "services/localisation/L.h"
#include "ui/toolkit/text/labels/UILabel.h"

#include <cstdint>
#include <string>

namespace rewards {

void InventoryLabel::DescribeFields(engine::ComponentRegistry& registry, std::string_view className) {
    registry.RegisterField(className, "inventoryType", &InventoryLabel::inventoryType);
}

void InventoryLabel::StartListen(IVisualInventory& inventory) {
    visualInventory = &inventory;
    changed = inventory.VisualInventoryChanged().Subscribe([this](const economy::InventoryItem& item) {
        // "" is a change of every item.
        if (item.empty() || item == inventoryType) UpdateLabel();
    });
    UpdateLabel();
}

void InventoryLabel::StopListen() {
    changed = {};
    visualInventory = nullptr;
}

void InventoryLabel::UpdateLabel() {
    if (visualInventory) SetAmount(visualInventory->GetVisualAmount(inventoryType));
}

void InventoryLabel::SetAmount(int amount) {
    using VantrelModules::Localization::L;
    const std::int32_t shownAmount = amount - baseValue;
    // Without a localisation runtime (nothing composed it yet) the plain decimal, as other texts
    // show untranslated then, rather than a throw from every counter.
    if (label) label->SetText(L::HasRuntime() ? L::FormatNumber(shownAmount) : std::to_string(shownAmount));
    if (AmountChanged) AmountChanged();
}

void InventoryLabel::SetBaseValueToCurrent() {
    if (!visualInventory) return;
    baseValue = visualInventory->GetVisualAmount(inventoryType);
    UpdateLabel();
}

}  // namespace rewards
