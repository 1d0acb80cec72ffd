/*
 * Turns the steps of a purchase into analytics events and writes the module's log lines. The
 * methods for started, failed, cancelled and succeeded purchases get the product from their
 * caller, while the unvalidated and deferred reports carry an identifier and find the product
 * through KnownProduct(). When that lookup fails, an unknown-identifier event takes the place of
 * the normal report. An unvalidated purchase goes out twice, first to the game's analytics and
 * then to the external ones. The reporter keeps nothing between calls and asks the catalogue
 * afresh at each lookup.
 */
#include "game/store/iap/analytics/AnalyticsReporter.h"

#include "core/logging/ILogCategory.h"
#include "core/logging/Log.h"
#include "game/store/iap/analytics/PurchaseEvents.h"
#include "services/analytics/events/ExternalAnalytics.h"
#include "services/analytics/events/IAnalytics.h"
#include "services/device/info/SystemInfo.h"

#include <stdexcept>

namespace VantrelModules::InAppPurchase {

namespace {

// Gives every event derived from PurchaseBasicEvent the same product data, so the steps of one
// session can be matched by session and product. UnvalidatedTransactionEvent has another base and
// sets these values itself.
void FillPurchase(PurchaseBasicEvent& event, const std::string& sessionId, const InAppProduct& product) {
    event.PurchaseSessionId = sessionId;
    event.ProductId = product.Identifier();
    event.Price = product.GetIntConvertedVantrelInfoPrice();
    event.LocalCurrencyCode = product.GetCurrencyCode();
    event.LocalPrice = product.GetParsedLocalPrice();
}

const VantrelLogging::NamedLogCategory InAppPurchaseCategory{"IAP"};

}  // namespace

AnalyticsReporter::AnalyticsReporter(std::string providerName, std::shared_ptr<Analytics::IAnalytics> analytics, std::shared_ptr<IProducts> products,
                                     std::shared_ptr<Analytics::IExternalAnalytics> externalAnalytics,
                                     std::shared_ptr<SystemInfoHelperModule::ISystemInfo> systemInfo, CurrencyCodeAndPrice currencyCodeAndPrice)
    : providerName_(std::move(providerName)),
      analytics_(std::move(analytics)),
      products_(std::move(products)),
      externalAnalytics_(std::move(externalAnalytics)),
      systemInfo_(std::move(systemInfo)),
      currencyCodeAndPrice_(currencyCodeAndPrice) {
    // Tests the members, because the parameters have been moved from by now. The methods use these
    // pointers without further checks, so a missing service has to surface here and not in the
    // middle of a purchase.
    if (!analytics_ || !products_ || !externalAnalytics_ || !systemInfo_)
        throw std::invalid_argument("The purchase analytics need the analytics, the products, the external analytics and the system facts");
}

void AnalyticsReporter::LogPurchaseStarted(const std::string& sessionId, const InAppProduct& product) {
    PurchaseStartedEvent event;
    FillPurchase(event, sessionId, product);
    analytics_->LogEvent(event);
}

void AnalyticsReporter::LogPurchaseFailed(const std::string& sessionId, const InAppProduct& product, const std::string& errorMessage) {
    PurchaseFailedEvent event;
    FillPurchase(event, sessionId, product);
    event.Error = errorMessage;
    analytics_->LogEvent(event);
}

// Carries the same fields as a failure but is an event type of its own, which keeps cancelled
// purchases apart from errors.
void AnalyticsReporter::LogPurchaseCancelled(const std::string& sessionId, const InAppProduct& product, const std::string& errorMessage) {
    PurchaseCancelledEvent event;
    FillPurchase(event, sessionId, product);
    event.Error = errorMessage;
    analytics_->LogEvent(event);
}

void AnalyticsReporter::LogPurchaseSucceeded(const std::string& sessionId, const InAppProduct& product, const std::string& transactionId) {
    PurchaseSucceededEvent event;
    FillPurchase(event, sessionId, product);
    event.TransactionId = transactionId;
    analytics_->LogEvent(event);
}

// Compares whole identifiers in catalogue order. On a miss the transaction data is dereferenced,
// and both callers do the same on a hit, so a report must always carry it. A null result means the
// event has already been logged: the caller just returns.
std::shared_ptr<InAppProduct> AnalyticsReporter::KnownProduct(const PurchaseEventData& purchase) {
    for (const auto& product : products_->GetConfigDefinedProducts())
        if (product->Identifier() == purchase.ProductIdentifier) return product;
    LogPurchaseSuccessfulUnknownIdentifier(purchase.ProductIdentifier, purchase.SessionId, purchase.TransactionData->Id(),
                                           purchase.TransactionData->Info());
    return nullptr;
}

void AnalyticsReporter::LogUnvalidatedPurchase(const PurchaseEventData& purchase) {
    const auto product = KnownProduct(purchase);
    if (!product) return;
    const ITransactionData& transaction = *purchase.TransactionData;
    UnvalidatedTransactionEvent event;
    event.TransactionName = "IAP - " + product->Title();
    event.ProductId = product->Identifier();
    event.PurchaseSessionId = purchase.SessionId;
    event.TransactionId = transaction.Id();
    event.TransactionReceipt = transaction.Receipt();
    event.Price = product->GetIntConvertedVantrelInfoPrice();
    // The moment of reporting, not a time read from the transaction, so a purchase reported late
    // carries the later time.
    event.ClientPurchasedTimestamp = runtime::util::DateTime::UtcNow();
    event.LocalCurrencyCode = product->GetCurrencyCode();
    event.LocalPrice = product->GetParsedLocalPrice();
    event.OrderId = transaction.OrderId();
    event.Store = systemInfo_->GetStore();
    event.ValidateTransaction = true;
    event.TransactionSignature = transaction.Signature();
    event.IAPProvider = providerName_;
    event.BundleIdentifier = systemInfo_->GetPackageName();
    event.AdvertisingId = systemInfo_->GetAdvertisingId();
    analytics_->LogEvent(event);

    // Read once, so the currency and the amount below are chosen by the same test and stay a pair.
    // A store price of 4.49 with EUR is recorded as 4.49 EUR; a store price of 0 with a catalogue
    // entry of 4.99 USD is recorded as 4.99 USD. The event above has no such fallback and keeps
    // the 0.
    const double storePrice = product->GetParsedLocalPrice();
    Analytics::InAppPurchaseDTO record;
    record.Identifier = product->Identifier();
    record.Title = product->Title();
    record.CurrencyCode = currencyCodeAndPrice_.GetCurrencyCode(storePrice, product->GetCurrencyCode(), product->VantrelInfo.CurrencyCode);
    record.LocalPrice = currencyCodeAndPrice_.GetPrice(storePrice, product->VantrelInfo.Price);
    record.TransactionId = transaction.Id();
    record.TransactionReceipt = transaction.Receipt();
    record.TransactionSignature = transaction.Signature();
    externalAnalytics_->Track("in_app_purchase", record);
}

void AnalyticsReporter::LogDeferredPurchase(const PurchaseEventData& purchase, int relevantObservers) {
    const auto product = KnownProduct(purchase);
    if (!product) return;
    PurchaseDeferredEvent event;
    FillPurchase(event, purchase.SessionId, *product);
    event.TransactionId = purchase.TransactionData->Id();
    // Passed on as the caller counted it; a count of 0 is still logged.
    event.NumObservers = relevantObservers;
    analytics_->LogEvent(event);
}

// Carries no price or currency, since without a catalogue entry there is nothing to take them
// from. The raw transaction data goes along instead.
void AnalyticsReporter::LogPurchaseSuccessfulUnknownIdentifier(const std::string& productId, const std::string& purchaseSessionId,
                                                               const std::string& transactionId, const std::string& transactionData) {
    PurchaseSuccessfulUnknownIdentifier event;
    event.ProductId = productId;
    event.PurchaseSessionId = purchaseSessionId;
    event.TransactionId = transactionId;
    event.TransactionData = transactionData;
    analytics_->LogEvent(event);
}

// Writes at debug level. The closure owns the text, so it stays valid even if the log runs it
// after this method has returned, and each run hands out a copy.
void IAPLogger::Log(std::string message) {
    VantrelLogging::Log::Debug(InAppPurchaseCategory, [message = std::move(message)] { return message; });
}

void IAPLogger::Error(std::string message) {
    VantrelLogging::Log::Error(InAppPurchaseCategory, [message = std::move(message)] { return message; });
}

void IAPLogger::Warning(std::string message) {
    VantrelLogging::Log::Warning(InAppPurchaseCategory, [message = std::move(message)] { return message; });
}

}  // namespace VantrelModules::InAppPurchase
