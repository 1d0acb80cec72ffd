// IAnalytics: the analytics service as the game's modules log to it.
#pragma once

#include "services/analytics/events/BasicEvent.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace VantrelModules::Analytics {

// Port: filled by the analytics module (services/analytics, not built yet); stand-in:
// services/analytics/events/RecordingAnalytics.h.
class IAnalytics {
public:
    static constexpr std::string_view QualifiedName = "VantrelModules.Analytics.IAnalytics";
    static constexpr std::int64_t kNoTimestampOverride = -1;

    virtual ~IAnalytics() = default;
    // Queues the event. A timestamp override of -1 and no session override: the event takes the
    // current time and session. The event is read during the call and may go right after it.
    virtual void LogEvent(const BasicEvent& eventObject, std::int64_t overrideEventTimestamp = kNoTimestampOverride,
                          std::optional<std::string> overrideSessionId = std::nullopt) = 0;
};

}  // namespace VantrelModules::Analytics
