/*
 * Enters the lives exchange's configuration, its manager with the interface it implements, and its
 * two analytics events in the type registry.
 */
#include "game/sidefeatures/livesexchange/model/LivesExchangeAnalytics.h"

#include "core/reflection/ClassBuilder.h"
#include "game/sidefeatures/livesexchange/model/LivesExchangeConfig.h"
#include "game/sidefeatures/livesexchange/model/LivesExchangeManager.h"
#include "core/reflection/Registry.h"
#include "services/analytics/events/EventClass.h"

namespace VantrelModules::LivesExchange {

namespace {

// E has to derive from BasicEvent and offer static kEvent and kCategory. The events' virtual
// methods return the same constants, so the registry and a live event agree. A further event needs
// its own call in RegisterLivesExchangeTypes.
template <class E>
void DescribeEvent(core::reflection::Registry& registry) {
    registry.Class<E>()
        .template Base<Analytics::BasicEvent>()
        .Attribute(E::kEvent)
        .Attribute(VantrelModules::VantrelAnalyticsModule::EventCategoryAttribute{E::kCategory});
}

}  // namespace

void RegisterLivesExchangeTypes(core::reflection::Registry& registry) {
    LivesExchangeConfig::Describe(registry);
    registry.Interface<ILivesExchangeManager>(ILivesExchangeManager::QualifiedName);
    registry.Class<LivesExchangeManager>(LivesExchangeManager::QualifiedName).Implements<ILivesExchangeManager>();
    DescribeEvent<LivesExchangeLifeSentEvent>(registry);
    DescribeEvent<LivesExchangeLifeRequestedEvent>(registry);
}

}  // namespace VantrelModules::LivesExchange
