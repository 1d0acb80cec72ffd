// Which ticket packs the shop sells for a rank, which one is the best offer and what it saves.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "game/tournaments/ranked/data/TournamentData.h"
#include "services/economy/ports/IShopManager.h"

namespace VantrelModules::InAppPurchase {
class IProducts;
}

namespace Fablewick::Tournament {

inline constexpr std::string_view kTicketsTag = "tickets";

using Pack = std::shared_ptr<const economy::ShopItem>;

// The packs tagged "tickets" whose partial in-app identifier holds the rank's name in lower case
// ("bronze"), in the shop's order. With lowerCaseIdentifiers the identifier is lower-cased first.
std::vector<Pack> PacksOfRank(const economy::IShopManager& shop, VantrelModules::Tournament::TournamentRank rank, bool lowerCaseIdentifiers);

struct PackOffer {
    // The first pack with the strictly lowest price per ticket; -1 without packs.
    int best = -1;
    // The first with the strictly highest; -1 without packs.
    int dearest = -1;
    // The "{0}" of the best offer's saving label; none when the dearest pack is free (nothing to
    // divide by) or there are no packs.
    std::optional<std::string> saving;
};
PackOffer ChooseOffer(const std::vector<Pack>& packs, const VantrelModules::InAppPurchase::IProducts* products);

// 1 - best / dearest as shown: the whole percent rounded down, then to the nearest multiple of 5
// (halves to the even multiple).
std::string SavingText(double saving);

}  // namespace Fablewick::Tournament
