// The factory of the boot flow and the story flow, built by hand during manager registration.
#pragma once

#include <functional>
#include <memory>
#include <string_view>

#include "core/bootstrap/ISystemBuilder.h"
#include "game/boot/flows/FlowPorts.h"
#include "game/levels/LevelProxy.h"

namespace board {
class ILevelProxy;
}
namespace levels {
class ILevelDatabaseCollection;
}
namespace screens {
class IFlowStack;
class IFullScreenManager;
}  // namespace screens
namespace Vantrel {
class IUserSettings;
}
namespace VantrelModules::SagaCore {
class IAccount;
class IMainMapFlowFactory;
}  // namespace VantrelModules::SagaCore
namespace VantrelModules::PuzzleCore::LevelPlaying {
class ILevelSessionFactory;
class ILevelSessionSetter;
}  // namespace VantrelModules::PuzzleCore::LevelPlaying

namespace Fablewick::Flows {

class BootFlow;
class StoryFlow;

// The services the two flows share; the boot's registration fills them (screens is a port).
struct FlowServices {
    std::shared_ptr<VantrelModules::SagaCore::IAccount> account;
    std::shared_ptr<levels::ILevelDatabaseCollection> levelDatabaseCollection;
    std::shared_ptr<screens::IFlowStack> flowStack;
    std::shared_ptr<Vantrel::IUserSettings> userSettings;
    std::shared_ptr<screens::IFullScreenManager> fullScreenManager;
    std::shared_ptr<VantrelModules::PuzzleCore::LevelPlaying::ILevelSessionFactory> levelSessionFactory;
    std::shared_ptr<VantrelModules::PuzzleCore::LevelPlaying::ILevelSessionSetter> levelSessionSetter;
    std::shared_ptr<IFlowScreens> screens;
    // The story level as the level session takes it; none: a board::DatabaseLevelProxy, which
    // loads the level's asset.
    std::function<std::shared_ptr<board::ILevelProxy>(const levels::LevelProxy&)> makeLevel;
};

class IFlowFactory {
public:
    static constexpr std::string_view QualifiedName = "Fablewick.Flows.IFlowFactory";
    virtual ~IFlowFactory() = default;
    virtual std::shared_ptr<BootFlow> CreateBootFlow() = 0;
    virtual std::shared_ptr<StoryFlow> CreateStoryFlow(levels::LevelProxy storyLevel) = 0;
    virtual void Initialize(std::shared_ptr<VantrelModules::SagaCore::IMainMapFlowFactory> mainMapFlowFactory) = 0;
};

// Lifetime: shared; the flows it makes keep it alive. Initialize must come before a flow is made
// (the main map flow factory is null until then).
class FlowFactory final : public IFlowFactory, public std::enable_shared_from_this<FlowFactory> {
public:
    static constexpr std::string_view QualifiedName = "Fablewick.Flows.FlowFactory";
    explicit FlowFactory(FlowServices services) : services(std::move(services)) {}
    std::shared_ptr<BootFlow> CreateBootFlow() override;
    std::shared_ptr<StoryFlow> CreateStoryFlow(levels::LevelProxy storyLevel) override;
    void Initialize(std::shared_ptr<VantrelModules::SagaCore::IMainMapFlowFactory> mainMapFlowFactory) override;

private:
    FlowServices services;
    std::shared_ptr<VantrelModules::SagaCore::IMainMapFlowFactory> mainMapFlowFactory;
};

struct FlowFactorySystem : VantrelModules::Foundation::ISystem {
    static constexpr std::string_view QualifiedName = "Fablewick.Flows.FlowFactorySystemBuilder+FlowFactorySystem";
    std::shared_ptr<IFlowFactory> flowFactory;
};

// Not in the composer list: manager registration builds it with what it fetched.
class FlowFactorySystemBuilder final : public VantrelModules::Foundation::SystemBuilderFor<FlowFactorySystem> {
public:
    static constexpr std::string_view QualifiedName = "Fablewick.Flows.FlowFactorySystemBuilder";
    using FlowFactorySystem = Flows::FlowFactorySystem;
    static void Describe(core::reflection::Registry& registry);

    explicit FlowFactorySystemBuilder(FlowServices services) : services(std::move(services)) {}
    std::shared_ptr<VantrelModules::Foundation::ISystem> Build() override;

private:
    FlowServices services;
};

}  // namespace Fablewick::Flows
