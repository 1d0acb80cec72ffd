/*
 * Loads level assets for stubs through one shared cache and decodes their metadata on demand. A
 * stub holds no asset itself: Load picks a source from the parent collection, builds a key from
 * source and name, fills the cache if needed and keeps just the key, which later calls look up
 * again. GetLevelAsset and Unload therefore need a Load first and throw without one. Metadata
 * takes a separate path, from the JSON in the stub to an object kept in the stub, and needs no
 * loaded asset.
 */
#include "game/levels/LevelCollection.h"

#include "game/levels/LevelEntryJson.h"
#include "game/levels/LevelGroupAsset.h"
#include "engine/storage/Resources.h"

#include <algorithm>
#include <atomic>

namespace levels {

namespace {

std::atomic<std::uint64_t> nextCollectionSerial{1};

// "Assets/Levels/level-01.json" gives "level-01".
std::string FileNameWithoutExtension(const std::string& path) {
    const auto slash = path.find_last_of('/');
    std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
    const auto dot = name.find_last_of('.');
    if (dot != std::string::npos) name.erase(dot);
    return name;
}

// The dot must come after the last slash, so a dot in a folder name is kept: "v1.2/level" stays
// whole, while "levels/level-01.json" gives "levels/level-01".
std::string WithoutExtension(std::string path) {
    const auto slash = path.find_last_of('/');
    const auto dot = path.find_last_of('.');
    if (dot != std::string::npos && (slash == std::string::npos || dot > slash)) path.erase(dot);
    return path;
}

}  // namespace

ILevelCollection::ILevelCollection() : serial_(nextCollectionSerial++) {}

LoadedLevelAssets& LoadedLevelAssets::Current() {
    static LoadedLevelAssets current;
    return current;
}

std::shared_ptr<LevelCollectionEntry> LoadedLevelAssets::Find(const std::string& key) const {
    const auto found = assets_.find(key);
    return found == assets_.end() ? nullptr : found->second;
}

void LoadedLevelAssets::Add(const std::string& key, std::shared_ptr<LevelCollectionEntry> asset) {
    // The insert flag is true only for a new key, so replacing an asset keeps its place in order_
    // and no key is listed twice.
    if (assets_.insert_or_assign(key, std::move(asset)).second) order_.push_back(key);
}

void LoadedLevelAssets::Remove(const std::string& key) {
    if (assets_.erase(key) == 0) return;
    order_.erase(std::remove(order_.begin(), order_.end(), key), order_.end());
}

void LoadedLevelAssets::Clear() {
    assets_.clear();
    order_.clear();
}

std::shared_ptr<LevelCollectionEntry> LevelStub::Loaded() const {
    // Every stub of one path and source sees the asset the run's cache holds: an unload through
    // any of them releases it for all, and a reload through one serves the others.
    if (cacheKey_.empty()) return nullptr;
    return LoadedLevelAssets::Current().Find(cacheKey_);
}

void LevelStub::Load(ILevelCollection* parent) {
    // Checked before the parent, so a stub whose asset is cached accepts even a null parent.
    if (Loaded()) return;
    if (!parent) throw LevelStubError("Could not cast parent to level collection!");
    std::shared_ptr<ILevelEntrySource> source = parent->AssetBundle();
    std::string name;
    if (!source) {
        if (assetResourcePath.empty())
            throw LevelStubPathError(
                "AssetResourcePath is empty. Something went wrong during serialization of the related ILevelCollection.");
        static constexpr std::string_view kResources = "/Resources/";
        const auto at = assetResourcePath.find(kResources);
        if (at == std::string::npos)
            throw LevelStubPathError("Trying to resource load a level asset which is not located within a resource folder! path=" +
                                     assetResourcePath);
        // "Assets/Resources/levels/level-01.json" gives "levels/level-01": folders below the first
        // "/Resources/" are kept. A bundle asset goes by its bare file name instead.
        name = WithoutExtension(assetResourcePath.substr(at + kResources.size()));
        source = ResourceLevelEntries::Shared();
    } else {
        name = FileNameWithoutExtension(assetResourcePath);
    }
    auto& cache = LoadedLevelAssets::Current();
    // The source is part of the key, so "resources|level-01" and "bundle#1|level-01" stay separate
    // assets despite the shared name.
    std::string key = source->SourceKey() + "|" + name;
    std::shared_ptr<LevelCollectionEntry> asset = cache.Find(key);
    if (!asset) {
        asset = source->LoadEntry(name);
        if (!asset) throw LevelStubError("Failed loading level!");
        ++cache.loads;
        // A group is a collection with stubs of its own, so it gets the parent's bundle before it
        // enters the cache. A group served from the cache has been through this step already.
        if (auto* group = dynamic_cast<LevelGroupAsset*>(asset.get()); group && parent->AssetBundle())
            group->SetAssetBundle(parent->AssetBundle());
        cache.Add(key, asset);
    }
    // Set last, so a load that throws leaves the previous key as it was.
    cacheKey_ = std::move(key);
}

std::shared_ptr<LevelCollectionEntry> LevelStub::GetLevelAsset() const {
    auto asset = Loaded();
    if (!asset) throw LevelStubError("No level was loaded!");
    return asset;
}

void LevelStub::Unload() {
    if (!Loaded()) throw LevelStubError("No level was loaded!");
    // Only the cache lets go: a caller still holding the shared pointer keeps the asset alive.
    // cacheKey_ stays, so this stub sees the asset again once another stub reloads it.
    LoadedLevelAssets::Current().Remove(cacheKey_);
}

bool LevelStub::IsLoaded() const { return Loaded() != nullptr; }
bool LevelStub::IsGroupAsset() const { return dynamic_cast<const LevelGroupAsset*>(Loaded().get()) != nullptr; }
bool LevelStub::IsGate() const { return dynamic_cast<const GateAsset*>(Loaded().get()) != nullptr; }

void LevelStub::UnloadAllLevels() { LoadedLevelAssets::Current().Clear(); }

std::shared_ptr<LevelCollectionEntry> ResourceLevelEntries::LoadEntry(const std::string& name) {
    const auto text = engine::Resources::LoadText(name);
    if (!text) return nullptr;
    return DecodeLevelEntry(text->text, text->path).entry;
}

std::shared_ptr<ResourceLevelEntries> ResourceLevelEntries::Shared() {
    static const auto shared = std::make_shared<ResourceLevelEntries>();
    return shared;
}

std::shared_ptr<LevelMetaData> GetLevelMetaData(ILevelCollection& collection, int index) {
    auto& stubs = collection.LevelStubs();
    if (index < 0 || index >= static_cast<int>(stubs.size())) return nullptr;
    // A stub whose decoding gave none looks the same as one not yet decoded, so it is decoded
    // again on each call.
    if (stubs[index].MetaData) return stubs[index].MetaData;
    return DeserializeSinglePolymorphicMetaData(collection, index);
}

std::shared_ptr<LevelMetaData> DeserializeSinglePolymorphicMetaData(ILevelCollection& collection, int index) {
    auto& stubs = collection.LevelStubs();
    if (index < 0 || index >= static_cast<int>(stubs.size())) return nullptr;
    LevelStub& stub = stubs[index];
    // Overwrites what the stub held, so a direct call forces a fresh decode where GetLevelMetaData
    // would return the kept object.
    stub.MetaData = stub.metaClassType.empty() ? nullptr
                                               : LevelMetaDataRegistry::Current().Decode(stub.metaClassType, stub.metaDataAsJson);
    return stub.MetaData;
}

void DeserializePolymorphicMetaData(ILevelCollection& collection) {
    const int count = static_cast<int>(collection.LevelStubs().size());
    for (int i = 0; i < count; ++i) DeserializeSinglePolymorphicMetaData(collection, i);
}

}  // namespace levels
