/*
 * Forwards a named event and its optional number to the platform sink, if set.
 */
#include "services/analytics/events/ExternalAnalytics.h"

#include "platform/AnalyticsSink.h"

namespace VantrelModules::Analytics {

void ExternalAnalytics::Track(const std::string& eventName, std::optional<double> value) {
    if (sink_) sink_->Track(eventName, {}, value);
}

}  // namespace VantrelModules::Analytics
