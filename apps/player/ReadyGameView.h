// The game view a play flow shows once its start-up (the objective card) has ended; none before.
// And the flow's level implementation, which the player reads on every frame of a level.
#pragma once

#include "engine/scene/Event.h"
#include "engine/scene/ObjectCast.h"
#include "game/flow/api/ICorePlayFlow.h"
#include "game/flow/level/ManagedGameViews.h"
#include "game/flow/level/PlayLevelImplementation.h"
#include "game/presentation/level/view/GameView.h"

#include <memory>

namespace apps::player {

// The flow's level implementation, as std::dynamic_pointer_cast gives it; none for another kind.
// The class is told by ObjectCast: a dynamic_cast on every frame costs as much as the rest of the
// frame's reads of the level.
inline std::shared_ptr<VantrelModules::PuzzleCore::LevelPlaying::PlayLevelImplementation> PlayLevelOf(
    const VantrelModules::PuzzleCore::LevelPlaying::ICorePlayFlow& flow) {
    namespace LevelPlaying = VantrelModules::PuzzleCore::LevelPlaying;
    auto level = flow.GameImplementation();
    auto* game = engine::ObjectCast<LevelPlaying::PlayLevelImplementation>(level.get());
    return game ? std::shared_ptr<LevelPlaying::PlayLevelImplementation>(std::move(level), game) : nullptr;
}

class ReadyGameView {
public:
    // The ready view and the level implementation it was found through, for a reader that goes on
    // to the level's session: the flow is asked for its level once a frame. Both none before the
    // view is ready.
    struct Ready {
        gameview::GameView* view = nullptr;
        std::shared_ptr<VantrelModules::PuzzleCore::LevelPlaying::PlayLevelImplementation> level;
    };

    gameview::GameView* Of(VantrelModules::PuzzleCore::LevelPlaying::ICorePlayFlow& flow) { return With(flow).view; }

    Ready With(VantrelModules::PuzzleCore::LevelPlaying::ICorePlayFlow& flow) {
        namespace LevelPlaying = VantrelModules::PuzzleCore::LevelPlaying;
        auto game = PlayLevelOf(flow);
        auto* shown = game ? engine::ObjectCast<LevelPlaying::ManagedGameView>(game->GameView()) : nullptr;
        gameview::GameView* view = shown ? shown->View() : nullptr;
        if (view != watched_) {
            watched_ = view;
            started_ = false;
            if (view) startup_ = view->OnLevelObjectiveViewFinishedOverride().Subscribe([this] { started_ = true; });
        }
        if (!view || !started_ || !view->Board()) return Ready{};
        return Ready{view, std::move(game)};
    }

private:
    gameview::GameView* watched_ = nullptr;
    bool started_ = false;
    engine::Subscription startup_;
};

}  // namespace apps::player
