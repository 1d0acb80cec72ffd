/*
 * Pays for purchases with the inventory's coins and prices them for display. A purchase is cast to
 * its coin type, refused if its price is negative, and checked against the balance; when the coins
 * fall short, the provider gets one chance to add some before a second check decides. The result
 * starts as failed and turns into a success only after the coins are taken. The builder connects
 * all this to the pipeline by registering one handler and one price source.
 */
#include "game/store/purchasing/coins/CoinPurchasing.h"

#include "core/reflection/ClassBuilder.h"
#include "core/reflection/Registry.h"
#include "engine/console/StackTrace.h"
#include "services/analytics/events/ClientErrorEvent.h"
#include "services/analytics/events/IAnalytics.h"

#include <stdexcept>

namespace VantrelModules::Purchasing {

CoinPurchaseHandler::CoinPurchaseHandler(std::shared_ptr<Inventory::IInventoryService> inventory, std::shared_ptr<ICoinPurchaseProvider> provider,
                                         std::shared_ptr<Analytics::IAnalytics> analytics)
    : inventory_(std::move(inventory)), provider_(std::move(provider)), analytics_(std::move(analytics)) {
    if (!inventory_ || !provider_) throw std::invalid_argument("CoinPurchaseHandler needs the inventory and the coin provider");
}

// Holds for a negative price whenever the balance is zero or more, so Purchase has to refuse such
// prices before it asks.
bool CoinPurchaseHandler::Affordable(const CoinPurchase& purchase) const {
    return inventory_->GetAmount(economy::kCoin) >= purchase.CoinPrice();
}

Fibers::Coroutine CoinPurchaseHandler::Purchase(std::shared_ptr<const Purchasing::Purchase> purchase, std::string analyticsTag,
                                                Fibers::EnumeratorResult<CompletedPurchaseResult> result) {
    // The cast pointer shares ownership, so the purchase stays alive while the coroutine waits for
    // the provider.
    auto coins = std::dynamic_pointer_cast<const CoinPurchase>(purchase);
    if (!coins) throw std::invalid_argument("CoinPurchaseHandler pays for coin purchases only");
    // Set before the first way out, so each co_return below leaves a failed result without setting
    // it again.
    result.Set(CompletedPurchaseResult::FailedPurchaseResult());
    if (coins->CoinPrice() < 0) {
        if (analytics_)
            analytics_->LogEvent(Analytics::ClientErrorEvent(std::string(kNegativePriceError), engine::CaptureStackTrace(), std::nullopt,
                                                             RewardText(coins->Rewards()), std::to_string(coins->CoinPrice()), analyticsTag));
        co_return;
    }
    // With a price of 500 and 300 coins the provider runs; if it adds 150, the check below sees
    // 450 and the purchase ends as failed with nothing taken.
    if (!Affordable(*coins)) co_yield provider_->TryGetMoreCoins(coins);
    // The check and the consume in one step, with no wait between them.
    if (!Affordable(*coins)) co_return;
    inventory_->Consume(economy::kCoin, coins->CoinPrice(), analyticsTag);
    result.Set(CompletedPurchaseResult::SuccessfulPurchaseResult());
}

// A null purchase is fine here: dynamic_cast of a null pointer gives null, which is priced at 0.
float CoinPurchasePriceFormatterSource::GetPrice(const Purchasing::Purchase* purchase) const {
    const auto* coins = dynamic_cast<const CoinPurchase*>(purchase);
    return coins ? static_cast<float>(coins->CoinPrice()) : 0.0f;
}

// Formats the coin price itself and not GetPrice's float, which std::to_string would write as
// "1500.000000".
std::string CoinPurchasePriceFormatterSource::GetFormattedPrice(const Purchasing::Purchase* purchase) const {
    const auto* coins = dynamic_cast<const CoinPurchase*>(purchase);
    return std::to_string(coins ? coins->CoinPrice() : 0);
}

// PricePerItem takes a reference, so null has to be answered before the call.
float CoinPurchasePriceFormatterSource::GetPricePerItem(const Purchasing::Purchase* purchase) const {
    return purchase ? PricePerItem(GetPrice(purchase), *purchase) : 0.0f;
}

std::shared_ptr<VantrelModules::Foundation::ISystem> CoinPurchasingSystemBuilder::Build() {
    if (!handlers_ || !formatter_) throw std::invalid_argument("CoinPurchasingSystemBuilder needs the handlers registry and the price formatter");
    // The handler's constructor throws without the inventory or the provider, and it runs before
    // the registration, so a failed Build registers nothing.
    handlers_->RegisterPurchaseHandler(std::make_shared<CoinPurchaseHandler>(inventory_, provider_, analytics_));
    formatter_->RegisterPriceFormatter(std::make_shared<CoinPurchasePriceFormatterSource>());
    return std::make_shared<CoinPurchasingSystem>();
}

void CoinPurchasingSystemBuilder::Describe(core::reflection::Registry& registry) {
    registry.Class<CoinPurchaseHandler>().Implements<IPurchaseHandler>();
    registry.Class<CoinPurchasePriceFormatterSource>().Implements<IPurchasePriceFormatterSource>();
    registry.Class<CoinPurchasingSystem>().Implements<VantrelModules::Foundation::ISystem>();
}

}  // namespace VantrelModules::Purchasing
