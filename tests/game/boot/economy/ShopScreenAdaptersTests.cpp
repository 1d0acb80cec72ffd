// The store's screens behind the level start view: its buy-item dialog is the shipped buy-item
// view, and what that view closes with becomes the start view's own result; a locked booster
// shows the shipped booster-locked view.
#include "tests/game/store/shop/views/ShippedStoreViewsFixture.h"

#include "core/fibers/Fiber.h"
#include "game/boot/economy/ShopScreenAdapters.h"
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
        Frames(2);
        fiber.Step();
        if (auto* view = Shown<storeviews::BuyShopItemView>()) {
            if (c.buy)
                view->BuyButtonPressed();
            else
                view->CloseButtonPressed();
        }
        for (int i = 0; i < 100 && !fiber.IsTerminated(); ++i) {
            Frames(1);
            fiber.Step();
        }
        EXPECT_TRUE(fiber.IsTerminated()) << c.name;
        EXPECT_EQ(result.value(), c.expected) << c.name;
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
