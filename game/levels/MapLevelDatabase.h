// The stand-in for the map databases of the features still to come (the main map, tournaments,
// the daily quest, slides and ladders, the endless challenge): accomplishments in memory, saves
// counted, no gate progress. Each is registered under its class name with its map id, until the
// feature registers its own class under that name.
#pragma once

#include "game/levels/LevelEntryJson.h"

#include <map>
#include <string>
#include <vector>

namespace levels {

class MapLevelDatabase : public LevelDatabase {
public:
    MapLevelDatabase(std::string className, MapIdentifier map) : className_(std::move(className)), map_(std::move(map)) {}

    std::string GetAnalyticsDescriptor() const override { return map_.ToString(); }
    const MapIdentifier& GetMapAndLevelsIdentifier() const override { return map_; }
    std::string GetPersistedKey(const LevelProxy& proxy) const override;
    void Save() override { ++saves; }
    std::shared_ptr<ILevelAccomplishment> GetLevelData(bool createIfNotExisting, const LevelProxy& proxy) override;
    void RemoveLevelData(const LevelProxy& proxy) override;
    double GetGateProgress(const LevelProxy&) const override { return 0.0; }
    std::string_view LevelDatabaseClassName() const override { return className_; }

    // The "_type_" the database was made for.
    const std::string& ClassName() const { return className_; }
    int saves = 0;

private:
    std::string className_;
    MapIdentifier map_;
    std::map<std::string, std::shared_ptr<LevelAccomplishment>> accomplishments_;
};

// Is the database of the named map class? The one test of a database's kind ("the collection is a
// TournamentLevelDatabase"): the stand-in and the real classes answer it alike.
bool IsLevelDatabaseOfClass(const LevelDatabase& database, std::string_view className);

// The names and map ids of the map databases of later features.
struct MapDatabaseClass {
    std::string_view className;
    std::string_view mapId;
};
inline constexpr MapDatabaseClass kMapDatabaseClasses[] = {
    {"MainLevelDatabase", "Main"},
    {"TournamentLevelDatabase", "Tournament"},
    {"DailyQuestLevelDatabase", "Daily"},
    {"SlidesAndLaddersLevelDatabase", "SlidesAndLadders"},
    {"TreasureHuntLevelDatabase", "TreasureHunt"},
    {"EndlessChallengeLevelDatabase", "EndlessChallenge"},
    {"OneLifeChallengeLevelDatabase", "OneLifeChallenge"},
};

// Registers the stand-in under every name of kMapDatabaseClasses that is not taken yet.
void RegisterStandInLevelDatabases(LevelDatabaseClassRegistry& registry);

}  // namespace levels
