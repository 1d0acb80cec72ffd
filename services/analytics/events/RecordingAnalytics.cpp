// The recording analytics: one flat record per logged event.
#include "services/analytics/events/RecordingAnalytics.h"

namespace VantrelModules::Analytics {

void RecordingAnalytics::LogEvent(const BasicEvent& eventObject, std::int64_t overrideEventTimestamp,
                                  std::optional<std::string> overrideSessionId) {
    Record record;
    record.EventName = std::string(eventObject.Attribute().EventName);
    record.Category = std::string(eventObject.Category());
    for (const EventParam& param : eventObject.Params())
        if (param.Value) record.Params[param.MemberName] = EventParamText(*param.Value);
    record.OverrideEventTimestamp = overrideEventTimestamp;
    record.OverrideSessionId = std::move(overrideSessionId);
    events.push_back(std::move(record));
}

}  // namespace VantrelModules::Analytics
