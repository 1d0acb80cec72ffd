// A main progression whose farthest dots and release cap the test sets; reading anything else is a
// test fault, so it throws.
#pragma once

#include "game/progression/mainlevels/IMainProgression.h"

#include <memory>
#include <stdexcept>

namespace progression_test {

// Answers a few progression queries from public fields and sends the other queries and the writing
// calls to one throwing helper. The fields are not tied together: changing the index does not move
// the human number or the proxy, so a test sets each value its subject reads.
class FixedMainProgression final : public VantrelModules::PuzzleGame::MainLevels::IMainProgression {
public:
    int farthestUnlockedIndex = 0;
    // Human numbers count from 1 and indexes from 0, so the defaults describe the same first dot.
    int farthestUnlockedHumanNumber = 1;
    int maxAvailable = 0;
    levels::LevelProxy farthestUnlocked;

    // Does not throw, so code that subscribes on construction can run; nothing in this class
    // raises the event.
    engine::EventView<> DeveloperCheated() override { return cheated; }
    int MaxAvailableLevel() override { return maxAvailable; }
    int MaxAvailableLevelHumanNumber() override { return Unused(); }
    levels::LevelProxy GetFarthestCompletedLevelProxy() override { return Unused(), levels::LevelProxy(); }
    int GetFarthestCompletedLevelIndex() override { return Unused(); }
    int GetFarthestUnlockedLevelIndex() override { return farthestUnlockedIndex; }
    int GetFarthestCompletedLevelHumanNumber() override { return Unused(); }
    int GetFarthestUnlockedLevelHumanNumber() override { return farthestUnlockedHumanNumber; }
    levels::LevelProxy GetFarthestUnlockedLevelProxy() override { return farthestUnlocked; }
    std::shared_ptr<VantrelModules::PuzzleGame::MainLevels::MainLevelDatabase> GetDatabase() override { return Unused(), nullptr; }
    void Developer_CompleteLevels(int, int, bool) override { Unused(); }
    int GetNumberOfStarsInLevel(int) override { return Unused(); }
    void SaveLevelAccomplishments(const levels::LevelProxy&, int) override { Unused(); }
    void Save() override { Unused(); }
    std::shared_ptr<levels::ILevelAccomplishment> GetLevelData(bool, const levels::LevelProxy&) override { return Unused(), nullptr; }

private:
    // Returns int so that it fits in a return statement. Methods of other types put it before a
    // comma: it throws first, and the value after the comma just satisfies the compiler.
    static int Unused() { throw std::logic_error("this progression only answers its farthest dots and release cap"); }
    engine::Event<> cheated;
};

}  // namespace progression_test
