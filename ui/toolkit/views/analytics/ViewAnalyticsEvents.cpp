// The parameters of the two view events, in declaration order.
#include "ui/toolkit/views/analytics/ViewAnalyticsEvents.h"

namespace VantrelModules::OmbrelUi::Analytics {

using VantrelModules::Analytics::EventParam;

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

}  // namespace VantrelModules::OmbrelUi::Analytics
