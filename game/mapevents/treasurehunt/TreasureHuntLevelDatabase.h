// The hunt's level database: each level stub is one level set (a group asset whose stubs are the
// hunt's levels in play order, the chest last). A hunt level is the proxy [set, level index], the
// set being the one the active instance plays.
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "game/levels/LevelDatabase.h"
#include "game/levels/LevelEntryJson.h"
#include "game/levels/LevelProxy.h"
#include "game/mapevents/treasurehunt/TreasureHuntData.h"

namespace VantrelModules::PuzzleGames::TreasureHunt {

class TreasureHuntManager;

class TreasureHuntLevelDatabase final : public levels::LevelDatabase {
public:
    static constexpr std::string_view ClassName = "TreasureHuntLevelDatabase";

    // The hunt's state is read through the manager on each use; none before composition.
    void SetManager(std::weak_ptr<TreasureHuntManager> manager) { manager_ = std::move(manager); }

    // Invalid when the database has no set.
    levels::LevelProxy GetLevel(int levelIndex) override;
    int GetHumanNumber(const levels::LevelProxy& proxy) const override;
    std::string GetAnalyticsDescriptor() const override { return "tressureHunt"; }
    const levels::MapIdentifier& GetMapAndLevelsIdentifier() const override {
        static const levels::MapIdentifier map{std::string(kMapId)};
        return map;
    }
    std::string GetPersistedKey(const levels::LevelProxy&) const override { return "DummyEntryTressureHunt"; }
    // A fresh result, completed (1 point) up to the progress; nothing is stored.
    std::shared_ptr<levels::ILevelAccomplishment> GetLevelData(bool createIfNotExisting, const levels::LevelProxy& proxy) override;
    void RemoveLevelData(const levels::LevelProxy&) override {}
    double GetGateProgress(const levels::LevelProxy&) const override { return 0.0; }
    void Save() override;
    std::string_view LevelDatabaseClassName() const override { return ClassName; }

private:
    std::weak_ptr<TreasureHuntManager> manager_;
};

void RegisterTreasureHuntLevelDatabase(levels::LevelDatabaseClassRegistry& registry);

}  // namespace VantrelModules::PuzzleGames::TreasureHunt
