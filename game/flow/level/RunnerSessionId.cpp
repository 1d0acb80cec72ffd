/*
 * Follows the play flows as they are created and remembers, weakly, the runner that started last,
 * so asking for the id neither prolongs a runner's life nor returns the id of one already
 * destroyed.
 */
#include "game/flow/level/RunnerSessionId.h"

namespace VantrelModules::PuzzleCore::LevelPlaying {

RunnerSessionId::RunnerSessionId(IPlayFlowEvents& playFlowEvents) { Listen(playFlowEvents); }

void RunnerSessionId::Listen(IPlayFlowEvents& playFlowEvents) {
    created_ = playFlowEvents.PlayFlowCreated().Subscribe([this](const std::shared_ptr<ICorePlayFlow>& flow) { OnPlayFlowCreated(flow); });
}

void RunnerSessionId::OnPlayFlowCreated(const std::shared_ptr<ICorePlayFlow>& flow) {
    if (!flow) return;
    flows_ += flow->LevelSessionStarted().Subscribe([this](const SessionPtr& runner) { runner_ = runner; });
    flows_ += flow->LevelSessionEnded().Subscribe([this](const SessionPtr& runner) {
        // Only the remembered runner's end clears it: if B starts before A's end is reported, B
        // stays current.
        if (runner_.lock() == runner) runner_.reset();
    });
}

std::string RunnerSessionId::Current() const {
    const std::shared_ptr<ILevelSessionRunner> runner = runner_.lock();
    return runner ? runner->SessionId() : std::string();
}

}  // namespace VantrelModules::PuzzleCore::LevelPlaying
