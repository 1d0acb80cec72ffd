// The configuration section "ShopConfig": the catalogue of what the game sells at fixed places,
// with the shop screen's switches, the rewarded video's reward and the remove-ads label's gate.
#pragma once

#include "services/economy/ports/IShopManager.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace core::reflection {
class Registry;
}

namespace VantrelModules::Shop {

struct ShopConfig {
    static constexpr std::string_view QualifiedName = "VantrelModules.Shop.ShopConfig";
    static constexpr std::string_view SectionName = "ShopConfig";
    virtual ~ShopConfig() = default;

    // In configuration order.
    std::vector<economy::ShopItem> ShopItems;
    bool ShowInfiniteLifeRibbon = false;
    bool ShowMostPopularSticker = false;
    bool ShowBestOfferSticker = false;
    bool ShowOffersInShop = false;
    bool ShowSaveAmountText = false;
    std::vector<game::ItemAmount> RewardForWatchingAd;
    // Three numbers joined by points; none hides the label.
    std::optional<std::string> MinimumVersionToShowAdRemovalTextIOS;

    static void Describe(core::reflection::Registry& registry);
};

// Whether the shop screen shows its remove-ads label: both versions must have three parts (a part
// that is no number counts 0), and each part of the setting must be at least the app's same part,
// each part compared alone (2.5.0 against 2.4.9 is false).
bool ShouldShowRemoveAdsText(const std::optional<std::string>& minimumVersion, std::string_view appShortVersion);

}  // namespace VantrelModules::Shop
