/*
 * Lists the event's parameters once and uses that list twice: to produce the values of a logged
 * event and to describe its class to the reflection registry. Since both paths call Members, the
 * logged and the described parameters cannot drift apart.
 */
#include "game/mapevents/endless/EndlessChallengeAnalytics.h"

#include <tuple>

#include "core/reflection/ClassBuilder.h"
#include "services/analytics/events/EventClass.h"

namespace VantrelModules::PuzzleGames::EndlessChallenge::Analytics {

namespace {

using E = EndlessChallengePlayedEvent;

// Pairs each parameter name with a pointer to its member, so the list holds no values and serves
// any instance. The string is separate from the C++ identifier: renaming a member leaves the
// parameter name as it was, and changing the string changes the name under which it is listed.
auto Members() {
    return std::make_tuple(VA::EventParamField("RowReached", &E::RowReached), VA::EventParamField("LeaderboardRowBest", &E::LeaderboardRowBest),
                           VA::EventParamField("RowBest", &E::RowBest), VA::EventParamField("LeaderboardRank", &E::LeaderboardRank),
                           VA::EventParamField("CheckpointsReached", &E::CheckpointsReached), VA::EventParamField("PindleJarSmall", &E::PindleJarSmall),
                           VA::EventParamField("PindleJarFillUp", &E::PindleJarFillUp), VA::EventParamField("BoosterRainbow", &E::BoosterRainbow),
                           VA::EventParamField("BoosterFinalPower", &E::BoosterFinalPower), VA::EventParamField("Coins", &E::Coins),
                           VA::EventParamField("ExtraMoves", &E::ExtraMoves), VA::EventParamField("MissionPops", &E::MissionPops),
                           VA::EventParamField("MovesTotal", &E::MovesTotal), VA::EventParamField("MovesUsed", &E::MovesUsed),
                           VA::EventParamField("Levelsecondsplayed", &E::Levelsecondsplayed),
                           VA::EventParamField("PregameBoostersUsed", &E::PregameBoostersUsed),
                           VA::EventParamField("IngameBoostersUsed", &E::IngameBoostersUsed));
}

}  // namespace

std::vector<VA::EventParam> EndlessChallengePlayedEvent::Params() const { return VA::ListParams(*this, Members()); }

void DescribeEndlessChallengeAnalytics(core::reflection::Registry& registry) {
    // Base class, event attribute and category go on the same builder that then takes the
    // parameters; the attributes reuse the constants that the event's virtual getters return.
    auto builder = registry.Class<E>()
                       .Base<VA::BasicEvent>()
                       .Attribute(E::kEvent)
                       .Attribute(VantrelModules::VantrelAnalyticsModule::EventCategoryAttribute{E::kCategory});
    VA::DescribeEventParams(builder, Members());
}

}  // namespace VantrelModules::PuzzleGames::EndlessChallenge::Analytics
