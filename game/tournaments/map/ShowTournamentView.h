// Showing a tournament screen through the run's view manager, and waiting for it to close.
#pragma once

#include <memory>
#include <utility>

#include "core/fibers/Coroutine.h"
#include "ui/toolkit/views/UIViewManager.h"
#include "ui/toolkit/views/UIViewState.h"

namespace Fablewick::Tournament {

// The state and the view of type V; both none without a view manager or a view of that type.
template <class V>
std::pair<std::shared_ptr<OmbrelUI::UIViewState>, V*> ShowTournamentView(OmbrelUI::OptionalViewParameters parameters = std::nullopt) {
    OmbrelUI::UIViewManager* manager = OmbrelUI::UIViewManager::Instance();
    if (!manager) return {nullptr, nullptr};
    std::shared_ptr<OmbrelUI::UIViewState> state = manager->ShowView<V>(std::move(parameters));
    return {state, state ? dynamic_cast<V*>(state->View()) : nullptr};
}

// Ends at once without a state.
inline Fibers::Coroutine WaitForTournamentView(std::shared_ptr<OmbrelUI::UIViewState> state) {
    if (!state) co_return;
    auto wait = state->WaitForClose();
    co_yield std::move(wait);
}

}  // namespace Fablewick::Tournament
