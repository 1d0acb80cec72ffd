/*
 * Turns what happens to features into analytics events and keeps two small stored states that stop
 * repeats. FeatureManagerAnalytics builds the events and sends them through IAnalytics, asking the
 * received-events log first whether a received feature is new. FeatureAvailabilityModel works
 * through the analytics interface and reports a feature only when its availability differs from
 * the remembered value. Both states are loaded once at construction and then changed in memory;
 * the codecs at the end define their JSON text. Separately, the decorator puts the running
 * features on basic events.
 */
#include "services/liveops/features/analytics/FeatureManagerAnalytics.h"

#include <algorithm>
#include <unordered_set>

#include "core/reflection/Registry.h"
#include "engine/console/StackTrace.h"
#include "runtime/json/JsonSerializer.h"
#include "runtime/json/MiniJSON.h"
#include "runtime/prefs/SignedPrefString.h"
#include "services/liveops/features/analytics/FeatureManagerEvents.h"

namespace VantrelModules::FeatureManager {

namespace {

template <class T>
std::string JsonOf(const T* object) {
    // A missing record becomes the text null instead of being dropped, so the arguments after it
    // keep their places in an error report.
    if (!object) return "null";
    return JsonSerializer::Encode(*object, false, 0);
}

// The caller of the logging operation: this frame and the operation's own are left out.
std::string CallerStackTrace() { return engine::CaptureStackTrace(2); }

}  // namespace

// ---- received-events log ---------------------------------------------------------------------

FeatureReceivedEventLoggingStateHandler::FeatureReceivedEventLoggingStateHandler(
    std::shared_ptr<VantrelPrefs::ILocalStorageObject<FeatureReceivedEventLoggingState>> storage)
    : storage_(std::move(storage)), state_(storage_->Load()) {}

// Stacks two layers: the signed preference holds plain text, and the JSON object over it converts
// between that text and the state.
std::shared_ptr<FeatureReceivedEventLoggingStateHandler> FeatureReceivedEventLoggingStateHandler::OverSignedPreference() {
    auto text = std::make_shared<VantrelPrefs::SignedPrefString>(STORAGE_SECTION, STORAGE_KEY);
    return std::make_shared<FeatureReceivedEventLoggingStateHandler>(
        std::make_shared<VantrelPrefs::LocalStorageJSONObject<FeatureReceivedEventLoggingState>>(text));
}

bool FeatureReceivedEventLoggingStateHandler::CanLogReceivedEvent(const FeatureData& featureData) {
    std::vector<std::string>& logged = state_.LoggedFeatures;
    if (std::find(logged.begin(), logged.end(), featureData.Id) != logged.end()) return false;
    logged.push_back(featureData.Id);
    // Ids are appended, so the front holds the oldest and the cut falls there. With 101 entries,
    // `end() - 100` is the second element and exactly one id goes. An id pushed out this way
    // counts as new if it is received again.
    if (logged.size() > MaxLoggedFeatures) logged.erase(logged.begin(), logged.end() - MaxLoggedFeatures);
    // Writes the whole state, so removals that GetDisappearedFeatures made in memory since the
    // last write reach the store here as well.
    storage_->Save(state_);
    return true;
}

std::vector<std::string> FeatureReceivedEventLoggingStateHandler::GetDisappearedFeatures(
    const std::vector<std::shared_ptr<FeatureData>>& featureDatas) {
    std::unordered_set<std::string> listed;
    // Null entries are skipped and count as no feature. An empty list therefore makes every logged
    // id disappear.
    for (const auto& featureData : featureDatas)
        if (featureData) listed.insert(featureData->Id);
    std::vector<std::string> gone;
    // The predicate also collects what it removes, which works because it is applied once to each
    // id, in order. With a, b and c logged and only b listed, a and c are returned and b stays. A
    // removed id can be logged as received again later.
    std::erase_if(state_.LoggedFeatures, [&](const std::string& id) {
        if (listed.contains(id)) return false;
        gone.push_back(id);
        return true;
    });
    return gone;
}

// ---- the analytics ---------------------------------------------------------------------------

FeatureManagerAnalytics::FeatureManagerAnalytics(std::shared_ptr<Analytics::IAnalytics> analytics,
                                                 std::shared_ptr<IFeatureReceivedEventLoggingStateHandler> receivedEventsLog)
    : analytics_(std::move(analytics)), receivedEventsLog_(std::move(receivedEventsLog)) {
    if (!analytics_) throw std::invalid_argument("FeatureManagerAnalytics needs the analytics");
    if (!receivedEventsLog_) throw std::invalid_argument("FeatureManagerAnalytics needs the received-events log");
}

std::string FeatureManagerAnalytics::HandlerClassName(const IFeatureTypeHandler& handler) {
    // `typeid` on a reference to a polymorphic object gives the class of the actual handler, not
    // the interface, so the lookup finds the concrete type. A handler class missing from the
    // registry falls back to its feature type id.
    if (const core::reflection::TypeInfo* type = core::reflection::Registry::Current().Find(typeid(handler))) return type->fullName;
    return handler.FeatureType();
}

std::string FeatureManagerAnalytics::JsonOrNull(const FeatureTypeData* featureTypeData) { return JsonOf(featureTypeData); }
std::string FeatureManagerAnalytics::JsonOrNull(const ActivatedFeatureInstanceData* instance) { return JsonOf(instance); }

void FeatureManagerAnalytics::LogMergeMultipleFailed(IFeatureTypeHandler& featureTypeHandler, const FeatureTypeData* current,
                                                     const FeatureTypeData* cloud, std::exception_ptr exception) {
    // CallerStackTrace skips a fixed two frames, so it has to be called directly from the logging
    // method. Moving the call into a shared helper would make the reported trace start at the
    // wrong frame.
    analytics_->LogEvent(Analytics::ClientErrorEvent("MergeMultipleFailed", CallerStackTrace(), exception, HandlerClassName(featureTypeHandler),
                                                     JsonOf(current), JsonOf(cloud)));
}

void FeatureManagerAnalytics::LogMergeSingleFailed(IFeatureTypeHandler& featureTypeHandler, const ActivatedFeatureInstanceData* current,
                                                   const ActivatedFeatureInstanceData* cloud, std::exception_ptr exception) {
    analytics_->LogEvent(Analytics::ClientErrorEvent("MergeSingleFailed", CallerStackTrace(), exception, HandlerClassName(featureTypeHandler),
                                                     JsonOf(current), JsonOf(cloud)));
}

void FeatureManagerAnalytics::LogFailedUpgradingMetaData(std::exception_ptr e, IFeatureTypeHandler& featureHandler,
                                                         const ActivatedFeatureInstanceData& instanceData, std::int32_t metaVersion) {
    analytics_->LogEvent(Analytics::ClientErrorEvent("FailedUpgradingMetaData", CallerStackTrace(), e, HandlerClassName(featureHandler),
                                                     JsonOf(&instanceData), std::to_string(metaVersion)));
}

void FeatureManagerAnalytics::LogCleanedInvalidFeatureState(const Fibers::StackTrace& stackTrace, IFeatureTypeHandler& featureHandler,
                                                            const ActivatedFeatureInstanceData* instance0,
                                                            const ActivatedFeatureInstanceData* instance1,
                                                            const ActivatedFeatureInstanceData* merged) {
    // The trace comes from the caller here and no exception is involved, hence `nullopt`. The two
    // source instances come before the merged one, and each may be null.
    analytics_->LogEvent(Analytics::ClientErrorEvent("CleanedInvalidFeatureState", stackTrace.ToString(), std::nullopt,
                                                     HandlerClassName(featureHandler), JsonOf(instance0), JsonOf(instance1), JsonOf(merged)));
}

void FeatureManagerAnalytics::LogEndingNullFeatureInstance(const Fibers::StackTrace& stackTrace, IFeatureTypeHandler& featureHandler,
                                                           const FeatureTypeData* featureTypeData) {
    analytics_->LogEvent(Analytics::ClientErrorEvent("EndingNullFeatureInstance", stackTrace.ToString(), std::nullopt,
                                                     HandlerClassName(featureHandler), JsonOf(featureTypeData)));
}

void FeatureManagerAnalytics::LogNullActivatedFeatures(const Fibers::StackTrace& stackTrace, IFeatureTypeHandler& featureHandler) {
    // This report names the handler by its feature type id, not by its class as HandlerClassName
    // would.
    analytics_->LogEvent(Analytics::ClientErrorEvent("NullActivatedFeatures", stackTrace.ToString(), std::nullopt, featureHandler.FeatureType()));
}

void FeatureManagerAnalytics::LogMergingMultipleActiveInstancesOfSingleFeature(const Fibers::StackTrace& stackTrace,
                                                                               IFeatureTypeHandler& featureHandler,
                                                                               const std::string& currentInstanceID,
                                                                               const std::string& cloudInstanceID) {
    analytics_->LogEvent(Analytics::ClientErrorEvent("MergingMultipleActiveInstancesOfSingleFeature", stackTrace.ToString(), std::nullopt,
                                                     featureHandler.FeatureType(), currentInstanceID, cloudInstanceID));
}

void FeatureManagerAnalytics::LogFeatureActivatedEvent(const FeatureData& featureData) { analytics_->LogEvent(FeatureStartedEvent(featureData)); }
void FeatureManagerAnalytics::LogFeatureActivatedFromMergeEvent(const FeatureData& featureData) {
    analytics_->LogEvent(FeatureStartedFromMergeEvent(featureData));
}
void FeatureManagerAnalytics::LogFeatureDeactivatedEvent(const FeatureData& featureData) { analytics_->LogEvent(FeatureEndedEvent(featureData)); }
void FeatureManagerAnalytics::LogFeatureDeactivatedFromMergeEvent(const FeatureData& featureData) {
    analytics_->LogEvent(FeatureEndedFromMergeEvent(featureData));
}

void FeatureManagerAnalytics::LogFeatureReceivedEvent(const FeatureData& featureData) {
    // The check is also the recording step: a true answer means the id has already been added and
    // saved. Calling it a second time for the same feature, for instance to test first, would
    // suppress the event.
    if (receivedEventsLog_->CanLogReceivedEvent(featureData)) analytics_->LogEvent(FeatureReceivedEvent(featureData));
}

void FeatureManagerAnalytics::LogFeatureAvailableEvent(const FeatureData& featureData) { analytics_->LogEvent(FeatureAvailableEvent(featureData)); }

void FeatureManagerAnalytics::LogFeatureUnAvailableEvent(const FeatureData& featureData, const std::string& reason) {
    analytics_->LogEvent(FeatureUnAvailableEvent(featureData, reason));
}

void FeatureManagerAnalytics::LogFixedIncompatibleFeatureDataTypes(const FeatureTypeData& featureTypeData, const std::string& data,
                                                                   const std::string& expectedType) {
    analytics_->LogEvent(ErrorReportingFixedIncompatibleFeatureDataTypes(JsonOf(&featureTypeData), data, expectedType));
}

void FeatureManagerAnalytics::LogFeatureDisappearedEvent(const std::vector<std::shared_ptr<FeatureData>>& featureData) {
    // The call takes the ids out of the log, so each one is reported once per disappearance. The
    // event is built from the id alone, because the feature's data is no longer in the list.
    // Moving is fine since the returned vector is a temporary that lives until the loop ends.
    for (std::string& id : receivedEventsLog_->GetDisappearedFeatures(featureData)) analytics_->LogEvent(FeatureDisappearedEvent(std::move(id)));
}

void FeatureManagerAnalytics::LogClientErrorEvent(Analytics::ClientErrorEvent& clientErrorEvent) { analytics_->LogEvent(clientErrorEvent); }

void FeatureManagerAnalytics::LogFeatureRemovedFromDashboardEvent(const FeatureData& featureData) {
    analytics_->LogEvent(FeatureRemovedFromDashboardEvent(featureData));
}

// ---- availability ----------------------------------------------------------------------------

FeatureAvailabilityModel::FeatureAvailabilityModel(std::shared_ptr<IFeatureManagerAnalytics> analytics,
                                                   std::shared_ptr<VantrelPrefs::ILocalStorageObject<FeatureAvailabilityPersistableState>> storage)
    : analytics_(std::move(analytics)), storage_(std::move(storage)), state_(storage_->Load()) {
    // The state has been loaded by now. That relies on `storage_` being declared before `state_`,
    // as members are initialised in declaration order.
    if (!analytics_) throw std::invalid_argument("FeatureAvailabilityModel needs the feature-manager analytics");
}

std::shared_ptr<FeatureAvailabilityModel> FeatureAvailabilityModel::OverSignedPreference(std::shared_ptr<IFeatureManagerAnalytics> analytics) {
    auto text = std::make_shared<VantrelPrefs::SignedPrefString>(STORAGE_SECTION, STORAGE_KEY);
    return std::make_shared<FeatureAvailabilityModel>(
        std::move(analytics), std::make_shared<VantrelPrefs::LocalStorageJSONObject<FeatureAvailabilityPersistableState>>(text));
}

std::string FeatureAvailabilityModel::UnavailableReason(bool areFeatureAssetsAvailable, bool isMetaDataVersionCompatible) {
    // Both conditions hold, yet the feature is reported unavailable, so the cause lies outside
    // these two checks. Missing assets with a compatible version give "assetsNotAvailable"; when
    // both fail, the two names are joined with a comma.
    if (areFeatureAssetsAvailable && isMetaDataVersionCompatible) return "other";
    if (isMetaDataVersionCompatible) return "assetsNotAvailable";
    if (areFeatureAssetsAvailable) return "metaDataVersionIncompatible";
    return "assetsNotAvailable,metaDataVersionIncompatible";
}

void FeatureAvailabilityModel::UpdateFeatureAvailabilityAndLogAnalyticsEvent(const FeatureData& featureData, bool isAvailable,
                                                                             bool areFeatureAssetsAvailable, bool isMetaDataVersionCompatible) {
    // The entry is looked up directly because GetAvailabilityState returns false both for a stored
    // false and for no entry. A first report of false must still be logged; a second one returns
    // on the next line. A changed reason alone is not reported, since only the flag is compared.
    const auto entry = state_.Availability.find(featureData.Id);
    if (entry != state_.Availability.end() && entry->second == isAvailable) return;
    if (isAvailable)
        analytics_->LogFeatureAvailableEvent(featureData);
    else
        analytics_->LogFeatureUnAvailableEvent(featureData, UnavailableReason(areFeatureAssetsAvailable, isMetaDataVersionCompatible));
    // Stored after the event is logged, so the next call compares against the value just reported.
    SetAvailabilityState(featureData.Id, isAvailable);
}

void FeatureAvailabilityModel::EnsureFeatureIsRemoved(const std::string& featureId) {
    // The test avoids a storage write when there is nothing to remove. Once an entry is gone, the
    // next update for that id counts as a first report again.
    if (Exist(featureId)) Remove(featureId);
}

bool FeatureAvailabilityModel::GetAvailabilityState(const std::string& id) const {
    const auto entry = state_.Availability.find(id);
    return entry != state_.Availability.end() && entry->second;
}

void FeatureAvailabilityModel::SetAvailabilityState(const std::string& id, bool available) {
    state_.Availability[id] = available;
    Save();
}

void FeatureAvailabilityModel::Remove(const std::string& id) {
    state_.Availability.erase(id);
    Save();
}

// ---- decorator -------------------------------------------------------------------------------

void FeatureManagerBasicEventDecorator::Decorate(Analytics::BasicEvent& basicEvent) {
    // Calling an empty `std::function` throws, so a decorator built without a source leaves the
    // event unchanged.
    if (!activeFeatures_) return;
    ActiveFeatures active = activeFeatures_();
    // Types and ids are tested separately, so one can be set while the other stays unset.
    if (!active.types.empty()) basicEvent.AllActiveFeatureTypes = std::move(active.types);
    if (!active.ids.empty()) basicEvent.AllActiveFeatureInstances = std::move(active.ids);
}

}  // namespace VantrelModules::FeatureManager

// ---- stored forms ----------------------------------------------------------------------------

namespace {

using VantrelModules::FeatureManager::FeatureAvailabilityPersistableState;
using VantrelModules::FeatureManager::FeatureReceivedEventLoggingState;
namespace JSON = VantrelModules::JSON;

// Gives null in three cases: empty text, text the strict parser rejects, and valid JSON whose top
// level is not an object. Both decoders turn that null into `nullopt`.
JSON::HashtablePtr StrictTable(const std::string& text) {
    if (text.empty()) return nullptr;
    std::optional<JSON::JsonValue> parsed = JSON::MiniJSON::jsonDecodeStrict(text);
    return parsed ? parsed->tryHashtable() : nullptr;
}

}  // namespace

std::string VantrelModules::VantrelPrefs::JsonObjectCodec<FeatureReceivedEventLoggingState>::Encode(const FeatureReceivedEventLoggingState& data) {
    constexpr std::size_t max = VantrelModules::FeatureManager::FeatureReceivedEventLoggingStateHandler::MaxLoggedFeatures;
    auto ids = JSON::ArrayList::Make();
    // Never more than the newest hundred reach the store.
    const std::size_t skip = data.LoggedFeatures.size() > max ? data.LoggedFeatures.size() - max : 0;
    // Starts past the oldest ids: with 130 entries `skip` is 30 and indexes 30 to 129 are written.
    // The handler trims its own list too, but the codec keeps the limit for a state from
    // elsewhere.
    for (std::size_t i = skip; i < data.LoggedFeatures.size(); ++i) ids->push_back(JSON::JsonValue(data.LoggedFeatures[i]));
    return JSON::MiniJSON::jsonEncode(JSON::JsonValue(JSON::Hashtable::Make({{"LoggedFeatures", ids}})));
}

std::optional<FeatureReceivedEventLoggingState> VantrelModules::VantrelPrefs::JsonObjectCodec<FeatureReceivedEventLoggingState>::Decode(
    const std::string& text) {
    const JSON::HashtablePtr table = StrictTable(text);
    if (!table) return std::nullopt;
    FeatureReceivedEventLoggingState state;
    // A table without this list decodes to an empty log, not to `nullopt`. Elements that are not
    // strings are dropped one by one, so "a", 3, "b" loads as a and b. The key has to stay the one
    // Encode writes.
    if (const JSON::ArrayListPtr ids = table->getArrayList("LoggedFeatures"))
        for (const JSON::JsonValue& id : *ids)
            if (id.isString()) state.LoggedFeatures.push_back(id.asString());
    return state;
}

std::string VantrelModules::VantrelPrefs::JsonObjectCodec<FeatureAvailabilityPersistableState>::Encode(
    const FeatureAvailabilityPersistableState& data) {
    auto entries = JSON::Hashtable::Make();
    // Each id becomes a key of the inner table with a plain boolean value, the only kind of value
    // Decode takes back.
    for (const auto& [id, available] : data.Availability) entries->set(id, available);
    return JSON::MiniJSON::jsonEncode(JSON::JsonValue(JSON::Hashtable::Make({{"FeatureAvailability", entries}})));
}

std::optional<FeatureAvailabilityPersistableState> VantrelModules::VantrelPrefs::JsonObjectCodec<FeatureAvailabilityPersistableState>::Decode(
    const std::string& text) {
    const JSON::HashtablePtr table = StrictTable(text);
    if (!table) return std::nullopt;
    FeatureAvailabilityPersistableState state;
    // Entries whose value is not a boolean are left out, so those features count as never reported
    // and their next update is logged. A missing table gives an empty state.
    if (const JSON::HashtablePtr entries = table->getHashtable("FeatureAvailability"))
        for (const auto& [id, value] : *entries)
            if (value.isBool()) state.Availability[id] = value.asBool();
    return state;
}
