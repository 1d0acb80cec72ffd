// Counting view mediators: a view counts when it is asked to show.
#include "game/screens/placements/PlacementViewMediator.h"

#include <stdexcept>

namespace placements {

// Both services are held by shared pointer. The presenter is reached only through Presenter(),
// while showing, closing and waiting in this class go through the presentation service.
PlacementViewMediator::PlacementViewMediator(std::shared_ptr<OmbrelUI::IViewPresenter> viewManager,
                                             std::shared_ptr<IViewPresentation> viewPresentation)
    : viewManager(std::move(viewManager)), viewPresentation(std::move(viewPresentation)) {}

void PlacementViewMediator::ShowView(VantrelModules::ViewFramework::IView& view) {
    // The count goes up before the presentation service is called, so a view still counts when
    // that call throws.
    IncrementViewShownCount();
    viewPresentation->ShowView(view);
}

void PlacementViewMediator::CloseAndDestroyView(VantrelModules::ViewFramework::IView& view, bool animate) {
    // Closing leaves the count alone: it tells how many views were shown since the last reset, not
    // how many are open. Two views shown and one closed still count as 2.
    viewPresentation->CloseAndDestroyView(view, animate);
}

Fibers::Coroutine PlacementViewMediator::WaitForAnimatingViews() {
    // The repository keeps the mediator, and so the service, for the whole run.
    co_yield viewPresentation->WaitForAnimatingViews();
}

PlacementViewMediatorRepository::PlacementViewMediatorRepository(std::shared_ptr<OmbrelUI::IViewPresenter> viewManager,
                                                                 std::shared_ptr<IViewPresentation> viewPresentation) {
    // The mediators share one presenter and one presentation service, but each has its own count,
    // which is what keeps the categories apart.
    for (PlacementCategory category : kAllPlacementCategories)
        mediators.emplace_back(category, std::make_shared<PlacementViewMediator>(viewManager, viewPresentation));
}

std::vector<std::shared_ptr<IPlacementViewMediator>> PlacementViewMediatorRepository::GetAll() {
    std::vector<std::shared_ptr<IPlacementViewMediator>> all;
    for (const auto& entry : mediators) all.push_back(entry.second);
    return all;
}

std::shared_ptr<IPlacementViewMediator> PlacementViewMediatorRepository::GetForCategory(PlacementCategory category) {
    // A linear search, which fails only for a value outside kAllPlacementCategories.
    for (const auto& entry : mediators)
        if (entry.first == category) return entry.second;
    throw std::out_of_range("No placement view mediator for that category");
}

}  // namespace placements
