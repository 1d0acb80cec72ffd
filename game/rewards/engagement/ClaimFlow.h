// The claim flow of engagement rewards, run at the "EngagementRewards" placement: for the first
// pending reward id, a claim view, the reward asked for and claimed behind a waiting indicator,
// and the prizes presented as a gold gift; or the already-claimed or failed view. Every outcome
// is logged as "engagementRewardsRequested".
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "core/fibers/Coroutine.h"
#include "core/game/ItemAmount.h"
#include "game/rewards/engagement/EngagementRewards.h"
#include "services/analytics/events/AnalyticsEvent.h"
#include "services/analytics/events/VantrelAnalytics.h"
#include "ui/viewframework/IView.h"

namespace core::reflection {
class Registry;
}

namespace VantrelModules::EngagementRewardsFlow {

inline constexpr VantrelModules::Analytics::VantrelAnalytics::EventAttribute kEngagementRewardsRequested{"engagementRewardsRequested", true};

class EngagementRewardsRequestedEvent final : public VantrelModules::Analytics::AnalyticsEvent {
public:
    static constexpr std::string_view QualifiedName = "VantrelModules.EngagementRewardsFlow.EngagementRewardsRequestedEvent";
    static void Describe(core::reflection::Registry& registry);

    VantrelModules::Analytics::VantrelAnalytics::EventAttribute Attribute() const override { return kEngagementRewardsRequested; }
    std::string_view Category() const override { return {}; }
    std::vector<VantrelModules::Analytics::EventParam> Params() const override;

    VantrelModules::Analytics::VantrelAnalytics::RequiredParam<std::string> Rewards;
    VantrelModules::Analytics::VantrelAnalytics::RequiredParam<std::string> Source;
    VantrelModules::Analytics::VantrelAnalytics::RequiredParam<std::string> Id;
    VantrelModules::Analytics::VantrelAnalytics::RequiredParam<std::string> CampaignId;
    VantrelModules::Analytics::VantrelAnalytics::RequiredParam<std::string> State;
};

class IAnalyticsReporter {
public:
    virtual ~IAnalyticsReporter() = default;
    virtual void LogRequestedEvent(const std::vector<game::ItemAmount>& rewards, const std::string& source, const std::string& id,
                                   const std::string& campaignId, const std::string& state) = 0;
};

class AnalyticsReporter : public IAnalyticsReporter {
public:
    explicit AnalyticsReporter(std::shared_ptr<VantrelModules::Analytics::IAnalytics> analytics) : analytics_(std::move(analytics)) {}
    // Rewards as "{amount}x{item id}" joined with ",".
    void LogRequestedEvent(const std::vector<game::ItemAmount>& rewards, const std::string& source, const std::string& id,
                           const std::string& campaignId, const std::string& state) override;

private:
    std::shared_ptr<VantrelModules::Analytics::IAnalytics> analytics_;
};

class IEngagementRewardView {
public:
    virtual ~IEngagementRewardView() = default;
    virtual bool IsReadyToClose() const = 0;
    // What the view presentation shows and destroys.
    virtual ViewFramework::IView& FrameworkView() = 0;
};

class IViewController {
public:
    virtual ~IViewController() = default;
    // Shows the view and ends once the player has closed it.
    virtual Fibers::Coroutine ShowView() = 0;
};

class IViewControllerFactory {
public:
    virtual ~IViewControllerFactory() = default;
    virtual std::shared_ptr<IViewController> CreateClaimViewController() = 0;
    virtual std::shared_ptr<IViewController> CreateAlreadyClaimedViewController() = 0;
    virtual std::shared_ptr<IViewController> CreateFailedViewController() = 0;
};

class IEngagementRewardsFlowWaitForProgressViewController {
public:
    virtual ~IEngagementRewardsFlowWaitForProgressViewController() = default;
    // Nothing when one is shown already.
    virtual void ShowView(const std::string& text) = 0;
    // Nothing when none is shown.
    virtual void CloseView() = 0;
};

class IEngagementRewardsFlowRewardFlowProvider {
public:
    virtual ~IEngagementRewardsFlowRewardFlowProvider() = default;
    virtual Fibers::Coroutine GiveItems(std::vector<game::ItemAmount> itemAmounts) = 0;
};

class IClaimFlow {
public:
    virtual ~IClaimFlow() = default;
    virtual Fibers::Coroutine Run() = 0;
};

struct ClaimFlowParts {
    std::shared_ptr<EngagementRewards::IEngagementRewards> engagementRewards;
    std::shared_ptr<IEngagementRewardsFlowWaitForProgressViewController> waitForProgress;
    std::shared_ptr<IEngagementRewardsFlowRewardFlowProvider> rewardFlowProvider;
    std::shared_ptr<IViewControllerFactory> viewControllerFactory;
    std::shared_ptr<IAnalyticsReporter> analyticsReporter;
};

class ClaimFlow : public IClaimFlow, public std::enable_shared_from_this<ClaimFlow> {
public:
    static constexpr std::string_view kClaimingText = "Claiming Reward";
    // std::invalid_argument when a part is missing.
    explicit ClaimFlow(ClaimFlowParts parts);
    // The run keeps the flow alive.
    Fibers::Coroutine Run() override;

private:
    static Fibers::Coroutine RunFlow(std::shared_ptr<ClaimFlow> self);
    static Fibers::Coroutine Claim(std::shared_ptr<ClaimFlow> self, std::string identifier);
    ClaimFlowParts parts_;
};

class IEngagementRewardsFlowClaimFlowFactory {
public:
    static constexpr std::string_view QualifiedName = "VantrelModules.EngagementRewardsFlow.IEngagementRewardsFlowClaimFlowFactory";
    virtual ~IEngagementRewardsFlowClaimFlowFactory() = default;
    virtual std::shared_ptr<IClaimFlow> CreateClaimFlow() = 0;
};

class ClaimFlowFactory : public IEngagementRewardsFlowClaimFlowFactory {
public:
    static constexpr std::string_view QualifiedName = "VantrelModules.EngagementRewardsFlow.ClaimFlowFactory";
    explicit ClaimFlowFactory(ClaimFlowParts parts) : parts_(std::move(parts)) {}
    std::shared_ptr<IClaimFlow> CreateClaimFlow() override { return std::make_shared<ClaimFlow>(parts_); }

private:
    ClaimFlowParts parts_;
};

// A text shown to the player, translated when a language is set up.
std::string Localised(const std::string& sourceText);

}  // namespace VantrelModules::EngagementRewardsFlow
