// The recording analytics: one flat record per logged event, taken after decoration.
#include "services/analytics/events/RecordingAnalytics.h"

namespace VantrelModules::Analytics {

void RecordingAnalytics::LogEvent(AnalyticsEvent& eventObject, double overrideEventTimestamp,
                                  std::optional<std::string> overrideSessionId) {
    // Decoration runs before anything is copied, because the record holds plain texts and would
    // not pick up parameters added to the event afterwards.
    decorators.Decorate(eventObject);
    Record record;
    record.EventName = std::string(eventObject.Attribute().EventName);
    record.Category = std::string(eventObject.Category());
    record.ValidationRequired = eventObject.Attribute().ValidationRequired;
    // When two parameters share a member name, the later one in AllParams replaces the text of the
    // earlier.
    for (const EventParam& param : eventObject.AllParams())
        if (param.Value) record.Params[param.MemberName] = EventParamText(*param.Value);
    // Both overrides are kept as passed: a call without a timestamp leaves -1 here, not the
    // current time.
    record.OverrideEventTimestamp = overrideEventTimestamp;
    record.OverrideSessionId = std::move(overrideSessionId);
    events.push_back(std::move(record));
}

std::vector<std::string> RecordingAnalytics::Names() const {
    std::vector<std::string> names;
    names.reserve(events.size());
    for (const Record& record : events) names.push_back(record.EventName);
    return names;
}

}  // namespace VantrelModules::Analytics
