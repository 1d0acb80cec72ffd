// The star tournament at its placement: the start view for a player not yet taking part, the end
// flow once results are in; and the game's text of the end notification.
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "game/screens/placements/IPlacementRunnable.h"
#include "game/screens/placements/PlacementViewPresenter.h"
#include "game/tournaments/star/feature/StarTournamentFeatureHandler.h"
#include "ui/toolkit/views/IUIViewManager.h"

namespace placements {
class IPlacementRunnableRegistry;
}

namespace VantrelModules::StarTournament {

class IActivation;
class IControllerFactory;
class IResults;

using placements::PlacementViewPresenter;

class StarTournamentPlacementRunnable final : public placements::IPlacementRunnableNoBreak {
public:
    static constexpr std::string_view kId = "StarTournament";
    // std::invalid_argument when any is missing.
    StarTournamentPlacementRunnable(std::shared_ptr<IActivation> activation, std::shared_ptr<IControllerFactory> controllerFactory,
                                    std::shared_ptr<IResults> results);
    std::string ID() const override { return std::string(kId); }
    Fibers::Coroutine Run(std::shared_ptr<placements::IPlacementViewMediator> placementViewMediator) override;

private:
    static Fibers::Coroutine RunAt(std::shared_ptr<IActivation> activation, std::shared_ptr<IControllerFactory> controllers,
                                   std::shared_ptr<IResults> results, std::shared_ptr<OmbrelUI::IViewPresenter> presenter);
    std::shared_ptr<IActivation> activation;
    std::shared_ptr<IControllerFactory> controllerFactory;
    std::shared_ptr<IResults> results;
};

struct StarTournamentPlacementBuilder {
    // Registered under its ID; the placements configuration decides where it runs.
    static void Build(placements::IPlacementRunnableRegistry& registry, std::shared_ptr<IActivation> activation,
                      std::shared_ptr<IControllerFactory> controllerFactory, std::shared_ptr<IResults> results);
};

// "There are only {0} hours left of the Star Tournament!", translated, with the total hours in the
// invariant general format (whole hours without decimals).
class StarTournamentNotificationProvider final : public IStarTournamentNotificationProvider {
public:
    std::string GetNotificationText(const runtime::util::TimeSpan& timeSpan) override;
};

}  // namespace VantrelModules::StarTournament
