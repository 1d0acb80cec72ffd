// The endless offer's two analytics events and the reporter that logs them.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

#include "core/game/ItemAmount.h"
#include "services/analytics/events/BasicEvent.h"
#include "services/analytics/events/EventClass.h"

namespace core::reflection {
class Registry;
}
namespace VantrelModules::Analytics {
class IAnalytics;
}

namespace VantrelModules::EndlessOffer {

namespace AE = VantrelModules::Analytics;
using OfferAnalytics = VantrelModules::Analytics::VantrelAnalytics;

// Both events return this from Category(), so they are filed together.
inline constexpr std::string_view kEndlessOfferCategory = "EndlessOffer";

// Built by AnalyticsReporter::ChestViewed. It differs from the claimed event in its fractional
// cost and in carrying CurrentReward where the other has ProductId.
class EndlessOfferChestViewedEvent final : public AE::BasicEvent {
public:
    static constexpr std::string_view QualifiedName = "VantrelModules.EndlessOffer.EndlessOfferChestViewedEvent";
    // Static, so that DescribeEvent can attach it to the class without an object, while
    // Attribute() returns the same value for a live event.
    static constexpr OfferAnalytics::EventAttribute kEvent{"endlessOfferChestViewed", true};
    // Pairs each logged name with its member. A field added to the class is neither logged nor
    // described until it is listed here too. The member pointers sit in a function body because
    // the fields are declared further down, and only there is the whole class visible.
    static auto ParamMembers() {
        using E = EndlessOfferChestViewedEvent;
        return std::make_tuple(AE::EventParamField("FeatureInstanceId", &E::FeatureInstanceId), AE::EventParamField("Rewards", &E::Rewards),
                               AE::EventParamField("RewardNumber", &E::RewardNumber), AE::EventParamField("Paid", &E::Paid),
                               AE::EventParamField("Cost", &E::Cost), AE::EventParamField("CurrentReward", &E::CurrentReward));
    }
    std::string_view Category() const override { return kEndlessOfferCategory; }
    OfferAnalytics::EventAttribute Attribute() const override { return kEvent; }
    std::vector<AE::EventParam> Params() const override;

    OfferAnalytics::RequiredParam<std::string> FeatureInstanceId;
    OfferAnalytics::RequiredParam<std::string> Rewards;  // the tier's rewards as JSON
    OfferAnalytics::RequiredParam<int> RewardNumber;
    OfferAnalytics::RequiredParam<bool> Paid;
    // A double, so a price such as 4.99 keeps its fraction.
    OfferAnalytics::RequiredParam<double> Cost;
    // Taken as the caller passes it, with no check against RewardNumber.
    OfferAnalytics::RequiredParam<int> CurrentReward;
};

// Built by AnalyticsReporter::RewardClaimed, with the same first four fields as the viewed event,
// filled by the same helper.
class EndlessOfferRewardClaimedEvent final : public AE::BasicEvent {
public:
    static constexpr std::string_view QualifiedName = "VantrelModules.EndlessOffer.EndlessOfferRewardClaimedEvent";
    static constexpr OfferAnalytics::EventAttribute kEvent{"endlessOfferClaimed", true};
    // Serves Params() and the reflection description alike, so a renamed string here changes the
    // parameter's name in both.
    static auto ParamMembers() {
        using E = EndlessOfferRewardClaimedEvent;
        return std::make_tuple(AE::EventParamField("FeatureInstanceId", &E::FeatureInstanceId), AE::EventParamField("Rewards", &E::Rewards),
                               AE::EventParamField("RewardNumber", &E::RewardNumber), AE::EventParamField("Paid", &E::Paid),
                               AE::EventParamField("Cost", &E::Cost), AE::EventParamField("ProductId", &E::ProductId));
    }
    std::string_view Category() const override { return kEndlessOfferCategory; }
    OfferAnalytics::EventAttribute Attribute() const override { return kEvent; }
    std::vector<AE::EventParam> Params() const override;

    OfferAnalytics::RequiredParam<std::string> FeatureInstanceId;
    OfferAnalytics::RequiredParam<std::string> Rewards;
    OfferAnalytics::RequiredParam<int> RewardNumber;
    OfferAnalytics::RequiredParam<bool> Paid;
    // A whole number, unlike the viewed event's double: a caller holding a fractional price has to
    // convert it first.
    OfferAnalytics::RequiredParam<int> Cost;
    OfferAnalytics::RequiredParam<std::string> ProductId;  // empty for a free tier
};

// Describes both events with their base class, event attribute and parameters; an event class
// added to the module needs its own line in the definition.
void DescribeEndlessOfferEvents(core::reflection::Registry& registry);

// Callers hand over the rewards as a list; turning them into JSON is left to the implementation.
class IAnalyticsReporter {
public:
    virtual ~IAnalyticsReporter() = default;
    virtual void ChestViewed(const std::string& featureInstanceId, const std::vector<game::ItemAmount>& rewards, int rewardNumber, bool isPaid,
                             double cost, int currentReward) = 0;
    // isPaid and iapIdentifier are recorded independently, and neither is derived from the other.
    // The caller keeps them consistent: a free tier goes in as false with an empty identifier.
    virtual void RewardClaimed(const std::string& featureInstanceId, const std::vector<game::ItemAmount>& rewards, int rewardNumber, bool isPaid,
                               int cost, const std::string& iapIdentifier) = 0;
};

class AnalyticsReporter final : public IAnalyticsReporter {
public:
    // std::invalid_argument without the analytics.
    explicit AnalyticsReporter(std::shared_ptr<AE::IAnalytics> analytics);
    void ChestViewed(const std::string& featureInstanceId, const std::vector<game::ItemAmount>& rewards, int rewardNumber, bool isPaid, double cost,
                     int currentReward) override;
    void RewardClaimed(const std::string& featureInstanceId, const std::vector<game::ItemAmount>& rewards, int rewardNumber, bool isPaid, int cost,
                       const std::string& iapIdentifier) override;

private:
    // Not null once the constructor has returned, so both methods log without checking it.
    std::shared_ptr<AE::IAnalytics> analytics;
};

// [{"Type":"Coin","Amount":500}] for one coin reward of 500.
std::string RewardsJson(const std::vector<game::ItemAmount>& rewards);

}  // namespace VantrelModules::EndlessOffer
