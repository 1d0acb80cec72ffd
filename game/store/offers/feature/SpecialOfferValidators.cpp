/*
 * Turns a special offer into a text of validation problems. The composite asks its registered
 * validators one after another, while the internal validator gathers one result per check. Both
 * hand their lists to a formatter, so the text a validator returns becomes a single entry in the
 * composite's list. Rewards and prices go to the shared offer validator; the coin price's format,
 * the old price and the layout are checked here.
 */
#include "game/store/offers/feature/SpecialOfferValidators.h"

#include <stdexcept>

#include "game/store/offers/feature/SpecialOffer.h"

namespace VantrelModules::SpecialOffers {

SpecialOfferInternalValidator::SpecialOfferInternalValidator(std::shared_ptr<Common::IRewardInformationProvider> rewardInformation,
                                                             std::shared_ptr<Common::IValidationResultsFormatter> formatter,
                                                             std::shared_ptr<Common::IOfferValidator> offerValidator,
                                                             std::shared_ptr<InAppPurchase::IProducts> products)
    : rewardInformation(std::move(rewardInformation)), formatter(std::move(formatter)), offerValidator(std::move(offerValidator)),
      products(std::move(products)) {
    // The members are tested through this-> because the parameters of the same name have already
    // been moved from.
    if (!this->rewardInformation) throw std::invalid_argument("rewardInformation");
    if (!this->formatter) throw std::invalid_argument("formatter");
    if (!this->offerValidator) throw std::invalid_argument("offerValidator");
    if (!this->products) throw std::invalid_argument("products");
}

std::string SpecialOfferInternalValidator::ValidateOffer(Common::ISpecialOfferBase& base) {
    auto* offer = dynamic_cast<ISpecialOffer*>(&base);
    if (!offer) return {};
    std::vector<std::string> results;
    results.push_back(offerValidator->ValidateRewardTypes(offer->GetReward()));
    const auto type = offer->GetType();
    if (type != Common::SpecialOfferTypeEnum::Free) {
        // The coin price is read for coin offers alone; any other priced type hands 0 to
        // ValidatePrice.
        const int coins = type == Common::SpecialOfferTypeEnum::Coins ? offer->GetCoinPriceNow() : 0;
        const auto meta = offer->GetMetaData();
        // A coin price that is not a number would otherwise sell the offer for nothing.
        if (type == Common::SpecialOfferTypeEnum::Coins && meta && !meta->NewPrice.CoinPriceNow.empty() && !ParseCoinPrice(meta->NewPrice.CoinPriceNow))
            results.push_back(std::string(kInvalidCoinPrice));
        else
            results.push_back(offerValidator->ValidatePrice(offer->GetIAPIdentifierNow(), coins, type));
        const std::string before = offer->GetIAPIdentifierBefore();
        // An empty identifier counts as no old price and passes; a filled one must be found among
        // the products.
        results.push_back(before.empty() || products->GetProductFromIdentifier(before) ? std::string() : std::string(kInvalidOldPriceIdentifier));
    }
    // Runs for free offers too. A passed check adds an empty string, so the formatter gets two
    // entries for a free offer and four for a priced one.
    results.push_back(rewardInformation->IsPortrait() && offer->UsesAutomaticRewardLayout() ? std::string(kNoAutomaticLayoutInPortrait)
                                                                                              : std::string());
    return formatter->FormatResults(results);
}

CompositeSpecialOfferValidator::CompositeSpecialOfferValidator(std::shared_ptr<Common::IValidationResultsFormatter> formatter)
    : formatter(std::move(formatter)) {
    if (!this->formatter) throw std::invalid_argument("formatter");
}

void CompositeSpecialOfferValidator::Register(std::shared_ptr<Common::ISpecialOfferValidator> validator) {
    if (!validator) throw std::invalid_argument("validator");
    // Duplicates are not filtered: a validator registered twice runs twice.
    validators.push_back(std::move(validator));
}

std::string CompositeSpecialOfferValidator::ValidateOffer(Common::ISpecialOfferBase& offer) {
    std::vector<std::string> results;
    for (const auto& validator : validators) results.push_back(validator->ValidateOffer(offer));
    return formatter->FormatResults(results);
}

}  // namespace VantrelModules::SpecialOffers
