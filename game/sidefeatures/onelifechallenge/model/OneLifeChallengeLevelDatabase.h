// The challenge's level database: each root entry is one chain (a group asset whose stubs are the
// chain's levels in play order), root entry 0 carrying the gate metadata with the chain's length.
// A chain level is the proxy [chain, level index], the chain being the one the active instance plays.
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "game/levels/LevelDatabase.h"
#include "game/levels/LevelEntryJson.h"
#include "game/levels/LevelProxy.h"

namespace Fablewick {

class OneLifeChallengeManager;

class OneLifeChallengeLevelDatabase final : public levels::LevelDatabase {
public:
    static constexpr std::string_view ClassName = "OneLifeChallengeLevelDatabase";

    // The challenge's state is read through the manager on each use; none before composition.
    void SetManager(std::weak_ptr<OneLifeChallengeManager> manager) { manager_ = std::move(manager); }

    // Invalid when the database has no chain.
    levels::LevelProxy GetLevel(int levelIndex) override;
    int GetHumanNumber(const levels::LevelProxy& proxy) const override;
    std::string GetAnalyticsDescriptor() const override { return "oneLifeChallenge"; }
    const levels::MapIdentifier& GetMapAndLevelsIdentifier() const override;
    std::string GetPersistedKey(const levels::LevelProxy&) const override { return "DummyEntryOneLifeChallenge"; }
    // A fresh result, completed (1 point) up to the progress; nothing is stored per level.
    std::shared_ptr<levels::ILevelAccomplishment> GetLevelData(bool createIfNotExisting, const levels::LevelProxy& proxy) override;
    void RemoveLevelData(const levels::LevelProxy&) override {}
    double GetGateProgress(const levels::LevelProxy&) const override { return 0.0; }
    void Save() override;
    std::string_view LevelDatabaseClassName() const override { return ClassName; }

private:
    std::weak_ptr<OneLifeChallengeManager> manager_;
};

void RegisterOneLifeChallengeLevelDatabase(levels::LevelDatabaseClassRegistry& registry);

}  // namespace Fablewick
