// LevelDatabaseCollection: the run's one finder and cache of level databases. The shipped
// databases are read from "LevelDatabases/" when it is built; a map's database is found by its
// map id.
#pragma once

#include "game/levels/ILevelDatabaseCollection.h"
#include "game/levels/LevelEntryJson.h"
#include "engine/scene/Event.h"
#include "runtime/util/tools/Singletons.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace levels {

class LevelDatabaseCollection : public ILevelDatabaseCollection, public runtime::util::SingleInstance<LevelDatabaseCollection> {
public:
    static constexpr std::string_view ResourceFolder = "LevelDatabases";

    // Reads every database file of the resources folder; a file that is refused is skipped and its
    // error kept in `loadErrors`. A second collection in one run is refused.
    LevelDatabaseCollection(std::shared_ptr<ILevelDifficultyModifier> modifier, const LevelDatabaseClassRegistry& classes);

    void RegisterLevelDatabaseListener(const std::string& mapIdentifier) override;
    void UpdateLevelDatabasesIfAvailable() override;
    std::shared_ptr<LevelDatabase> GetLevelDatabase(const MapIdentifier& map) override;
    using ILevelDatabaseCollection::GetLevelDatabase;
    std::shared_ptr<LevelDatabase> FindLevelDatabase(const MapIdentifier& map);

    // Adds a database as if it had shipped (replacing one of the same map).
    void AddShippedDatabase(std::shared_ptr<LevelDatabase> database);

    engine::EventView<const MapIdentifier&, const std::shared_ptr<LevelDatabase>&> OnLevelDatabaseLoaded() { return onLevelDatabaseLoaded_; }

    std::vector<std::string> loadErrors;

private:
    std::shared_ptr<ILevelDifficultyModifier> levelDifficultyModifier_;
    std::vector<std::shared_ptr<LevelDatabase>> cachedResourceLevelDatabases_;
    std::map<MapIdentifier, std::shared_ptr<LevelDatabase>> cachedBundledLevelDatabases_;
    std::vector<std::string> listeners_;
    engine::Event<const MapIdentifier&, const std::shared_ptr<LevelDatabase>&> onLevelDatabaseLoaded_;
};

}  // namespace levels
