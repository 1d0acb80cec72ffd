// The views' way to the one hot streak: through the run's feature manager, on every use, so a
// view never keeps a handler the feature manager let go.
#pragma once

#include <memory>

namespace VantrelModules::PuzzleGame::HotStreak {
class HotStreakManager;
}

namespace VantrelModules::PuzzleGame::HotStreak::UI {

// None without a feature manager in the manager repository or without the handler in it.
std::shared_ptr<HotStreakManager> FindHotStreak();

}  // namespace VantrelModules::PuzzleGame::HotStreak::UI
