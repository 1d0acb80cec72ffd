// The store's screens as shipped: each is made by the view manager from its entry in the shipped
// view table, finds its template's parts, and a tap on its template's buttons reaches the view.
#include "tests/game/screens/widgets/WidgetsTestSupport.h"
#include "tests/ui/toolkit/ViewTestSupport.h"

#include "engine/device/Application.h"
#include "engine/scene/Transform.h"
#include "game/screens/widgets/RegisterGameWidgetsTypes.h"
#include "game/store/lives/views/LifeWidgets.h"
#include "game/store/shop/views/ShopViews.h"
#include "game/store/shop/views/StoreViewServices.h"
#include "services/economy/ports/InMemoryInventory.h"
#include "services/economy/ports/StandInShop.h"
#include "ui/toolkit/views/UIProjectSettings.h"
#include "ui/toolkit/views/UIViewManager.h"
#include "ui/toolkit/widgets/UIButton.h"

namespace storeviews_test {
namespace {

class ShippedStoreTemplatesTest : public toolkit_test::ViewsTest {
protected:
    ShippedStoreTemplatesTest() {
        engine.application().dataPath = BUBBLES_DATA_DIR;
        OmbrelUI::UIProjectSettings::SetInstance(nullptr);
        widgets::RegisterGameWidgetsComponents(engine.registry());
        storeviews::RegisterShopViews(engine.registry());
        storeviews::RegisterLivesViews(engine.registry());
        shop->AddItem("ShopItemExtraLives", 60, "Refill");
        shop->AddItem("ShopItemShield", 90, "Buy");
        services->inventory = inventory;
        services->shop = shop;
        services->shopHelper = shop;
        storeviews::StoreViewServices::Set(services);
    }
    ~ShippedStoreTemplatesTest() override { storeviews::StoreViewServices::Set(nullptr); }

    void Tap(OmbrelUI::UIView& view, const std::string& path) {
        engine::Transform* found = view.transform()->Find(path);
        ASSERT_NE(found, nullptr) << path;
        auto* button = found->gameObject()->GetComponent<OmbrelUI::UIButton>();
        ASSERT_NE(button, nullptr) << path;
        button->OnClick();
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) engine.Step(0.05f);
    }

    widgets_test::ScopedWidgetState widgetState{engine};
    std::shared_ptr<economy::InMemoryInventory> inventory = std::make_shared<economy::InMemoryInventory>();
    std::shared_ptr<economy::StandInShop> shop = std::make_shared<economy::StandInShop>(inventory);
    std::shared_ptr<storeviews::StoreViewServices> services = std::make_shared<storeviews::StoreViewServices>();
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
