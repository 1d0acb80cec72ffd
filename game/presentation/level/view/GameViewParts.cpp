/*
 * Plays the waits of the level's sequences as coroutines without real screens, counting frame time
 * until each ends by itself.
 */
#include "game/presentation/level/view/GameViewParts.h"

#include "engine/device/Time.h"
#include "engine/scene/Engine.h"
#include "game/presentation/level/view/GameViewRules.h"

namespace gameview {

// The co_return alone makes this a coroutine, one that finishes without waiting.
Fibers::Coroutine StandInSavedKittens::WaitForAllLanded() { co_return; }

Fibers::Coroutine StandInLevelViews::ShowLevelObjective(board::LevelSession&,
                                                        Fibers::EnumeratorResult<std::optional<int>> result) {
    ++objectivesShown;
    // Scaled time: a paused game (time scale 0) keeps the view open.
    for (float shown = 0.0f; shown < kObjectiveSeconds; shown += engine::Time::deltaTime()) co_yield nullptr;
    // Reached only when the time has run out; a routine dropped earlier leaves the result unset.
    result.Set(static_cast<int>(ObjectiveResult::NoFreeBeeObtained));
}

Fibers::Coroutine StandInLevelViews::ShowLevelCompleteSlideIn() {
    ++bannersShown;
    for (float shown = 0.0f; shown < kBannerSeconds; shown += engine::Time::deltaTime()) {
        co_yield nullptr;
        // Tested after the yield, so at least one yield passes before a press counts.
        if (engine::Engine::Current().input().GetMouseButtonDown(0)) break;
    }
}

}  // namespace gameview
