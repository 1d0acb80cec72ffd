/*
 * Checks the shared services once, then hands them to a fresh controller per call, so two showings
 * share services but no view state.
 */
#include "game/tournaments/star/controllers/ViewControllerFactory.h"

#include <stdexcept>
#include <utility>

#include "game/tournaments/star/views/StarTournamentViewPorts.h"

namespace VantrelModules::StarTournament {

ViewControllerFactory::ViewControllerFactory(std::shared_ptr<IActivation> activation,
                                             std::shared_ptr<IStarTournamentViewFactory> viewFactory,
                                             std::shared_ptr<IGroupRewards> groupRewards,
                                             std::shared_ptr<IStarTournamentRecordSave> save)
    : activation(std::move(activation)), viewFactory(std::move(viewFactory)), groupRewards(std::move(groupRewards)), save(std::move(save)) {
    // The parameters carry the members' names and have been moved from by now, so the checks must
    // go through this->. The save is left unchecked because the start controller tests it before
    // use.
    if (!this->activation) throw std::invalid_argument("activation");
    if (!this->viewFactory) throw std::invalid_argument("viewFactory");
    if (!this->groupRewards) throw std::invalid_argument("groupRewards");
}

std::shared_ptr<IStartViewController> ViewControllerFactory::CreateStartViewController(std::shared_ptr<OmbrelUI::IViewPresenter> viewPresenter) {
    // The view factory goes in as a plain reference, so a living controller does not keep it
    // alive.
    return std::make_shared<StartViewController>(activation, std::move(viewPresenter), *viewFactory, save);
}

std::shared_ptr<ILeaderboardViewController> ViewControllerFactory::CreateLeaderboardViewController(
    std::shared_ptr<OmbrelUI::IViewPresenter> viewPresenter) {
    return std::make_shared<LeaderboardViewController>(*viewFactory, std::move(viewPresenter), activation, groupRewards);
}

}  // namespace VantrelModules::StarTournament
