// Makes the star tournament's view controllers, a new one on every call, with what each needs.
// The flows add their creators to these in the flows library (IControllerFactory).
#pragma once

#include <memory>

#include "game/tournaments/star/controllers/ViewControllers.h"

namespace VantrelModules::StarTournament {

class IViewControllerFactory {
public:
    virtual ~IViewControllerFactory() = default;
    virtual std::shared_ptr<IStartViewController> CreateStartViewController(std::shared_ptr<OmbrelUI::IViewPresenter> viewPresenter) = 0;
    virtual std::shared_ptr<ILeaderboardViewController> CreateLeaderboardViewController(std::shared_ptr<OmbrelUI::IViewPresenter> viewPresenter) = 0;
};

// Lifetime: the view factory outlives the factory and every controller it makes.
class ViewControllerFactory final : public IViewControllerFactory {
public:
    // std::invalid_argument without the activation, view factory or group goals; the save may be none.
    ViewControllerFactory(std::shared_ptr<IActivation> activation, std::shared_ptr<IStarTournamentViewFactory> viewFactory,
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
