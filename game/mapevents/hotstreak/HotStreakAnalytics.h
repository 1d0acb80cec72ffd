// "hotStreakTierReached" after every counted win and "hotStreakLost" at every reset.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "core/reflection/fwd.h"
#include "services/analytics/events/BasicEvent.h"
#include "services/analytics/events/IAnalytics.h"

namespace VantrelModules::PuzzleGame::HotStreak::Analytics {

namespace VA = VantrelModules::Analytics;

// The parameters both events carry. TierReached is the tier index plus 1: 0 below the first tier.
class HotStreakBasicEven : public VA::BasicEvent {
public:
    static constexpr std::string_view QualifiedName = "VantrelModules.PuzzleGame.HotStreak.Analytics.HotStreakBasicEven";
    // Read by Category() for a logged event and by DescribeEvent for the registered attribute, so
    // both report the same category.
    static constexpr std::string_view kCategory = "HotStreak";
    // Takes the id by value and moves it into the field, so a caller's string is copied once and a
    // temporary not at all.
    HotStreakBasicEven(std::string featureInstanceID, int levelMapNumber, int tierReached)
        : FeatureInstanceID(std::move(featureInstanceID)), LevelMapNumber(levelMapNumber), TierReached(tierReached) {}
    std::string_view Category() const override { return kCategory; }

    VA::VantrelAnalytics::RequiredParam<std::string> FeatureInstanceID;
    VA::VantrelAnalytics::RequiredParam<int> LevelMapNumber;
    VA::VantrelAnalytics::RequiredParam<int> TierReached;
};

// Adds no parameter of its own, so it inherits the base constructor and its argument order: id,
// level, tier.
class HotStreakTierReached final : public HotStreakBasicEven {
public:
    static constexpr std::string_view QualifiedName = "VantrelModules.PuzzleGame.HotStreak.Analytics.HotStreakTierReached";
    // Used both as the event's registered attribute and as the result of Attribute(), which keeps
    // the name in one place.
    static constexpr VA::VantrelAnalytics::EventAttribute kEvent{"hotStreakTierReached", true};
    using HotStreakBasicEven::HotStreakBasicEven;
    VA::VantrelAnalytics::EventAttribute Attribute() const override { return kEvent; }
    std::vector<VA::EventParam> Params() const override;
};

class HotStreakLost final : public HotStreakBasicEven {
public:
    static constexpr std::string_view QualifiedName = "VantrelModules.PuzzleGame.HotStreak.Analytics.HotStreakLost";
    static constexpr VA::VantrelAnalytics::EventAttribute kEvent{"hotStreakLost", true};
    // Tier comes before streak length here, while LogStreakLost takes them the other way round.
    HotStreakLost(std::string featureInstanceID, int levelMapNumber, int tierReached, int streakLength)
        : HotStreakBasicEven(std::move(featureInstanceID), levelMapNumber, tierReached), StreakLength(streakLength) {}
    VA::VantrelAnalytics::EventAttribute Attribute() const override { return kEvent; }
    std::vector<VA::EventParam> Params() const override;

    // The streak as it stood before the reset: the manager logs the loss first and sets the
    // progress to 0 afterwards.
    VA::VantrelAnalytics::RequiredParam<int> StreakLength;
};

class HotStreakAnalytics {
public:
    // Expects the tier number, not the index: index 0 is passed as 1, and no tier as 0.
    static void LogStreakTierReached(VA::IAnalytics& analytics, const std::string& featureInstanceID, int levelNumber, int tierReached);
    static void LogStreakLost(VA::IAnalytics& analytics, const std::string& featureInstanceID, int levelNumber, int streakLength,
                              int tierReached);
};

// Registers both events with the member lists that Params uses.
void DescribeHotStreakAnalytics(core::reflection::Registry& registry);

}  // namespace VantrelModules::PuzzleGame::HotStreak::Analytics
