/*
 * Builds the two hot streak events, hands them to the analytics service and describes them to the
 * reflection registry. One member list per event feeds both Params, which reads the values of a
 * logged event, and DescribeEvent, which registers the same fields, so the two can't drift apart.
 */
#include "game/mapevents/hotstreak/HotStreakAnalytics.h"

#include <tuple>

#include "core/reflection/ClassBuilder.h"
#include "services/analytics/events/EventClass.h"

namespace VantrelModules::PuzzleGame::HotStreak::Analytics {

namespace {

// The part shared by both lists. A parameter added here shows up in both events, in their values
// and in their descriptions.
template <class E>
auto CommonMembers() {
    return std::make_tuple(VA::EventParamField("FeatureInstanceID", &E::FeatureInstanceID), VA::EventParamField("LevelMapNumber", &E::LevelMapNumber),
                           VA::EventParamField("TierReached", &E::TierReached));
}
auto TierReachedMembers() { return CommonMembers<HotStreakTierReached>(); }
auto LostMembers() {
    // Appends StreakLength after the three common entries.
    return std::tuple_cat(CommonMembers<HotStreakLost>(), std::make_tuple(VA::EventParamField("StreakLength", &HotStreakLost::StreakLength)));
}

template <class E, class M>
void DescribeEvent(core::reflection::Registry& registry, const M& members) {
    auto builder = registry.Class<E>()
                       .template Base<VA::BasicEvent>()
                       .Attribute(E::kEvent)
                       .Attribute(VantrelModules::VantrelAnalyticsModule::EventCategoryAttribute{HotStreakBasicEven::kCategory});
    VA::DescribeEventParams(builder, members);
}

}  // namespace

std::vector<VA::EventParam> HotStreakTierReached::Params() const { return VA::ListParams(*this, TierReachedMembers()); }
std::vector<VA::EventParam> HotStreakLost::Params() const { return VA::ListParams(*this, LostMembers()); }

void HotStreakAnalytics::LogStreakTierReached(VA::IAnalytics& analytics, const std::string& featureInstanceID, int levelNumber, int tierReached) {
    analytics.LogEvent(HotStreakTierReached(featureInstanceID, levelNumber, tierReached), VA::IAnalytics::kNoTimestampOverride, std::nullopt);
}

void HotStreakAnalytics::LogStreakLost(VA::IAnalytics& analytics, const std::string& featureInstanceID, int levelNumber, int streakLength,
                                       int tierReached) {
    // The constructor takes the tier before the streak length, the reverse of this method's
    // parameters. Both are ints, so the compiler won't catch a swap: streakLength 6 and
    // tierReached 2 must be passed on as 2, 6.
    analytics.LogEvent(HotStreakLost(featureInstanceID, levelNumber, tierReached, streakLength), VA::IAnalytics::kNoTimestampOverride,
                       std::nullopt);
}

void DescribeHotStreakAnalytics(core::reflection::Registry& registry) {
    DescribeEvent<HotStreakTierReached>(registry, TierReachedMembers());
    DescribeEvent<HotStreakLost>(registry, LostMembers());
}

}  // namespace VantrelModules::PuzzleGame::HotStreak::Analytics
