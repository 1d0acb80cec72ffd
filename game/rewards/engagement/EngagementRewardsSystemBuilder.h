// The engagement rewards' builder: the pending ids over their stored entry, the deep-link handler
// registered under its domain, the requests and the facade (the build result).
#pragma once

#include <memory>
#include <string_view>

#include "core/bootstrap/ISystem.h"
#include "core/bootstrap/ISystemBuilder.h"
#include "game/rewards/engagement/EngagementRewards.h"

namespace core::reflection {
class Registry;
}

namespace VantrelModules::EngagementRewards {

struct EngagementRewardsSystem : Foundation::ISystem {
    static constexpr std::string_view QualifiedName = "VantrelModules.EngagementRewards.EngagementRewardsSystem";
    std::shared_ptr<IEngagementRewards> engagementRewards;
    // Kept with the system; not a build result.
    std::shared_ptr<EngagementRewardsDeepLinkHandler> deepLinkHandler;
};

class EngagementRewardsSystemBuilder : public Foundation::SystemBuilderFor<EngagementRewardsSystem> {
public:
    static constexpr std::string_view QualifiedName = "VantrelModules.EngagementRewards.EngagementRewardsSystemBuilder";
    static void Describe(core::reflection::Registry& registry);

    // The analytics report prizes the service sent broken.
    EngagementRewardsSystemBuilder(std::shared_ptr<VantrelCloud::Api::IRequestFactory> requestFactory,
                                   std::shared_ptr<DeepLinking::IDeepLinkHandlersRegistry> deepLinkHandlersRegistry,
                                   std::shared_ptr<Analytics::IAnalytics> analytics)
        : requestFactory_(std::move(requestFactory)), deepLinkHandlersRegistry_(std::move(deepLinkHandlersRegistry)), analytics_(std::move(analytics)) {}
    std::shared_ptr<Foundation::ISystem> Build() override;
    // Hands the console commands the facade; the build calls it, so the commands work on the
    // module the game composed.
    static void SetupConsoleCommands(const std::shared_ptr<IEngagementRewards>& engagementRewards);

private:
    std::shared_ptr<VantrelCloud::Api::IRequestFactory> requestFactory_;
    std::shared_ptr<DeepLinking::IDeepLinkHandlersRegistry> deepLinkHandlersRegistry_;
    std::shared_ptr<Analytics::IAnalytics> analytics_;
};

// The registration function of the rewards_engagement library: the module, its claim flow and
// its console commands.
void RegisterEngagementRewardsTypes(core::reflection::Registry& registry);

}  // namespace VantrelModules::EngagementRewards
