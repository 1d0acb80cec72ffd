// The attribution wrapper's developer-console commands: the advertising identifier, three test
// events through the module's listener and a test conversion value through its handler. The build
// binds them to the run's listener, handler and SDK; a command run before that only warns.
#pragma once

#include <memory>
#include <string_view>

#include "core/reflection/Registry.h"
#include "platform/AnalyticsSink.h"
#include "services/analytics/events/ExternalAnalytics.h"

namespace VantrelModules::Analytics {

class SingularCommandHandler {
public:
    static constexpr std::string_view QualifiedName = "VantrelModules.Analytics.SingularCommandHandler";
    // The console category of the commands.
    static constexpr const char* Context = "Attribution";
    static void Describe(core::reflection::Registry& registry);

    // For the current run; what an earlier bind set is replaced.
    static void Bind(std::shared_ptr<IExternalAnalyticsListener> listener, std::shared_ptr<platform::IConversionValueUpdatedHandler> handler,
                     std::shared_ptr<platform::IAttributionSdk> sdk);

    // "idfa=" and the SDK's advertising identifier, on the log.
    static void GetIDFA();
    static void TrackEventWithNoValue();
    static void TrackEventWithStringValue();
    static void TrackEventWithIntValue();
    static void SendConversionValueUpdatedEvent();
};

}  // namespace VantrelModules::Analytics
