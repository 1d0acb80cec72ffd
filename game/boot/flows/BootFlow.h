// BootFlow: what the player sees first. A returning player gets the intro and then the main map;
// a new player gets the story flow.
#pragma once

#include <memory>

#include "core/fibers/Flow.h"
#include "game/boot/flows/FlowFactory.h"

namespace Fablewick::Flows {

// Holds the boot's request block from its first step until its logic ends or its fiber is
// terminated. The first step runs inside the Flow::Start call that starts the queue.
// Lifetime: the queue keeps the flow alive while its logic runs; the logic holds it too.
class BootFlow final : public Fibers::Flow, public std::enable_shared_from_this<BootFlow> {
public:
    BootFlow(FlowServices services, std::shared_ptr<VantrelModules::SagaCore::IMainMapFlowFactory> mainMapFlowFactory,
             std::shared_ptr<IFlowFactory> flowFactory);
    Fibers::Coroutine Logic() override;
    // A log-in step that has nothing to do in this game.
    static Fibers::Coroutine ForceLoginIfNeeded();

private:
    static Fibers::Coroutine Run(std::shared_ptr<BootFlow> self);

    FlowServices services;
    std::shared_ptr<VantrelModules::SagaCore::IMainMapFlowFactory> mainMapFlowFactory;
    std::shared_ptr<IFlowFactory> flowFactory;
};

}  // namespace Fablewick::Flows
