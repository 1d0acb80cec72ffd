// The level database of the endless challenge map: one endless level that keeps no progress.
#pragma once

#include "game/levels/LevelDatabase.h"
#include "game/levels/LevelEntryJson.h"
#include "game/levels/LevelProxy.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace powers {

class EndlessChallengeLevelDatabase : public levels::LevelDatabase {
public:
    static constexpr int NO_LEVEL = -1;
    static constexpr std::string_view ClassName = "EndlessChallengeLevelDatabase";
    static constexpr std::string_view MapId = "EndlessChallenge";

    levels::LevelProxy GetLevel(int levelIndex) override { return levels::LevelProxy(*this, std::vector<int>{levelIndex}); }
    std::string GetAnalyticsDescriptor() const override { return "endless"; }
    const levels::MapIdentifier& GetMapAndLevelsIdentifier() const override {
        static const levels::MapIdentifier map{std::string(MapId)};
        return map;
    }
    std::string GetPersistedKey(const levels::LevelProxy&) const override { return "DummyEntryEndlessChallenge"; }
    int GetHumanNumber(const levels::LevelProxy&) const override { return 1; }
    void Save() override {}
    void RemoveLevelData(const levels::LevelProxy&) override {}
    // The endless level keeps no accomplishment record.
    std::shared_ptr<levels::ILevelAccomplishment> GetLevelData(bool, const levels::LevelProxy&) override { return nullptr; }
    // 0.1 behind a gate, else 0.
    double GetGateProgress(const levels::LevelProxy& proxy) const override;
    std::string_view LevelDatabaseClassName() const override { return ClassName; }

    // Completion is read from this database's records, so with none of its own every level is
    // uncompleted.
    int FarthestCompleteLevelID();
    int FarthestUnlockedLevelID();

    // Data of the asset; the operations above do not use them.
    int loadedLevelGroup = 0;
    std::vector<std::string> dummyGates;
};

// The level lives in the endless challenge's database: what the endless board asks before it
// looks for checkpoints.
bool IsEndlessChallengeLevel(const levels::LevelProxy& level);

// Registers the class under its "_type_" name, ahead of the stand-in for later maps.
void RegisterEndlessChallengeLevelDatabase(levels::LevelDatabaseClassRegistry& registry);

}  // namespace powers
