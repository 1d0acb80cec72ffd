/*
 * Joins two views of a product sold for money, the catalogue's record and the store's answer, and
 * picks per value which one wins. One process-wide prefix, set before identifiers are used, turns
 * the catalogue's short identifiers into full ones. Identifier, title and formatted price prefer
 * non-empty store text and fall back to the catalogue.
 */
#include "game/store/iap/store/InAppProduct.h"

#include "core/reflection/ClassBuilder.h"
#include "core/reflection/Registry.h"
#include "runtime/json/JsonAttributes.h"

#include <charconv>
#include <cmath>
#include <limits>

namespace VantrelModules::InAppPurchase {

namespace {

// Built on first use. The starting ".iap." equals what GetIdentifierPrefix gives for an empty
// bundle identifier and store.
std::string& Prefix() {
    static std::string prefix = ".iap.";
    return prefix;
}

}  // namespace

// Computed on each call, so a later SetIdentifierPrefix changes the result for existing products
// too.
std::string InAppProductVantrelInfo::FullIdentifier() const { return Identifier.empty() ? Identifier : IdentifierPrefix() + Identifier; }

std::string InAppProductVantrelInfo::RemoveStorePartFromBundleIdentifier(const std::string& bundleIdentifier, const std::string& store) {
    if (store.empty() || bundleIdentifier.size() < store.size() ||
        bundleIdentifier.compare(bundleIdentifier.size() - store.size(), store.size(), store) != 0)
        return bundleIdentifier;
    // The whole last segment goes with its dot: "com.example.game.beta" with store "beta" gives
    // "com.example.game", and GetIdentifierPrefix then makes "com.example.game.iap.".
    const auto dot = bundleIdentifier.rfind('.');
    return dot == std::string::npos ? bundleIdentifier : bundleIdentifier.substr(0, dot);
}

std::string InAppProductVantrelInfo::GetIdentifierPrefix(const std::string& bundleIdentifier, const std::string& store) {
    return RemoveStorePartFromBundleIdentifier(bundleIdentifier, store) + ".iap.";
}

const std::string& InAppProductVantrelInfo::IdentifierPrefix() { return Prefix(); }

void InAppProductVantrelInfo::SetIdentifierPrefix(std::string prefix) { Prefix() = std::move(prefix); }

void InAppProductVantrelInfo::Describe(core::reflection::Registry& registry) {
    registry.Class<InAppProductSaleInfo>()
        .Constructor<>()
        .BUBBLES_JSON_PROPERTY(InAppProductSaleInfo, Amount)
        .BUBBLES_JSON_PROPERTY(InAppProductSaleInfo, PercentageOff);
    registry.Class<InAppProductVantrelInfo>()
        .Constructor<>()
        .BUBBLES_JSON_PROPERTY(InAppProductVantrelInfo, Identifier)
        .BUBBLES_JSON_PROPERTY(InAppProductVantrelInfo, Title)
        .BUBBLES_JSON_PROPERTY(InAppProductVantrelInfo, Description)
        .BUBBLES_JSON_PROPERTY(InAppProductVantrelInfo, Price)
        .BUBBLES_JSON_PROPERTY(InAppProductVantrelInfo, CurrencyCode)
        .BUBBLES_JSON_PROPERTY(InAppProductVantrelInfo, FormattedPrice)
        .BUBBLES_JSON_PROPERTY(InAppProductVantrelInfo, Amount)
        .BUBBLES_JSON_PROPERTY(InAppProductVantrelInfo, ProductType)
        .BUBBLES_JSON_PROPERTY(InAppProductVantrelInfo, OnSale);
}

// The key can change once AddStoreInfo is called, so code that must find an entry again keeps the
// string it first used.
std::string InAppProduct::Identifier() const {
    if (StoreInfo && !StoreInfo->ProductIdentifier().empty()) return StoreInfo->ProductIdentifier();
    return VantrelInfo.FullIdentifier();
}

std::string InAppProduct::Title() const { return StoreInfo && !StoreInfo->Title().empty() ? StoreInfo->Title() : VantrelInfo.Title; }

std::string InAppProduct::FormattedPrice() const {
    return StoreInfo && !StoreInfo->FormattedPrice().empty() ? StoreInfo->FormattedPrice() : VantrelInfo.FormattedPrice;
}

// A record without a product type counts as consumable; other types are compared exactly, case
// included.
bool InAppProduct::Consumable() const { return ProductType().empty() || ProductType() == InAppProductVantrelInfo::CONSUMABLE; }

double InAppProduct::GetParsedLocalPrice() const {
    if (!StoreInfo) return 0;
    const std::string& text = StoreInfo->Price();
    double value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The whole text must be a number: "4.99" gives 4.99, while "4,99" stops at the comma and
    // gives 0. from_chars also accepts "inf" and "nan", which the finite check turns into 0.
    if (error != std::errc() || end != text.data() + text.size() || !std::isfinite(value)) return 0;
    return value;
}

std::string InAppProduct::GetCurrencyCode() const { return StoreInfo ? StoreInfo->CurrencyCode() : std::string(); }

int InAppProduct::GetIntConvertedVantrelInfoPrice() const {
    // Kept as a double until the range is checked, because casting an out-of-range double to int
    // is undefined. NaN fails the first comparison and yields the minimum.
    const double hundredths = std::trunc(VantrelInfo.Price * 100.0);
    // A price past the 32-bit range is a broken catalogue, not a price: it clamps rather than wraps.
    if (!(hundredths >= std::numeric_limits<int>::min())) return std::numeric_limits<int>::min();
    // A price of 30000000 makes 3000000000 hundredths and returns 2147483647.
    if (hundredths > std::numeric_limits<int>::max()) return std::numeric_limits<int>::max();
    return static_cast<int>(hundredths);
}

}  // namespace VantrelModules::InAppPurchase
