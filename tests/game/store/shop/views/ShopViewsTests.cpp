// The shop screen and the buy-item view: what the list shows, when the screen closes by itself,
// the rewarded video, the pack's unlimited lives wherever it is bought, and the buy-item view's
// labels and results.
#include "tests/game/store/shop/views/ShopViewsFixture.h"

#include "game/screens/widgets/RegisterGameWidgetsTypes.h"
#include "game/store/quickshop/QuickShopGame.h"
#include "services/economy/ports/InMemoryInventory.h"
#include "ui/toolkit/ToolkitRegistration.h"

namespace storeviews_test {
namespace {

using storeviews::BuyShopItemView;
using storeviews::ShopView;

// Drives the two store views directly and checks what they display, when they close and with which
// result. The shop screen tests share a catalogue of two coin packs, a mixed bundle and a
// coin-priced item, and go through Open, which loads the view and lets it appear. The buy-item
// tests load their view with an item and a tutorial flag. After a press the tests step frames,
// because payment, gift, video and closing are spread over time. The closing result is the main
// signal, with -1 standing for a view that has not closed.
class ShopScreenTest : public ShopViewsTest {
protected:
    ShopScreenTest() {
        config->config->ShopItems = {Item("ShopItemCoinPack1", 0, {{"Coin", 500}}, "coins_500"),
                                     Item("ShopItemCoinPack2", 20, {{"Coin", 1200}}, "coins_1200", "popular unlimitedLives"),
                                     Item("ShopItemStarterBundle", 0, {{"Coin", 300}, {"BoosterShield", 2}}, "starter"),
                                     Item("ShopItemContinue", 90)};
        config->config->RewardForWatchingAd = {{"Coin", 25}};
    }
    int Result(const ShopView& view) const { return OmbrelUI::ViewResultOr<int>(view.ClosingResult(), -1); }
    ShopView& Open(int coinsNeeded) {
        ShopView& view = Load<ShopView>({coinsNeeded});
        view.ViewWillAppear();
        return view;
    }
};

TEST_F(ShopScreenTest, TheListHoldsTheCoinPacksInOrderWithTheirStickersSavingsAndBanner) {
    // All three switches are on, so whatever a cell still lacks comes from its item and not from
    // the settings.
    config->config->ShowSaveAmountText = true;
    config->config->ShowInfiniteLifeRibbon = true;
    config->config->ShowBestOfferSticker = true;
    ShopView& view = Open(0);
    ASSERT_EQ(view.Cells().size(), 2u) << "the bundle grants coins for real money but is no coin pack";
    const storeviews::ShopViewItem& first = *view.Cells()[0];
    const storeviews::ShopViewItem& second = *view.Cells()[1];
    // Names count from 1 while Cells counts from 0.
    EXPECT_EQ(first.gameObject()->name(), "1");
    EXPECT_EQ(second.gameObject()->name(), "2");
    EXPECT_EQ(first.Display().amount, "500");
    EXPECT_FALSE(first.Display().mostPopular);
    // A pack's saving comes from its price field: 0 on the first pack shows none, 20 on the second
    // shows 20%.
    EXPECT_FALSE(first.Display().saving) << "no saving below 1";
    EXPECT_FALSE(first.Display().unlimitedBanner);
    // The custom tag holds several words split by a space: popular gives this sticker and
    // unlimitedLives gives the banner checked below.
    EXPECT_TRUE(second.Display().mostPopular);
    EXPECT_TRUE(second.Display().saving);
    EXPECT_EQ(second.Display().savingAmount, "20%");
    EXPECT_FALSE(second.Display().bestOffer) << "the shop passes no best offer";
    EXPECT_TRUE(second.Display().unlimitedBanner);
    EXPECT_EQ(second.Display().unlimitedLives, "2h") << "26 hours show their hours part";
    // A view can appear more than once, and a second build would leave four cells.
    view.ViewWillAppear();
    EXPECT_EQ(view.Cells().size(), 2u) << "built once per view";
}

// From the shipped template the packs go on the view's layer, where its camera draws them, and
// down its grid one below the other rather than all at its middle.
TEST_F(ShopScreenTest, TheShippedScreenStacksItsPacksDownItsGridOnItsLayer) {
    // The data path and the component types have to be in place before Instantiate builds the view
    // from its template.
    engine.application().dataPath = BUBBLES_DATA_DIR;
    OmbrelUI::RegisterUIToolkitComponents(engine.registry());
    widgets::RegisterGameWidgetsComponents(engine.registry());
    storeviews::RegisterShopViews(engine.registry());
    auto* view = engine.Instantiate<ShopView>("Shop/ShopView");
    ASSERT_NE(view, nullptr);
    // Set before the cells exist, so the recursive call cannot reach them. Layer 5 on a cell below
    // proves that the view passes its own layer on.
    view->gameObject()->SetLayerRecursively(5);
    view->gameObject()->SetActive(true);
    view->LoadedFromPool({0});
    view->ViewWillAppear();
    Frames(2);
    ASSERT_EQ(view->Cells().size(), 2u);
    engine::Transform* grid = view->transform()->Find("Grid");
    ASSERT_NE(grid, nullptr);
    for (const auto& cell : view->Cells()) {
        EXPECT_EQ(cell->transform()->parent(), grid);
        EXPECT_EQ(cell->gameObject()->layer(), 5);
    }
    const float first = view->Cells()[0]->transform()->localPosition().y;
    const float second = view->Cells()[1]->transform()->localPosition().y;
    // The difference is signed: y grows upwards, so a second pack placed above the first would
    // fail as well.
    EXPECT_GE(first - second, 110.0f) << "the second pack lies under the first, a cell's height below";
}

// The second pack still has its 20 in the price field, so the switch alone hides the label.
TEST_F(ShopScreenTest, TheSavingLabelFollowsItsSwitch) {
    config->config->ShowSaveAmountText = false;
    ShopView& view = Open(0);
    ASSERT_EQ(view.Cells().size(), 2u);
    EXPECT_FALSE(view.Cells()[1]->Display().saving);
}

TEST_F(ShopScreenTest, ThePurchaseClosesTheScreenOnlyOnceTheNeededCoinsAreHeldAfterTheGift) {
    struct Case {
        const char* name;
        // Each purchase adds 500 coins: that covers 300 and the screen closes, but not 800. A need
        // of 0 means that nobody asked for an amount, so the screen stays open although 500 is
        // more than 0.
        int coinsNeeded;
        int coinsBefore;
        bool closes;
    } cases[] = {{"needed and now held", 300, 0, true}, {"needed but still short", 800, 0, false}, {"from a coin counter", 0, 0, false}};
    for (const Case& c : cases) {
        SetCoins(c.coinsBefore);
        // Cleared for each case so that the size check below counts one purchase. The sounds are
        // left to add up to 3 over the loop.
        gifts.clear();
        ShopView& view = Open(c.coinsNeeded);
        view.PackClicked(view.Cells()[0].Get());
        // The gift lasts 10 frames and the 0.3 s wait 6 more, so closing is due around frame 16.
        // The three checks fall at frames 8, 14 and 18, on both sides of it.
        Frames(giftFrames - 2);
        EXPECT_EQ(Result(view), -1) << c.name << ": not during the gift";
        Frames(2 + static_cast<int>(ShopView::kWaitAfterGift / shop_test::kFrame) - 2);
        EXPECT_EQ(Result(view), -1) << c.name << ": not before 0.3 s";
        Frames(4);
        EXPECT_EQ(Result(view), c.closes ? 0 : -1) << c.name;
        EXPECT_EQ(inventory->GetAmount(economy::kCoin), c.coinsBefore + 500) << c.name;
        ASSERT_EQ(gifts.size(), 1u) << c.name;
        EXPECT_EQ(gifts[0], (std::vector<economy::ItemAmount>{{"Coin", 500}})) << c.name;
    }
    EXPECT_EQ(sounds, 3);
}

TEST_F(ShopScreenTest, AFailedPaymentShowsNoGiftAndLeavesTheScreenOpen) {
    billing->paid = false;
    ShopView& view = Open(300);
    view.PackClicked(view.Cells()[0].Get());
    // These 40 frames are far more than the 16 or so that a paid purchase needs to close the
    // screen, so a late gift would be seen.
    Seconds(2);
    EXPECT_TRUE(gifts.empty());
    EXPECT_EQ(sounds, 0);
    EXPECT_EQ(Result(view), -1);
}

TEST_F(ShopScreenTest, TheRemoveAdsLabelIsForANonPayingPlayerUnderTheCataloguesRule) {
    // The minimum acts as an upper bound: with 1.5.0 set, 1.4.0 shows the label and 1.6.0 does
    // not. With none set, 1.6.x shows it and 1.6.0 does not. A paying player sees it in neither
    // case.
    struct Case {
        bool paying;
        const char* version;
        std::optional<std::string> minimum;
        bool shown;
    } cases[] = {{false, "1.4.0", "1.5.0", true}, {true, "1.4.0", "1.5.0", false},  {false, "1.6.0", "1.5.0", false},
                 {false, "1.6.x", std::nullopt, true}, {true, "1.6.x", std::nullopt, false}, {false, "1.6.0", std::nullopt, false}};
    for (const Case& c : cases) {
        // The flag is copied into the lambda because the services outlive the loop and its cases.
        services->isPayingUser = [paying = c.paying] { return paying; };
        services->appShortVersion = c.version;
        config->config->MinimumVersionToShowAdRemovalTextIOS = c.minimum;
        // A new screen is opened for each case, after the settings it depends on have been
        // changed.
        EXPECT_EQ(Open(0).RemoveAdsShown(), c.shown) << c.version << " paying " << c.paying;
    }
}

TEST_F(ShopScreenTest, AWatchedVideoGrantsTheConfiguredRewardWithItsCauseAndTheNextIsRequested) {
    SetCoins(100);
    std::vector<std::optional<std::string>> causes;
    // Subscribed after SetCoins, so the list holds just the cause of the reward.
    engine::Subscription changes = inventory->InventoryChanged().Subscribe([&causes](const economy::ItemChangeInfo* change) { causes.push_back(change->ProductOrCause); });
    ShopView& view = Open(0);
    Frames(1);
    EXPECT_TRUE(view.WatchAdEnabled());
    // The placement is logged as displayed before any tap, and without a reward name.
    EXPECT_EQ(videos->displayed, (std::vector<storeviews::VideoParameters>{{"Shop", "", 0}}));
    view.WatchAdClicked();
    Seconds(2);
    EXPECT_EQ(videos->shown, (std::vector<storeviews::VideoParameters>{{"Shop", "Coin", 1}}));
    // The 100 coins held plus the configured 25.
    EXPECT_EQ(inventory->GetAmount(economy::kCoin), 125);
    EXPECT_EQ(causes, std::vector<std::optional<std::string>>{"shopViewVideoAd"});
    EXPECT_EQ(emitted, std::vector<board::GameEventType>{board::GameEventType::WatchedAdForReward});
    // One request comes from opening the screen and one follows the video.
    EXPECT_EQ(videos->requested.size(), 2u);
    EXPECT_EQ(Result(view), -1);
}

TEST_F(ShopScreenTest, AVideoClosedEarlyGrantsNothingButTheNextIsRequested) {
    SetCoins(100);
    videos->watchedToEnd = false;
    ShopView& view = Open(0);
    Frames(1);
    view.WatchAdClicked();
    Seconds(2);
    // The callback still runs, but with false, so neither the coins nor the WatchedAdForReward
    // event may follow from it.
    EXPECT_EQ(inventory->GetAmount(economy::kCoin), 100);
    EXPECT_TRUE(emitted.empty());
    EXPECT_EQ(videos->requested.size(), 2u);
}

TEST_F(ShopScreenTest, WhileAVideoLoadsTheButtonSpinsDisabledAndWithoutOneItSaysSo) {
    // The fake still reports a video as ready here, so a running request takes precedence and
    // keeps the button disabled.
    videos->requesting = true;
    ShopView& view = Open(0);
    Frames(2);
    EXPECT_TRUE(view.WatchAdSpinning());
    EXPECT_FALSE(view.WatchAdEnabled());
    EXPECT_EQ(view.WatchAdLoadingTitle(), "Loading...");
    videos->requesting = false;
    videos->ready = false;
    Frames(2);
    EXPECT_FALSE(view.WatchAdSpinning());
    EXPECT_FALSE(view.WatchAdEnabled());
    EXPECT_EQ(view.WatchAdLoadingTitle(), "No Video available");
    EXPECT_TRUE(videos->displayed.empty());
    // Calls the handler directly, so the view itself has to refuse when no video can be shown.
    view.WatchAdClicked();
    Frames(2);
    EXPECT_TRUE(videos->shown.empty());
}

TEST_F(ShopScreenTest, APackWithUnlimitedLivesGrantsThemInTheShopBeforeAndAfterAnOutOfMovesScreen) {
    livesConfig->config->InfiniteLivesDurationInSeconds = 3600;
    // The pack's own reward is the coins; the lives are added because of its unlimitedLives tag,
    // with the configured duration in seconds as the amount.
    const std::vector<economy::ItemAmount> grants{{"Coin", 1200}, {"UnlimitedLives", 3600}};
    ShopView& before = Open(0);
    before.PackClicked(before.Cells()[1].Get());
    Seconds(2);
    // What the out-of-moves screen asks for its pack.
    VantrelModules::QuickShop::ShopItemPurchaseDataProvider quickShop(manager, livesConfig);
    // Sits between the two purchases because this lookup also deals with the pack's lives. Had it
    // changed the shared item, the second gift would differ from the first.
    ASSERT_TRUE(quickShop.GetPurchaseDataFromIdentifier("ShopItemCoinPack2"));
    ShopView& after = Open(0);
    after.PackClicked(after.Cells()[1].Get());
    Seconds(2);
    ASSERT_EQ(gifts.size(), 2u);
    EXPECT_EQ(gifts[0], grants);
    EXPECT_EQ(gifts[1], grants);
    // Two grants of 3600 seconds add up.
    EXPECT_EQ(inventory->GetAmount("UnlimitedLives"), 7200);
    // The single reward is the coins, so the lives were added to something other than the
    // catalogue's item.
    EXPECT_EQ(manager->GetShopItem("ShopItemCoinPack2")->Rewards.size(), 1u) << "the catalogue keeps its item";
}

// Two inventories are in play here. The view reads item data from held, while purchases pay from
// and deliver to the base fixture's inventory, so balances are checked on inventory and not on
// held.
class BuyItemTest : public ShopViewsTest {
protected:
    BuyItemTest() {
        config->config->ShopItems = {Item("ShopItemShield1", 90, {{"BoosterShield", 1}}), Item("ShopItemShield3", 250, {{"BoosterShield", 3}})};
        auto shield = std::make_shared<economy::InventoryItemMetaData>();
        held->SetMetaData("BoosterShield", shield);
        // Replaces the inventory in the services object that the base constructor has already
        // published.
        services->inventory = held;
    }
    int Result(const BuyShopItemView& view) const {
        // The fallback of -1 matches no outcome, so an open view cannot be mistaken for one that
        // closed with 0 or 1.
        return static_cast<int>(OmbrelUI::ViewResultOr<BuyShopItemView::Result>(view.ClosingResult(), static_cast<BuyShopItemView::Result>(-1)));
    }
    std::shared_ptr<economy::InMemoryInventory> held = std::make_shared<economy::InMemoryInventory>();
};

TEST_F(BuyItemTest, TheQuantityShowsOnlyForMoreThanOneAndTheButtonThePrice) {
    struct Case {
        const char* item;
        bool tutorial;
        const char* quantity;
        const char* title;
        int price;
    } cases[] = {{"ShopItemShield1", false, "", "Buy", 90}, {"ShopItemShield3", false, "x3", "Buy", 250}, {"ShopItemShield3", true, "x3", "Free", 0}};
    for (const Case& c : cases) {
        BuyShopItemView& view = Load<BuyShopItemView>({manager->GetShopItem(c.item), c.tutorial});
        EXPECT_EQ(view.QuantityText(), c.quantity) << c.item;
        EXPECT_EQ(view.BuyTitle(), c.title) << c.item;
        EXPECT_EQ(view.BuyPrice(), c.price) << c.item;
    }
}

TEST_F(BuyItemTest, ThePurchaseClosesWithItsOutcomeAndTheTutorialBuysNothing) {
    struct Case {
        const char* name;
        bool tutorial;
        int coins;
        int result;
        int shieldsAfter;
    } cases[] = {{"paid", false, 300, 0, 3}, {"too few coins", false, 10, 1, 0}, {"tutorial", true, 0, 0, 0}};
    for (const Case& c : cases) {
        SetCoins(c.coins);
        // The inventory lasts through the loop, so the 3 shields of the paid case would otherwise
        // show up in the next ones.
        inventory->SetAmount("BoosterShield", 0, std::nullopt);
        BuyShopItemView& view = Load<BuyShopItemView>({manager->GetShopItem("ShopItemShield3"), c.tutorial});
        view.BuyButtonPressed();
        Seconds(3);
        EXPECT_EQ(Result(view), c.result) << c.name;
        EXPECT_EQ(inventory->GetAmount("BoosterShield"), c.shieldsAfter) << c.name;
    }
}

TEST_F(BuyItemTest, CloseFailsToBuyAndTapsWhileClosingAreIgnored) {
    SetCoins(1000);
    BuyShopItemView& view = Load<BuyShopItemView>({manager->GetShopItem("ShopItemShield3")});
    view.CloseButtonPressed();
    // With 1000 coins against a price of 250 this purchase could succeed, so the unchanged balance
    // shows that the press was ignored and not refused for lack of coins.
    view.BuyButtonPressed();
    view.CloseButtonPressed();
    Seconds(2);
    EXPECT_EQ(Result(view), 1);
    EXPECT_EQ(inventory->GetAmount("BoosterShield"), 0);
    EXPECT_EQ(inventory->GetAmount(economy::kCoin), 1000);
}

}  // namespace
}  // namespace storeviews_test
