// The catalogue: what each item is bought with, the queries over the current section, the
// identifiers, the remove-ads rule, the metadata's fallbacks and the shipped catalogue.
#include "core/reflection/Registry.h"
#include "game/store/iap/store/InAppProduct.h"
#include "runtime/json/JsonSerializer.h"
#include "runtime/json/MiniJSON.h"
#include "tests/game/store/shop/ShopFixture.h"

#include <fstream>
#include <sstream>
#include <unordered_set>

namespace shop_test {
namespace {

// Reduces items to their Type in the order given, so one vector comparison checks both which items
// a query returned and how it ordered them. The push_back relies on the identifier converting to a
// string.
std::vector<std::string> Types(const std::vector<std::shared_ptr<const ShopItem>>& items) {
    std::vector<std::string> types;
    for (const auto& item : items) types.push_back(item->Type);
    return types;
}

TEST(ShopItemPurchaseTest, AnItemIsBoughtWithRealMoneyWithAProductElseWithCoinsFromOne) {
    struct Case {
        const char* name;
        ShopItem item;
        std::string_view currency;
        // Compared only when the purchase turns out to be a CoinPurchase, so the 0 in the first
        // three rows is a filler and not an expected price.
        int coinPrice;
    };
    // The rows walk the choice in order. A product wins even with a price of 30, so the first row
    // is "IAP". Without a product the price decides: 0 and -5 are both "Free", and 1 is the lowest
    // price that makes a "Coin" purchase.
    const Case cases[] = {
        {"product and coin price", Item("ShopItemCoinPack1", 30, {{"Coin", 200}}, "CoinPack1"), "IAP", 0},
        {"price 0", Item("ShopItemFree", 0, {{"Coin", 5}}), "Free", 0},
        {"negative price", Item("ShopItemOdd", -5), "Free", 0},
        {"price 1", Item("ShopItemCheap", 1, {{"BoosterShield", 2}}), "Coin", 1},
    };
    for (const Case& c : cases) {
        const auto purchase = Shop::ShopSystemHelper::ConstructPurchaseFromShopItem(c.item);
        ASSERT_NE(purchase, nullptr) << c.name;
        EXPECT_EQ(purchase->PurchaseTypeName(), c.currency) << c.name;
        // Each cast yields a pointer only for its own purchase class, so the coin price is checked
        // on coin purchases and the product identifier on real-money ones.
        if (const auto* coins = dynamic_cast<const P::CoinPurchase*>(purchase.get())) {
            EXPECT_EQ(coins->CoinPrice(), c.coinPrice) << c.name;
        }
        if (const auto* money = dynamic_cast<const P::IAPPurchase*>(purchase.get())) {
            EXPECT_EQ(money->IAPIdentifier(), "CoinPack1") << c.name;
        }
        // Whatever the currency, the rewards must carry over in the item's order, each under the
        // "Inventory" type. The "price 1" row expects {"Inventory", "BoosterShield", 2}, and the
        // negative price row expects an empty list.
        std::vector<P::GameItem> expected;
        for (const auto& reward : c.item.Rewards) expected.push_back({"Inventory", reward.ItemId, reward.Amount});
        EXPECT_EQ(purchase->Rewards(), expected) << c.name;
    }
}

TEST_F(ShopTest, QueriesReadTheCurrentSectionInItsOrder) {
    // The entries differ in the one detail each query turns on: a tag that contains another, a
    // product with 0 coins, coins without a product, and a second ShopItemContinue whose tag is
    // empty. Changing one entry can shift several expectations below.
    config->config->ShopItems = {
        Item("ShopItemCoinPack1", 0, {{"Coin", 200}}, "CoinPack1", "popular"),
        Item("ShopItemContinue", 900, {}, "", "most-popular"),
        Item("ShopItemCoinPack2", 10, {{"Coin", 550}}, "CoinPack2", "unlimitedLives"),
        Item("ShopItemLives", 0, {{"Life", 5}, {"Coin", 0}}, "LivesPack"),
        Item("ShopItemCoins", 100, {{"Coin", 50}}),
        Item("ShopItemContinue", 1, {}, "", ""),
    };
    // A tag matches by containment and not by equality: "popular" also finds the item tagged
    // "most-popular".
    EXPECT_EQ(Types(manager->ShopItemsWithCustomTag("popular")), (std::vector<std::string>{"ShopItemCoinPack1", "ShopItemContinue"}));
    // Every text contains the empty string, so all three items with a tag match. The last
    // ShopItemContinue has an empty tag and is left out, so an empty tag counts as no tag.
    EXPECT_EQ(Types(manager->ShopItemsWithCustomTag("")), (std::vector<std::string>{"ShopItemCoinPack1", "ShopItemContinue", "ShopItemCoinPack2"}))
        << "an item without a tag never matches";
    // An item needs both a product and a coin amount above zero. ShopItemLives has a product but 0
    // coins, and ShopItemCoins has 50 coins but no product, so neither is listed.
    EXPECT_EQ(Types(manager->ShopItemsWithIAPForItems("Coin")), (std::vector<std::string>{"ShopItemCoinPack1", "ShopItemCoinPack2"}));
    // Two entries carry this identifier, priced 900 and 1. The assertion comes first because the
    // next line dereferences the result.
    ASSERT_NE(manager->GetShopItem(economy::ShopItemIdentifier::Continue), nullptr);
    EXPECT_EQ(manager->GetShopItem(economy::ShopItemIdentifier::Continue)->CurrencyPrice, 900) << "the first of that identifier";
    EXPECT_EQ(manager->GetShopItem("ShopItemUnknown"), nullptr);

    // A downloaded section replaces the catalogue at once; an item read before stays as it was.
    const auto before = manager->GetShopItem("ShopItemCoins");
    // The section object is swapped whole while the manager stays the same, so the price of 120
    // below proves that the manager looks at the current section on each query and keeps no list
    // of its own.
    auto downloaded = std::make_shared<Shop::ShopConfig>();
    downloaded->ShopItems = {Item("ShopItemCoins", 120, {{"Coin", 60}})};
    config->config = downloaded;
    EXPECT_EQ(manager->GetShopItem("ShopItemCoins")->CurrencyPrice, 120);
    // The new section holds only ShopItemCoins. Sections are not merged, so an identifier found a
    // moment ago now gives null.
    EXPECT_EQ(manager->GetShopItem(economy::ShopItemIdentifier::Continue), nullptr);
    // The pointer taken before the swap must remain valid and still read 100, so a caller may hold
    // an item across a configuration change.
    EXPECT_EQ(before->CurrencyPrice, 100);
    config->config = nullptr;
    EXPECT_TRUE(manager->ShopItemsWithCustomTag("popular").empty()) << "no section reads as an empty catalogue";
}

TEST(ShopItemIdentifierTest, EqualsAndHashesAsItsText) {
    const economy::ShopItemIdentifier fromText(std::string("ShopItemContinue"));
    EXPECT_EQ(fromText, economy::ShopItemIdentifier::Continue);
    EXPECT_NE(fromText, economy::ShopItemIdentifier::ContinueSpecial);
    // Equal identifiers must have equal hashes, or the unordered_set below could miss an element
    // it holds. Here the hash is required to be that of the plain text.
    EXPECT_EQ(std::hash<economy::ShopItemIdentifier>{}(fromText), std::hash<std::string>{}("ShopItemContinue"));
    const std::unordered_set<economy::ShopItemIdentifier> sold{economy::ShopItemIdentifier::Continue};
    // The literal is converted to an identifier before the lookup, so this exercises the
    // conversion, the hash and the equality together.
    EXPECT_TRUE(sold.contains("ShopItemContinue"));
    // The cast selects the C string constructor. A std::string may not be built from a null
    // pointer, so that constructor has to handle null itself, and the result equals a default
    // identifier.
    EXPECT_EQ(economy::ShopItemIdentifier(static_cast<const char*>(nullptr)), economy::ShopItemIdentifier());
    // The constant's name and its text differ, so the text cannot be worked out from the name.
    // Configuration entries have to use the text.
    const std::string& text = economy::ShopItemIdentifier::BoosterRainbowBubble;
    EXPECT_EQ(text, "ShopItemRainbow");
}

TEST(ShopItemTest, DerivedValuesTakeTheStoresPrefix) {
    // Two "Coin" rewards are given on purpose: CoinAmount below is 200, the first one's amount,
    // and not the sum of 207.
    ShopItem pack = Item("ShopItemCoinPack1", 0, {{"Life", 1}, {"Coin", 200}, {"Coin", 7}}, "CoinPack1");
    const ShopItem coins = Item("ShopItemContinue", 900);
    // The source is static, so it applies to every shop item. It is set after both items were
    // built, which shows that the prefix is fetched when the full identifier is asked for and not
    // stored at construction.
    economy::ShopItem::SetIdentifierPrefixSource([] { return std::string("com.game.iap."); });
    EXPECT_EQ(pack.FullIAPIdentifier(), "com.game.iap.CoinPack1");
    EXPECT_EQ(pack.PartialIAPIdentifier(), "CoinPack1");
    EXPECT_EQ(coins.FullIAPIdentifier(), "") << "an empty identifier stays empty";
    EXPECT_EQ(pack.CoinAmount(), 200);
    EXPECT_EQ(pack.ToString(),
              "[ShopItem: Type=ShopItemCoinPack1, IAPIdentifier=CoinPack1, CurrencyPrice=0, CustomTag=, Rewards=Lifex1,Coinx200,Coinx7, "
              "PartialIAPIdentifier=CoinPack1, FullIAPIdentifier=com.game.iap.CoinPack1, CoinAmount=200]");
    // Clears the shared source so that the prefix does not leak into later tests. The checks above
    // are EXPECTs, which do not return early, so a failed one still reaches this line.
    economy::ShopItem::SetIdentifierPrefixSource(nullptr);
    EXPECT_EQ(pack.FullIAPIdentifier(), "CoinPack1");
    EXPECT_EQ(Shop::ShopItemProducts::FormattedPricePreferIAP(pack, nullptr), "-");
    // Without rewards there is no quantity to divide by, so the divisor is taken as 1 and the
    // result is 900 / 1 = 900.
    EXPECT_FLOAT_EQ(Shop::ShopItemProducts::CalculatePricePerItem(coins, nullptr), 900.0f) << "no rewards divide by 1";
}

TEST(RemoveAdsTextTest, EachPartOfTheSettingMustReachTheAppsOwn) {
    struct Case {
        std::optional<std::string> setting;
        const char* app;
        bool shown;
    };
    const Case cases[] = {
        {"2.5.0", "2.4.9", false},  // the third part alone decides against it
        {"2.5.9", "2.4.9", true},
        {"2.4.9", "2.4.9", true},
        {std::nullopt, "2.4.9", false},
        {"2.5", "2.4.9", false},
        {"2.5.9", "2.4.9.1", false},
        {"x.5.9", "0.4.9", true},  // a part that is no number counts 0
        {"1.5.9", "2.4.9", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Shop::ShouldShowRemoveAdsText(c.setting, c.app), c.shown) << c.setting.value_or("none") << " against " << c.app;
}

TEST(ShopItemMetaDataTest, EmptyTextsFallBack) {
    struct Case {
        const char* title;
        const char* description;
        const char* buyButtonText;
        const char* shownTitle;
        const char* shownDescription;
        const char* shownBuy;
    };
    // The fallbacks chain: an empty title becomes the asset's name, and an empty description is
    // built from the title as shown. The second row therefore reads "Description of Red Cat" and
    // not "Description of ShopItemFillRed".
    const Case cases[] = {
        {"", "", "", "ShopItemFillRed", "Description of ShopItemFillRed", "Buy"},
        {"Red Cat", "", "Fill up", "Red Cat", "Description of Red Cat", "Fill up"},
        {"Red Cat", "Fills the red cat", "Fill up", "Red Cat", "Fills the red cat", "Fill up"},
    };
    for (const Case& c : cases) {
        economy::FWShopItemMetaData meta;
        meta.SetName("ShopItemFillRed");
        meta.title = c.title;
        meta.description = c.description;
        meta.buyButtonText = c.buyButtonText;
        EXPECT_EQ(meta.Title(), c.shownTitle) << c.title;
        EXPECT_EQ(meta.Description(), c.shownDescription) << c.title;
        // The raw getter skips the fallback, so an empty description stays empty and a caller can
        // tell that none was written.
        EXPECT_EQ(meta.DescriptionRaw(), c.description) << c.title;
        EXPECT_EQ(meta.BuyButtonText(), c.shownBuy) << c.title;
    }
    EXPECT_EQ(economy::FWShopItemMetaData().BuyButtonText(), "Buy") << "an asset without the field";
}

// A file that cannot be opened raises nothing here and comes back as an empty string, so the
// caller has to check what it parses from the text.
std::string ReadData(const std::string& path) {
    std::ifstream in(std::string(BUBBLES_DATA_DIR) + "/" + path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

TEST(ShippedShopConfigTest, SellsTheCoinPacksContinuesBoostersLivesRefillsAndDailyQuestSkipsEachWithMetadata) {
    engine::Engine engine;
    engine.application().dataPath = BUBBLES_DATA_DIR;
    core::reflection::ScopedRegistry scoped;
    // The serializer's state is static, so it is reset before the types are registered and again
    // at the end of the test. The registrations must come before HashtableToObject, which needs
    // them to build the section.
    JsonSerializer::Reset();
    game::ItemAmount::Describe(core::reflection::Registry::Current());
    Shop::RegisterStoreShopTypes(core::reflection::Registry::Current());
    const auto document = VantrelModules::JSON::MiniJsonExtensions::hashtableFromJson(ReadData("Configuration/configuration.json"));
    ASSERT_TRUE(document);
    const auto config = JsonSerializer::HashtableToObject<std::shared_ptr<Shop::ShopConfig>>(document->get("ShopConfig"));
    ASSERT_NE(config, nullptr);
    auto held = std::make_shared<HeldConfig>();
    held->config = config;
    const Shop::ShopManager shipped(held, std::make_shared<Shop::ShopItemMetaDataManager>());

    const auto packs = shipped.ShopItemsWithIAPForItems("Coin");
    // The list is exact, so adding, removing or reordering a coin pack in the shipped
    // configuration means changing this line too.
    EXPECT_EQ(Types(packs), (std::vector<std::string>{"ShopItemCoinPack1", "ShopItemCoinPack2", "ShopItemCoinPack3", "ShopItemCoinPack4",
                                                      "ShopItemCoinPack5"}));
    EXPECT_EQ(shipped.ShopItemsWithCustomTag("popular").size(), 1u);
    for (const char* sold : {"ShopItemContinue", "ShopItemContinueSpecial", "ContinueAfterDeathWithBooster", "ShopItemQuickRefill",
                             "ShopBoosterShield", "ShopBoosterPaintbrushInGame", "ShopItemFillRed"})
        EXPECT_NE(shipped.GetShopItem(sold), nullptr) << sold;
    const auto lives = shipped.GetShopItem(economy::ShopItemIdentifier::ExtraLives);
    ASSERT_NE(lives, nullptr);
    // No product and a price of at least 1 make this a coin purchase by the rule tested above. A
    // price of 0 would give the lives away as "Free".
    EXPECT_TRUE(lives->IAPIdentifier.empty());
    EXPECT_GE(lives->CurrencyPrice, 1);
    EXPECT_EQ(lives->Amount("ExtraLives"), 1);
    EXPECT_FALSE(config->RewardForWatchingAd.empty());
    // The daily quest's map shows these prices on its skip buttons and buys them with coins.
    for (const economy::ShopItemIdentifier& skip : {economy::ShopItemIdentifier::SkipPlayDailyQuest, economy::ShopItemIdentifier::SkipWaitDailyQuest}) {
        const auto item = shipped.GetShopItem(skip);
        ASSERT_NE(item, nullptr) << skip.ToString();
        EXPECT_TRUE(item->IAPIdentifier.empty()) << skip.ToString();
        EXPECT_GE(item->CurrencyPrice, 1) << skip.ToString();
    }
    // Goes through the section itself and not a fixed list, so an item newly added to the
    // configuration is held to the same rule. The title field is read directly because Title()
    // would fall back to the name and hide a missing text.
    for (const ShopItem& item : config->ShopItems) {
        const auto meta = std::dynamic_pointer_cast<const economy::FWShopItemMetaData>(shipped.GetMetaDataForShopItem(item));
        ASSERT_NE(meta, nullptr) << item.Type.ToString() << " has no metadata asset";
        EXPECT_FALSE(meta->title.empty()) << item.Type.ToString();
    }
    EXPECT_EQ(engine.console().count(engine::LogType::Error), 0u);
    JsonSerializer::Reset();
}

}  // namespace
}  // namespace shop_test
