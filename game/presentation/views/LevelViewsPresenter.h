// The level screen's two views shown through the view manager: the objective card before the first
// shot and the goal-achieved banner. The card's result is handed to the game view in the game
// view's own encoding; a card closed without a result hands none, which grants nothing.
#pragma once

#include "game/presentation/level/view/GameViewParts.h"

#include <any>
#include <optional>

namespace OmbrelUI {
class IUIViewManager;
}

namespace leveldialogs {

class LevelViewsPresenter final : public gameview::IGameViewDialogs {
public:
    // The manager outlives the level screen; none closes both views at once without a result.
    explicit LevelViewsPresenter(OmbrelUI::IUIViewManager* manager) : manager_(manager) {}

    Fibers::Coroutine ShowLevelObjective(board::LevelSession& session,
                                         Fibers::EnumeratorResult<std::optional<int>> result) override;
    Fibers::Coroutine ShowLevelCompleteSlideIn() override;

private:
    OmbrelUI::IUIViewManager* manager_;
};

// The objective view's closing result as the game view reads it (gameview::ObjectiveResult);
// none for an empty or foreign result.
std::optional<int> GameViewObjectiveResult(const std::any& closing);

}  // namespace leveldialogs
