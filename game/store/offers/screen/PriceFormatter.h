// A price text for any kind of offer, for screens that show an offer's price without the offer
// itself (the offer screen takes its texts from the offer).
#pragma once

#include <memory>
#include <string>

#include "game/store/iap/store/StoreInterfaces.h"
#include "game/store/offers/model/SpecialOfferData.h"

namespace VantrelModules::SpecialOffers {

class IPriceFormatter {
public:
    virtual ~IPriceFormatter() = default;
    virtual std::string GetPrice(SpecialOffersCommon::SpecialOfferTypeEnum type, const std::string& iapIdentifier, int coinsPrice) = 0;
};

// Coins: "[C] " and the coins; Free: the translation of "FREE"; IAP: the catalogue product's
// formatted price, the identifier given with or without the store prefix, and nothing for a
// product the catalogue does not hold.
class PriceFormatter final : public IPriceFormatter {
public:
    // std::invalid_argument without the catalogue.
    explicit PriceFormatter(std::shared_ptr<InAppPurchase::IProducts> products);
    std::string GetPrice(SpecialOffersCommon::SpecialOfferTypeEnum type, const std::string& iapIdentifier, int coinsPrice) override;

private:
    std::shared_ptr<InAppPurchase::IProducts> products;
};

}  // namespace VantrelModules::SpecialOffers
