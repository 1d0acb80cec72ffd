// RewardGrid: one cell (RewardItem: icon and amount label) per rewarded item laid out in a grid,
// and where each item's cell is, so that flights can start from it.
#pragma once

#include "engine/math/Math.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Object.h"
#include "services/economy/ports/IInventoryManager.h"

#include <string>
#include <string_view>
#include <vector>

namespace engine {
class ComponentRegistry;
}
namespace OmbrelUI {
class UIGridLayout;
class UILabel;
class UISprite;
}  // namespace OmbrelUI

namespace rewards {

// A cell of a reward grid. The icon and label are set by code, as templates cannot name other
// objects; while unset they are the first sprite and the first label under the cell.
class RewardItem : public engine::Behaviour {
public:
    static constexpr std::string_view ClassName = "RewardItem";

    engine::Ref<OmbrelUI::UISprite> icon;
    engine::Ref<OmbrelUI::UILabel> label;  // may be absent

    OmbrelUI::UISprite* Icon();
    OmbrelUI::UILabel* Label();
    void SetActive(bool active);
};

struct RewardGridSlot {
    engine::Ref<rewards::RewardItem> RewardItem;
    economy::ItemAmount Item;
};

class RewardGrid : public engine::Behaviour {
public:
    static constexpr std::string_view ClassName = "RewardGrid";
    static void DescribeFields(engine::ComponentRegistry& registry, std::string_view className);

    // The grid that holds the cells (set by code).
    engine::Ref<OmbrelUI::UIGridLayout> itemArea;
    // The template of one cell, an object with a RewardItem.
    std::string rewardItemTemplate;

    OmbrelUI::UIGridLayout* ItemArea() const { return itemArea.Get(); }
    // Needs a current engine and an item area; a reward whose cell cannot be made (no template,
    // or a template without a RewardItem) is left out. The inventory must outlive the call only.
    void Initialize(const economy::IInventoryManager& inventoryManager, const std::vector<economy::ItemAmount>& rewards,
                    bool overridePresetColumns);
    // The item area's height (0 without an item area).
    float PreferredItemWidth() const;
    const std::vector<RewardGridSlot>& GetSlotItems() const { return slots; }
    // The world position of the first cell of the item; zero when there is none or it is gone.
    engine::Vector3 GetSlotPosition(const economy::InventoryItem& item) const;
    RewardItem* GetSlotRewardItem(const economy::InventoryItem& item) const;
    // Destroys the cells of every slot of the item; the slots stay.
    void RemoveSlotItem(const economy::InventoryItem& item);
    // Deactivates and destroys every child of the item area; the slots stay.
    void Clear();
    // Drops every slot and moves its cell to the scene root, for the caller to animate on its own.
    void EmptySlots();

private:
    RewardItem* MakeCell(const economy::IInventoryManager& inventoryManager, const economy::ItemAmount& reward, float side);

    std::vector<RewardGridSlot> slots;
};

}  // namespace rewards
