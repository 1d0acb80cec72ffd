// What a catalogue item grants where it is sold: the catalogue's rewards and, for a pack tagged
// "unlimitedLives", the configured time of unlimited lives. Every screen that sells a pack goes
// through here, so the same pack grants the same items in the shop and in the quick shop.
#pragma once

#include "services/economy/ports/IShopManager.h"

#include <memory>
#include <string_view>

namespace VantrelModules::Shop {

inline constexpr std::string_view kUnlimitedLivesItem = "UnlimitedLives";

// A copy of `item`; when its tag contains "unlimitedLives" and it grants no "UnlimitedLives" yet,
// the copy also grants `unlimitedLivesSeconds` of them. The catalogue's item is never changed.
economy::ShopItem ShopItemAsSold(const economy::ShopItem& item, int unlimitedLivesSeconds);
// The same, shared; none for none.
std::shared_ptr<const economy::ShopItem> ShopItemAsSold(std::shared_ptr<const economy::ShopItem> item, int unlimitedLivesSeconds);

}  // namespace VantrelModules::Shop
