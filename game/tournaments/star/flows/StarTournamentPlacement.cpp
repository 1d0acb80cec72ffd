/*
 * Picks what a run of the tournament's placement does: nothing, the start view, a silent
 * deactivation or the end flow. Run wraps the mediator in a presenter and passes it with the three
 * services to RunAt, which checks the activation state first and the results last. Views and flows
 * come from the controller factory, and the placement waits on them by yielding their coroutines.
 */
#include "game/tournaments/star/flows/StarTournamentPlacement.h"

#include <stdexcept>
#include <utility>

#include "game/screens/placements/RunnableRegistry.h"
#include "game/tournaments/star/feature/Activation.h"
#include "game/tournaments/star/flows/ControllerFactory.h"
#include "game/tournaments/star/results/Results.h"
#include "runtime/json/NumberFormat.h"
#include "services/localisation/L.h"
#include "ui/toolkit/views/UIView.h"

namespace VantrelModules::StarTournament {

StarTournamentPlacementRunnable::StarTournamentPlacementRunnable(std::shared_ptr<IActivation> activation,
                                                                 std::shared_ptr<IControllerFactory> controllerFactory,
                                                                 std::shared_ptr<IResults> results)
    : activation(std::move(activation)), controllerFactory(std::move(controllerFactory)), results(std::move(results)) {
    // The checks go through this-> because the parameters of the same names have already been
    // moved from and are null here.
    if (!this->activation) throw std::invalid_argument("activation");
    if (!this->controllerFactory) throw std::invalid_argument("controllerFactory");
    if (!this->results) throw std::invalid_argument("results");
}

Fibers::Coroutine StarTournamentPlacementRunnable::Run(std::shared_ptr<placements::IPlacementViewMediator> placementViewMediator) {
    return RunAt(activation, controllerFactory, results, std::make_shared<PlacementViewPresenter>(std::move(placementViewMediator)));
}

// Static with by-value pointers: the coroutine frame holds its own shares, so it does not depend
// on the runnable staying alive while a view is open.
Fibers::Coroutine StarTournamentPlacementRunnable::RunAt(std::shared_ptr<IActivation> activation, std::shared_ptr<IControllerFactory> controllers,
                                                         std::shared_ptr<IResults> results, std::shared_ptr<OmbrelUI::IViewPresenter> presenter) {
    if (!activation->IsFeatureEnabled()) co_return;
    // A running instance the player has not joined ends the run here, so results that are
    // available wait for a later run. With no active instance, or once the player takes part,
    // control falls through to the results.
    if (activation->HasActiveFeature() && !activation->GetParticipating()) {
        if (!activation->ShouldDeactivate())
            co_yield controllers->CreateStartViewController(presenter)->ShowView();
        else
            activation->Deactivate();
        co_return;
    }
    if (results->ResultsAvailable()) co_yield controllers->CreateEndFlow(results, presenter)->Run();
}

void StarTournamentPlacementBuilder::Build(placements::IPlacementRunnableRegistry& registry, std::shared_ptr<IActivation> activation,
                                           std::shared_ptr<IControllerFactory> controllerFactory, std::shared_ptr<IResults> results) {
    // A missing service throws while the runnable is being made, before anything is registered.
    registry.RegisterRunnable(std::make_shared<StarTournamentPlacementRunnable>(std::move(activation), std::move(controllerFactory), std::move(results)),
                              placements::PlacementIdentifier::PostAnimateAvatar, placements::PlacementBehavior::Skippable);
}

std::string StarTournamentNotificationProvider::GetNotificationText(const runtime::util::TimeSpan& timeSpan) {
    std::string text = Localization::L::Get("There are only {0} hours left of the Star Tournament!");
    const std::string hours = JSON::FormatGeneral(timeSpan.TotalHours());
    // Replaces every placeholder and resumes behind the inserted number, so inserted text is not
    // scanned again. With hours "5" the English text has {0} at 15 and the search goes on from 16.
    // A translation without the placeholder stays as it is.
    for (std::size_t at = text.find("{0}"); at != std::string::npos; at = text.find("{0}", at + hours.size())) text.replace(at, 3, hours);
    return text;
}

}  // namespace VantrelModules::StarTournament
