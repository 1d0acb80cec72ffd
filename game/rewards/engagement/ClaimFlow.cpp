/*
 * Takes the first pending reward id through a chain of coroutines, each step yielded to and
 * finished before the next one starts. RunFlow shows the claim view, then Claim asks for the
 * reward, consumes it and picks the closing view from the answer. Answers come back through
 * EnumeratorResult holders whose copies share one slot, so the caller reads what the callee set.
 * Items are given only after a Claimed outcome, and each outcome is reported through
 * AnalyticsReporter with its own state text.
 */
#include "game/rewards/engagement/ClaimFlow.h"

#include <stdexcept>

#include "core/reflection/ClassBuilder.h"
#include "services/analytics/events/EventClass.h"
#include "services/analytics/events/IAnalytics.h"
#include "services/localisation/L.h"

namespace VantrelModules::EngagementRewardsFlow {

namespace {

// The one list that pairs parameter names with the event's fields. Params sends from it and
// Describe registers from it, so a field added here reaches both and the two cannot drift apart.
auto RequestedMembers() {
    using VantrelModules::Analytics::EventParamField;
    using E = EngagementRewardsRequestedEvent;
    return std::make_tuple(EventParamField("Rewards", &E::Rewards), EventParamField("Source", &E::Source), EventParamField("Id", &E::Id),
                           EventParamField("CampaignId", &E::CampaignId), EventParamField("State", &E::State));
}

// Keeps the order and makes one entry per prize: two prizes of the same item, 5 and 10, stay two
// entries and are not summed to 15. The same list is used for the log and for giving the items.
std::vector<game::ItemAmount> ItemAmounts(const std::vector<GameItems::GameItem>& items) {
    // Every prize goes to the inventory under its item id; the game-item type is not kept.
    std::vector<game::ItemAmount> amounts;
    for (const GameItems::GameItem& item : items) {
        game::ItemAmount amount;
        amount.ItemId = item.ItemId;
        amount.Amount = item.Amount;
        amounts.push_back(std::move(amount));
    }
    return amounts;
}

}  // namespace

std::vector<VantrelModules::Analytics::EventParam> EngagementRewardsRequestedEvent::Params() const {
    return VantrelModules::Analytics::ListParams(*this, RequestedMembers());
}

void EngagementRewardsRequestedEvent::Describe(core::reflection::Registry& registry) {
    auto builder = registry.Class<EngagementRewardsRequestedEvent>().Base<VantrelModules::Analytics::AnalyticsEvent>().Attribute(kEngagementRewardsRequested);
    VantrelModules::Analytics::DescribeEventParams(builder, RequestedMembers());
}

void AnalyticsReporter::LogRequestedEvent(const std::vector<game::ItemAmount>& rewards, const std::string& source, const std::string& id,
                                          const std::string& campaignId, const std::string& state) {
    // Two rewards, 100 of "gold" and 2 of "gem", become "100xgold,2xgem"; an empty list gives an
    // empty string. An appended entry has at least a digit and the "x", so a non-empty text means
    // a comma is due.
    std::string joined;
    for (const game::ItemAmount& reward : rewards) {
        if (!joined.empty()) joined += ",";
        joined += std::to_string(reward.Amount) + "x" + reward.ItemId;
    }
    EngagementRewardsRequestedEvent event;
    event.Rewards = joined;
    event.Source = source;
    event.Id = id;
    event.CampaignId = campaignId;
    event.State = state;
    analytics_->LogEvent(event);
}

std::string Localised(const std::string& sourceText) {
    // The source text is also the lookup key, so without a runtime the player reads it
    // untranslated.
    return Localization::L::HasRuntime() ? Localization::L::Get(sourceText) : sourceText;
}

ClaimFlow::ClaimFlow(ClaimFlowParts parts) : parts_(std::move(parts)) {
    // Checked once here because the coroutines below use the parts without testing them again.
    if (!parts_.engagementRewards || !parts_.waitForProgress || !parts_.rewardFlowProvider || !parts_.viewControllerFactory || !parts_.analyticsReporter) {
        throw std::invalid_argument("ClaimFlow needs the engagement rewards, the waiting indicator, the reward flow, the views and the analytics");
    }
}

// Needs a flow owned by a shared_ptr, as ClaimFlowFactory makes it; on any other flow
// shared_from_this throws std::bad_weak_ptr.
Fibers::Coroutine ClaimFlow::Run() { return RunFlow(shared_from_this()); }

// Static, with the flow passed by value: the coroutine's frame holds its own reference, so the
// caller may drop the flow while the run is suspended.
Fibers::Coroutine ClaimFlow::RunFlow(std::shared_ptr<ClaimFlow> self) {
    // A copy of the list, so ids added or removed while a view is open do not disturb this run.
    // New ids are appended, which makes the front one the longest pending.
    const std::vector<std::string> pending = self->parts_.engagementRewards->GetRewardIdentifiers();
    if (pending.empty()) co_return;
    co_yield self->parts_.viewControllerFactory->CreateClaimViewController()->ShowView();
    // One reward per run; later ones wait for later runs.
    co_yield Claim(self, pending.front());
}

Fibers::Coroutine ClaimFlow::Claim(std::shared_ptr<ClaimFlow> self, std::string identifier) {
    // The reference stays valid across the suspensions below because self lives in this
    // coroutine's frame.
    ClaimFlowParts& parts = self->parts_;
    // Up before the request, so the player sees that something is under way while it runs.
    parts.waitForProgress->ShowView(Localised(std::string(kClaimingText)));
    Fibers::EnumeratorResult<EngagementRewards::EngagementReward> asked;
    co_yield parts.engagementRewards->GetReward(identifier, asked);
    const EngagementRewards::EngagementReward reward = asked.value();
    const std::vector<game::ItemAmount> prizes = ItemAmounts(reward.Rewards);
    // Tested before ClaimedAlready, since the other fields mean something only in a successful
    // answer. No prizes, network or campaign are known here, so the log gets an empty list and
    // "Error" in their place.
    if (!reward.Success) {
        parts.analyticsReporter->LogRequestedEvent({}, "Error", identifier, "Error", "Error");
        parts.waitForProgress->CloseView();
        co_yield parts.viewControllerFactory->CreateFailedViewController()->ShowView();
        co_return;
    }
    // Ends before ConsumeReward, so a reward known to be taken is neither claimed again nor given.
    if (reward.ClaimedAlready) {
        parts.analyticsReporter->LogRequestedEvent(prizes, reward.Network, identifier, reward.CampaignId, "AlreadyClaimed");
        parts.waitForProgress->CloseView();
        co_yield parts.viewControllerFactory->CreateAlreadyClaimedViewController()->ShowView();
        co_return;
    }
    // Starts as Failed, so a claim that sets no outcome is never taken for a success.
    Fibers::EnumeratorResult<EngagementRewards::ClaimOutcome> claimed(EngagementRewards::ClaimOutcome::Failed);
    co_yield parts.engagementRewards->ConsumeReward(identifier, claimed);
    // Closed before the switch, so that the indicator is down in all three cases before the gift
    // or the closing view comes up.
    parts.waitForProgress->CloseView();
    switch (claimed.value()) {
        case EngagementRewards::ClaimOutcome::Claimed:
            parts.analyticsReporter->LogRequestedEvent(prizes, reward.Network, identifier, reward.CampaignId, "Success");
            co_yield parts.rewardFlowProvider->GiveItems(prizes);
            break;
        case EngagementRewards::ClaimOutcome::Refused:
            parts.analyticsReporter->LogRequestedEvent(prizes, reward.Network, identifier, reward.CampaignId, "CampaignAlreadyClaimed");
            co_yield parts.viewControllerFactory->CreateAlreadyClaimedViewController()->ShowView();
            break;
        case EngagementRewards::ClaimOutcome::Failed:
            // Not claimed: the id stays pending for the next run, and the player is told it failed.
            parts.analyticsReporter->LogRequestedEvent(prizes, reward.Network, identifier, reward.CampaignId, "Error");
            co_yield parts.viewControllerFactory->CreateFailedViewController()->ShowView();
            break;
    }
}

}  // namespace VantrelModules::EngagementRewardsFlow
