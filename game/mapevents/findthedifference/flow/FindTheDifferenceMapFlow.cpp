#include "game/mapevents/findthedifference/flow/FindTheDifferenceMapFlow.h"

#include <stdexcept>

#include "core/fibers/Fiber.h"
#include "core/fibers/FiberCtrl.h"
#include "game/mapevents/findthedifference/model/FindTheDifferenceActivation.h"
#include "game/screens/flows/hooks/IFullScreenManager.h"

namespace VantrelModules::PuzzleGame::FindTheDifference {

FindTheDifferenceMapFlow::FindTheDifferenceMapFlow(std::shared_ptr<FindTheDifferenceFeatureHandler> handlerValue,
                                                   std::shared_ptr<FindTheDifferenceActivation> activationValue,
                                                   std::shared_ptr<Data::IFindTheDifferenceProvider> providerValue,
                                                   screens::IFullScreenManager& fullScreen, std::shared_ptr<IFindTheDifferenceScreens> screens)
    : handler(std::move(handlerValue)),
      activation(std::move(activationValue)),
      provider(std::move(providerValue)),
      fullScreenManager(fullScreen),
      screens_(std::move(screens)) {
    if (!handler) throw std::invalid_argument("handler");
    if (!activation) throw std::invalid_argument("activation");
    if (!provider) throw std::invalid_argument("provider");
    if (!screens_) throw std::invalid_argument("screens");
}

Fibers::Coroutine FindTheDifferenceMapFlow::Run() { return RunFlow(shared_from_this()); }

Fibers::Coroutine FindTheDifferenceMapFlow::Claim(std::shared_ptr<FindTheDifferenceMapFlow> self) {
    const auto metaData = self->handler->GetMetaData();
    if (!metaData) co_return;
    // The grant's first step pays; the run ends right after it, before the presentation: ended
    // before, the grant would have no rewards to read; ended after, a restart during the
    // presentation would pay again. A grant cut short still ends the run.
    const std::weak_ptr<FindTheDifferenceActivation> held = self->activation;
    auto deactivate = [held] {
        if (const auto activation = held.lock(); activation && activation->HasActiveFeature()) activation->DeactivateFeature();
    };
    Fibers::OnExitHandler onExit = deactivate;
    co_yield Fibers::OnExit(std::move(onExit));
    auto grant = std::make_shared<Fibers::Fiber>(self->provider->ShowRewardView(metaData->Rewards), Fibers::FiberBucket::Manual);
    bool running = grant->Step();
    deactivate();
    while (running) {
        co_yield nullptr;
        running = grant->Step();
    }
}

Fibers::Coroutine FindTheDifferenceMapFlow::RunFlow(std::shared_ptr<FindTheDifferenceMapFlow> self) {
    if (self->activation->ShouldShowRewardsView()) {
        Fibers::Coroutine claim = Claim(self);
        co_yield std::move(claim);
        co_return;
    }
    // Nothing to play without a running instance (it may have ended since the flow was made).
    const auto metaData = self->handler->GetMetaData();
    if (!metaData) co_return;
    // Set before the push: the sequence may finish within the push itself (an empty list), and the
    // wait below must then not start.
    self->runningLoop = true;
    Fibers::Coroutine push = self->fullScreenManager.Push(self);
    co_yield std::move(push);
    while (self->runningLoop) co_yield nullptr;
    Fibers::Coroutine pop = self->fullScreenManager.Pop();
    co_yield std::move(pop);
    if (self->loopResult == FindTheDifferenceGameResult::LoseGame) {
        Fibers::Coroutine failed = self->screens_->ShowFailedView(static_cast<int>(metaData->Puzzles.size()));
        co_yield std::move(failed);
    }
}

Fibers::Coroutine FindTheDifferenceMapFlow::ScreenAcquired() {
    // Runs on the pool from the next frame; the full-screen change does not wait for it.
    Fibers::FiberCtrl::Pool().Run(PuzzleSequence(shared_from_this()));
    return {};
}

Fibers::Coroutine FindTheDifferenceMapFlow::PuzzleSequence(std::shared_ptr<FindTheDifferenceMapFlow> self) {
    auto params = std::make_shared<FindTheDifferenceGameViewParams>();
    params->metaData = self->handler->GetMetaData();
    params->provider = self->provider;
    const int count = params->metaData ? static_cast<int>(params->metaData->Puzzles.size()) : 0;
    for (int index = 0;; ++index) {
        if (index >= count) {
            if (params->metaData) self->activation->MarkPuzzlesCompleted();
            self->loopResult = FindTheDifferenceGameResult::WinGame;
            break;
        }
        params->currentPuzzleIndex = index;
        auto result = std::make_shared<FindTheDifferenceGameResult>(FindTheDifferenceGameResult::InProgress);
        Fibers::Coroutine play = self->screens_->PlayPuzzle(params, result);
        co_yield std::move(play);
        self->loopResult = *result;
        if (*result != FindTheDifferenceGameResult::WinGame) break;
    }
    self->runningLoop = false;
}

}  // namespace VantrelModules::PuzzleGame::FindTheDifference
