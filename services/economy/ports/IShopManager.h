// The shop catalogue as screens read it (items named by identifier, with a real-money product or
// a coin price and the inventory items they grant, and their display metadata) and how screens
// buy its items.
#pragma once

#include "core/fibers/Coroutine.h"
#include "core/fibers/EnumeratorResult.h"
#include "core/game/ItemAmount.h"

#include <compare>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace engine {
class GameObject;
}

namespace economy {

// The name of a catalogue item; converts to and from its text, compares and hashes as the text.
class ShopItemIdentifier {
public:
    ShopItemIdentifier() = default;
    ShopItemIdentifier(std::string value) : value_(std::move(value)) {}
    // A null text is the missing identifier, equal to the empty one.
    ShopItemIdentifier(const char* value) : value_(value ? value : "") {}

    operator const std::string&() const { return value_; }
    const std::string& ToString() const { return value_; }
    bool operator==(const ShopItemIdentifier&) const = default;
    auto operator<=>(const ShopItemIdentifier&) const = default;

    static const ShopItemIdentifier Continue, ContinueSpecial, ContinueAfterDeath, ContinueAfterDeathWithBooster;
    static const ShopItemIdentifier CoinPack1, CoinPack2, CoinPack3, CoinPack4, CoinPack5;
    static const ShopItemIdentifier ExtraLives, UnlockGate, SkipWaitDailyQuest, SkipPlayDailyQuest, Freebie, WelcomePack;
    static const ShopItemIdentifier SpecialOffer_1_1, RecommendedPack, AdFreePeriodEndPack;
    static const ShopItemIdentifier BoosterRainbowBubble, BoosterSuperQueue, BoosterShield, BoosterSuperAim, BoosterExtraMoves;
    static const ShopItemIdentifier BoosterPaintbrush, BoosterPreGameShield, BoosterPreGameSuperAim, BoosterPreGameSuperQueue;
    static const ShopItemIdentifier BoosterPreGameShield_Unlimited, BoosterPreGameSuperAim_Unlimited, BoosterPreGameSuperQueue_Unlimited;
    static const ShopItemIdentifier FillBlue, FillRed, FillGreen, FillYellow, FillBeehive;
    static const ShopItemIdentifier Vip, PiggyBankOpen, PiggyBankOffer, QuickRefill, BoosterFinalPower;

private:
    std::string value_;
};

// The tags the game matches in a catalogue item's tag text.
struct ShopInventoryTag {
    static constexpr std::string_view UnlimitedLives = "unlimitedLives";
    static constexpr std::string_view MostPopular = "popular";
};

// One catalogue entry ({"Identifier", "IAPIdentifier", "CurrencyPrice", "Tag", "InventoryItems"}).
struct ShopItem {
    static constexpr std::string_view QualifiedName = "VantrelModules.Shop.ShopItem";

    ShopItemIdentifier Type;
    // The catalogue product without the store's prefix; empty for coin and free items.
    std::string IAPIdentifier;
    // Coins for a coin item; on a real-money coin pack, the saving percentage shown.
    int CurrencyPrice = 0;
    // Free-form tags, matched by substring.
    std::string CustomTag;
    std::vector<game::ItemAmount> Rewards;

    const std::string& PartialIAPIdentifier() const { return IAPIdentifier; }
    // The store's prefix followed by the identifier; an empty identifier stays empty.
    std::string FullIAPIdentifier() const;
    // The amount of the first reward with exactly that id; 0 without one.
    int Amount(std::string_view itemId) const;
    int CoinAmount() const { return Amount("Coin"); }
    // For logs.
    std::string ToString() const;

    // The identifier as the configuration writes it.
    const std::string& TypeText() const { return Type.ToString(); }
    void SetTypeText(std::string type) { Type = std::move(type); }

    // The in-app store owns the prefix; it tells the catalogue where to read it. Without a source
    // the prefix is empty.
    static void SetIdentifierPrefixSource(std::function<std::string()> source);
};

// The display metadata of a catalogue item, an asset named like its identifier.
struct ShopItemMetaData {
    virtual ~ShopItemMetaData() = default;
    void SetName(std::string assetName) { name = std::move(assetName); }

    std::string name;
    std::string title;
    std::string description;
    std::string imageSpriteName;

    // `title`, else the asset's name.
    const std::string& Title() const { return title.empty() ? name : title; }
    // `description`, else "Description of " and the title.
    std::string Description() const { return description.empty() ? "Description of " + Title() : description; }
    const std::string& DescriptionRaw() const { return description; }
};

// The game's own metadata of a shop item.
struct FWShopItemMetaData : ShopItemMetaData {
    std::string buyButtonText = "Buy";
    // "Buy" for an empty text.
    std::string BuyButtonText() const { return buyButtonText.empty() ? "Buy" : buyButtonText; }
};

struct PurchaseResult {
    bool Success = false;
};

// Port: filled by game/store/shop (ShopManager, composed by the boot); stand-in: StandInShop.h here.
class IShopManager {
public:
    virtual ~IShopManager() = default;
    // The first item with that identifier; none for an unknown identifier.
    virtual std::shared_ptr<const ShopItem> GetShopItem(const ShopItemIdentifier& identifier) const = 0;
    // None for an item without metadata.
    virtual std::shared_ptr<const ShopItemMetaData> GetMetaDataForShopItem(const ShopItem& item) const = 0;
    // In catalogue order: the real-money items that grant more than 0 of the item.
    virtual std::vector<std::shared_ptr<const ShopItem>> ShopItemsWithIAPForItems(std::string_view itemId) const = 0;
    // In catalogue order: the items whose tag contains `tag`; an item without a tag never matches.
    virtual std::vector<std::shared_ptr<const ShopItem>> ShopItemsWithCustomTag(std::string_view tag) const = 0;
};

// Port: filled by game/store/shop (ShopSystemHelper, composed by the boot); stand-in: StandInShop.h here.
class IShopSystemHelper {
public:
    virtual ~IShopSystemHelper() = default;
    // Buys the item and, on success, animates the coins spent from `context`; result.value().Success
    // tells the outcome. The item and the result are held by the coroutine; `context` is only read
    // while it is alive (a handle is kept).
    [[nodiscard]] virtual Fibers::Coroutine TryPurchaseWithCoinsAnimation(std::shared_ptr<const ShopItem> item,
                                                                         std::string analyticsTag,
                                                                         Fibers::EnumeratorResult<PurchaseResult> result,
                                                                         engine::GameObject* context) = 0;
    // The same purchase without the coins animation.
    [[nodiscard]] virtual Fibers::Coroutine TryPurchase(std::shared_ptr<const ShopItem> item, std::string analyticsTag,
                                                        Fibers::EnumeratorResult<PurchaseResult> result) {
        return TryPurchaseWithCoinsAnimation(std::move(item), std::move(analyticsTag), std::move(result), nullptr);
    }
    // The item of that identifier; an identifier the catalogue lacks fails (a downloaded catalogue
    // may drop an item a screen sells).
    [[nodiscard]] virtual Fibers::Coroutine TryPurchaseWithCoinsAnimation(const ShopItemIdentifier& identifier, std::string analyticsTag,
                                                                         Fibers::EnumeratorResult<PurchaseResult> result,
                                                                         engine::GameObject* context) = 0;
    [[nodiscard]] Fibers::Coroutine TryPurchase(const ShopItemIdentifier& identifier, std::string analyticsTag,
                                                Fibers::EnumeratorResult<PurchaseResult> result) {
        return TryPurchaseWithCoinsAnimation(identifier, std::move(analyticsTag), std::move(result), nullptr);
    }
};

}  // namespace economy

template <>
struct std::hash<economy::ShopItemIdentifier> {
    std::size_t operator()(const economy::ShopItemIdentifier& identifier) const noexcept {
        return std::hash<std::string>{}(identifier.ToString());
    }
};
