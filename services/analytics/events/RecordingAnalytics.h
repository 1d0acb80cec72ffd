// RecordingAnalytics: an analytics service that decorates every logged event with its registered
// decorators and keeps it as a flat record, in order, for tests.
#pragma once

#include "services/analytics/events/EventDecorators.h"
#include "services/analytics/events/IAnalytics.h"

#include <map>
#include <string>
#include <vector>

namespace VantrelModules::Analytics {

class RecordingAnalytics : public IAnalytics {
public:
    static constexpr std::string_view QualifiedName = "VantrelModules.Analytics.RecordingAnalytics";
    struct Record {
        std::string EventName;
        std::string Category;
        bool ValidationRequired = true;
        // Parameter texts by name, the event's own and the common ones; a parameter without
        // value is absent.
        std::map<std::string, std::string> Params;
        double OverrideEventTimestamp = kNoTimestampOverride;
        std::optional<std::string> OverrideSessionId;

        // The parameter's text, or none.
        std::optional<std::string> Param(const std::string& name) const {
            const auto found = Params.find(name);
            return found == Params.end() ? std::nullopt : std::optional<std::string>(found->second);
        }
    };

    using IAnalytics::LogEvent;
    void LogEvent(AnalyticsEvent& eventObject, double overrideEventTimestamp = kNoTimestampOverride,
                  std::optional<std::string> overrideSessionId = std::nullopt) override;
    void RegisterDecorator(std::shared_ptr<IEventDecorator> decorator) override { decorators.Register(std::move(decorator)); }

    // The names of the events kept, in order.
    std::vector<std::string> Names() const;

    std::vector<Record> events;
    EventDecorators decorators;
};

}  // namespace VantrelModules::Analytics
