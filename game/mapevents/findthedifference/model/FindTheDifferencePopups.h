// The run's three map popups, placed in the popup sequence by their class names: the start of a
// run (local first, then server), the claim of a won sequence, and the silent end of a run whose
// time is over.
#pragma once

#include <functional>
#include <memory>
#include <string_view>

#include "core/reflection/fwd.h"
#include "game/mapevents/findthedifference/model/FindTheDifferencePorts.h"
#include "game/screens/placements/MapPopupManager.h"

namespace screens {
class IFlowStack;
}

namespace VantrelModules::PuzzleGame::FindTheDifference {

class FindTheDifferenceActivation;
class FindTheDifferenceFeatureHandler;

struct FindTheDifferencePopupServices {
    std::shared_ptr<FindTheDifferenceFeatureHandler> handler;
    std::shared_ptr<FindTheDifferenceActivation> activation;
    std::shared_ptr<IFindTheDifferenceStartView> startView;
    // Found at the call (the manager repository's); none leaves the start view without a flow.
    std::function<std::shared_ptr<IFindTheDifferenceFactory>()> factory;
    // Lives for the whole run.
    screens::IFlowStack* flowStack = nullptr;
};

// Shows the start view and, when it closed with 1, pushes a new flow. Shared with the map button.
Fibers::Coroutine ShowStartViewAndPlay(FindTheDifferencePopupServices services);

class FindTheDifferenceStartPopup final : public placements::IMapPopup {
public:
    static constexpr std::string_view QualifiedName = "VantrelModules.PuzzleGame.FindTheDifference.Popups.FindTheDifferenceStartPopup";
    // std::invalid_argument without the handler, the activation or the start view.
    explicit FindTheDifferenceStartPopup(FindTheDifferencePopupServices services);
    void TryShowPopup(int unlockedLevelIndex, placements::PopupFlow& popupFlow) override;

private:
    FindTheDifferencePopupServices services_;
};

class FindTheDifferenceRewardPopup final : public placements::IMapPopup {
public:
    static constexpr std::string_view QualifiedName = "VantrelModules.PuzzleGame.FindTheDifference.Popups.FindTheDifferenceRewardPopup";
    explicit FindTheDifferenceRewardPopup(FindTheDifferencePopupServices services);
    void TryShowPopup(int unlockedLevelIndex, placements::PopupFlow& popupFlow) override;

private:
    FindTheDifferencePopupServices services_;
};

class FindTheDifferenceEndPopup final : public placements::IMapPopup {
public:
    static constexpr std::string_view QualifiedName = "VantrelModules.PuzzleGame.FindTheDifference.Popups.FindTheDifferenceEndPopup";
    explicit FindTheDifferenceEndPopup(FindTheDifferencePopupServices services);
    void TryShowPopup(int unlockedLevelIndex, placements::PopupFlow& popupFlow) override;

private:
    FindTheDifferencePopupServices services_;
};

// Registers start, reward and end with `mapPopups`, in this order.
void RegisterFindTheDifferencePopups(const FindTheDifferencePopupServices& services, placements::IMapPopupManager& mapPopups);
void RegisterFindTheDifferencePopupTypes(core::reflection::Registry& registry);

}  // namespace VantrelModules::PuzzleGame::FindTheDifference
