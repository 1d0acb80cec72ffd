#include "game/mapevents/treasurehunt/TreasureHuntLevelDatabase.h"

#include <vector>

#include "game/mapevents/treasurehunt/TreasureHuntManager.h"

namespace VantrelModules::PuzzleGames::TreasureHunt {

levels::LevelProxy TreasureHuntLevelDatabase::GetLevel(int levelIndex) {
    const auto manager = manager_.lock();
    const int set = manager ? manager->ChosenSet(NumberOfAvailableLevels()) : (NumberOfAvailableLevels() > 0 ? 0 : -1);
    if (set < 0) return levels::LevelProxy::Invalid();
    // No bound on the level index: one outside the set gives a proxy that is not valid. The map is
    // the one the database was found under, so a themed hunt's proxies walk the themed database.
    return levels::LevelProxy(manager ? manager->GetFinalMapIdentifier() : GetMapAndLevelsIdentifier(), std::vector<int>{set, levelIndex});
}

int TreasureHuntLevelDatabase::GetHumanNumber(const levels::LevelProxy& proxy) const {
    const auto collection = proxy.LevelCollection();
    return collection ? collection->GetHumanNumber(proxy) : -1;
}

std::shared_ptr<levels::ILevelAccomplishment> TreasureHuntLevelDatabase::GetLevelData(bool, const levels::LevelProxy& proxy) {
    const auto manager = manager_.lock();
    if (!manager) return std::make_shared<levels::LevelAccomplishment>();
    auto result = manager->NewLevelAccomplishment();
    if (result && proxy.Index() <= manager->FarthestCompletedLevel()) result->SetPoints(1);
    return result;
}

void TreasureHuntLevelDatabase::Save() {
    if (const auto manager = manager_.lock()) manager->Save();
}

void RegisterTreasureHuntLevelDatabase(levels::LevelDatabaseClassRegistry& registry) {
    registry.Register(std::string(TreasureHuntLevelDatabase::ClassName), [] { return std::make_shared<TreasureHuntLevelDatabase>(); });
}

}  // namespace VantrelModules::PuzzleGames::TreasureHunt
