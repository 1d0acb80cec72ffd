// Small in-memory level data for the level tests: an entry source that counts its loads, stub
// builders, and a collection that hands out one database per map.
#pragma once

#include "game/levels/ILevelDatabaseCollection.h"
#include "game/levels/LevelGroupAsset.h"
#include "game/levels/MapLevelDatabase.h"
#include "game/levels/assets/LevelAsset.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace levels::testing {

// A bundle of named assets.
class FakeEntrySource : public ILevelEntrySource {
public:
    explicit FakeEntrySource(std::string key = "fake") : key_(std::move(key)) {}
    // The name is recorded before the lookup, so failed and repeated requests count too. An
    // unknown name gives null, not an error.
    std::shared_ptr<LevelCollectionEntry> LoadEntry(const std::string& name) override {
        requested.push_back(name);
        const auto found = entries.find(name);
        return found == entries.end() ? nullptr : found->second;
    }
    std::string SourceKey() const override { return key_; }

    std::map<std::string, std::shared_ptr<LevelCollectionEntry>> entries;
    std::vector<std::string> requested;

private:
    std::string key_;
};

// Leaves the index unset, because MakeDatabase assigns it from the stub's place in the list. The
// human number is -1 unless a caller gives one.
inline LevelStub Stub(std::string metaClass, std::string path = "Assets/Bundle/level.asset", int humanNumber = -1,
                      std::string json = {}) {
    LevelStub stub;
    stub.metaClassType = std::move(metaClass);
    stub.metaDataAsJson = std::move(json);
    stub.assetResourcePath = std::move(path);
    stub.humanNumber = humanNumber;
    return stub;
}

// Writes the metadata as JSON by hand: gate index 2 gives {"gateIndex":2,"levelCount":5}. The
// level count is the same for every gate made here.
inline LevelStub GateStub(int gateIndex, std::string path = "Assets/Bundle/gate.asset") {
    return Stub(std::string(GateMetaData::ClassName), std::move(path), -1,
                "{\"gateIndex\":" + std::to_string(gateIndex) + ",\"levelCount\":5}");
}

// The metadata JSON stays empty; the thresholds are set on the stub itself, 100, 200 and 300
// unless given.
inline LevelStub LevelEntryStub(std::string path, int humanNumber, std::array<int, 3> thresholds = {100, 200, 300}) {
    LevelStub stub = Stub(std::string(LevelAssetMetaData::ClassName), std::move(path), humanNumber);
    stub.starThresholds = thresholds;
    return stub;
}

inline std::shared_ptr<MapLevelDatabase> MakeDatabase(std::vector<LevelStub> stubs, std::string map = "Main") {
    auto database = std::make_shared<MapLevelDatabase>("MainLevelDatabase", MapIdentifier(std::move(map)));
    // Overwrites any index the stubs came with, so that index and position agree: three stubs get
    // 0, 1 and 2. This has to happen before the list is moved into the database.
    for (std::size_t i = 0; i < stubs.size(); ++i) stubs[i].index = static_cast<int>(i);
    database->levelStubs = std::move(stubs);
    return database;
}

class FakeCollection : public ILevelDatabaseCollection {
public:
    void RegisterLevelDatabaseListener(const std::string&) override {}
    void UpdateLevelDatabasesIfAvailable() override {}
    // A map that was never added gives null. Overriding this one hides the base class's other
    // overloads of the name, so the using declaration below brings them back.
    std::shared_ptr<LevelDatabase> GetLevelDatabase(const MapIdentifier& map) override {
        const auto found = databases.find(map);
        return found == databases.end() ? nullptr : found->second;
    }
    using ILevelDatabaseCollection::GetLevelDatabase;

    std::map<MapIdentifier, std::shared_ptr<LevelDatabase>> databases;
};

// Installs a fake collection as the run's for the life of the fixture, with an empty asset cache.
struct LevelDataRun {
    // The collection is created by its member initialiser before this body runs, although it is
    // declared last. The cache is emptied first so that no asset from an earlier test is served
    // for this collection.
    LevelDataRun() {
        LoadedLevelAssets::Reset();
        ILevelDatabaseCollection::SetCurrent(collection);
    }
    // Both are static, so without this the next test would still see this collection and its
    // loaded assets.
    ~LevelDataRun() {
        ILevelDatabaseCollection::Reset();
        LoadedLevelAssets::Reset();
    }
    // Files the database under its own map identifier, so a second one for the same map replaces
    // the first. Returns the same pointer, and later changes through it reach the collection too.
    std::shared_ptr<MapLevelDatabase> Add(std::shared_ptr<MapLevelDatabase> database) {
        collection->databases[database->GetMapAndLevelsIdentifier()] = database;
        return database;
    }

    std::shared_ptr<FakeCollection> collection = std::make_shared<FakeCollection>();
};

}  // namespace levels::testing
