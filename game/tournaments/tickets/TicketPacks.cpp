/*
 * Picks a rank's ticket packs from the shop by tag and identifier, then compares their prices per
 * item to find the best offer and its saving. ChooseOffer returns indices into the list it was
 * given, so a caller must keep that list in the same order while using them.
 */
#include "game/tournaments/tickets/TicketPacks.h"

#include <algorithm>
#include <cctype>
#include <cmath>

#include "game/store/shop/ShopManager.h"

namespace Fablewick::Tournament {

namespace T = VantrelModules::Tournament;

namespace {
// The unsigned char parameter matters: std::tolower is undefined for negative values, which a
// plain char can hold.
std::string Lower(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}
}  // namespace

std::vector<Pack> PacksOfRank(const economy::IShopManager& shop, T::TournamentRank rank, bool lowerCaseIdentifiers) {
    const std::string name = Lower(std::string(T::RankName(rank)));
    std::vector<Pack> packs;
    for (const Pack& item : shop.ShopItemsWithCustomTag(kTicketsTag)) {
        if (!item) continue;
        const std::string identifier = lowerCaseIdentifiers ? Lower(item->PartialIAPIdentifier()) : item->PartialIAPIdentifier();
        if (identifier.find(name) != std::string::npos) packs.push_back(item);
    }
    return packs;
}

PackOffer ChooseOffer(const std::vector<Pack>& packs, const VantrelModules::InAppPurchase::IProducts* products) {
    PackOffer offer;
    std::vector<float> prices;
    for (const Pack& pack : packs) prices.push_back(VantrelModules::Shop::ShopItemProducts::CalculatePricePerItem(*pack, products));
    for (int i = 0; i < static_cast<int>(prices.size()); ++i) {
        // The test for -1 takes the first pack as the starting point, and strict comparison keeps
        // the earlier of equals: prices 2, 1, 1 give best 1 and dearest 0.
        if (offer.best < 0 || prices[i] < prices[offer.best]) offer.best = i;
        if (offer.dearest < 0 || prices[i] > prices[offer.dearest]) offer.dearest = i;
    }
    // Both indices are set together on the first pack, so testing best covers dearest too. A lone
    // pack is both, which gives a saving of "0".
    if (offer.best >= 0 && prices[offer.dearest] > 0.0f)
        offer.saving = SavingText(1.0 - static_cast<double>(prices[offer.best]) / static_cast<double>(prices[offer.dearest]));
    return offer;
}

std::string SavingText(double saving) {
    // The nudge keeps a whole percent that float division lands just below (0.37 as 36.99...).
    const int percent = static_cast<int>(std::floor(saving * 100.0 + 1e-6));
    // 0.38 gives 38, then 7.6 rounds to 8 and the result is "40"; 0.37 gives 7.4, then 7 and "35".
    const int rounded = static_cast<int>(std::nearbyint(percent / 5.0)) * 5;
    return std::to_string(rounded);
}

}  // namespace Fablewick::Tournament
