// What every special offer shares: the selection request and its options, how an offer is paid,
// the "SpecialOffersConfig" section, the metadata records that offer kinds assemble, and the state
// the feature manager keeps for the type ("gct", pending purchases) and for each instance.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/game/ItemAmount.h"
#include "core/reflection/fwd.h"
#include "engine/math/Math.h"
#include "services/liveops/features/data/FeatureCustomData.h"
#include "services/liveops/features/data/FeatureNotificationSettings.h"

namespace VantrelModules::SpecialOffersCommon {

namespace FM = VantrelModules::FeatureManager;
using ItemAmount = game::ItemAmount;

inline constexpr std::string_view DEFAULT_OFFER_LOCATION = "MapIdle";
inline constexpr std::string_view PersonalisedOfferPrefix = "smartoffer_";

enum class SpecialOfferSelectorOptions : std::int32_t {
    OfferWithDeferredPurchase = 1,
    ActivatableOffer = 2,
    ActivatedOffer = 4,
    All = 7,
};
constexpr bool HasOption(SpecialOfferSelectorOptions options, SpecialOfferSelectorOptions flag) {
    return (static_cast<std::int32_t>(options) & static_cast<std::int32_t>(flag)) != 0;
}

// How an offer is paid; stored as its integer.
enum class SpecialOfferTypeEnum : std::int32_t { IAP = 0, Coins = 1, Free = 2 };
std::string_view NameOf(SpecialOfferTypeEnum type);

// One selection request; not stored.
struct SpecialOfferDTO {
    std::string Location{DEFAULT_OFFER_LOCATION};
    SpecialOfferSelectorOptions SelectorOption = SpecialOfferSelectorOptions::All;
    // When set, only the offer of that instance may be chosen.
    std::optional<std::string> FeatureInstanceId;
    bool IgnoreCooldown = false;
};

// The "SpecialOffersConfig" section, read on every use.
struct SpecialOffersConfig {
    static constexpr std::string_view QualifiedName = "VantrelModules.SpecialOffersCommon.SpecialOffersConfig";
    static constexpr std::string_view SectionName = "SpecialOffersConfig";
    static void Describe(core::reflection::Registry& registry);

    std::int32_t GlobalCooldown = 0;  // seconds between automatic popups
    std::int32_t MinimumLevel = 0;    // 1-based; for offers whose own requirement is 0 or lower
    std::optional<FM::FeatureNotificationSettings> FeatureNotificationSettings;
};

// The part of an offer's overview every kind has.
struct OfferOverviewBase {
    static constexpr std::string_view QualifiedName = "VantrelModules.SpecialOffersCommon.OfferOverviewBase";
    static void Describe(core::reflection::Registry& registry);
    std::string AnalyticsId;              // "analyticsId"
    std::string NotificationDisplayName;  // "notificationDisplayName"
    std::int32_t LevelRequired = 0;       // "levelRequired": 0 or lower defers to "MinimumLevel"
    std::int32_t Priority = 0;            // "priority": higher wins
};

// The style of one text on the offer screen.
struct LabelConfig {
    static constexpr std::string_view QualifiedName = "VantrelModules.SpecialOffersCommon.LabelConfig";
    static void Describe(core::reflection::Registry& registry);
    bool OverrideColor = false;        // "OverrideColor"
    engine::Color LabelColor;          // "LabelColor"
    bool OverrideStrokeColor = false;  // "OverrideStrokeColor"
    engine::Color StrokeColor;         // "StrokeColor"
    bool EnableShadow = false;         // "EnableShadow"
};

struct SpecialOfferNewPrice : LabelConfig {
    static constexpr std::string_view QualifiedName = "VantrelModules.SpecialOffersCommon.SpecialOfferNewPrice";
    static void Describe(core::reflection::Registry& registry);
    std::string IapPriceNow;   // "IapPriceNow": without the store prefix
    std::string CoinPriceNow;  // "CoinPriceNow": a decimal integer
};

struct SpecialOfferDiscount : LabelConfig {
    static constexpr std::string_view QualifiedName = "VantrelModules.SpecialOffersCommon.SpecialOfferDiscount";
    static void Describe(core::reflection::Registry& registry);
    std::string PriceReduction;  // "PriceReduction": a percentage without the sign
};

struct SpecialOfferTimer : LabelConfig {
    static constexpr std::string_view QualifiedName = "VantrelModules.SpecialOffersCommon.SpecialOfferTimer";
    static void Describe(core::reflection::Registry& registry);
    bool ShowLabel = false;  // "ShowLabel"
};

struct SpecialOfferRewards {
    static constexpr std::string_view QualifiedName = "VantrelModules.SpecialOffersCommon.SpecialOfferRewards";
    static void Describe(core::reflection::Registry& registry);
    bool AutomaticRewardLayout = true;  // "automaticRewardLayout"
    std::vector<ItemAmount> Reward;     // "reward"
};

// Per type: "gct" outlives every instance; pending purchases live until the screen consumes them.
class SpecialOfferCustomData : public FM::FeatureTypeCustomData {
public:
    static constexpr std::string_view QualifiedName = "VantrelModules.SpecialOffersCommon.SpecialOfferCustomData";
    static void Describe(core::reflection::Registry& registry);
    std::int32_t GlobalCooldownTimestamp = 0;   // "gct": server seconds of the last flow start
    std::vector<std::string> PendingPurchases;  // "pendingPurchases": an id may stand more than once
};

class SpecialOfferInstanceCustomDataBase : public FM::FeatureInstanceCustomData {
public:
    static constexpr std::string_view QualifiedName = "VantrelModules.SpecialOffersCommon.SpecialOfferInstanceCustomDataBase";
    static void Describe(core::reflection::Registry& registry);
    std::int32_t DidShowTimeStamp = 0;  // "DidShowTimeStamp": server seconds of this offer's last flow start
};

class SpecialOfferInstanceCustomData final : public SpecialOfferInstanceCustomDataBase {
public:
    static constexpr std::string_view QualifiedName = "VantrelModules.SpecialOffersCommon.SpecialOfferInstanceCustomData";
    static void Describe(core::reflection::Registry& registry);
};

}  // namespace VantrelModules::SpecialOffersCommon
