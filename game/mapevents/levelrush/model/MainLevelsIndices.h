// Between main-level indexes (the dots of the main map) and the numbers the player sees.
#pragma once

#include <memory>

namespace VantrelModules::PuzzleGame::MainLevels {
class IMainProgression;
}

namespace VantrelModules::PuzzleGames::LevelRush {

class IMainLevelsIndices {
public:
    virtual ~IMainLevelsIndices() = default;
    // −1 for an index outside the main level database.
    virtual int GetHumanNumberFromLevelIndex(int levelIndex) = 0;
    // The count of the main level database's level stubs; 0 without a database.
    virtual int GetMaxAvailableLevelIndex() = 0;
};

class MainLevelsIndices final : public IMainLevelsIndices {
public:
    explicit MainLevelsIndices(std::shared_ptr<PuzzleGame::MainLevels::IMainProgression> mainProgressionManager);
    int GetHumanNumberFromLevelIndex(int levelIndex) override;
    int GetMaxAvailableLevelIndex() override;

private:
    std::shared_ptr<PuzzleGame::MainLevels::IMainProgression> mainProgressionManager;
};

}  // namespace VantrelModules::PuzzleGames::LevelRush
