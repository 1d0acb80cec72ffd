#include "game/sidefeatures/livesexchange/model/LivesExchangeAnalytics.h"

#include "core/reflection/ClassBuilder.h"
#include "game/sidefeatures/livesexchange/model/LivesExchangeConfig.h"
#include "services/analytics/events/EventClass.h"

namespace VantrelModules::LivesExchange {

namespace {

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
    DescribeEvent<LivesExchangeLifeSentEvent>(registry);
    DescribeEvent<LivesExchangeLifeRequestedEvent>(registry);
}

}  // namespace VantrelModules::LivesExchange
