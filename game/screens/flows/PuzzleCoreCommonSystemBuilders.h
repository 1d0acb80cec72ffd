// The common system (the one flow stack and the one full-screen manager of the game) and the
// common analytics system, whose decorator stamps every analytics event with the flows on the
// stack, the configuration version in force and the analytics context.
#pragma once

#include "core/bootstrap/ISystem.h"
#include "core/bootstrap/ISystemBuilder.h"
#include "game/screens/flows/hooks/IFlowStack.h"
#include "game/screens/flows/hooks/IFullScreenManager.h"
#include "runtime/config/configuration/IConfigurationRepository.h"
#include "services/analytics/events/EventDecorators.h"
#include "services/analytics/events/IAnalytics.h"

#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>

namespace core::reflection {
class Registry;
}

namespace screens {

// A flow that names itself in analytics; other flows are named by their class, without namespace.
class INamedFlow {
public:
    virtual ~INamedFlow() = default;
    virtual std::string_view FlowName() const = 0;
};

struct PuzzleCoreCommonSystem : VantrelModules::Foundation::ISystem {
    static constexpr std::string_view QualifiedName = "VantrelModules.PuzzleGames.GameCore.PuzzleCoreCommonSystem";

    std::shared_ptr<IFlowStack> flowStack;
    std::shared_ptr<IFullScreenManager> fullScreenManager;
};

class PuzzleCoreCommonSystemBuilder : public VantrelModules::Foundation::SystemBuilderFor<PuzzleCoreCommonSystem> {
public:
    static constexpr std::string_view QualifiedName = "VantrelModules.PuzzleGames.GameCore.PuzzleCoreCommonSystemBuilder";
    static void Describe(core::reflection::Registry& registry);

    // Without a transition the builder makes a dip-to-black one and keeps it.
    explicit PuzzleCoreCommonSystemBuilder(std::shared_ptr<IFullScreenTransition> fullScreenTransition);
    std::shared_ptr<VantrelModules::Foundation::ISystem> Build() override;
    const std::shared_ptr<IFullScreenTransition>& Transition() const noexcept { return fullScreenTransition_; }

private:
    std::shared_ptr<IFullScreenTransition> fullScreenTransition_;
};

struct PuzzleCoreCommonAnalyticsSystem : VantrelModules::Foundation::ISystem {
    static constexpr std::string_view QualifiedName = "VantrelModules.PuzzleGames.GameCore.PuzzleCoreCommonAnalyticsSystem";
};

class PuzzleCoreCommonAnalyticsSystemBuilder : public VantrelModules::Foundation::SystemBuilderFor<PuzzleCoreCommonAnalyticsSystem> {
public:
    static constexpr std::string_view QualifiedName = "VantrelModules.PuzzleGames.GameCore.PuzzleCoreCommonAnalyticsSystemBuilder";
    static void Describe(core::reflection::Registry& registry);

    // The context provider may be empty (events get the empty context).
    PuzzleCoreCommonAnalyticsSystemBuilder(std::shared_ptr<IFlowStack> flowStack,
                                           std::shared_ptr<VantrelModules::PuzzleGames::Configuration::IConfigurationManager> configurationManager,
                                           std::shared_ptr<VantrelModules::Analytics::IAnalytics> analytics,
                                           std::shared_ptr<VantrelModules::Analytics::IAnalyticsContextProvider> contextProvider);
    // std::invalid_argument when the flow stack, the configuration manager or the analytics is
    // missing.
    std::shared_ptr<VantrelModules::Foundation::ISystem> Build() override;

private:
    std::shared_ptr<IFlowStack> flowStack_;
    std::shared_ptr<VantrelModules::PuzzleGames::Configuration::IConfigurationManager> configurationManager_;
    std::shared_ptr<VantrelModules::Analytics::IAnalytics> analytics_;
    std::shared_ptr<VantrelModules::Analytics::IAnalyticsContextProvider> contextProvider_;
};

// The common builders' registry entries.
void RegisterPuzzleCoreCommonTypes(core::reflection::Registry& registry);

}  // namespace screens

namespace VantrelModules::PuzzleGames::GameCore::Analytics {

// Reads the flow stack and the configuration at every event; keeps only how each flow class it
// has met is named. Main thread only.
class BasicEventDecorator final : public VantrelModules::Analytics::IEventDecoratorOf<VantrelModules::Analytics::BasicEvent> {
public:
    BasicEventDecorator(std::shared_ptr<screens::IFlowStack> flowStack,
                        std::shared_ptr<VantrelModules::Configuration::IConfigurationRepository> configurationManager,
                        std::shared_ptr<VantrelModules::Analytics::IAnalyticsContextProvider> contextProvider);
    void Decorate(VantrelModules::Analytics::BasicEvent& basicEvent) override;

    // The flows from the bottom up, by name, joined by "/"; "" for an empty stack and after any
    // error on the way.
    std::string FlowPath();

private:
    // What a flow class shows in the path: a type's bases never change, so whether it names
    // itself is looked up once per class (a failed cross cast walks the whole hierarchy).
    struct FlowClass {
        bool named = false;
        std::string className;  // empty for a named flow
    };
    const FlowClass& ClassOf(const screens::IFlow& flow);

    std::shared_ptr<screens::IFlowStack> flowStack_;
    std::shared_ptr<VantrelModules::Configuration::IConfigurationRepository> configurationManager_;
    std::shared_ptr<VantrelModules::Analytics::IAnalyticsContextProvider> contextProvider_;
    std::unordered_map<std::type_index, FlowClass> flowClasses_;
};

// The class name of `type` without namespace or template arguments ("MainMapFlow").
std::string ShortClassName(const std::type_info& type);

}  // namespace VantrelModules::PuzzleGames::GameCore::Analytics
