// The id of the play flow's current level-session runner, which the session factory gives every new
// level session: the analytics saw that id when the runner started, so the session carries it too.
#pragma once

#include "engine/scene/Event.h"
#include "game/flow/api/ICorePlayFlow.h"

#include <memory>
#include <string>

namespace VantrelModules::PuzzleCore::LevelPlaying {

// One for the whole run; its subscriptions go with it, so it may go before or after the flows.
class RunnerSessionId {
public:
    explicit RunnerSessionId(IPlayFlowEvents& playFlowEvents);
    RunnerSessionId(const RunnerSessionId&) = delete;
    RunnerSessionId& operator=(const RunnerSessionId&) = delete;

    // The id of the runner started last, until it ends; empty otherwise.
    std::string Current() const;

private:
    void OnPlayFlowCreated(const std::shared_ptr<ICorePlayFlow>& flow);

    std::weak_ptr<ILevelSessionRunner> runner_;
    engine::Subscription created_;
    engine::Subscriptions flows_;
};

}  // namespace VantrelModules::PuzzleCore::LevelPlaying
