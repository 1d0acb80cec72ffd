// The shop catalogue: queries over the current "ShopConfig" and each item's display metadata, and
// the module that builds it; with the catalogue's prices as the in-app store knows them.
#pragma once

#include "core/bootstrap/ISystem.h"
#include "core/bootstrap/ISystemBuilder.h"
#include "game/store/shop/ShopConfig.h"
#include "runtime/config/configuration/ConfigGetter.h"
#include "runtime/util/tools/ManagerWithMetaData.h"

#include <memory>
#include <string_view>

namespace core::reflection {
class Registry;
}
namespace VantrelModules::InAppPurchase {
class IProducts;
class InAppProduct;
}  // namespace VantrelModules::InAppPurchase

namespace VantrelModules::Shop {

// One metadata asset per sold item, named like its identifier.
class ShopItemMetaDataManager final : public Vantrel::ManagerWithMetaData<economy::ShopItemIdentifier, economy::ShopItemMetaData> {
public:
    static constexpr std::string_view kMetaDataAssetFolder = "Assets/[ShopItems]/Resources/ShopItemMetaData";
    explicit ShopItemMetaDataManager(std::string folder = std::string(kMetaDataAssetFolder)) : ManagerWithMetaData(std::move(folder)) {}
};

class ShopManager final : public economy::IShopManager {
public:
    static constexpr std::string_view QualifiedName = "VantrelModules.Shop.ShopManager";
    // std::invalid_argument without the getter or the metadata.
    ShopManager(std::shared_ptr<PuzzleGames::Configuration::IConfigGetter<ShopConfig>> config, std::shared_ptr<ShopItemMetaDataManager> metaData);

    // Every query reads the current section: nothing is cached.
    std::shared_ptr<const economy::ShopItem> GetShopItem(const economy::ShopItemIdentifier& identifier) const override;
    // None (logged by the metadata manager) for an item without an asset.
    std::shared_ptr<const economy::ShopItemMetaData> GetMetaDataForShopItem(const economy::ShopItem& item) const override;
    std::vector<std::shared_ptr<const economy::ShopItem>> ShopItemsWithIAPForItems(std::string_view itemId) const override;
    std::vector<std::shared_ptr<const economy::ShopItem>> ShopItemsWithCustomTag(std::string_view tag) const override;

    // The current section; an empty one while none is configured.
    std::shared_ptr<const ShopConfig> Config() const;

private:
    // Items shared with the section they were read from, so they stay as read while it is replaced.
    template <class Keep>
    std::vector<std::shared_ptr<const economy::ShopItem>> ItemsWhere(Keep keep) const;

    std::shared_ptr<PuzzleGames::Configuration::IConfigGetter<ShopConfig>> config_;
    std::shared_ptr<ShopItemMetaDataManager> metaData_;
};

// The catalogue item's product and prices in the in-app store.
namespace ShopItemProducts {
// The product under the item's full identifier; none without one or without the catalogue.
std::shared_ptr<InAppPurchase::InAppProduct> GetInAppProduct(const economy::ShopItem& item, const InAppPurchase::IProducts* products);
// The product's price text, or "-" without a product.
std::string FormattedPricePreferIAP(const economy::ShopItem& item, const InAppPurchase::IProducts* products);
// The product's catalogue price (or, without one, the coin price) divided by the sum of the reward
// amounts (by 1 when that sum is 0).
float CalculatePricePerItem(const economy::ShopItem& item, const InAppPurchase::IProducts* products);
}  // namespace ShopItemProducts

struct ShopManagerSystem : VantrelModules::Foundation::ISystem {
    static constexpr std::string_view QualifiedName = "VantrelModules.Shop.ShopManagerSystem";
    std::shared_ptr<economy::IShopManager> shopManager;
};

class ShopManagerSystemBuilder : public VantrelModules::Foundation::SystemBuilderFor<ShopManagerSystem> {
public:
    static constexpr std::string_view QualifiedName = "VantrelModules.Shop.ShopManagerSystemBuilder";
    static void Describe(core::reflection::Registry& registry);

    explicit ShopManagerSystemBuilder(std::shared_ptr<VantrelModules::Configuration::IConfigurationGetterFactory> configuration)
        : configuration_(std::move(configuration)) {}
    // Reads the metadata assets once; the catalogue items' full identifiers take the in-app
    // store's prefix from then on. std::invalid_argument without the configuration.
    std::shared_ptr<VantrelModules::Foundation::ISystem> Build() override;

private:
    std::shared_ptr<VantrelModules::Configuration::IConfigurationGetterFactory> configuration_;
};

// The section, the metadata, the catalogue's and the shop client's systems and builders.
void RegisterStoreShopTypes(core::reflection::Registry& registry);

}  // namespace VantrelModules::Shop
