// RecordingAnalytics: an analytics service that keeps every logged event as a flat record, for tests.
#pragma once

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
        // Parameter texts by name; a parameter without value is absent.
        std::map<std::string, std::string> Params;
        std::int64_t OverrideEventTimestamp = kNoTimestampOverride;
        std::optional<std::string> OverrideSessionId;
    };

    void LogEvent(const BasicEvent& eventObject, std::int64_t overrideEventTimestamp = kNoTimestampOverride,
                  std::optional<std::string> overrideSessionId = std::nullopt) override;

    std::vector<Record> events;
};

}  // namespace VantrelModules::Analytics
