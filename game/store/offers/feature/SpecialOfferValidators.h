// Whether a "special-offer" can be shown: its rewards, its prices and its layout, and the
// composite that joins every registered validator's texts.
#pragma once

#include <memory>
#include <string_view>
#include <vector>

#include "game/store/iap/store/StoreInterfaces.h"
#include "game/store/offers/model/SpecialOfferInterfaces.h"

namespace VantrelModules::SpecialOffers {

namespace Common = VantrelModules::SpecialOffersCommon;

inline constexpr std::string_view kInvalidOldPriceIdentifier = "Invalid iapIdentifier for old price";
inline constexpr std::string_view kInvalidCoinPrice = "Invalid coin price";
inline constexpr std::string_view kNoAutomaticLayoutInPortrait = "AutomaticRewardLayout is not supported in portrait";

class SpecialOfferInternalValidator final : public Common::ISpecialOfferValidator {
public:
    SpecialOfferInternalValidator(std::shared_ptr<Common::IRewardInformationProvider> rewardInformation,
                                  std::shared_ptr<Common::IValidationResultsFormatter> formatter, std::shared_ptr<Common::IOfferValidator> offerValidator,
                                  std::shared_ptr<InAppPurchase::IProducts> products);
    // Rewards, then (unless free) the sale and old prices, then the layout; an offer of another
    // class than the "special-offer" one is not judged here.
    std::string ValidateOffer(Common::ISpecialOfferBase& offer) override;

private:
    std::shared_ptr<Common::IRewardInformationProvider> rewardInformation;
    std::shared_ptr<Common::IValidationResultsFormatter> formatter;
    std::shared_ptr<Common::IOfferValidator> offerValidator;
    std::shared_ptr<InAppPurchase::IProducts> products;
};

class ISpecialOfferValidatorRegistry {
public:
    virtual ~ISpecialOfferValidatorRegistry() = default;
    virtual void Register(std::shared_ptr<Common::ISpecialOfferValidator> validator) = 0;
};

class CompositeSpecialOfferValidator final : public Common::ISpecialOfferValidator, public ISpecialOfferValidatorRegistry {
public:
    explicit CompositeSpecialOfferValidator(std::shared_ptr<Common::IValidationResultsFormatter> formatter);
    void Register(std::shared_ptr<Common::ISpecialOfferValidator> validator) override;
    // Every registered validator in registration order, joined.
    std::string ValidateOffer(Common::ISpecialOfferBase& offer) override;

private:
    std::shared_ptr<Common::IValidationResultsFormatter> formatter;
    std::vector<std::shared_ptr<Common::ISpecialOfferValidator>> validators;
};

}  // namespace VantrelModules::SpecialOffers
