// The parameters of the two view events, in declaration order.
#include "ui/toolkit/views/analytics/ViewAnalyticsEvents.h"

#include "core/reflection/ClassBuilder.h"

namespace VantrelModules::OmbrelUi::Analytics {

using VantrelModules::Analytics::EventParam;

// Lists the parameters of the two view events for logging and describes both event classes to the
// reflection registry. Names and values are appended in a fixed order, while the class
// descriptions share one template that reads its data from the event class.
std::vector<EventParam> ViewShownEvent::Params() const {
    std::vector<EventParam> params;
    Add(params, "ViewName", ViewName);
    Add(params, "ViewParams", ViewParams);
    return params;
}

std::vector<EventParam> ViewClosedEvent::Params() const {
    std::vector<EventParam> params;
    Add(params, "ViewName", ViewName);
    Add(params, "ViewButton", ViewButton);
    Add(params, "ViewParams", ViewParams);
    Add(params, "SecondsOpen", SecondsOpen);
    return params;
}

namespace {
// E must provide static kEvent and kDescription. Attribute() returns the same kEvent, so the
// described event and the logged one cannot differ.
template <class E>
void DescribeEvent(core::reflection::Registry& registry) {
    registry.Class<E>()
        .template Base<VantrelModules::Analytics::BasicEvent>()
        .Attribute(E::kEvent)
        .Attribute(VantrelModules::VantrelAnalyticsModule::EventCategoryAttribute{kViewEventCategory})
        .Attribute(VantrelModules::VantrelAnalyticsModule::EventDescriptionAttribute{E::kDescription});
}
}  // namespace

void ViewShownEvent::Describe(core::reflection::Registry& registry) { DescribeEvent<ViewShownEvent>(registry); }
void ViewClosedEvent::Describe(core::reflection::Registry& registry) { DescribeEvent<ViewClosedEvent>(registry); }

}  // namespace VantrelModules::OmbrelUi::Analytics
