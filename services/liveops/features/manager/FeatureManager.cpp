/*
 * Decides which scheduled features can start, and takes their instances from activation to end.
 * Offers come from the server lists held as members, while running instances and ended ids live in
 * the persistable state, fetched through State() at use. Most queries take a handler and filter by
 * its type; a stored instance counts as ready only with cached metadata of an understood version
 * and its assets. ActivateFeature and EndInstance change the stored state, save it, and then deal
 * with notifications and raise their event. Metadata of stored instances is rewritten from the
 * persisted cache on reads, so changes to it must go into that cache.
 */
#include "services/liveops/features/manager/FeatureManager.h"

#include <algorithm>
#include <stdexcept>
#include <unordered_set>

#include "core/fibers/StackTrace.h"
#include "runtime/util/time/DateTimeExtensions.h"
#include "runtime/util/time/TimeSpan.h"
#include "services/liveops/features/clock/FeatureTimeArithmetic.h"
#include "services/liveops/features/handlers/FeatureHandlerAttributes.h"
#include "services/liveops/features/handlers/FeatureHandlerInvokers.h"
#include "services/liveops/features/handlers/OptionalHandlerInterfaces.h"
#include "services/liveops/features/manager/LocalFeature.h"

namespace VantrelModules::FeatureManager {

namespace {

// Runs inside the constructor's initializer list, so a missing service throws with its parameter
// name before any later member is built.
template <class T>
std::shared_ptr<T> Required(std::shared_ptr<T> service, const char* name) {
    if (!service) throw std::invalid_argument(name);
    return service;
}

bool HasId(const IFeatureManager::FeatureList& list, const std::string& id) {
    return std::any_of(list.begin(), list.end(), [&id](const auto& data) { return data && data->Id == id; });
}

bool Contains(const std::vector<std::string>& ids, const std::string& id) { return std::find(ids.begin(), ids.end(), id) != ids.end(); }

// Scheduling and cancelling must build the same id, so both come here: instance "abc" with 3600
// gives "abc_expires_3600".
std::string ExpiryNotificationId(const std::string& instanceId, std::int32_t secondsBeforeEnd) {
    return instanceId + "_expires_" + std::to_string(secondsBeforeEnd);
}

template <class Pick>
std::string Joined(const IFeatureManager::InstanceList& instances, Pick pick) {
    // Sized up front: every event's decorator joins the running features.
    std::size_t length = 0;
    // Each text is counted with one separator, so "a1" and "b22" reserve 7 characters for the 6 of
    // "a1,b22". FeatureData is read unchecked: pass only lists such as those from
    // AppendReadyInstances, which leaves out instances without data.
    for (const auto& instance : instances) length += pick(*instance->FeatureData()).size() + 1;
    std::string joined;
    joined.reserve(length);
    for (const auto& instance : instances) {
        if (!joined.empty()) joined.push_back(',');
        joined += pick(*instance->FeatureData());
    }
    return joined;
}

}  // namespace

// The upgrade of stored metadata runs as each handler registers; the repair of the stored state
// after the bulk registration comes with the merge.
class FeatureManager::RegistrationSteps final : public IFeatureRegistrationSteps {
public:
    explicit RegistrationSteps(FeatureManager& manager) : manager_(manager) {}
    void UpgradeOutdatedMetaData(IFeatureTypeHandler& handler) override { manager_.UpgradeOutdatedMetaData(handler); }
    void CleanStateIfInvalid() override {}

private:
    // A plain reference: the manager gives this object to its own handlers_ and must outlive it.
    FeatureManager& manager_;
};

// Every service but stabilizedTime is required; a null there is replaced by one made from
// timeTracker_. The members are built from one another, timeTracker_ before stabilizedTime_ before
// clock_ before timeQueries_, so their declaration order in the class matters. The initializers
// read the members and not the parameters, which have been moved from.
FeatureManager::FeatureManager(std::shared_ptr<TimeTracking::ITimeTracker> timeTracker, std::shared_ptr<StateGetter> userSettingsGetter,
                               std::shared_ptr<Vantrel::IUserSettings> userSettings,
                               std::shared_ptr<IFeatureAssetBundles> featureAssetBundles,
                               std::shared_ptr<IFeatureUrlFileCaching> featureUrlFileCaching,
                               std::shared_ptr<IFeatureAvailabilityModel> featureAvailability,
                               std::shared_ptr<IFeaturesCloud> featuresCloud,
                               std::shared_ptr<IFeatureManagerAnalytics> featureManagerAnalytics,
                               std::shared_ptr<IScheduler> localNotificationsScheduler,
                               std::shared_ptr<IPersistedFeaturesMetaDataCache> persistedFeaturesMetaDataCache,
                               std::shared_ptr<StabilizedTime> stabilizedTime)
    : timeTracker_(Required(std::move(timeTracker), "timeTracker")),
      userSettingsGetter_(Required(std::move(userSettingsGetter), "userSettingsGetter")),
      userSettings_(Required(std::move(userSettings), "userSettings")),
      assetBundles_(Required(std::move(featureAssetBundles), "featureAssetBundles")),
      urlFilesCaching_(Required(std::move(featureUrlFileCaching), "featureUrlFileCaching")),
      featureAvailabilityModel_(Required(std::move(featureAvailability), "featureAvailability")),
      featuresCloud_(Required(std::move(featuresCloud), "featuresCloud")),
      featureManagerAnalytics_(Required(std::move(featureManagerAnalytics), "featureManagerAnalytics")),
      localNotificationsScheduler_(Required(std::move(localNotificationsScheduler), "localNotificationsScheduler")),
      persistedFeaturesMetaDataCache_(Required(std::move(persistedFeaturesMetaDataCache), "persistedFeaturesMetaDataCache")),
      stabilizedTime_(stabilizedTime ? std::move(stabilizedTime) : std::make_shared<StabilizedTime>(timeTracker_)),
      clock_(timeTracker_, userSettingsGetter_, stabilizedTime_),
      timeQueries_(clock_, *stabilizedTime_, *this),
      handlers_(userSettingsGetter_, *this, std::make_shared<RegistrationSteps>(*this)) {
    // A throw here does not run the destructor, so the pointer to the existing manager stays as it
    // is.
    if (instance_) throw std::logic_error(InstanceExistsMessage);
    bundlesUpdatedSubscription_ = assetBundles_->AvailableAssetBundlesUpdated().Subscribe([this] { UpdateAssetBundles(); });
    instance_ = this;
}

FeatureManager::~FeatureManager() {
    // The refresh coroutine and its completion callback use this object, so the fiber is stopped
    // before the members go.
    featureUpdateFiber_.Terminate();
    if (instance_ == this) instance_ = nullptr;
}

// Asked of the settings at each use and not kept as a member, so a replaced state is picked up by
// the next call. The result is never null: a missing setting throws.
std::shared_ptr<FeatureManagerPersistableState> FeatureManager::State() {
    std::shared_ptr<FeatureManagerPersistableState> state = userSettingsGetter_->Get();
    if (!state) throw std::logic_error("The user setting \"fmps\" is not registered with the user-settings store");
    return state;
}

// Replaces all four lists at once, so a caller passes an empty list for one it has nothing for.
// Entries may be null; the readers here test for that.
void FeatureManager::ReplaceServerLists(FeatureList upcoming, FeatureList available, FeatureList unavailable, FeatureList unsupported) {
    cloudUpcomingFeatures_ = std::move(upcoming);
    cloudAvailableFeatures_ = std::move(available);
    cloudUnavailableFeatures_ = std::move(unavailable);
    cloudUnsupportedFeatures_ = std::move(unsupported);
}

// ---- availability ------------------------------------------------------------------------------

FeatureManager::AvailabilityState FeatureManager::GetAvailabilityForFeature(const FeatureDataPtr& featureData) {
    if (!featureData) throw std::invalid_argument("featureData");
    const std::int32_t now = ServerTime();
    // Narrowed to the 32 bits of ServerTime, so both sides of the comparisons have the same type.
    const auto start = static_cast<std::int32_t>(featureData->StartUnixTime);
    if (now < start) return AvailabilityState::Upcoming;
    // Available only once the start second has passed.
    if (now == start) return AvailabilityState::Unavailable;
    // The window closes MinDuration before the end, so an activated instance has that long to run.
    const std::int64_t windowClose =
        TimeArithmetic::SaturatingSub64(featureData->CorrectedEndUnixTime(), std::max<std::int32_t>(featureData->MinDuration, 0));
    // With start 1000, a corrected end of 5000 and MinDuration 600, the window closes at 4400:
    // 1000 is still too early, 1001 to 4399 can be available, and 4400 is too late. A negative
    // MinDuration counts as 0.
    if (now >= windowClose) return AvailabilityState::Unavailable;
    // The offer must be in the current available list, so data kept from an earlier schedule does
    // not pass. A locally made feature does not pass either, which is why ActivateLocalFeature
    // goes to ActivateFeature without asking here.
    if (!HasId(cloudAvailableFeatures_, featureData->Id)) return AvailabilityState::Unavailable;
    if (IsFeatureDeactivated(featureData->Id)) return AvailabilityState::Unavailable;
    // An activated instance gets its metadata from this cache, so an offer without an entry would
    // start an instance that is never ready.
    if (!persistedFeaturesMetaDataCache_->Exists(featureData->Id)) return AvailabilityState::Unavailable;
    HandlerPtr handler = handlers_.FeatureHandler(*featureData);
    if (!HasAssets(*handler, TraitsOfRegistered(*handler), featureData)) return AvailabilityState::Unavailable;
    // With a handler that understands version 2, metadata of version 3 is refused, while 2 and
    // below pass.
    if (featureData->MetaVersion > handler->MetaDataVersion()) return AvailabilityState::Unavailable;
    return AvailabilityState::Available;
}

FeatureManager::AvailabilityState FeatureManager::GetAvailabilityForFeature(IFeatureTypeHandler& featureTypeHandler) {
    VerifySingleInstanceFeature(featureTypeHandler);
    // Judges the first offer of the type that has not ended, even when a later one could start;
    // without an offer the answer is Unavailable.
    FeatureDataPtr feature = GetFeature(featureTypeHandler);
    return feature ? GetAvailabilityForFeature(feature) : AvailabilityState::Unavailable;
}

bool FeatureManager::IsFeatureDeactivated(const std::string& id) {
    std::shared_ptr<FeatureManagerPersistableState> state = State();
    // Both lists block an id alike; RememberEnded chooses which of them it goes to.
    return Contains(state->DeactivatedFeatures, id) || Contains(state->DeactivatedFeaturesPermanent, id);
}

FeatureManager::HandlerTraits FeatureManager::TraitsOf(IFeatureTypeHandler& featureTypeHandler) {
    // The interface tests are dynamic casts; TraitsOfRegistered keeps their results so that
    // frequent queries do not repeat them.
    return HandlerTraits{featureTypeHandler.FeatureType(), dynamic_cast<IFeatureAssetBundleHandler*>(&featureTypeHandler) != nullptr,
                         dynamic_cast<IFeatureUrlFileHandler*>(&featureTypeHandler) != nullptr};
}

const FeatureManager::HandlerTraits& FeatureManager::TraitsOfRegistered(IFeatureTypeHandler& featureTypeHandler) {
    // Keyed by the handler's address, so this is for registered handlers only: the address of a
    // short-lived one could later belong to another handler, which would then get the wrong
    // traits.
    auto known = registeredTraits_.find(&featureTypeHandler);
    if (known == registeredTraits_.end()) known = registeredTraits_.emplace(&featureTypeHandler, TraitsOf(featureTypeHandler)).first;
    return known->second;
}

bool FeatureManager::HasAssets(IFeatureTypeHandler& featureTypeHandler, const HandlerTraits& traits, const FeatureDataPtr& featureData) {
    // Both caches count a handler without the interface as having everything: skip asking them.
    return (!traits.namesBundles || assetBundles_->AreAssetBundlesForFeatureDownloaded(featureData, featureTypeHandler)) &&
           (!traits.namesUrlFiles || urlFilesCaching_->AreUrlFilesForFeatureInstanceCached(featureData, featureTypeHandler));
}

// ---- checks ------------------------------------------------------------------------------------

void FeatureManager::VerifySingleInstanceFeature(IFeatureTypeHandler& featureTypeHandler) {
    // Guards the calls that answer with a single offer or instance. Two or more stored instances
    // throw even when none of them is ready, while a type without a record passes.
    if (featureTypeHandler.AllowMultipleFeatureInstances()) throw std::logic_error(MultiInstanceMessage);
    const std::vector<InstancePtr>* stored = StoredInstances(featureTypeHandler);
    if (stored && stored->size() >= 2) throw std::logic_error(SeveralInstancesMessage);
}

bool FeatureManager::IsFeatureTypeReadyToUse(IFeatureTypeHandler& featureTypeHandler) {
    // Compared by address: another handler object with the same feature type still counts as not
    // registered.
    for (const HandlerPtr& handler : handlers_.GetAllFeatureHandlers())
        if (handler.get() == &featureTypeHandler) return true;
    // The callers then answer with an empty list, so this report, with its call stack, is what
    // shows the early call.
    ReportNotReady(featureTypeHandler);
    return false;
}

void FeatureManager::ReportNotReady(IFeatureTypeHandler& featureTypeHandler) {
    Analytics::ClientErrorEvent error(
        CalledInBootError, Fibers::StackTrace::Capture().ToString(), std::nullopt,
        "Dont call GetActivatedFeatures at boot time. FeatureHandler registration is not Complete. Please fix this in Featurehandler=" +
            featureTypeHandler.FeatureType());
    featureManagerAnalytics_->LogClientErrorEvent(error);
}

bool FeatureManager::IsReady(IFeatureTypeHandler& featureTypeHandler, const ActivatedFeatureInstanceData& instance) {
    const FeatureDataPtr& data = instance.FeatureData();
    // The same conditions as in AppendReadyInstances, but for the version the instance holds now,
    // without refreshing it from the cache. The traits are worked out afresh because nothing here
    // checks that the handler is registered.
    return data && persistedFeaturesMetaDataCache_->Exists(data->Id) && HasAssets(featureTypeHandler, TraitsOf(featureTypeHandler), data) &&
           data->MetaVersion <= featureTypeHandler.MetaDataVersion();
}

// ---- scheduled features ------------------------------------------------------------------------

IFeatureManager::FeatureList FeatureManager::GetAvailableFeatures(IFeatureTypeHandler& featureTypeHandler) {
    if (!IsFeatureTypeReadyToUse(featureTypeHandler)) return {};
    const std::string type = featureTypeHandler.FeatureType();
    FeatureList available;
    for (const FeatureDataPtr& data : cloudAvailableFeatures_)
        if (data && data->Type == type && GetAvailabilityForFeature(data) == AvailabilityState::Available) available.push_back(data);
    return available;
}

IFeatureManager::FeatureDataPtr FeatureManager::GetAvailableFeature(IFeatureTypeHandler& featureTypeHandler) {
    VerifySingleInstanceFeature(featureTypeHandler);
    FeatureList available = GetAvailableFeatures(featureTypeHandler);
    // Two startable offers give null and not the first one, since a single-instance feature has no
    // rule for choosing between them.
    return available.size() == 1 ? available.front() : nullptr;
}

// Tests neither the time window nor the assets, so the result may not be startable;
// GetAvailableFeature tests both. The server lists are sorted by start when taken in, so the first
// match is the one that starts earliest.
IFeatureManager::FeatureDataPtr FeatureManager::GetFeature(IFeatureTypeHandler& featureTypeHandler) {
    VerifySingleInstanceFeature(featureTypeHandler);
    const std::string type = featureTypeHandler.FeatureType();
    for (const FeatureDataPtr& data : cloudAvailableFeatures_)
        if (data && data->Type == type && !IsFeatureDeactivated(data->Id)) return data;
    return nullptr;
}

// The id picks the offer, so this works for multi-instance handlers too and makes no
// single-instance check.
IFeatureManager::FeatureDataPtr FeatureManager::GetFeature(IFeatureTypeHandler& featureTypeHandler, const std::string& id) {
    const std::string type = featureTypeHandler.FeatureType();
    for (const FeatureDataPtr& data : cloudAvailableFeatures_)
        if (data && data->Id == id && data->Type == type && !IsFeatureDeactivated(id)) return data;
    return nullptr;
}

// Offers that cannot start now are included; FadedToBlack needs them to record why each is or is
// not available.
IFeatureManager::FeatureList FeatureManager::GetFeatures(IFeatureTypeHandler& featureTypeHandler) {
    const std::string type = featureTypeHandler.FeatureType();
    FeatureList features;
    for (const FeatureDataPtr& data : cloudAvailableFeatures_)
        if (data && data->Type == type && !IsFeatureDeactivated(data->Id)) features.push_back(data);
    return features;
}

namespace {

// Null entries are dropped before the predicate runs, so it can take a reference. The order of the
// list is kept.
template <class Keep>
IFeatureManager::FeatureList Filtered(const IFeatureManager::FeatureList& list, Keep keep) {
    IFeatureManager::FeatureList kept;
    for (const auto& data : list)
        if (data && keep(*data)) kept.push_back(data);
    return kept;
}

}  // namespace

IFeatureManager::FeatureList FeatureManager::GetAllCloudAvailableFeatures() {
    return Filtered(cloudAvailableFeatures_, [this](const FeatureData& data) { return !IsFeatureDeactivated(data.Id); });
}

IFeatureManager::FeatureList FeatureManager::GetAllCloudUnavailableFeatures() {
    return Filtered(cloudUnavailableFeatures_, [this](const FeatureData& data) { return !IsFeatureDeactivated(data.Id); });
}

IFeatureManager::FeatureList FeatureManager::GetAllCloudUpcomingFeatures() {
    return Filtered(cloudUpcomingFeatures_, [this](const FeatureData& data) { return !IsFeatureDeactivated(data.Id); });
}

IFeatureManager::FeatureList FeatureManager::GetDeactivatedFeatures() {
    FeatureList ended;
    // Finds only ended features the server still lists, and leaves the unsupported list out.
    // GetDeactivatedFeatureIds gives every remembered id, listed or not.
    for (const FeatureList* list : {&cloudAvailableFeatures_, &cloudUnavailableFeatures_, &cloudUpcomingFeatures_})
        for (const FeatureDataPtr& data : Filtered(*list, [this](const FeatureData& d) { return IsFeatureDeactivated(d.Id); }))
            ended.push_back(data);
    return ended;
}

std::vector<std::string> FeatureManager::GetDeactivatedFeatureIds() {
    std::shared_ptr<FeatureManagerPersistableState> state = State();
    // A copy, so the caller can walk the ids while others are added to the state.
    std::vector<std::string> ids = state->DeactivatedFeatures;
    ids.insert(ids.end(), state->DeactivatedFeaturesPermanent.begin(), state->DeactivatedFeaturesPermanent.end());
    return ids;
}

// ---- running instances -------------------------------------------------------------------------

std::vector<IFeatureManager::InstancePtr>* FeatureManager::StoredInstances(IFeatureTypeHandler& featureTypeHandler) {
    // Null means the type has no record yet, which differs from an empty list: ActivateFeature
    // throws on the first and fills the second. The pointer leads into the persisted state, so a
    // change through it must be followed by a save, and it should be fetched again after code that
    // may replace the record.
    std::shared_ptr<FeatureManagerPersistableState> state = State();
    auto record = state->FeatureTypeDatas.find(featureTypeHandler.FeatureType());
    if (record == state->FeatureTypeDatas.end() || !record->second) return nullptr;
    return &record->second->ActivatedFeatureInstanceDatas;
}

bool FeatureManager::StoresInstance(IFeatureTypeHandler& featureTypeHandler, const std::string& id) {
    const std::vector<InstancePtr>* stored = StoredInstances(featureTypeHandler);
    // Counts an instance whether or not it is ready, so one that waits for its assets still blocks
    // a second activation of its id.
    return stored && std::any_of(stored->begin(), stored->end(), [&id](const auto& instance) { return instance && instance->Id() == id; });
}

std::shared_ptr<FeatureTypeData> FeatureManager::GetFeatureTypeData(IFeatureTypeHandler& featureTypeHandler) {
    std::shared_ptr<FeatureManagerPersistableState> state = State();
    auto record = state->FeatureTypeDatas.find(featureTypeHandler.FeatureType());
    if (record == state->FeatureTypeDatas.end() || !record->second) return nullptr;
    // Stored instances show the metadata the cache holds now; one whose entry was pruned has none.
    for (const InstancePtr& instance : record->second->ActivatedFeatureInstanceDatas) {
        if (!instance || !instance->FeatureInstanceActivationData || !instance->FeatureData()) continue;
        FeatureData& data = *instance->FeatureData();
        std::shared_ptr<PersistedFeatureMetaData> entry = persistedFeaturesMetaDataCache_->Get(data.Id);
        // Overwrites the stored data on every read. A change made only to the instance's MetaData
        // or MetaVersion is therefore lost at the next call; it has to go into the cache as well.
        data.MetaData = entry ? entry->MetaData : nullptr;
        data.MetaVersion = entry ? entry->MetaDataVersion : 0;
    }
    return record->second;
}

void FeatureManager::AppendReadyInstances(const FeatureManagerPersistableState& state, IFeatureTypeHandler& featureTypeHandler,
                                          const HandlerTraits& traits, InstanceList& ready) {
    auto record = state.FeatureTypeDatas.find(traits.type);
    if (record == state.FeatureTypeDatas.end() || !record->second) {
        // The log call is all that happens for a type without a record; the other types of a walk
        // still get their turn.
        featureManagerAnalytics_->LogNullActivatedFeatures(Fibers::StackTrace::Capture(), featureTypeHandler);
        return;
    }
    // The metadata refresh of GetFeatureTypeData and the readiness test in one pass: the cache
    // entry found for the refresh also tells whether there is one.
    const std::int32_t understood = featureTypeHandler.MetaDataVersion();
    for (const InstancePtr& instance : record->second->ActivatedFeatureInstanceDatas) {
        // What is skipped here never reaches ready, so users of the list can read FeatureData()
        // without a test.
        if (!instance || !instance->FeatureInstanceActivationData || !instance->FeatureData()) continue;
        const FeatureDataPtr& data = instance->FeatureData();
        std::shared_ptr<PersistedFeatureMetaData> entry = persistedFeaturesMetaDataCache_->Get(data->Id);
        data->MetaData = entry ? entry->MetaData : nullptr;
        data->MetaVersion = entry ? entry->MetaDataVersion : 0;
        // An instance left out here stays stored and comes back once its condition is met. With
        // cached version 3 and a handler that understands 2, it waits for a build that understands
        // 3.
        if (entry && data->MetaVersion <= understood && HasAssets(featureTypeHandler, traits, data)) ready.push_back(instance);
    }
}

IFeatureManager::InstanceList FeatureManager::GetActivatedFeatures(IFeatureTypeHandler& featureTypeHandler) {
    if (!IsFeatureTypeReadyToUse(featureTypeHandler)) return {};
    InstanceList ready;
    AppendReadyInstances(*State(), featureTypeHandler, TraitsOfRegistered(featureTypeHandler), ready);
    return ready;
}

IFeatureManager::InstancePtr FeatureManager::GetActivatedFeature(IFeatureTypeHandler& featureTypeHandler) {
    VerifySingleInstanceFeature(featureTypeHandler);
    InstanceList ready = GetActivatedFeatures(featureTypeHandler);
    // The check above has already thrown for two stored instances, so null means there is none or
    // it is not ready.
    return ready.size() == 1 ? ready.front() : nullptr;
}

IFeatureManager::InstancePtr FeatureManager::GetActivatedFeature(IFeatureTypeHandler& featureTypeHandler, const std::string& id) {
    for (const InstancePtr& instance : GetActivatedFeatures(featureTypeHandler))
        if (instance->Id() == id) return instance;
    return nullptr;
}

// Asks for a ready instance, while IsFeatureActivated below asks for a stored one. When the
// bundles of the only instance are missing, this gives false and IsFeatureActivated true.
bool FeatureManager::HasActiveFeature(IFeatureTypeHandler& featureTypeHandler) { return !GetActivatedFeatures(featureTypeHandler).empty(); }

bool FeatureManager::IsFeatureActivated(IFeatureTypeHandler& featureTypeHandler) {
    VerifySingleInstanceFeature(featureTypeHandler);
    const std::vector<InstancePtr>* stored = StoredInstances(featureTypeHandler);
    return stored && !stored->empty();
}

std::vector<IFeatureManager::InstancePtr>* FeatureManager::GetFeatureInstanceDatas(IFeatureTypeHandler& featureTypeHandler) {
    std::shared_ptr<FeatureTypeData> record = GetFeatureTypeData(featureTypeHandler);
    // The record is owned by the persisted state, so the pointer outlives the local shared
    // pointer.
    return record ? &record->ActivatedFeatureInstanceDatas : nullptr;
}

IFeatureManager::InstancePtr FeatureManager::GetFeatureInstanceData(IFeatureTypeHandler& featureTypeHandler, const FeatureData& featureData) {
    const std::vector<InstancePtr>* stored = GetFeatureInstanceDatas(featureTypeHandler);
    if (!stored) return nullptr;
    // Finds instances that are not ready too, unlike GetActivatedFeature with an id.
    for (const InstancePtr& instance : *stored)
        if (instance && instance->FeatureData() && instance->Id() == featureData.Id) return instance;
    return nullptr;
}

std::shared_ptr<FeatureInstanceActivationData> FeatureManager::GetFeatureInstanceActivationData(IFeatureTypeHandler& featureTypeHandler,
                                                                                                const FeatureData& featureData) {
    InstancePtr instance = GetFeatureInstanceData(featureTypeHandler, featureData);
    return instance ? instance->FeatureInstanceActivationData : nullptr;
}

IFeatureManager::InstanceList FeatureManager::GetAllActivatedFeatures() {
    InstanceList all;
    const std::vector<HandlerPtr>& handlers = handlers_.GetAllFeatureHandlers();
    if (handlers.empty()) return all;
    // One look-up of the settings for the walk (every event's decorator walks it): the readiness
    // checks and the report of a missing record read the settings but never replace them.
    const std::shared_ptr<FeatureManagerPersistableState> state = State();
    all.reserve(16);
    // The handlers come from the registry itself, so the readiness check of GetActivatedFeatures
    // is not needed here.
    for (const HandlerPtr& handler : handlers) AppendReadyInstances(*state, *handler, TraitsOfRegistered(*handler), all);
    return all;
}

// Includes instances that are not ready, but their metadata is still refreshed from the cache on
// the way. The feature refresh builds its report of running instances from this.
IFeatureManager::InstanceList FeatureManager::GetAllActivatedFeaturesUnfiltered() {
    InstanceList all;
    for (const HandlerPtr& handler : handlers_.GetAllFeatureHandlers())
        if (const std::vector<InstancePtr>* stored = GetFeatureInstanceDatas(*handler))
            for (const InstancePtr& instance : *stored)
                if (instance) all.push_back(instance);
    return all;
}

std::string FeatureManager::GetCommaSeperatedListOfActiveFeaturesIds() {
    return Joined(GetAllActivatedFeatures(), [](const FeatureData& data) -> const std::string& { return data.Id; });
}

std::string FeatureManager::GetCommaSeperatedListOfActiveFeatureTypes() {
    return Joined(GetAllActivatedFeatures(), [](const FeatureData& data) -> const std::string& { return data.Type; });
}

// Both texts come from one walk, so the nth id belongs to the nth type. A type with two running
// instances appears twice.
FeatureManager::ActiveFeatureLists FeatureManager::GetCommaSeperatedListsOfActiveFeatures() {
    const InstanceList running = GetAllActivatedFeatures();
    return {Joined(running, [](const FeatureData& data) -> const std::string& { return data.Id; }),
            Joined(running, [](const FeatureData& data) -> const std::string& { return data.Type; })};
}

std::vector<std::string> FeatureManager::GetAllMainMapActiveFeatureTypes() {
    std::vector<std::string> types;
    for (const InstancePtr& instance : GetAllActivatedFeatures()) {
        const std::string& type = instance->FeatureData()->Type;
        // The cheap test for a type already listed comes first and saves the handler look-up.
        // Types keep the order of their first instance.
        if (!Contains(types, type) && IsMainMapFeature(*GetFeatureHandler(*instance))) types.push_back(type);
    }
    return types;
}

// ---- type data, metadata and custom data -------------------------------------------------------

std::shared_ptr<FeatureTypeCustomData> FeatureManager::GetFeatureTypeCustomData(IFeatureTypeHandler& featureTypeHandler) {
    std::shared_ptr<FeatureTypeData> record = GetFeatureTypeData(featureTypeHandler);
    return record ? record->FeatureTypeCustomData : nullptr;
}

std::shared_ptr<FeatureMetaData> FeatureManager::GetFeatureInstanceMetaDataObject(const FeatureDataPtr& featureData,
                                                                                  const core::reflection::TypeInfo* metaDataType) {
    if (!featureData || !featureData->MetaData) return nullptr;
    const JSON::HashtablePtr& table = featureData->MetaData;
    // Decoded once per table and found again by the table's address, so repeated calls return the
    // same object. metaDataType matters only at the first call for a table. The entry holds the
    // table as well, which keeps its address from being reused by another one while the entry
    // exists.
    auto made = deserializedMetaData_.find(table.get());
    if (made == deserializedMetaData_.end())
        made = deserializedMetaData_.emplace(table.get(), DeserializedMetaData{table, CustomDataClasses::Decode<FeatureMetaData>(metaDataType, table)})
                   .first;
    return made->second.object;
}

std::shared_ptr<engine::Texture2D> FeatureManager::LoadTextureFromCache(IFeatureTypeHandler& handler, const std::string& url) {
    return urlFilesCaching_->LoadTextureFromCache(handler, url);
}

Content::DownloadResult FeatureManager::LoadAssetBundleFromCache(const std::string& assetBundleName) {
    return assetBundles_->LoadAssetBundleFromCache(assetBundleName);
}

// ---- activation --------------------------------------------------------------------------------

FeatureManager::ActivationState FeatureManager::GetActivationState(IFeatureTypeHandler& featureTypeHandler, const FeatureData& featureData) {
    // The ended lists win over the stored instances, so an id found in both counts as Deactivated.
    if (IsFeatureDeactivated(featureData.Id)) return ActivationState::Deactivated;
    return StoresInstance(featureTypeHandler, featureData.Id) ? ActivationState::Activated : ActivationState::None;
}

bool FeatureManager::CanActivateFeature(IFeatureTypeHandler& featureTypeHandler, const FeatureDataPtr& featureData) {
    if (!featureData) throw std::invalid_argument("featureData");
    // A server time stamp of 0 blocks every activation, whatever the schedule says.
    return clock_.ServerTimeStamp() != 0 && GetAvailabilityForFeature(featureData) == AvailabilityState::Available &&
           !StoresInstance(featureTypeHandler, featureData->Id);
}

bool FeatureManager::CanActivateFeature(IFeatureTypeHandler& featureTypeHandler) {
    VerifySingleInstanceFeature(featureTypeHandler);
    const std::vector<InstancePtr>* stored = StoredInstances(featureTypeHandler);
    // Any stored instance blocks the next one, even when it is not ready and HasActiveFeature
    // gives false.
    if (stored && !stored->empty()) return false;
    FeatureDataPtr available = GetAvailableFeature(featureTypeHandler);
    return available && CanActivateFeature(featureTypeHandler, available);
}

bool FeatureManager::CanActivateLocalFeature(IFeatureTypeHandler& featureTypeHandler) {
    if (clock_.ServerTimeStamp() == 0) return false;
    // A multi-instance type needs only the server time stamp, because each local instance gets an
    // unused id of its own.
    if (featureTypeHandler.AllowMultipleFeatureInstances()) return true;
    const std::vector<InstancePtr>* stored = StoredInstances(featureTypeHandler);
    return !stored || stored->empty();
}

IFeatureManager::InstancePtr FeatureManager::ActivateFeature(IFeatureTypeHandler& featureTypeHandler, const FeatureDataPtr& featureData) {
    if (!featureData) return nullptr;
    // Checks type, ended ids and stored ids, but not the availability; for a scheduled offer, ask
    // CanActivateFeature first. A local feature is in no server list and relies on this. A refusal
    // is a null result, not an exception.
    if (featureData->Type != featureTypeHandler.FeatureType() ||
        GetActivationState(featureTypeHandler, *featureData) != ActivationState::None)
        return nullptr;
    std::vector<InstancePtr>* stored = StoredInstances(featureTypeHandler);
    // The type's record has to exist before the first activation; it is not created here.
    if (!stored) throw std::logic_error("The feature type " + featureTypeHandler.FeatureType() + " has no stored record to activate into");
    auto activation = std::make_shared<FeatureInstanceActivationData>(featureData, ServerTime());
    // The handler makes its custom data before anything is stored, so when it throws, the list
    // stays unchanged.
    auto instance = std::make_shared<ActivatedFeatureInstanceData>(
        FeatureHandlerInvokers::NewFeatureInstanceCustomData(featureTypeHandler, featureData), activation);
    stored->push_back(instance);
    // Saved before the notifications, the analytics and the event, so a listener that asks the
    // manager already finds the instance stored.
    userSettings_->SaveLocalSettings();
    ScheduleNotifications(featureTypeHandler, instance);
    featureManagerAnalytics_->LogFeatureActivatedEvent(*featureData);
    activated_.Invoke(instance);
    return instance;
}

IFeatureManager::InstancePtr FeatureManager::ActivateFeature(IFeatureTypeHandler& featureTypeHandler) {
    VerifySingleInstanceFeature(featureTypeHandler);
    // Takes the first offer that has not ended, without testing whether it can start now.
    FeatureDataPtr feature = GetFeature(featureTypeHandler);
    return feature ? ActivateFeature(featureTypeHandler, feature) : nullptr;
}

std::string FeatureManager::UnusedLocalId(const std::string& id) {
    std::shared_ptr<FeatureManagerPersistableState> state = State();
    auto inUse = [&](const std::string& candidate) {
        // Setting metadata under a cached id would overwrite that entry, and ActivateFeature would
        // refuse an ended one.
        if (persistedFeaturesMetaDataCache_->Exists(candidate) || IsFeatureDeactivated(candidate)) return true;
        // Every type is searched, not just the one being activated, because the metadata cache is
        // keyed by the id alone.
        for (const auto& [type, record] : state->FeatureTypeDatas)
            if (record)
                for (const InstancePtr& instance : record->ActivatedFeatureInstanceDatas)
                    if (instance && instance->FeatureInstanceActivationData && instance->FeatureData() && instance->Id() == candidate)
                        return true;
        return false;
    };
    std::string candidate = id;
    // The suffix is always added to the original id: when "x" and "x-2" are taken, the result is
    // "x-3" and not "x-2-3".
    for (int suffix = 2; inUse(candidate); ++suffix) candidate = id + "-" + std::to_string(suffix);
    return candidate;
}

IFeatureManager::InstancePtr FeatureManager::ActivateLocalFeature(IFeatureTypeHandler& featureTypeHandler, std::int32_t duration) {
    if (!featureTypeHandler.AllowMultipleFeatureInstances()) {
        const std::vector<InstancePtr>* stored = StoredInstances(featureTypeHandler);
        // Refused before anything is written, so no cache entry is left for an instance that does
        // not start.
        if (stored && !stored->empty()) return nullptr;
    }
    const std::int32_t now = ServerTime();
    LocalFeature local = LocalFeature::CreateFromServerTime(now);
    auto data = std::make_shared<FeatureData>();
    data->Id = UnusedLocalId(local.Id);
    data->MaxDuration = 0;
    data->MinDuration = 0;
    data->MetaData = local.MetaData;
    data->StartUnixTime = now;
    data->Type = featureTypeHandler.FeatureType();
    // The handler's own version, so the new instance passes the readiness test and needs no
    // upgrade in this build.
    data->MetaVersion = featureTypeHandler.MetaDataVersion();
    // Added in 64 bits: 2147483000 plus a duration of 3600 is 2147486600, past the 32-bit maximum
    // of 2147483647.
    data->EndUnixTime = static_cast<std::int64_t>(now) + duration;
    // The entry must exist before the activation, because the next read takes the instance's
    // metadata from the cache and would otherwise clear it and count the instance as not ready.
    persistedFeaturesMetaDataCache_->Set(*data);
    persistedFeaturesMetaDataCache_->Save();
    return ActivateFeature(featureTypeHandler, data);
}

bool FeatureManager::ShouldDeactivateFeature(IFeatureTypeHandler& featureTypeHandler, const InstancePtr& state) {
    if (!state) throw std::invalid_argument("state");
    // One second left keeps the instance running; 0 or less ends it. One that is no longer stored
    // gives false, so it is not ended a second time.
    return StoresInstance(featureTypeHandler, state->Id()) && timeQueries_.GetTimeLeftToFeatureDurationEnd(featureTypeHandler, *state) < 1;
}

bool FeatureManager::ShouldDeactivateFeature(IFeatureTypeHandler& featureTypeHandler) {
    VerifySingleInstanceFeature(featureTypeHandler);
    // Sees only a ready instance: one that lacks its assets gives false here even after its time
    // has run out.
    InstancePtr instance = GetActivatedFeature(featureTypeHandler);
    return instance && ShouldDeactivateFeature(featureTypeHandler, instance);
}

void FeatureManager::RememberEnded(const FeatureData& featureData) {
    std::shared_ptr<FeatureManagerPersistableState> state = State();
    // Both conditions are needed: an end equal to PermanentEnd with MaxDuration 3600 goes to the
    // permanent list, the same end with MaxDuration 0 to the ordinary one.
    const bool permanent = featureData.CorrectedEndUnixTime() == PermanentEnd && featureData.MaxDuration >= 1;
    std::vector<std::string>& ids = permanent ? state->DeactivatedFeaturesPermanent : state->DeactivatedFeatures;
    // A repeat would push other ids out of the newest 50 sooner, and one of those could start again.
    if (!Contains(ids, featureData.Id)) ids.push_back(featureData.Id);
}

void FeatureManager::EndInstance(IFeatureTypeHandler& featureTypeHandler, const InstancePtr& instance) {
    // The id is remembered and the instance removed before the one save, so the stored state never
    // shows it as gone but free to start again.
    RememberEnded(*instance->FeatureData());
    if (std::vector<InstancePtr>* stored = StoredInstances(featureTypeHandler)) {
        // Looks for the same object first and then for the same id, in case the caller holds
        // another object for the instance. The parameter is used again after the erase, so it must
        // be the caller's own pointer and not a reference to the vector's element.
        auto at = std::find(stored->begin(), stored->end(), instance);
        if (at == stored->end())
            at = std::find_if(stored->begin(), stored->end(), [&](const auto& s) { return s && s->Id() == instance->Id(); });
        if (at != stored->end()) stored->erase(at);
    }
    userSettings_->SaveLocalSettings();
    CancelNotifications(featureTypeHandler, instance);
    // Raised last, so listeners find the instance gone, its id remembered and its notifications
    // cancelled.
    deactivated_.Invoke(instance);
}

void FeatureManager::DeactivateFeature(IFeatureTypeHandler& featureTypeHandler, const InstancePtr& activatedInstanceData) {
    if (!activatedInstanceData) throw std::invalid_argument("activatedInstanceData");
    EndInstance(featureTypeHandler, activatedInstanceData);
    // Logged after the event; the caller's pointer keeps the data alive although the instance is
    // no longer stored.
    featureManagerAnalytics_->LogFeatureDeactivatedEvent(*activatedInstanceData->FeatureData());
}

void FeatureManager::DeactivateFeature(IFeatureTypeHandler& featureTypeHandler) {
    VerifySingleInstanceFeature(featureTypeHandler);
    InstancePtr instance = GetActivatedFeature(featureTypeHandler);
    // A stored instance that is not ready also comes here: it is reported, with the type's record
    // if there is one, and is not ended.
    if (!instance) {
        std::shared_ptr<FeatureTypeData> record = GetFeatureTypeData(featureTypeHandler);
        featureManagerAnalytics_->LogEndingNullFeatureInstance(Fibers::StackTrace::Capture(), featureTypeHandler, record.get());
        return;
    }
    DeactivateFeature(featureTypeHandler, instance);
}

// ---- expiry notifications ----------------------------------------------------------------------

void FeatureManager::ScheduleNotifications(IFeatureTypeHandler& featureTypeHandler, const InstancePtr& instance) {
    auto* notifications = dynamic_cast<IFeatureNotifications*>(&featureTypeHandler);
    // Notifications are optional: a handler without the interface, without settings or without
    // times schedules nothing.
    if (!notifications || !instance) return;
    std::optional<FeatureNotificationSettings> settings = notifications->GetFeatureNotificationSettings();
    if (!settings) return;
    const std::vector<std::int32_t> times = settings->GetNotificationTimes();
    if (times.empty()) return;
    const std::int32_t left = timeQueries_.GetTimeLeftToFeatureDurationEnd(featureTypeHandler, *instance);
    // Held in 64 bits so that the sum with the time left cannot overflow 32 bits.
    const std::int64_t now = ServerTime();
    for (const std::int32_t t : times) {
        // Such a moment is now or already past. With 7200 seconds left, a time of 86400 is skipped
        // and one of 3600 is scheduled 3600 seconds from now.
        if (t >= left) continue;
        Notification notification(ExpiryNotificationId(instance->Id(), t));
        notification.UtcWhen = runtime::util::DateTimeExtensions::ToDateTimeFromEpoch(now + left - t);
        notification.Body = notifications->GetNotificationText(runtime::util::TimeSpan::FromSeconds(t), instance);
        notification.BadgeCount = 1;
        localNotificationsScheduler_->ScheduleNotification(notification);
    }
}

void FeatureManager::CancelNotifications(IFeatureTypeHandler& featureTypeHandler, const InstancePtr& instance) {
    auto* notifications = dynamic_cast<IFeatureNotifications*>(&featureTypeHandler);
    // Unlike scheduling, this does not look at the time left, so it also covers times that were
    // skipped or have passed.
    if (!notifications) return;
    std::optional<FeatureNotificationSettings> settings = notifications->GetFeatureNotificationSettings();
    if (!settings) return;
    // Every configured time, scheduled or not.
    for (const std::int32_t t : settings->GetNotificationTimes())
        localNotificationsScheduler_->CancelNotification(ExpiryNotificationId(instance->Id(), t));
}

// ---- metadata upgrade --------------------------------------------------------------------------

void FeatureManager::UpgradeOutdatedMetaData(IFeatureTypeHandler& featureTypeHandler) {
    // Reading through GetFeatureTypeData first loads each instance's metadata and version from the
    // cache, and these are what the loop compares.
    std::shared_ptr<FeatureTypeData> record = GetFeatureTypeData(featureTypeHandler);
    if (!record) return;
    // A copy, because EndInstance erases from the stored list while the loop runs. It also keeps
    // each ended instance alive for the log call after it.
    const InstanceList instances = record->ActivatedFeatureInstanceDatas;
    InstanceList toEnd;
    bool upgraded = false;
    for (const InstancePtr& instance : instances) {
        if (!instance || !instance->FeatureInstanceActivationData || !instance->FeatureData()) continue;
        FeatureData& data = *instance->FeatureData();
        // An instance without a cache entry has no table to hand to the handler, so it is left as
        // it is and is not ended.
        if (!data.MetaData) continue;
        // Goes up one version at a time: from 1 to a handler at 3, it calls with (1, 2) and then
        // (2, 3). Metadata of the same or a newer version is not touched.
        while (data.MetaVersion < featureTypeHandler.MetaDataVersion()) {
            const std::int32_t from = data.MetaVersion;
            JSON::HashtablePtr next;
            try {
                next = featureTypeHandler.UpgradeMetaData(data.MetaData, from, from + 1);
            } catch (...) {
                // Logged before the instance ends, with the version the failing step started from.
                // The break leaves only this instance's loop; the others are still upgraded.
                featureManagerAnalytics_->LogFailedUpgradingMetaData(std::current_exception(), featureTypeHandler, *instance, from);
                EndInstance(featureTypeHandler, instance);
                featureManagerAnalytics_->LogFeatureDeactivatedEvent(data);
                break;
            }
            if (!next) {
                // Null means the handler cannot upgrade this table. The instance is collected and
                // ended after the loop, unlike one whose upgrade threw, which ends at once.
                toEnd.push_back(instance);
                break;
            }
            data.MetaData = std::move(next);
            data.MetaVersion = from + 1;
            // Each step goes into the cache because reads take metadata from there; without this
            // the next read would bring the old version back.
            persistedFeaturesMetaDataCache_->Set(data);
            upgraded = true;
        }
    }
    // One save covers the steps of all instances, and none is made when nothing changed.
    if (upgraded) persistedFeaturesMetaDataCache_->Save();
    // All of them end before the first is logged; toEnd holds the instances, so their data can
    // still be read once they are no longer stored.
    for (const InstancePtr& instance : toEnd) EndInstance(featureTypeHandler, instance);
    for (const InstancePtr& instance : toEnd) featureManagerAnalytics_->LogFeatureDeactivatedEvent(*instance->FeatureData());
}

}  // namespace VantrelModules::FeatureManager
