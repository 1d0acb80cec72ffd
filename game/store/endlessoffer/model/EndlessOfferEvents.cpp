/*
 * Registers the two offer events for reflection, turns their members into log parameters and sends
 * them to the analytics service. Each event's ParamMembers() tuple feeds both its reflection
 * description and its Params(), so the two cannot drift apart. The reporter fills the fields
 * common to both events through TierEvent, adds the one that differs, and logs the result.
 */
#include "game/store/endlessoffer/model/EndlessOfferEvents.h"

#include <stdexcept>

#include "core/reflection/ClassBuilder.h"
#include "core/reflection/Registry.h"
#include "runtime/json/MiniJSON.h"
#include "services/analytics/events/IAnalytics.h"

namespace VantrelModules::EndlessOffer {

namespace {

// E must offer kEvent and ParamMembers() as statics, since both are read here without an event
// object.
template <class E>
void DescribeEvent(core::reflection::Registry& registry) {
    auto builder = registry.Class<E>();
    builder.template Base<AE::BasicEvent>().Attribute(E::kEvent);
    AE::DescribeEventParams(builder, E::ParamMembers());
}

}  // namespace

std::vector<AE::EventParam> EndlessOfferChestViewedEvent::Params() const { return AE::ListParams(*this, ParamMembers()); }
std::vector<AE::EventParam> EndlessOfferRewardClaimedEvent::Params() const { return AE::ListParams(*this, ParamMembers()); }

void DescribeEndlessOfferEvents(core::reflection::Registry& registry) {
    DescribeEvent<EndlessOfferChestViewedEvent>(registry);
    DescribeEvent<EndlessOfferRewardClaimedEvent>(registry);
}

// Keeps the order of the rewards and does not merge equal items: two rewards of 100 coins give two
// entries, not one of 200.
std::string RewardsJson(const std::vector<game::ItemAmount>& rewards) {
    auto list = JSON::ArrayList::Make();
    for (const auto& reward : rewards) list->push_back(JSON::Hashtable::Make({{"Type", reward.ItemId}, {"Amount", reward.Amount}}));
    return JSON::MiniJSON::jsonEncode(list);
}

AnalyticsReporter::AnalyticsReporter(std::shared_ptr<AE::IAnalytics> analytics) : analytics(std::move(analytics)) {
    // Tests the member, because the parameter of the same name has been moved from by now.
    if (!this->analytics) throw std::invalid_argument("analytics");
}

namespace {

// What both events say of the tier.
template <class E, class Cost>
E TierEvent(const std::string& featureInstanceId, const std::vector<game::ItemAmount>& rewards, int rewardNumber, bool isPaid, Cost cost) {
    E event;
    event.FeatureInstanceId = featureInstanceId;
    event.Rewards = RewardsJson(rewards);
    event.RewardNumber = rewardNumber;
    event.Paid = isPaid;
    // Cost is a template parameter because the viewed event takes a double and the claimed event
    // an int; each arrives in its own type.
    event.Cost = cost;
    return event;
}

}  // namespace

void AnalyticsReporter::ChestViewed(const std::string& featureInstanceId, const std::vector<game::ItemAmount>& rewards, int rewardNumber,
                                    bool isPaid, double cost, int currentReward) {
    auto event = TierEvent<EndlessOfferChestViewedEvent>(featureInstanceId, rewards, rewardNumber, isPaid, cost);
    event.CurrentReward = currentReward;
    analytics->LogEvent(event);
}

void AnalyticsReporter::RewardClaimed(const std::string& featureInstanceId, const std::vector<game::ItemAmount>& rewards, int rewardNumber,
                                      bool isPaid, int cost, const std::string& iapIdentifier) {
    auto event = TierEvent<EndlessOfferRewardClaimedEvent>(featureInstanceId, rewards, rewardNumber, isPaid, cost);
    event.ProductId = iapIdentifier;
    analytics->LogEvent(event);
}

}  // namespace VantrelModules::EndlessOffer
