// The reward tooltip's content and box size.
#include "game/screens/widgets/frames/RewardTooltip.h"

#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "game/screens/widgets/frames/IInventoryDisplayHelper.h"
#include "ui/toolkit/elements/UIElement.h"
#include "ui/toolkit/elements/UILayout.h"
#include "ui/toolkit/text/UISprite.h"
#include "ui/toolkit/text/labels/UILabel.h"

namespace widgets {

// Fills the tooltip with either a row of reward items or a single name, then fits the box to that
// content. Both Initialize forms set the flag that ReadyToShow reports, which lets the inherited
// Show open the tooltip, and both clear the old items first. The item form builds its entries from
// a template and asks the display helper for icon and quantity. Either form can be called again to
// replace the content.
void RewardTooltip::DescribeFields(engine::ComponentRegistry& registry, std::string_view className) {
    HideableTooltip::DescribeFields(registry, className);
    registry.RegisterField(className, "rewardItemPrefab", &RewardTooltip::rewardItemPrefab);
    registry.RegisterField(className, "controlBoxSize", &RewardTooltip::controlBoxSize);
    registry.RegisterField(className, "tooltipWidthPerItem", &RewardTooltip::tooltipWidthPerItem);
    registry.RegisterField(className, "tooltipWidthBase", &RewardTooltip::tooltipWidthBase);
    registry.RegisterField(className, "controlXposition", &RewardTooltip::controlXposition);
}

void RewardTooltip::ClearLayout() {
    if (!rewardLayout) return;
    engine::Engine* engine = engine::Engine::TryCurrent();
    engine::Transform* root = rewardLayout->transform();
    // Taken out at once: a destroyed child stays until the frame ends, and the layout that
    // follows must not count it.
    while (root->childCount() > 0) {
        engine::GameObject* child = root->GetChild(0)->gameObject();
        // Detaching is also what ends the loop: it lowers childCount, so GetChild(0) yields the
        // next child on each pass.
        child->transform()->SetParent(nullptr, false);
        child->SetActive(false);
        if (engine) engine->Destroy(child);
    }
}

// Changes the width of the layout's element and of the box sprite together, keeping each one's own
// height; either may be missing.
void RewardTooltip::SetWidth(float width) {
    if (rewardLayout)
        if (OmbrelUI::UIElement* element = OmbrelUI::UIElementExtensions::GetElement(rewardLayout.Get()))
            element->SetSize({width, element->Size().y});
    if (boxSprite) boxSprite->SetSize({width, boxSprite->Size().y});
}

void RewardTooltip::Initialize(IInventoryDisplayHelper& inventoryDisplayHelper, const std::vector<economy::ItemAmount>& itemAmounts) {
    initialized = true;
    ClearLayout();
    // The name label belongs to the other form and may still be showing from an earlier call.
    if (tooltipLabel) tooltipLabel->gameObject()->SetActive(false);
    engine::Engine* engine = engine::Engine::TryCurrent();
    if (rewardLayout && engine && !rewardItemPrefab.empty()) {
        for (const economy::ItemAmount& itemAmount : itemAmounts) {
            engine::GameObject* item = engine->Instantiate(rewardItemPrefab, rewardLayout->transform(), false);
            if (!item) continue;
            // Puts the new item and its children on the tooltip's own layer instead of the one the
            // template was saved with.
            item->SetLayerRecursively(gameObject()->layer());
            if (auto* icon = item->GetComponentInChildren<OmbrelUI::UISprite>(true))
                inventoryDisplayHelper.SetSpriteForItem(*icon, itemAmount.ItemId);
            if (auto* label = item->GetComponentInChildren<OmbrelUI::UILabel>(true))
                label->SetText(inventoryDisplayHelper.GetFormattedQuantity(itemAmount));
        }
    }
    // Runs after the loop so that it arranges all the new children at once, and also for an empty
    // list.
    if (rewardLayout) rewardLayout->Layout();
    if (controlBoxSize) {
        // With the default sizes, three items give 5 + 50 × 3 = 155, and controlXposition then
        // puts the box at x = -77.5 - 10 = -87.5.
        const float width = tooltipWidthBase + tooltipWidthPerItem * static_cast<float>(itemAmounts.size());
        SetWidth(width);
        if (controlXposition && boxSprite) {
            const engine::Vector3 p = boxSprite->transform()->localPosition();
            boxSprite->transform()->SetLocalPosition({width * -0.5f - 10.0f, 0.0f, p.z});
        }
    }
    HideInstantly();
}

void RewardTooltip::Initialize(const std::string& itemName) {
    initialized = true;
    ClearLayout();
    if (!tooltipLabel) return;
    tooltipLabel->gameObject()->SetActive(true);
    // The text must be set before the size is read, since the width follows from the label: a
    // label 120 wide gives a box of 125 by default. This form does not consult controlBoxSize.
    tooltipLabel->SetText(itemName);
    SetWidth(tooltipLabel->Size().x + tooltipWidthBase);
}

}  // namespace widgets
