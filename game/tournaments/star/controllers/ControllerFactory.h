// Makes the star tournament's view controllers, a new one on every call, with what each needs.
// The flows' creators (stars, end, reward, final leaderboard) join this factory with the flows.
#pragma once

#include <memory>

#include "game/tournaments/star/controllers/ViewControllers.h"

namespace VantrelModules::StarTournament {

class IControllerFactory {
public:
    virtual ~IControllerFactory() = default;
    virtual std::shared_ptr<IStartViewController> CreateStartViewController(std::shared_ptr<OmbrelUI::IViewPresenter> viewPresenter) = 0;
    virtual std::shared_ptr<ILeaderboardViewController> CreateLeaderboardViewController(std::shared_ptr<OmbrelUI::IViewPresenter> viewPresenter) = 0;
};

// Lifetime: the view factory outlives the factory and every controller it makes.
class StarTournamentControllerFactory final : public IControllerFactory {
public:
    // std::invalid_argument without the activation, view factory or group goals; the save may be none.
    StarTournamentControllerFactory(std::shared_ptr<IActivation> activation, std::shared_ptr<IStarTournamentViewFactory> viewFactory,
                                    std::shared_ptr<IGroupRewards> groupRewards, std::shared_ptr<IStarTournamentRecordSave> save);
    std::shared_ptr<IStartViewController> CreateStartViewController(std::shared_ptr<OmbrelUI::IViewPresenter> viewPresenter) override;
    std::shared_ptr<ILeaderboardViewController> CreateLeaderboardViewController(std::shared_ptr<OmbrelUI::IViewPresenter> viewPresenter) override;

private:
    std::shared_ptr<IActivation> activation;
    std::shared_ptr<IStarTournamentViewFactory> viewFactory;
    std::shared_ptr<IGroupRewards> groupRewards;
    std::shared_ptr<IStarTournamentRecordSave> save;
};

}  // namespace VantrelModules::StarTournament
