/*
 * Keeps two maps keyed by the exact class of a purchase: one to the handler that takes its
 * payment, one to the source that prices it. Registration refuses null and a second entry for the
 * same kind, so an entry is never replaced. The lookups differ on a miss: a missing handler
 * throws, while a missing price source gives an empty text or 0.
 */
#include "game/store/purchasing/PurchaseHandlers.h"

namespace VantrelModules::Purchasing {

void PurchaseHandlersRegistry::RegisterPurchaseHandler(std::shared_ptr<IPurchaseHandler> purchaseHandler) {
    if (!purchaseHandler) throw std::invalid_argument("RegisterPurchaseHandler needs a handler");
    // Read while purchaseHandler still owns the handler; the emplace below moves the pointer away.
    const std::type_index kind = purchaseHandler->PurchaseType();
    if (handlers_.contains(kind))
        throw ArgumentError("A purchase handler with currency type `" + KindFullName(kind) + "` has already been added", "purchaseHandler");
    handlers_.emplace(kind, std::move(purchaseHandler));
}

std::shared_ptr<IPurchaseHandler> PurchaseHandlersRegistry::GetPurchaseHandler(std::type_index purchaseType) const {
    const auto found = handlers_.find(purchaseType);
    if (found == handlers_.end())
        throw ArgumentError("Purchase handler with currency type `" + KindShortName(purchaseType) + "` could not be found", "purchaseType");
    return found->second;
}

Fibers::Coroutine FreePurchaseHandler::Purchase(std::shared_ptr<const Purchasing::Purchase>, std::string,
                                                Fibers::EnumeratorResult<CompletedPurchaseResult> result) {
    result.Set(CompletedPurchaseResult::SuccessfulPurchaseResult());
    // With no co_yield in the body, this co_return is what makes the function a coroutine.
    co_return;
}

void PurchasePriceFormatter::RegisterPriceFormatter(std::shared_ptr<IPurchasePriceFormatterSource> source) {
    if (!source) throw std::invalid_argument("RegisterPriceFormatter needs a source");
    const std::type_index kind = source->PurchaseType();
    if (sources_.contains(kind)) throw std::invalid_argument("Only one IPurchasePriceFormatterSource can be registered per $Purchase type");
    sources_.emplace(kind, std::move(source));
}

const IPurchasePriceFormatterSource* PurchasePriceFormatter::SourceFor(const Purchase* purchase) const {
    if (!purchase) return nullptr;
    // The key is the dynamic class, so a class derived from CoinPurchase would not find the source
    // registered for CoinPurchase.
    const auto found = sources_.find(KindOf(*purchase));
    return found == sources_.end() ? nullptr : found->second.get();
}

std::string PurchasePriceFormatter::GetFormattedPrice(const Purchase* purchase) const {
    const IPurchasePriceFormatterSource* source = SourceFor(purchase);
    return source ? source->GetFormattedPrice(purchase) : std::string();
}

float PurchasePriceFormatter::GetPrice(const Purchase* purchase) const {
    const IPurchasePriceFormatterSource* source = SourceFor(purchase);
    return source ? source->GetPrice(purchase) : 0.0f;
}

float PurchasePriceFormatter::GetPricePerItem(const Purchase* purchase) const {
    const IPurchasePriceFormatterSource* source = SourceFor(purchase);
    return source ? source->GetPricePerItem(purchase) : 0.0f;
}

float PricePerItem(float price, const Purchase& purchase) {
    const long long sum = RewardAmountSum(purchase.Rewards());
    // A sum of 0, as with no rewards, would divide by zero. Otherwise a price of 10 for amounts 3
    // and 2 gives 10 / 5 = 2.
    return sum == 0 ? price : price / static_cast<float>(sum);
}

}  // namespace VantrelModules::Purchasing
