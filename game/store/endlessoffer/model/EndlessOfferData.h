// The endless offer's data: the "EndlessOffer" section, the tiers and metadata the schedule
// writes, the state kept per instance (progress) and per type (cooldown stamp, tiers being paid
// for), the chain of positions over the default and looping tiers, and the ticket a purchase
// carries to name the tier it pays for.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/game/ItemAmount.h"
#include "core/reflection/fwd.h"
#include "game/inventory/items/GameItems.h"
#include "services/liveops/features/data/FeatureCustomData.h"

namespace VantrelModules::EndlessOffer {

namespace FM = VantrelModules::FeatureManager;
using ItemAmount = game::ItemAmount;

inline constexpr std::string_view kFeatureType = "endless-offer";
// The game items' type, the purchases' analytics tag and the inventory changes' cause.
inline constexpr std::string_view kItemType = "EndlessOffer";

struct EndlessOfferConfig {
    static constexpr std::string_view QualifiedName = "VantrelModules.EndlessOffer.EndlessOfferConfig";
    static constexpr std::string_view SectionName = "EndlessOffer";
    static void Describe(core::reflection::Registry& registry);

    std::int32_t LevelRequired = 0;   // the unlocked index the offer waits for
    bool Enabled = false;             // the kill switch
    std::int32_t GlobalCooldown = 0;  // seconds between two automatic popups
};

struct EndlessOfferTierData {
    static constexpr std::string_view QualifiedName = "VantrelModules.EndlessOffer.EndlessOfferTierData";
    static void Describe(core::reflection::Registry& registry);
    std::string IapIdentifier;        // "iapIdentifier": without the store prefix; empty for a free tier
    std::vector<ItemAmount> Rewards;  // "reward"
    std::int32_t RewardChest = 0;     // "rewardChest": 0 for no chest
    bool IsFree() const { return IapIdentifier.empty(); }
    bool operator==(const EndlessOfferTierData&) const = default;
};

// Version 1.
class EndlessOfferMetaData : public FM::FeatureMetaData {
public:
    static constexpr std::string_view QualifiedName = "VantrelModules.EndlessOffer.EndlessOfferMetaData";
    static void Describe(core::reflection::Registry& registry);
    std::string OfferId;                             // "offerId"
    std::vector<EndlessOfferTierData> Tiers;         // "defaultTiers"
    std::vector<EndlessOfferTierData> LoopingTiers;  // "loopingTiers"
};

class EndlessOfferInstanceCustomData final : public FM::FeatureInstanceCustomData {
public:
    static constexpr std::string_view QualifiedName = "VantrelModules.EndlessOffer.EndlessOfferInstanceCustomData";
    static void Describe(core::reflection::Registry& registry);
    std::int32_t Progress = 0;  // "p": tiers claimed in this instance
};

// A paid tier whose purchase has started: kept until its items are delivered, so that a payment
// completed after the instance ended still finds the tier's rewards.
struct EndlessOfferPendingTier {
    static constexpr std::string_view QualifiedName = "VantrelModules.EndlessOffer.EndlessOfferPendingTier";
    static void Describe(core::reflection::Registry& registry);
    std::string FeatureInstanceId;    // "id"
    std::int32_t Position = 0;        // "pos"
    std::vector<ItemAmount> Rewards;  // "reward"
};

class EndlessOfferTypeCustomData final : public FM::FeatureTypeCustomData {
public:
    static constexpr std::string_view QualifiedName = "VantrelModules.EndlessOffer.EndlessOfferTypeCustomData";
    static void Describe(core::reflection::Registry& registry);
    std::int32_t GlobalCooldownTimestamp = 0;          // "gct": server seconds of the last showing
    std::vector<EndlessOfferPendingTier> PendingTiers;  // "pt"
};

// The chain: default tiers first, then the looping tiers over and over. With no looping tier the
// chain ends after the default ones.
class TierChain {
public:
    explicit TierChain(const EndlessOfferMetaData& metaData) : defaults(metaData.Tiers), looping(metaData.LoopingTiers) {}
    // None past the end of a chain without looping tiers, or for a negative position.
    std::optional<EndlessOfferTierData> At(std::int32_t position) const;
    // Up to `count` tiers from `position` on; fewer where the chain ends.
    std::vector<EndlessOfferTierData> From(std::int32_t position, std::int32_t count) const;

private:
    const std::vector<EndlessOfferTierData>& defaults;
    const std::vector<EndlessOfferTierData>& looping;
};

// What the game item of a purchase names: the product, the instance and the tier's position. It
// travels in the item's id, so the real-money pending record keeps it across a kill.
struct TierTicket {
    std::string IapIdentifier;
    std::string FeatureInstanceId;
    std::int32_t Position = 0;

    GameItems::GameItem ToGameItem() const;
    // None for an id that is not a ticket (an id without instance and position).
    static std::optional<TierTicket> Parse(const std::string& itemId);
};

// The section, metadata and both custom data classes.
void DescribeEndlessOfferData(core::reflection::Registry& registry);

}  // namespace VantrelModules::EndlessOffer
