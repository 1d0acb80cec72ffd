// The shop's pipeline: a purchase runs through the handler of its exact kind, gives its items,
// then logs its completion; the registries keep one entry per kind.
#include "game/store/purchasing/coins/CoinPurchasing.h"
#include "tests/game/store/purchasing/PurchasingFixture.h"

#include <optional>

namespace purchasing_test {
namespace {

// Pays as scripted, a frame later, with the store's references.
struct ScriptedCoinHandler final : P::IPurchaseHandler {
    explicit ScriptedCoinHandler(bool succeed) : succeed(succeed) {}
    std::type_index PurchaseType() const override { return typeid(P::CoinPurchase); }
    // The single yield splits the run in two: the first step stops there, the second sets the
    // result and ends. That is the 2 the paid cases expect for steps, where a free purchase takes
    // 1. On failure nothing is set, so the shop has to treat an untouched result as a purchase
    // that did not succeed.
    Fibers::Coroutine Purchase(std::shared_ptr<const P::Purchase>, std::string, Fibers::EnumeratorResult<P::CompletedPurchaseResult> result) override {
        co_yield nullptr;
        if (succeed) result.Set(P::CompletedPurchaseResult{true, "transaction-1", "session-1", "CoinPack1", {}});
    }
    bool succeed;
};

// Same constructors and data as a coin purchase, but its own typeid, so it differs from the base
// only in the value the registries look up.
class DerivedCoinPurchase final : public P::CoinPurchase {
public:
    using CoinPurchase::CoinPurchase;
};

TEST(PipelineTest, EachOutcomeGivesAndLogsWhatItShould) {
    struct Case {
        const char* name;
        std::shared_ptr<const P::Purchase> purchase;
        std::optional<bool> coinHandlerSucceeds;  // none: no coin handler
        bool success;
        // Fiber steps until the purchase has terminated, counting the step in which it ends.
        int steps;
        std::vector<std::string> events;
        // Each item is written as id, "x" and amount, joined by commas in the order of the
        // rewards: Coin 500 and BoosterShield 2 give "Coinx500,BoosterShieldx2". An empty list
        // gives an empty string.
        std::string reward;
        std::string currency;
        // Compared through value_or(""), so an empty string here accepts a parameter that is
        // absent as well as one that is empty. Read for successful cases only, like the
        // transaction.
        std::string session;
        std::string transaction;
    };
    const std::vector<Case> cases = {
        {"free", std::make_shared<P::FreePurchase>(std::vector<GameItem>{Item("Coin", 500), Item("BoosterShield", 2)}), std::nullopt, true, 1,
         {"shopPurchaseStarted", "shopPurchaseCompleted"}, "Coinx500,BoosterShieldx2", "Free", "", ""},
        {"free without rewards", std::make_shared<P::FreePurchase>(std::vector<GameItem>{}), std::nullopt, true, 1,
         {"shopPurchaseStarted", "shopPurchaseCompleted"}, "", "Free", "", ""},
        {"paid", std::make_shared<P::CoinPurchase>(std::vector<GameItem>{Item("Life", 1)}, 120), true, true, 2,
         {"shopPurchaseStarted", "shopPurchaseCompleted"}, "Lifex1", "Coin", "session-1", "transaction-1"},
        {"payment failed", std::make_shared<P::CoinPurchase>(std::vector<GameItem>{Item("Life", 1)}, 120), false, false, 2,
         {"shopPurchaseStarted"}, "Lifex1", "Coin", "", ""},
    };
    for (const Case& c : cases) {
        // Built anew for each case, because events and deliveries add up in the recorders and a
        // second coin handler in the same registry would throw.
        Pipeline pipeline;
        // Tests whether the optional holds a value, not the value itself: false still registers a
        // handler, one whose payment fails.
        if (c.coinHandlerSucceeds)
            pipeline.system.purchaseHandlersRegistry->RegisterPurchaseHandler(std::make_shared<ScriptedCoinHandler>(*c.coinHandlerSucceeds));
        int steps = 0;
        EXPECT_EQ(pipeline.Buy(c.purchase, "ShopItemTest", &steps), c.success) << c.name;
        EXPECT_EQ(steps, c.steps) << c.name;
        // An assert rather than an expect, since events.back() below needs at least one event. It
        // compares the order too, and a mismatch ends the whole test, not just this case.
        ASSERT_EQ(pipeline.analytics->Names(), c.events) << c.name;
        for (const auto& event : pipeline.analytics->events) {
            EXPECT_EQ(event.Param("Tag"), "ShopItemTest") << c.name;
            EXPECT_EQ(event.Param("Reward"), c.reward) << c.name;
            EXPECT_EQ(event.Param("CurrencyType"), c.currency) << c.name;
        }
        // A failed payment leaves only the started event, so the loop moves on before the checks
        // that read the last event as a completion.
        if (!c.success) {
            EXPECT_TRUE(pipeline.items->deliveries.empty()) << c.name;
            continue;
        }
        const auto& completed = pipeline.analytics->events.back();
        EXPECT_EQ(completed.Param("DeferredPurchase"), "False") << c.name;
        EXPECT_EQ(completed.Param("PurchaseSessionId").value_or(""), c.session) << c.name;
        EXPECT_EQ(completed.Param("TransactionId").value_or(""), c.transaction) << c.name;
        // The scripted result carries "CoinPack1", yet the event of a coin purchase must not have
        // this parameter at all; an empty string would fail here.
        EXPECT_EQ(completed.Param("IAPIdentifier"), std::nullopt) << c.name;
        ASSERT_EQ(pipeline.items->deliveries.size(), 1u) << c.name;
        const auto& delivery = pipeline.items->deliveries[0];
        EXPECT_EQ(delivery.items, c.purchase->Rewards()) << c.name;
        EXPECT_EQ(delivery.info.AnalyticsTag, "ShopItemTest") << c.name;
        EXPECT_EQ(delivery.info.SessionId.value_or(""), c.session) << c.name;
        // Only the started event may be logged when the items arrive. Were the completion logged
        // first, the recorder would have seen 2.
        EXPECT_EQ(delivery.eventsBefore, 1u) << c.name << ": the items come before the completion";
    }
}

TEST(PipelineTest, HandlersAndPriceSourcesAreFoundByTheExactKindOnly) {
    Pipeline pipeline;
    pipeline.system.purchaseHandlersRegistry->RegisterPurchaseHandler(std::make_shared<ScriptedCoinHandler>(true));
    pipeline.system.purchasePriceFormatter->RegisterPriceFormatter(std::make_shared<P::CoinPurchasePriceFormatterSource>());
    const DerivedCoinPurchase derived({Item("Coin", 1)}, 300);
    EXPECT_THROW((void)pipeline.system.purchaseHandlersRegistry->GetPurchaseHandler(P::KindOf(derived)), P::ArgumentError);
    // The two lookups differ on an unknown kind: the handler registry throws, while the formatter
    // answers with an empty text and a price of 0.
    EXPECT_EQ(pipeline.system.purchasePriceFormatter->GetFormattedPrice(&derived), "");
    EXPECT_EQ(pipeline.system.purchasePriceFormatter->GetPrice(&derived), 0.0f);
    // The counterpart with the same item and price: 300 here shows that the 0 above came from the
    // kind and not from a source that failed to register.
    const P::CoinPurchase plain({Item("Coin", 1)}, 300);
    EXPECT_EQ(pipeline.system.purchasePriceFormatter->GetPrice(&plain), 300.0f);
}

TEST(PipelineTest, RegistryFaultsNameTheKindAndTheParameter) {
    Pipeline pipeline;
    try {
        // The builder has already registered a free handler, so this first call from the test is
        // the duplicate.
        pipeline.system.purchaseHandlersRegistry->RegisterPurchaseHandler(std::make_shared<P::FreePurchaseHandler>());
        ADD_FAILURE() << "a second free handler was taken";
    } catch (const P::ArgumentError& error) {
        // The whole text is compared. The duplicate message has the qualified type name, while the
        // lookup message further down has the bare `CoinPurchase`.
        EXPECT_STREQ(error.what(), "A purchase handler with currency type `VantrelModules.Purchasing.FreePurchase` has already been added");
        EXPECT_EQ(error.ParamName(), "purchaseHandler");
    }

    // Without a coin handler the purchase starts, is logged, and ends with the lookup's fault.
    Fibers::EnumeratorResult<P::PurchaseResult> result;
    Fibers::Fiber fiber(Fibers::FiberBucket::Manual);
    // Started outside the try block, so the fault is accepted only from the step that runs the
    // purchase.
    fiber.Start(pipeline.system.shop->Purchase(std::make_shared<P::CoinPurchase>(std::vector<GameItem>{}, 10), "Tag", result));
    try {
        fiber.Step();
        ADD_FAILURE() << "a coin purchase found a handler";
    } catch (const P::ArgumentError& error) {
        EXPECT_STREQ(error.what(), "Purchase handler with currency type `CoinPurchase` could not be found");
        EXPECT_EQ(error.ParamName(), "purchaseType");
    }
    // The started event is logged before the handler is looked up, so it stays in the log although
    // the purchase threw.
    EXPECT_EQ(pipeline.analytics->Names(), std::vector<std::string>{"shopPurchaseStarted"});
    EXPECT_TRUE(pipeline.items->deliveries.empty());

    pipeline.system.purchasePriceFormatter->RegisterPriceFormatter(std::make_shared<P::CoinPurchasePriceFormatterSource>());
    try {
        pipeline.system.purchasePriceFormatter->RegisterPriceFormatter(std::make_shared<P::CoinPurchasePriceFormatterSource>());
        ADD_FAILURE() << "a second coin price source was taken";
    } catch (const std::invalid_argument& error) {
        EXPECT_STREQ(error.what(), "Only one IPurchasePriceFormatterSource can be registered per $Purchase type");
    }
}

TEST(PipelineTest, PricesAndAmounts) {
    Pipeline pipeline;
    pipeline.system.purchasePriceFormatter->RegisterPriceFormatter(std::make_shared<P::CoinPurchasePriceFormatterSource>());
    const P::IPurchasePriceFormatter& prices = *pipeline.system.purchasePriceFormatter;
    struct Case {
        const char* name;
        std::shared_ptr<const P::Purchase> purchase;
        std::string formatted;
        float price;
        // Price divided by the sum of the item amounts: 300 for 2 shields and 4 aims is 300 / 6 =
        // 50. When the amounts add up to 0 the full price is expected, which avoids a division by
        // zero.
        float perItem;
    };
    const std::vector<Case> cases = {
        {"free: no source", std::make_shared<P::FreePurchase>(std::vector<GameItem>{Item("Coin", 5)}), "", 0, 0},
        {"real money: no source yet", std::make_shared<P::IAPPurchase>(std::vector<GameItem>{Item("Coin", 5)}, "CoinPack1"), "", 0, 0},
        {"no separator", std::make_shared<P::CoinPurchase>(std::vector<GameItem>{Item("Coin", 1)}, 1500), "1500", 1500, 1500},
        {"per item", std::make_shared<P::CoinPurchase>(std::vector<GameItem>{Item("BoosterShield", 2), Item("BoosterSuperAim", 4)}, 300), "300",
         300, 50},
        {"no items counted", std::make_shared<P::CoinPurchase>(std::vector<GameItem>{Item("Coin", 0)}, 300), "300", 300, 300},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(prices.GetFormattedPrice(c.purchase.get()), c.formatted) << c.name;
        EXPECT_FLOAT_EQ(prices.GetPrice(c.purchase.get()), c.price) << c.name;
        EXPECT_FLOAT_EQ(prices.GetPricePerItem(c.purchase.get()), c.perItem) << c.name;
    }
    EXPECT_EQ(prices.GetFormattedPrice(nullptr), "");

    // Two entries of one id are not added up: 100 is expected, not 150. Ids are compared with
    // their case, and an id that is not among the rewards gives 0.
    const P::FreePurchase twoCoinRewards({Item("Coin", 100), Item("Coin", 50)});
    EXPECT_EQ(twoCoinRewards.Amount("Coin"), 100);
    EXPECT_EQ(twoCoinRewards.Amount("coin"), 0);
    EXPECT_EQ(P::FreePurchase({Item("Life", 1)}).Amount("Coin"), 0);
}

}  // namespace
}  // namespace purchasing_test
