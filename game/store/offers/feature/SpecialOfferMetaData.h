// The metadata the live-ops dashboard writes for each scheduled "special-offer" instance.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "game/store/offers/model/SpecialOfferData.h"

namespace VantrelModules::SpecialOffers {

namespace FM = VantrelModules::FeatureManager;
namespace Common = VantrelModules::SpecialOffersCommon;

// Selects the screen layout.
enum class SpecialOfferTemplate : std::int32_t { PricePositionToTheRight = 0, PricePositionOnBuyButton = 1 };

struct SpecialOfferOverview : Common::OfferOverviewBase {
    static constexpr std::string_view QualifiedName = "VantrelModules.SpecialOffers.SpecialOfferOverview";
    static void Describe(core::reflection::Registry& registry);
    Common::SpecialOfferTypeEnum SpecialOfferType = Common::SpecialOfferTypeEnum::IAP;                // "SpecialOfferType"
    enum SpecialOfferTemplate SpecialOfferTemplate {};                                              // "SpecialOfferTemplate"
    bool ShowDismissButton = false;                                                                  // "ShowDismissButton"
    std::string TextureURL;                                                                          // "textureURL": the popup's artwork
    // "buttonTextureURL": the side button's artwork, also known as SideMapButtonTextureURL.
    std::string ButtonTextureURL;
    const std::string& SideMapButtonTextureURL() const { return ButtonTextureURL; }
};

struct SpecialOfferOldPrice : Common::LabelConfig {
    static constexpr std::string_view QualifiedName = "VantrelModules.SpecialOffers.SpecialOfferOldPrice";
    static void Describe(core::reflection::Registry& registry);
    std::string IapPriceBefore;        // "IapPriceBefore": without the store prefix
    std::string CoinPriceBefore;       // "CoinPriceBefore"
    std::string CoinPriceBeforeAsIAP;  // "CoinPriceBeforeAsIAP": a product whose price stands for a coin offer's old price
};

struct SpecialOfferBuyNow : Common::LabelConfig {
    static constexpr std::string_view QualifiedName = "VantrelModules.SpecialOffers.SpecialOfferBuyNow";
    static void Describe(core::reflection::Registry& registry);
    bool ShowLabel = false;  // "ShowLabel"
};

// Version 8.
class SpecialOfferMetaData : public FM::FeatureMetaData {
public:
    static constexpr std::string_view QualifiedName = "VantrelModules.SpecialOffers.SpecialOfferMetaData";
    static void Describe(core::reflection::Registry& registry);
    SpecialOfferOverview Overview;           // "Overview"
    Common::SpecialOfferNewPrice NewPrice;   // "NewPrice"
    SpecialOfferOldPrice OldPrice;           // "OldPrice"
    Common::SpecialOfferDiscount Discount;   // "Discount"
    Common::SpecialOfferTimer Timer;         // "Timer"
    SpecialOfferBuyNow BuyNow;               // "BuyNow"
    Common::SpecialOfferRewards Rewards;     // "Rewards"
    std::string TextureURL;                  // "TextureURL": for older clients only, never read
};

}  // namespace VantrelModules::SpecialOffers
