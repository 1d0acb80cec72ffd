#include "game/mapevents/base/LevelEndedHooks.h"

#include <stdexcept>

#include "game/flow/api/ICorePlayFlow.h"

namespace VantrelModules::MapEvents {

namespace lp = PuzzleCore::LevelPlaying;

LevelEndedHooks::LevelEndedHooks(lp::IPlayFlowEvents& playFlowEvents, Callback onLevelEnded) : onLevelEnded_(std::move(onLevelEnded)) {
    if (!onLevelEnded_) throw std::invalid_argument("LevelEndedHooks needs a callback");
    playFlowCreated_ = playFlowEvents.PlayFlowCreated().Subscribe([this](const std::shared_ptr<lp::ICorePlayFlow>& flow) {
        if (!flow) return;
        // The flow's hook list is the flow's own; no one removes the registration.
        (void)flow->LevelEndedHook().Register(onLevelEnded_);
    });
}

}  // namespace VantrelModules::MapEvents
