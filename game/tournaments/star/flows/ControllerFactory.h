// Makes the star tournament's view controllers and flows, a new one on every call, with what each
// needs: the view controllers through the views' factory, the flows over the shared services.
#pragma once

#include <memory>
#include <string>

#include "game/tournaments/star/controllers/ViewControllerFactory.h"
#include "game/tournaments/star/flows/StarTournamentFlows.h"

namespace VantrelModules::StarTournament {

class IControllerFactory : public IViewControllerFactory {
public:
    virtual std::shared_ptr<IAnimateStarsFlow> CreateAnimateStarsFlow() = 0;
    virtual std::shared_ptr<IEndFlow> CreateEndFlow(std::shared_ptr<IResults> results, std::shared_ptr<OmbrelUI::IViewPresenter> viewPresenter) = 0;
    virtual std::shared_ptr<IRewardFlow> CreateRewardFlow(std::shared_ptr<IResults> results, std::shared_ptr<OmbrelUI::IViewPresenter> viewPresenter) = 0;
    virtual std::shared_ptr<IFinalLeaderboardFlow> CreateFinalLeaderboardFlow(std::shared_ptr<IResults> results, const std::string& featureId,
                                                                              std::shared_ptr<OmbrelUI::IViewPresenter> viewPresenter) = 0;
};

struct ControllerFactoryServices {
    std::shared_ptr<IActivation> activation;
    std::shared_ptr<IStarTournamentViewFactory> viewFactory;
    std::shared_ptr<IRewards> rewards;
    std::shared_ptr<IStarTournamentCloudRequestFactory> cloudRequestFactory;
    std::shared_ptr<IDialogViewProvider> dialogs;
    // The end flows' fire-and-forget claims: a new one ends one still running.
    std::shared_ptr<IFiberRunner> fiberRunner;
    std::shared_ptr<IGroupRewards> groupRewards;
    std::shared_ptr<IPendingPrizeClaim> pendingClaim;
    // May be none.
    std::shared_ptr<IStarTournamentRecordSave> save;
};

// Lifetime: lives for the run; the flows it makes refer to it.
class StarTournamentControllerFactory final : public IControllerFactory {
public:
    // std::invalid_argument when any but the save is missing.
    explicit StarTournamentControllerFactory(ControllerFactoryServices services);
    std::shared_ptr<IStartViewController> CreateStartViewController(std::shared_ptr<OmbrelUI::IViewPresenter> viewPresenter) override {
        return views.CreateStartViewController(std::move(viewPresenter));
    }
    std::shared_ptr<ILeaderboardViewController> CreateLeaderboardViewController(std::shared_ptr<OmbrelUI::IViewPresenter> viewPresenter) override {
        return views.CreateLeaderboardViewController(std::move(viewPresenter));
    }
    std::shared_ptr<IAnimateStarsFlow> CreateAnimateStarsFlow() override;
    std::shared_ptr<IEndFlow> CreateEndFlow(std::shared_ptr<IResults> results, std::shared_ptr<OmbrelUI::IViewPresenter> viewPresenter) override;
    std::shared_ptr<IRewardFlow> CreateRewardFlow(std::shared_ptr<IResults> results, std::shared_ptr<OmbrelUI::IViewPresenter> viewPresenter) override;
    std::shared_ptr<IFinalLeaderboardFlow> CreateFinalLeaderboardFlow(std::shared_ptr<IResults> results, const std::string& featureId,
                                                                      std::shared_ptr<OmbrelUI::IViewPresenter> viewPresenter) override;

private:
    ControllerFactoryServices services;
    ViewControllerFactory views;
};

}  // namespace VantrelModules::StarTournament
