// What a feature implements to run at a placement, and the view mediator through which it shows
// its views so that they count against its category and the placement's limits.
#pragma once

#include "core/fibers/Coroutine.h"
#include "core/fibers/EnumeratorResult.h"
#include "game/screens/placements/IViewPresentation.h"
#include "ui/toolkit/views/IUIViewManager.h"

#include <memory>
#include <string>

namespace placements {

// Counts every view it is asked to show, whether or not it is then shown; closing lowers nothing.
class IPlacementViewMediator : public IViewPresentation {
public:
    virtual int GetViewShownCount() const = 0;
    virtual void ResetViewShownCount() = 0;

    template <class T>
    std::shared_ptr<OmbrelUI::UIViewStateGeneric<T>> ShowViewFromTemplate(const T& viewTemplate,
                                                                          OmbrelUI::OptionalViewParameters initialParameters = std::nullopt) {
        IncrementViewShownCount();
        return Presenter().ShowViewFromTemplate(viewTemplate, std::move(initialParameters));
    }
    template <class T>
    std::shared_ptr<OmbrelUI::UIViewStateGeneric<T>> ShowViewInstance(T& view,
                                                                      OmbrelUI::OptionalViewParameters initialParameters = std::nullopt) {
        IncrementViewShownCount();
        return Presenter().ShowViewInstance(view, std::move(initialParameters));
    }

protected:
    virtual void IncrementViewShownCount() = 0;
    virtual OmbrelUI::IViewPresenter& Presenter() = 0;
};

class IPlacementRunnable {
public:
    virtual ~IPlacementRunnable() = default;
    // The key of the runnable's entries in the "Placements" section.
    virtual std::string ID() const = 0;
};

class IPlacementRunnableNoBreak : public virtual IPlacementRunnable {
public:
    // The runner keeps the runnable and the mediator alive until the coroutine ends.
    [[nodiscard]] virtual Fibers::Coroutine Run(std::shared_ptr<IPlacementViewMediator> placementViewMediator) = 0;
};

class IPlacementRunnableCanBreak : public virtual IPlacementRunnable {
public:
    // Setting breakFlow to true stops the rest of the placement and tells the asking flow to stop.
    [[nodiscard]] virtual Fibers::Coroutine Run(std::shared_ptr<IPlacementViewMediator> placementViewMediator,
                                                Fibers::EnumeratorResult<bool> breakFlow) = 0;
};

}  // namespace placements
