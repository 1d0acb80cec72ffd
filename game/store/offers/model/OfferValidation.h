// The checks every offer kind shares: its price for its way of payment, its rewards, and the one
// text that joins the results of several checks.
#pragma once

#include <memory>

#include "game/store/iap/store/StoreInterfaces.h"
#include "game/store/offers/model/SpecialOfferInterfaces.h"

namespace VantrelModules::SpecialOffersCommon {

inline constexpr std::string_view kPriceIsNull = "Price is null";
inline constexpr std::string_view kInvalidIapIdentifier = "Invalid iapIdentifier";
inline constexpr std::string_view kNegativeCoinPrice = "Coin price should not be negative";
inline constexpr std::string_view kNoRewards = "No rewards";
inline constexpr std::string_view kOneEntryPerType = "Only one entry pr reward type is allowed";
inline constexpr std::string_view kAmountAboveZero = "Amount should be greater than zero";

class OfferValidator final : public IOfferValidator {
public:
    OfferValidator(std::shared_ptr<IRewardInformationProvider> rewardInformation, std::shared_ptr<InAppPurchase::IProducts> products);
    std::string ValidatePrice(const std::string& fullIAPIdentifier, int coins, SpecialOfferTypeEnum type) override;
    // The first failure, walking the entries in order.
    std::string ValidateRewardTypes(const std::vector<ItemAmount>& rewards) override;

private:
    std::shared_ptr<IRewardInformationProvider> rewardInformation;
    std::shared_ptr<InAppPurchase::IProducts> products;
};

// Empty texts dropped; the rest joined with " , ".
class ValidationResultsFormatter final : public IValidationResultsFormatter {
public:
    std::string FormatResults(const std::vector<std::string>& values) override;
};

}  // namespace VantrelModules::SpecialOffersCommon
