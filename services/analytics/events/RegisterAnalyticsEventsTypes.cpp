// The registration function of the analytics_events library.
#include "services/analytics/events/RegisterAnalyticsEventsTypes.h"

#include "core/reflection/ClassBuilder.h"
#include "services/analytics/events/AnalyticsModuleEvents.h"
#include "services/analytics/events/ClientErrorEvent.h"
#include "services/analytics/events/ExternalAnalytics.h"
#include "services/analytics/events/RecordingAnalytics.h"

namespace VantrelModules::Analytics {

void RegisterAnalyticsEventsTypes(core::reflection::Registry& registry) {
    // The interfaces go in ahead of the classes, so IAnalytics is already registered when
    // RecordingAnalytics names it in Implements.
    registry.Interface<IAnalytics>();
    registry.Interface<IAnalyticsContextProvider>();
    registry.Interface<IExternalAnalytics>();
    registry.Class<AnalyticsEvent>().Abstract();
    BasicEvent::Describe(registry);
    // The only class registered directly here with a constructor; it takes no arguments, since the
    // recorder starts with no events and needs nothing handed in.
    registry.Class<RecordingAnalytics>().Implements<IAnalytics>().Constructor<>();
    ClientErrorEvent::Describe(registry);
    Events::DescribeAnalyticsModuleEvents(registry);
}

}  // namespace VantrelModules::Analytics
