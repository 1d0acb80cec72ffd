#include "game/flow/analytics/RegisterGameFlowAnalyticsTypes.h"

#include "core/reflection/ClassBuilder.h"
#include "game/flow/analytics/LevelEvents.h"

namespace VantrelModules::PuzzleCore::LevelPlaying {

namespace {
template <class Event, class Base>
void DescribeEvent(core::reflection::Registry& registry) {
    registry.Class<Event>()
        .template Base<Base>()
        .Attribute(Event::kEvent)
        .Attribute(VantrelModules::VantrelAnalyticsModule::EventCategoryAttribute{BasicMissionEventBase::kCategory});
}
}  // namespace

void RegisterGameFlowAnalyticsTypes(core::reflection::Registry& registry) {
    registry.Class<BasicMissionEventBase>().Base<analytics::BasicEvent>().Abstract();
    registry.Class<BasicMissionEvent>().Base<BasicMissionEventBase>().Abstract();
    registry.Class<MissionEndEvent>().Base<BasicMissionEvent>().Abstract();
    registry.Class<LevelContinuedBaseEvent>().Base<MissionEndEvent>().Abstract();
    DescribeEvent<LevelSessionCreatedEvent, BasicMissionEventBase>(registry);
    DescribeEvent<MissionStartedEvent, BasicMissionEvent>(registry);
    DescribeEvent<LevelContinuedEvent, LevelContinuedBaseEvent>(registry);
    DescribeEvent<MissionCompletedEvent, MissionEndEvent>(registry);
    DescribeEvent<MissionFailedEvent, MissionEndEvent>(registry);
    DescribeEvent<MissionAbandonedEvent, MissionEndEvent>(registry);
}

}  // namespace VantrelModules::PuzzleCore::LevelPlaying
