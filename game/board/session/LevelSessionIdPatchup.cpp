// Copying the level session's id to the play flow's attempt when the attempt starts.
#include "game/board/session/LevelSessionIdPatchup.h"

#include "game/board/session/LevelSession.h"

namespace board {

LevelSessionIdPatchup::LevelSessionIdPatchup(std::shared_ptr<IPlayFlowEvents> playFlowEvents)
    : events_(std::move(playFlowEvents)) {
    if (events_)
        playFlowCreatedSubscription_ = events_->PlayFlowCreated().Subscribe([](ICorePlayFlow& flow) { HandlePlayFlowCreated(flow); });
}

void LevelSessionIdPatchup::HandlePlayFlowCreated(ICorePlayFlow& flow) {
    flow.LevelStartedHook().push_back(&LevelSessionIdPatchup::HandleLevelSessionStarted);
}

Fibers::Coroutine LevelSessionIdPatchup::HandleLevelSessionStarted(std::shared_ptr<ILevelAttempt> attempt) {
    if (!attempt) co_return;
    const IPlayLevel* game = attempt->GameImplementation();
    const LevelSession* session = game ? game->Session() : nullptr;
    ILevelSessionRunner* runner = attempt->LevelSessionRunner();
    if (session && runner) runner->SetSessionId(session->SessionId.id);
}

}  // namespace board
