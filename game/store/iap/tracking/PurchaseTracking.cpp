/*
 * Records succeeded store purchases and reports them as targeting parameters. The listener passes
 * each purchase to one tracking object, which keeps a highest price in the device preferences and
 * another, with the time of the last purchase, in the synchronised settings object. The parameters
 * provider reads that same tracking object whenever parameters are requested. The builder wires
 * these together, and the system it returns keeps the listener alive. The paying-user answer takes
 * a separate path, straight to the store's user.
 */
#include "game/store/iap/tracking/PurchaseTracking.h"

#include "core/reflection/ClassBuilder.h"
#include "core/reflection/Registry.h"
#include "game/store/iap/store/StoreInterfaces.h"
#include "runtime/json/JsonAttributes.h"
#include "runtime/json/JsonValue.h"
#include "runtime/prefs/VantrelPrefStore.h"
#include "services/sync/settings/SettingsRegistry.h"

#include <cmath>
#include <limits>
#include <stdexcept>

namespace VantrelModules::PurchaseTracking {

void PurchaseTrackingPersistableState::Describe(core::reflection::Registry& registry) {
    registry.Class<PurchaseTrackingPersistableState>()
        .Constructor<>()
        .Property("HighestSpentValueOnAllUserDevices", &PurchaseTrackingPersistableState::HighestSpentValueOnAllUserDevices,
                  JsonSerializable("highestSpentValueOnAllUserDevices"))
        .Property("LatestTransactionTimeStamp", &PurchaseTrackingPersistableState::LatestTransactionTimeStamp,
                  JsonSerializable("latestTransactionTimeStamp"));
}

float CurrentDevicePurchaseTracker::GetHighestSpentValue() { return VantrelPrefStore::GetFloat(std::string(kPreference), 0.0f); }

void CurrentDevicePurchaseTracker::UpdateHighestSpentValueIfHigher(float spentValue) {
    // An equal price returns here too, so repeats cost no write: with 4.99 stored, another 4.99
    // changes nothing, while 9.99 is written and saved.
    if (spentValue <= GetHighestSpentValue()) return;
    VantrelPrefStore::SetFloat(std::string(kPreference), spentValue);
    VantrelPrefStore::Save();
}

float SyncedDevicesPurchaseTracker::GetHighestSpentValue() {
    const auto state = settings_->Get();
    return state ? state->HighestSpentValueOnAllUserDevices : 0.0f;
}

// Changes the shared settings object in place; while there is none, the price is dropped.
void SyncedDevicesPurchaseTracker::UpdateHighestSpentValueIfHigher(float spentValue) {
    const auto state = settings_->Get();
    if (state && spentValue > state->HighestSpentValueOnAllUserDevices) state->HighestSpentValueOnAllUserDevices = spentValue;
}

int TimeStampPurchaseTracker::GetSecondsSinceLastTransaction() {
    const auto state = settings_->Get();
    // No settings object and a stamp still at its default both count as never bought. The largest
    // int makes that read as longest ago, where 0 would mean a purchase just now.
    if (!state || state->LatestTransactionTimeStamp == runtime::util::DateTime()) return std::numeric_limits<int>::max();
    // Under the default rounding mode 89.5 and 90.5 seconds both give 90. The result is negative
    // when the stamp lies ahead of this device's clock, as one merged from another device can: 30
    // seconds ahead gives -30.
    const double seconds = std::nearbyint((runtime::util::DateTime::UtcNow() - state->LatestTransactionTimeStamp).TotalSeconds());
    // A clock set far from the stamp gives a figure out of range, not a wrapped one.
    if (seconds >= static_cast<double>(std::numeric_limits<int>::max())) return std::numeric_limits<int>::max();
    if (seconds <= static_cast<double>(std::numeric_limits<int>::min())) return std::numeric_limits<int>::min();
    // Converting a double that int cannot hold is undefined behaviour, so both range checks must
    // come before this cast.
    return static_cast<int>(seconds);
}

void TimeStampPurchaseTracker::UpdateLastTransactionTimeStamp() {
    if (const auto state = settings_->Get()) state->LatestTransactionTimeStamp = runtime::util::DateTime::UtcNow();
}

PurchaseListener::PurchaseListener(const std::shared_ptr<InAppPurchase::IStore>& store, std::shared_ptr<IPurchaseTracking> tracking)
    : tracking_(std::move(tracking)) {
    // The handler captures this, so it must not run after the listener is gone. The subscription
    // is declared after the tracking object and is therefore destroyed before it.
    succeeded_ = store->PurchaseSucceededEvent().Subscribe([this](const InAppPurchase::SucceededPurchase& purchase) {
        tracking_->UpdateHighestSpentValueIfHigher(purchase.Price);
        tracking_->UpdateLastTransactionTimeStamp();
    });
}

JSON::HashtablePtr PurchaseTrackingTargetingParametersProvider::GetAdditionalTargetingParameters() {
    auto parameters = JSON::Hashtable::Make();
    // The two highest values can differ: a new device reports 0 for itself while the synchronised
    // value still carries a purchase made elsewhere.
    parameters->set("highestTransactionUserSyncedDevices", tracking_->GetHighestSpentValue());
    parameters->set("highestTransactionOneDevice", tracking_->GetHighestSpentValueOnCurrentDevice());
    parameters->set("secondsSinceLastTransaction", tracking_->GetSecondsSinceLastTransaction());
    return parameters;
}

std::shared_ptr<VantrelModules::Foundation::ISystem> PurchaseTrackingSystemBuilder::Build() {
    // Checked before anything is created, because the listener's constructor uses the store
    // without a check of its own.
    if (!store_ || !settings_ || !handler_)
        throw std::invalid_argument("PurchaseTrackingSystemBuilder needs the store, the user settings and the targeting parameters handler");
    // Both synchronised trackers share this getter, as the highest price and the time stamp are
    // fields of the same settings type.
    const auto getter = settings_->GetUserSettings<PurchaseTrackingPersistableState>();
    auto tracking = std::make_shared<PurchaseTracking>(std::make_shared<CurrentDevicePurchaseTracker>(),
                                                       std::make_shared<SyncedDevicesPurchaseTracker>(getter),
                                                       std::make_shared<TimeStampPurchaseTracker>(getter));
    auto system = std::make_shared<PurchaseTrackingSystem>();
    system->listener = std::make_shared<PurchaseListener>(store_, tracking);
    handler_->RegisterTargetingParametersProvider(std::make_shared<PurchaseTrackingTargetingParametersProvider>(tracking));
    return system;
}

PayingUserProvider::PayingUserProvider(std::shared_ptr<InAppPurchase::IStore> store) : store_(std::move(store)) {
    if (!store_) throw std::invalid_argument("PayingUserProvider needs the store");
}

// Asks the store's user on each call, so a flag set during the run shows at the next question.
bool PayingUserProvider::IsPayingUser() {
    const auto user = store_->User();
    return user && user->IsPayingUser();
}

void PurchaseTrackingSystemBuilder::Describe(core::reflection::Registry& registry) {
    registry.Class<PurchaseTrackingSystem>().Implements<VantrelModules::Foundation::ISystem>();
    VantrelModules::Foundation::RegisterSystemBuilder<PurchaseTrackingSystemBuilder>(registry)
        .Constructor<std::shared_ptr<InAppPurchase::IStore>, std::shared_ptr<Vantrel::IUserSettingsGetterFactory>,
                     std::shared_ptr<TargetingParametersHandler>>();
}

void RegisterPurchaseTrackingTypes(core::reflection::Registry& registry) {
    PurchaseTrackingPersistableState::Describe(registry);
    PurchaseTrackingSystemBuilder::Describe(registry);
    registry.Interface<VantrelModules::Ads::IPayingUserProvider>();
    registry.Class<PayingUserProvider>().Implements<VantrelModules::Ads::IPayingUserProvider>();
}

void RegisterPurchaseTrackingSettings(Vantrel::SettingsRegistry& settings) { settings.Replace(PurchaseTrackingPersistableState::Descriptor()); }

}  // namespace VantrelModules::PurchaseTracking
