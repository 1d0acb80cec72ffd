// The reward cells of the offer views: one item and its amount as a cell made from the offers'
// templates, with the item's icon and its formatted quantity.
#pragma once

#include "game/boot/glue/api/ModuleProviderInterfaces.h"
#include "services/economy/ports/IInventoryManager.h"

#include <memory>
#include <string>
#include <string_view>

namespace engine {
class GameObject;
class Transform;
}  // namespace engine

namespace VantrelModules::Shop {

class RewardItemFactory {
public:
    static constexpr std::string_view kItemTemplate = "SpecialOffers/SpecialOfferRewardItem";
    static constexpr std::string_view kUnlimitedItemTemplate = "SpecialOffers/SpecialOfferRewardUnlimitedItem";
    static constexpr std::string_view kCellName = "RewardItemTemplate";

    // std::invalid_argument without the inventory or the unlimited items.
    RewardItemFactory(std::shared_ptr<economy::IInventoryManager> inventory, std::shared_ptr<Fablewick::IUnlimitedItemsProvider> unlimitedItems);

    // The cell of an unlimited item from its own template, of any other from the plain one, named
    // "RewardItemTemplate", under `parent`; none when the template is missing.
    engine::GameObject* CreateBoosterItem(const economy::ItemAmount& item, engine::Transform* parent = nullptr) const;
    engine::GameObject* ConstructSprite(const std::string& item, int amount, engine::Transform* parent = nullptr) const;
    // The metadata's quantity text ("x3", "1h"); the plain number for an item without metadata.
    std::string GetFormattedAmount(const economy::ItemAmount& item) const;

private:
    std::shared_ptr<economy::IInventoryManager> inventory_;
    std::shared_ptr<Fablewick::IUnlimitedItemsProvider> unlimitedItems_;
};

}  // namespace VantrelModules::Shop
