// The game view a play flow shows once its start-up (the objective card) has ended; none before.
#pragma once

#include "engine/scene/Event.h"
#include "engine/scene/ObjectCast.h"
#include "game/flow/api/ICorePlayFlow.h"
#include "game/flow/level/ManagedGameViews.h"
#include "game/flow/level/PlayLevelImplementation.h"
#include "game/presentation/level/view/GameView.h"

#include <memory>

namespace apps::player {

class ReadyGameView {
public:
    gameview::GameView* Of(VantrelModules::PuzzleCore::LevelPlaying::ICorePlayFlow& flow) {
        namespace LevelPlaying = VantrelModules::PuzzleCore::LevelPlaying;
        auto game = std::dynamic_pointer_cast<LevelPlaying::PlayLevelImplementation>(flow.GameImplementation());
        auto* shown = game ? engine::ObjectCast<LevelPlaying::ManagedGameView>(game->GameView()) : nullptr;
        gameview::GameView* view = shown ? shown->View() : nullptr;
        if (view != watched_) {
            watched_ = view;
            started_ = false;
            if (view) startup_ = view->OnLevelObjectiveViewFinishedOverride().Subscribe([this] { started_ = true; });
        }
        return view && started_ && view->Board() ? view : nullptr;
    }

private:
    gameview::GameView* watched_ = nullptr;
    bool started_ = false;
    engine::Subscription startup_;
};

}  // namespace apps::player
