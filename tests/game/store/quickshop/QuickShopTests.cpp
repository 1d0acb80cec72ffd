// The quick shop end to end over the real purchase pipeline: which entry a place uses, the price
// text, what a tap buys and logs, a double tap, and the out-of-moves screen's coin check.
#include "game/store/quickshop/QuickShop.h"
#include "game/store/quickshop/QuickShopGame.h"
#include "game/store/quickshop/QuickShopWidget.h"

#include "core/game/LivesConfig.h"
#include "engine/scene/GameObject.h"
#include "game/store/iap/store/InAppProduct.h"
#include "game/store/iap/store/StoreInterfaces.h"
#include "tests/game/store/shop/ShopFixture.h"

#include <gtest/gtest.h>

namespace quickshop_test {
namespace {

namespace QS = VantrelModules::QuickShop;
namespace IAP = VantrelModules::InAppPurchase;
namespace P = VantrelModules::Purchasing;
using shop_test::Item;

// Get hands out the shared object itself and not a copy. A test can therefore change config after
// the parts were built, as Place does, and they see the change at their next Get.
template <class T>
struct Held final : VantrelModules::PuzzleGames::Configuration::IConfigGetter<T> {
    std::shared_ptr<T> config = std::make_shared<T>();
    std::shared_ptr<T> Get() override { return config; }
};

// Real money that waits for the test to answer, as the billing dialog would.
struct ScriptedBilling final : P::IPurchaseHandler {
    // The registry is keyed by this type, so real-money purchases come here while coin purchases
    // go elsewhere. The cast in Purchase relies on that.
    std::type_index PurchaseType() const override { return typeid(P::IAPPurchase); }
    Fibers::Coroutine Purchase(std::shared_ptr<const P::Purchase> purchase, std::string, Fibers::EnumeratorResult<P::CompletedPurchaseResult> result) override {
        ++started;
        bought.push_back(std::dynamic_pointer_cast<const P::IAPPurchase>(purchase)->IAPIdentifier());
        // Each purchase remembers its own number and waits until answered has reached it. With
        // answered at 1 the first one ends and a second would go on waiting; a value set
        // beforehand lets the purchase end without a wait.
        const int mine = started;
        while (answered < mine) co_yield nullptr;
        // The field paid is read when the answer is given and not when the purchase starts, so it
        // has to be set before answered is raised.
        result.Set(paid ? P::CompletedPurchaseResult::SuccessfulPurchaseResult() : P::CompletedPurchaseResult::FailedPurchaseResult());
    }
    int started = 0;
    int answered = 0;
    bool paid = true;
    std::vector<std::string> bought;
};

struct Products final : IAP::IProducts {
    engine::EventView<> StoreProductsUpdated() override { return updated; }
    bool HasStoreReadyProducts() const override { return true; }
    void UpdateFromStoreInfo(const std::vector<std::shared_ptr<const IAP::IProductStoreInfo>>&) override {}
    void UpdateFromConfig(const IAP::IAPConfig&) override {}
    std::shared_ptr<IAP::InAppProduct> GetProductFromIdentifier(const std::string& identifier) const override {
        IAP::InAppProductVantrelInfo info;
        info.Identifier = identifier;
        info.FormattedPrice = "€1.99";
        // Any identifier that is not empty gives a new product at the same price, so the tests
        // need no product list. An empty one gives null, as for an item that is not sold for real
        // money.
        return identifier.empty() ? nullptr : std::make_shared<IAP::InAppProduct>(info);
    }
    std::vector<std::shared_ptr<IAP::InAppProduct>> GetConfigDefinedProducts() const override { return {}; }
    engine::Event<> updated;
};

struct CountingAnimator final : QS::IRewardsAnimator {
    Fibers::Coroutine RunRewardsAnimation(std::vector<QS::GameItem> rewards) override {
        // Noted at the start, before the three frames of waiting. A test can thus see that an
        // animation has begun while the callback is still held back.
        shown.push_back(rewards);
        for (int i = 0; i < 3; ++i) co_yield nullptr;
    }
    std::vector<std::vector<QS::GameItem>> shown;
};

struct NoShop final : QS::IShopFlowRunner {
    void Run() override { ++opened; }
    int opened = 0;
};

class QuickShopTest : public shop_test::ShopTest {
protected:
    // Builds the quick shop over the real pipeline and replaces only its edges: billing, products,
    // animator and shop screen. The configs are held by pointer, so a test can still choose its
    // entries after this has run.
    QuickShopTest() {
        pipeline.purchaseHandlersRegistry->RegisterPurchaseHandler(billing);
        lives->config->InfiniteLivesDurationInSeconds = 7200;
        // The four items cover the kinds of price: 90 coins, real money with an identifier, and
        // free, with neither coins nor identifier. The text "unlimitedLives" on the first pack
        // adds the 7200 seconds set above as a second reward.
        config->config->ShopItems = {Item("ShopItemContinue", 90),
                                     Item("ShopItemCoinPack1", 0, {{"Coin", 500}}, "coins_500", "popular unlimitedLives"),
                                     Item("ShopItemFreeCoins", 0, {{"Coin", 20}}), Item("ShopItemCoinPack2", 0, {{"Coin", 1200}}, "coins_1200")};
        auto provider = std::make_shared<QS::ShopItemPurchaseDataProvider>(manager, lives);
        initialization = std::make_shared<QS::QuickShopInitialization>(provider, animator, shopRunner);
        // The builder's parts, over the test's own section.
        QS::ControllerServices services;
        services.priceFormatter = std::make_shared<QS::PriceFormatter>(products);
        services.reporter = std::make_shared<QS::AnalyticsReporter>(analytics);
        services.purchaser = std::make_shared<QS::ShopPurchaser>(pipeline.shop);
        services.rewardsAnimator = animator;
        flows = std::make_shared<QS::QuickShopLocationFlowFactory>(std::make_shared<QS::QuickShopDataFactory>(quickShop, provider), services);
    }

    // Replaces the whole list, so entries from an earlier case are gone. Call it before Show,
    // since the entry is looked up for the flow that Show starts.
    void Place(std::vector<QS::QuickShopLocationConfig> entries) { quickShop->config->QuickShopLocationConfigs = std::move(entries); }

    QS::QuickShopWidget& NewWidget() {
        engine::GameObject* object = engine.CreateGameObject("QuickShop");
        return *object->AddComponent<QS::QuickShopWidget>();
    }
    // Starts the place's flow in a fiber the engine steps.
    void Show(QS::QuickShopWidget& widget, std::string location = "OutOfMoves") {
        // The flow is kept in a member because its Run coroutine goes on after this call returns.
        // The callback only counts, so a test can tell a missing callback from a repeated one.
        flow = flows->CreateFlow(std::move(location), widget, [this] { ++completed; });
        flowFiber.Start(flow->Run());
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) engine.Step(shop_test::kFrame);
    }
    // Keeps the logged order but leaves out events with other prefixes, so the exact lists in the
    // tests do not break when another part of the pipeline logs something.
    std::vector<std::string> QuickShopEvents() const {
        std::vector<std::string> names;
        for (const std::string& name : analytics->Names())
            if (name.rfind("quickShop", 0) == 0 || name.rfind("shopPurchase", 0) == 0) names.push_back(name);
        return names;
    }

    std::shared_ptr<ScriptedBilling> billing = std::make_shared<ScriptedBilling>();
    std::shared_ptr<Held<game::LivesConfig>> lives = std::make_shared<Held<game::LivesConfig>>();
    std::shared_ptr<Held<QS::QuickShopConfig>> quickShop = std::make_shared<Held<QS::QuickShopConfig>>();
    std::shared_ptr<Products> products = std::make_shared<Products>();
    std::shared_ptr<CountingAnimator> animator = std::make_shared<CountingAnimator>();
    std::shared_ptr<NoShop> shopRunner = std::make_shared<NoShop>();
    std::shared_ptr<QS::IQuickShopInitialization> initialization;
    std::shared_ptr<QS::IQuickShopLocationFlowFactory> flows;
    std::shared_ptr<QS::IQuickShopLocationFlow> flow;
    // In the update bucket, so the engine steps it with each frame. Being declared after flow, it
    // is destroyed first, which ends the coroutine while the object it runs on still exists.
    Fibers::Fiber flowFiber{Fibers::FiberBucket::Update};
    int completed = 0;
};

// The first enabled entry of the place decides alone. If the catalogue lacks its item there is no
// quick shop, even though a valid enabled entry follows. In the cases without a shop the flow also
// ends, so nothing is left waiting for a tap.
TEST_F(QuickShopTest, APlaceUsesItsFirstEnabledEntryAndWithoutOneTheWidgetGoesAtOnceUnlogged) {
    struct Case {
        const char* name;
        std::vector<QS::QuickShopLocationConfig> entries;
        const char* sold;  // nullptr: no quick shop
    } cases[] = {
        {"disabled then enabled", {{"OutOfMoves", "ShopItemCoinPack2", false}, {"OutOfMoves", "ShopItemCoinPack1", true}}, "ShopItemCoinPack1"},
        {"another place's entry", {{"Map", "ShopItemCoinPack2", true}, {"OutOfMoves", "ShopItemCoinPack1", false}}, nullptr},
        {"an item the catalogue lacks", {{"OutOfMoves", "ShopItemGone", true}, {"OutOfMoves", "ShopItemCoinPack1", true}}, nullptr},
        {"no entries", {}, nullptr},
    };
    for (const Case& c : cases) {
        // The cases share one fixture, and events left from the case before would spoil the exact
        // comparison.
        analytics->events.clear();
        Place(c.entries);
        QS::QuickShopWidget& widget = NewWidget();
        Show(widget);
        Frames(1);
        if (c.sold) {
            EXPECT_TRUE(widget.gameObject()->activeSelf()) << c.name;
            ASSERT_TRUE(widget.Data()) << c.name;
            EXPECT_EQ(widget.Data()->GetShopItemIdentifier(), c.sold) << c.name;
            EXPECT_EQ(QuickShopEvents(), std::vector<std::string>{"quickShopShown"}) << c.name;
        } else {
            EXPECT_FALSE(widget.gameObject()->activeSelf()) << c.name;
            EXPECT_TRUE(flowFiber.IsTerminated()) << c.name;
            EXPECT_TRUE(QuickShopEvents().empty()) << c.name;
        }
    }
}

// The kind of price picks the text: the store's own formatted price for an item with an
// identifier, the icon "[C]" and the amount for coins, and empty text when the coin price is 0.
TEST_F(QuickShopTest, ThePriceIsTheStoresTextForRealMoneyCoinsWithTheIconAndNothingForFree) {
    struct Case {
        const char* item;
        const char* price;
    } cases[] = {{"ShopItemCoinPack1", "€1.99"}, {"ShopItemContinue", "[C] 90"}, {"ShopItemFreeCoins", ""}};
    for (const Case& c : cases) {
        Place({{"OutOfMoves", c.item, true}});
        QS::QuickShopWidget& widget = NewWidget();
        Show(widget);
        Frames(1);
        EXPECT_EQ(widget.Price(), c.price) << c.item;
    }
}

TEST_F(QuickShopTest, APaidPackIsLoggedWithItsRewardsAmountFirstAnimatedAndThenCalledBack) {
    Place({{"OutOfMoves", "ShopItemCoinPack1", true}});
    QS::QuickShopWidget& widget = NewWidget();
    Show(widget);
    widget.PurchaseButtonClicked();
    // One frame is enough to get the tap to billing, which then waits because answered is still 0.
    Frames(1);
    EXPECT_EQ(completed, 0);
    billing->answered = 1;
    // Two frames cover the answer but not the three frames of the animation, so this is the time
    // at which the callback must still be missing.
    Frames(2);
    EXPECT_EQ(completed, 0) << "the callback waits for the reward animation";
    Frames(5);
    EXPECT_EQ(completed, 1);
    EXPECT_EQ(inventory->GetAmount(economy::kCoin), 500);
    ASSERT_EQ(animator->shown.size(), 1u);
    // The order is part of the check: the quick shop logs its start before the shop's own events,
    // and its purchase after the shop has completed.
    EXPECT_EQ(QuickShopEvents(), (std::vector<std::string>{"quickShopShown", "quickShopBuyStarted", "shopPurchaseStarted", "shopPurchaseCompleted",
                                                           "quickShopBuyPurchased"}));
    const auto& purchased = analytics->events.back();
    // Asserted before the parameters are read, since they belong to whichever event happens to be
    // last.
    ASSERT_EQ(purchased.EventName, "quickShopBuyPurchased");
    EXPECT_EQ(purchased.Param("Location"), "OutOfMoves");
    EXPECT_EQ(purchased.Param("ShopItemIdentifier"), "ShopItemCoinPack1");
    // Each reward is written as amount, x and item id, joined by commas. The second part comes
    // from the lives config and not from the catalogue entry.
    EXPECT_EQ(purchased.Param("Rewards"), "500xCoin,7200xUnlimitedLives");
    EXPECT_EQ(billing->bought, std::vector<std::string>{"coins_500"});
}

TEST_F(QuickShopTest, ACancelledPaymentLogsItsStartButNoPurchaseNoAnimationNoCallback) {
    Place({{"OutOfMoves", "ShopItemCoinPack2", true}});
    billing->paid = false;
    QS::QuickShopWidget& widget = NewWidget();
    Show(widget);
    widget.PurchaseButtonClicked();
    // Raised before the purchase reaches billing, so the handler does not wait and answers at once
    // with the failure chosen by paid.
    billing->answered = 1;
    Frames(5);
    const std::vector<std::string> events = QuickShopEvents();
    // Searches for single events and does not compare the whole list, so the events that report
    // the failure itself may change freely.
    EXPECT_NE(std::find(events.begin(), events.end(), "quickShopBuyStarted"), events.end());
    EXPECT_NE(std::find(events.begin(), events.end(), "shopPurchaseStarted"), events.end());
    EXPECT_EQ(std::find(events.begin(), events.end(), "quickShopBuyPurchased"), events.end());
    EXPECT_TRUE(animator->shown.empty());
    EXPECT_EQ(completed, 0);
}

TEST_F(QuickShopTest, ASecondTapWhileAPaymentRunsIsIgnoredAndTheFirstCompletes) {
    Place({{"OutOfMoves", "ShopItemCoinPack2", true}});
    QS::QuickShopWidget& widget = NewWidget();
    Show(widget);
    widget.PurchaseButtonClicked();
    widget.PurchaseButtonClicked();
    Frames(1);
    widget.PurchaseButtonClicked();
    // Enough to release three purchases. If a later tap had started one of its own, it would end
    // too and show up as a second start and as 2400 coins in place of 1200.
    billing->answered = 3;
    Frames(8);
    EXPECT_EQ(billing->started, 1);
    EXPECT_EQ(completed, 1);
    EXPECT_EQ(inventory->GetAmount(economy::kCoin), 1200);
}

// With no identifier the item is treated as a coin purchase, and 0 is a valid price for it. It
// goes through the normal pipeline, so the reward and the callback come as for a paid item,
// without billing and without the shop screen.
TEST_F(QuickShopTest, AFreeCoinItemIsBoughtAsACoinPurchaseOfNothing) {
    Place({{"OutOfMoves", "ShopItemFreeCoins", true}});
    QS::QuickShopWidget& widget = NewWidget();
    Show(widget);
    Frames(1);
    ASSERT_TRUE(widget.Data());
    EXPECT_EQ(widget.Data()->GetCurrencyPrice(), 0);
    EXPECT_FALSE(widget.Data()->GetIAPIdentifier().has_value());
    const auto purchase = QS::ShopPurchaser::PurchaseFor(*widget.Data());
    const auto* coins = dynamic_cast<const P::CoinPurchase*>(purchase.get());
    ASSERT_NE(coins, nullptr);
    EXPECT_EQ(coins->CoinPrice(), 0);
    widget.PurchaseButtonClicked();
    Frames(8);
    EXPECT_EQ(completed, 1);
    EXPECT_EQ(inventory->GetAmount(economy::kCoin), 20);
    EXPECT_EQ(screen->shown, 0) << "no shop screen for a price of nothing";
}

TEST_F(QuickShopTest, ThePacksUnlimitedLivesGoToTheSaleNotToTheCatalogue) {
    QS::ShopItemPurchaseDataProvider provider(manager, lives);
    // Asking twice is the point: if the lives were added to the catalogue's own item, the second
    // answer would list them twice.
    for (int asked = 0; asked < 2; ++asked) {
        const auto purchase = provider.GetPurchaseDataFromIdentifier("ShopItemCoinPack1");
        ASSERT_TRUE(purchase);
        EXPECT_EQ(purchase->Rewards(), (std::vector<QS::GameItem>{{"Inventory", "Coin", 500}, {"Inventory", "UnlimitedLives", 7200}}));
    }
    EXPECT_EQ(manager->GetShopItem("ShopItemCoinPack1")->Rewards.size(), 1u);
    EXPECT_FALSE(provider.GetPurchaseDataFromIdentifier("ShopItemGone"));
}

// The out-of-moves screen's location: the flow starts as the component wakes, and the quick shop
// hides once the coins cover the continue (90 coins here).
class OutOfMovesTest : public QuickShopTest {
protected:
    // Runs after the controller member has been built. The order does no harm, because the entry
    // goes into the shared config and is looked up when a screen wakes.
    OutOfMovesTest() { Place({{"OutOfMoves", "ShopItemCoinPack1", true}}); }
    // A screen with the location and its widget, made inactive and woken as a template would be.
    QS::QuickShopWidget& OpenScreen() {
        engine::GameObject* screen = engine.CreateGameObject("OutOfMovesView");
        // Switched off before the children are attached, so the location does not wake while its
        // widget is still missing. Switching the screen on at the end wakes a complete tree, and
        // that starts the flow.
        screen->SetActive(false);
        engine::GameObject* location = engine.CreateGameObject("QuickShopLocation");
        location->transform()->SetParent(screen->transform(), false);
        location->AddComponent<QS::QuickShopOutOfMovesLocation>();
        engine::GameObject* widget = engine.CreateGameObject("QuickShop");
        widget->transform()->SetParent(location->transform(), false);
        QS::QuickShopWidget* shown = widget->AddComponent<QS::QuickShopWidget>();
        screen->SetActive(true);
        return *shown;
    }
    // Needs the flows that the base constructor has filled, and must exist before a test opens a
    // screen. Being a member of the derived fixture gives it both.
    QS::QuickShopOutOfMovesLocationController controller{flows, inventory, manager};
};

TEST_F(OutOfMovesTest, APlayerWhoCanPayTheContinueSeesNoQuickShopThoughItIsLogged) {
    // Exactly the price of the continue, so the limit itself counts as being able to pay.
    SetCoins(90);
    QS::QuickShopWidget& widget = OpenScreen();
    Frames(1);
    EXPECT_FALSE(widget.gameObject()->activeSelf());
    EXPECT_EQ(QuickShopEvents(), std::vector<std::string>{"quickShopShown"});
}

TEST_F(OutOfMovesTest, BuyingThePackHidesTheQuickShopOnceTheRewardsWereShownAndTheCoinsCoverTheContinue) {
    SetCoins(10);
    QS::QuickShopWidget& widget = OpenScreen();
    Frames(1);
    ASSERT_TRUE(widget.gameObject()->activeSelf());
    widget.PurchaseButtonClicked();
    billing->answered = 1;
    Frames(2);
    // The pack brings 10 coins to 510, well above the 90 needed, yet the widget stays. The coins
    // alone do not hide it while the three frames of the animation are running.
    EXPECT_EQ(inventory->GetAmount(economy::kCoin), 510);
    EXPECT_TRUE(widget.gameObject()->activeSelf()) << "not while the rewards are shown";
    Frames(5);
    EXPECT_EQ(animator->shown.size(), 1u);
    EXPECT_FALSE(widget.gameObject()->activeSelf());
}

}  // namespace
}  // namespace quickshop_test
