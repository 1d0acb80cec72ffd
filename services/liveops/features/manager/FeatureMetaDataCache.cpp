/*
 * Keeps the metadata of feature instances in a map loaded from local storage, and keeps that map
 * in step with the features the game knows. One updater reacts to a new feature list: it copies
 * the cloud's metadata into the cache, prunes ids no longer in use and saves. A second one fills
 * in entries for activated local features that have none, once boot completes and after settings
 * sync. Both work on the cache through its interface and change it in memory before a single Save.
 * The codec at the end turns the map into JSON text and back.
 */
#include "services/liveops/features/manager/FeatureMetaDataCache.h"

#include <algorithm>

#include "core/fibers/StackTrace.h"
#include "runtime/json/MiniJSON.h"
#include "runtime/prefs/SignedPrefString.h"
#include "services/liveops/features/manager/LocalFeature.h"

namespace VantrelModules::FeatureManager {

// Load goes through storage_ because the parameter has already been moved from. Members initialise
// in declaration order, so storage_ must stay declared before cache_, and the storage passed in
// must not be null.
PersistedFeaturesMetaDataCache::PersistedFeaturesMetaDataCache(
    std::shared_ptr<VantrelPrefs::ILocalStorageObject<PersistedFeaturesMetaData>> storage)
    : storage_(std::move(storage)), cache_(storage_->Load()) {}

std::shared_ptr<PersistedFeaturesMetaDataCache> PersistedFeaturesMetaDataCache::OverSignedPreference() {
    auto text = std::make_shared<VantrelPrefs::SignedPrefString>(STORAGE_SECTION, STORAGE_KEY);
    return std::make_shared<PersistedFeaturesMetaDataCache>(
        std::make_shared<VantrelPrefs::LocalStorageJSONObject<PersistedFeaturesMetaData>>(text));
}

std::vector<std::string> PersistedFeaturesMetaDataCache::GetAllIds() {
    std::vector<std::string> ids;
    ids.reserve(cache_.FeaturesMetaData.size());
    for (const auto& [id, entry] : cache_.FeaturesMetaData) ids.push_back(id);
    return ids;
}

std::shared_ptr<PersistedFeatureMetaData> PersistedFeaturesMetaDataCache::Get(const std::string& featureInstanceId) {
    auto entry = cache_.FeaturesMetaData.find(featureInstanceId);
    return entry == cache_.FeaturesMetaData.end() ? nullptr : entry->second;
}

// An existing entry is changed in place, so anyone holding the pointer from Get sees the new table
// and version. Setting "a" with version 2 and then with version 3 leaves one entry, at version 3.
void PersistedFeaturesMetaDataCache::Set(const std::string& featureInstanceId, JSON::HashtablePtr metaData, std::int32_t metaDataVersion) {
    std::shared_ptr<PersistedFeatureMetaData>& entry = cache_.FeaturesMetaData[featureInstanceId];
    // The map's operator[] inserts a null pointer for a new id, which is filled here before use.
    if (!entry) entry = std::make_shared<PersistedFeatureMetaData>();
    entry->MetaData = std::move(metaData);
    entry->MetaDataVersion = metaDataVersion;
}

// ---- pruning and refresh -----------------------------------------------------------------------

bool FeatureMetaDataPruning::IsInUse(const std::string& featureInstanceId, const IFeatureManager::InstanceList& activatedFeatures,
                                     const IFeatureManager::FeatureList& cloudAvailableFeatures) {
    // Either list is enough to keep an id: an activated instance that the cloud no longer offers
    // still holds on to its metadata. An instance without feature data does not count.
    return std::any_of(activatedFeatures.begin(), activatedFeatures.end(),
                       [&](const auto& instance) { return instance && instance->FeatureData() && instance->Id() == featureInstanceId; }) ||
           std::any_of(cloudAvailableFeatures.begin(), cloudAvailableFeatures.end(),
                       [&](const auto& data) { return data && data->Id == featureInstanceId; });
}

void FeatureMetaDataPruning::Prune(const IFeatureManager::InstanceList& activatedFeatures,
                                   const IFeatureManager::FeatureList& cloudAvailableFeatures) {
    // Ids are gathered first and removed afterwards, so the scan is finished before the cache
    // changes. With entries a, b and c, a activated and b available, only c is removed.
    std::vector<std::string> unused;
    for (const std::string& id : cache_->GetAllIds())
        if (!IsInUse(id, activatedFeatures, cloudAvailableFeatures)) unused.push_back(id);
    for (const std::string& id : unused) cache_->Remove(id);
}

FeatureMetaDataUpdating::FeatureMetaDataUpdating(std::shared_ptr<IFeatureManager> featureManager, std::shared_ptr<ICloudFeatures> cloudFeatures,
                                                 std::shared_ptr<IPersistedFeaturesMetaDataCache> cache,
                                                 std::shared_ptr<FeatureMetaDataPruning> pruning)
    : featureManager_(featureManager), cloudFeatures_(std::move(cloudFeatures)), cache_(std::move(cache)), pruning_(std::move(pruning)) {
    // The initialiser copies featureManager instead of moving it, because it is dereferenced here;
    // it must not be null.
    listUpdated_ = featureManager->OnFeatureListUpdated().Subscribe([this] { UpdateAll(); });
}

void FeatureMetaDataUpdating::UpdateAll() {
    std::shared_ptr<IFeatureManager> manager = featureManager_.lock();
    std::shared_ptr<ICloudFeatures> cloud = cloudFeatures_.lock();
    // Neither object is kept alive by this class, so an update that arrives after one of them is
    // gone leaves the cache untouched.
    if (!manager || !cloud) return;
    // The same list feeds both the cache and the pruning below, so an entry just stored from it
    // cannot be pruned in the same pass.
    const IFeatureManager::FeatureList available = cloud->GetAllCloudAvailableFeatures();
    for (const auto& data : available)
        if (data) cache_->Set(*data);
    // Unavailable features are stored too, which refreshes the metadata of instances that are
    // still activated. Those that are not activated are dropped again by Prune, which is given
    // only the available list.
    for (const auto& data : cloud->GetAllCloudUnavailableFeatures())
        if (data) cache_->Set(*data);
    // Pruning has to follow both loops, or the unused entries added by the second one would be
    // saved.
    pruning_->Prune(manager->GetAllActivatedFeaturesUnfiltered(), available);
    cache_->Save();
}

// ---- local instances ---------------------------------------------------------------------------

LocalFeatureMetaDataUpdating::LocalFeatureMetaDataUpdating(std::shared_ptr<IFeatureManager> featureManager,
                                                           std::shared_ptr<IPersistedFeaturesMetaDataCache> cache,
                                                           std::shared_ptr<ApplicationLifeCycle::IApplicationLifeCycleEvents> lifeCycleEvents,
                                                           std::shared_ptr<Vantrel::IUserSettings> userSettings,
                                                           std::shared_ptr<IFeatureManagerAnalytics> analytics)
    : featureManager_(std::move(featureManager)), cache_(std::move(cache)), analytics_(std::move(analytics)) {
    // Either event source may be null, and then only the other one triggers the check. Running it
    // twice is harmless, since ids already in the cache are skipped.
    if (lifeCycleEvents) bootCompleted_ = lifeCycleEvents->BootCompleted().Subscribe([this] { EnsureMetaDataExistForAllLocalFeatures(); });
    if (userSettings) settingsSynced_ = userSettings->SettingsSynced().Subscribe([this] { EnsureMetaDataExistForAllLocalFeatures(); });
}

void LocalFeatureMetaDataUpdating::EnsureMetaDataExistForAllLocalFeatures() {
    std::shared_ptr<IFeatureManager> manager = featureManager_.lock();
    if (!manager) return;
    const std::vector<IFeatureManager::HandlerPtr>& handlers = manager->GetAllFeatureHandlers();
    bool added = false;
    for (const auto& instance : manager->GetAllActivatedFeaturesUnfiltered()) {
        if (!instance || !instance->FeatureData()) continue;
        const FeatureData& data = *instance->FeatureData();
        // An existing entry is never overwritten here, so it keeps its stored version even if the
        // handler now reports a higher one.
        if (!LocalFeature::IsLocalFeature(data.Id) || cache_->Exists(data.Id)) continue;
        auto handler = std::find_if(handlers.begin(), handlers.end(), [&data](const auto& h) { return h && h->FeatureType() == data.Type; });
        if (handler == handlers.end()) {
            // Failing here would fail every start; the instance stays without metadata and unready.
            if (analytics_) {
                Analytics::ClientErrorEvent error(MissingHandlerError, Fibers::StackTrace::Capture().ToString(), std::nullopt,
                                                  "No feature handler for the local feature type " + data.Type + " (" + data.Id + ")");
                analytics_->LogClientErrorEvent(error);
            }
            // Only this instance is passed over; the remaining ones are still handled.
            continue;
        }
        // The table is rebuilt from the id alone, while the version comes from the handler of the
        // instance's type.
        cache_->Set(data.Id, LocalFeature(data.Id).MetaData, (*handler)->MetaDataVersion());
        added = true;
    }
    // A pass that adds nothing writes nothing to storage.
    if (added) cache_->Save();
}

}  // namespace VantrelModules::FeatureManager

namespace {

namespace JSON = VantrelModules::JSON;
using VantrelModules::FeatureManager::PersistedFeatureMetaData;
using VantrelModules::FeatureManager::PersistedFeaturesMetaData;

}  // namespace

// The text has the form {"featuresMetaData":{"<id>":{"metaData":{},"metaDataVersion":3}}}. Decode
// reads the same three key names, so renaming one here means changing it there, and text already
// stored would no longer be understood.
std::string VantrelModules::VantrelPrefs::JsonObjectCodec<PersistedFeaturesMetaData>::Encode(const PersistedFeaturesMetaData& data) {
    auto entries = JSON::Hashtable::Make();
    for (const auto& [id, entry] : data.FeaturesMetaData) {
        if (!entry) continue;
        auto item = JSON::Hashtable::Make();
        // A null table is left out, but the entry itself is still written with its version.
        if (entry->MetaData) item->set("metaData", entry->MetaData);
        item->set("metaDataVersion", entry->MetaDataVersion);
        entries->set(id, item);
    }
    return JSON::MiniJSON::jsonEncode(JSON::JsonValue(JSON::Hashtable::Make({{"featuresMetaData", entries}})));
}

// Returns nullopt when the text as a whole is unusable: empty, not parsed by the strict decoder,
// or not a table at the top level. Smaller gaps do not fail the load.
std::optional<PersistedFeaturesMetaData> VantrelModules::VantrelPrefs::JsonObjectCodec<PersistedFeaturesMetaData>::Decode(
    const std::string& text) {
    if (text.empty()) return std::nullopt;
    std::optional<JSON::JsonValue> parsed = JSON::MiniJSON::jsonDecodeStrict(text);
    const JSON::HashtablePtr table = parsed ? parsed->tryHashtable() : nullptr;
    if (!table) return std::nullopt;
    PersistedFeaturesMetaData data;
    const JSON::HashtablePtr entries = table->getHashtable("featuresMetaData");
    // A valid top-level table without entries counts as an empty cache, not as a failure.
    if (!entries) return data;
    for (const auto& [id, value] : *entries) {
        const JSON::HashtablePtr item = value.tryHashtable();
        // One malformed item costs only its own entry; the others still load.
        if (!item) continue;
        auto entry = std::make_shared<PersistedFeatureMetaData>();
        entry->MetaData = item->getHashtable("metaData");
        entry->MetaDataVersion = item->getInt("metaDataVersion");
        data.FeaturesMetaData[id] = std::move(entry);
    }
    return data;
}
