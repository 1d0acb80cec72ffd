// What the main progression needs of analytics: a decorator registered for every event, which
// stamps it with the player's progression.
#pragma once

#include <memory>
#include <string_view>

namespace VantrelModules::PuzzleGame::MainLevels {

// An event as a decorator sees it: its two optional progression parameters.
class IProgressionParameters {
public:
    virtual ~IProgressionParameters() = default;
    // "UserProgression" and "UserProgressionWithGates".
    virtual void SetProgressionParameters(int userProgression, double userProgressionWithGates) = 0;
};

class IBasicEventDecorator {
public:
    virtual ~IBasicEventDecorator() = default;
    // Called for every logged event before it is stored.
    virtual void Decorate(IProgressionParameters& basicEvent) = 0;
};

// Port: filled by AnalyticsEventDecoratorRegistry (MainLevelsSystemBuilder.h) over the analytics
// module's IAnalytics; stand-in: tests/game/progression/ProgressionFakes.h (RecordingDecoratorRegistry).
class IEventDecoratorRegistry {
public:
    static constexpr std::string_view QualifiedName = "VantrelModules.PuzzleGame.MainLevels.IEventDecoratorRegistry";
    virtual ~IEventDecoratorRegistry() = default;
    virtual void RegisterDecorator(std::shared_ptr<IBasicEventDecorator> decorator) = 0;
};

}  // namespace VantrelModules::PuzzleGame::MainLevels
