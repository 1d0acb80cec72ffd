// LevelDatabaseCollection: the run's one finder and cache of level databases. The shipped
// databases are read from "LevelDatabases/" when it is built; a map's downloaded database comes
// from the managed bundle named by the map id, and a theme bundle may stand in for a map.
#pragma once

#include "game/levels/ILevelDatabaseCollection.h"
#include "game/levels/LevelEntryJson.h"
#include "engine/scene/Event.h"
#include "runtime/util/tools/Singletons.h"
#include "services/analytics/events/IAnalytics.h"
#include "services/content/bundles/ManagedAssetBundles.h"

#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace levels {

// The level assets of a downloaded bundle.
class BundleLevelEntries : public ILevelEntrySource {
public:
    explicit BundleLevelEntries(std::shared_ptr<engine::AssetBundle> bundle);
    std::shared_ptr<LevelCollectionEntry> LoadEntry(const std::string& name) override;
    std::string SourceKey() const override { return key_; }
    const std::shared_ptr<engine::AssetBundle>& Bundle() const { return bundle_; }

private:
    std::shared_ptr<engine::AssetBundle> bundle_;
    std::string key_;
};

// Build it with std::make_shared: it hears its bundles' state changes through a weak handle.
class LevelDatabaseCollection : public ILevelDatabaseCollection,
                                public VantrelModules::Content::IManagedAssetBundleHandler,
                                public runtime::util::SingleInstance<LevelDatabaseCollection>,
                                public std::enable_shared_from_this<LevelDatabaseCollection> {
public:
    static constexpr std::string_view ResourceFolder = "LevelDatabases";
    static constexpr std::string_view QualifiedName = "Levels.LevelDatabaseCollection";
    // The class as a single instance, so the start-up reset finds it.
    static void Describe(core::reflection::Registry& registry);
    static constexpr std::string_view kMissingDatabaseError = "[LevelDatabaseCollection] Cant find Level database in asset bundle ";

    // Reads every database file of the resources folder; a file that is refused is skipped and its
    // error kept in `loadErrors`. A second collection in one run is refused.
    LevelDatabaseCollection(std::shared_ptr<VantrelModules::Content::IManagedAssetBundleManager> bundles,
                            std::shared_ptr<VantrelModules::Analytics::IAnalytics> analytics,
                            std::shared_ptr<ILevelDifficultyModifier> modifier, LevelDatabaseClassRegistry classes);

    void RegisterLevelDatabaseListener(const std::string& mapIdentifier) override;
    void UpdateLevelDatabasesIfAvailable() override;
    std::shared_ptr<LevelDatabase> GetLevelDatabase(const MapIdentifier& map) override;
    using ILevelDatabaseCollection::GetLevelDatabase;
    std::shared_ptr<LevelDatabase> FindLevelDatabase(const MapIdentifier& map);
    bool DropDownloadedDatabase(const MapIdentifier& map, const std::string& error) override;

    void AddThemeAssetBundle(const MapIdentifier& map, const MapIdentifier& themeMap, std::shared_ptr<engine::AssetBundle> bundle);
    void RemoveThemeAssetBundle(const MapIdentifier& map);
    void OnStateChanged(VantrelModules::Content::ManagedAssetbundle& bundle, VantrelModules::Content::ManagedAssetbundle::State state) override;

    // Adds a database as if it had shipped (replacing one of the same map).
    void AddShippedDatabase(std::shared_ptr<LevelDatabase> database);

    engine::EventView<const MapIdentifier&, const std::shared_ptr<LevelDatabase>&> OnLevelDatabaseLoaded() { return onLevelDatabaseLoaded_; }

    std::vector<std::string> loadErrors;

private:
    std::shared_ptr<LevelDatabase> LoadFromBundle(const std::shared_ptr<engine::AssetBundle>& bundle, const MapIdentifier& assetMap);
    void LogClientError(const std::string& errorName, const std::string& data0);

    std::shared_ptr<VantrelModules::Content::IManagedAssetBundleManager> bundles_;
    std::shared_ptr<VantrelModules::Analytics::IAnalytics> analytics_;
    std::shared_ptr<ILevelDifficultyModifier> levelDifficultyModifier_;
    LevelDatabaseClassRegistry classes_;
    // Each with its map id, read once when added (a database's id is fixed for its life): every
    // look-up that finds no download walks these.
    std::vector<std::pair<MapIdentifier, std::shared_ptr<LevelDatabase>>> cachedResourceLevelDatabases_;
    std::map<MapIdentifier, std::shared_ptr<LevelDatabase>> cachedBundledLevelDatabases_;
    std::map<MapIdentifier, std::shared_ptr<VantrelModules::Content::ManagedAssetbundle>> managedLevelDatabaseBundles_;
    std::map<MapIdentifier, std::pair<MapIdentifier, std::shared_ptr<engine::AssetBundle>>> themeAssetBundles_;
    // Bundles whose database failed at level open: not read again until another bundle arrives.
    std::map<MapIdentifier, std::weak_ptr<engine::AssetBundle>> brokenBundles_;
    engine::Event<const MapIdentifier&, const std::shared_ptr<LevelDatabase>&> onLevelDatabaseLoaded_;
};

}  // namespace levels
