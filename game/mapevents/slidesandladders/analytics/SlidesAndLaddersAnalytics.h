// The event's two analytics listeners: "snlWheelSpun" for every spin and "snlPlayed" for every
// played event level once its result was shown on the event map. Both follow the flow stack and
// listen to the event map's flow only while it is the top flow.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "core/reflection/fwd.h"
#include "engine/scene/Event.h"
#include "game/mapevents/slidesandladders/model/SlidesAndLaddersModel.h"
#include "services/analytics/events/BasicEvent.h"
#include "services/analytics/events/IAnalytics.h"

namespace screens {
class IFlow;
class IFlowStack;
}  // namespace screens

namespace VantrelModules::PuzzleGame::SlidesAndLadders {

namespace VA = VantrelModules::Analytics;

class SlidesAndLaddersMapFlow;

inline constexpr std::string_view kSlidesAndLaddersAnalyticsCategory = "SlidesAndLadders";

// Filled by SlidesAndLaddersWheelAnalytics::OnWheelSpinResult() and logged at once. A new field
// here also needs an entry in WheelMembers() in the source file.
class SlidesAndLaddersWheelSpunEvent final : public VA::BasicEvent {
public:
    static constexpr std::string_view QualifiedName = "VantrelModules.PuzzleGame.SlidesAndLadders.SlidesAndLaddersWheelSpunEvent";
    // Static, so that the reflection description can read it without an instance. Attribute()
    // returns the same constant, which keeps the logged name and the described name equal.
    static constexpr VA::VantrelAnalytics::EventAttribute kEvent{"snlWheelSpun", true};
    VA::VantrelAnalytics::EventAttribute Attribute() const override { return kEvent; }
    std::string_view Category() const override { return kSlidesAndLaddersAnalyticsCategory; }
    std::vector<VA::EventParam> Params() const override;

    VA::VantrelAnalytics::RequiredParam<int> LevelNumber;
    // Text rather than a number, because a slot can stand for steps or for an item.
    VA::VantrelAnalytics::RequiredParam<std::string> WheelResult;
    // The level index after the spin minus the one before it.
    VA::VantrelAnalytics::RequiredParam<int> MovedUp;
    VA::VantrelAnalytics::RequiredParam<bool> ChestReached;
    // Zero unless ChestReached is true.
    VA::VantrelAnalytics::RequiredParam<int> ChestRank;
    VA::VantrelAnalytics::RequiredParam<int> SpinCount;
    VA::VantrelAnalytics::RequiredParam<bool> LadderReached;
    VA::VantrelAnalytics::RequiredParam<bool> SlideReached;
    VA::VantrelAnalytics::RequiredParam<int> FinalChestCoinsAmount;
    // Set only with a text that is not empty.
    VA::VantrelAnalytics::OptionalParam<std::string> FinalChestReward;
};

// Sums up one finished level from values that arrive in separate callbacks. Its parameters are
// listed in PlayedMembers(), which must be kept in step with the fields here.
class SlidesAndLaddersPlayedEvent final : public VA::BasicEvent {
public:
    static constexpr std::string_view QualifiedName = "VantrelModules.PuzzleGame.SlidesAndLadders.SlidesAndLaddersPlayedEvent";
    static constexpr VA::VantrelAnalytics::EventAttribute kEvent{"snlPlayed", true};
    VA::VantrelAnalytics::EventAttribute Attribute() const override { return kEvent; }
    std::string_view Category() const override { return kSlidesAndLaddersAnalyticsCategory; }
    std::vector<VA::EventParam> Params() const override;

    VA::VantrelAnalytics::RequiredParam<int> LevelNumber;
    VA::VantrelAnalytics::RequiredParam<bool> LadderUsed;
    VA::VantrelAnalytics::RequiredParam<bool> SlideUsed;
    // Stays 0 when no ladder was used since the last event; MovedDown does the same for slides.
    VA::VantrelAnalytics::RequiredParam<int> MovedUp;
    VA::VantrelAnalytics::RequiredParam<int> MovedDown;
    VA::VantrelAnalytics::RequiredParam<int> ChestRank;
    // Amount of the first reward only, and 0 when none was received.
    VA::VantrelAnalytics::RequiredParam<int> RewardAmount;
    // Set only with a text that is not empty.
    VA::VantrelAnalytics::OptionalParam<std::string> RewardType;
};

// Lifetime: made once by the event's system builder and kept by it for the run; the flow stack and
// the analytics outlive it.
class SlidesAndLaddersWheelAnalytics {
public:
    SlidesAndLaddersWheelAnalytics(screens::IFlowStack& flowStack, std::shared_ptr<VA::IAnalytics> analytics,
                                   std::shared_ptr<ISlidesAndLaddersLevelDatabase> levelDatabase, std::shared_ptr<ISlidesAndLaddersFeatureProgression> progression,
                                   std::shared_ptr<ISlidesAndLaddersRewards> rewards);
    // Turns one spin result into one event. The subscription made in FlowChanged() calls it, and a
    // null service leaves out or defaults the values it would have supplied.
    void OnWheelSpinResult(const WheelSlot& result, int levelIndexBeforeSpin, int levelIndexAfterSpin, int featureSpinCount);

private:
    void FlowChanged(const std::shared_ptr<screens::IFlow>& newFlow, const std::shared_ptr<screens::IFlow>& oldFlow);

    // The four services may be null. The code checks each before use, and without analytics
    // nothing is logged.
    std::shared_ptr<VA::IAnalytics> analytics;
    std::shared_ptr<ISlidesAndLaddersLevelDatabase> levelDatabase;
    std::shared_ptr<ISlidesAndLaddersFeatureProgression> progression;
    std::shared_ptr<ISlidesAndLaddersRewards> rewards;
    std::string wheelResult;
    std::string finalChestReward;
    // These flags and the numbers below describe the latest spin and are copied into the event, so
    // they can be changed without touching one already logged.
    bool chestReached = false, ladderReached = false, slideReached = false;
    int chestRank = 0, levelNumber = 0, mapStepsMovedUp = 0, spinCount = 0, finalChestCoinsAmount = 0;
    // Stays subscribed while flows come and go, whereas spinResult is replaced with each new map
    // flow.
    engine::Subscription stackChanged;
    engine::Subscription spinResult;
};

// Collects session, ladder, slide and chest values in whatever order they arrive, then sends them
// as one event. Completion of the level result flow closes the collection, so values that arrive
// after it count towards the next event.
class SlidesAndLaddersGameSessionAnalytics {
public:
    SlidesAndLaddersGameSessionAnalytics(screens::IFlowStack& flowStack, std::shared_ptr<VA::IAnalytics> analytics,
                                         std::shared_ptr<ISlidesAndLaddersLevelDatabase> levelDatabase);
    void OnChestRewardsReceived(const std::vector<ItemAmount>& rewards, int chestRank);
    void OnGameSessionReceived(const std::string& sessionId, int levelNumber);
    void OnLaddderUsed(int mapStepsMovedUp);
    void OnSlideUsed(int mapStepsMovedDown);
    // Logs and resets only if a session was received since the last report; otherwise the
    // collected values stay untouched.
    void OnLevelResultFlowCompleted();

private:
    void FlowChanged(const std::shared_ptr<screens::IFlow>& newFlow, const std::shared_ptr<screens::IFlow>& oldFlow);

    std::shared_ptr<VA::IAnalytics> analytics;
    std::shared_ptr<ISlidesAndLaddersLevelDatabase> levelDatabase;
    // Empty means that no played level is waiting to be reported.
    std::string sessionId;
    bool slideUsed = false, ladderUsed = false;
    int levelNumber = 0, mapStepsMovedDown = 0, mapStepsMovedUp = 0, chestRank = 0;
    // Holds the whole last list, though the event reads only its front entry.
    std::vector<ItemAmount> rewards;
    engine::Subscription stackChanged;
    // Held as one list so that leaving the map can drop the five map subscriptions with a single
    // clear().
    std::vector<engine::Subscription> flowEvents;
};

// Adds both event types and their parameters to the given registry.
void DescribeSlidesAndLaddersAnalytics(core::reflection::Registry& registry);

}  // namespace VantrelModules::PuzzleGame::SlidesAndLadders
