// Showing one of the event's views through the run's view manager: the template joins the pool on
// first use and stays there for the next showing.
#pragma once

#include <memory>
#include <string>

#include "ui/toolkit/views/UIViewManager.h"
#include "ui/toolkit/views/UIViewState.h"

namespace VantrelModules::PuzzleGame::SlidesAndLadders {

// None without a view manager or when the view cannot be shown.
template <class View>
std::shared_ptr<OmbrelUI::UIViewStateGeneric<View>> ShowSlidesAndLaddersView(OmbrelUI::OptionalViewParameters parameters = std::nullopt) {
    OmbrelUI::UIViewManager* manager = OmbrelUI::UIViewManager::Instance();
    if (!manager) return nullptr;
    if (!manager->HasViewInStaticPool(typeid(View))) manager->AddViewFromResources(std::string(View::TemplatePath), false);
    return manager->ShowView<View>(std::move(parameters));
}

}  // namespace VantrelModules::PuzzleGame::SlidesAndLadders
