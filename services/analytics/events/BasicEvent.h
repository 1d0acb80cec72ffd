// BasicEvent: the base of the game's typed analytics events, which list their name, category and parameters.
#pragma once

#include "services/analytics/events/AnalyticsEvent.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace core::reflection {
class Registry;
}

namespace VantrelModules::Analytics {

// An event class names its attribute and category and lists its own parameters in declaration
// order. The parameters that decorators fill on every event (the active features, the lives, the
// level session, the progression, where the player is, the configuration version and the
// analytics context) belong to this base; AllParams lists them after the event's own.
class BasicEvent : public AnalyticsEvent {
public:
    static constexpr std::string_view QualifiedName = "VantrelModules.Analytics.BasicEvent";
    // Registers the class with its nine parameter properties, in declaration order.
    static void Describe(core::reflection::Registry& registry);

    // Params, then the base's parameters.
    std::vector<EventParam> AllParams() const override;

    void SetFeatureManagerParameters(std::string allActiveFeatureTypes, std::string allActiveFeatureInstanceIds) {
        AllActiveFeatureTypes = std::move(allActiveFeatureTypes);
        AllActiveFeatureInstances = std::move(allActiveFeatureInstanceIds);
    }
    void SetInventoryManagerParameters(int userLives) { UserLives = userLives; }
    // Sets LevelSessionId.
    void SetLevelPlayingParameters(std::string levelSessionId) { LevelSessionId = std::move(levelSessionId); }
    void SetProgressionParameters(int userProgression, double userProgressionWithGates) {
        UserProgression = userProgression;
        UserProgressionWithGates = userProgressionWithGates;
    }
    void SetPuzzleCoreCommonProperties(std::string flowLocation, int configVersion, std::string context) {
        FlowLocation = std::move(flowLocation);
        ConfigVersion = configVersion;
        Context = std::move(context);
    }

    // Comma-separated active feature types and instance ids.
    VantrelAnalytics::OptionalParam<std::string> AllActiveFeatureTypes;
    VantrelAnalytics::OptionalParam<std::string> AllActiveFeatureInstances;
    VantrelAnalytics::RequiredParam<int> UserLives;
    // The level session running when the event was logged.
    VantrelAnalytics::OptionalParam<std::string> LevelSessionId;
    VantrelAnalytics::OptionalParam<int> UserProgression;
    VantrelAnalytics::OptionalParam<double> UserProgressionWithGates;
    VantrelAnalytics::RequiredParam<int> ConfigVersion;
    // The flows on the flow stack, bottom first ("MainMapFlow/MainLevelFlow").
    VantrelAnalytics::OptionalParam<std::string> FlowLocation;
    VantrelAnalytics::OptionalParam<std::string> Context;
};

}  // namespace VantrelModules::Analytics
