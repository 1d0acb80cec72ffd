// RewardTooltip: a hideable tooltip that lists a reward's items (icon and quantity each) or shows
// one item's name, and sizes its box to what it shows.
#pragma once

#include "game/screens/widgets/frames/HideableTooltip.h"
#include "services/economy/ports/IInventoryManager.h"

#include <string>
#include <string_view>
#include <vector>

namespace OmbrelUI {
class UILabel;
class UILayout;
class UISprite;
}  // namespace OmbrelUI

namespace widgets {

class IInventoryDisplayHelper;

// It opens only once one of the Initialize calls has given it its content.
class RewardTooltip : public HideableTooltip {
public:
    static constexpr std::string_view ClassName = "RewardTooltip";
    static void DescribeFields(engine::ComponentRegistry& registry, std::string_view className);

    // The label of the one-name form.
    engine::Ref<OmbrelUI::UILabel> tooltipLabel;
    // The template of one item: its first sprite is the icon, its first label (optional) the quantity.
    std::string rewardItemPrefab;
    engine::Ref<OmbrelUI::UILayout> rewardLayout;
    engine::Ref<OmbrelUI::UISprite> boxSprite;
    bool controlBoxSize = true;
    float tooltipWidthPerItem = 50.0f;
    float tooltipWidthBase = 5.0f;
    bool controlXposition = false;
    bool initialized = false;

    bool ReadyToShow() const override { return initialized; }

    // Replaces whatever the layout held by one item per amount, in order, sizes the box to
    // tooltipWidthBase + tooltipWidthPerItem × count (when controlBoxSize; with controlXposition
    // also at x = −width / 2 − 10) and hides the tooltip at once. The helper must outlive the call only.
    void Initialize(IInventoryDisplayHelper& inventoryDisplayHelper, const std::vector<economy::ItemAmount>& itemAmounts);
    // Replaces the items by the name label; the box takes the label's width plus tooltipWidthBase.
    void Initialize(const std::string& itemName);

private:
    void ClearLayout();
    void SetWidth(float width);
};

}  // namespace widgets
