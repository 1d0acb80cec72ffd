// The placement's mediator as a view presenter, for flows that show their views through a
// presenter: every view they show counts against the placement.
#pragma once

#include <memory>

#include "game/screens/placements/IPlacementRunnable.h"
#include "ui/toolkit/views/IUIViewManager.h"

namespace placements {

// The state handed in is not tracked: the flows wait on their views, not on states.
class PlacementViewPresenter final : public OmbrelUI::IViewPresenter {
public:
    explicit PlacementViewPresenter(std::shared_ptr<IPlacementViewMediator> mediator) : mediator(std::move(mediator)) {}

protected:
    bool ShowTemplateWith(std::shared_ptr<OmbrelUI::UIViewState> state, const OmbrelUI::UIView* viewTemplate,
                          OmbrelUI::OptionalViewParameters parameters) override;
    bool ShowInstanceWith(std::shared_ptr<OmbrelUI::UIViewState> state, OmbrelUI::UIView* view, OmbrelUI::OptionalViewParameters parameters) override;

private:
    std::shared_ptr<IPlacementViewMediator> mediator;
};

}  // namespace placements
