/*
 * Registers the offer metadata's types with the reflection registry, so that the JSON layer can
 * build them by name. The overview also registers the two enums it uses. The price and button
 * parts build on the shared label configuration, and the metadata type joins the parts as
 * properties.
 */
#include "game/store/offers/feature/SpecialOfferMetaData.h"

#include "core/reflection/Registry.h"
#include "runtime/json/JsonAttributes.h"

namespace VantrelModules::SpecialOffers {

void SpecialOfferOverview::Describe(core::reflection::Registry& registry) {
    // The strings are the names the enum values are registered under, so renaming one affects
    // metadata that uses it.
    registry.Enum<Common::SpecialOfferTypeEnum>("VantrelModules.SpecialOffersCommon.SpecialOfferTypeEnum")
        .Value("IAP", Common::SpecialOfferTypeEnum::IAP)
        .Value("Coins", Common::SpecialOfferTypeEnum::Coins)
        .Value("Free", Common::SpecialOfferTypeEnum::Free);
    registry.Enum<SpecialOffers::SpecialOfferTemplate>("VantrelModules.SpecialOffers.SpecialOfferTemplate")
        .Value("PricePositionToTheRight", SpecialOffers::SpecialOfferTemplate::PricePositionToTheRight)
        .Value("PricePositionOnBuyButton", SpecialOffers::SpecialOfferTemplate::PricePositionOnBuyButton);
    using O = SpecialOfferOverview;
    // The two URL properties state their JSON names explicitly, "textureURL" and
    // "buttonTextureURL", since these start in lower case unlike the members.
    registry.Class<O>()
        .Base<Common::OfferOverviewBase>()
        .Constructor<>()
        .BUBBLES_JSON_PROPERTY(O, SpecialOfferType)
        .BUBBLES_JSON_PROPERTY(O, SpecialOfferTemplate)
        .BUBBLES_JSON_PROPERTY(O, ShowDismissButton)
        .Property("TextureURL", &O::TextureURL, JsonSerializable("textureURL"))
        .Property("ButtonTextureURL", &O::ButtonTextureURL, JsonSerializable("buttonTextureURL"));
}

void SpecialOfferOldPrice::Describe(core::reflection::Registry& registry) {
    using P = SpecialOfferOldPrice;
    // The base brings in the label's own properties, so just the three old-price fields are
    // listed.
    registry.Class<P>()
        .Base<Common::LabelConfig>()
        .Constructor<>()
        .BUBBLES_JSON_PROPERTY(P, IapPriceBefore)
        .BUBBLES_JSON_PROPERTY(P, CoinPriceBefore)
        .BUBBLES_JSON_PROPERTY(P, CoinPriceBeforeAsIAP);
}

void SpecialOfferBuyNow::Describe(core::reflection::Registry& registry) {
    registry.Class<SpecialOfferBuyNow>().Base<Common::LabelConfig>().Constructor<>().BUBBLES_JSON_PROPERTY(SpecialOfferBuyNow, ShowLabel);
}

void SpecialOfferMetaData::Describe(core::reflection::Registry& registry) {
    using M = SpecialOfferMetaData;
    // Goes through DescribeCustomData and not registry.Class, with FeatureMetaData as the base
    // type. A part left out of this list would not be registered as a property.
    FM::DescribeCustomData<M, FM::FeatureMetaData>(registry)
        .BUBBLES_JSON_PROPERTY(M, Overview)
        .BUBBLES_JSON_PROPERTY(M, NewPrice)
        .BUBBLES_JSON_PROPERTY(M, OldPrice)
        .BUBBLES_JSON_PROPERTY(M, Discount)
        .BUBBLES_JSON_PROPERTY(M, Timer)
        .BUBBLES_JSON_PROPERTY(M, BuyNow)
        .BUBBLES_JSON_PROPERTY(M, Rewards)
        .BUBBLES_JSON_PROPERTY(M, TextureURL);
}

}  // namespace VantrelModules::SpecialOffers
