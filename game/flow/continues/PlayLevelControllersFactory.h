// PlayLevelControllersFactory: the maker of the game's in-level flows and their controllers, each
// new per occasion: the out-of-moves flow, its offer and ad placement, the death-triggered flow
// and its shield offer, the pause flow with its menu and quit dialog.
#pragma once

#include "game/flow/continues/DeathTriggeredFlow.h"
#include "game/flow/continues/OutOfMovesViewController.h"
#include "game/flow/pause/PauseMenuFlow.h"
#include "game/flow/level/PlayLevelPorts.h"

#include <functional>
#include <memory>
#include <string>
#include <string_view>

namespace VantrelModules::PuzzleCore::LevelPlaying {

class UnusedBoostersQuerier;

// Makes the view from the template "LevelPlaying/OutOfMovesView" through the current engine.
class OutOfMovesAssetModel final : public IOutOfMovesAssetModel {
public:
    static constexpr std::string_view OutOfMovesViewTemplate = "LevelPlaying/OutOfMovesView";
    // std::runtime_error when the template is missing or carries no OutOfMovesView (the half-made
    // instance is destroyed).
    IOutOfMovesView* CreateOutOfMovesView() override;
};

// Makes the view from the template "LevelPlaying/DeathTriggeredView" through the current engine.
class DeathTriggeredAssetModel final : public IDeathTriggeredAssetModel {
public:
    static constexpr std::string_view DeathTriggeredViewTemplate = "LevelPlaying/DeathTriggeredView";
    // std::runtime_error when the template is missing or carries no DeathTriggeredView (the
    // half-made instance is destroyed).
    IDeathTriggeredView* CreateDeathTriggeredView() override;
};

// The shop, the purchase helper, the view presentation, the quit consequences and the shop screen
// of `offer` serve every offer and dialog.
struct PlayLevelControllersServices {
    OutOfMovesOfferServices offer;
    std::shared_ptr<UnusedBoostersQuerier> unusedBoostersQuerier;
    std::shared_ptr<IExtraMovesClaimer> extraMovesClaimer;
    std::shared_ptr<IAdsDataGatherer> adsDataGatherer;
    std::shared_ptr<IRewardedVideoAnalytics> rewardedVideoAnalytics;
    // The shield offer's and the pause dialogs' views; from their shipped templates when empty.
    std::shared_ptr<IDeathTriggeredAssetModel> deathTriggeredAssetModel;
    std::shared_ptr<IPauseAssetModel> pauseAssetModel;
    // May be empty: no crash-restore care is stopped.
    std::shared_ptr<IUserCare> userCare;
    // The power-cat fill-up template; the pieces' level visuals when empty.
    std::function<std::string()> fillUpTemplate;
};

// One for the run; every flow and controller it makes refers back to it.
class PlayLevelControllersFactory final : public IPlayLevelControllersFactory,
                                          public IOutOfMovesControllersFactory,
                                          public IDeathTriggeredControllersFactory,
                                          public IPauseControllersFactory {
public:
    // std::invalid_argument without the claimer (the offer's services are checked as they are used).
    explicit PlayLevelControllersFactory(PlayLevelControllersServices services);

    std::shared_ptr<Fibers::IFiberRunnable> CreateOutOfMovesFlow(IShownGameView& gameView, board::LevelSession& session,
                                                                 Fibers::EnumeratorResult<KeepPlayingResult> result) override;
    std::shared_ptr<OutOfMovesViewController> CreateOutOfMovesViewController(board::LevelSession& session) override;
    std::shared_ptr<Fibers::IFiberRunnable> CreateDeathTriggeredFlow(IShownGameView& gameView, board::LevelSession& session,
                                                                     Fibers::EnumeratorResult<KeepPlayingResult> result) override;
    std::shared_ptr<Fibers::IFiberRunnable> CreatePauseFlow(board::LevelSession& session) override;
    std::shared_ptr<DeathTriggeredViewController> CreateDeathTriggeredViewController() override;
    std::shared_ptr<PauseMenuViewController> CreatePauseMenuViewController(board::LevelSession& session) override;
    std::shared_ptr<QuitLevelViewController> CreateQuitLevelViewController(board::LevelSession& session) override;
    std::shared_ptr<OutOfMovesAdPlacementController> CreateOutOfMovesAdPlacementController(board::LevelSession& session) override;

private:
    PlayLevelControllersServices services_;
};

}  // namespace VantrelModules::PuzzleCore::LevelPlaying
