/*
 * Builds the tournament's flows from one set of shared services, checked once at construction. A
 * flow gets the services it needs plus the results and presenter of the call. The end flow and the
 * final leaderboard flow also get a reference to this factory, through which they create the next
 * flow or view controller.
 */
#include "game/tournaments/star/flows/ControllerFactory.h"

#include <stdexcept>
#include <utility>

namespace VantrelModules::StarTournament {

namespace {

// Hands its argument back so that the check can run inside the constructor's initialiser list,
// before a member is built from the services. The save is not checked, as it may be none.
const ControllerFactoryServices& Checked(const ControllerFactoryServices& s) {
    if (!s.activation) throw std::invalid_argument("activation");
    if (!s.viewFactory) throw std::invalid_argument("viewFactory");
    if (!s.rewards) throw std::invalid_argument("rewards");
    if (!s.cloudRequestFactory) throw std::invalid_argument("cloudRequestFactory");
    if (!s.dialogs) throw std::invalid_argument("dialogs");
    if (!s.fiberRunner) throw std::invalid_argument("fiberRunner");
    if (!s.groupRewards) throw std::invalid_argument("groupRewards");
    if (!s.pendingClaim) throw std::invalid_argument("pendingClaim");
    return s;
}

}  // namespace

// The views are built from the services member, so services must stay declared before views in the
// class: members are initialised in the order of their declaration.
StarTournamentControllerFactory::StarTournamentControllerFactory(ControllerFactoryServices given)
    : services(Checked(given)), views(services.activation, services.viewFactory, services.groupRewards, services.save) {}

std::shared_ptr<IAnimateStarsFlow> StarTournamentControllerFactory::CreateAnimateStarsFlow() {
    return std::make_shared<AnimateStarsFlow>(services.viewFactory);
}

std::shared_ptr<IEndFlow> StarTournamentControllerFactory::CreateEndFlow(std::shared_ptr<IResults> results,
                                                                        std::shared_ptr<OmbrelUI::IViewPresenter> viewPresenter) {
    return std::make_shared<EndFlow>(services.activation, *this, services.rewards, std::move(results), std::move(viewPresenter),
                                     services.cloudRequestFactory, services.fiberRunner);
}

std::shared_ptr<IRewardFlow> StarTournamentControllerFactory::CreateRewardFlow(std::shared_ptr<IResults> results,
                                                                              std::shared_ptr<OmbrelUI::IViewPresenter> viewPresenter) {
    // The pending claim is shared by the reward flows made here, so a note left by one flow is
    // found by a later one.
    return std::make_shared<RewardFlow>(RewardFlowServices{std::move(results), services.cloudRequestFactory, services.viewFactory,
                                                           std::move(viewPresenter), services.activation, services.rewards, services.dialogs,
                                                           services.pendingClaim});
}

std::shared_ptr<IFinalLeaderboardFlow> StarTournamentControllerFactory::CreateFinalLeaderboardFlow(
    std::shared_ptr<IResults> results, const std::string& featureId, std::shared_ptr<OmbrelUI::IViewPresenter> viewPresenter) {
    // Uses the same fiber runner as the end flow, so a silent request started by either ends one
    // that is still running.
    return std::make_shared<FinalLeaderboardFlow>(std::move(results), featureId, *this, std::move(viewPresenter), services.cloudRequestFactory,
                                                  services.fiberRunner);
}

}  // namespace VantrelModules::StarTournament
