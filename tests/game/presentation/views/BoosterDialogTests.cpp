// The booster and power dialogs: the power fill's two forms and its purchase, the confirmation's
// text and result, the locked notice and the suggestion grid.
#include "game/presentation/views/BoosterDialogServices.h"
#include "game/presentation/views/BoosterViews.h"
#include "game/presentation/views/BuyCatPowerView.h"

#include "engine/scene/Engine.h"
#include "engine/scene/GameObject.h"
#include "services/economy/ports/StandInShop.h"
#include "tests/game/presentation/level/hud/HudFakes.h"

#include <gtest/gtest.h>

namespace leveldialogs {
namespace {

constexpr float kFrame = 1.0f / 60.0f;

class DialogTest : public ::testing::Test {
protected:
    DialogTest() {
        // The view names the picture after the item's type, its identifier.
        shop->AddItem("Red", 90, "Fill up");
        // The confirmation test relies on this entry: the dialog is given the id "BoosterShield"
        // but must show the name "Shield".
        inventory->meta["BoosterShield"] = hud::testing::Meta("Shield", "icon_shield", 4, "ShopShield", false);
        auto services = std::make_shared<BoosterDialogServices>();
        services->shop = shop;
        services->shopHelper = shop;
        services->inventory = inventory;
        services->gameEvents = events;
        // The slot has to be filled before a view is loaded, so this happens in the constructor
        // and not in the single tests.
        BoosterDialogServices::Set(services);
        claimed = events->Subscribe([this](const board::GameEvent& e) { emitted.push_back(static_cast<int>(e.type)); });
    }
    // The slot outlives the fixture, so it is emptied here to keep one test's services from
    // reaching the next.
    ~DialogTest() override { BoosterDialogServices::Set(nullptr); }

    // Adds the component first and then hands over the parameters, with no view manager involved.
    // The engine owns the object, so the reference must not be kept beyond the fixture.
    template <class T>
    T& Load(OmbrelUI::ViewParameters parameters) {
        engine::GameObject* object = engine.CreateGameObject(T::ClassName);
        T* view = object->AddComponent<T>();
        view->LoadedFromPool(std::move(parameters));
        return *view;
    }
    std::shared_ptr<const economy::ShopItem> FillItem() const {
        return shop->GetShopItem("Red");
    }
    // The fallback of -1 lies outside the results checked here (0 bought, 1 not bought), so a
    // dialog that has not closed cannot pass for either.
    template <class T>
    static int ResultOf(const T& view) {
        return static_cast<int>(OmbrelUI::ViewResultOr<BuyCatPowerView::Result>(view.ClosingResult(), static_cast<BuyCatPowerView::Result>(-1)));
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) engine.Step(kFrame);
    }

    engine::Engine engine;
    std::shared_ptr<economy::InMemoryInventory> coins = std::make_shared<economy::InMemoryInventory>();
    std::shared_ptr<economy::StandInShop> shop = std::make_shared<economy::StandInShop>(coins);
    hud::testing::CallLog log;
    std::shared_ptr<hud::testing::FakeBoosterInventory> inventory = std::make_shared<hud::testing::FakeBoosterInventory>(log);
    std::shared_ptr<board::GameEventBus> events = std::make_shared<board::GameEventBus>();
    std::vector<int> emitted;
    // Declared after the list and the bus, so it is destroyed before them and its handler cannot
    // write to a list that is already gone.
    board::GameEventSubscription claimed;
};

TEST_F(DialogTest, TheTutorialFillIsFreeCannotBeClosedAndClaimsTheFreePower) {
    // The second parameter, true, selects the free form: the item still costs 90 in the shop, yet
    // the dialog shows a price of 0.
    BuyCatPowerView& view = Load<BuyCatPowerView>({FillItem(), true});
    EXPECT_FALSE(view.HasCloseButton());
    EXPECT_EQ(view.BuyTitle(), "Free");
    EXPECT_EQ(view.BuyPrice(), 0);
    EXPECT_EQ(view.ImagePath(), "Graphics/PowerCats/ui_feed_Red");
    // The free form ignores a close request even when it is called directly, not just by hiding
    // the button.
    view.CloseButtonPressed();
    EXPECT_FALSE(view.ClosingResult().has_value());
    view.BuyButtonPressed();
    EXPECT_EQ(ResultOf(view), 0);
    // The free fill is announced on the bus and leaves the shop untouched, whereas the bought fill
    // in the next test does the opposite.
    EXPECT_EQ(emitted, (std::vector<int>{51}));
    EXPECT_TRUE(shop->Purchases().empty());
}

TEST_F(DialogTest, TheFillIsBoughtWithItsTypeAsTagAndClosesWithTheOutcome) {
    struct Case {
        const char* name;
        int coinsHeld;
        int result;
    } cases[] = {{"paid", 100, 0}, {"too few coins", 10, 1}};
    for (const Case& c : cases) {
        // Set anew for each case, since the first purchase spends coins: 100 covers the price of
        // 90 and gives 0, while 10 does not and gives 1.
        coins->SetAmount(economy::kCoin, c.coinsHeld);
        BuyCatPowerView& view = Load<BuyCatPowerView>({FillItem()});
        EXPECT_TRUE(view.HasCloseButton()) << c.name;
        EXPECT_EQ(view.BuyTitle(), "Fill up") << c.name;
        EXPECT_EQ(view.BuyPrice(), 90) << c.name;
        view.BuyButtonPressed();
        Frames(2);
        EXPECT_EQ(ResultOf(view), c.result) << c.name;
        ASSERT_FALSE(shop->Purchases().empty());
        EXPECT_EQ(shop->Purchases().back().analyticsTag, "Red") << c.name;
    }
    EXPECT_TRUE(emitted.empty());
}

TEST_F(DialogTest, ASecondPressWhileBuyingOrAfterTheResultIsIgnored) {
    coins->SetAmount(economy::kCoin, 1000);
    // A pending outcome holds the purchase open until ResolvePending, which makes room for a
    // second press in between.
    shop->outcome = economy::StandInShop::Outcome::Pending;
    BuyCatPowerView& view = Load<BuyCatPowerView>({FillItem()});
    view.BuyButtonPressed();
    Frames(1);
    view.BuyButtonPressed();
    shop->ResolvePending(true);
    Frames(2);
    EXPECT_EQ(ResultOf(view), 0);
    // These presses come after the result is set. Had the close been accepted, the result would
    // turn from 0 to 1.
    view.BuyButtonPressed();
    view.CloseButtonPressed();
    Frames(2);
    EXPECT_EQ(shop->Purchases().size(), 1u);
    EXPECT_EQ(ResultOf(view), 0);
}

TEST_F(DialogTest, ClosingTheFillFailsToBuy) {
    // An explicit false gives the same paid form as leaving the parameter out. Closing it returns
    // 1, the same value as a purchase that failed.
    BuyCatPowerView& view = Load<BuyCatPowerView>({FillItem(), false});
    view.CloseButtonPressed();
    EXPECT_EQ(ResultOf(view), 1);
}

TEST_F(DialogTest, TheConfirmationNamesTheBoosterAndClosesWithThePressedPayload) {
    BoosterConfirmUseView& view = Load<BoosterConfirmUseView>({std::string("BoosterShield")});
    EXPECT_EQ(view.Text(), "Activate Shield");
    view.ButtonClicked(1);
    // The first press decides: the later 0 must not replace the 1.
    view.ButtonClicked(0);
    EXPECT_EQ(OmbrelUI::ViewResultOr<int>(view.ClosingResult(), -1), 1);
}

TEST_F(DialogTest, TheLockedNoticeShowsTheIconAndClosesWithZero) {
    BoosterLockedView& view = Load<BoosterLockedView>({std::string("icon_shield")});
    EXPECT_EQ(view.IconSpriteName(), "icon_shield");
    view.DismissClicked();
    EXPECT_EQ(OmbrelUI::ViewResultOr<int>(view.ClosingResult(), -1), 0);
}

TEST_F(DialogTest, TheSuggestionShowsEachBoosterWithNoAmountAndUsesTheList) {
    const std::vector<std::string> suggested{"BoosterShield", "BoosterRainbow"};
    // The list is the second parameter; the first is passed as an empty value and is not needed
    // for the grid.
    BoosterSuggestionView& view = Load<BoosterSuggestionView>({std::any(), suggested});
    ASSERT_EQ(view.GridItems().size(), 2u);
    EXPECT_EQ(view.GridItems()[1].ItemId, "BoosterRainbow");
    EXPECT_EQ(view.GridItems()[0].Amount, 0);
    EXPECT_EQ(view.GridItems()[1].Amount, 0);
    view.UseBoosterButton();
    view.DismissButton();
    // The pointer form of any_cast gives null on a type mismatch instead of throwing, and the
    // assertion below stops the test before the pointer is read. It also shows that the dismissal
    // after the use did not replace the list.
    const auto* list = std::any_cast<std::vector<std::string>>(&view.ClosingResult());
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(*list, suggested);
}

}  // namespace
}  // namespace leveldialogs
