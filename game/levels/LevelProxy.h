// LevelProxy: names a level by its map and an index path into that map's database, and answers
// every question about it by walking the database at the time of asking.
#pragma once

#include "game/levels/LevelDatabase.h"
#include "game/levels/MapIdentifier.h"

#include <cstddef>
#include <memory>
#include <string>
#include <vector>

namespace levels {

class LevelProxyError : public std::logic_error {
public:
    using std::logic_error::logic_error;
};

class LevelProxy {
public:
    using Path = std::shared_ptr<const std::vector<int>>;

    // A proxy without a path: Index -1, never valid.
    LevelProxy() = default;
    // The map id is the database's own.
    LevelProxy(const LevelDatabase& rootDatabase, std::vector<int> indexPath);
    LevelProxy(MapIdentifier map, std::vector<int> indexPath);
    LevelProxy(MapIdentifier map, Path indexPath) : map_(std::move(map)), path_(std::move(indexPath)) {}

    static const LevelProxy& Invalid();

    const MapIdentifier& MapId() const { return map_; }
    const std::vector<int>& IndexPath() const;
    int Index() const;
    bool IsValid() const;

    // The collection holding the level: the database for a one-element path, else the group
    // reached by the path; none when the walk fails.
    std::shared_ptr<ILevelCollection> LevelCollection() const;
    // Expects a valid proxy.
    LevelStub& GetLevelStub() const;
    std::shared_ptr<levels::LevelMetaData> GetLevelMetaData() const;
    std::shared_ptr<LevelCollectionEntry> LevelAsset() const;
    std::string LevelAssetName() const;
    int HumanNumber() const;
    std::string DisplayName() const;
    std::array<int, 3> StarThresholds() const;
    int NumberOfStarsFromPoints(int points) const;
    LevelDifficulty GetLevelDifficulty() const;

    std::shared_ptr<LevelDatabase> RootDatabase() const { return GetRootLevelDatabase(); }
    std::shared_ptr<LevelDatabase> GetRootLevelDatabase() const;
    std::shared_ptr<ILevelAccomplishment> GetLevelData(bool createIfNotExisting) const;
    int Points() const;
    int Stars() const;
    void SetPoints(int points) const;
    void SetStars(int stars) const;
    bool IsCompleted() const { return Points() > 0; }
    bool IsUnlocked() const;
    void SaveSessionAccomplishment(int newPoints, bool forceOverWriteResult) const;
    void CheatComplete() const;
    void CheatUnComplete() const;

    LevelProxy PreviousLevel() const;
    LevelProxy NextLevel() const;
    LevelProxy CreateChildProxy(int childIndex) const;
    LevelProxy CreateParentProxy() const;

    std::vector<std::string> AnalyticsDescriptors() const;
    std::string LevelCollectionPath() const;

    // Equal when the map ids and the last indexes are equal: the rest of the path is not
    // compared, so hash no container on this equality (key by map id and whole path).
    friend bool operator==(const LevelProxy& a, const LevelProxy& b);
    // Of the map id and the whole path; computed once.
    std::size_t GetHashCode() const;

private:
    std::shared_ptr<LevelCollectionEntry> LoadLevelAsset() const;
    // Walks the path; the collection holding the level, or none. Lists the descriptors of the
    // collections on the way (the database's first when `listDatabase`) when asked.
    std::shared_ptr<ILevelCollection> Walk(bool listDatabase, std::vector<std::string>* descriptors) const;

    MapIdentifier map_;
    Path path_;
    mutable std::size_t hash_ = 0;
    mutable bool hashed_ = false;
};

// The map's database through the collection.
class ILevelDatabaseGetter {
public:
    virtual ~ILevelDatabaseGetter() = default;
    virtual std::shared_ptr<LevelDatabase> Get() const = 0;
};

class ILevelDatabaseCollection;

class LevelDatabaseGetter : public ILevelDatabaseGetter {
public:
    LevelDatabaseGetter(std::shared_ptr<ILevelDatabaseCollection> collection, MapIdentifier map)
        : levelDatabaseCollection(std::move(collection)), mapIdentifier(std::move(map)) {}
    std::shared_ptr<LevelDatabase> Get() const override;

    std::shared_ptr<ILevelDatabaseCollection> levelDatabaseCollection;
    MapIdentifier mapIdentifier;
};

}  // namespace levels
