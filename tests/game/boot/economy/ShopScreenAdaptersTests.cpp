// The store's screens behind the level start view and the level's booster bar: their buy-item
// dialog is the shipped buy-item view, and what that view closes with becomes the start view's or
// the bar's own result; a locked booster shows the shipped booster-locked view.
#include "tests/game/store/shop/views/ShippedStoreViewsFixture.h"

#include "core/fibers/Fiber.h"
#include "game/boot/economy/LevelHudAdapters.h"
#include "game/boot/economy/ShopAdapters.h"
#include "game/boot/economy/ShopScreenAdapters.h"
#include "game/presentation/level/hud/BoosterBar.h"
#include "game/presentation/views/BoosterViews.h"
#include "game/presentation/views/BuyCatPowerView.h"
#include "game/presentation/views/RegisterLevelDialogTypes.h"

namespace shop_screen_adapters_test {
namespace {

namespace Economy = Fablewick::Economy;
using VantrelModules::PuzzleCore::LevelPlaying::BuyShopItemResult;

class StartViewStoreDialogsTest : public storeviews_test::ShippedStoreViewsTest {
protected:
    StartViewStoreDialogsTest() {
        leveldialogs::RegisterLevelDialogTypes(engine.registry());
        shop->AddItem("ShopItemShield", 90, "Buy");
    }
    template <class T>
    T* Shown() {
        return dynamic_cast<T*>(manager->GetTopLayerView());
    }
    // Two frames for the dialog's view to come up, then the fiber's first step.
    void StepUntilShown(Fibers::Fiber& fiber) {
        Frames(2);
        fiber.Step();
    }
    // Whether the fiber ended within 100 frames of answering its view.
    bool StepUntilDone(Fibers::Fiber& fiber) {
        for (int i = 0; i < 100 && !fiber.IsTerminated(); ++i) {
            Frames(1);
            fiber.Step();
        }
        return fiber.IsTerminated();
    }

    std::shared_ptr<Economy::StoreScreens> screens = std::make_shared<Economy::StoreScreens>(shop, inventory, manager);
    Economy::StartViewStoreDialogs dialogs{screens, manager};
};

TEST_F(StartViewStoreDialogsTest, ThePurchaseOfTheBuyItemViewIsTheStartViewsResult) {
    struct Case {
        const char* name;
        const char* item;
        bool buy;
        BuyShopItemResult expected;
    } cases[] = {{"bought", "ShopItemShield", true, BuyShopItemResult::SuccessfullyBought},
                 {"closed", "ShopItemShield", false, BuyShopItemResult::FailedToBuy},
                 {"not in the catalogue", "ShopItemGone", false, BuyShopItemResult::FailedToBuy}};
    for (const Case& c : cases) {
        inventory->SetAmount(economy::kCoin, 1000);
        // The opposite of the expected result, so that an untouched result shows.
        Fibers::EnumeratorResult<BuyShopItemResult> result(c.expected == BuyShopItemResult::FailedToBuy ? BuyShopItemResult::SuccessfullyBought
                                                                                                         : BuyShopItemResult::FailedToBuy);
        Fibers::Fiber fiber(Fibers::FiberBucket::Manual);
        fiber.Start(dialogs.ShowBuyShopItem(c.item, false, result));
        StepUntilShown(fiber);
        if (auto* view = Shown<storeviews::BuyShopItemView>()) {
            if (c.buy)
                view->BuyButtonPressed();
            else
                view->CloseButtonPressed();
        }
        EXPECT_TRUE(StepUntilDone(fiber)) << c.name;
        EXPECT_EQ(result.value(), c.expected) << c.name;
    }
    EXPECT_EQ(shop->Purchases().size(), 1u);
}

// The booster bar reads the purchase as a hud::BuyResult; a view closed by a screen switch
// (no result) buys nothing.
TEST_F(StartViewStoreDialogsTest, TheBoosterBarsPurchaseIsTheBuyItemViewsResult) {
    struct Case {
        const char* name;
        bool buy;
        bool closeAll;
        hud::BuyResult expected;
    } cases[] = {{"bought", true, false, hud::BuyResult::SuccessfullyBought},
                 {"closed", false, false, hud::BuyResult::FailedToBuy},
                 {"closed by a screen switch", false, true, hud::BuyResult::FailedToBuy}};
    leveldialogs::ViewBoosterDialogs bar(manager, Economy::StorePurchaseView(manager));
    for (const Case& c : cases) {
        inventory->SetAmount(economy::kCoin, 1000);
        Fibers::EnumeratorResult<std::any> result;
        Fibers::Fiber fiber(Fibers::FiberBucket::Manual);
        fiber.Start(bar.ShowBuyShopItem(shop->GetShopItem("ShopItemShield"), false, result));
        StepUntilShown(fiber);
        auto* view = Shown<storeviews::BuyShopItemView>();
        ASSERT_NE(view, nullptr) << c.name;
        if (c.closeAll)
            manager->CloseAll();
        else if (c.buy)
            view->BuyButtonPressed();
        else
            view->CloseButtonPressed();
        EXPECT_TRUE(StepUntilDone(fiber)) << c.name;
        EXPECT_EQ(hud::DialogResultOr(result.value(), static_cast<int>(hud::BuyResult::FailedToBuy)), static_cast<int>(c.expected)) << c.name;
    }
    EXPECT_EQ(shop->Purchases().size(), 1u);
}

// The beehive's refill shows the shipped power-purchase view, whose buttons are its template's,
// and hears, once, whether it was bought: the tutorial's free fill counts as bought, a closed
// view or a switch as not.
TEST_F(StartViewStoreDialogsTest, TheBeehivesRefillIsBoughtThroughThePowerPurchaseView) {
    shop->AddItem("ShopItemFillBeehive", 90, "Buy");
    Economy::BeehiveShop beehive(shop, manager);
    struct Case {
        const char* name;
        bool tutorial;
        bool closeAll;
        bool bought;
    } cases[] = {{"the tutorial's free fill", true, false, true}, {"closed", false, false, false}, {"closed by a screen switch", false, true, false}};
    for (const Case& c : cases) {
        std::vector<bool> heard;
        beehive.ShowBuyPowerView("ShopItemFillBeehive", c.tutorial, [&heard](bool bought) { heard.push_back(bought); });
        Frames(2);
        auto* view = Shown<leveldialogs::BuyCatPowerView>();
        ASSERT_NE(view, nullptr) << c.name;
        EXPECT_TRUE(heard.empty()) << c.name << ": nothing is told while the view shows";
        if (c.closeAll)
            manager->CloseAll();
        else if (c.tutorial)
            Tap(*view, "BuyButton");
        else
            Tap(*view, "Dialog/CloseButton");
        for (int i = 0; i < 100 && heard.empty(); ++i) Frames(1);
        EXPECT_EQ(heard, std::vector<bool>{c.bought}) << c.name;
    }
    std::vector<bool> unknown;
    beehive.ShowBuyPowerView("ShopItemFillPurple", false, [&unknown](bool bought) { unknown.push_back(bought); });
    EXPECT_EQ(unknown, std::vector<bool>{false}) << "an item the catalogue lacks closes at once";
    EXPECT_TRUE(shop->Purchases().empty());
}

TEST_F(StartViewStoreDialogsTest, ALockedBoosterShowsTheLockedViewWithItsIcon) {
    dialogs.ShowBoosterLocked("iconShield");
    Frames(2);
    auto* locked = Shown<leveldialogs::BoosterLockedView>();
    ASSERT_NE(locked, nullptr);
    EXPECT_EQ(locked->IconSpriteName(), "iconShield");
    ASSERT_TRUE(locked->boosterIcon);
    Tap(*locked, "DismissButton");
    EXPECT_EQ(OmbrelUI::ViewResultOr<int>(locked->ClosingResult(), -1), 0);
}

}  // namespace
}  // namespace shop_screen_adapters_test
