// Paying with coins: the handler that takes a coin purchase's price from the inventory, first
// letting the game offer more coins when there are too few, its price source, and the module's
// builder, which the boot runs by hand after the composed modules.
#pragma once

#include "core/bootstrap/ISystem.h"
#include "core/bootstrap/ISystemBuilder.h"
#include "game/inventory/core/InventoryManager.h"
#include "game/store/purchasing/PurchaseHandlers.h"

#include <memory>
#include <string_view>

namespace core::reflection {
class Registry;
}
namespace VantrelModules::Analytics {
class IAnalytics;
}

namespace VantrelModules::Purchasing {

// The game's hook for a player short of coins (its shop screen); may end without adding any.
class ICoinPurchaseProvider {
public:
    static constexpr std::string_view QualifiedName = "VantrelModules.Purchasing.ICoinPurchaseProvider";
    virtual ~ICoinPurchaseProvider() = default;
    [[nodiscard]] virtual Fibers::Coroutine TryGetMoreCoins(std::shared_ptr<const CoinPurchase> purchase) = 0;
};

class CoinPurchaseHandler final : public IPurchaseHandler {
public:
    static constexpr std::string_view QualifiedName = "VantrelModules.Purchasing.CoinPurchaseHandler";
    static constexpr std::string_view kNegativePriceError = "CoinPurchaseNegativePrice";
    // `analytics` receives the client error of a refused purchase; std::invalid_argument without
    // the inventory or the provider.
    CoinPurchaseHandler(std::shared_ptr<Inventory::IInventoryService> inventory, std::shared_ptr<ICoinPurchaseProvider> provider,
                        std::shared_ptr<Analytics::IAnalytics> analytics = nullptr);
    std::type_index PurchaseType() const override { return typeid(CoinPurchase); }
    // Enough coins (equal is enough) are taken with the tag as the change's cause; too few run the
    // provider once and are checked again. A negative price is refused: nothing taken, a client
    // error naming the purchase, since paying it would add coins.
    Fibers::Coroutine Purchase(std::shared_ptr<const Purchasing::Purchase> purchase, std::string analyticsTag,
                               Fibers::EnumeratorResult<CompletedPurchaseResult> result) override;

private:
    bool Affordable(const CoinPurchase& purchase) const;

    std::shared_ptr<Inventory::IInventoryService> inventory_;
    std::shared_ptr<ICoinPurchaseProvider> provider_;
    std::shared_ptr<Analytics::IAnalytics> analytics_;
};

// Prices a coin purchase in coins, written without a thousands separator ("1500").
class CoinPurchasePriceFormatterSource final : public IPurchasePriceFormatterSource {
public:
    static constexpr std::string_view QualifiedName = "VantrelModules.Purchasing.CoinPurchasePriceFormatterSource";
    std::type_index PurchaseType() const override { return typeid(CoinPurchase); }
    std::string GetFormattedPrice(const Purchasing::Purchase* purchase) const override;
    // The coin price of a coin purchase; 0 for anything else.
    float GetPrice(const Purchasing::Purchase* purchase) const override;
    float GetPricePerItem(const Purchasing::Purchase* purchase) const override;
};

struct CoinPurchasingSystem : VantrelModules::Foundation::ISystem {
    static constexpr std::string_view QualifiedName = "VantrelModules.Purchasing.CoinPurchasingSystem";
};

class CoinPurchasingSystemBuilder : public VantrelModules::Foundation::SystemBuilderFor<CoinPurchasingSystem> {
public:
    static constexpr std::string_view QualifiedName = "VantrelModules.Purchasing.CoinPurchasingSystemBuilder";
    static void Describe(core::reflection::Registry& registry);

    CoinPurchasingSystemBuilder(std::shared_ptr<IPurchaseHandlersRegistry> handlers, std::shared_ptr<IPurchasePriceFormatter> formatter,
                                std::shared_ptr<Inventory::IInventoryService> inventory, std::shared_ptr<ICoinPurchaseProvider> provider,
                                std::shared_ptr<Analytics::IAnalytics> analytics = nullptr)
        : handlers_(std::move(handlers)),
          formatter_(std::move(formatter)),
          inventory_(std::move(inventory)),
          provider_(std::move(provider)),
          analytics_(std::move(analytics)) {}
    // Registers the coin handler and the coin price source. std::invalid_argument without the
    // registry or the formatter, and as the handler's constructor says.
    std::shared_ptr<VantrelModules::Foundation::ISystem> Build() override;

private:
    std::shared_ptr<IPurchaseHandlersRegistry> handlers_;
    std::shared_ptr<IPurchasePriceFormatter> formatter_;
    std::shared_ptr<Inventory::IInventoryService> inventory_;
    std::shared_ptr<ICoinPurchaseProvider> provider_;
    std::shared_ptr<Analytics::IAnalytics> analytics_;
};

}  // namespace VantrelModules::Purchasing
