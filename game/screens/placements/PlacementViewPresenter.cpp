/*
 * Forwards both ways of showing a view, from a template or as an existing instance, to the
 * placement's mediator, and turns the view pointer it returns into success or failure.
 */
#include "game/screens/placements/PlacementViewPresenter.h"

#include "ui/toolkit/views/UIView.h"

namespace placements {

bool PlacementViewPresenter::ShowTemplateWith(std::shared_ptr<OmbrelUI::UIViewState>, const OmbrelUI::UIView* viewTemplate,
                                              OmbrelUI::OptionalViewParameters parameters) {
    // A null template gives false before the mediator is touched; the check must come first
    // because the pointer is dereferenced in the call.
    return viewTemplate && mediator->ShowViewFromTemplate(*viewTemplate, std::move(parameters)) != nullptr;
}

bool PlacementViewPresenter::ShowInstanceWith(std::shared_ptr<OmbrelUI::UIViewState>, OmbrelUI::UIView* view,
                                              OmbrelUI::OptionalViewParameters parameters) {
    return view && mediator->ShowViewInstance(*view, std::move(parameters)) != nullptr;
}

}  // namespace placements
