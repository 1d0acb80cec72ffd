// The coins spent fly from the buying screen to the counter, frame by frame: input is off and the
// counter keeps its old amount until they have flown; a screen gone early ends it at once.
#include "tests/ui/toolkit/ViewTestSupport.h"

#include "core/fibers/Fiber.h"
#include "game/screens/widgets/RegisterGameWidgetsTypes.h"
#include "game/screens/widgets/coins/CoinsAnimator.h"
#include "game/screens/widgets/coins/CoinsButton.h"
#include "game/screens/widgets/coins/CurrencyOverlay.h"
#include "game/store/shop/ShopSystemHelper.h"
#include "services/economy/ports/StandInShop.h"
#include "ui/toolkit/elements/camera/UICamera.h"

#include <algorithm>

namespace shop_test {
namespace {

// Simulated seconds per frame. The time bounds in the tests leave room for a step or two of this
// size.
constexpr float kStep = 0.05f;

class CoinsAnimationTest : public toolkit_test::ViewsTest {
protected:
    CoinsAnimationTest() {
        widgets::RegisterGameWidgetsComponents(engine.registry());
        auto coin = engine::AssetValue::Parse(R"({"name": "Coin", "components": [{"class": "UISprite"}]})");
        // The name must equal the coinPrefab field in the overlay's template below, which is how
        // the animator finds the coin to create.
        engine.RegisterTemplate("Coins/Coin", *coin);
        AddTemplate("ViewA");
        AddTemplate("CurrencyOverlay", R"({"blockOtherViews": false})", R"([
            {"name": "CoinBar", "components": [{"class": "UIButton"}, {"class": "CoinsButton"}]},
            {"name": "CoinFlights", "components": [{"class": "CoinsAnimator", "fields": {"coinPrefab": "Coins/Coin",
                "UseCoinsCurve": [[0, 0, 0, 0], [1, 1, 0, 0]]}}]}])");
        UseViewTable({"ViewA", "CurrencyOverlay"});
        OmbrelUI::RegisterView<widgets::CurrencyOverlay>(engine.registry(), "CurrencyOverlay", "Tests.CurrencyOverlay");
        // The overlay is obtained for a view that is already shown, so ViewA has to come first.
        // The frames between let each of them settle.
        auto shown = manager->ShowView<toolkit_test::ViewA>();
        Frames(2);
        overlay = manager->ObtainOverlay<widgets::CurrencyOverlay>(*static_cast<OmbrelUI::UIView*>(shown->View()));
        Frames(2);
    }
    // The input switch is static and would stay off for the next test. The loop enables it until
    // it reads as on, since one call may not undo several disables.
    ~CoinsAnimationTest() override {
        while (OmbrelUI::UICamera::InputDisabled()) OmbrelUI::UICamera::EnableInput();
    }

    // Records what Watch observed. A time of -1 means that the thing was never seen, which differs
    // from 0, seen at the first step.
    struct Seen {
        float inputOffUntil = -1;  // the last time input was seen off
        float pausedUntil = -1;
        // The largest number of coins in existence at the end of any one step, not a running
        // total.
        std::size_t mostCoins = 0;
        // Stays -1 if the animation is still running when Watch gives up after 3 seconds.
        float endedAt = -1;
    };
    // Steps the engine and the animation; what was seen at each step's end.
    Seen Watch(int price, engine::GameObject* context, float destroyAt = -1) {
        Seen seen;
        Fibers::Fiber fiber(Fibers::FiberBucket::Manual);
        fiber.Start(VantrelModules::Shop::ShopSystemHelper::AnimateCoinsSpent(price, context));
        for (float t = 0; t < 3.0f; t += kStep) {
            // The object is destroyed before the fiber steps, so the animation meets the loss in
            // the same frame. Clearing the local pointer keeps the next pass from destroying it
            // again.
            if (destroyAt >= 0 && t >= destroyAt && context) {
                engine.Destroy(context);
                context = nullptr;
            }
            // The fiber runs ahead of the engine, so an animation that declines to start ends with
            // endedAt at exactly 0.
            fiber.Step();
            if (OmbrelUI::UICamera::InputDisabled()) seen.inputOffUntil = t;
            if (overlay->coinButton->pauseRefreshingCoins) seen.pausedUntil = t;
            seen.mostCoins = std::max(seen.mostCoins, overlay->coinAnimator->Coins().size());
            // Checked after the samples are taken, so the state at the final step is recorded as
            // well.
            if (fiber.IsTerminated()) {
                seen.endedAt = t;
                break;
            }
            engine.Step(kStep);
        }
        return seen;
    }
    engine::GameObject* Button() {
        engine::GameObject* button = engine.CreateGameObject("BuyButton");
        button->transform()->SetPosition({100, 200, 0});
        return button;
    }

    // Not owned: the view manager hands it out in the constructor, and the tests only look through
    // it.
    widgets::CurrencyOverlay* overlay = nullptr;
};

TEST_F(CoinsAnimationTest, OneCoinOrFiveFlyWhileInputIsOffAndTheCounterHeld) {
    ASSERT_NE(overlay, nullptr);
    ASSERT_TRUE(overlay->coinButton && overlay->coinAnimator);
    struct Case {
        int price;
        std::size_t coins;
    };
    // The number of coins does not follow the price: 1 flies one coin, while 2 and 900 both fly
    // five.
    for (const Case c : {Case{1, 1}, Case{2, 5}, Case{900, 5}}) {
        const Seen seen = Watch(c.price, Button());
        EXPECT_EQ(seen.mostCoins, c.coins) << c.price;
        // 0.4 s before the coins, 0.6 s for them.
        EXPECT_GE(seen.endedAt, 0.95f) << c.price;
        // 0.4 + 0.6 gives 1.0 s, and the window of 0.95 to 1.1 allows for the 0.05 s steps.
        EXPECT_LE(seen.endedAt, 1.1f) << c.price;
        EXPECT_GE(seen.inputOffUntil, 0.9f) << c.price;
        EXPECT_GE(seen.pausedUntil, 0.9f) << c.price;
        // Both holds were still on at 0.9 s and must be released by the time the animation has
        // ended.
        EXPECT_FALSE(OmbrelUI::UICamera::InputDisabled()) << c.price;
        EXPECT_FALSE(overlay->coinButton->pauseRefreshingCoins) << c.price;
    }
}

TEST_F(CoinsAnimationTest, NothingHappensWithoutAPriceOrAContext) {
    // A price of 0, a negative price and a null context each end the animation in its first step,
    // before it touches the input or the counter.
    for (const auto& [price, context] : {std::pair<int, engine::GameObject*>{0, Button()}, {-3, Button()}, {900, nullptr}}) {
        const Seen seen = Watch(price, context);
        EXPECT_EQ(seen.endedAt, 0.0f) << price;
        EXPECT_EQ(seen.inputOffUntil, -1.0f) << price;
        EXPECT_EQ(seen.pausedUntil, -1.0f) << price;
        EXPECT_EQ(seen.mostCoins, 0u) << price;
    }
}

TEST_F(CoinsAnimationTest, AContextGoneDuringTheFirstWaitGivesInputBackAndStops) {
    // Destroyed at 0.2 s, inside the 0.4 s wait. The end is expected between 0.35 and 0.5 s, so
    // the loss is noticed when the wait is over and not at once, and no coin is ever made.
    const Seen seen = Watch(900, Button(), 0.2f);
    EXPECT_GE(seen.endedAt, 0.35f);
    EXPECT_LE(seen.endedAt, 0.5f);
    EXPECT_EQ(seen.mostCoins, 0u);
    EXPECT_FALSE(OmbrelUI::UICamera::InputDisabled());
    EXPECT_FALSE(overlay->coinButton->pauseRefreshingCoins);
}

// Ends the purchase as scripted, without paying.
struct ScriptedShop final : VantrelModules::Purchasing::IShop {
    Fibers::Coroutine Purchase(std::shared_ptr<const VantrelModules::Purchasing::Purchase>, std::string,
                               Fibers::EnumeratorResult<VantrelModules::Purchasing::PurchaseResult> result) override {
        // The result is set without yielding first, so the purchase is over within the step that
        // started it.
        result.Set(economy::PurchaseResult{succeed});
        co_return;
    }
    // Read at each purchase, so a test can change the outcome between two runs of the same shop.
    bool succeed = true;
};

TEST_F(CoinsAnimationTest, OnlyASucceededPurchaseAnimatesItsCoins) {
    auto catalogue = std::make_shared<economy::StandInShop>();
    catalogue->AddItem("ShopItemContinue", 900);
    auto shop = std::make_shared<ScriptedShop>();
    VantrelModules::Shop::ShopSystemHelper helper(catalogue, shop);
    for (bool succeed : {true, false}) {
        shop->succeed = succeed;
        Fibers::EnumeratorResult<economy::PurchaseResult> result;
        Fibers::Fiber fiber(Fibers::FiberBucket::Manual);
        fiber.Start(helper.TryPurchaseWithCoinsAnimation(economy::ShopItemIdentifier::Continue, "OutOfMoves", result, Button()));
        // One step is enough. After a success the animation has begun, with input off and the
        // fiber waiting; after a failure the whole coroutine has finished.
        fiber.Step();
        EXPECT_EQ(result.value().Success, succeed);
        EXPECT_EQ(OmbrelUI::UICamera::InputDisabled(), succeed) << "the animation runs after a success only";
        EXPECT_EQ(fiber.IsTerminated(), !succeed);
        // On the successful pass this cuts the animation short in its first wait. Input has to
        // come back even so, or the failing pass that follows would find it still off.
        fiber.Terminate();
        EXPECT_FALSE(OmbrelUI::UICamera::InputDisabled()) << "a terminated animation gives input back";
    }
}

}  // namespace
}  // namespace shop_test
