// Game items reaching the handlers that deliver them, the inventory's handler, and item packages.
#include "game/inventory/items/GameItems.h"
#include "game/inventory/items/GameItemsSystemBuilder.h"
#include "runtime/json/JsonSerializer.h"
#include "services/analytics/events/RecordingAnalytics.h"
#include "tests/game/inventory/InventoryFixture.h"

#include <stdexcept>

namespace inventory_test {
namespace {

namespace GI = VantrelModules::GameItems;
using GI::GameItem;
using GI::PurchaseInfoDto;

// Supports one kind and notes every list it is handed.
class NotingHandler final : public GI::ISupportedGameItems {
public:
    // The log is held by reference, so handlers in one test write into the same list and their
    // order relative to each other shows. The list must outlive each GiveItems call.
    explicit NotingHandler(std::string type, std::vector<std::string>& log) : type(std::move(type)), log(log) {}
    // The comparison is exact, so an item of type "inventory" is not supported by a handler for
    // "Inventory".
    bool IsItemSupported(const GameItem& item) override { return item.ItemType == type; }
    void GiveItems(const std::vector<GameItem>& items, const PurchaseInfoDto&) override {
        // Notes the size of the whole list, supported or not, which is how a test can tell that
        // the registry does not filter the list per handler.
        log.push_back(type + " got " + std::to_string(items.size()));
    }
    std::string type;
    std::vector<std::string>& log;
};

class GameItemsTest : public InventoryTest {
protected:
    std::shared_ptr<VantrelModules::Analytics::RecordingAnalytics> analytics = std::make_shared<VantrelModules::Analytics::RecordingAnalytics>();
    // Built from analytics, so it must stay declared after it: members are initialized in the
    // order of their declaration.
    GI::SupportedGameItemsRegistry registry_{analytics};
    std::vector<std::string> log;
};

TEST_F(GameItemsTest, EveryListReachesEveryHandlerInOrderAndUnsupportedItemsAreReported) {
    registry_.RegisterSupportedGameItems(std::make_shared<NotingHandler>("SeasonPass", log));
    registry_.RegisterSupportedGameItems(std::make_shared<NotingHandler>("Inventory", log));
    // One item the second handler supports, one of a type neither supports, and one whose type
    // differs only in case. None is a SeasonPass item, yet that handler is still called.
    registry_.GiveItems({{"Inventory", "Coin", 5}, {"Mystery", "Box", 1}, {"inventory", "Coin", 2}}, {});
    // Both entries say 3, not 0 and 1: picking out its own items is left to the handler. The order
    // is that of registration.
    EXPECT_EQ(log, (std::vector<std::string>{"SeasonPass got 3", "Inventory got 3"}));
    // One report for each item that neither handler supports, so "Mystery" and "inventory" give
    // two events and the supported Coin gives none.
    ASSERT_EQ(analytics->Names(), (std::vector<std::string>{"clientError", "clientError"}));
    // Searches by value alone, so the checks do not depend on which parameter carries the text.
    const auto hasText = [&](std::size_t i, const std::string& text) {
        for (const auto& [name, value] : analytics->events[i].Params)
            if (value == text) return true;
        return false;
    };
    EXPECT_TRUE(hasText(0, "GameItemNotSupported"));
    EXPECT_TRUE(hasText(0, "GameItem With Type=Mystery and Id=Box is not supported."));
    EXPECT_TRUE(hasText(1, "GameItem With Type=inventory and Id=Coin is not supported."));

    log.clear();
    analytics->events.clear();
    // With an empty list the handlers are not called at all; a call would have left "got 0" in the
    // log.
    registry_.GiveItems({}, {});
    EXPECT_TRUE(log.empty());
    EXPECT_TRUE(analytics->events.empty());
}

TEST_F(GameItemsTest, TheSameHandlerIsRegisteredOnceOnly) {
    auto handler = std::make_shared<NotingHandler>("Inventory", log);
    registry_.RegisterSupportedGameItems(handler);
    // The duplicate is the same object, not merely another handler of the same type.
    EXPECT_THROW(registry_.RegisterSupportedGameItems(handler), std::invalid_argument);
    EXPECT_THROW(registry_.RegisterSupportedGameItems(nullptr), std::invalid_argument);
    registry_.GiveItems({{"Inventory", "Coin", 5}}, {});
    // The two refused registrations left the first one in place: the handler is called once, not
    // twice.
    EXPECT_EQ(log, std::vector<std::string>{"Inventory got 1"});
}

TEST_F(GameItemsTest, TheBuiltRegistryGrantsInventoryItemsWithThePurchasesIds) {
    // The test registers no handler itself, so whatever grants the items below was put into the
    // registry by Build. The cast is needed to reach that registry.
    auto system = std::dynamic_pointer_cast<GI::GameItemsSystem>(GI::GameItemsSystemBuilder(analytics, manager).Build());
    ASSERT_NE(system, nullptr);
    system->supportedGameItemsRegistry->GiveItems({{"Inventory", "Coin", 500}, {"Inventory", "BoosterShield", 2}, {"inventory", "Life", 1}},
                                                  PurchaseInfoDto{"CoinPackLarge", "transaction-3", "session-3"});
    EXPECT_EQ(manager->Coins(), 500);
    EXPECT_EQ(manager->GetAmount("BoosterShield"), 2);
    EXPECT_EQ(manager->Lives(), 0) << "\"inventory\" is not \"Inventory\"";
    // Three items went in and two changes came out: each granted item raises its own change, and
    // the lower-case one raises none.
    ASSERT_EQ(changes.size(), 2u);
    for (const Heard& heard : changes) {
        // The product id arrives as the change's cause. The purchase info names the transaction
        // before the session while InventoryManager::Add takes the session first, so swapped ids
        // would show here.
        EXPECT_EQ(heard.change.ProductOrCause, std::optional<std::string>("CoinPackLarge"));
        EXPECT_EQ(heard.change.PurchaseSessionId, std::optional<std::string>("session-3"));
        EXPECT_EQ(heard.change.TransactionId, std::optional<std::string>("transaction-3"));
    }
    EXPECT_THROW(GI::InventorySupportedGameItems(nullptr), std::invalid_argument);
}

TEST(ItemPackageExtensionsTest, MergesByIdInOrderOfFirstAppearanceAndReadsAmounts) {
    const std::vector<economy::ItemAmount> items{{"Coin", 100}, {"Life", 1}, {"Coin", 50}};
    // The second Coin entry is added to the first, 100 + 50 = 150, and keeps the first one's place
    // ahead of Life.
    EXPECT_EQ(GI::ItemPackageExtensions::GetMergedItems(items), (std::vector<economy::ItemAmount>{{"Coin", 150}, {"Life", 1}}));
    // Unlike the merge, GetAmount does not sum repeated ids; a list with duplicates has to be
    // merged first to get 150.
    EXPECT_EQ(GI::ItemPackageExtensions::GetAmount(items, "Coin"), 100) << "the first entry's";
    EXPECT_EQ(GI::ItemPackageExtensions::GetAmount(items, "TicketGold"), 0);
    EXPECT_TRUE(GI::ItemPackageExtensions::GetMergedItems({}).empty());
}

TEST_F(InventoryTest, GameItemsPackagesAndAmountsReadFromJson) {
    const auto item = JsonSerializer::Decode<std::shared_ptr<GameItem>>(R"({"itemType": "Inventory", "itemId": "Coin", "amount": 30})");
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(*item, (GameItem{"Inventory", "Coin", 30}));
    const auto package = JsonSerializer::Decode<std::shared_ptr<GI::ItemPackage>>(
        R"({"Items": [{"Type": "Coin", "Amount": 5}, {"ItemId": "Life", "Amount": 2}]})");
    ASSERT_NE(package, nullptr);
    EXPECT_EQ(package->Items, (std::vector<economy::ItemAmount>{{"Coin", 5}, {"Life", 2}})) << "the legacy \"ItemId\" names the item too";
    // Written back with "Type" only.
    EXPECT_EQ(JsonSerializer::Encode(std::make_shared<economy::ItemAmount>(economy::ItemAmount{"Coin", 5})), R"({"Type":"Coin","Amount":5})");
}

TEST(InventoryItemTest, AValueOverItsIdWithTheNamedConstants) {
    const economy::InventoryItem coin = std::string("Coin");
    EXPECT_EQ(coin, economy::InventoryItem::Coin);
    EXPECT_NE(coin, economy::InventoryItem("coin")) << "ordinal";
    // Equal hashes let the item and its plain id be used alike as keys in hashed containers.
    EXPECT_EQ(std::hash<economy::InventoryItem>{}(coin), std::hash<std::string>{}("Coin"));
    const std::string& text = coin;
    EXPECT_EQ(text, "Coin");
    // A constant's name and its id can differ, so the id cannot be derived from the name; here the
    // id is shorter.
    EXPECT_EQ(economy::InventoryItem::BoosterRainbowBubble, "BoosterRainbow");
    EXPECT_EQ(economy::InventoryItem::SeasonPassExtraStages, "season-pass-extra-stages");
    EXPECT_TRUE(economy::InventoryItem::None.empty());
    const std::vector<std::string> schema = economy::GetInventoryItemsForConfigSchema();
    ASSERT_EQ(schema.size(), 24u);
    EXPECT_EQ(schema.front(), "BonusDrop");
    // Positions 16 and 17 pin the neighbours around the gap, so an added or moved item shifts them
    // as well as the count.
    EXPECT_EQ(schema[16], "Life");
    EXPECT_EQ(schema[17], "TicketBronze") << "None is left out";
    EXPECT_EQ(schema.back(), "season-pass-extra-stages");
}

}  // namespace
}  // namespace inventory_test
