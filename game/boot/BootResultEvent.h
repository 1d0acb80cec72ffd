// The analytics event "bootResult", logged every time boot completes.
#pragma once

#include "services/analytics/events/AnalyticsEvent.h"
#include "services/analytics/events/VantrelAnalytics.h"

#include <string_view>

namespace core::reflection {
class Registry;
}

namespace VantrelModules::Foundation {

// One constant serves as the attribute Describe() puts on the class and as the value Attribute()
// returns, so a change here reaches both.
inline constexpr Analytics::VantrelAnalytics::EventAttribute kBootResult{"bootResult", true};

class BootResultEvent final : public Analytics::AnalyticsEvent {
public:
    static constexpr std::string_view QualifiedName = "VantrelModules.Foundation.BootResultEvent";
    static constexpr std::string_view kDescription = "This is sent every time boot completes";
    static constexpr std::string_view kDidCompleteBootstrappingPreviousSessionDescription =
        "Was the previous session of the game booted successfully, or was the boot flow terminated.";
    static void Describe(core::reflection::Registry& registry);

    BootResultEvent() = default;
    // explicit, so a bare bool is not turned into an event unless the class is named.
    explicit BootResultEvent(bool didCompleteBootstrappingPreviousSession)
        : DidCompleteBootstrappingPreviousSession(didCompleteBootstrappingPreviousSession) {}

    Analytics::VantrelAnalytics::EventAttribute Attribute() const override { return kBootResult; }
    std::string_view Category() const override { return {}; }
    std::vector<Analytics::EventParam> Params() const override;

    // The event's one parameter. A further field needs its own entry in the tuple in
    // BootResultEvent.cpp, or neither Params() nor Describe() picks it up.
    Analytics::VantrelAnalytics::RequiredParam<bool> DidCompleteBootstrappingPreviousSession;
};

}  // namespace VantrelModules::Foundation
