/*
 * Answers catalogue queries from the configured shop section, prices items through the in-app
 * store's products, and builds and registers the system that offers those queries. Each query
 * takes one snapshot of the section and hands out items that share its ownership. The product
 * lookups go by an item's full identifier, whose prefix source is installed by the builder, so
 * Build comes before them.
 */
#include "game/store/shop/ShopManager.h"

#include "core/reflection/ClassBuilder.h"
#include "core/reflection/Registry.h"
#include "game/store/iap/store/InAppProduct.h"
#include "game/store/iap/store/StoreInterfaces.h"
#include "game/store/shop/ShopSystemHelper.h"
#include "runtime/json/JsonAttributes.h"

#include <stdexcept>

namespace VantrelModules::Shop {

ShopManager::ShopManager(std::shared_ptr<PuzzleGames::Configuration::IConfigGetter<ShopConfig>> config,
                         std::shared_ptr<ShopItemMetaDataManager> metaData)
    : config_(std::move(config)), metaData_(std::move(metaData)) {
    if (!config_ || !metaData_) throw std::invalid_argument("ShopManager needs the ShopConfig getter and the metadata");
}

// An empty section stands in for a null one, so the queries loop without a null check and simply
// find nothing.
std::shared_ptr<const ShopConfig> ShopManager::Config() const {
    std::shared_ptr<const ShopConfig> config = config_->Get();
    return config ? config : std::make_shared<const ShopConfig>();
}

// Keeps the section's order. The local snapshot holds the section for the whole loop, even if the
// getter starts returning another one meanwhile.
template <class Keep>
std::vector<std::shared_ptr<const economy::ShopItem>> ShopManager::ItemsWhere(Keep keep) const {
    const std::shared_ptr<const ShopConfig> config = Config();
    std::vector<std::shared_ptr<const economy::ShopItem>> found;
    // Each pointer is built from the section's ownership and the item's address: no item is
    // copied, and one kept pointer keeps the whole section alive.
    for (const economy::ShopItem& item : config->ShopItems)
        if (keep(item)) found.emplace_back(config, &item);
    return found;
}

std::shared_ptr<const economy::ShopItem> ShopManager::GetShopItem(const economy::ShopItemIdentifier& identifier) const {
    const std::shared_ptr<const ShopConfig> config = Config();
    // The first match in configuration order wins, so a second item with the same identifier is
    // never returned here.
    for (const economy::ShopItem& item : config->ShopItems)
        if (item.Type == identifier) return std::shared_ptr<const economy::ShopItem>(config, &item);
    return nullptr;
}

std::shared_ptr<const economy::ShopItemMetaData> ShopManager::GetMetaDataForShopItem(const economy::ShopItem& item) const {
    return metaData_->GetMetaData(item.Type);
}

// An item needs both an in-app identifier and a positive amount of itemId; one sold for coins
// alone is left out even if it grants the item.
std::vector<std::shared_ptr<const economy::ShopItem>> ShopManager::ShopItemsWithIAPForItems(std::string_view itemId) const {
    return ItemsWhere([itemId](const economy::ShopItem& item) { return !item.IAPIdentifier.empty() && item.Amount(itemId) > 0; });
}

// Matches the tag anywhere in the item's text, so a search for "Pack" also finds an item tagged
// "BigPack".
std::vector<std::shared_ptr<const economy::ShopItem>> ShopManager::ShopItemsWithCustomTag(std::string_view tag) const {
    return ItemsWhere([tag](const economy::ShopItem& item) { return !item.CustomTag.empty() && item.CustomTag.find(tag) != std::string::npos; });
}

namespace ShopItemProducts {

std::shared_ptr<InAppPurchase::InAppProduct> GetInAppProduct(const economy::ShopItem& item, const InAppPurchase::IProducts* products) {
    if (!products || item.IAPIdentifier.empty()) return nullptr;
    return products->GetProductFromIdentifier(item.FullIAPIdentifier());
}

std::string FormattedPricePreferIAP(const economy::ShopItem& item, const InAppPurchase::IProducts* products) {
    const auto product = GetInAppProduct(item, products);
    return product ? product->FormattedPrice() : "-";
}

// Amounts of unlike rewards are added as they stand: 900 coins for rewards of 3 and 2 give 900 / 5
// = 180. The sum is a long long so that large int amounts do not overflow it, and the division
// runs in double before narrowing to float.
float CalculatePricePerItem(const economy::ShopItem& item, const InAppPurchase::IProducts* products) {
    const auto product = GetInAppProduct(item, products);
    const double price = product ? product->VantrelInfo.Price : static_cast<double>(item.CurrencyPrice);
    long long sum = 0;
    for (const game::ItemAmount& reward : item.Rewards) sum += reward.Amount;
    return static_cast<float>(price / static_cast<double>(sum == 0 ? 1 : sum));
}

}  // namespace ShopItemProducts

std::shared_ptr<VantrelModules::Foundation::ISystem> ShopManagerSystemBuilder::Build() {
    if (!configuration_) throw std::invalid_argument("ShopManagerSystemBuilder needs the configuration");
    // Set on the ShopItem class, not on one manager, so it applies to items of any catalogue. It
    // is a callback: the prefix is read when the callback runs, not here.
    economy::ShopItem::SetIdentifierPrefixSource([] { return InAppPurchase::InAppProductVantrelInfo::IdentifierPrefix(); });
    auto system = std::make_shared<ShopManagerSystem>();
    system->shopManager = std::make_shared<ShopManager>(configuration_->GetConfiguration<ShopConfig>(), std::make_shared<ShopItemMetaDataManager>());
    return system;
}

void ShopManagerSystemBuilder::Describe(core::reflection::Registry& registry) {
    registry.Class<ShopManager>().Implements<economy::IShopManager>();
    registry.Class<ShopManagerSystem>()
        .Implements<VantrelModules::Foundation::ISystem>()
        .Field("shopManager", &ShopManagerSystem::shopManager);
    VantrelModules::Foundation::RegisterSystemBuilder<ShopManagerSystemBuilder>(registry)
        .Constructor<std::shared_ptr<VantrelModules::Configuration::IConfigurationGetterFactory>>();
}

void RegisterStoreShopTypes(core::reflection::Registry& registry) {
    using economy::FWShopItemMetaData;
    using economy::ShopItemMetaData;
    ShopConfig::Describe(registry);
    registry.Class<ShopItemMetaData>("VantrelModules.Shop.ShopItemMetaData")
        .Constructor<>()
        .Property("title", &ShopItemMetaData::title, JsonSerializable("title"))
        .Property("description", &ShopItemMetaData::description, JsonSerializable("description"))
        .Property("imageSpriteName", &ShopItemMetaData::imageSpriteName, JsonSerializable("imageSpriteName"));
    // Adds only the button text; title, description and sprite name are described on the base
    // registered just above.
    registry.Class<FWShopItemMetaData>("Fablewick.Shop.FWShopItemMetaData")
        .Base<ShopItemMetaData>()
        .Attribute(JsonTypeAttribute{"fw"})
        .Constructor<>()
        .Property("buyButtonText", &FWShopItemMetaData::buyButtonText, JsonSerializable("buyButtonText"));
    ShopManagerSystemBuilder::Describe(registry);
    ShopClientSystemBuilder::Describe(registry);
}

}  // namespace VantrelModules::Shop
