/*
 * Finds the level database of a map among theme bundles, downloaded bundles and the databases
 * shipped with the app. Shipped ones are decoded in the constructor; a downloaded one is read at
 * the first look-up that finds its bundle consumed, then cached until the bundle is unloaded or
 * found unavailable, or the database is dropped. A map's listener must be registered first, since
 * look-ups know only registered downloads, and UpdateLevelDatabasesIfAvailable asks waiting
 * bundles to consume their changes. BundleLevelEntries lets the stubs of a bundled database load
 * their levels from that same bundle.
 */
#include "game/levels/LevelDatabaseCollection.h"

#include "core/reflection/ClassBuilder.h"
#include "engine/console/StackTrace.h"
#include "engine/storage/Resources.h"
#include "services/analytics/events/ClientErrorEvent.h"

#include <algorithm>
#include <atomic>

namespace levels {

using VantrelModules::Content::ManagedAssetbundle;

namespace {
std::atomic<std::uint64_t> nextBundleSource{1};
}

// The number belongs to the wrapper, not the bundle: two wrappers of one bundle get different
// keys, such as "bundle#1" and "bundle#2", and so share no cached level assets.
BundleLevelEntries::BundleLevelEntries(std::shared_ptr<engine::AssetBundle> bundle)
    : bundle_(std::move(bundle)), key_("bundle#" + std::to_string(nextBundleSource++)) {}

std::shared_ptr<LevelCollectionEntry> BundleLevelEntries::LoadEntry(const std::string& name) {
    const auto asset = bundle_ ? bundle_->LoadAsset(name) : std::nullopt;
    if (!asset) return nullptr;
    return DecodeLevelEntry(asset->text, bundle_->name() + "/" + name).entry;
}

void LevelDatabaseCollection::Describe(core::reflection::Registry& registry) {
    registry.Interface<ILevelDatabaseCollection>();
    runtime::util::SingleInstance<LevelDatabaseCollection>::Register(registry, "Levels.SingleInstance<LevelDatabaseCollection>");
    registry.Class<LevelDatabaseCollection>(QualifiedName)
        .Base<runtime::util::SingleInstance<LevelDatabaseCollection>>()
        .Implements<ILevelDatabaseCollection>();
}

LevelDatabaseCollection::LevelDatabaseCollection(std::shared_ptr<VantrelModules::Content::IManagedAssetBundleManager> bundles,
                                                 std::shared_ptr<VantrelModules::Analytics::IAnalytics> analytics,
                                                 std::shared_ptr<ILevelDifficultyModifier> modifier, LevelDatabaseClassRegistry classes)
    : bundles_(std::move(bundles)),
      analytics_(std::move(analytics)),
      levelDifficultyModifier_(std::move(modifier)),
      classes_(std::move(classes)) {
    // A document that fails to decode leaves its error text in loadErrors and the others still
    // load. classes_ is already initialised here, which the decoding needs.
    for (const engine::TextAsset& asset : engine::Resources::LoadAll(ResourceFolder)) {
        auto load = DecodeLevelDatabase(asset.text, asset.path, classes_);
        if (!load.database) {
            loadErrors.push_back(std::move(load.error));
            continue;
        }
        AddShippedDatabase(std::move(load.database));
    }
}

void LevelDatabaseCollection::AddShippedDatabase(std::shared_ptr<LevelDatabase> database) {
    // A later database of one map replaces the earlier.
    MapIdentifier map = database->GetMapAndLevelsIdentifier();
    std::erase_if(cachedResourceLevelDatabases_, [&](const auto& cached) { return cached.first == map; });
    cachedResourceLevelDatabases_.emplace_back(std::move(map), std::move(database));
}

void LevelDatabaseCollection::RegisterLevelDatabaseListener(const std::string& mapIdentifier) {
    const MapIdentifier map(mapIdentifier);
    // A second call for a map does nothing, so each map keeps its first handler. Without a bundle
    // manager no map is registered, and look-ups use theme and shipped databases.
    if (managedLevelDatabaseBundles_.contains(map) || !bundles_) return;
    // weak_from_this yields a usable listener only when a shared_ptr owns this collection, so this
    // must not be called from the constructor. The weak reference also keeps the registration from
    // extending the collection's life.
    managedLevelDatabaseBundles_[map] = bundles_->RegisterManagedAssetBundleHandler(mapIdentifier, weak_from_this());
}

void LevelDatabaseCollection::UpdateLevelDatabasesIfAvailable() {
    for (const auto& [map, bundle] : managedLevelDatabaseBundles_) {
        if (!bundle) continue;
        // The cached database goes at once, and the next look-up falls back to the shipped one.
        // The erase relies on the bundle's name parsing to the same identifier the cache is keyed
        // by.
        if (bundle->CurrentState() == ManagedAssetbundle::State::UNAVAILABLE)
            cachedBundledLevelDatabases_.erase(MapIdentifier(bundle->AssetBundleName()));
        else if (bundle->CurrentState() == ManagedAssetbundle::State::AWAITING_CONSUMPTION)
            bundle->ConsumeChanges(false);
    }
}

void LevelDatabaseCollection::OnStateChanged(ManagedAssetbundle& bundle, ManagedAssetbundle::State state) {
    // Only the cache of decoded databases is touched, never managedLevelDatabaseBundles_, so a
    // state change reported during the loop in UpdateLevelDatabasesIfAvailable leaves its
    // iteration valid.
    if (state == ManagedAssetbundle::State::UNLOADED) cachedBundledLevelDatabases_.erase(MapIdentifier(bundle.AssetBundleName()));
}

void LevelDatabaseCollection::AddThemeAssetBundle(const MapIdentifier& map, const MapIdentifier& themeMap,
                                                  std::shared_ptr<engine::AssetBundle> bundle) {
    // try_emplace keeps the first theme of a map; RemoveThemeAssetBundle has to run before another
    // can take its place.
    themeAssetBundles_.try_emplace(map, themeMap, std::move(bundle));
}

void LevelDatabaseCollection::RemoveThemeAssetBundle(const MapIdentifier& map) { themeAssetBundles_.erase(map); }

std::shared_ptr<LevelDatabase> LevelDatabaseCollection::LoadFromBundle(const std::shared_ptr<engine::AssetBundle>& bundle,
                                                                       const MapIdentifier& assetMap) {
    if (!bundle) return nullptr;
    const auto asset = bundle->LoadAsset(LevelDatabase::GetAssetName(assetMap));
    if (!asset) return nullptr;
    auto load = DecodeLevelDatabase(asset->text, bundle->name() + "/" + asset->name, classes_);
    if (!load.database) return nullptr;
    // Without this source the stubs would look for their levels in the resources folder when
    // LevelStub::Load asks the database for its bundle.
    load.database->SetAssetBundle(std::make_shared<BundleLevelEntries>(bundle));
    return load.database;
}

void LevelDatabaseCollection::LogClientError(const std::string& errorName, const std::string& data0) {
    if (!analytics_) return;
    analytics_->LogEvent(VantrelModules::Analytics::ClientErrorEvent(errorName, engine::CaptureStackTrace(), std::nullopt, data0));
}

std::shared_ptr<LevelDatabase> LevelDatabaseCollection::FindLevelDatabase(const MapIdentifier& map) {
    // A theme's database is read anew on each request.
    if (const auto theme = themeAssetBundles_.find(map); theme != themeAssetBundles_.end()) {
        // The theme's own map names the asset to read, while the requested map is the key. If the
        // read fails, the look-up goes on as if there were no theme.
        if (auto database = LoadFromBundle(theme->second.second, theme->second.first)) {
            // An empty info still counts as set, so DatabaseRevision does not report the app's
            // version code for a theme's database.
            database->assetBundleInfo = AssetBundleInfo{};
            return database;
        }
    }
    if (const auto cached = cachedBundledLevelDatabases_.find(map); cached != cachedBundledLevelDatabases_.end()) return cached->second;
    if (const auto managed = managedLevelDatabaseBundles_.find(map); managed != managedLevelDatabaseBundles_.end() && managed->second) {
        const ManagedAssetbundle& bundle = *managed->second;
        // The broken list is asked only of a bundle that would be read: most look-ups find the
        // bundle not consumed.
        const auto isBroken = [&] {
            const auto broken = brokenBundles_.find(map);
            // The comparison is by bundle object, so a newly loaded bundle for the same map gets
            // its chance. An expired entry locks to null and cannot match, because the condition
            // below checks for a non-null bundle first.
            return broken != brokenBundles_.end() && broken->second.lock() == bundle.AssetBundle();
        };
        if (bundle.CurrentState() == ManagedAssetbundle::State::CONSUMED && bundle.AssetBundle() && !isBroken()) {
            if (auto database = LoadFromBundle(bundle.AssetBundle(), map)) {
                database->assetBundleInfo = bundle.GetAssetBundleInfo();
                // Cached before the listeners run, so one that looks up the same map gets this
                // database instead of starting another read.
                cachedBundledLevelDatabases_[map] = database;
                onLevelDatabaseLoaded_.Invoke(map, database);
                return database;
            }
            // Reached when a consumed bundle has no database asset or one that does not decode.
            // After the report the look-up continues to the shipped database.
            LogClientError(std::string(kMissingDatabaseError), LevelDatabase::GetAssetName(map));
        }
    }
    for (const auto& [shippedMap, database] : cachedResourceLevelDatabases_)
        if (shippedMap == map) return database;
    return nullptr;
}

std::shared_ptr<LevelDatabase> LevelDatabaseCollection::GetLevelDatabase(const MapIdentifier& map) {
    auto database = FindLevelDatabase(map);
    // Set on each request, whichever source answered, because a freshly decoded database has not
    // been given this collection's modifier.
    if (database) database->levelDifficultyModifier = levelDifficultyModifier_;
    return database;
}

bool LevelDatabaseCollection::DropDownloadedDatabase(const MapIdentifier& map, const std::string& error) {
    const auto cached = cachedBundledLevelDatabases_.find(map);
    // Only a database in the download cache can be dropped; for a map served by a theme or a
    // shipped database alone the result is false and nothing is logged.
    if (cached == cachedBundledLevelDatabases_.end()) return false;
    LogClientError(error, LevelDatabase::GetAssetName(map));
    cachedBundledLevelDatabases_.erase(cached);
    // Erasing the cache entry is not enough: the bundle is still consumed, so the next look-up
    // would read the same database again. Marking the bundle broken sends it on to the shipped
    // one.
    if (const auto managed = managedLevelDatabaseBundles_.find(map); managed != managedLevelDatabaseBundles_.end() && managed->second)
        brokenBundles_[map] = managed->second->AssetBundle();
    return true;
}

}  // namespace levels
