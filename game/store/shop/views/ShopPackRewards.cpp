/*
 * Produces the item as the buyer receives it, adding the unlimited lives that a tag promises but
 * the reward list lacks.
 */
#include "game/store/shop/views/ShopPackRewards.h"

#include <algorithm>
#include <string>

namespace VantrelModules::Shop {

economy::ShopItem ShopItemAsSold(const economy::ShopItem& item, int unlimitedLivesSeconds) {
    economy::ShopItem sold = item;
    const bool tagged = sold.CustomTag.find(economy::ShopInventoryTag::UnlimitedLives) != std::string::npos;
    const bool granted = std::any_of(sold.Rewards.begin(), sold.Rewards.end(),
                                     [](const game::ItemAmount& reward) { return reward.ItemId == kUnlimitedLivesItem; });
    // An item tagged for unlimited lives and called with 3600 gains a reward of amount 3600. One
    // that already lists the reward keeps its own amount, so applying this twice adds nothing
    // more.
    if (tagged && !granted) sold.Rewards.push_back(game::ItemAmount{std::string(kUnlimitedLivesItem), unlimitedLivesSeconds});
    return sold;
}

std::shared_ptr<const economy::ShopItem> ShopItemAsSold(std::shared_ptr<const economy::ShopItem> item, int unlimitedLivesSeconds) {
    if (!item) return nullptr;
    return std::make_shared<const economy::ShopItem>(ShopItemAsSold(*item, unlimitedLivesSeconds));
}

}  // namespace VantrelModules::Shop
