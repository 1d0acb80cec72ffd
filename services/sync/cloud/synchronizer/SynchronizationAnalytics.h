// What the synchronizer keeps about past runs ("hasEverSynced", in a signed stored preference) and
// the decorator that logs "cloudSynchronized" after every successful new-session run.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "core/reflection/fwd.h"
#include "runtime/prefs/ILocalStorageObject.h"
#include "runtime/prefs/LocalStorageJSONObject.h"
#include "services/analytics/events/BasicEvent.h"
#include "services/analytics/events/IAnalytics.h"
#include "services/sync/cloud/synchronizer/CloudSynchronizer.h"

namespace VantrelModules::CloudSynchronization::Persistence {

// Written as {"hasEverSynced": bool}.
struct Storage {
    bool HasEverSynced = false;
};

class ISynchronizationState {
public:
    virtual ~ISynchronizationState() = default;
    virtual bool GetHasEverSynced() = 0;
    // Sets and saves the flag once; does nothing while it is already set.
    virtual void SetHasEverSynced() = 0;
};

// Loads once, when made: a missing or tampered entry reads as never synced.
class SynchronizationState final : public ISynchronizationState {
public:
    static constexpr const char* STORAGE_DOMAIN = "CloudSynchronization";
    static constexpr const char* STORAGE_KEY = "SynchronizationState";

    explicit SynchronizationState(std::shared_ptr<VantrelPrefs::ILocalStorageObject<Storage>> localStorageObject);
    bool GetHasEverSynced() override { return storage.HasEverSynced; }
    void SetHasEverSynced() override;

private:
    std::shared_ptr<VantrelPrefs::ILocalStorageObject<Storage>> localStorageObject;
    Storage storage;
};

}  // namespace VantrelModules::CloudSynchronization::Persistence

template <>
struct VantrelModules::VantrelPrefs::JsonObjectCodec<VantrelModules::CloudSynchronization::Persistence::Storage> {
    static std::string Encode(const VantrelModules::CloudSynchronization::Persistence::Storage& data);
    static std::optional<VantrelModules::CloudSynchronization::Persistence::Storage> Decode(const std::string& text);
};

namespace VantrelModules::CloudSynchronization::Analytics {

class CloudSynchronizedEvent final : public VantrelModules::Analytics::BasicEvent {
public:
    static constexpr std::string_view QualifiedName = "VantrelModules.CloudSynchronization.Analytics.CloudSynchronizedEvent";
    static constexpr VantrelModules::Analytics::VantrelAnalytics::EventAttribute kEvent{"cloudSynchronized", true};
    static constexpr std::string_view kCategory = "CloudSynchronization";
    static void Describe(core::reflection::Registry& registry);

    explicit CloudSynchronizedEvent(bool isFirstSynchronization) : IsFirstSynchronization(isFirstSynchronization) {}

    VantrelModules::Analytics::VantrelAnalytics::RequiredParam<bool> IsFirstSynchronization;

    VantrelModules::Analytics::VantrelAnalytics::EventAttribute Attribute() const override { return kEvent; }
    std::string_view Category() const override { return kCategory; }
    std::vector<VantrelModules::Analytics::EventParam> Params() const override;
};

class IAnalyticsEventsFactory {
public:
    virtual ~IAnalyticsEventsFactory() = default;
    virtual CloudSynchronizedEvent CreateSynchronizationCompletedEvent() = 0;
};

// The event carries the stored flag as it stands before the run's success is recorded: false for
// the first successful run of an installation, true for later ones.
class AnalyticsEventsFactory final : public IAnalyticsEventsFactory {
public:
    explicit AnalyticsEventsFactory(std::shared_ptr<Persistence::ISynchronizationState> synchronizationState)
        : synchronizationState(std::move(synchronizationState)) {}
    CloudSynchronizedEvent CreateSynchronizationCompletedEvent() override {
        return CloudSynchronizedEvent(synchronizationState->GetHasEverSynced());
    }

private:
    std::shared_ptr<Persistence::ISynchronizationState> synchronizationState;
};

class IAnalyticsReporter {
public:
    virtual ~IAnalyticsReporter() = default;
    virtual void LogSynchronizationCompletedEvent() = 0;
};

class AnalyticsReporter final : public IAnalyticsReporter {
public:
    AnalyticsReporter(std::shared_ptr<IAnalyticsEventsFactory> factory,
                      std::shared_ptr<VantrelModules::Analytics::IAnalytics> analytics)
        : factory(std::move(factory)), analytics(std::move(analytics)) {}
    void LogSynchronizationCompletedEvent() override { analytics->LogEvent(factory->CreateSynchronizationCompletedEvent()); }

private:
    std::shared_ptr<IAnalyticsEventsFactory> factory;
    std::shared_ptr<VantrelModules::Analytics::IAnalytics> analytics;
};

}  // namespace VantrelModules::CloudSynchronization::Analytics

namespace VantrelModules::CloudSynchronization {

// What every module that asks for the synchronizer gets: the runner, with the event and the
// "hasEverSynced" record after each successful run.
class CloudSynchronizerAnalyticsDecorator final : public ICloudSynchronizer {
public:
    CloudSynchronizerAnalyticsDecorator(std::shared_ptr<ICloudSynchronizer> decoratee,
                                        std::shared_ptr<Analytics::IAnalyticsReporter> analyticsReporter,
                                        std::shared_ptr<Persistence::ISynchronizationState> synchronizationState)
        : decoratee(std::move(decoratee)), analyticsReporter(std::move(analyticsReporter)),
          synchronizationState(std::move(synchronizationState)) {}

    void RegisterCloudSynchronizable(std::shared_ptr<ICloudSynchronizable> cloudSynchronizable,
                                     std::int32_t priority) override {
        decoratee->RegisterCloudSynchronizable(std::move(cloudSynchronizable), priority);
    }
    // The decorator outlives the coroutine.
    Fibers::Coroutine Synchronize(Fibers::EnumeratorResult<bool> enumeratorResult, bool isNewSession) override;
    void ToggleSynchronizationForUserAuthenticatedSynchronisers(bool enabled) override {
        decoratee->ToggleSynchronizationForUserAuthenticatedSynchronisers(enabled);
    }
    bool IsSynchronizationEnabledForUserAuthenticatedSynchronisers() override {
        return decoratee->IsSynchronizationEnabledForUserAuthenticatedSynchronisers();
    }

private:
    std::shared_ptr<ICloudSynchronizer> decoratee;
    std::shared_ptr<Analytics::IAnalyticsReporter> analyticsReporter;
    std::shared_ptr<Persistence::ISynchronizationState> synchronizationState;
};

}  // namespace VantrelModules::CloudSynchronization
