// A scripted platform side for the in-app store (billing that answers at once, fails, or never
// answers; a products query and purchases with scripted outcomes, each counted), the system facts
// of a bundle, and a recorder of external analytics.
#pragma once

#include "game/store/iap/store/StoreInterfaces.h"
#include "services/analytics/events/ExternalAnalytics.h"
#include "services/device/info/SystemInfo.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace iap_test {

namespace IAP = VantrelModules::InAppPurchase;

struct ScriptedTransaction final : IAP::ITransactionData {
    std::string id = "transaction-1";
    std::string Id() const override { return id; }
    std::string Receipt() const override { return "receipt-1"; }
    std::string Signature() const override { return "signature-1"; }
    std::string OrderId() const override { return "order-1"; }
    std::string Info() const override { return "dump of " + id; }
};

// Billing: ready, failing with an error, or silent (the initialiser then fails only after its
// own limit, counted in frames of the fixture's time).
class ScriptedPlatform final : public IAP::IStoreInitializer,
                               public IAP::IStoreRequestFactory,
                               public IAP::IStoreProductsRequest,
                               public IAP::IStorePurchaseRequest,
                               public IAP::IStoreEventListener,
                               public std::enable_shared_from_this<ScriptedPlatform> {
public:
    enum class Billing { Ready, Fails, Silent };
    Billing billing = Billing::Ready;
    std::string billingError = "Billing is not supported.";
    // None: the products query never answers.
    std::optional<std::vector<std::string>> storeIdentifiers = std::vector<std::string>{};
    std::string storePrice = "1.49";
    IAP::PurchaseStatus purchaseStatus = IAP::PurchaseStatus::Succeeded;
    std::string purchaseError;
    // Frames a purchase takes before it answers.
    int purchaseFrames = 0;

    int productQueries = 0;
    std::vector<std::vector<std::string>> queriedIdentifiers;
    std::vector<std::string> purchasedSessions;
    // Seen by each purchase when it started: the stored active purchases.
    std::function<void()> onPurchaseStarted;
    std::function<void()> onInitialise;

    std::shared_ptr<IAP::IPlatformSpecifics> Specifics() {
        auto self = shared_from_this();
        return std::make_shared<IAP::PlatformSpecifics>("google", self, self, self);
    }

    Fibers::Coroutine WaitForStoreInitialization(float maxWaitTime, IAP::ResultHolder result) override;
    std::shared_ptr<IAP::IStoreProductsRequest> CreateProductsRequest() override { return shared_from_this(); }
    std::shared_ptr<IAP::IStorePurchaseRequest> CreatePurchaseRequest() override { return shared_from_this(); }
    Fibers::Coroutine Execute(std::vector<std::string> expectedProductIds, IAP::RequestProductsHolder result) override;
    Fibers::Coroutine Execute(std::shared_ptr<IAP::IPurchaseSession> session, IAP::PurchaseResultHolder result) override;
    engine::EventView<const IAP::PurchaseEventData&> PurchaseSucceededEvent() override { return reported_; }

private:
    engine::Event<const IAP::PurchaseEventData&> reported_;
};

class BundleInfo final : public VantrelModules::SystemInfoHelperModule::SystemInfo {
public:
    explicit BundleInfo(std::string bundle = "x.y.game.google") : bundle_(std::move(bundle)) {}
    std::string GetPackageName() override { return bundle_; }
    std::string GetStore() override { return "google"; }
    std::string GetAdvertisingId() override { return "ad-id"; }

private:
    std::string bundle_;
};

class TrackedExternal final : public VantrelModules::Analytics::IExternalAnalytics {
public:
    void RegisterListener(std::shared_ptr<VantrelModules::Analytics::IExternalAnalyticsListener>) override {}
    void Track(const std::string& eventName, const VantrelModules::Analytics::ExternalValue& value) override { tracked.emplace_back(eventName, value); }
    std::vector<std::pair<std::string, VantrelModules::Analytics::ExternalValue>> tracked;
};

}  // namespace iap_test
