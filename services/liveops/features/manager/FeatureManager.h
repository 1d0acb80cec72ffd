// The feature manager: which scheduled instances are upcoming, available or unavailable, the
// lookups feature modules make, the activation and ending of instances (local ones included),
// the ids of ended instances and the expiry notifications of running ones.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "runtime/config/timers/TimeTracker.h"
#include "services/liveops/features/assets/FeatureAssetBundles.h"
#include "services/liveops/features/assets/FeatureUrlFileCaching.h"
#include "services/liveops/features/clock/FeatureClock.h"
#include "services/liveops/features/clock/FeatureTimeQueries.h"
#include "services/liveops/features/clock/StabilizedTime.h"
#include "services/liveops/features/data/FeatureManagerPersistableState.h"
#include "services/liveops/features/handlers/FeatureHandlers.h"
#include "services/liveops/features/handlers/IFeatureHandlerHost.h"
#include "services/liveops/features/manager/FeatureManagerPorts.h"
#include "services/liveops/features/manager/IFeatureManager.h"
#include "services/liveops/features/sync/SynchronizationData.h"
#include "core/fibers/Fiber.h"
#include "services/sync/settings/IUserSettings.h"
#include "services/sync/settings/UserSettingsGetter.h"

namespace VantrelModules::FeatureManager {

class FeatureManager final : public IFeatureManager,
                             public IUnfilteredFeatures,
                             public ICloudFeatures,
                             public IFeaturesObserver,
                             public IFeatureHandlerHost,
                             public IFeatureLookup {
public:
    enum class AvailabilityState : std::int32_t { Upcoming = 0, Available = 1, Unavailable = 2 };
    enum class ActivationState : std::int32_t { None = 0, Activated = 1, Deactivated = 2 };

    using StateGetter = Vantrel::IUserSettingsGetter<FeatureManagerPersistableState>;

    static constexpr const char* MultiInstanceMessage =
        "Trying to get persisted state for a multi-instance feature through the single instance method. Please use a different override!";
    static constexpr const char* SeveralInstancesMessage =
        "More than one instance detected in a single-instance feature! This should never happen!";
    static constexpr const char* CalledInBootError = "GetFeaturesCalledInBoot";
    // An end without a date that still runs a fixed time for each player ends for good.
    static constexpr std::int64_t PermanentEnd = 2147483647;

    static constexpr const char* InstanceExistsMessage = "FeatureManager Instance already exists!";

    // Every service is required (std::invalid_argument naming it). The stabilized time is the
    // run's one; a new one is made when none is given. Syncs the stabilized time and becomes
    // Instance(); std::logic_error (InstanceExistsMessage) while another manager lives.
    FeatureManager(std::shared_ptr<TimeTracking::ITimeTracker> timeTracker, std::shared_ptr<StateGetter> userSettingsGetter,
                   std::shared_ptr<Vantrel::IUserSettings> userSettings, std::shared_ptr<IFeatureAssetBundles> featureAssetBundles,
                   std::shared_ptr<IFeatureUrlFileCaching> featureUrlFileCaching,
                   std::shared_ptr<IFeatureAvailabilityModel> featureAvailability, std::shared_ptr<IFeaturesCloud> featuresCloud,
                   std::shared_ptr<IFeatureManagerAnalytics> featureManagerAnalytics,
                   std::shared_ptr<IScheduler> localNotificationsScheduler,
                   std::shared_ptr<IPersistedFeaturesMetaDataCache> persistedFeaturesMetaDataCache,
                   std::shared_ptr<StabilizedTime> stabilizedTime = nullptr);
    FeatureManager(const FeatureManager&) = delete;
    FeatureManager& operator=(const FeatureManager&) = delete;
    // Gives up Instance(), so that a later run (a test, a restart in one process) can make its own.
    ~FeatureManager() override;

    // The single manager; null before the first and after it is gone.
    static FeatureManager* Instance() { return instance_; }

    // ---- list updates and sync points ----
    // Takes in a new set of server lists: replaces, drops ambiguous offers of single-instance
    // types, orders by start, refreshes running instances and brings the assets up to date.
    // Absent lists read as empty.
    void OnReceiveFeaturesFromServer(const SynchronizationDataPtr& synchronizationData) override;
    // Starts the manager's own refresh unless one runs; `callback` gets the error text of a failed
    // request, or none after an accepted update.
    void UpdateFeatureLists(std::function<void(const std::optional<std::string>&)> callback = {});
    bool IsUpdatingFeatureList() const { return isUpdatingFeatureLists_; }
    // Ends in the first frame in which no own refresh runs.
    [[nodiscard]] Fibers::Coroutine WaitForFeatureListUpdate();
    // The sync-point step: every handler's FadeToBlack in registration order, the clock's sync,
    // then the availability model.
    void FadedToBlack();
    // The app came back: metadata objects are made anew, the URL files' remembered answers are
    // asked afresh, and the stabilized time re-synced.
    void ApplicationWillEnterForeground();

    // ---- events and clocks ----
    engine::EventView<> OnFeatureListUpdated() override { return listUpdated_; }
    engine::EventView<InstancePtr> OnFeatureActivated() override { return activated_; }
    engine::EventView<InstancePtr> OnFeatureDeactivated() override { return deactivated_; }
    std::int32_t ServerTime() override { return clock_.ServerTime(); }
    void ServerTimeUpdated(std::int32_t serverTime) { clock_.ServerTimeUpdated(serverTime); }
    FeatureClock& Clock() { return clock_; }
    StabilizedTime& Stabilized() { return *stabilizedTime_; }
    FeatureTimeQueries& TimeQueries() { return timeQueries_; }

    // ---- the server's lists ----
    // Puts the four lists of a list update in place (the lists themselves, not copies).
    void ReplaceServerLists(FeatureList upcoming, FeatureList available, FeatureList unavailable, FeatureList unsupported);
    const FeatureList& CloudAvailableFeatures() const { return cloudAvailableFeatures_; }

    // ---- availability ----
    // Upcoming before the start second; Available after it while the activation window is open
    // and the feature is listed, has not ended, has cached metadata, present assets and a
    // metadata version the handler of its type understands. std::invalid_argument ("featureData")
    // for null; FeatureHandlerNotFound when no handler has the feature's type.
    AvailabilityState GetAvailabilityForFeature(const FeatureDataPtr& featureData);
    // For the handler's feature (GetFeature); Unavailable when there is none.
    AvailabilityState GetAvailabilityForFeature(IFeatureTypeHandler& featureTypeHandler);
    bool IsFeatureDeactivated(const std::string& id);
    bool IsFeatureDeactivated(const FeatureData& featureData) { return IsFeatureDeactivated(featureData.Id); }

    // ---- scheduled features ----
    FeatureList GetAvailableFeatures(IFeatureTypeHandler& featureTypeHandler) override;
    FeatureDataPtr GetAvailableFeature(IFeatureTypeHandler& featureTypeHandler) override;
    FeatureDataPtr GetFeature(IFeatureTypeHandler& featureTypeHandler) override;
    FeatureDataPtr GetFeature(IFeatureTypeHandler& featureTypeHandler, const std::string& id) override;
    // Every listed feature of the type that has not ended, in list order.
    FeatureList GetFeatures(IFeatureTypeHandler& featureTypeHandler);
    FeatureList GetAvailableFeaturesForHandler(IFeatureTypeHandler& handler) override { return GetFeatures(handler); }
    FeatureList GetAllCloudAvailableFeatures() override;
    FeatureList GetAllCloudUnavailableFeatures() override;
    FeatureList GetAllCloudUpcomingFeatures() override;
    // The listed features whose ids ended: available, then unavailable, then upcoming.
    FeatureList GetDeactivatedFeatures();
    std::vector<std::string> GetDeactivatedFeatureIds() override;

    // ---- running instances ----
    InstanceList GetActivatedFeatures(IFeatureTypeHandler& featureTypeHandler) override;
    InstancePtr GetActivatedFeature(IFeatureTypeHandler& featureTypeHandler) override;
    InstancePtr GetActivatedFeature(IFeatureTypeHandler& featureTypeHandler, const std::string& id) override;
    bool HasActiveFeature(IFeatureTypeHandler& featureTypeHandler) override;
    // A stored instance, ready or not (single-instance types only).
    bool IsFeatureActivated(IFeatureTypeHandler& featureTypeHandler);
    // The stored list itself; null when the type has no record.
    std::vector<InstancePtr>* GetFeatureInstanceDatas(IFeatureTypeHandler& featureTypeHandler);
    std::vector<InstancePtr>* GetActiveFeaturesForHandler(IFeatureTypeHandler& handler) override { return GetFeatureInstanceDatas(handler); }
    // The stored instance activated from a feature with that id.
    InstancePtr GetFeatureInstanceData(IFeatureTypeHandler& featureTypeHandler, const FeatureData& featureData);
    std::shared_ptr<FeatureInstanceActivationData> GetFeatureInstanceActivationData(IFeatureTypeHandler& featureTypeHandler,
                                                                                    const FeatureData& featureData);
    InstanceList GetAllActivatedFeatures() override;
    InstanceList GetAllActivatedFeaturesUnfiltered() override;
    // The ids, or the types (once per instance), of GetAllActivatedFeatures joined by ",".
    std::string GetCommaSeperatedListOfActiveFeaturesIds();
    std::string GetCommaSeperatedListOfActiveFeatureTypes();
    // Both lists from one pass over the running instances, for a caller that wants both (the
    // analytics decorator on every basic event).
    struct ActiveFeatureLists {
        std::string ids;
        std::string types;
    };
    ActiveFeatureLists GetCommaSeperatedListsOfActiveFeatures();
    // The distinct types of ready instances whose handler class is a main-map feature.
    std::vector<std::string> GetAllMainMapActiveFeatureTypes();

    // ---- handlers ----
    const std::vector<HandlerPtr>& GetAllFeatureHandlers() override { return handlers_.GetAllFeatureHandlers(); }
    void RegisterFeatureHandlers(const std::vector<HandlerPtr>& featureTypeHandlers) override {
        handlers_.RegisterFeatureHandlers(featureTypeHandlers);
    }
    void RegisterFeatureHandler(const HandlerPtr& featureTypeHandler) override { handlers_.RegisterFeatureHandler(featureTypeHandler); }
    FeatureHandlers& Handlers() { return handlers_; }
    template <class T>
    std::shared_ptr<T> GetFeatureHandler() const {
        return handlers_.GetFeatureHandler<T>();
    }
    // The registered handler whose stored instances hold one with the instance's id.
    HandlerPtr GetFeatureHandler(const ActivatedFeatureInstanceData& instance) { return handlers_.GetFeatureHandler(instance); }

    // ---- type data, metadata and custom data ----
    // The type's record, after its stored instances took the metadata the cache holds now.
    std::shared_ptr<FeatureTypeData> GetFeatureTypeData(IFeatureTypeHandler& featureTypeHandler);
    std::shared_ptr<FeatureTypeCustomData> GetFeatureTypeCustomData(IFeatureTypeHandler& featureTypeHandler) override;
    template <class T>
    std::shared_ptr<T> GetFeatureTypeCustomData(IFeatureTypeHandler& featureTypeHandler) {
        return std::dynamic_pointer_cast<T>(GetFeatureTypeCustomData(featureTypeHandler));
    }
    template <class T, class U, class V>
    std::shared_ptr<V> GetFeatureTypeCustomData(FeatureTypeHandler<T, U, V>& featureTypeHandler) {
        std::shared_ptr<FeatureTypeData> record = GetFeatureTypeData(featureTypeHandler);
        return record ? record->GetFeatureTypeCustomData(featureTypeHandler) : nullptr;
    }
    template <class T, class U, class V>
    std::shared_ptr<T> GetFeatureInstanceCustomData(FeatureTypeHandler<T, U, V>& featureTypeHandler, const FeatureData& featureData) {
        InstancePtr instance = GetFeatureInstanceData(featureTypeHandler, featureData);
        return instance ? instance->GetCustomInstanceData(featureTypeHandler) : nullptr;
    }
    template <class T, class U, class V>
    std::shared_ptr<U> GetFeatureInstanceMetaData(FeatureTypeHandler<T, U, V>&, const FeatureDataPtr& featureData) {
        return IFeatureManager::GetFeatureInstanceMetaData<U>(featureData);
    }
    using IFeatureManager::GetFeatureInstanceMetaData;
    std::shared_ptr<FeatureMetaData> GetFeatureInstanceMetaDataObject(const FeatureDataPtr& featureData,
                                                                      const core::reflection::TypeInfo* metaDataType) override;
    // Metadata objects are made anew from here on (the app returned to the foreground).
    void ClearDeserializedMetaData() { deserializedMetaData_.clear(); }
    std::shared_ptr<engine::Texture2D> LoadTextureFromCache(IFeatureTypeHandler& handler, const std::string& url) override;
    Content::DownloadResult LoadAssetBundleFromCache(const std::string& assetBundleName) override;

    // ---- activation ----
    ActivationState GetActivationState(IFeatureTypeHandler& featureTypeHandler, const FeatureData& featureData);
    bool CanActivateFeature(IFeatureTypeHandler& featureTypeHandler) override;
    bool CanActivateFeature(IFeatureTypeHandler& featureTypeHandler, const FeatureDataPtr& featureData) override;
    bool CanActivateLocalFeature(IFeatureTypeHandler& featureTypeHandler) override;
    // Stores a new instance with fresh custom data, saves, schedules its expiry notifications,
    // logs and raises OnFeatureActivated. Null for no data, another type, or a feature running or
    // ended before; availability is the caller's to ask. std::invalid_argument
    // ("featureInstanceCustomData") when the handler makes no custom data.
    InstancePtr ActivateFeature(IFeatureTypeHandler& featureTypeHandler, const FeatureDataPtr& featureData) override;
    InstancePtr ActivateFeature(IFeatureTypeHandler& featureTypeHandler) override;
    // The id is "local-" and the server time; when that id is taken (stored, cached or ended) it
    // gets "-2", "-3", … so that two local instances of one second stay apart.
    InstancePtr ActivateLocalFeature(IFeatureTypeHandler& featureTypeHandler, std::int32_t duration) override;
    bool ShouldDeactivateFeature(IFeatureTypeHandler& featureTypeHandler) override;
    bool ShouldDeactivateFeature(IFeatureTypeHandler& featureTypeHandler, const InstancePtr& state) override;
    // Remembers the id, removes the instance, saves, cancels its notifications, raises
    // OnFeatureDeactivated and logs. std::invalid_argument for null.
    void DeactivateFeature(IFeatureTypeHandler& featureTypeHandler, const InstancePtr& activatedInstanceData) override;
    // Without a running instance only the report "EndingNullFeatureInstance" is made.
    void DeactivateFeature(IFeatureTypeHandler& featureTypeHandler) override;
    // Schedules the instance's expiry notifications again for its time left now.
    void ScheduleNotifications(IFeatureTypeHandler& featureTypeHandler, const InstancePtr& instance);
    // Brings the metadata of the type's stored instances up to the handler's version, one version
    // a step; an instance whose upgrade throws or gives nothing is ended.
    void UpgradeOutdatedMetaData(IFeatureTypeHandler& featureTypeHandler);

    // ---- checks ----
    // std::logic_error for a multi-instance handler, or for a type holding two or more instances.
    void VerifySingleInstanceFeature(IFeatureTypeHandler& featureTypeHandler) override;
    // Registered; otherwise a "GetFeaturesCalledInBoot" client error is logged.
    bool IsFeatureTypeReadyToUse(IFeatureTypeHandler& featureTypeHandler);
    // Cached metadata, present assets and a metadata version the handler understands.
    bool IsReady(IFeatureTypeHandler& featureTypeHandler, const ActivatedFeatureInstanceData& instance);

    // ---- time queries of the interface ----
    std::int32_t GetStabilizedTimeLeftToFeatureDurationEnd(const ActivatedFeatureInstanceData& state) override {
        return timeQueries_.GetStabilizedTimeLeftToFeatureDurationEnd(state);
    }
    std::int32_t GetStabilizedTimeLeftToFeatureDurationEnd(IFeatureTypeHandler& featureTypeHandler) override {
        return timeQueries_.GetStabilizedTimeLeftToFeatureDurationEnd(featureTypeHandler);
    }
    std::int32_t GetTimeLeftToFeatureStart(const FeatureData& featureData) override {
        return timeQueries_.GetTimeLeftToFeatureStart(featureData);
    }
    std::int32_t GetStabilizedTimeLeftToFeatureActivationWindowClose(const FeatureData& featureData) override {
        return timeQueries_.GetStabilizedTimeLeftToFeatureActivationWindowClose(featureData);
    }

    // The settings object "fmps"; std::logic_error when the store has none.
    std::shared_ptr<FeatureManagerPersistableState> State();
    // "fmps" merges after `type` from now on: for a feature whose instance merge reads that state.
    // std::invalid_argument when `type` is no settings class.
    void AddMergeDependency(const Vantrel::SettingsClassId& type) {
        userSettings_->AddMergeDependency(Vantrel::SettingsClassId::Of<FeatureManagerPersistableState>(), type);
    }

private:
    class RegistrationSteps;

    // The stored list of the handler's type; null without a record.
    std::vector<InstancePtr>* StoredInstances(IFeatureTypeHandler& featureTypeHandler);
    bool StoresInstance(IFeatureTypeHandler& featureTypeHandler, const std::string& id);
    // What readiness asks of a handler at every call, found once: its type and which asset
    // interfaces it has.
    struct HandlerTraits {
        std::string type;
        bool namesBundles = false;
        bool namesUrlFiles = false;
    };
    static HandlerTraits TraitsOf(IFeatureTypeHandler& featureTypeHandler);
    // Kept for registered handlers only: the manager holds them for the run, so their addresses stay theirs.
    const HandlerTraits& TraitsOfRegistered(IFeatureTypeHandler& featureTypeHandler);
    bool HasAssets(IFeatureTypeHandler& featureTypeHandler, const HandlerTraits& traits, const FeatureDataPtr& featureData);
    // The handler's ready instances in `state`, with their metadata refreshed from the cache, after `ready`.
    void AppendReadyInstances(const FeatureManagerPersistableState& state, IFeatureTypeHandler& featureTypeHandler, const HandlerTraits& traits,
                              InstanceList& ready);
    // Steps 1 to 5 of an ending (the log is the caller's).
    void EndInstance(IFeatureTypeHandler& featureTypeHandler, const InstancePtr& instance);
    void RememberEnded(const FeatureData& featureData);
    void CancelNotifications(IFeatureTypeHandler& featureTypeHandler, const InstancePtr& instance);
    std::string UnusedLocalId(const std::string& id);
    void ReportNotReady(IFeatureTypeHandler& featureTypeHandler);
    void RemoveAmbiguousOffers();
    bool IsLocalInstance(const FeatureData& data);
    void RefreshRunningInstances(const std::vector<std::string>& reportedRunning);
    void UpdateFeatureAssets();
    // Asset steps 1 and 2: queue the available bundles, and tell handlers of instances whose bundles are missing.
    void UpdateAssetBundles();
    // Tells each handler with bundles (or URL files) about its cached instances whose assets are missing.
    void TellHiddenInstances(bool urlFiles);
    Fibers::Coroutine RefreshFeatureLists(std::function<void(const std::optional<std::string>&)> callback);

    static FeatureManager* instance_;
    Fibers::Fiber featureUpdateFiber_;
    bool isUpdatingFeatureLists_ = false;
    engine::Subscription bundlesUpdatedSubscription_;

    std::shared_ptr<TimeTracking::ITimeTracker> timeTracker_;
    std::shared_ptr<StateGetter> userSettingsGetter_;
    std::shared_ptr<Vantrel::IUserSettings> userSettings_;
    std::shared_ptr<IFeatureAssetBundles> assetBundles_;
    std::shared_ptr<IFeatureUrlFileCaching> urlFilesCaching_;
    std::shared_ptr<IFeatureAvailabilityModel> featureAvailabilityModel_;
    std::shared_ptr<IFeaturesCloud> featuresCloud_;
    std::shared_ptr<IFeatureManagerAnalytics> featureManagerAnalytics_;
    std::shared_ptr<IScheduler> localNotificationsScheduler_;
    std::shared_ptr<IPersistedFeaturesMetaDataCache> persistedFeaturesMetaDataCache_;
    std::shared_ptr<StabilizedTime> stabilizedTime_;
    FeatureClock clock_;
    FeatureTimeQueries timeQueries_;
    FeatureHandlers handlers_;

    engine::Event<> listUpdated_;
    engine::Event<InstancePtr> activated_;
    engine::Event<InstancePtr> deactivated_;

    FeatureList cloudUpcomingFeatures_;
    FeatureList cloudAvailableFeatures_;
    FeatureList cloudUnavailableFeatures_;
    FeatureList cloudUnsupportedFeatures_;

    // By the identity of the metadata table; the table is held so that its address is not reused.
    struct DeserializedMetaData {
        JSON::HashtablePtr table;
        std::shared_ptr<FeatureMetaData> object;
    };
    std::map<const JSON::Hashtable*, DeserializedMetaData> deserializedMetaData_;
    std::unordered_map<const IFeatureTypeHandler*, HandlerTraits> registeredTraits_;
};

}  // namespace VantrelModules::FeatureManager
