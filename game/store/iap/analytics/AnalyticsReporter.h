// Records every step of a real-money purchase in the game's analytics, and forwards a report that
// asks for validation to the external analytics as "in_app_purchase".
#pragma once

#include "game/store/iap/store/StoreInterfaces.h"

#include <memory>
#include <string>

namespace VantrelModules::Analytics {
class IAnalytics;
class IExternalAnalytics;
}  // namespace VantrelModules::Analytics
namespace VantrelModules::SystemInfoHelperModule {
class ISystemInfo;
}

namespace VantrelModules::InAppPurchase {

// The external record's price and currency: the store's while its price is above 0, else the
// catalogue's.
class CurrencyCodeAndPrice {
public:
    std::string GetCurrencyCode(double storePrice, const std::string& storeCurrencyCode, const std::string& catalogueCurrencyCode) const {
        return storePrice > 0 ? storeCurrencyCode : catalogueCurrencyCode;
    }
    double GetPrice(double storePrice, double cataloguePrice) const { return storePrice > 0 ? storePrice : cataloguePrice; }
};

class AnalyticsReporter final : public IAnalyticsReporter {
public:
    // `providerName`: the platform's name for analytics. std::invalid_argument without the
    // analytics, the products, the external analytics or the system facts.
    AnalyticsReporter(std::string providerName, std::shared_ptr<Analytics::IAnalytics> analytics, std::shared_ptr<IProducts> products,
                      std::shared_ptr<Analytics::IExternalAnalytics> externalAnalytics,
                      std::shared_ptr<SystemInfoHelperModule::ISystemInfo> systemInfo, CurrencyCodeAndPrice currencyCodeAndPrice = {});

    void LogPurchaseStarted(const std::string& sessionId, const InAppProduct& product) override;
    void LogPurchaseFailed(const std::string& sessionId, const InAppProduct& product, const std::string& errorMessage) override;
    void LogPurchaseCancelled(const std::string& sessionId, const InAppProduct& product, const std::string& errorMessage) override;
    void LogPurchaseSucceeded(const std::string& sessionId, const InAppProduct& product, const std::string& transactionId) override;
    // A report of a product the configuration does not define logs
    // "purchaseSuccessfulUnknownIdentifier" and nothing else.
    void LogUnvalidatedPurchase(const PurchaseEventData& purchase) override;
    void LogDeferredPurchase(const PurchaseEventData& purchase, int relevantObservers) override;
    void LogPurchaseSuccessfulUnknownIdentifier(const std::string& productId, const std::string& purchaseSessionId,
                                                const std::string& transactionId, const std::string& transactionData);

private:
    // The first configuration-defined product under the report's identifier; none after logging
    // the unknown identifier.
    std::shared_ptr<InAppProduct> KnownProduct(const PurchaseEventData& purchase);

    std::string providerName_;
    std::shared_ptr<Analytics::IAnalytics> analytics_;
    std::shared_ptr<IProducts> products_;
    std::shared_ptr<Analytics::IExternalAnalytics> externalAnalytics_;
    std::shared_ptr<SystemInfoHelperModule::ISystemInfo> systemInfo_;
    CurrencyCodeAndPrice currencyCodeAndPrice_;
};

// The layer's log lines, under the category "IAP", built only when a transport wants them.
class IAPLogger final : public IIAPLogger {
public:
    void Log(std::string message) override;
    void Error(std::string message) override;
    void Warning(std::string message) override;
};

}  // namespace VantrelModules::InAppPurchase
