/*
 * Answers both questions from the main progression's database, which is fetched anew on each call
 * and may be absent.
 */
#include "game/mapevents/levelrush/model/MainLevelsIndices.h"

#include <stdexcept>
#include <vector>

#include "game/levels/LevelProxy.h"
#include "game/progression/mainlevels/IMainProgression.h"
#include "game/progression/mainlevels/MainLevelDatabase.h"

namespace VantrelModules::PuzzleGames::LevelRush {

MainLevelsIndices::MainLevelsIndices(std::shared_ptr<PuzzleGame::MainLevels::IMainProgression> mainProgressionManager)
    : mainProgressionManager(std::move(mainProgressionManager)) {
    // The parameter has the member's name and was moved from, so this-> is needed to test the
    // stored pointer.
    if (!this->mainProgressionManager) throw std::invalid_argument("mainProgressionManager");
}

int MainLevelsIndices::GetHumanNumberFromLevelIndex(int levelIndex) {
    const auto database = mainProgressionManager->GetDatabase();
    if (!database || !database->ValidateLevelIndex(levelIndex)) return -1;
    return database->GetHumanNumber(levels::LevelProxy(*database, std::vector<int>{levelIndex}));
}

int MainLevelsIndices::GetMaxAvailableLevelIndex() {
    const auto database = mainProgressionManager->GetDatabase();
    // This is a count, one more than the last zero-based index, so callers compare indexes with
    // "less than".
    return database ? database->NumberOfAvailableLevels() : 0;
}

}  // namespace VantrelModules::PuzzleGames::LevelRush
