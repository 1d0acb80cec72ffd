#include "game/mapevents/findthedifference/model/FindTheDifferencePopups.h"

#include <stdexcept>

#include "core/reflection/Registry.h"
#include "game/mapevents/findthedifference/model/FindTheDifferenceActivation.h"
#include "game/screens/flows/hooks/IFlow.h"
#include "game/screens/flows/hooks/IFlowStack.h"

namespace VantrelModules::PuzzleGame::FindTheDifference {

namespace {

void Require(const FindTheDifferencePopupServices& services) {
    if (!services.handler) throw std::invalid_argument("handler");
    if (!services.activation) throw std::invalid_argument("activation");
    if (!services.startView) throw std::invalid_argument("startView");
}

int NumberOfPuzzles(FindTheDifferenceFeatureHandler& handler) {
    const auto metaData = handler.GetMetaData();
    return metaData ? static_cast<int>(metaData->Puzzles.size()) : 0;
}

Fibers::Coroutine StartRoutine(FindTheDifferencePopupServices services, bool local) {
    // Another popup of the same pass may have started a run meanwhile.
    if (services.activation->HasActiveFeature()) co_return;
    if (local)
        services.activation->ActivateLocalFeature();
    else
        services.activation->ActivateFeature();
    if (!services.activation->HasActiveFeature()) co_return;
    Fibers::Coroutine shown = ShowStartViewAndPlay(std::move(services));
    co_yield std::move(shown);
}

Fibers::Coroutine RewardRoutine(FindTheDifferencePopupServices services) {
    // The end popup of the same pass may have ended the run: a flow without an instance would
    // find no rewards to grant.
    if (!services.activation->ShouldShowRewardsView()) co_return;
    const auto factory = services.factory ? services.factory() : nullptr;
    const auto flow = factory ? factory->CreateFlow() : nullptr;
    if (!flow) co_return;
    Fibers::Coroutine run = flow->Run();
    co_yield std::move(run);
}

}  // namespace

Fibers::Coroutine ShowStartViewAndPlay(FindTheDifferencePopupServices services) {
    auto result = std::make_shared<int>(0);
    Fibers::Coroutine shown = services.startView->ShowStartView(NumberOfPuzzles(*services.handler), result);
    co_yield std::move(shown);
    // Dismissed: the run stays active and counts down.
    if (*result != 1 || !services.flowStack) co_return;
    const auto factory = services.factory ? services.factory() : nullptr;
    if (auto flow = factory ? factory->CreateFlow() : nullptr) services.flowStack->Push(std::move(flow));
}

FindTheDifferenceStartPopup::FindTheDifferenceStartPopup(FindTheDifferencePopupServices services) : services_(std::move(services)) { Require(services_); }

void FindTheDifferenceStartPopup::TryShowPopup(int unlockedLevelIndex, placements::PopupFlow& popupFlow) {
    if (services_.activation->ShouldActivateLocalFeature(unlockedLevelIndex))
        popupFlow.AddPopup(StartRoutine(services_, true));
    else if (services_.activation->ShouldActivateFeature())
        popupFlow.AddPopup(StartRoutine(services_, false));
}

FindTheDifferenceRewardPopup::FindTheDifferenceRewardPopup(FindTheDifferencePopupServices services) : services_(std::move(services)) {
    Require(services_);
}

void FindTheDifferenceRewardPopup::TryShowPopup(int, placements::PopupFlow& popupFlow) {
    if (services_.activation->ShouldShowRewardsView()) popupFlow.AddPopup(RewardRoutine(services_));
}

FindTheDifferenceEndPopup::FindTheDifferenceEndPopup(FindTheDifferencePopupServices services) : services_(std::move(services)) { Require(services_); }

void FindTheDifferenceEndPopup::TryShowPopup(int, placements::PopupFlow& popupFlow) {
    if (!services_.activation->ShouldDeactivateFeature()) return;
    // A won, unclaimed sequence is left to the reward popup, which ends the run after its grant.
    if (services_.activation->ShouldShowRewardsView()) return;
    const std::weak_ptr<FindTheDifferenceActivation> held = services_.activation;
    popupFlow.AddSilentAction([held] {
        const auto activation = held.lock();
        if (activation && activation->ShouldDeactivateFeature() && !activation->ShouldShowRewardsView()) activation->DeactivateFeature();
    });
}

void RegisterFindTheDifferencePopups(const FindTheDifferencePopupServices& services, placements::IMapPopupManager& mapPopups) {
    mapPopups.RegisterPopupObject(std::make_shared<FindTheDifferenceStartPopup>(services));
    mapPopups.RegisterPopupObject(std::make_shared<FindTheDifferenceRewardPopup>(services));
    mapPopups.RegisterPopupObject(std::make_shared<FindTheDifferenceEndPopup>(services));
}

void RegisterFindTheDifferencePopupTypes(core::reflection::Registry& registry) {
    registry.Class<FindTheDifferenceStartPopup>().Implements<placements::IMapPopup>();
    registry.Class<FindTheDifferenceRewardPopup>().Implements<placements::IMapPopup>();
    registry.Class<FindTheDifferenceEndPopup>().Implements<placements::IMapPopup>();
}

}  // namespace VantrelModules::PuzzleGame::FindTheDifference
