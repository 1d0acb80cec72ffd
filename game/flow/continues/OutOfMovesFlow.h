// OutOfMovesFlow: the game's answer to an out-of-moves state: waits for the board to calm down,
// runs the offer and carries out the player's choice into the session and the play flow's result.
#pragma once

#include "core/fibers/EnumeratorResult.h"
#include "core/fibers/IFiberRunnable.h"
#include "game/flow/api/PlayFlowValues.h"
#include "game/flow/continues/OutOfMovesViewController.h"
#include "game/screens/flows/hooks/IFlow.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace board {
class LevelSession;
}

namespace VantrelModules::PuzzleCore::LevelPlaying {

class IShownGameView;
class UnusedBoostersQuerier;

// Resolves boosters for one continue flow against its session and game view.
class BoosterResolver {
public:
    // Both outlive the resolver (the play-level implementation holds them while a flow runs).
    BoosterResolver(board::LevelSession& session, IShownGameView& gameView) : session_(session), gameView_(gameView) {}
    [[nodiscard]] Fibers::Coroutine ResolveBooster(std::string inventoryItem);
    [[nodiscard]] Fibers::Coroutine ResolveBoosterTemplate(std::string boosterLogic);
    board::LevelSession& Session() const { return session_; }

private:
    board::LevelSession& session_;
    IShownGameView& gameView_;
};

// One per out-of-moves event, yielded by the play-level implementation, which keeps the session,
// the game view and the factory alive while it runs; nothing stays after it ends.
class OutOfMovesFlow final : public screens::IFlow {
public:
    static constexpr int kContinueMoves = 10;
    static constexpr float kSpecialContinueBoosterDelay = 1.0f;
    static constexpr const char* kContinueAds = "ContinueAds";

    // `fillUpTemplate` names the power-cat fill-up booster logic of the level visuals; when empty,
    // the level visuals of the pieces' context.
    OutOfMovesFlow(board::LevelSession& session, IOutOfMovesControllersFactory& controllersFactory, IShownGameView& gameView,
                   std::shared_ptr<UnusedBoostersQuerier> unusedBoostersQuerier, std::unique_ptr<BoosterResolver> boosterResolver,
                   Fibers::EnumeratorResult<KeepPlayingResult> result, std::function<std::string()> fillUpTemplate = nullptr);

    [[nodiscard]] Fibers::Coroutine Run() override;
    void OnExit() override {}

    // The steps, each over `this`, which the fiber's runnable keeps alive.
    [[nodiscard]] Fibers::Coroutine UseContinue(bool isIAPContinue);
    void AddMovesByAd(int movesAddedByAd);
    [[nodiscard]] Fibers::Coroutine UseSpecialContinue();
    [[nodiscard]] Fibers::Coroutine ResolveExtraMoves();
    [[nodiscard]] Fibers::Coroutine ResolveFillCatPowers();
    [[nodiscard]] Fibers::Coroutine ResolveExtraBoosters();
    [[nodiscard]] Fibers::Coroutine ResolveExtraBooster(std::string item);
    std::vector<std::string> GetExtraBoostersForSpecialContinue() const;

private:
    static Fibers::Coroutine RunBody(OutOfMovesFlow* self);
    static Fibers::Coroutine UseContinueBody(OutOfMovesFlow* self, bool isIAPContinue);
    static Fibers::Coroutine UseSpecialContinueBody(OutOfMovesFlow* self);
    static Fibers::Coroutine ResolveExtraBoostersBody(OutOfMovesFlow* self);

    board::LevelSession& session_;
    IOutOfMovesControllersFactory& controllersFactory_;
    IShownGameView& gameView_;
    std::shared_ptr<UnusedBoostersQuerier> unusedBoostersQuerier_;
    std::unique_ptr<BoosterResolver> boosterResolver_;
    Fibers::EnumeratorResult<KeepPlayingResult> result_;
    std::function<std::string()> fillUpTemplate_;
};

}  // namespace VantrelModules::PuzzleCore::LevelPlaying
