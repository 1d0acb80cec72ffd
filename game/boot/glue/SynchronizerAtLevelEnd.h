// Starts a cloud synchronisation after every completed level attempt.
#pragma once

#include "engine/scene/Event.h"
#include "game/boot/glue/GluePorts.h"

#include <memory>

namespace VantrelModules::PuzzleCore::LevelPlaying {
class ICorePlayFlow;
class IPlayFlowEvents;
}  // namespace VantrelModules::PuzzleCore::LevelPlaying

namespace Fablewick {

// Made once during manager registration; it and the play-flow events live for the whole run.
class SynchronizerAtLevelEnd final {
public:
    // std::invalid_argument without the handler.
    SynchronizerAtLevelEnd(VantrelModules::PuzzleCore::LevelPlaying::IPlayFlowEvents& playFlowEvents,
                           std::shared_ptr<ICloudSynchronizationHandler> cloudSynchronizationHandler);
    SynchronizerAtLevelEnd(const SynchronizerAtLevelEnd&) = delete;
    SynchronizerAtLevelEnd& operator=(const SynchronizerAtLevelEnd&) = delete;

private:
    void OnPlayFlowCreated(const std::shared_ptr<VantrelModules::PuzzleCore::LevelPlaying::ICorePlayFlow>& flow);

    std::shared_ptr<ICloudSynchronizationHandler> cloudSynchronizationHandler;
    engine::Subscription playFlowCreated_;
};

}  // namespace Fablewick
