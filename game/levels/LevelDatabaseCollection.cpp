#include "game/levels/LevelDatabaseCollection.h"

#include "engine/storage/Resources.h"

#include <algorithm>

namespace levels {

LevelDatabaseCollection::LevelDatabaseCollection(std::shared_ptr<ILevelDifficultyModifier> modifier,
                                                 const LevelDatabaseClassRegistry& classes)
    : levelDifficultyModifier_(std::move(modifier)) {
    for (const engine::TextAsset& asset : engine::Resources::LoadAll(ResourceFolder)) {
        auto load = DecodeLevelDatabase(asset.text, asset.path, classes);
        if (!load.database) {
            loadErrors.push_back(std::move(load.error));
            continue;
        }
        AddShippedDatabase(std::move(load.database));
    }
}

void LevelDatabaseCollection::AddShippedDatabase(std::shared_ptr<LevelDatabase> database) {
    // A later database of one map replaces the earlier.
    const MapIdentifier map = database->GetMapAndLevelsIdentifier();
    std::erase_if(cachedResourceLevelDatabases_, [&](const auto& cached) { return cached->GetMapAndLevelsIdentifier() == map; });
    cachedResourceLevelDatabases_.push_back(std::move(database));
}

void LevelDatabaseCollection::RegisterLevelDatabaseListener(const std::string& mapIdentifier) {
    if (std::find(listeners_.begin(), listeners_.end(), mapIdentifier) == listeners_.end()) listeners_.push_back(mapIdentifier);
}

void LevelDatabaseCollection::UpdateLevelDatabasesIfAvailable() {}

std::shared_ptr<LevelDatabase> LevelDatabaseCollection::FindLevelDatabase(const MapIdentifier& map) {
    if (const auto cached = cachedBundledLevelDatabases_.find(map); cached != cachedBundledLevelDatabases_.end()) return cached->second;
    for (const auto& database : cachedResourceLevelDatabases_)
        if (database->GetMapAndLevelsIdentifier() == map) return database;
    return nullptr;
}

std::shared_ptr<LevelDatabase> LevelDatabaseCollection::GetLevelDatabase(const MapIdentifier& map) {
    auto database = FindLevelDatabase(map);
    if (database) database->levelDifficultyModifier = levelDifficultyModifier_;
    return database;
}

}  // namespace levels
