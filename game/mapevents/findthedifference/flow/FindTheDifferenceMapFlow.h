// One entry into a run: with a won sequence it only claims the reward; otherwise it takes the full
// screen, plays the puzzles in order (one game view each, from the first every time), gives the
// screen back, and shows the failed view after a lost puzzle.
#pragma once

#include <memory>

#include "core/fibers/Coroutine.h"
#include "game/mapevents/findthedifference/model/FindTheDifferencePorts.h"
#include "game/mapevents/findthedifference/puzzle/FindTheDifferenceGameView.h"
#include "game/screens/flows/hooks/IFlow.h"
#include "game/screens/flows/hooks/IFullScreenOwner.h"

namespace screens {
class IFullScreenManager;
}

namespace VantrelModules::PuzzleGame::FindTheDifference {

class FindTheDifferenceActivation;
class FindTheDifferenceFeatureHandler;

// The screens the flow shows and waits for. Port: filled by ViewManagerFindTheDifferenceScreens
// (FindTheDifferenceViews.h); stand-in: tests/game/mapevents/findthedifference/flow.
class IFindTheDifferenceScreens : public IFindTheDifferenceStartView {
public:
    // Switches to a game view loaded with `params` and ends once its result is no longer
    // InProgress, with that result in `result`.
    virtual Fibers::Coroutine PlayPuzzle(std::shared_ptr<FindTheDifferenceGameViewParams> params,
                                         std::shared_ptr<FindTheDifferenceGameResult> result) = 0;
    virtual Fibers::Coroutine ShowFailedView(int numberOfPuzzles) = 0;
};

class FindTheDifferenceMapFlow final : public screens::IFlow, public screens::IFullScreenOwner, public std::enable_shared_from_this<FindTheDifferenceMapFlow> {
public:
    // std::invalid_argument naming a missing one. The full-screen manager lives for the whole run.
    FindTheDifferenceMapFlow(std::shared_ptr<FindTheDifferenceFeatureHandler> handler, std::shared_ptr<FindTheDifferenceActivation> activation,
                             std::shared_ptr<Data::IFindTheDifferenceProvider> provider, screens::IFullScreenManager& fullScreenManager,
                             std::shared_ptr<IFindTheDifferenceScreens> screens);

    Fibers::Coroutine Run() override;
    void OnExit() override {}
    Fibers::Coroutine ScreenAcquired() override;
    void ScreenLost() override {}
    void ScreenReady() override {}

    FindTheDifferenceGameResult LoopResult() const { return loopResult; }

private:
    static Fibers::Coroutine RunFlow(std::shared_ptr<FindTheDifferenceMapFlow> self);
    static Fibers::Coroutine Claim(std::shared_ptr<FindTheDifferenceMapFlow> self);
    static Fibers::Coroutine PuzzleSequence(std::shared_ptr<FindTheDifferenceMapFlow> self);

    std::shared_ptr<FindTheDifferenceFeatureHandler> handler;
    std::shared_ptr<FindTheDifferenceActivation> activation;
    std::shared_ptr<Data::IFindTheDifferenceProvider> provider;
    screens::IFullScreenManager& fullScreenManager;
    std::shared_ptr<IFindTheDifferenceScreens> screens_;
    FindTheDifferenceGameResult loopResult = FindTheDifferenceGameResult::InProgress;
    bool runningLoop = false;
};

class FindTheDifferenceFactory final : public IFindTheDifferenceFactory {
public:
    FindTheDifferenceFactory(std::shared_ptr<FindTheDifferenceFeatureHandler> handler, std::shared_ptr<FindTheDifferenceActivation> activation,
                             std::shared_ptr<Data::IFindTheDifferenceProvider> provider, screens::IFullScreenManager& fullScreenManager,
                             std::shared_ptr<IFindTheDifferenceScreens> screens)
        : handler(std::move(handler)), activation(std::move(activation)), provider(std::move(provider)), fullScreenManager(fullScreenManager),
          screens_(std::move(screens)) {}
    std::shared_ptr<screens::IFlow> CreateFlow() override {
        return std::make_shared<FindTheDifferenceMapFlow>(handler, activation, provider, fullScreenManager, screens_);
    }

private:
    std::shared_ptr<FindTheDifferenceFeatureHandler> handler;
    std::shared_ptr<FindTheDifferenceActivation> activation;
    std::shared_ptr<Data::IFindTheDifferenceProvider> provider;
    screens::IFullScreenManager& fullScreenManager;
    std::shared_ptr<IFindTheDifferenceScreens> screens_;
};

}  // namespace VantrelModules::PuzzleGame::FindTheDifference
