// A product sold for real money: the catalogue's record of it, what the platform store says of it,
// and the identifier rule that joins the two.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace core::reflection {
class Registry;
}

namespace VantrelModules::InAppPurchase {

struct InAppProductSaleInfo {
    static constexpr std::string_view QualifiedName = "VantrelModules.InAppPurchase.InAppProductSaleInfo";
    // What the product grants while on sale.
    int Amount = 0;
    int PercentageOff = 0;
};

// The product as the configuration's "IAPConfig" defines it.
struct InAppProductVantrelInfo {
    static constexpr std::string_view QualifiedName = "VantrelModules.InAppPurchase.InAppProductVantrelInfo";
    static constexpr std::string_view CONSUMABLE = "Consumable";
    static constexpr std::string_view NON_CONSUMABLE = "Non-Consumable";
    static constexpr std::string_view AUTO_RENEWAL_SUBSCRIPTION = "Auto-Renewable Subscription";

    // Without the store prefix.
    std::string Identifier;
    std::string Title;
    std::string Description;
    // In the catalogue currency, 0.99 say.
    double Price = 0;
    std::string CurrencyCode;
    // Shown while the store has not answered.
    std::string FormattedPrice;
    int Amount = 0;
    std::string ProductType;
    std::shared_ptr<InAppProductSaleInfo> OnSale;

    const std::string& PartialIdentifier() const { return Identifier; }
    // The prefix of this app followed by the identifier; an empty identifier stays empty.
    std::string FullIdentifier() const;
    int RealAmount() const { return OnSale ? OnSale->Amount : Amount; }
    const std::string& ToString() const { return Title; }

    // Cut at its last dot when it ends with a non-empty `store`; unchanged otherwise.
    static std::string RemoveStorePartFromBundleIdentifier(const std::string& bundleIdentifier, const std::string& store);
    static std::string GetIdentifierPrefix(const std::string& bundleIdentifier, const std::string& store);
    // Of the app's bundle identifier and store name; set once at composition (until then, of none).
    static const std::string& IdentifierPrefix();
    static void SetIdentifierPrefix(std::string prefix);

    static void Describe(core::reflection::Registry& registry);
};

// What the platform store says of a product.
class IProductStoreInfo {
public:
    virtual ~IProductStoreInfo() = default;
    virtual const std::string& ProductIdentifier() const = 0;
    virtual const std::string& Title() const = 0;
    virtual const std::string& Description() const = 0;
    // The price as a number in text.
    virtual const std::string& Price() const = 0;
    virtual const std::string& CurrencySymbol() const = 0;
    virtual const std::string& CurrencyCode() const = 0;
    // As the store formats it for the player.
    virtual const std::string& FormattedPrice() const = 0;
};

class ProductStoreInfo final : public IProductStoreInfo {
public:
    ProductStoreInfo(std::string productIdentifier, std::string title, std::string description, std::string price, std::string currencySymbol,
                     std::string currencyCode, std::string formattedPrice)
        : productIdentifier_(std::move(productIdentifier)),
          title_(std::move(title)),
          description_(std::move(description)),
          price_(std::move(price)),
          currencySymbol_(std::move(currencySymbol)),
          currencyCode_(std::move(currencyCode)),
          formattedPrice_(std::move(formattedPrice)) {}
    const std::string& ProductIdentifier() const override { return productIdentifier_; }
    const std::string& Title() const override { return title_; }
    const std::string& Description() const override { return description_; }
    const std::string& Price() const override { return price_; }
    const std::string& CurrencySymbol() const override { return currencySymbol_; }
    const std::string& CurrencyCode() const override { return currencyCode_; }
    const std::string& FormattedPrice() const override { return formattedPrice_; }

private:
    std::string productIdentifier_, title_, description_, price_, currencySymbol_, currencyCode_, formattedPrice_;
};

// One sellable product, owned by the catalogue; the catalogue swaps its record when the
// configuration changes and the store attaches what it says of it.
class InAppProduct {
public:
    explicit InAppProduct(InAppProductVantrelInfo vantrelInfo) : VantrelInfo(std::move(vantrelInfo)) {}

    InAppProductVantrelInfo VantrelInfo;
    std::shared_ptr<const IProductStoreInfo> StoreInfo;
    void AddStoreInfo(std::shared_ptr<const IProductStoreInfo> storeInfo) { StoreInfo = std::move(storeInfo); }

    // The key under which the catalogue, the active purchases and the platform store know it: the
    // store's identifier when it gave a non-empty one, else the catalogue's full identifier.
    std::string Identifier() const;
    std::string Title() const;
    std::string FormattedPrice() const;
    const std::string& Description() const { return VantrelInfo.Description; }
    const std::string& ProductType() const { return VantrelInfo.ProductType; }
    int Amount() const { return VantrelInfo.RealAmount(); }
    bool Consumable() const;
    std::string ToString() const { return Title(); }
    // The store's price; 0 without store information or when its text is no number.
    double GetParsedLocalPrice() const;
    // The store's currency code; empty without store information.
    std::string GetCurrencyCode() const;
    // The catalogue price in hundredths, truncated toward zero: 19.99 gives 1998.
    int GetIntConvertedVantrelInfoPrice() const;
};

}  // namespace VantrelModules::InAppPurchase
