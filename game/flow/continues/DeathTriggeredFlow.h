// DeathTriggeredFlow: the game's answer to a cleared death piece: waits for the board to calm down,
// offers the shield and, when it is bought, switches it on and plays on.
#pragma once

#include "core/fibers/EnumeratorResult.h"
#include "game/flow/api/PlayFlowValues.h"
#include "game/flow/continues/DeathTriggeredViewController.h"
#include "game/screens/flows/hooks/IFlow.h"

#include <memory>

namespace board {
class LevelSession;
}

namespace VantrelModules::PuzzleCore::LevelPlaying {

class BoosterResolver;
class IShownGameView;

// The offer's own maker, beside the in-level flows of IPlayLevelControllersFactory.
class IDeathTriggeredControllersFactory {
public:
    virtual ~IDeathTriggeredControllersFactory() = default;
    virtual std::shared_ptr<DeathTriggeredViewController> CreateDeathTriggeredViewController() = 0;
};

// One per death trigger, yielded by the play-level implementation, which keeps the session, the
// game view and the factory alive while it runs; nothing stays after it ends but the session's
// state, the result and the statistics count.
class DeathTriggeredFlow final : public screens::IFlow {
public:
    static constexpr int kContinueMoves = 10;
    static constexpr const char* kContinueType = "DeathTriggeredContinue";

    // std::invalid_argument without a booster resolver.
    DeathTriggeredFlow(board::LevelSession& session, IDeathTriggeredControllersFactory& controllersFactory, IShownGameView& gameView,
                       std::unique_ptr<BoosterResolver> boosterResolver, Fibers::EnumeratorResult<KeepPlayingResult> result);
    ~DeathTriggeredFlow() override;

    [[nodiscard]] Fibers::Coroutine Run() override;
    void OnExit() override {}
    // Over `this`, which the fiber's runnable keeps alive.
    [[nodiscard]] Fibers::Coroutine ResolveContinue();

private:
    static Fibers::Coroutine RunBody(DeathTriggeredFlow* self);
    static Fibers::Coroutine ResolveContinueBody(DeathTriggeredFlow* self);

    board::LevelSession& session_;
    IDeathTriggeredControllersFactory& controllersFactory_;
    IShownGameView& gameView_;
    std::unique_ptr<BoosterResolver> boosterResolver_;
    Fibers::EnumeratorResult<KeepPlayingResult> result_;
};

}  // namespace VantrelModules::PuzzleCore::LevelPlaying
