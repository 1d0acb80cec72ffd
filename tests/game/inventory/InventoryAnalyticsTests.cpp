// What the inventory tells the analytics: an event per change with a cause, coins spent also to the
// external analytics, and the player's lives on every event.
#include "game/inventory/analytics/InventoryEventLogger.h"
#include "services/analytics/events/ClientErrorEvent.h"
#include "services/analytics/events/RecordingAnalytics.h"
#include "tests/game/inventory/InventoryFixture.h"

#include <map>
#include <string>
#include <vector>

namespace inventory_test {
namespace {

namespace Analytics = VantrelModules::Analytics;

// Keeps each tracked name and value in call order. Listeners are dropped, so nothing ever calls
// back into the code under test.
class TrackedExternal final : public Analytics::IExternalAnalytics {
public:
    void RegisterListener(std::shared_ptr<Analytics::IExternalAnalyticsListener>) override {}
    void Track(const std::string& eventName, const Analytics::ExternalValue& value) override { tracked.emplace_back(eventName, value); }
    std::vector<std::pair<std::string, Analytics::ExternalValue>> tracked;
};

class InventoryAnalyticsTest : public InventoryTest {
protected:
    // The base fixture has already made the manager, and the members below are initialized before
    // this body runs, so everything wired here exists.
    InventoryAnalyticsTest() {
        analytics->RegisterDecorator(std::make_shared<VantrelModules::Inventory::InventoryManagerBasicEventDecorator>(manager));
        logger = std::make_unique<VantrelModules::Inventory::InventoryEventLogger>(manager, analytics, external);
    }

    std::shared_ptr<Analytics::RecordingAnalytics> analytics = std::make_shared<Analytics::RecordingAnalytics>();
    std::shared_ptr<TrackedExternal> external = std::make_shared<TrackedExternal>();
    // Declared last and therefore destroyed first, while the analytics it was given and the base's
    // manager are still there.
    std::unique_ptr<VantrelModules::Inventory::InventoryEventLogger> logger;
};

TEST_F(InventoryAnalyticsTest, EachKindOfChangeLogsItsEvent) {
    // Stored writes straight into the state and raises no change, so the starting amounts log no
    // events of their own.
    Stored("Coin", 10);
    Stored("Life", 3);
    // Asks for 25 with 10 held. The event reports what was really taken, so AmountUsed is 10 and
    // TotalAmount is 0.
    manager->ConsumeCoins(25, "Continue");
    manager->AddCoins(40, "CoinPack");
    manager->Add("BoosterShield", 2, "ShopBundle", "session-7", "transaction-7");
    manager->Consume("BoosterShield", 1, "InGame");
    // The event's name follows from the item and the direction: coins have their own pair, and
    // other items share the second pair.
    ASSERT_EQ(analytics->Names(), (std::vector<std::string>{"coinsUsed", "coinsReceived", "itemsReceived", "itemsUsed"}));

    // Only the parameters listed are compared; an event may carry more. UserLives comes from the
    // decorator, not from the logger.
    const struct {
        std::map<std::string, std::string> params;
    } expected[] = {
        {{{"AmountUsed", "10"}, {"TotalAmount", "0"}, {"ShopItemProduct", "Continue"}, {"UserLives", "3"}}},
        {{{"AmountReceived", "40"}, {"TotalAmount", "40"}, {"ShopItemProduct", "CoinPack"}}},
        {{{"AmountReceived", "2"}, {"TotalAmount", "2"}, {"ItemType", "BoosterShield"}, {"TransactionId", "transaction-7"},
          {"PurchaseSessionId", "session-7"}}},
        {{{"AmountUsed", "1"}, {"TotalAmount", "1"}, {"ItemType", "BoosterShield"}, {"ShopItemProduct", "InGame"}}},
    };
    for (std::size_t i = 0; i < std::size(expected); ++i)
        for (const auto& [name, value] : expected[i].params) EXPECT_EQ(analytics->events[i].Param(name), value) << analytics->events[i].EventName << " " << name;
    // Without a transaction the parameter is absent rather than present with an empty text.
    EXPECT_EQ(analytics->events[1].Param("TransactionId"), std::nullopt);
    EXPECT_EQ(analytics->events[0].Category, "Inventory");

    // Of the four changes only the spending of coins goes out here. The amount keeps its sign,
    // -10, whereas AmountUsed above is the positive 10.
    ASSERT_EQ(external->tracked.size(), 1u);
    EXPECT_EQ(external->tracked[0].first, "coins_used");
    EXPECT_EQ(std::get<int>(external->tracked[0].second), -10);
}

TEST_F(InventoryAnalyticsTest, TheTotalIsWhatCallersSeeAfterTheChange) {
    Stored("Coin", 100);
    manager->Reserve("Coin", 30);
    manager->ConsumeCoins(10, "tag");
    ASSERT_EQ(analytics->events.size(), 1u);
    // Consuming 10 leaves 90 stored and also lowers the reservation from 30 to 20, so 90 - 20 = 70
    // is visible, the same as before the purchase.
    EXPECT_EQ(analytics->events[0].Param("TotalAmount"), "70");
}

TEST_F(InventoryAnalyticsTest, AChangeWithoutCauseOrOfNothingLogsNothingButAnEmptyCauseDoes) {
    manager->AddCoins(5, std::nullopt);
    manager->Add("Coin", 0, "tag");
    manager->Consume("Life", 1, "tag");  // nothing held, nothing taken
    EXPECT_TRUE(analytics->events.empty());
    EXPECT_TRUE(external->tracked.empty());
    // An empty string counts as a cause, so the event is logged with an empty product; only a
    // missing cause silences it.
    manager->AddCoins(5, "");
    ASSERT_EQ(analytics->Names(), std::vector<std::string>{"coinsReceived"});
    EXPECT_EQ(analytics->events[0].Param("ShopItemProduct"), "");
}

TEST_F(InventoryTest, TheBuiltModuleLogsChangesAndStampsTheLivesOnEveryEvent) {
    // Uses the plain fixture with its own recorders, so the logger and the decorator can only have
    // been attached by the builder.
    auto analytics = std::make_shared<Analytics::RecordingAnalytics>();
    auto external = std::make_shared<TrackedExternal>();
    auto system = std::dynamic_pointer_cast<VantrelModules::Inventory::InventorySystem>(
        VantrelModules::Inventory::InventorySystemBuilder(store, analytics, external, nullptr, nullptr).Build());
    ASSERT_NE(system, nullptr);
    ASSERT_NE(system->inventoryManager, nullptr);
    system->inventoryManager->Add("Life", 3, "Refill");
    system->inventoryManager->ConsumeCoins(0, "nothing");
    ASSERT_EQ(analytics->Names(), std::vector<std::string>{"itemsReceived"});
    // The lives are read after the change has been applied, so the event for the refill already
    // shows the 3 lives it added.
    EXPECT_EQ(analytics->events[0].Param("UserLives"), "3");
    EXPECT_THROW(VantrelModules::Inventory::InventorySystemBuilder(store, nullptr, nullptr, nullptr, nullptr).Build(), std::invalid_argument);
}

// Has no parameters of its own, which leaves the decorator as the only source of UserLives.
class AnyEvent final : public Analytics::BasicEvent {
public:
    Analytics::VantrelAnalytics::EventAttribute Attribute() const override { return {"anyEvent", true}; }
    std::string_view Category() const override { return "Test"; }
    std::vector<Analytics::EventParam> Params() const override { return {}; }
};

TEST_F(InventoryTest, EveryEventCarriesTheLivesOrMinusOneWithoutTheStoredObject) {
    VantrelModules::Inventory::InventoryManagerBasicEventDecorator decorator(manager);
    // Each call decorates a fresh event. The -100 stands for a value that was never set, which
    // keeps that case apart from the decorator's own -1.
    auto livesOn = [&] {
        AnyEvent event;
        decorator.Decorate(event);
        return event.UserLives.GetValue().value_or(-100);
    };
    Stored("Life", 4);
    // The decorator reports the lives callers see, 4 stored less 1 reserved.
    manager->Reserve("Life", 1);
    EXPECT_EQ(livesOn(), 3);
    store->state = nullptr;
    // Here -1 means unknown, which is different from a player who has 0 lives.
    EXPECT_EQ(livesOn(), -1);
    manager.reset();
    EXPECT_EQ(livesOn(), -1);
}

}  // namespace
}  // namespace inventory_test
