// "endlessChallengePlayed", logged after every attempt of the endless level.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "core/reflection/fwd.h"
#include "services/analytics/events/BasicEvent.h"
#include "services/analytics/events/IAnalytics.h"

namespace VantrelModules::PuzzleGames::EndlessChallenge::Analytics {

namespace VA = VantrelModules::Analytics;

// One played attempt as an analytics event: the code that logs it fills the public fields, and
// Params turns them into the parameter list. A field added here must also join Members in the
// source file, or it is neither listed nor described.
class EndlessChallengePlayedEvent final : public VA::BasicEvent {
public:
    static constexpr std::string_view QualifiedName = "VantrelModules.PuzzleGames.EndlessChallenge.Analytics.EndlessChallengePlayedEvent";
    static constexpr std::string_view kCategory = "EndlessChallenge";
    // Shared by Attribute() and the reflection description, so the event's name is written in one
    // place.
    static constexpr VA::VantrelAnalytics::EventAttribute kEvent{"endlessChallengePlayed", true};
    std::string_view Category() const override { return kCategory; }
    VA::VantrelAnalytics::EventAttribute Attribute() const override { return kEvent; }
    std::vector<VA::EventParam> Params() const override;

    // The parameters from here to MovesUsed are declared required, so whoever builds the event
    // should set each of them, with 0 where nothing was reached or used.
    VA::VantrelAnalytics::RequiredParam<int> RowReached;
    VA::VantrelAnalytics::RequiredParam<int> LeaderboardRowBest;
    VA::VantrelAnalytics::RequiredParam<int> RowBest;
    VA::VantrelAnalytics::RequiredParam<int> LeaderboardRank;
    VA::VantrelAnalytics::RequiredParam<int> CheckpointsReached;
    VA::VantrelAnalytics::RequiredParam<int> PindleJarSmall;
    VA::VantrelAnalytics::RequiredParam<int> PindleJarFillUp;
    VA::VantrelAnalytics::RequiredParam<int> BoosterRainbow;
    VA::VantrelAnalytics::RequiredParam<int> BoosterFinalPower;
    VA::VantrelAnalytics::RequiredParam<int> Coins;
    VA::VantrelAnalytics::RequiredParam<int> ExtraMoves;
    VA::VantrelAnalytics::RequiredParam<int> MissionPops;
    VA::VantrelAnalytics::RequiredParam<int> MovesTotal;
    VA::VantrelAnalytics::RequiredParam<int> MovesUsed;
    // The last three are declared optional, which lets an attempt be logged without them.
    VA::VantrelAnalytics::OptionalParam<int> Levelsecondsplayed;
    VA::VantrelAnalytics::OptionalParam<int> PregameBoostersUsed;
    VA::VantrelAnalytics::OptionalParam<int> IngameBoostersUsed;
};

// Adds the event class to `registry` with its base, attributes and parameters; it needs no event
// instance.
void DescribeEndlessChallengeAnalytics(core::reflection::Registry& registry);

}  // namespace VantrelModules::PuzzleGames::EndlessChallenge::Analytics
