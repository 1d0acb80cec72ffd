// What the feature manager calls on services built elsewhere: the metadata cache of feature
// instances, its analytics and error reports, and the local notification scheduler.
#pragma once

#include <cstdint>
#include <exception>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "core/fibers/StackTrace.h"
#include "runtime/json/JsonValue.h"
#include "runtime/util/time/DateTime.h"
#include "services/analytics/events/ClientErrorEvent.h"
#include "services/liveops/features/data/ActivatedFeatureInstanceData.h"
#include "services/liveops/features/data/FeatureData.h"
#include "services/liveops/features/data/FeatureTypeData.h"
#include "services/liveops/features/handlers/IFeatureTypeHandler.h"

namespace VantrelModules::FeatureManager {

// ---- metadata per instance id ----------------------------------------------------------------

// One cache entry; the table may be null (a scheduled feature without "meta").
struct PersistedFeatureMetaData {
    JSON::HashtablePtr MetaData;
    std::int32_t MetaDataVersion = 0;
};

// Changes are made in memory and stored only by Save.
// Port: filled by services/liveops/features/manager/FeatureMetaDataCache.h (PersistedFeaturesMetaDataCache); stand-in:
// InMemoryFeaturesMetaDataCache below.
class IPersistedFeaturesMetaDataCache {
public:
    virtual ~IPersistedFeaturesMetaDataCache() = default;
    virtual bool Exists(const std::string& featureInstanceId) = 0;
    // In the order the entries were added.
    virtual std::vector<std::string> GetAllIds() = 0;
    // Null when there is no entry.
    virtual std::shared_ptr<PersistedFeatureMetaData> Get(const std::string& featureInstanceId) = 0;
    void Set(const FeatureData& featureData) { Set(featureData.Id, featureData.MetaData, featureData.MetaVersion); }
    // Adds the entry when it is missing; keeps the table object itself, not a copy.
    virtual void Set(const std::string& featureInstanceId, JSON::HashtablePtr metaData, std::int32_t metaDataVersion) = 0;
    virtual void Remove(const std::string& featureInstanceId) = 0;
    virtual void Save() = 0;
};

// Keeps the entries for the run only; counts its saves.
class InMemoryFeaturesMetaDataCache final : public IPersistedFeaturesMetaDataCache {
public:
    bool Exists(const std::string& featureInstanceId) override { return entries_.contains(featureInstanceId); }
    std::vector<std::string> GetAllIds() override { return order_; }
    std::shared_ptr<PersistedFeatureMetaData> Get(const std::string& featureInstanceId) override {
        auto entry = entries_.find(featureInstanceId);
        return entry == entries_.end() ? nullptr : entry->second;
    }
    using IPersistedFeaturesMetaDataCache::Set;
    void Set(const std::string& featureInstanceId, JSON::HashtablePtr metaData, std::int32_t metaDataVersion) override {
        std::shared_ptr<PersistedFeatureMetaData>& entry = entries_[featureInstanceId];
        if (!entry) {
            entry = std::make_shared<PersistedFeatureMetaData>();
            order_.push_back(featureInstanceId);
        }
        entry->MetaData = std::move(metaData);
        entry->MetaDataVersion = metaDataVersion;
    }
    void Remove(const std::string& featureInstanceId) override {
        if (entries_.erase(featureInstanceId) == 0) return;
        std::erase(order_, featureInstanceId);
    }
    void Save() override { ++saves; }

    int saves = 0;

private:
    std::unordered_map<std::string, std::shared_ptr<PersistedFeatureMetaData>> entries_;
    std::vector<std::string> order_;
};

// ---- analytics -------------------------------------------------------------------------------

// The manager's analytics events and error reports. A missing object in a report is written as
// the text "null".
// Port: filled by FeatureManagerAnalytics (services/liveops/features/analytics/FeatureManagerAnalytics.h);
// stand-in: tests/services/liveops/features/manager/ServiceFakes.h (RecordingFeatureManagerAnalytics).
class IFeatureManagerAnalytics {
public:
    virtual ~IFeatureManagerAnalytics() = default;
    virtual void LogMergeMultipleFailed(IFeatureTypeHandler& featureTypeHandler, const FeatureTypeData* current,
                                        const FeatureTypeData* cloud, std::exception_ptr exception) = 0;
    virtual void LogMergeSingleFailed(IFeatureTypeHandler& featureTypeHandler, const ActivatedFeatureInstanceData* current,
                                      const ActivatedFeatureInstanceData* cloud, std::exception_ptr exception) = 0;
    virtual void LogFailedUpgradingMetaData(std::exception_ptr e, IFeatureTypeHandler& featureHandler,
                                            const ActivatedFeatureInstanceData& instanceData, std::int32_t metaVersion) = 0;
    virtual void LogCleanedInvalidFeatureState(const Fibers::StackTrace& stackTrace, IFeatureTypeHandler& featureHandler,
                                               const ActivatedFeatureInstanceData* instance0, const ActivatedFeatureInstanceData* instance1,
                                               const ActivatedFeatureInstanceData* merged) = 0;
    virtual void LogEndingNullFeatureInstance(const Fibers::StackTrace& stackTrace, IFeatureTypeHandler& featureHandler,
                                              const FeatureTypeData* featureTypeData) = 0;
    virtual void LogNullActivatedFeatures(const Fibers::StackTrace& stackTrace, IFeatureTypeHandler& featureHandler) = 0;
    virtual void LogMergingMultipleActiveInstancesOfSingleFeature(const Fibers::StackTrace& stackTrace,
                                                                  IFeatureTypeHandler& featureHandler,
                                                                  const std::string& currentInstanceID,
                                                                  const std::string& cloudInstanceID) = 0;
    virtual void LogFeatureActivatedEvent(const FeatureData& featureData) = 0;
    virtual void LogFeatureActivatedFromMergeEvent(const FeatureData& featureData) = 0;
    virtual void LogFeatureDeactivatedEvent(const FeatureData& featureData) = 0;
    virtual void LogFeatureDeactivatedFromMergeEvent(const FeatureData& featureData) = 0;
    virtual void LogFeatureReceivedEvent(const FeatureData& featureData) = 0;
    virtual void LogFeatureAvailableEvent(const FeatureData& featureData) = 0;
    virtual void LogFeatureUnAvailableEvent(const FeatureData& featureData, const std::string& reason) = 0;
    virtual void LogFixedIncompatibleFeatureDataTypes(const FeatureTypeData& featureTypeData, const std::string& data,
                                                      const std::string& expectedType) = 0;
    virtual void LogFeatureDisappearedEvent(const std::vector<std::shared_ptr<FeatureData>>& featureData) = 0;
    virtual void LogClientErrorEvent(Analytics::ClientErrorEvent& clientErrorEvent) = 0;
    virtual void LogFeatureRemovedFromDashboardEvent(const FeatureData& featureData) = 0;
};

// ---- availability analytics ------------------------------------------------------------------

// Told at each sync point what every listed feature's availability is, and which ended ones to drop.
// Port: filled by FeatureAvailabilityModel (services/liveops/features/analytics/FeatureManagerAnalytics.h);
// stand-in: RecordingFeatureAvailabilityModel below.
class IFeatureAvailabilityModel {
public:
    virtual ~IFeatureAvailabilityModel() = default;
    virtual void UpdateFeatureAvailabilityAndLogAnalyticsEvent(const FeatureData& featureData, bool isAvailable,
                                                               bool areFeatureAssetsAvailable, bool isMetaDataVersionCompatible) = 0;
    virtual void EnsureFeatureIsRemoved(const std::string& featureId) = 0;
};

// Each call as one line: "update <id> <available> <assets> <version>" (0 or 1) or "remove <id>".
class RecordingFeatureAvailabilityModel final : public IFeatureAvailabilityModel {
public:
    void UpdateFeatureAvailabilityAndLogAnalyticsEvent(const FeatureData& featureData, bool isAvailable, bool areFeatureAssetsAvailable,
                                                       bool isMetaDataVersionCompatible) override {
        log.push_back("update " + featureData.Id + " " + std::to_string(int(isAvailable)) + " " +
                      std::to_string(int(areFeatureAssetsAvailable)) + " " + std::to_string(int(isMetaDataVersionCompatible)));
    }
    void EnsureFeatureIsRemoved(const std::string& featureId) override { log.push_back("remove " + featureId); }

    std::vector<std::string> log;
};

// ---- local notifications ---------------------------------------------------------------------

// A local notification; the feature manager sets the due time, the body and the badge count.
struct Notification {
    explicit Notification(std::string id) : Id(std::move(id)) {}
    std::string Id;
    runtime::util::DateTime UtcWhen;
    std::string Title;
    std::string Subtitle;
    std::string Body;
    std::int32_t BadgeCount = 1;
    bool IsImportant = false;
};

// Port: filled by the local notifications (game/boot/NotificationAdapters.h, FeatureNotificationScheduler);
// stand-in: RecordingNotificationScheduler below.
class IScheduler {
public:
    virtual ~IScheduler() = default;
    // A notification with the id of an earlier one replaces it; an empty or blank id is ignored.
    virtual void ScheduleNotification(const Notification& notification) = 0;
    // Removes the notification with that id; nothing when there is none.
    virtual void CancelNotification(const std::string& id) = 0;
};

// Keeps what is scheduled, in scheduling order, and every id it was asked to cancel.
class RecordingNotificationScheduler final : public IScheduler {
public:
    void ScheduleNotification(const Notification& notification) override;
    void CancelNotification(const std::string& id) override;
    // Null when none with that id is scheduled.
    const Notification* Find(const std::string& id) const;

    std::vector<Notification> scheduled;
    std::vector<std::string> cancelled;
};

}  // namespace VantrelModules::FeatureManager
