#include "game/store/iap/playstore/GoogleIABWrapper.h"

#include "platform/billing/BillingPlugin.h"
#include "services/device/bridges/ActivityManager.h"

namespace VantrelModules::InAppPurchase {

namespace {

platform::billing::BillingPlugin& Plugin() { return platform::billing::BillingPlugin::ForRun(); }

}  // namespace

void GoogleIABWrapper::Init(const std::string& publicKey) { Plugin().Init(publicKey); }
void GoogleIABWrapper::EnableLogging(bool enabled) { Plugin().EnableLogging(enabled); }
void GoogleIABWrapper::QueryInventory(const std::vector<std::string>& identifiers) { Plugin().QueryInventory(identifiers); }
void GoogleIABWrapper::ConsumeProduct(const std::string& productId) { Plugin().ConsumeProduct(productId); }
void GoogleIABWrapper::PurchaseProduct(const std::string& productId, const std::string& developerPayload) {
    Plugin().PurchaseProduct(productId, developerPayload, "");
}
void GoogleIABWrapper::PurchaseProductWithExtraParams(const std::string& sku, const std::map<std::string, std::string>&,
                                                      const std::string& developerPayload) {
    Plugin().PurchaseProduct(sku, developerPayload, "");
}
void GoogleIABWrapper::PushIgnoreNextOnResumeEventIfNoNewIntent() { DeviceUtils::ActivityManager::PushIgnoreNextOnResumeEventIfNoNewIntent(); }

engine::EventView<> GoogleIABWrapper::BillingSupportedEvent() { return Plugin().BillingSupportedEvent(); }
engine::EventView<const std::string&> GoogleIABWrapper::BillingNotSupportedEvent() { return Plugin().BillingNotSupportedEvent(); }
engine::EventView<const std::vector<BillingPurchase>&, const std::vector<BillingProduct>&> GoogleIABWrapper::QueryInventorySucceededEvent() {
    return Plugin().QueryInventorySucceededEvent();
}
engine::EventView<const std::string&> GoogleIABWrapper::QueryInventoryFailedEvent() { return Plugin().QueryInventoryFailedEvent(); }
engine::EventView<const BillingPurchase&> GoogleIABWrapper::PurchaseSucceededEvent() { return Plugin().PurchaseSucceededEvent(); }
engine::EventView<const std::string&, int> GoogleIABWrapper::PurchaseFailedEvent() { return Plugin().PurchaseFailedEvent(); }
engine::EventView<const BillingPurchase&> GoogleIABWrapper::ConsumePurchaseSucceededEvent() { return Plugin().ConsumePurchaseSucceededEvent(); }
engine::EventView<const std::string&> GoogleIABWrapper::ConsumePurchaseFailedEvent() { return Plugin().ConsumePurchaseFailedEvent(); }
engine::EventView<> GoogleIABWrapper::OnResumeNeverIgnoredEvent() { return DeviceUtils::ActivityManager::onResumeNeverIgnoredEvent(); }

}  // namespace VantrelModules::InAppPurchase
