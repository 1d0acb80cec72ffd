// Feature instance metadata kept on the device per instance id in a signed stored preference, its
// refresh and pruning after each list update, and the metadata of client-made ("local") instances.
#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/lifecycle/IApplicationLifeCycleEvents.h"
#include "engine/scene/Event.h"
#include "runtime/prefs/ILocalStorageObject.h"
#include "runtime/prefs/LocalStorageJSONObject.h"
#include "services/liveops/features/manager/FeatureManagerPorts.h"
#include "services/liveops/features/manager/IFeatureManager.h"
#include "services/sync/settings/IUserSettings.h"

namespace VantrelModules::FeatureManager {

// Written as {"featuresMetaData": {id: {"metaData": {...}, "metaDataVersion": n}}}; an entry
// without a table has no "metaData".
struct PersistedFeaturesMetaData {
    std::map<std::string, std::shared_ptr<PersistedFeatureMetaData>> FeaturesMetaData;
};

class PersistedFeaturesMetaDataCache final : public IPersistedFeaturesMetaDataCache {
public:
    static constexpr const char* STORAGE_SECTION = "FeatureManager";
    static constexpr const char* STORAGE_KEY = "FeatureMetaData";

    // Loads once; nothing valid stored (missing, tampered, not the expected JSON) reads as empty.
    explicit PersistedFeaturesMetaDataCache(std::shared_ptr<VantrelPrefs::ILocalStorageObject<PersistedFeaturesMetaData>> storage);
    // Over the signed preference ("FeatureManager", "FeatureMetaData").
    static std::shared_ptr<PersistedFeaturesMetaDataCache> OverSignedPreference();

    bool Exists(const std::string& featureInstanceId) override { return cache_.FeaturesMetaData.contains(featureInstanceId); }
    // In id order.
    std::vector<std::string> GetAllIds() override;
    std::shared_ptr<PersistedFeatureMetaData> Get(const std::string& featureInstanceId) override;
    using IPersistedFeaturesMetaDataCache::Set;
    void Set(const std::string& featureInstanceId, JSON::HashtablePtr metaData, std::int32_t metaDataVersion) override;
    void Remove(const std::string& featureInstanceId) override { cache_.FeaturesMetaData.erase(featureInstanceId); }
    void Save() override { storage_->Save(cache_); }

private:
    std::shared_ptr<VantrelPrefs::ILocalStorageObject<PersistedFeaturesMetaData>> storage_;
    PersistedFeaturesMetaData cache_;
};

class FeatureMetaDataPruning {
public:
    explicit FeatureMetaDataPruning(std::shared_ptr<IPersistedFeaturesMetaDataCache> cache) : cache_(std::move(cache)) {}
    // Removes every entry whose id is neither running nor in the available list.
    void Prune(const IFeatureManager::InstanceList& activatedFeatures, const IFeatureManager::FeatureList& cloudAvailableFeatures);
    static bool IsInUse(const std::string& featureInstanceId, const IFeatureManager::InstanceList& activatedFeatures,
                        const IFeatureManager::FeatureList& cloudAvailableFeatures);

private:
    std::shared_ptr<IPersistedFeaturesMetaDataCache> cache_;
};

// Refreshes the cache after every accepted list update (it subscribes to OnFeatureListUpdated).
class FeatureMetaDataUpdating {
public:
    FeatureMetaDataUpdating(std::shared_ptr<IFeatureManager> featureManager, std::shared_ptr<ICloudFeatures> cloudFeatures,
                            std::shared_ptr<IPersistedFeaturesMetaDataCache> cache, std::shared_ptr<FeatureMetaDataPruning> pruning);
    // Takes the metadata of the available and unavailable features, prunes what is no longer in
    // use, and saves.
    void UpdateAll();

private:
    // Weak: the manager's event holds this object's handler.
    std::weak_ptr<IFeatureManager> featureManager_;
    std::weak_ptr<ICloudFeatures> cloudFeatures_;
    std::shared_ptr<IPersistedFeaturesMetaDataCache> cache_;
    std::shared_ptr<FeatureMetaDataPruning> pruning_;
    engine::Subscription listUpdated_;
};

// Gives each running local instance a cache entry, at boot completion and after every settings sync.
class LocalFeatureMetaDataUpdating {
public:
    static constexpr const char* MissingHandlerError = "LocalFeatureWithoutHandler";

    // `analytics` receives the report of a local instance whose type has no handler; may be null.
    LocalFeatureMetaDataUpdating(std::shared_ptr<IFeatureManager> featureManager, std::shared_ptr<IPersistedFeaturesMetaDataCache> cache,
                                 std::shared_ptr<ApplicationLifeCycle::IApplicationLifeCycleEvents> lifeCycleEvents,
                                 std::shared_ptr<Vantrel::IUserSettings> userSettings,
                                 std::shared_ptr<IFeatureManagerAnalytics> analytics = nullptr);
    // Entries {"isLocal": true} with the version of the first handler of the instance's type; an
    // instance whose type has no handler is skipped with a client error naming the type. Saves
    // once when something was added.
    void EnsureMetaDataExistForAllLocalFeatures();

private:
    std::weak_ptr<IFeatureManager> featureManager_;
    std::shared_ptr<IPersistedFeaturesMetaDataCache> cache_;
    std::shared_ptr<IFeatureManagerAnalytics> analytics_;
    engine::Subscription bootCompleted_;
    engine::Subscription settingsSynced_;
};

}  // namespace VantrelModules::FeatureManager

template <>
struct VantrelModules::VantrelPrefs::JsonObjectCodec<VantrelModules::FeatureManager::PersistedFeaturesMetaData> {
    static std::string Encode(const VantrelModules::FeatureManager::PersistedFeaturesMetaData& data);
    static std::optional<VantrelModules::FeatureManager::PersistedFeaturesMetaData> Decode(const std::string& text);
};
