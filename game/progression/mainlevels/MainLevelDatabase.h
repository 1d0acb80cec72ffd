// MainLevelDatabase: the main map's level database ("Main"), with the two release bounds its
// asset sets; its stored results live in the main progression, which it forwards to.
#pragma once

#include <string_view>

#include "game/levels/LevelEntryJson.h"
#include "game/levels/LevelProxy.h"

namespace VantrelModules::PuzzleGame::MainLevels {

class MainLevelDatabase : public levels::LevelDatabase {
public:
    static constexpr std::string_view ClassName = "MainLevelDatabase";
    static constexpr int NO_LEVEL = -1;

    // Set in the asset: the human number always playable whatever the release says, and the
    // highest one this build can play.
    int weekOneMaxAvailableHumanLevel = 0;
    int maxSupportedHumanLevel = 0;
    int WeekOneMaxAvailableHumanLevel() const { return weekOneMaxAvailableHumanLevel; }
    int MaxSupportedHumanLevel() const { return maxSupportedHumanLevel; }

    // The invalid proxy for a negative index.
    levels::LevelProxy GetLevel(int levelIndex) override;
    std::string GetAnalyticsDescriptor() const override { return "main"; }
    const levels::MapIdentifier& GetMapAndLevelsIdentifier() const override {
        static const levels::MapIdentifier map{"Main"};
        return map;
    }
    // Past the looping end, folded into the looping range and moved past the gates.
    int GetLoopedAssetIndex(int levelIndex) const override;
    std::string_view LevelDatabaseClassName() const override { return ClassName; }

    // These forward to the run's main progression; without one, nothing is stored (empty key,
    // no data, no gate progress, saves do nothing).
    std::string GetPersistedKey(const levels::LevelProxy& proxy) const override;
    std::shared_ptr<levels::ILevelAccomplishment> GetLevelData(bool createIfNotExisting, const levels::LevelProxy& proxy) override;
    void RemoveLevelData(const levels::LevelProxy& proxy) override;
    double GetGateProgress(const levels::LevelProxy& proxy) const override;
    void Save() override;

    // "weekOneMaxAvailableHumanLevel" and "maxSupportedHumanLevel", whole numbers, 0 when absent.
    std::string ReadOwnFields(const VantrelModules::JSON::Hashtable& document) override;
};

// Registers the class under "MainLevelDatabase", ahead of the stand-in.
void RegisterMainLevelDatabase(levels::LevelDatabaseClassRegistry& registry);

}  // namespace VantrelModules::PuzzleGame::MainLevels
