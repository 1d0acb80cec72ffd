#include "game/boot/glue/SynchronizerAtLevelEnd.h"

#include "game/flow/api/ICorePlayFlow.h"

#include <stdexcept>

namespace Fablewick {

namespace lp = VantrelModules::PuzzleCore::LevelPlaying;

SynchronizerAtLevelEnd::SynchronizerAtLevelEnd(lp::IPlayFlowEvents& playFlowEvents, std::shared_ptr<ICloudSynchronizationHandler> handler)
    : cloudSynchronizationHandler(std::move(handler)) {
    if (!cloudSynchronizationHandler) throw std::invalid_argument("SynchronizerAtLevelEnd needs the cloud synchronisation handler");
    playFlowCreated_ = playFlowEvents.PlayFlowCreated().Subscribe([this](const std::shared_ptr<lp::ICorePlayFlow>& flow) { OnPlayFlowCreated(flow); });
}

void SynchronizerAtLevelEnd::OnPlayFlowCreated(const std::shared_ptr<lp::ICorePlayFlow>& flow) {
    if (!flow) return;
    // The callback holds the handler itself, so it never reaches back into this object; the hook
    // list lives and dies with its flow.
    (void)flow->LevelEndedHook().Register([handler = cloudSynchronizationHandler](lp::AttemptPtr attempt) {
        if (attempt && attempt->Completed()) handler->SynchronizeCloud();
        return Fibers::Coroutine();
    });
}

}  // namespace Fablewick
