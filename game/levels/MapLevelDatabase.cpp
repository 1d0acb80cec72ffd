/*
 * Keeps level accomplishments in a memory map keyed by a text built from the map id and the
 * proxy's index path, and registers this class as a factory under each listed class name still
 * free.
 */
#include "game/levels/MapLevelDatabase.h"

#include "game/levels/LevelProxy.h"

namespace levels {

std::string MapLevelDatabase::GetPersistedKey(const LevelProxy& proxy) const {
    // The whole path: two entries of one group must not share a record.
    std::string key = map_.ToString();
    // For a map named Main, the path {3, 1} gives "Main_3_1"; the separator keeps {1, 11} and {11,
    // 1} apart.
    for (int element : proxy.IndexPath()) {
        key += '_';
        key += std::to_string(element);
    }
    return key;
}

std::shared_ptr<ILevelAccomplishment> MapLevelDatabase::GetLevelData(bool createIfNotExisting, const LevelProxy& proxy) {
    const std::string key = GetPersistedKey(proxy);
    if (const auto found = accomplishments_.find(key); found != accomplishments_.end()) return found->second;
    if (!createIfNotExisting) return nullptr;
    auto created = std::make_shared<LevelAccomplishment>();
    // Map and caller share one record, so changes made through the returned pointer show in the
    // next lookup.
    accomplishments_.emplace(key, created);
    return created;
}

void MapLevelDatabase::RemoveLevelData(const LevelProxy& proxy) { accomplishments_.erase(GetPersistedKey(proxy)); }

bool IsLevelDatabaseOfClass(const LevelDatabase& database, std::string_view className) {
    return database.LevelDatabaseClassName() == className;
}

void RegisterStandInLevelDatabases(LevelDatabaseClassRegistry& registry) {
    for (const MapDatabaseClass& entry : kMapDatabaseClasses) {
        // Leaves a class registered earlier under this name in place.
        if (registry.Contains(entry.className)) continue;
        registry.Register(std::string(entry.className), [entry] {
            return std::make_shared<MapLevelDatabase>(std::string(entry.className), MapIdentifier(std::string(entry.mapId)));
        });
    }
}

}  // namespace levels
