// The feature manager's side of a new schedule: taking in the server lists, refreshing running
// instances and assets, its own on-demand refresh, and the sync-point step.
#include <algorithm>

#include "services/liveops/features/handlers/OptionalHandlerInterfaces.h"
#include "services/liveops/features/manager/FeatureInstanceDataUpdater.h"
#include "services/liveops/features/manager/FeatureManager.h"

namespace VantrelModules::FeatureManager {

// The constructor sets this as its last step and throws when it is already set; the destructor
// clears it. So there is one manager at a time.
FeatureManager* FeatureManager::instance_ = nullptr;

namespace {

bool HasId(const IFeatureManager::FeatureList& list, const std::string& id) {
    return std::any_of(list.begin(), list.end(), [&id](const auto& data) { return data && data->Id == id; });
}

bool IsMarkedLocal(const JSON::HashtablePtr& metaData) {
    if (!metaData) return false;
    const JSON::JsonValue* value = metaData->find("isLocal");
    // Only a JSON boolean true counts: the text "true" or the number 1 under isLocal reads as not
    // local.
    return value && value->isBool() && value->asBool();
}

void SortByStart(IFeatureManager::FeatureList& list) {
    // Null entries, which no answer should hold, go last instead of faulting the comparison.
    std::stable_sort(list.begin(), list.end(), [](const auto& a, const auto& b) {
        // Two nulls give false both ways and so compare equal, which the sort's strict ordering
        // needs. Offers with the same start keep the server's order.
        if (!a || !b) return a != nullptr && b == nullptr;
        return a->StartUnixTime < b->StartUnixTime;
    });
}

}  // namespace

void FeatureManager::OnReceiveFeaturesFromServer(const SynchronizationDataPtr& synchronizationData) {
    // A failed refresh leaves the previous lists and the running instances as they were.
    if (!synchronizationData || synchronizationData->cloudError) return;
    SynchronizationData& data = *synchronizationData;
    // A list missing from the answer empties the stored one; the old entries are not kept.
    ReplaceServerLists(data.cloudUpcomingFeatures.value_or(FeatureList{}), data.cloudAvailableFeatures.value_or(FeatureList{}),
                       data.cloudUnavailableFeatures.value_or(FeatureList{}), data.cloudUnsupportedFeatures.value_or(FeatureList{}));
    // Counts through GetAvailableFeatures, so the new lists must already be in place. It runs
    // before the log loop, so a removed offer is not logged as received.
    RemoveAmbiguousOffers();
    for (FeatureList* list : {&cloudAvailableFeatures_, &cloudUnavailableFeatures_, &cloudUpcomingFeatures_, &cloudUnsupportedFeatures_})
        SortByStart(*list);
    for (const FeatureDataPtr& feature : cloudAvailableFeatures_)
        if (feature) featureManagerAnalytics_->LogFeatureReceivedEvent(*feature);
    RefreshRunningInstances(data.reportedRunningFeatureInstances);
    UpdateFeatureAssets();
}

void FeatureManager::RemoveAmbiguousOffers() {
    for (const HandlerPtr& handler : handlers_.GetAllFeatureHandlers()) {
        if (handler->AllowMultipleFeatureInstances()) continue;
        // The count covers offers that could start now, but the erase takes every available-list
        // entry of the type. With A and B startable and C past its window, the count is 2 and all
        // three go; with only A and C listed, it is 1 and both stay.
        if (GetAvailableFeatures(*handler).size() <= 1) continue;
        const std::string type = handler->FeatureType();
        std::erase_if(cloudAvailableFeatures_, [&type](const FeatureDataPtr& data) { return data && data->Type == type; });
    }
}

// The instance's metadata, or the cache's entry, which stored instances take theirs from.
bool FeatureManager::IsLocalInstance(const FeatureData& data) {
    if (IsMarkedLocal(data.MetaData)) return true;
    std::shared_ptr<PersistedFeatureMetaData> entry = persistedFeaturesMetaDataCache_->Get(data.Id);
    return entry && IsMarkedLocal(entry->MetaData);
}

void FeatureManager::RefreshRunningInstances(const std::vector<std::string>& reportedRunning) {
    FeatureList combined;
    combined.reserve(cloudAvailableFeatures_.size() + cloudUnavailableFeatures_.size() + cloudUpcomingFeatures_.size() +
                     cloudUnsupportedFeatures_.size());
    for (const FeatureList* list : {&cloudAvailableFeatures_, &cloudUnavailableFeatures_, &cloudUpcomingFeatures_, &cloudUnsupportedFeatures_})
        combined.insert(combined.end(), list->begin(), list->end());

    // A copy: a handler told about a withdrawal may register another.
    const std::vector<HandlerPtr> handlers = handlers_.GetAllFeatureHandlers();
    for (const HandlerPtr& handler : handlers) {
        // From the last to the first, the list fetched again each time: the handler may end the
        // instance it is told about.
        for (std::size_t i = StoredInstances(*handler) ? StoredInstances(*handler)->size() : 0; i-- > 0;) {
            // The handler may end more than the instance it was told about. With three instances
            // the index runs 2, 1, 0; if the handler ends 2 and 1 when told about 2, the size is
            // 1, index 1 is skipped and 0 is still visited.
            std::vector<InstancePtr>* stored = StoredInstances(*handler);
            if (!stored || i >= stored->size()) continue;
            // This pointer of its own keeps the instance, and the data read through it below,
            // alive after the handler erases it from the stored list.
            const InstancePtr instance = (*stored)[i];
            if (!instance || !instance->FeatureData()) continue;
            const FeatureData& current = *instance->FeatureData();
            auto listed = std::find_if(combined.begin(), combined.end(), [&current](const FeatureDataPtr& data) {
                return data && data->Id == current.Id && data->Type == current.Type;
            });
            // Being in any of the four lists is enough. An unlisted instance reaches its handler
            // only when its id was in the report collected before the request, so one activated
            // while the request ran is left alone, as is a local one.
            if (listed != combined.end()) {
                FeatureInstanceDataUpdater::Update(*instance->FeatureInstanceActivationData, **listed);
                // The update may have moved the end, and the notification moments are counted back
                // from it.
                ScheduleNotifications(*handler, instance);
            } else if (std::find(reportedRunning.begin(), reportedRunning.end(), current.Id) != reportedRunning.end() &&
                       !IsLocalInstance(current)) {
                handler->FeatureRemovedFromDashboard(instance);
                featureManagerAnalytics_->LogFeatureRemovedFromDashboardEvent(*instance->FeatureData());
            }
        }
    }
    featureManagerAnalytics_->LogFeatureDisappearedEvent(combined);
    // The updates above changed the stored instances in place, so one save after the loop covers
    // them all, and the listeners run after it.
    userSettings_->SaveLocalSettings();
    listUpdated_.Invoke();
}

// One call deals with one kind of asset, so a handler with both interfaces needs two calls, one
// for each value of urlFiles.
void FeatureManager::TellHiddenInstances(bool urlFiles) {
    for (const HandlerPtr& handler : handlers_.GetAllFeatureHandlers()) {
        auto* bundleHandler = urlFiles ? nullptr : dynamic_cast<IFeatureAssetBundleHandler*>(handler.get());
        auto* urlHandler = urlFiles ? dynamic_cast<IFeatureUrlFileHandler*>(handler.get()) : nullptr;
        if (!bundleHandler && !urlHandler) continue;
        const std::vector<InstancePtr>* stored = StoredInstances(*handler);
        if (!stored) continue;
        // A copy: the handler may end the instance it is told about.
        const std::vector<InstancePtr> snapshot = *stored;
        for (const InstancePtr& instance : snapshot) {
            if (!instance || !instance->FeatureData() || !persistedFeaturesMetaDataCache_->Exists(instance->Id())) continue;
            if (bundleHandler && !assetBundles_->AreAssetBundlesForFeatureDownloaded(instance->FeatureData(), *handler))
                bundleHandler->FeatureInstanceWasHidden(instance);
            if (urlHandler && !urlFilesCaching_->AreUrlFilesForFeatureInstanceCached(instance->FeatureData(), *handler))
                urlHandler->FeatureInstanceWasHidden(instance);
        }
    }
}

// Also runs whenever the bundle service raises AvailableAssetBundlesUpdated, which the constructor
// subscribes to.
void FeatureManager::UpdateAssetBundles() {
    assetBundles_->DownloadAssetBundlesForFeatures(cloudAvailableFeatures_, handlers_.GetAllFeatureHandlers());
    TellHiddenInstances(false);
}

void FeatureManager::UpdateFeatureAssets() {
    UpdateAssetBundles();
    const std::vector<HandlerPtr> handlers = handlers_.GetAllFeatureHandlers();
    for (const HandlerPtr& handler : handlers) {
        const std::string type = handler->FeatureType();
        FeatureList current;
        for (const FeatureDataPtr& data : cloudAvailableFeatures_)
            if (data && data->Type == type) current.push_back(data);
        // A ready instance may have left the available list while it still runs; without this its
        // files would be deleted as unused.
        for (const InstancePtr& instance : GetActivatedFeatures(*handler)) {
            const FeatureDataPtr& data = instance->FeatureData();
            if (data && !HasId(current, data->Id)) current.push_back(data);
        }
        urlFilesCaching_->DeleteUnusedUrlFiles(current, *handler);
    }
    urlFilesCaching_->CacheUrlFilesForFeatures(cloudAvailableFeatures_, handlers);
    TellHiddenInstances(true);
}

void FeatureManager::FadedToBlack() {
    const std::vector<HandlerPtr> handlers = handlers_.GetAllFeatureHandlers();
    // Handlers come first because their contract promises the call before the clock is synced.
    for (const HandlerPtr& handler : handlers) handler->FadeToBlack();
    stabilizedTime_->SyncTime(clock_);
    for (const HandlerPtr& handler : handlers) {
        const HandlerTraits& traits = TraitsOfRegistered(*handler);
        for (const FeatureDataPtr& feature : GetFeatures(*handler)) {
            featureAvailabilityModel_->UpdateFeatureAvailabilityAndLogAnalyticsEvent(
                *feature, GetAvailabilityForFeature(feature) == AvailabilityState::Available, HasAssets(*handler, traits, feature),
                feature->MetaVersion <= handler->MetaDataVersion());
        }
    }
    for (const std::string& id : GetDeactivatedFeatureIds()) featureAvailabilityModel_->EnsureFeatureIsRemoved(id);
}

void FeatureManager::ApplicationWillEnterForeground() {
    ClearDeserializedMetaData();
    urlFilesCaching_->ForgetKnownCachedFiles();
    stabilizedTime_->SyncTime(clock_);
}

void FeatureManager::UpdateFeatureLists(std::function<void(const std::optional<std::string>&)> callback) {
    // A call during a running refresh is dropped, and its callback is not called.
    if (isUpdatingFeatureLists_) return;
    featureUpdateFiber_.Start(RefreshFeatureLists(std::move(callback)));
}

Fibers::Coroutine FeatureManager::RefreshFeatureLists(std::function<void(const std::optional<std::string>&)> callback) {
    if (isUpdatingFeatureLists_) co_return;
    isUpdatingFeatureLists_ = true;
    auto record = std::make_shared<SynchronizationData>();
    // Unfiltered, so an instance that lacks assets or metadata is reported as running too.
    // RefreshRunningInstances tells a handler of a withdrawal only for ids in this report.
    for (const InstancePtr& instance : GetAllActivatedFeaturesUnfiltered()) record->reportedRunningFeatureInstances.push_back(instance->Id());
    Fibers::Coroutine refresh = featuresCloud_->RefreshFeatures(*this, record, [this, callback](const SynchronizationDataPtr& data) {
        if (data->cloudError) {
            if (callback) callback(data->cloudError);
            return;
        }
        // The lists are taken in before the callback, so the caller already sees the new ones;
        // nullopt tells it of success.
        OnReceiveFeaturesFromServer(data);
        if (callback) callback(std::nullopt);
    });
    co_yield std::move(refresh);
    isUpdatingFeatureLists_ = false;
}

Fibers::Coroutine FeatureManager::WaitForFeatureListUpdate() {
    while (IsUpdatingFeatureList()) co_yield nullptr;
}

}  // namespace VantrelModules::FeatureManager
