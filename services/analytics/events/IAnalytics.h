// IAnalytics: the analytics service as the game's modules log to it.
#pragma once

#include "services/analytics/events/AnalyticsEvent.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace VantrelModules::Analytics {

class IEventDecorator;

// Port: filled by AnalyticsEventLogger (services/analytics/events/AnalyticsEventLogger.h), owned by the
// analytics module (services/analytics/module, composed by VantrelAnalyticsSystemBuilder); stand-in:
// services/analytics/events/RecordingAnalytics.h.
class IAnalytics {
public:
    static constexpr std::string_view QualifiedName = "VantrelModules.Analytics.IAnalytics";
    // Unix seconds; exactly -1 means "now" (0 is a time like any other).
    static constexpr double kNoTimestampOverride = -1.0;

    virtual ~IAnalytics() = default;
    // Decorates the event (every registered decorator of its type or a base of it, in
    // registration order), then queues it. A timestamp override of -1 and no session override:
    // the event takes the current time and session. The event is read during the call and may go
    // right after it.
    virtual void LogEvent(AnalyticsEvent& eventObject, double overrideEventTimestamp = kNoTimestampOverride,
                          std::optional<std::string> overrideSessionId = std::nullopt) = 0;
    // For an event made in the call.
    void LogEvent(AnalyticsEvent&& eventObject, double overrideEventTimestamp = kNoTimestampOverride,
                  std::optional<std::string> overrideSessionId = std::nullopt) {
        LogEvent(eventObject, overrideEventTimestamp, std::move(overrideSessionId));
    }
    // Throws std::invalid_argument "Unable to register event decorator." for an object that
    // decorates no event type.
    virtual void RegisterDecorator(std::shared_ptr<IEventDecorator> decorator) = 0;
};

// The game's analytics context (the analytics module's master context).
// Port: filled by game/boot/glue/ModuleProviders.h (AnalyticsContextProvider, an initialisation object of the
// boot, over the game's analytics hooks); stand-in: services/analytics/events/ExternalAnalytics.h
// (FixedAnalyticsContextProvider).
class IAnalyticsContextProvider {
public:
    static constexpr std::string_view QualifiedName = "VantrelModules.Analytics.IAnalyticsContextProvider";
    virtual ~IAnalyticsContextProvider() = default;
    // The empty text when the analytics module is not set up.
    virtual std::string CreateContextString() = 0;
};

}  // namespace VantrelModules::Analytics
