/*
 * Maps the offer's config, tiers and saved state to their JSON keys, turns a progress position
 * into a tier, and packs a tier claim into a game item's id and back. The chain serves its default
 * tiers once and then cycles through the looping ones. ToGameItem and Parse share one text layout,
 * so a change to either must be made in both.
 */
#include "game/store/endlessoffer/model/EndlessOfferData.h"

#include <charconv>

#include "core/reflection/Registry.h"
#include "runtime/config/configuration/ConfigProviderAttribute.h"
#include "runtime/json/JsonAttributes.h"

namespace VantrelModules::EndlessOffer {

void EndlessOfferConfig::Describe(core::reflection::Registry& registry) {
    using C = EndlessOfferConfig;
    Vantrel::RegisterConfigSection<C>(registry, std::string(SectionName))
        .BUBBLES_JSON_PROPERTY(C, LevelRequired)
        .BUBBLES_JSON_PROPERTY(C, Enabled)
        .BUBBLES_JSON_PROPERTY(C, GlobalCooldown);
}

void EndlessOfferTierData::Describe(core::reflection::Registry& registry) {
    using T = EndlessOfferTierData;
    registry.Class<T>()
        .Constructor<>()
        .Property("IapIdentifier", &T::IapIdentifier, JsonSerializable("iapIdentifier"))
        .Property("Rewards", &T::Rewards, JsonSerializable("reward"))
        .Property("RewardChest", &T::RewardChest, JsonSerializable("rewardChest"));
}

void EndlessOfferMetaData::Describe(core::reflection::Registry& registry) {
    using M = EndlessOfferMetaData;
    FM::DescribeCustomData<M, FM::FeatureMetaData>(registry)
        .Property("OfferId", &M::OfferId, JsonSerializable("offerId"))
        .Property("Tiers", &M::Tiers, JsonSerializable("defaultTiers"))
        .Property("LoopingTiers", &M::LoopingTiers, JsonSerializable("loopingTiers"));
}

void EndlessOfferInstanceCustomData::Describe(core::reflection::Registry& registry) {
    using I = EndlessOfferInstanceCustomData;
    // The short key is the name in the stored data; renaming it would leave progress that is
    // already saved unread.
    FM::DescribeCustomData<I, FM::FeatureInstanceCustomData>(registry).Property("Progress", &I::Progress, JsonSerializable("p"));
}

void EndlessOfferPendingTier::Describe(core::reflection::Registry& registry) {
    using P = EndlessOfferPendingTier;
    // Carries its own instance id because the pending list sits in the type's data, not in an
    // instance's.
    registry.Class<P>()
        .Constructor<>()
        .Property("FeatureInstanceId", &P::FeatureInstanceId, JsonSerializable("id"))
        .Property("Position", &P::Position, JsonSerializable("pos"))
        .Property("Rewards", &P::Rewards, JsonSerializable("reward"));
}

void EndlessOfferTypeCustomData::Describe(core::reflection::Registry& registry) {
    using T = EndlessOfferTypeCustomData;
    FM::DescribeCustomData<T, FM::FeatureTypeCustomData>(registry)
        .Property("GlobalCooldownTimestamp", &T::GlobalCooldownTimestamp, JsonSerializable("gct"))
        .Property("PendingTiers", &T::PendingTiers, JsonSerializable("pt"));
}

std::optional<EndlessOfferTierData> TierChain::At(std::int32_t position) const {
    if (position < 0) return std::nullopt;
    const auto d = static_cast<std::int32_t>(defaults.size());
    if (position < d) return defaults[static_cast<std::size_t>(position)];
    if (looping.empty()) return std::nullopt;
    // With 3 default and 2 looping tiers, positions 3, 4 and 5 give looping tiers 0, 1 and 0. The
    // checks above keep the dividend from being negative and the divisor from being 0.
    return looping[static_cast<std::size_t>((position - d) % static_cast<std::int32_t>(looping.size()))];
}

std::vector<EndlessOfferTierData> TierChain::From(std::int32_t position, std::int32_t count) const {
    std::vector<EndlessOfferTierData> tiers;
    for (std::int32_t k = 0; k < count; ++k) {
        auto tier = At(position + k);
        // Only a negative position or the end of a chain without looping tiers stops the run
        // early.
        if (!tier) break;
        tiers.push_back(std::move(*tier));
    }
    return tiers;
}

namespace {
constexpr char kTicketSeparator = '#';
}

GameItems::GameItem TierTicket::ToGameItem() const {
    // Gives "shop#a#7" for product shop, instance a and position 7. The product must not contain
    // the separator, because Parse ends it at the first one.
    return {std::string(kItemType), IapIdentifier + kTicketSeparator + FeatureInstanceId + kTicketSeparator + std::to_string(Position), 1};
}

std::optional<TierTicket> TierTicket::Parse(const std::string& itemId) {
    // The product comes first and the position last, so an instance id may hold the separator.
    const auto first = itemId.find(kTicketSeparator);
    const auto last = itemId.rfind(kTicketSeparator);
    if (first == std::string::npos || first == last) return std::nullopt;
    TierTicket ticket;
    const char* begin = itemId.data() + last + 1;
    const char* end = itemId.data() + itemId.size();
    const auto [ptr, error] = std::from_chars(begin, end, ticket.Position);
    // Rejects trailing text such as "7x", a number too large for the field, and a negative one,
    // which from_chars itself would accept.
    if (error != std::errc() || ptr != end || begin == end || ticket.Position < 0) return std::nullopt;
    ticket.IapIdentifier = itemId.substr(0, first);
    // For "shop#a#b#7" the separators used are at 4 and 8, so 3 characters from 5 give "a#b".
    // Adjacent separators give an empty id, which is accepted.
    ticket.FeatureInstanceId = itemId.substr(first + 1, last - first - 1);
    return ticket;
}

// A new serialised type needs its Describe call added here.
void DescribeEndlessOfferData(core::reflection::Registry& registry) {
    EndlessOfferConfig::Describe(registry);
    EndlessOfferTierData::Describe(registry);
    EndlessOfferMetaData::Describe(registry);
    EndlessOfferInstanceCustomData::Describe(registry);
    EndlessOfferPendingTier::Describe(registry);
    EndlessOfferTypeCustomData::Describe(registry);
}

}  // namespace VantrelModules::EndlessOffer
