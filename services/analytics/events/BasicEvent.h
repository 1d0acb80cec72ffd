// BasicEvent: the base of the game's typed analytics events, which list their name, category and parameters.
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

// An event class names its attribute and category and lists its own parameters in declaration
// order. The parameters that decorators fill on every event (the level session, where the player
// is, the configuration version and the analytics context) belong to this base; AllParams lists
// them after the event's own.
class BasicEvent {
public:
    static constexpr std::string_view QualifiedName = "VantrelModules.Analytics.BasicEvent";
    virtual ~BasicEvent() = default;
    virtual VantrelAnalytics::EventAttribute Attribute() const = 0;
    virtual std::string_view Category() const = 0;
    virtual std::vector<EventParam> Params() const = 0;

    // Params, then the base's parameters.
    std::vector<EventParam> AllParams() const;

    // Sets LevelSessionId.
    void SetLevelPlayingParameters(std::string levelSessionId) { LevelSessionId = std::move(levelSessionId); }
    void SetPuzzleCoreCommonProperties(std::string flowLocation, int configVersion, std::string context) {
        FlowLocation = std::move(flowLocation);
        ConfigVersion = configVersion;
        Context = std::move(context);
    }

    // The level session running when the event was logged.
    VantrelAnalytics::OptionalParam<std::string> LevelSessionId;
    VantrelAnalytics::RequiredParam<int> ConfigVersion;
    // The flows on the flow stack, bottom first ("MainMapFlow/MainLevelFlow").
    VantrelAnalytics::OptionalParam<std::string> FlowLocation;
    VantrelAnalytics::OptionalParam<std::string> Context;

protected:
    // Adds `param` under `name` to `out`.
    template <class T, bool R>
    static void Add(std::vector<EventParam>& out, std::string name, const VantrelAnalytics::Param<T, R>& param) {
        std::optional<EventParamValue> value;
        if (param.GetValue()) value = EventParamValue(*param.GetValue());
        out.push_back(EventParam{std::move(name), R, std::move(value)});
    }
};

}  // namespace VantrelModules::Analytics
