// The shop: runs a purchase through the handler of its exact kind, gives the bought items to the
// supported game items and logs the start and the completion.
#pragma once

#include "core/fibers/Coroutine.h"
#include "core/fibers/EnumeratorResult.h"
#include "game/store/purchasing/PurchaseHandlers.h"
#include "game/store/purchasing/ShopAnalytics.h"

#include <memory>
#include <string>
#include <string_view>

namespace VantrelModules::Purchasing {

class IShop {
public:
    static constexpr std::string_view QualifiedName = "VantrelModules.Purchasing.IShop";
    virtual ~IShop() = default;
    // `analyticsTag` names where the purchase started; it becomes the cause of the inventory's
    // changes. `result` tells the outcome once the coroutine ends.
    [[nodiscard]] virtual Fibers::Coroutine Purchase(std::shared_ptr<const Purchasing::Purchase> purchase, std::string analyticsTag,
                                                     Fibers::EnumeratorResult<PurchaseResult> result) = 0;
};

// Keeps nothing between purchases; several may run at once.
class Shop final : public IShop {
public:
    static constexpr std::string_view QualifiedName = "VantrelModules.Purchasing.Shop";
    // std::invalid_argument without one of its parts.
    Shop(std::shared_ptr<IPurchaseHandlersRegistry> handlers, std::shared_ptr<GameItems::ISupportedGameItemsRegistry> items,
         std::shared_ptr<IAnalyticsReporter> reporter);
    // A kind without a handler ends the coroutine with the registry's ArgumentError, after the
    // start was logged. A failed payment gives nothing and logs no completion.
    Fibers::Coroutine Purchase(std::shared_ptr<const Purchasing::Purchase> purchase, std::string analyticsTag,
                               Fibers::EnumeratorResult<PurchaseResult> result) override;

private:
    std::shared_ptr<IPurchaseHandlersRegistry> handlers_;
    std::shared_ptr<GameItems::ISupportedGameItemsRegistry> items_;
    std::shared_ptr<IAnalyticsReporter> reporter_;
};

}  // namespace VantrelModules::Purchasing
