/*
 * Makes the boot and story flows from one set of shared services, and builds the system that
 * carries the factory. Initialize supplies the main map flow factory and has to run before either
 * flow is created.
 */
#include "game/boot/flows/FlowFactory.h"

#include "game/boot/flows/BootFlow.h"
#include "game/boot/flows/StoryFlow.h"

namespace Fablewick::Flows {

std::shared_ptr<BootFlow> FlowFactory::CreateBootFlow() {
    // Passes itself along so that the boot flow can later ask for the story flow; this requires
    // the factory to be owned by a shared_ptr. The flow copies the main map flow factory now, so a
    // later Initialize does not reach it.
    return std::make_shared<BootFlow>(services, mainMapFlowFactory, shared_from_this());
}

std::shared_ptr<StoryFlow> FlowFactory::CreateStoryFlow(levels::LevelProxy storyLevel) {
    return std::make_shared<StoryFlow>(std::move(storyLevel), services, mainMapFlowFactory);
}

void FlowFactory::Initialize(std::shared_ptr<VantrelModules::SagaCore::IMainMapFlowFactory> factory) {
    mainMapFlowFactory = std::move(factory);
}

std::shared_ptr<VantrelModules::Foundation::ISystem> FlowFactorySystemBuilder::Build() {
    auto system = std::make_shared<FlowFactorySystem>();
    // Services are copied, not moved, so the builder keeps its own set and another Build makes a
    // separate factory.
    system->flowFactory = std::make_shared<FlowFactory>(services);
    return system;
}

void FlowFactorySystemBuilder::Describe(core::reflection::Registry& registry) {
    registry.Interface<IFlowFactory>();
    registry.Class<FlowFactory>().Implements<IFlowFactory>();
    registry.Class<FlowFactorySystem>().Implements<VantrelModules::Foundation::ISystem>().Field("flowFactory", &FlowFactorySystem::flowFactory);
    VantrelModules::Foundation::RegisterSystemBuilder<FlowFactorySystemBuilder>(registry);
}

}  // namespace Fablewick::Flows
