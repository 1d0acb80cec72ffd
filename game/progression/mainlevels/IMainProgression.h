// IMainProgression: what the player has reached on the main map, as other modules read it, and
// the saving of a level's result after an attempt.
#pragma once

#include <memory>
#include <string_view>

#include "engine/scene/Event.h"
#include "game/levels/LevelProxy.h"

namespace VantrelModules::PuzzleGame::MainLevels {

class MainLevelDatabase;

class IMainProgression {
public:
    static constexpr std::string_view QualifiedName = "VantrelModules.PuzzleGame.MainLevels.IMainProgression";
    virtual ~IMainProgression() = default;

    // Raised after a developer cheat changed the progression.
    virtual engine::EventView<> DeveloperCheated() = 0;
    // The highest playable dot index.
    virtual int MaxAvailableLevel() = 0;
    // The highest playable human number (the release cap).
    virtual int MaxAvailableLevelHumanNumber() = 0;
    // The invalid proxy when no level is completed.
    virtual levels::LevelProxy GetFarthestCompletedLevelProxy() = 0;
    // -1 when none.
    virtual int GetFarthestCompletedLevelIndex() = 0;
    // Never below 0.
    virtual int GetFarthestUnlockedLevelIndex() = 0;
    // 0 when none.
    virtual int GetFarthestCompletedLevelHumanNumber() = 0;
    virtual int GetFarthestUnlockedLevelHumanNumber() = 0;
    virtual levels::LevelProxy GetFarthestUnlockedLevelProxy() = 0;
    // Null while the collection has no main database of that class.
    virtual std::shared_ptr<MainLevelDatabase> GetDatabase() = 0;
    virtual void Developer_CompleteLevels(int upToLevelId, int wantedStars, bool notifyProvider) = 0;
    // 0 when the dot has no result.
    virtual int GetNumberOfStarsInLevel(int levelIndex) = 0;
    // Keeps the better result, saves, and lets the gates notice a newly reached gate.
    virtual void SaveLevelAccomplishments(const levels::LevelProxy& levelToPlay, int score) = 0;
    // Recomputes the farthest completed dot and saves.
    virtual void Save() = 0;
    // Without `createIfNotExisting`, null for a level without a result; with it, a new zeroed
    // entry is added and returned.
    virtual std::shared_ptr<levels::ILevelAccomplishment> GetLevelData(bool createIfNotExisting, const levels::LevelProxy& levelProxy) = 0;
};

}  // namespace VantrelModules::PuzzleGame::MainLevels
