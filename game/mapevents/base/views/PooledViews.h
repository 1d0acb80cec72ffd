// Shows an event's view through the run's view manager: its template joins the view pool on first
// use and stays there for the next showing.
#pragma once

#include <memory>
#include <string>

#include "core/fibers/Coroutine.h"
#include "ui/toolkit/views/UIViewManager.h"
#include "ui/toolkit/views/UIViewState.h"

namespace VantrelModules::MapEvents {

// View: a UIView with TemplatePath. None without a view manager.
template <class View>
std::shared_ptr<OmbrelUI::UIViewStateGeneric<View>> ShowPooledView(OmbrelUI::ViewParameters parameters = {}) {
    OmbrelUI::UIViewManager* manager = OmbrelUI::UIViewManager::Instance();
    if (!manager) return nullptr;
    if (!manager->HasViewInStaticPool(typeid(View))) manager->AddViewFromResources(std::string(View::TemplatePath), false);
    return manager->ShowView<View>(std::move(parameters));
}

// Runs until the view has closed; at once when it could not show.
template <class View>
Fibers::Coroutine ShowPooledViewAndWait(OmbrelUI::ViewParameters parameters = {}) {
    auto state = ShowPooledView<View>(std::move(parameters));
    if (!state) co_return;
    Fibers::Coroutine wait = state->WaitForClose();
    co_yield std::move(wait);
}

}  // namespace VantrelModules::MapEvents
