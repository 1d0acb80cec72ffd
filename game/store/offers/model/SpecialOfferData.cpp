/*
 * Registers the offers' config, metadata and saved data with the reflection registry, which maps
 * JSON keys to fields. Types build on each other: the price, discount and timer descriptions name
 * LabelConfig as their base, and the instance data extends a common base in the same way. A field
 * without an entry here is not mapped, so a new field needs both its declaration and its line in
 * Describe.
 */
#include "game/store/offers/model/SpecialOfferData.h"

#include "core/reflection/Registry.h"
#include "runtime/config/configuration/ConfigProviderAttribute.h"
#include "runtime/json/JsonAttributes.h"

namespace VantrelModules::SpecialOffersCommon {

std::string_view NameOf(SpecialOfferTypeEnum type) {
    switch (type) {
    case SpecialOfferTypeEnum::IAP: return "IAP";
    case SpecialOfferTypeEnum::Coins: return "Coins";
    case SpecialOfferTypeEnum::Free: return "Free";
    }
    // Reached only by a value that no case names; it yields an empty name instead of running off
    // the end of the function.
    return "";
}

void SpecialOffersConfig::Describe(core::reflection::Registry& registry) {
    using C = SpecialOffersConfig;
    // Registered as a config section under SectionName, unlike the plain classes below, which are
    // described as parts of other data.
    Vantrel::RegisterConfigSection<C>(registry, std::string(SectionName))
        .BUBBLES_JSON_PROPERTY(C, GlobalCooldown)
        .BUBBLES_JSON_PROPERTY(C, MinimumLevel)
        .BUBBLES_JSON_PROPERTY(C, FeatureNotificationSettings);
}

void OfferOverviewBase::Describe(core::reflection::Registry& registry) {
    using O = OfferOverviewBase;
    // The JSON keys are spelled out because they start in lower case while the field names do not.
    // A key must match the data exactly, so renaming a field is free but changing its key stops
    // existing data from filling it.
    registry.Class<O>()
        .Constructor<>()
        .Property("AnalyticsId", &O::AnalyticsId, JsonSerializable("analyticsId"))
        .Property("NotificationDisplayName", &O::NotificationDisplayName, JsonSerializable("notificationDisplayName"))
        .Property("LevelRequired", &O::LevelRequired, JsonSerializable("levelRequired"))
        .Property("Priority", &O::Priority, JsonSerializable("priority"));
}

void LabelConfig::Describe(core::reflection::Registry& registry) {
    using L = LabelConfig;
    // Holds the colour and shadow settings shared by the label types below, which add only their
    // own fields.
    registry.Class<L>()
        .Constructor<>()
        .BUBBLES_JSON_PROPERTY(L, OverrideColor)
        .BUBBLES_JSON_PROPERTY(L, LabelColor)
        .BUBBLES_JSON_PROPERTY(L, OverrideStrokeColor)
        .BUBBLES_JSON_PROPERTY(L, StrokeColor)
        .BUBBLES_JSON_PROPERTY(L, EnableShadow);
}

void SpecialOfferNewPrice::Describe(core::reflection::Registry& registry) {
    using P = SpecialOfferNewPrice;
    // Base links the type to LabelConfig's description, so the shared label settings need not be
    // listed again here.
    registry.Class<P>().Base<LabelConfig>().Constructor<>().BUBBLES_JSON_PROPERTY(P, IapPriceNow).BUBBLES_JSON_PROPERTY(P, CoinPriceNow);
}

void SpecialOfferDiscount::Describe(core::reflection::Registry& registry) {
    registry.Class<SpecialOfferDiscount>().Base<LabelConfig>().Constructor<>().BUBBLES_JSON_PROPERTY(SpecialOfferDiscount, PriceReduction);
}

void SpecialOfferTimer::Describe(core::reflection::Registry& registry) {
    registry.Class<SpecialOfferTimer>().Base<LabelConfig>().Constructor<>().BUBBLES_JSON_PROPERTY(SpecialOfferTimer, ShowLabel);
}

void SpecialOfferRewards::Describe(core::reflection::Registry& registry) {
    using R = SpecialOfferRewards;
    registry.Class<R>()
        .Constructor<>()
        .Property("AutomaticRewardLayout", &R::AutomaticRewardLayout, JsonSerializable("automaticRewardLayout"))
        .Property("Reward", &R::Reward, JsonSerializable("reward"));
}

void SpecialOfferCustomData::Describe(core::reflection::Registry& registry) {
    using T = SpecialOfferCustomData;
    // Data kept once for the whole feature type and shared by all its offers. GiveItems appends to
    // PendingPurchases, and the short key "gct" is the stored name of the global cooldown stamp,
    // so both keys must stay as they are for saved data to load.
    FM::DescribeCustomData<T, FM::FeatureTypeCustomData>(registry)
        .Property("GlobalCooldownTimestamp", &T::GlobalCooldownTimestamp, JsonSerializable("gct"))
        .Property("PendingPurchases", &T::PendingPurchases, JsonSerializable("pendingPurchases"));
}

void SpecialOfferInstanceCustomDataBase::Describe(core::reflection::Registry& registry) {
    using I = SpecialOfferInstanceCustomDataBase;
    // Data kept per activated instance. This key keeps the field's own capitals, unlike the
    // lower-case keys above, and must be left so to match saved data.
    FM::DescribeCustomData<I, FM::FeatureInstanceCustomData>(registry).Property("DidShowTimeStamp", &I::DidShowTimeStamp,
                                                                                JsonSerializable("DidShowTimeStamp"));
}

void SpecialOfferInstanceCustomData::Describe(core::reflection::Registry& registry) {
    // Adds no field of its own, yet the type still has to be registered with its base so that it
    // can be handled as instance data. SpecialOfferBase reads the showing stamp through that base
    // type.
    FM::DescribeCustomData<SpecialOfferInstanceCustomData, SpecialOfferInstanceCustomDataBase>(registry);
}

}  // namespace VantrelModules::SpecialOffersCommon
