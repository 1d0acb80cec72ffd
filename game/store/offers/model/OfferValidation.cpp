/*
 * Checks an offer's price and rewards and reports problems as text, where an empty string means
 * the check passed. The formatter relies on that convention: it drops passed checks and joins the
 * failures, so an empty joined text means a valid offer.
 */
#include "game/store/offers/model/OfferValidation.h"

#include <set>
#include <stdexcept>

namespace VantrelModules::SpecialOffersCommon {

OfferValidator::OfferValidator(std::shared_ptr<IRewardInformationProvider> rewardInformation, std::shared_ptr<InAppPurchase::IProducts> products)
    : rewardInformation(std::move(rewardInformation)), products(std::move(products)) {
    if (!this->rewardInformation) throw std::invalid_argument("rewardInformation");
    if (!this->products) throw std::invalid_argument("products");
}

// Only the part that matches the way of payment is looked at: an IAP offer's coins are ignored,
// and so is a coin offer's identifier. A coin price of 0 passes, -1 fails.
std::string OfferValidator::ValidatePrice(const std::string& fullIAPIdentifier, int coins, SpecialOfferTypeEnum type) {
    switch (type) {
    case SpecialOfferTypeEnum::IAP:
        if (fullIAPIdentifier.empty()) return std::string(kPriceIsNull);
        if (!products->GetProductFromIdentifier(fullIAPIdentifier)) return std::string(kInvalidIapIdentifier);
        return {};
    case SpecialOfferTypeEnum::Coins: return coins < 0 ? std::string(kNegativeCoinPrice) : std::string();
    case SpecialOfferTypeEnum::Free: return {};
    }
    return {};
}

std::string OfferValidator::ValidateRewardTypes(const std::vector<ItemAmount>& rewards) {
    if (rewards.empty()) return std::string(kNoRewards);
    std::set<std::string> seen;
    for (const auto& entry : rewards) {
        // insert reports false for an id already seen, so coins 5 followed by coins 3 fails on the
        // second entry before its amount is read.
        if (!seen.insert(entry.ItemId).second) return std::string(kOneEntryPerType);
        if (entry.Amount < 1) return std::string(kAmountAboveZero);
        if (!rewardInformation->IsItemSupported(entry)) return "Not supported reward itemType=(" + entry.ItemId + ")";
    }
    return {};
}

std::string ValidationResultsFormatter::FormatResults(const std::vector<std::string>& values) {
    std::string joined;
    for (const auto& value : values) {
        if (value.empty()) continue;
        // The separator goes in only once something has been written: "", "No rewards", "", "Price
        // is null" gives "No rewards , Price is null".
        if (!joined.empty()) joined += " , ";
        joined += value;
    }
    return joined;
}

}  // namespace VantrelModules::SpecialOffersCommon
