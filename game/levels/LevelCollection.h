// What holds level stubs (a map's database, a group asset), the stubs themselves, and the
// sources their assets load from.
#pragma once

#include "game/levels/LevelMetaData.h"
#include "game/levels/assets/LevelDifficulty.h"
#include "game/levels/assets/PuzzleLevel.h"

#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace levels {

class LevelProxy;

// Where the level assets of a collection come from: the resources folder (ResourceLevelEntries)
// or a downloaded bundle (BundleLevelEntries, in LevelDatabaseCollection.h); tests use
// FakeEntrySource (tests/game/levels/LevelDataFakes.h).
class ILevelEntrySource {
public:
    virtual ~ILevelEntrySource() = default;
    // The named asset (a resource path, or a name inside a bundle); none when it is missing.
    virtual std::shared_ptr<LevelCollectionEntry> LoadEntry(const std::string& name) = 0;
    // Names the source in the cache of loaded assets; two sources never share one.
    virtual std::string SourceKey() const = 0;
};

class LevelStub;

class ILevelCollection {
public:
    ILevelCollection();
    virtual ~ILevelCollection() = default;

    virtual int NumberOfAvailableLevels() const = 0;
    virtual int GetHumanNumber(const LevelProxy& proxy) const = 0;
    virtual std::vector<LevelStub>& LevelStubs() = 0;
    const std::vector<LevelStub>& LevelStubs() const { return const_cast<ILevelCollection*>(this)->LevelStubs(); }
    // The bundle that holds the collection's level assets; none for shipped content.
    virtual std::shared_ptr<ILevelEntrySource> AssetBundle() const = 0;
    virtual void SetAssetBundle(std::shared_ptr<ILevelEntrySource> bundle) = 0;
    virtual bool ValidateLevelIndex(int index) const = 0;
    virtual int numberOfEntries() const = 0;
    virtual std::string GetAnalyticsDescriptor() const = 0;
    virtual int GetLoopedAssetIndex(int levelIndex) const { return levelIndex; }

    // Unique for the run, unlike an address, which a later collection may take over.
    std::uint64_t CollectionSerial() const { return serial_; }

private:
    std::uint64_t serial_;
};

class LevelStubError : public std::logic_error {
public:
    using std::logic_error::logic_error;
};
// The two resource-path refusals, raised as errors of the general kind.
class LevelStubPathError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The light record of one entry of a collection.
class LevelStub {
public:
    std::string metaClassType;
    std::string metaDataAsJson;
    std::string assetResourcePath;
    int humanNumber = -1;
    int index = -1;
    std::array<int, 3> starThresholds{0, 0, 0};

    // Decoded metadata, cached; none until decoded (or when decoding gave none).
    std::shared_ptr<LevelMetaData> MetaData;

    // Loads the asset unless it (or another stub of the same path and source) already has.
    void Load(ILevelCollection* parent);
    std::shared_ptr<LevelCollectionEntry> GetLevelAsset() const;
    // Releases the asset for every stub of this path and source.
    void Unload();
    bool IsLoaded() const;
    bool IsGroupAsset() const;
    bool IsGate() const;
    const std::string& AssetResourcePath() const { return assetResourcePath; }

    static void UnloadAllLevels();

private:
    std::shared_ptr<LevelCollectionEntry> Loaded() const;
    // "<source>|<name>" once loaded: the stub's entry in the run's cache of loaded assets.
    std::string cacheKey_;
};

// The assets loaded by stubs, shared by every stub of one path and source, in the order they
// were first loaded: the game's list of loaded assets. One per run; Reset for tests.
class LoadedLevelAssets {
public:
    static LoadedLevelAssets& Current();
    static void Reset() { Current() = LoadedLevelAssets(); }

    std::shared_ptr<LevelCollectionEntry> Find(const std::string& key) const;
    void Add(const std::string& key, std::shared_ptr<LevelCollectionEntry> asset);
    void Remove(const std::string& key);
    void Clear();
    // The keys ("<source>|<name>") in load order, each once.
    const std::vector<std::string>& ListOfLoadedAssets() const { return order_; }
    // How many times an asset was read from its source (not served from this cache).
    int loads = 0;

private:
    std::map<std::string, std::shared_ptr<LevelCollectionEntry>> assets_;
    std::vector<std::string> order_;
};

// The shipped level assets: resource paths under the data folder.
class ResourceLevelEntries : public ILevelEntrySource {
public:
    std::shared_ptr<LevelCollectionEntry> LoadEntry(const std::string& name) override;
    std::string SourceKey() const override { return "resources"; }
    static std::shared_ptr<ResourceLevelEntries> Shared();
};

// Metadata of entry `index` of the collection, decoded once into its stub; none outside the
// stubs, for an empty or unknown class name, or for a class that is not level metadata.
std::shared_ptr<LevelMetaData> GetLevelMetaData(ILevelCollection& collection, int index);
std::shared_ptr<LevelMetaData> DeserializeSinglePolymorphicMetaData(ILevelCollection& collection, int index);
void DeserializePolymorphicMetaData(ILevelCollection& collection);

}  // namespace levels
