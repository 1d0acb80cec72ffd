/*
 * Serves main map levels and passes storage calls on to the main progression. The progression is
 * looked up through its Instance on each call instead of being held, so a database can exist
 * before or without one. Asset index looping and the reading of the asset's own fields are handled
 * here, with no need for the progression.
 */
#include "game/progression/mainlevels/MainLevelDatabase.h"

#include "game/progression/mainlevels/MainProgressionManager.h"

namespace VantrelModules::PuzzleGame::MainLevels {

using levels::LevelProxy;

LevelProxy MainLevelDatabase::GetLevel(int levelIndex) {
    if (levelIndex < 0) return LevelProxy::Invalid();
    return LevelProxy(GetMapAndLevelsIdentifier(), std::vector<int>{levelIndex});
}

int MainLevelDatabase::GetLoopedAssetIndex(int levelIndex) const {
    // Equal bounds must leave here, as the modulo below would otherwise divide by zero.
    if (levelIndex <= loopingEndIndex || loopingEndIndex == loopingStartIndex) return levelIndex;
    // With start 100, end 200 and gatesQuant 5, level 200 keeps its index, 201 gives 100 + 101 %
    // 100 + 5 = 106, and 300 gives 105.
    return loopingStartIndex + (levelIndex - loopingStartIndex) % (loopingEndIndex - loopingStartIndex) + gatesQuant;
}

std::string MainLevelDatabase::GetPersistedKey(const LevelProxy& proxy) const {
    const auto manager = MainProgressionManager::Instance();
    return manager ? manager->GetPersistedKey(proxy) : std::string();
}

std::shared_ptr<levels::ILevelAccomplishment> MainLevelDatabase::GetLevelData(bool createIfNotExisting, const LevelProxy& proxy) {
    const auto manager = MainProgressionManager::Instance();
    return manager ? manager->GetLevelData(createIfNotExisting, proxy) : nullptr;
}

void MainLevelDatabase::RemoveLevelData(const LevelProxy& proxy) {
    if (const auto manager = MainProgressionManager::Instance()) manager->RemoveLevelData(proxy);
}

double MainLevelDatabase::GetGateProgress(const LevelProxy& proxy) const {
    const auto manager = MainProgressionManager::Instance();
    return manager ? manager->GetGateProgress(proxy) : 0.0;
}

void MainLevelDatabase::Save() {
    if (const auto manager = MainProgressionManager::Instance()) manager->Save();
}

std::string MainLevelDatabase::ReadOwnFields(const VantrelModules::JSON::Hashtable& document) {
    for (auto [key, field] : {std::pair<const char*, int*>{"weekOneMaxAvailableHumanLevel", &weekOneMaxAvailableHumanLevel},
                              std::pair<const char*, int*>{"maxSupportedHumanLevel", &maxSupportedHumanLevel}}) {
        const VantrelModules::JSON::JsonValue* value = document.find(key);
        // An absent or null key keeps the field's current value.
        if (!value || value->isNull()) continue;
        const auto number = value->tryInt();
        // Comparing with the double rejects fractions such as 12.5. The returned text names the
        // key, and an empty string means success. Fields are written one by one, so a bad second
        // key leaves the first already stored.
        if (!number || !value->isNumber() || static_cast<double>(*number) != value->asDouble()) return std::string(key) + ": not a whole number";
        *field = *number;
    }
    return {};
}

void RegisterMainLevelDatabase(levels::LevelDatabaseClassRegistry& registry) {
    registry.Register(std::string(MainLevelDatabase::ClassName), [] { return std::make_shared<MainLevelDatabase>(); });
}

}  // namespace VantrelModules::PuzzleGame::MainLevels
