// The jug that fills with the streak: "Smoke" while empty, "Jug_Filling_<n>" for n wins up to the
// last tier's requirement.
#pragma once

#include <string>

namespace effects {
class SkeletonAnimation;
}

namespace VantrelModules::PuzzleGame::HotStreak::UI {

inline constexpr const char* kEmptyJugAnimation = "Smoke";
inline constexpr const char* kFillingJugAnimation = "Jug_Filling_";

// With n = min(progress, maxWins): "Jug_Filling_<n>" for n of 1 or more, else "Smoke".
std::string JugAnimationName(int progress, int maxWins);
// Sets `name` on track 0 without looping when the jug's skeleton has it; otherwise the jug keeps
// what it plays. False when nothing was set.
bool PlayJugAnimation(effects::SkeletonAnimation* jug, const std::string& name);

}  // namespace VantrelModules::PuzzleGame::HotStreak::UI
