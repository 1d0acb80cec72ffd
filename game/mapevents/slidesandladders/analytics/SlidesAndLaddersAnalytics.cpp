/*
 * Gathers what happens on the event map into two analytics events, one per wheel spin and one per
 * finished level. Each listener subscribes to the flow stack and, when a map flow becomes the new
 * flow, to that flow's own signals. The wheel listener turns one callback straight into one logged
 * event, while the session listener collects values over several callbacks and logs them when the
 * level result flow completes. The member lists at the top serve both the logging and the
 * reflection data, so the two describe the same parameters.
 */
#include "game/mapevents/slidesandladders/analytics/SlidesAndLaddersAnalytics.h"

#include <tuple>

#include "core/reflection/ClassBuilder.h"
#include "game/mapevents/slidesandladders/flow/SlidesAndLaddersMapFlow.h"
#include "game/screens/flows/hooks/IFlowStack.h"
#include "services/analytics/events/EventClass.h"

namespace VantrelModules::PuzzleGame::SlidesAndLadders {

namespace {

using Wheel = SlidesAndLaddersWheelSpunEvent;
using Played = SlidesAndLaddersPlayedEvent;

// Pairs each parameter name with the field that holds its value. Params() and
// DescribeSlidesAndLaddersAnalytics() both read this list, so a new field in the event class is
// neither logged nor described through it until it is added here.
auto WheelMembers() {
    return std::make_tuple(VA::EventParamField("LevelNumber", &Wheel::LevelNumber), VA::EventParamField("WheelResult", &Wheel::WheelResult),
                           VA::EventParamField("MovedUp", &Wheel::MovedUp), VA::EventParamField("ChestReached", &Wheel::ChestReached),
                           VA::EventParamField("ChestRank", &Wheel::ChestRank), VA::EventParamField("SpinCount", &Wheel::SpinCount),
                           VA::EventParamField("LadderReached", &Wheel::LadderReached), VA::EventParamField("SlideReached", &Wheel::SlideReached),
                           VA::EventParamField("FinalChestCoinsAmount", &Wheel::FinalChestCoinsAmount),
                           VA::EventParamField("FinalChestReward", &Wheel::FinalChestReward));
}

// The same kind of list for the played event. The session id is not among these entries, because
// it reaches the event through SetLevelPlayingParameters() instead.
auto PlayedMembers() {
    return std::make_tuple(VA::EventParamField("LevelNumber", &Played::LevelNumber), VA::EventParamField("LadderUsed", &Played::LadderUsed),
                           VA::EventParamField("SlideUsed", &Played::SlideUsed), VA::EventParamField("MovedUp", &Played::MovedUp),
                           VA::EventParamField("MovedDown", &Played::MovedDown), VA::EventParamField("ChestRank", &Played::ChestRank),
                           VA::EventParamField("RewardAmount", &Played::RewardAmount), VA::EventParamField("RewardType", &Played::RewardType));
}

// E must derive from VA::BasicEvent and offer a static kEvent, since the description is built from
// the type alone, without an event object. M is the tuple made by the matching member list.
template <class E, class M>
void DescribeEvent(core::reflection::Registry& registry, const M& members) {
    auto builder = registry.Class<E>().template Base<VA::BasicEvent>().Attribute(E::kEvent).Attribute(
        VantrelModules::VantrelAnalyticsModule::EventCategoryAttribute{kSlidesAndLaddersAnalyticsCategory});
    VA::DescribeEventParams(builder, members);
}

// Gives null both for an empty flow pointer and for a flow of another type, so callers need one
// check only. The result owns nothing and is good only while the flow itself is alive.
SlidesAndLaddersMapFlow* AsMapFlow(const std::shared_ptr<screens::IFlow>& flow) { return dynamic_cast<SlidesAndLaddersMapFlow*>(flow.get()); }

// Leaves the parameter unset for an empty text, which keeps "no value" distinct from a value that
// is an empty string.
void SetOptional(VA::VantrelAnalytics::OptionalParam<std::string>& param, const std::string& text) {
    if (!text.empty()) param = text;
}

}  // namespace

std::vector<VA::EventParam> SlidesAndLaddersWheelSpunEvent::Params() const { return VA::ListParams(*this, WheelMembers()); }
std::vector<VA::EventParam> SlidesAndLaddersPlayedEvent::Params() const { return VA::ListParams(*this, PlayedMembers()); }

SlidesAndLaddersWheelAnalytics::SlidesAndLaddersWheelAnalytics(screens::IFlowStack& flowStack, std::shared_ptr<VA::IAnalytics> analyticsValue,
                                                               std::shared_ptr<ISlidesAndLaddersLevelDatabase> levels,
                                                               std::shared_ptr<ISlidesAndLaddersFeatureProgression> progressionValue,
                                                               std::shared_ptr<ISlidesAndLaddersRewards> rewardsValue)
    : analytics(std::move(analyticsValue)), levelDatabase(std::move(levels)), progression(std::move(progressionValue)), rewards(std::move(rewardsValue)) {
    // The handler holds a plain this pointer, so the listener must stay at the same address for as
    // long as it is subscribed.
    stackChanged = flowStack.Changed().Subscribe(
        [this](const std::shared_ptr<screens::IFlow>& newFlow, const std::shared_ptr<screens::IFlow>& oldFlow) { FlowChanged(newFlow, oldFlow); });
}

void SlidesAndLaddersWheelAnalytics::FlowChanged(const std::shared_ptr<screens::IFlow>& newFlow, const std::shared_ptr<screens::IFlow>& oldFlow) {
    // The old flow is handled before the new one. If one map flow replaces another, unsubscribing
    // last would drop the subscription just made to the new map.
    if (AsMapFlow(oldFlow)) spinResult.Unsubscribe();
    if (SlidesAndLaddersMapFlow* map = AsMapFlow(newFlow)) {
        spinResult = map->OnWheelSpinResult().Subscribe(
            [this](const WheelSlot& slot, int before, int after, int spins) { OnWheelSpinResult(slot, before, after, spins); });
    }
}

void SlidesAndLaddersWheelAnalytics::OnWheelSpinResult(const WheelSlot& result, int before, int after, int featureSpinCount) {
    levelNumber = after;
    // A spin from index 4 to index 7 gives 3. The value would be negative if the level after the
    // spin were the lower one.
    mapStepsMovedUp = after - before;
    // Without a level database both the ladder and the slide flag are reported as false rather
    // than the spin being skipped.
    ladderReached = levelDatabase && levelDatabase->IsLadderLevel(after);
    slideReached = levelDatabase && levelDatabase->IsSlideLevel(after);
    spinCount = featureSpinCount;
    // A slot either moves the player or grants an item: stepsToAdd 3 gives the text "3", while
    // stepsToAdd 0 gives the slot's item text.
    wheelResult = result.stepsToAdd != 0 ? std::to_string(result.stepsToAdd) : result.item;
    if (levelDatabase && levelDatabase->IsTreasureLevel(after)) {
        // A treasure level counts as reached only while its reward is still unclaimed, so this
        // must run before the claim is recorded. With the reward already claimed, or with no
        // rewards object, the chest is reported as not reached and its rank as 0.
        chestReached = rewards && !rewards->HasClaimedLevelRewardAtIndex(after);
        chestRank = chestReached ? levelDatabase->GetChestRank(after) : 0;
    } else {
        chestReached = false;
        chestRank = 0;
    }
    std::string joined;
    // The conditional yields a vector by value in both cases, and the range loop keeps that
    // temporary alive until it ends. With no rewards object the loop simply runs zero times.
    for (const ItemAmount& reward : rewards ? rewards->GetFeatureRewards() : std::vector<ItemAmount>{}) {
        // The comma goes in before every entry but the first, so items "Coin" and "Gem" become
        // "Coin,Gem" with no trailing separator. Amounts are not part of this text.
        if (!joined.empty()) joined += ",";
        joined += reward.ItemId;
        if (reward.ItemId == "Coin") finalChestCoinsAmount = reward.Amount;
    }
    if (progression && progression->IsLevelIndexEndChest(after)) finalChestReward = joined;
    // The check comes after the fields are filled, so the listener's state follows the latest spin
    // even when nothing can be logged.
    if (!analytics) return;
    SlidesAndLaddersWheelSpunEvent event;
    event.LevelNumber = levelNumber;
    event.WheelResult = wheelResult;
    event.MovedUp = mapStepsMovedUp;
    event.ChestReached = chestReached;
    event.ChestRank = chestRank;
    event.SpinCount = spinCount;
    event.LadderReached = ladderReached;
    event.SlideReached = slideReached;
    event.FinalChestCoinsAmount = finalChestCoinsAmount;
    SetOptional(event.FinalChestReward, finalChestReward);
    analytics->LogEvent(event, VA::IAnalytics::kNoTimestampOverride, std::nullopt);
}

SlidesAndLaddersGameSessionAnalytics::SlidesAndLaddersGameSessionAnalytics(screens::IFlowStack& flowStack, std::shared_ptr<VA::IAnalytics> analyticsValue,
                                                                           std::shared_ptr<ISlidesAndLaddersLevelDatabase> levels)
    : analytics(std::move(analyticsValue)), levelDatabase(std::move(levels)) {
    // Follows the stack in the same way as the wheel listener, with the same demand that the
    // object does not move while subscribed.
    stackChanged = flowStack.Changed().Subscribe(
        [this](const std::shared_ptr<screens::IFlow>& newFlow, const std::shared_ptr<screens::IFlow>& oldFlow) { FlowChanged(newFlow, oldFlow); });
}

void SlidesAndLaddersGameSessionAnalytics::FlowChanged(const std::shared_ptr<screens::IFlow>& newFlow, const std::shared_ptr<screens::IFlow>& oldFlow) {
    // Only the subscriptions are dropped here. The collected values stay, so a session noted
    // before the map flow went away can still be reported after a later one takes over.
    if (AsMapFlow(oldFlow)) flowEvents.clear();
    SlidesAndLaddersMapFlow* map = AsMapFlow(newFlow);
    if (!map) return;
    // Starts from an empty list even when the old flow was not a map flow. A second set of
    // handlers left beside the first would run each callback twice.
    flowEvents.clear();
    flowEvents.push_back(map->RewardController().OnChestRewardsReceived().Subscribe(
        [this](std::vector<ItemAmount> received, int rank) { OnChestRewardsReceived(received, rank); }));
    flowEvents.push_back(map->OnGameSessionReceived().Subscribe([this](const std::string& id, int level) { OnGameSessionReceived(id, level); }));
    flowEvents.push_back(map->OnLaddderUsed().Subscribe([this](int steps) { OnLaddderUsed(steps); }));
    flowEvents.push_back(map->OnSlideUsed().Subscribe([this](int steps) { OnSlideUsed(steps); }));
    flowEvents.push_back(map->OnLevelResultFlowCompleted().Subscribe([this] { OnLevelResultFlowCompleted(); }));
}

void SlidesAndLaddersGameSessionAnalytics::OnChestRewardsReceived(const std::vector<ItemAmount>& received, int rank) {
    // Replaces the earlier list instead of adding to it, so the event reports the last rewards
    // received before it is logged.
    rewards = received;
    chestRank = rank;
}

void SlidesAndLaddersGameSessionAnalytics::OnGameSessionReceived(const std::string& id, int level) {
    // A session id that is not empty is what marks an event as pending: until one arrives,
    // OnLevelResultFlowCompleted() returns without logging or resetting.
    sessionId = id;
    levelNumber = level;
}

void SlidesAndLaddersGameSessionAnalytics::OnLaddderUsed(int steps) {
    ladderUsed = true;
    // The steps are stored, not summed: calls with 3 and then 5 before the event leave 5.
    mapStepsMovedUp = steps;
}

void SlidesAndLaddersGameSessionAnalytics::OnSlideUsed(int steps) {
    slideUsed = true;
    mapStepsMovedDown = steps;
}

void SlidesAndLaddersGameSessionAnalytics::OnLevelResultFlowCompleted() {
    // Nothing played since the last event: the collected values wait for the next one.
    if (sessionId.empty()) return;
    // Only the logging depends on analytics. The reset below runs either way, so values from one
    // level do not leak into the next.
    if (analytics) {
        SlidesAndLaddersPlayedEvent event;
        event.LevelNumber = levelNumber;
        event.LadderUsed = ladderUsed;
        event.SlideUsed = slideUsed;
        event.MovedUp = mapStepsMovedUp;
        event.MovedDown = mapStepsMovedDown;
        event.ChestRank = chestRank;
        // Only the first reward is reported. For 50 of "Coin" followed by 2 of "Gem" the event
        // carries amount 50 and type "Coin"; with no rewards it carries 0 and the type stays
        // unset.
        event.RewardAmount = rewards.empty() ? 0 : rewards.front().Amount;
        if (!rewards.empty()) SetOptional(event.RewardType, rewards.front().ItemId);
        event.SetLevelPlayingParameters(sessionId);
        analytics->LogEvent(event, VA::IAnalytics::kNoTimestampOverride, std::nullopt);
    }
    // The level number is left out of the reset because OnGameSessionReceived() writes it together
    // with the next session id, and no event goes out without that id.
    slideUsed = ladderUsed = false;
    mapStepsMovedUp = mapStepsMovedDown = chestRank = 0;
    // Makes a second completion without a new session a no-op, since the guard at the top then
    // returns.
    sessionId.clear();
    rewards = {};
}

// Each event type must be paired with its own member list, as the lists hold pointers to members
// of that one class.
void DescribeSlidesAndLaddersAnalytics(core::reflection::Registry& registry) {
    DescribeEvent<SlidesAndLaddersWheelSpunEvent>(registry, WheelMembers());
    DescribeEvent<SlidesAndLaddersPlayedEvent>(registry, PlayedMembers());
}

}  // namespace VantrelModules::PuzzleGame::SlidesAndLadders
