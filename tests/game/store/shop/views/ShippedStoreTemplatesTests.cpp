// The store's screens as shipped: each is made by the view manager from its entry in the shipped
// view table, finds its template's parts, and a tap on its template's buttons reaches the view.
#include "tests/game/store/shop/views/ShippedStoreViewsFixture.h"

#include "ui/toolkit/text/labels/UILabel.h"

namespace storeviews_test {
namespace {

class ShippedStoreTemplatesTest : public ShippedStoreViewsTest {
protected:
    ShippedStoreTemplatesTest() {
        shop->AddItem("ShopItemExtraLives", 60, "Refill");
        shop->AddItem("ShopItemShield", 90, "Buy");
    }
};

TEST_F(ShippedStoreTemplatesTest, EachScreenIsMadeFromItsTemplateAndItsCloseButtonClosesIt) {
    auto shopState = manager->ShowView<storeviews::ShopView>(OmbrelUI::ViewParameters{0});
    Frames(2);
    ASSERT_TRUE(shopState && shopState->View());
    auto& shopView = dynamic_cast<storeviews::ShopView&>(*shopState->View());
    EXPECT_TRUE(shopView.watchAdButton);
    EXPECT_TRUE(shopView.grid);
    Tap(shopView, "CloseButton");
    EXPECT_EQ(OmbrelUI::ViewResultOr<int>(shopView.ClosingResult(), -1), 0);

    auto buyState = manager->ShowView<storeviews::BuyShopItemView>(OmbrelUI::ViewParameters{shop->GetShopItem("ShopItemShield"), false});
    Frames(2);
    ASSERT_TRUE(buyState && buyState->View());
    auto& buyView = dynamic_cast<storeviews::BuyShopItemView&>(*buyState->View());
    EXPECT_TRUE(buyView.buyButton);
    EXPECT_EQ(buyView.BuyPrice(), 90);
    // The purchase button writes on the label its template carries; an item with no picture the
    // atlas holds and no single reward shows no empty sprite.
    engine::Transform* buyLabel = buyView.transform()->Find("BuyButton/Label");
    ASSERT_NE(buyLabel, nullptr);
    EXPECT_EQ(buyLabel->gameObject()->GetComponent<OmbrelUI::UILabel>()->Text(), "Buy   90[C]");
    EXPECT_FALSE(buyView.transform()->Find("Icon")->gameObject()->activeSelf());
    Tap(buyView, "CloseButton");
    EXPECT_EQ(OmbrelUI::ViewResultOr<storeviews::BuyShopItemView::Result>(buyView.ClosingResult(), storeviews::BuyShopItemView::Result::SuccessfullyBought),
              storeviews::BuyShopItemView::Result::FailedToBuy);

    auto livesState = manager->ShowView<storeviews::NoMoreLivesView>();
    Frames(2);
    ASSERT_TRUE(livesState && livesState->View());
    auto& livesView = dynamic_cast<storeviews::NoMoreLivesView&>(*livesState->View());
    EXPECT_TRUE(livesView.timerLabel);
    EXPECT_TRUE(livesView.buyPriceLabel);
    EXPECT_TRUE(livesView.watchVideoButton);
    Tap(livesView, "CloseButton");
    EXPECT_EQ(OmbrelUI::ViewResultOr<int>(livesView.ClosingResult(), -1), 0);
}

}  // namespace
}  // namespace storeviews_test
