// The per-category view mediators that count the views runnables show, and their repository.
#pragma once

#include "game/screens/placements/IPlacementRunnable.h"
#include "game/screens/placements/PlacementIdentifier.h"

#include <map>
#include <memory>
#include <vector>

namespace placements {

class PlacementViewMediator : public IPlacementViewMediator {
public:
    // The view manager is taken as the presenter it is: the mediator only shows through it.
    PlacementViewMediator(std::shared_ptr<OmbrelUI::IViewPresenter> viewManager, std::shared_ptr<IViewPresentation> viewPresentation);

    int GetViewShownCount() const override { return viewShownCount; }
    void ResetViewShownCount() override { viewShownCount = 0; }
    void IncrementViewShownCount() override { ++viewShownCount; }

    void ShowView(VantrelModules::ViewFramework::IView& view) override;
    void CloseAndDestroyView(VantrelModules::ViewFramework::IView& view, bool animate) override;
    Fibers::Coroutine WaitForAnimatingViews() override;

protected:
    OmbrelUI::IViewPresenter& Presenter() override { return *viewManager; }

private:
    std::shared_ptr<OmbrelUI::IViewPresenter> viewManager;
    std::shared_ptr<IViewPresentation> viewPresentation;
    int viewShownCount = 0;
};

class IPlacementViewMediatorRepository {
public:
    virtual ~IPlacementViewMediatorRepository() = default;
    // A new list, in category order.
    virtual std::vector<std::shared_ptr<IPlacementViewMediator>> GetAll() = 0;
    virtual std::shared_ptr<IPlacementViewMediator> GetForCategory(PlacementCategory category) = 0;
};

// One mediator per category, made at construction in enumeration order (Monetization first).
class PlacementViewMediatorRepository : public IPlacementViewMediatorRepository {
public:
    PlacementViewMediatorRepository(std::shared_ptr<OmbrelUI::IViewPresenter> viewManager,
                                    std::shared_ptr<IViewPresentation> viewPresentation);
    std::vector<std::shared_ptr<IPlacementViewMediator>> GetAll() override;
    std::shared_ptr<IPlacementViewMediator> GetForCategory(PlacementCategory category) override;

private:
    std::vector<std::pair<PlacementCategory, std::shared_ptr<IPlacementViewMediator>>> mediators;
};

}  // namespace placements
