// AnalyticsEvent: the root of every object that can be logged through IAnalytics, with the event's
// attribute, category and parameter list.
#pragma once

#include "services/analytics/events/VantrelAnalytics.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace VantrelModules::Analytics {

// One parameter of an event: the property's name, whether it is required, and its value (none
// when it was never assigned).
struct EventParam {
    std::string MemberName;
    bool Required = false;
    std::optional<EventParamValue> Value;
};

// Stands for the managed "object" that LogEvent takes: event classes of the game derive from
// BasicEvent, the analytics module's own events from this root directly, so that no decorator of
// BasicEvent touches them.
class AnalyticsEvent {
public:
    static constexpr std::string_view QualifiedName = "VantrelModules.Analytics.AnalyticsEvent";
    virtual ~AnalyticsEvent() = default;
    virtual VantrelAnalytics::EventAttribute Attribute() const = 0;
    virtual std::string_view Category() const = 0;
    // The class's own parameters in declaration order.
    virtual std::vector<EventParam> Params() const = 0;
    // Params, then those of the bases.
    virtual std::vector<EventParam> AllParams() const { return Params(); }

protected:
    // Adds `param` under `name` to `out`.
    template <class T, bool R>
    static void Add(std::vector<EventParam>& out, std::string name, const VantrelAnalytics::Param<T, R>& param) {
        static_assert(IsEventParamValueType<T>, "an event parameter listed for records must carry one of the five value types");
        std::optional<EventParamValue> value;
        if (param.GetValue()) value = EventParamValue(*param.GetValue());
        out.push_back(EventParam{std::move(name), R, std::move(value)});
    }
};

}  // namespace VantrelModules::Analytics
