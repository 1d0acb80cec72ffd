// The catalogue: the products the configuration defines, and those of them the store has returned
// (store-ready, so purchasable). Both lists hold the same product objects, in insertion order.
#pragma once

#include "game/store/iap/store/StoreInterfaces.h"

#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace VantrelModules::InAppPurchase {

class Products final : public IProducts {
public:
    engine::EventView<> StoreProductsUpdated() override { return storeProductsUpdated_; }
    bool HasStoreReadyProducts() const override { return !storeReady_.empty(); }
    // Matches the configuration's products with the store's records; an answer that matches
    // nothing changes nothing and raises nothing.
    void UpdateFromStoreInfo(const std::vector<std::shared_ptr<const IProductStoreInfo>>& storeInfo) override;
    // An empty list changes nothing; a product kept in the configuration keeps its object and its
    // store information. The store-ready list is left as it is.
    void UpdateFromConfig(const IAPConfig& config) override;
    std::shared_ptr<InAppProduct> GetProductFromIdentifier(const std::string& identifier) const override;
    std::vector<std::shared_ptr<InAppProduct>> GetConfigDefinedProducts() const override;

private:
    using Entries = std::vector<std::pair<std::string, std::shared_ptr<InAppProduct>>>;
    Entries configDefined_;
    Entries storeReady_;
    engine::Event<> storeProductsUpdated_;
};

}  // namespace VantrelModules::InAppPurchase
