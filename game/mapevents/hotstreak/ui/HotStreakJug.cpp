/*
 * Turns a streak into an animation name and plays it only on a skeleton that has it.
 */
#include "game/mapevents/hotstreak/ui/HotStreakJug.h"

#include <algorithm>

#include "engine/skeleton/AnimationState.h"
#include "engine/skeleton/SkeletonData.h"
#include "game/presentation/effects/SkeletonAnimation.h"

namespace VantrelModules::PuzzleGame::HotStreak::UI {

std::string JugAnimationName(int progress, int maxWins) {
    // The cap holds the jug at its last filling: 7 wins with a maxWins of 5 give "Jug_Filling_5",
    // while a maxWins of 0 gives "Smoke".
    const int wins = std::min(progress, maxWins);
    return wins >= 1 ? kFillingJugAnimation + std::to_string(wins) : std::string(kEmptyJugAnimation);
}

bool PlayJugAnimation(effects::SkeletonAnimation* jug, const std::string& name) {
    if (!jug) return false;
    engine::AnimationState* state = jug->AnimationState();
    const auto& data = jug->skeletonData();
    if (!state || !data || !data->FindAnimation(name)) return false;
    return state->SetAnimation(0, name, false) != nullptr;
}

}  // namespace VantrelModules::PuzzleGame::HotStreak::UI
