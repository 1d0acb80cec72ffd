/*
 * Turns two model events, points calculated for a level attempt and a reward claimed, into
 * analytics events and logs them. The constructor subscribes a handler to each event; a handler
 * gathers the instance id and the progression's current state, builds the event object and passes
 * it to the analytics service. Both event classes list their parameters once, in ParamMembers, and
 * that list serves the logging as well as the reflection registry.
 */
#include "game/seasonpass/model/SeasonPassAnalytics.h"

#include "core/reflection/ClassBuilder.h"
#include "core/reflection/Registry.h"
#include "services/analytics/events/VantrelAnalytics.h"

namespace VantrelModules::SeasonPass {

std::string_view CategoryText(SeasonPassRewardsCategoryEnum category) {
    // Every value other than Premium, even one outside the enumeration, comes out as "Free".
    return category == SeasonPassRewardsCategoryEnum::Premium ? "Premium" : "Free";
}

SeasonPassReceivePointsEvent::SeasonPassReceivePointsEvent(std::string featureInstanceId, std::int32_t pointsEarned, std::int32_t totalPoints,
                                                           std::int32_t level, bool purchasedSeasonPass) {
    FeatureInstanceId = std::move(featureInstanceId);
    Points = pointsEarned;
    TotalPoints = totalPoints;
    Level = level;
    PurchasedSeasonPass = purchasedSeasonPass;
}

// Reads the values through the same list that DescribeEvent registers, so a new parameter needs an
// entry in ParamMembers to be sent and described.
std::vector<AE::EventParam> SeasonPassReceivePointsEvent::Params() const { return AE::ListParams(*this, ParamMembers()); }

SeasonPassClaimRewardEvent::SeasonPassClaimRewardEvent(std::string featureInstanceId, std::int32_t stage, std::string category,
                                                       bool purchasedSeasonPass) {
    FeatureInstanceId = std::move(featureInstanceId);
    Stage = stage;
    Category_ = std::move(category);
    PurchasedSeasonPass = purchasedSeasonPass;
}

std::vector<AE::EventParam> SeasonPassClaimRewardEvent::Params() const { return AE::ListParams(*this, ParamMembers()); }

namespace {

template <class E>
void DescribeEvent(core::reflection::Registry& registry) {
    auto builder = registry.Class<E>();
    // The builder's type depends on E, so Base needs the template keyword. The attributes use the
    // same constants that the event's Attribute() and Category() return.
    builder.template Base<AE::BasicEvent>()
        .Attribute(E::kEvent)
        .Attribute(VantrelModules::VantrelAnalyticsModule::EventCategoryAttribute{kSeasonPassEventCategory});
    AE::DescribeEventParams(builder, E::ParamMembers());
}

}  // namespace

void DescribeSeasonPassEvents(core::reflection::Registry& registry) {
    DescribeEvent<SeasonPassReceivePointsEvent>(registry);
    DescribeEvent<SeasonPassClaimRewardEvent>(registry);
}

SeasonPassAnalytics::SeasonPassAnalytics(std::shared_ptr<AE::IAnalytics> analytics, std::shared_ptr<FM::IFeatureManager> featureManager,
                                         std::shared_ptr<ISeasonPassFeatureHandler> featureHandler,
                                         std::shared_ptr<ISeasonPassProgression> progression,
                                         engine::EventView<int, int> pointsForLevelAttemptCalculated,
                                         engine::EventView<SeasonPassRewardsCategoryEnum, int> rewardsClaimed)
    : analytics(std::move(analytics)),
      featureManager(std::move(featureManager)),
      featureHandler(std::move(featureHandler)),
      progression(std::move(progression)) {
    // The lambdas keep a bare this, so the reporter must not be moved or copied while subscribed.
    // The subscriptions are declared last and therefore destroyed first, before the pointers the
    // handlers use.
    pointsSubscription = pointsForLevelAttemptCalculated.Subscribe([this](int points, int level) { PointsForLevelAttemptCalculatedEventHandler(points, level); });
    claimsSubscription = rewardsClaimed.Subscribe([this](SeasonPassRewardsCategoryEnum category, int stage) { RewardsClaimedEventHandler(category, stage); });
}

std::string SeasonPassAnalytics::GetFeatureInstanceId() {
    const auto instance = featureManager->GetActivatedFeature(*featureHandler);
    // Uses the same test as GetSeasonPassMetadata: an instance without feature data gives an empty
    // id, and the event is still logged.
    return instance && instance->FeatureData() ? instance->Id() : std::string();
}

void SeasonPassAnalytics::PointsForLevelAttemptCalculatedEventHandler(int points, int level) {
    // The total is read now, so the points must be added before the event is raised: 30 points on
    // top of 120 should log Points 30 and TotalPoints 150.
    SeasonPassReceivePointsEvent event(GetFeatureInstanceId(), points, progression->GetPoints(), level, progression->HasPurchasedSeasonPass());
    analytics->LogEvent(event, AE::IAnalytics::kNoTimestampOverride, std::nullopt);
}

void SeasonPassAnalytics::RewardsClaimedEventHandler(SeasonPassRewardsCategoryEnum category, int stage) {
    SeasonPassClaimRewardEvent event(GetFeatureInstanceId(), stage, std::string(CategoryText(category)), progression->HasPurchasedSeasonPass());
    analytics->LogEvent(event, AE::IAnalytics::kNoTimestampOverride, std::nullopt);
}

}  // namespace VantrelModules::SeasonPass
