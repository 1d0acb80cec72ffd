// The store's screens behind the level start view and the level's booster bar: their buy-item
// dialog is the shipped buy-item view, and what that view closes with becomes the start view's or
// the bar's own result; a locked booster shows the shipped booster-locked view.
#include "tests/game/store/shop/views/ShippedStoreViewsFixture.h"

#include "core/fibers/Fiber.h"
#include "game/boot/economy/LevelHudAdapters.h"
#include "game/boot/economy/ShopScreenAdapters.h"
#include "game/presentation/level/hud/BoosterBar.h"
#include "game/presentation/views/BoosterViews.h"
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
