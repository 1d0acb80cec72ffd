/*
 * Maps the shop section's JSON onto ShopConfig and ShopItem through the reflection registry, and
 * decides from two version strings whether the remove-ads label shows. The two halves share no
 * state: registration writes to the registry it is given, while the decision works on its
 * arguments alone, splitting both versions with one helper before comparing them.
 */
#include "game/store/shop/ShopConfig.h"

#include "core/reflection/ClassBuilder.h"
#include "core/reflection/Registry.h"
#include "runtime/config/configuration/ConfigProviderAttribute.h"
#include "runtime/json/JsonAttributes.h"

#include <charconv>

namespace VantrelModules::Shop {

void ShopConfig::Describe(core::reflection::Registry& registry) {
    using economy::ShopItem;
    // The JSON keys Tag and InventoryItems fill CustomTag and Rewards, and Identifier passes
    // through a pair of text accessors, so a key changed here no longer matches configuration
    // already written with it.
    registry.Class<ShopItem>()
        .Constructor<>()
        .Property("Identifier", &ShopItem::TypeText, &ShopItem::SetTypeText, JsonSerializable("Identifier"))
        .BUBBLES_JSON_PROPERTY(ShopItem, IAPIdentifier)
        .BUBBLES_JSON_PROPERTY(ShopItem, CurrencyPrice)
        .Property("CustomTag", &ShopItem::CustomTag, JsonSerializable("Tag"))
        .Property("Rewards", &ShopItem::Rewards, JsonSerializable("InventoryItems"));
    Vantrel::RegisterConfigSection<ShopConfig>(registry, std::string(SectionName))
        .BUBBLES_JSON_PROPERTY(ShopConfig, ShopItems)
        .BUBBLES_JSON_PROPERTY(ShopConfig, ShowInfiniteLifeRibbon)
        .BUBBLES_JSON_PROPERTY(ShopConfig, ShowMostPopularSticker)
        .BUBBLES_JSON_PROPERTY(ShopConfig, ShowBestOfferSticker)
        .BUBBLES_JSON_PROPERTY(ShopConfig, ShowOffersInShop)
        .BUBBLES_JSON_PROPERTY(ShopConfig, ShowSaveAmountText)
        .BUBBLES_JSON_PROPERTY(ShopConfig, RewardForWatchingAd)
        .BUBBLES_JSON_PROPERTY(ShopConfig, MinimumVersionToShowAdRemovalTextIOS);
}

namespace {

// Keeps a place for every part, so "2.x.1" gives 2, 0, 1 and a trailing point adds a last 0. Text
// without a point is one part, so the result is never empty.
std::vector<int> VersionParts(std::string_view version) {
    std::vector<int> parts;
    for (std::size_t start = 0;;) {
        const std::size_t dot = version.find('.', start);
        const std::string_view part = version.substr(start, dot == std::string_view::npos ? std::string_view::npos : dot - start);
        int number = 0;
        const auto [end, error] = std::from_chars(part.data(), part.data() + part.size(), number);
        // Parsing "5b" succeeds with 5 but ends before the b, so the end test is what makes it 0;
        // an empty part or one too large for an int reports an error instead.
        if (error != std::errc() || end != part.data() + part.size()) number = 0;
        parts.push_back(number);
        if (dot == std::string_view::npos) return parts;
        start = dot + 1;
    }
}

}  // namespace

bool ShouldShowRemoveAdsText(const std::optional<std::string>& minimumVersion, std::string_view appShortVersion) {
    if (!minimumVersion) return false;
    const std::vector<int> setting = VersionParts(*minimumVersion);
    const std::vector<int> app = VersionParts(appShortVersion);
    if (setting.size() != 3 || app.size() != 3) return false;
    for (std::size_t i = 0; i < 3; ++i)
        if (setting[i] < app[i]) return false;
    return true;
}

}  // namespace VantrelModules::Shop
