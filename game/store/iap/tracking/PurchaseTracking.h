// Purchase tracking: the highest single purchase on this device and on all the player's devices,
// and the time of the last one, offered as targeting parameters to the live-operations requests.
#pragma once

#include "core/bootstrap/ISystem.h"
#include "core/bootstrap/ISystemBuilder.h"
#include "engine/scene/Event.h"
#include "runtime/util/time/DateTime.h"
#include "services/ads/AdsPorts.h"
#include "services/sync/settings/IPersistableState.h"
#include "services/sync/settings/SettingsDescriptor.h"
#include "services/sync/settings/SettingsProviderAttribute.h"
#include "services/sync/settings/UserSettingsGetter.h"
#include "services/web/request/setup/TargetingParameters.h"

#include <memory>
#include <string_view>

namespace core::reflection {
class Registry;
}
namespace Vantrel {
class SettingsRegistry;
}
namespace VantrelModules::InAppPurchase {
class IStore;
}

namespace VantrelModules::PurchaseTracking {

using TargetingParametersHandler = VantrelCloud::TargetingParameters::ITargetingParametersHandler;

// The settings object "purchaseTracking".
class PurchaseTrackingPersistableState : public Vantrel::IPersistableState<PurchaseTrackingPersistableState> {
public:
    static constexpr std::string_view QualifiedName = "VantrelModules.PurchaseTracking.PurchaseTrackingPersistableState";
    static Vantrel::SettingsProviderAttribute SettingsProvider() { return {"purchaseTracking", false}; }
    static void Describe(core::reflection::Registry& registry);
    static Vantrel::SettingsDescriptor Descriptor() { return Vantrel::SettingsDescriptor::For<PurchaseTrackingPersistableState>(); }

    // The larger highest value and the later time stamp; the last cloud copy plays no part.
    void MergeFromOther(const PurchaseTrackingPersistableState& newest, const PurchaseTrackingPersistableState*) override {
        if (newest.HighestSpentValueOnAllUserDevices > HighestSpentValueOnAllUserDevices)
            HighestSpentValueOnAllUserDevices = newest.HighestSpentValueOnAllUserDevices;
        if (newest.LatestTransactionTimeStamp > LatestTransactionTimeStamp) LatestTransactionTimeStamp = newest.LatestTransactionTimeStamp;
    }

    float HighestSpentValueOnAllUserDevices = 0;
    // The zero date while nothing was bought.
    runtime::util::DateTime LatestTransactionTimeStamp;
};

using SettingsGetter = Vantrel::IUserSettingsGetter<PurchaseTrackingPersistableState>;

class IPurchaseTracker {
public:
    virtual ~IPurchaseTracker() = default;
    virtual float GetHighestSpentValue() = 0;
    // Stored only when strictly higher.
    virtual void UpdateHighestSpentValueIfHigher(float spentValue) = 0;
};

class ITimeStampPurchaseTracker {
public:
    virtual ~ITimeStampPurchaseTracker() = default;
    // 2147483647 before any purchase; whole seconds, halves to even.
    virtual int GetSecondsSinceLastTransaction() = 0;
    virtual void UpdateLastTransactionTimeStamp() = 0;
};

// The stored preference "HighestSpentValueOnCurrentDevice".
class CurrentDevicePurchaseTracker final : public IPurchaseTracker {
public:
    static constexpr std::string_view kPreference = "HighestSpentValueOnCurrentDevice";
    float GetHighestSpentValue() override;
    void UpdateHighestSpentValueIfHigher(float spentValue) override;
};

class SyncedDevicesPurchaseTracker final : public IPurchaseTracker {
public:
    explicit SyncedDevicesPurchaseTracker(std::shared_ptr<SettingsGetter> settings) : settings_(std::move(settings)) {}
    float GetHighestSpentValue() override;
    void UpdateHighestSpentValueIfHigher(float spentValue) override;

private:
    std::shared_ptr<SettingsGetter> settings_;
};

class TimeStampPurchaseTracker final : public ITimeStampPurchaseTracker {
public:
    explicit TimeStampPurchaseTracker(std::shared_ptr<SettingsGetter> settings) : settings_(std::move(settings)) {}
    int GetSecondsSinceLastTransaction() override;
    void UpdateLastTransactionTimeStamp() override;

private:
    std::shared_ptr<SettingsGetter> settings_;
};

class IPurchaseTracking {
public:
    virtual ~IPurchaseTracking() = default;
    virtual float GetHighestSpentValueOnCurrentDevice() = 0;
    virtual float GetHighestSpentValue() = 0;
    virtual void UpdateHighestSpentValueIfHigher(float spentValue) = 0;
    virtual int GetSecondsSinceLastTransaction() = 0;
    virtual void UpdateLastTransactionTimeStamp() = 0;
};

class PurchaseTracking final : public IPurchaseTracking {
public:
    PurchaseTracking(std::shared_ptr<IPurchaseTracker> currentDevice, std::shared_ptr<IPurchaseTracker> syncedDevices,
                     std::shared_ptr<ITimeStampPurchaseTracker> timeStamp)
        : currentDevice_(std::move(currentDevice)), syncedDevices_(std::move(syncedDevices)), timeStamp_(std::move(timeStamp)) {}
    float GetHighestSpentValueOnCurrentDevice() override { return currentDevice_->GetHighestSpentValue(); }
    float GetHighestSpentValue() override { return syncedDevices_->GetHighestSpentValue(); }
    // This device first, then the synchronised value.
    void UpdateHighestSpentValueIfHigher(float spentValue) override {
        currentDevice_->UpdateHighestSpentValueIfHigher(spentValue);
        syncedDevices_->UpdateHighestSpentValueIfHigher(spentValue);
    }
    int GetSecondsSinceLastTransaction() override { return timeStamp_->GetSecondsSinceLastTransaction(); }
    void UpdateLastTransactionTimeStamp() override { timeStamp_->UpdateLastTransactionTimeStamp(); }

private:
    std::shared_ptr<IPurchaseTracker> currentDevice_;
    std::shared_ptr<IPurchaseTracker> syncedDevices_;
    std::shared_ptr<ITimeStampPurchaseTracker> timeStamp_;
};

// Tracks every purchase that succeeds in a store session, for the whole run.
class PurchaseListener final {
public:
    PurchaseListener(const std::shared_ptr<InAppPurchase::IStore>& store, std::shared_ptr<IPurchaseTracking> tracking);

private:
    std::shared_ptr<IPurchaseTracking> tracking_;
    engine::Subscription succeeded_;
};

class PurchaseTrackingTargetingParametersProvider final : public VantrelCloud::TargetingParameters::ITargetingParametersProvider {
public:
    explicit PurchaseTrackingTargetingParametersProvider(std::shared_ptr<IPurchaseTracking> tracking) : tracking_(std::move(tracking)) {}
    // "highestTransactionUserSyncedDevices", "highestTransactionOneDevice", "secondsSinceLastTransaction".
    JSON::HashtablePtr GetAdditionalTargetingParameters() override;

private:
    std::shared_ptr<IPurchaseTracking> tracking_;
};

struct PurchaseTrackingSystem : VantrelModules::Foundation::ISystem {
    static constexpr std::string_view QualifiedName = "VantrelModules.PurchaseTracking.PurchaseTrackingSystem";
    // Not a build result: listens as long as the system lives.
    std::shared_ptr<PurchaseListener> listener;
};

class PurchaseTrackingSystemBuilder : public VantrelModules::Foundation::SystemBuilderFor<PurchaseTrackingSystem> {
public:
    static constexpr std::string_view QualifiedName = "VantrelModules.PurchaseTracking.PurchaseTrackingSystemBuilder";
    static void Describe(core::reflection::Registry& registry);

    PurchaseTrackingSystemBuilder(std::shared_ptr<InAppPurchase::IStore> store, std::shared_ptr<Vantrel::IUserSettingsGetterFactory> settings,
                                  std::shared_ptr<TargetingParametersHandler> targetingParametersHandler)
        : store_(std::move(store)), settings_(std::move(settings)), handler_(std::move(targetingParametersHandler)) {}
    // std::invalid_argument without any of the three.
    std::shared_ptr<VantrelModules::Foundation::ISystem> Build() override;

private:
    std::shared_ptr<InAppPurchase::IStore> store_;
    std::shared_ptr<Vantrel::IUserSettingsGetterFactory> settings_;
    std::shared_ptr<TargetingParametersHandler> handler_;
};

// Whether the player ever paid, as the ads ask it to leave paying players without interstitials:
// the store user's paying flag, which the store sets on the first succeeded purchase.
class PayingUserProvider final : public VantrelModules::Ads::IPayingUserProvider {
public:
    static constexpr std::string_view QualifiedName = "VantrelModules.PurchaseTracking.PayingUserProvider";
    // std::invalid_argument without the store.
    explicit PayingUserProvider(std::shared_ptr<InAppPurchase::IStore> store);
    // False while the store has no user.
    bool IsPayingUser() override;

private:
    std::shared_ptr<InAppPurchase::IStore> store_;
};

void RegisterPurchaseTrackingTypes(core::reflection::Registry& registry);
// The settings object "purchaseTracking" in the store's registry.
void RegisterPurchaseTrackingSettings(Vantrel::SettingsRegistry& settings);

}  // namespace VantrelModules::PurchaseTracking
