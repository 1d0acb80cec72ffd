/*
 * Wires the pending ids, the deep-link handler, the cloud requests and the facade together, then
 * gives the console commands a weak hold on the facade. It also holds the entry point that
 * registers the reflection types of the module, its claim flow and its commands.
 */
#include "game/rewards/engagement/EngagementRewardsSystemBuilder.h"

#include "core/reflection/ClassBuilder.h"
#include "core/reflection/Registry.h"
#include "services/analytics/events/IAnalytics.h"
#include "game/rewards/engagement/ClaimFlow.h"
#include "game/rewards/engagement/EngagementRewardsConsoleCommands.h"
#include "game/rewards/engagement/EngagementRewardsFlowSystemBuilder.h"
#include "services/web/api/RequestFactory.h"

namespace VantrelModules::EngagementRewards {

std::shared_ptr<Foundation::ISystem> EngagementRewardsSystemBuilder::Build() {
    std::shared_ptr<PersistedRewardIdentifiersCache> cache = PersistedRewardIdentifiersCache::OverStoredPreference();
    // The handler and the facade share one cache object, so both work on the same pending ids. The
    // pointer is copied here because it is moved into the facade below.
    auto handler = std::make_shared<EngagementRewardsDeepLinkHandler>(cache);
    // The registry is optional: without it the handler is still made and kept in the system, but
    // not registered.
    if (deepLinkHandlersRegistry_) deepLinkHandlersRegistry_->Add(handler);
    auto cloud = std::make_shared<EngagementRewardsCloud>(requestFactory_, analytics_);
    auto system = std::make_shared<EngagementRewardsSystem>();
    system->engagementRewards = std::make_shared<EngagementRewards>(std::move(cache), std::move(cloud));
    system->deepLinkHandler = std::move(handler);
    // Has to follow the creation of the facade. The commands hold it weakly, so the returned
    // system must be kept for them to go on working.
    SetupConsoleCommands(system->engagementRewards);
    return system;
}

void EngagementRewardsSystemBuilder::SetupConsoleCommands(const std::shared_ptr<IEngagementRewards>& engagementRewards) {
    EngagementRewardsConsoleCommands::SetEngagementRewards(engagementRewards);
}

void EngagementRewardsSystemBuilder::Describe(core::reflection::Registry& registry) {
    registry.Interface<IEngagementRewards>();
    registry.Class<EngagementRewards>().Implements<IEngagementRewards>();
    registry.Class<EngagementRewardsSystem>().Implements<Foundation::ISystem>().Field("engagementRewards", &EngagementRewardsSystem::engagementRewards);
    Foundation::RegisterSystemBuilder<EngagementRewardsSystemBuilder>(registry)
        .Constructor<std::shared_ptr<VantrelCloud::Api::IRequestFactory>, std::shared_ptr<DeepLinking::IDeepLinkHandlersRegistry>,
                     std::shared_ptr<Analytics::IAnalytics>>();
}

void RegisterEngagementRewardsTypes(core::reflection::Registry& registry) {
    EngagementRewardsSystemBuilder::Describe(registry);
    EngagementRewardsFlow::EngagementRewardsRequestedEvent::Describe(registry);
    EngagementRewardsConsoleCommands::Describe(registry);
    Fablewick::EngagementRewards::EngagementRewardsFlowClientSystemBuilder::Describe(registry);
}

}  // namespace VantrelModules::EngagementRewards
