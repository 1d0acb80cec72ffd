// Copying the level session's id to the play flow's attempt when the attempt starts.
#include "game/board/session/LevelSessionIdPatchup.h"

#include "game/board/session/LevelSession.h"

namespace board {

LevelSessionIdPatchup::LevelSessionIdPatchup(std::shared_ptr<IPlayFlowEvents> playFlowEvents)
    : events_(std::move(playFlowEvents)) {
    if (events_)
        playFlowCreatedSubscription_ =
            events_->PlayFlowCreated().Subscribe([](const std::shared_ptr<ICorePlayFlow>& flow) {
                if (flow) HandlePlayFlowCreated(*flow);
            });
}

void LevelSessionIdPatchup::HandlePlayFlowCreated(ICorePlayFlow& flow) {
    flow.LevelStartedHook().Register(&LevelSessionIdPatchup::HandleLevelSessionStarted);
}

Fibers::Coroutine LevelSessionIdPatchup::HandleLevelSessionStarted(std::shared_ptr<ILevelAttempt> attempt) {
    if (!attempt) co_return;
    // Only a game that plays on a level session has an id to give.
    const auto* holder = dynamic_cast<const ILevelSessionHolder*>(attempt->GameImplementation().get());
    const std::shared_ptr<LevelSession> session = holder ? holder->Session() : nullptr;
    const auto runner = attempt->LevelSession();
    if (session && runner) runner->SetSessionId(session->SessionId.id);
}

}  // namespace board
