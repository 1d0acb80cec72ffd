// The feature manager's analytics: its events and client errors over IAnalytics, the stored log
// that keeps "featureReceived" from repeating, the stored availability that reports only
// changes, and the decorator that puts the running features on every basic event.
#pragma once

#include <cstddef>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "runtime/prefs/ILocalStorageObject.h"
#include "runtime/prefs/LocalStorageJSONObject.h"
#include "services/analytics/events/EventDecorators.h"
#include "services/analytics/events/IAnalytics.h"
#include "services/liveops/features/manager/FeatureManagerPorts.h"

namespace VantrelModules::FeatureManager {

// ---- received-events log ---------------------------------------------------------------------

// Stored as {"LoggedFeatures": [ids, oldest first]}.
struct FeatureReceivedEventLoggingState {
    std::vector<std::string> LoggedFeatures;
};

class IFeatureReceivedEventLoggingStateHandler {
public:
    virtual ~IFeatureReceivedEventLoggingStateHandler() = default;
    // True once per id: the id is then logged (and the log written) until it is found gone.
    virtual bool CanLogReceivedEvent(const FeatureData& featureData) = 0;
    // The logged ids no feature of the list has, in logged order; they leave the log in memory,
    // and the stored copy with the next write.
    virtual std::vector<std::string> GetDisappearedFeatures(const std::vector<std::shared_ptr<FeatureData>>& featureDatas) = 0;
};

class FeatureReceivedEventLoggingStateHandler final : public IFeatureReceivedEventLoggingStateHandler {
public:
    static constexpr const char* STORAGE_SECTION = "FeatureManager";
    static constexpr const char* STORAGE_KEY = "ReceivedFeatureEvents";
    static constexpr std::size_t MaxLoggedFeatures = 100;

    // Loads once; nothing valid stored reads as an empty log.
    explicit FeatureReceivedEventLoggingStateHandler(
        std::shared_ptr<VantrelPrefs::ILocalStorageObject<FeatureReceivedEventLoggingState>> storage);
    // Over the signed preference ("FeatureManager", "ReceivedFeatureEvents").
    static std::shared_ptr<FeatureReceivedEventLoggingStateHandler> OverSignedPreference();

    bool CanLogReceivedEvent(const FeatureData& featureData) override;
    std::vector<std::string> GetDisappearedFeatures(const std::vector<std::shared_ptr<FeatureData>>& featureDatas) override;

    const FeatureReceivedEventLoggingState& State() const { return state_; }

private:
    std::shared_ptr<VantrelPrefs::ILocalStorageObject<FeatureReceivedEventLoggingState>> storage_;
    FeatureReceivedEventLoggingState state_;
};

// ---- the analytics ---------------------------------------------------------------------------

class FeatureManagerAnalytics final : public IFeatureManagerAnalytics {
public:
    FeatureManagerAnalytics(std::shared_ptr<Analytics::IAnalytics> analytics,
                            std::shared_ptr<IFeatureReceivedEventLoggingStateHandler> receivedEventsLog);

    void LogMergeMultipleFailed(IFeatureTypeHandler& featureTypeHandler, const FeatureTypeData* current, const FeatureTypeData* cloud,
                                std::exception_ptr exception) override;
    void LogMergeSingleFailed(IFeatureTypeHandler& featureTypeHandler, const ActivatedFeatureInstanceData* current,
                              const ActivatedFeatureInstanceData* cloud, std::exception_ptr exception) override;
    void LogFailedUpgradingMetaData(std::exception_ptr e, IFeatureTypeHandler& featureHandler, const ActivatedFeatureInstanceData& instanceData,
                                    std::int32_t metaVersion) override;
    void LogCleanedInvalidFeatureState(const Fibers::StackTrace& stackTrace, IFeatureTypeHandler& featureHandler,
                                       const ActivatedFeatureInstanceData* instance0, const ActivatedFeatureInstanceData* instance1,
                                       const ActivatedFeatureInstanceData* merged) override;
    void LogEndingNullFeatureInstance(const Fibers::StackTrace& stackTrace, IFeatureTypeHandler& featureHandler,
                                      const FeatureTypeData* featureTypeData) override;
    void LogNullActivatedFeatures(const Fibers::StackTrace& stackTrace, IFeatureTypeHandler& featureHandler) override;
    void LogMergingMultipleActiveInstancesOfSingleFeature(const Fibers::StackTrace& stackTrace, IFeatureTypeHandler& featureHandler,
                                                          const std::string& currentInstanceID, const std::string& cloudInstanceID) override;
    void LogFeatureActivatedEvent(const FeatureData& featureData) override;
    void LogFeatureActivatedFromMergeEvent(const FeatureData& featureData) override;
    void LogFeatureDeactivatedEvent(const FeatureData& featureData) override;
    void LogFeatureDeactivatedFromMergeEvent(const FeatureData& featureData) override;
    void LogFeatureReceivedEvent(const FeatureData& featureData) override;
    void LogFeatureAvailableEvent(const FeatureData& featureData) override;
    void LogFeatureUnAvailableEvent(const FeatureData& featureData, const std::string& reason) override;
    void LogFixedIncompatibleFeatureDataTypes(const FeatureTypeData& featureTypeData, const std::string& data,
                                              const std::string& expectedType) override;
    void LogFeatureDisappearedEvent(const std::vector<std::shared_ptr<FeatureData>>& featureData) override;
    void LogClientErrorEvent(Analytics::ClientErrorEvent& clientErrorEvent) override;
    void LogFeatureRemovedFromDashboardEvent(const FeatureData& featureData) override;

    // The handler as reports name it: its registered class, else its feature type id.
    static std::string HandlerClassName(const IFeatureTypeHandler& handler);
    // The compact stored form of a record, or "null" for none.
    static std::string JsonOrNull(const FeatureTypeData* featureTypeData);
    static std::string JsonOrNull(const ActivatedFeatureInstanceData* instance);

private:
    std::shared_ptr<Analytics::IAnalytics> analytics_;
    std::shared_ptr<IFeatureReceivedEventLoggingStateHandler> receivedEventsLog_;
};

// ---- availability ----------------------------------------------------------------------------

// Stored as {"FeatureAvailability": {id: bool}}.
struct FeatureAvailabilityPersistableState {
    std::map<std::string, bool> Availability;
};

class FeatureAvailabilityModel final : public IFeatureAvailabilityModel {
public:
    static constexpr const char* STORAGE_SECTION = "FeatureAvailabilityModel";
    static constexpr const char* STORAGE_KEY = "PersistedState";

    FeatureAvailabilityModel(std::shared_ptr<IFeatureManagerAnalytics> analytics,
                             std::shared_ptr<VantrelPrefs::ILocalStorageObject<FeatureAvailabilityPersistableState>> storage);
    // Over the signed preference ("FeatureAvailabilityModel", "PersistedState").
    static std::shared_ptr<FeatureAvailabilityModel> OverSignedPreference(std::shared_ptr<IFeatureManagerAnalytics> analytics);

    // Reports only a change (a first report is one) and stores the new value.
    void UpdateFeatureAvailabilityAndLogAnalyticsEvent(const FeatureData& featureData, bool isAvailable, bool areFeatureAssetsAvailable,
                                                       bool isMetaDataVersionCompatible) override;
    void EnsureFeatureIsRemoved(const std::string& featureId) override;

    bool Exist(const std::string& id) const { return state_.Availability.contains(id); }
    // False when there is no entry.
    bool GetAvailabilityState(const std::string& id) const;
    void SetAvailabilityState(const std::string& id, bool available);
    void Remove(const std::string& id);
    void Save() { storage_->Save(state_); }

    // The reason an unavailable report names.
    static std::string UnavailableReason(bool areFeatureAssetsAvailable, bool isMetaDataVersionCompatible);

private:
    std::shared_ptr<IFeatureManagerAnalytics> analytics_;
    std::shared_ptr<VantrelPrefs::ILocalStorageObject<FeatureAvailabilityPersistableState>> storage_;
    FeatureAvailabilityPersistableState state_;
};

// ---- running features on every basic event ----------------------------------------------------

class FeatureManagerBasicEventDecorator final : public Analytics::IEventDecoratorOf<Analytics::BasicEvent> {
public:
    struct ActiveFeatures {
        std::string types;  // comma-separated; empty for none
        std::string ids;
    };
    // `activeFeatures` gives the running instances' types and ids (the feature manager's lists).
    explicit FeatureManagerBasicEventDecorator(std::function<ActiveFeatures()> activeFeatures) : activeFeatures_(std::move(activeFeatures)) {}
    // An empty list leaves its parameter unset.
    void Decorate(Analytics::BasicEvent& basicEvent) override;

private:
    std::function<ActiveFeatures()> activeFeatures_;
};

}  // namespace VantrelModules::FeatureManager

template <>
struct VantrelModules::VantrelPrefs::JsonObjectCodec<VantrelModules::FeatureManager::FeatureReceivedEventLoggingState> {
    static std::string Encode(const VantrelModules::FeatureManager::FeatureReceivedEventLoggingState& data);
    static std::optional<VantrelModules::FeatureManager::FeatureReceivedEventLoggingState> Decode(const std::string& text);
};

template <>
struct VantrelModules::VantrelPrefs::JsonObjectCodec<VantrelModules::FeatureManager::FeatureAvailabilityPersistableState> {
    static std::string Encode(const VantrelModules::FeatureManager::FeatureAvailabilityPersistableState& data);
    static std::optional<VantrelModules::FeatureManager::FeatureAvailabilityPersistableState> Decode(const std::string& text);
};
