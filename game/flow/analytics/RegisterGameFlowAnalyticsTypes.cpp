/*
 * Registers the mission and level event classes with the reflection registry, each base ahead of
 * the classes that name it. Concrete events go through DescribeEvent, and for some the returned
 * builder is then passed to DescribeLevelEventParams.
 */
#include "game/flow/analytics/RegisterGameFlowAnalyticsTypes.h"

#include "core/reflection/ClassBuilder.h"
#include "game/flow/analytics/LevelEvents.h"

namespace VantrelModules::PuzzleCore::LevelPlaying {

namespace {
// Event must provide kEvent; the category comes from BasicMissionEventBase, so each event
// described here gets "LevelPlaying".
template <class Event, class Base>
core::reflection::ClassBuilder<Event> DescribeEvent(core::reflection::Registry& registry) {
    auto builder = registry.Class<Event>();
    builder.template Base<Base>()
        .Attribute(Event::kEvent)
        .Attribute(VantrelModules::VantrelAnalyticsModule::EventCategoryAttribute{BasicMissionEventBase::kCategory});
    return builder;
}
}  // namespace

void RegisterGameFlowAnalyticsTypes(core::reflection::Registry& registry) {
    // The bases' parameters are the records' columns of every level event.
    BasicMissionEventBase::Describe(registry);
    BasicMissionEvent::Describe(registry);
    MissionEndEvent::Describe(registry);
    // Built without DescribeEvent because it is an abstract layer: it gets no kEvent or category
    // here, only its parameters, and LevelContinuedEvent names it as base below.
    auto continued = registry.Class<LevelContinuedBaseEvent>();
    continued.Base<MissionEndEvent>().Abstract();
    DescribeLevelEventParams(continued);
    DescribeEvent<LevelSessionCreatedEvent, BasicMissionEventBase>(registry);
    auto started = DescribeEvent<MissionStartedEvent, BasicMissionEvent>(registry);
    DescribeLevelEventParams(started);
    DescribeEvent<LevelContinuedEvent, LevelContinuedBaseEvent>(registry);
    auto completed = DescribeEvent<MissionCompletedEvent, MissionEndEvent>(registry);
    DescribeLevelEventParams(completed);
    // Failed and abandoned attempts differ here only in kEvent; neither adds parameters to its
    // MissionEndEvent base.
    DescribeEvent<MissionFailedEvent, MissionEndEvent>(registry);
    DescribeEvent<MissionAbandonedEvent, MissionEndEvent>(registry);
}

}  // namespace VantrelModules::PuzzleCore::LevelPlaying
