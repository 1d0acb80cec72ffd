// The season pass's two analytics events, points received on a completed level and a stage reward
// claimed, and the reporter that logs them from the model's events.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

#include "engine/scene/Event.h"
#include "game/seasonpass/model/SeasonPassData.h"
#include "game/seasonpass/model/SeasonPassFeatureHandler.h"
#include "game/seasonpass/model/SeasonPassProgression.h"
#include "services/analytics/events/BasicEvent.h"
#include "services/analytics/events/EventClass.h"
#include "services/analytics/events/IAnalytics.h"
#include "services/liveops/features/manager/IFeatureManager.h"

namespace core::reflection {
class Registry;
}

namespace VantrelModules::SeasonPass {

namespace AE = VantrelModules::Analytics;
using SeasonPassEventAnalytics = VantrelModules::Analytics::VantrelAnalytics;

inline constexpr std::string_view kSeasonPassEventCategory = "SeasonPass";

// "Free" or "Premium".
std::string_view CategoryText(SeasonPassRewardsCategoryEnum category);

class SeasonPassReceivePointsEvent final : public AE::BasicEvent {
public:
    static constexpr std::string_view QualifiedName = "VantrelModules.SeasonPass.SeasonPassReceivePointsEvent";
    static constexpr SeasonPassEventAnalytics::EventAttribute kEvent{"seasonPassReceivePoints", true};
    static auto ParamMembers() {
        using E = SeasonPassReceivePointsEvent;
        return std::make_tuple(AE::EventParamField("FeatureInstanceId", &E::FeatureInstanceId), AE::EventParamField("Points", &E::Points),
                               AE::EventParamField("TotalPoints", &E::TotalPoints), AE::EventParamField("Level", &E::Level),
                               AE::EventParamField("PurchasedSeasonPass", &E::PurchasedSeasonPass));
    }
    SeasonPassReceivePointsEvent() = default;
    SeasonPassReceivePointsEvent(std::string featureInstanceId, std::int32_t pointsEarned, std::int32_t totalPoints, std::int32_t level,
                                 bool purchasedSeasonPass);
    SeasonPassEventAnalytics::EventAttribute Attribute() const override { return kEvent; }
    std::string_view Category() const override { return kSeasonPassEventCategory; }
    std::vector<AE::EventParam> Params() const override;

    // Empty without an active season.
    SeasonPassEventAnalytics::RequiredParam<std::string> FeatureInstanceId;
    // After the tokens multiplier.
    SeasonPassEventAnalytics::RequiredParam<std::int32_t> Points;
    // This attempt's points included.
    SeasonPassEventAnalytics::RequiredParam<std::int32_t> TotalPoints;
    // The human number.
    SeasonPassEventAnalytics::RequiredParam<std::int32_t> Level;
    SeasonPassEventAnalytics::RequiredParam<bool> PurchasedSeasonPass;
};

class SeasonPassClaimRewardEvent final : public AE::BasicEvent {
public:
    static constexpr std::string_view QualifiedName = "VantrelModules.SeasonPass.SeasonPassClaimRewardEvent";
    static constexpr SeasonPassEventAnalytics::EventAttribute kEvent{"seasonPassClaimReward", true};
    static auto ParamMembers() {
        using E = SeasonPassClaimRewardEvent;
        return std::make_tuple(AE::EventParamField("FeatureInstanceId", &E::FeatureInstanceId), AE::EventParamField("Stage", &E::Stage),
                               AE::EventParamField("Category", &E::Category_), AE::EventParamField("PurchasedSeasonPass", &E::PurchasedSeasonPass));
    }
    SeasonPassClaimRewardEvent() = default;
    SeasonPassClaimRewardEvent(std::string featureInstanceId, std::int32_t stage, std::string category, bool purchasedSeasonPass);
    SeasonPassEventAnalytics::EventAttribute Attribute() const override { return kEvent; }
    std::string_view Category() const override { return kSeasonPassEventCategory; }
    std::vector<AE::EventParam> Params() const override;

    SeasonPassEventAnalytics::RequiredParam<std::string> FeatureInstanceId;
    // The Stage value of the claimed stage.
    SeasonPassEventAnalytics::RequiredParam<std::int32_t> Stage;
    // Sent as "Category"; the member's name gives way to the event's own Category().
    SeasonPassEventAnalytics::RequiredParam<std::string> Category_;
    SeasonPassEventAnalytics::RequiredParam<bool> PurchasedSeasonPass;
};

// Registers both events beside the model's classes.
void DescribeSeasonPassEvents(core::reflection::Registry& registry);

class ISeasonPassAnalytics {
public:
    virtual ~ISeasonPassAnalytics() = default;
    virtual void PointsForLevelAttemptCalculatedEventHandler(int points, int level) = 0;
    virtual void RewardsClaimedEventHandler(SeasonPassRewardsCategoryEnum category, int stage) = 0;
};

// Takes the two events as views, so the model does not depend on the play-level controller or
// the claims that raise them. Subscribed for its whole life.
class SeasonPassAnalytics final : public ISeasonPassAnalytics {
public:
    SeasonPassAnalytics(std::shared_ptr<AE::IAnalytics> analytics, std::shared_ptr<FM::IFeatureManager> featureManager,
                        std::shared_ptr<ISeasonPassFeatureHandler> featureHandler, std::shared_ptr<ISeasonPassProgression> progression,
                        engine::EventView<int, int> pointsForLevelAttemptCalculated,
                        engine::EventView<SeasonPassRewardsCategoryEnum, int> rewardsClaimed);

    void PointsForLevelAttemptCalculatedEventHandler(int points, int level) override;
    void RewardsClaimedEventHandler(SeasonPassRewardsCategoryEnum category, int stage) override;
    // The id of the season's activated instance; empty without one.
    std::string GetFeatureInstanceId();

private:
    std::shared_ptr<AE::IAnalytics> analytics;
    std::shared_ptr<FM::IFeatureManager> featureManager;
    std::shared_ptr<ISeasonPassFeatureHandler> featureHandler;
    std::shared_ptr<ISeasonPassProgression> progression;
    engine::Subscription pointsSubscription;
    engine::Subscription claimsSubscription;
};

}  // namespace VantrelModules::SeasonPass
