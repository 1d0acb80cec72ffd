/*
 * Turns a payment type into its price text; only the IAP case needs the product catalogue, which
 * the constructor demands.
 */
#include "game/store/offers/screen/PriceFormatter.h"

#include <stdexcept>

#include "game/store/iap/store/InAppProduct.h"
#include "game/store/offers/screen/SpecialOfferViews.h"
#include "services/localisation/L.h"

namespace VantrelModules::SpecialOffers {

PriceFormatter::PriceFormatter(std::shared_ptr<InAppPurchase::IProducts> products) : products(std::move(products)) {
    // The parameter of the same name is already moved from, so the member is tested.
    if (!this->products) throw std::invalid_argument("products");
}

std::string PriceFormatter::GetPrice(SpecialOffersCommon::SpecialOfferTypeEnum type, const std::string& iapIdentifier, int coinsPrice) {
    switch (type) {
    case SpecialOffersCommon::SpecialOfferTypeEnum::Coins: return std::string(kCoinCode) + std::to_string(coinsPrice);
    case SpecialOffersCommon::SpecialOfferTypeEnum::Free: return Localization::L::Get("FREE");
    case SpecialOffersCommon::SpecialOfferTypeEnum::IAP: {
        if (iapIdentifier.empty()) return {};
        auto product = products->GetProductFromIdentifier(iapIdentifier);
        // Tried second: an identifier that already carries the prefix is looked up as it stands
        // first.
        if (!product) product = products->GetProductFromIdentifier(InAppPurchase::InAppProductVantrelInfo::IdentifierPrefix() + iapIdentifier);
        return product ? product->FormattedPrice() : std::string();
    }
    }
    // Reached only by a stored integer outside the enum's values.
    return {};
}

}  // namespace VantrelModules::SpecialOffers
