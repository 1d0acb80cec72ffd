// The id of the play flow's current level-session runner, which the session factory gives every new
// level session: the analytics saw that id when the runner started, so the session carries it too.
#pragma once

#include "engine/scene/Event.h"
#include "game/flow/api/ICorePlayFlow.h"

#include <memory>
#include <string>
#include <string_view>

namespace VantrelModules::PuzzleCore::LevelPlaying {

// One for the whole run; its subscriptions go with it, so it may go before or after the flows.
class RunnerSessionId {
public:
    static constexpr std::string_view QualifiedName = "VantrelModules.PuzzleCore.LevelPlaying.RunnerSessionId";

    explicit RunnerSessionId(IPlayFlowEvents& playFlowEvents);
    // Hears no flow until Listen: the session factory is composed before the play-flow events.
    RunnerSessionId() = default;
    RunnerSessionId(const RunnerSessionId&) = delete;
    RunnerSessionId& operator=(const RunnerSessionId&) = delete;

    // Follows the flows `playFlowEvents` creates from now on, in place of any it followed before.
    void Listen(IPlayFlowEvents& playFlowEvents);

    // The id of the runner started last, until it ends; empty otherwise.
    std::string Current() const;

private:
    void OnPlayFlowCreated(const std::shared_ptr<ICorePlayFlow>& flow);

    std::weak_ptr<ILevelSessionRunner> runner_;
    engine::Subscription created_;
    engine::Subscriptions flows_;
};

}  // namespace VantrelModules::PuzzleCore::LevelPlaying
