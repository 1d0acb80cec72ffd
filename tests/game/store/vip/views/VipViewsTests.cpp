// The VIP program's screens as shipped, on a real view manager over a fake day: the claim of piled-up
// bonuses in one merged grid, the last claim closing the screen, the waiting state's countdown and
// its return to the claim, the screen of a player no longer VIP, the retired selling screen and its
// one purchase at a time, and the side button's visibility and badge.
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <memory>
#include <string>
#include <vector>

#include "engine/rendering/RenderingRegistration.h"
#include "engine/scene/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "game/screens/rewards/InventorySystemBuilder.h"
#include "game/screens/widgets/RegisterGameWidgetsTypes.h"
#include "game/screens/widgets/frames/DialogFrame.h"
#include "game/store/purchasing/Shop.h"
#include "game/store/vip/views/VipProgramSideMapButton.h"
#include "game/store/vip/views/VipViews.h"
#include "services/economy/ports/InMemoryInventory.h"
#include "tests/services/sync/settings/OneObjectUserSettings.h"
#include "ui/toolkit/ToolkitRegistration.h"
#include "ui/toolkit/elements/camera/UICamera.h"
#include "ui/toolkit/text/labels/UILabel.h"
#include "ui/toolkit/views/UIProjectSettings.h"
#include "ui/toolkit/views/UIViewManager.h"
#include "ui/toolkit/views/UIViewTypeNames.h"
#include "tests/ui/toolkit/ToolkitTestSupport.h"
#include "ui/toolkit/widgets/UIButton.h"

namespace vip_views_test {

using namespace Fablewick::Vip;
using economy::ItemAmount;
namespace P = VantrelModules::Purchasing;

// Thirty frames make one second, so a test that steps 60 frames lets two seconds pass.
constexpr float kFrame = 1.0f / 30;


// Holds each purchase until released, then answers with `succeed`.
class HeldShop final : public P::IShop {
public:
    // The purchase and tag are taken by value, so they stay alive in the coroutine while it waits.
    // The answer uses the value of succeed at the moment of release, not at the call.
    Fibers::Coroutine Purchase(std::shared_ptr<const P::Purchase> purchase, std::string tag, Fibers::EnumeratorResult<P::PurchaseResult> result) override {
        purchases.push_back(purchase);
        tags.push_back(tag);
        while (!released) co_yield nullptr;
        result.Set(P::PurchaseResult{succeed});
    }
    std::vector<std::shared_ptr<const P::Purchase>> purchases;
    std::vector<std::string> tags;
    // Nothing sets released back to false, so once it is true later purchases are answered without
    // a wait.
    bool released = false, succeed = true;
};

// A shop with a single item, the subscription; lookups of another identifier give null, and the
// list queries are empty.
class Catalogue final : public economy::IShopManager {
public:
    Catalogue() {
        vip->Type = economy::ShopItemIdentifier::Vip;
        vip->IAPIdentifier = "VipSubscription";
    }
    std::shared_ptr<const economy::ShopItem> GetShopItem(const economy::ShopItemIdentifier& identifier) const override {
        return identifier == vip->Type ? vip : nullptr;
    }
    std::shared_ptr<const economy::ShopItemMetaData> GetMetaDataForShopItem(const economy::ShopItem&) const override { return nullptr; }
    std::vector<std::shared_ptr<const economy::ShopItem>> ShopItemsWithIAPForItems(std::string_view) const override { return {}; }
    std::vector<std::shared_ptr<const economy::ShopItem>> ShopItemsWithCustomTag(std::string_view) const override { return {}; }
    std::shared_ptr<economy::ShopItem> vip = std::make_shared<economy::ShopItem>();
};

// The toolkit's shared state is cleared before and after (the view type names too).
class VipViewsTest : public toolkit_test::ToolkitTest {
public:
    // The order matters: component types are registered and the reduced view table is installed
    // before the view manager is created, and the services are set before a test can open a
    // screen, since the screens take them from the shared VipViewServices.
    VipViewsTest() {
        OmbrelUI::UIViewTypeNames::Reset();
        engine.application().dataPath = BUBBLES_DATA_DIR;
        engine.screen().SetResolution(640, 960);
        engine::RegisterRenderingComponents(engine.registry());
        OmbrelUI::RegisterUIToolkitComponents(engine.registry());
        widgets::RegisterGameWidgetsComponents(engine.registry());
        rewards::RegisterGameRewardsComponents(engine.registry());
        RegisterVipViews(engine.registry());
        RegisterVipSideMapButton(engine.registry());
        // The helper returns void because a fatal assertion cannot be used in a constructor. If
        // one fails there, just the helper returns and the constructor goes on.
        UseShippedVipViewTable();
        viewManager = OmbrelUI::UIViewManager::CreateInstance(nullptr, true, 10, 0.75f);
        engine.Step();

        config->LevelRequiredForVip = 5;
        config->StartReward.Rewards = {{"Coin", 500}};
        // The rewards repeat in a cycle of three, with bonus n taking entry n modulo 3 counted
        // from zero. Bonus 1 is 20 coins and a shield, bonus 2 is 30 coins, and bonus 3 is back at
        // 10 coins.
        config->DailyRewards = {{{{"Coin", 10}}}, {{{"Coin", 20}, {"BoosterShield", 1}}}, {{{"Coin", 30}}}};
        VipServices vip;
        vip.userSettings = settings;
        // These lambdas capture the fixture, not values, so a test that changes today, farthest or
        // secondsIntoToday changes what the manager sees at its next question.
        vip.config = [this] { return config; };
        vip.farthestUnlockedLevel = [this] { return farthest; };
        vip.today = [this] { return today; };
        // Whole days up to dayId less the part of today already gone. For day 104 on day 103 at
        // 23:00 that is 86400 - 82800 = 3600 seconds.
        vip.secondsUntilDay = [this](int dayId) { return (dayId - today) * 86400LL - secondsIntoToday; };
        manager = std::make_shared<VipManager>(std::move(vip));
        services->manager = manager;
        services->inventory = inventory;
        services->shopManager = catalogue;
        services->shop = shop;
        services->playRewardSound = [this] { ++sounds; };
        VipViewServices::Set(services);
        // Writes each inventory change as item, amount and cause, such as "Coin 50 VipBonus", with
        // "-" where there is no cause. The returned subscription is kept in a member so that
        // listening lasts beyond the constructor.
        changes = inventory->InventoryChanged().Subscribe([this](const economy::ItemChangeInfo* change) {
            given.push_back(change->Item.ToString() + " " + std::to_string(change->ChangeByAmount) + " " + change->ProductOrCause.value_or("-"));
        });
    }
    // The views are closed and the engine stepped once while the services are still set; clearing
    // them first would leave closing views without them. The shared names are reset last.
    ~VipViewsTest() override {
        if (viewManager) viewManager->CloseAll();
        engine.Step();
        VipViewServices::Set(nullptr);
        OmbrelUI::UIViewTypeNames::Reset();
    }

    // Of the shipped view table only the VIP screens are kept, so that the reward grid's reveal
    // (which would show the add-to-inventory view) ends at once.
    void UseShippedVipViewTable() {
        auto shipped = OmbrelUI::UIProjectSettings::Get();
        ASSERT_NE(shipped, nullptr);
        std::string table = R"({"ViewInfoByName": {)";
        bool first = true;
        for (const char* name : {"VipProgramSubscriberView", "VipProgramNotSubscriberView", "VipProgramUnlockedView"}) {
            const auto& infos = shipped->SettingsData().ViewInfosByName;
            // The entries are searched by name one by one, and a missing one stops the helper with
            // that name in the message.
            auto found = std::find_if(infos.begin(), infos.end(), [&](const auto& entry) { return entry.first == name; });
            ASSERT_NE(found, infos.end()) << name << " is not in the shipped view table";
            table += std::string(first ? "" : ",") + "\"" + name + R"(": {"TypeName": ")" + found->second.FullTypeName + R"(", "AssetPath": ")" +
                     found->second.AssetPath + R"("})";
            first = false;
        }
        // Replaces the whole serialized table with the three entries, then installs the settings
        // object again as the shared instance.
        shipped->settingsDataSerialized = table + "}}";
        OmbrelUI::UIProjectSettings::SetInstance(shipped);
    }

    // A subscription bought on `startDay` whose last claim was on `latestDay`.
    void Subscribed(int startDay, int latestDay, bool startRewardOwed = false) {
        settings->state->StartDayId = startDay;
        settings->state->LatestConsumedBonusDayId = latestDay;
        settings->state->InstantBonusPending = startRewardOwed;
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) engine.Step(kFrame);
    }
    // Steps until no view is animating, but at most 200 frames so that a stuck animation cannot
    // hang the test. Two further frames let the views update after the last animation.
    void Settle() {
        for (int i = 0; i < 200 && viewManager->AnyViewsAnimating(); ++i) engine.Step(kFrame);
        Frames(2);
    }
    // Gives null when no such view is found after settling, so callers assert on the result before
    // using it.
    VipProgramSubscriberView* Open() {
        viewManager->ShowView<VipProgramSubscriberView>();
        Settle();
        return viewManager->FindView<VipProgramSubscriberView>();
    }
    // Steps until the claim is over.
    void ClaimOn(VipProgramSubscriberView& view) {
        auto* claim = view.transform()->Find("PivotClaim/ClaimButton");
        ASSERT_NE(claim, nullptr);
        claim->gameObject()->GetComponent<OmbrelUI::UIButton>()->OnClick();
        for (int i = 0; i < 300 && view.Claiming(); ++i) Frames(1);
        ASSERT_FALSE(view.Claiming());
    }
    // A missing label gives a text that no expectation uses, so the failure names the cause
    // instead of crashing on a null reference.
    static std::string Text(const engine::Ref<OmbrelUI::UILabel>& label) { return label ? label->Text() : "<no label>"; }
    static bool Shown(const engine::Ref<engine::GameObject>& object) { return object && object->activeSelf(); }

    OmbrelUI::UIViewManager* viewManager = nullptr;
    std::shared_ptr<settings_test::OneObjectUserSettings<VipPersistableState>> settings =
        std::make_shared<settings_test::OneObjectUserSettings<VipPersistableState>>("the VIP screens");
    std::shared_ptr<VipProgramConfig> config = std::make_shared<VipProgramConfig>();
    std::shared_ptr<VipManager> manager;
    std::shared_ptr<economy::InMemoryInventory> inventory = std::make_shared<economy::InMemoryInventory>();
    std::shared_ptr<Catalogue> catalogue = std::make_shared<Catalogue>();
    std::shared_ptr<HeldShop> shop = std::make_shared<HeldShop>();
    std::shared_ptr<VipViewServices> services = std::make_shared<VipViewServices>();
    engine::Subscription changes;
    std::vector<std::string> given;
    int today = 103;
    long long secondsIntoToday = 0;
    int farthest = 10;
    int sounds = 0;
};

TEST_F(VipViewsTest, TwoMissedDaysAreClaimedTogetherInOneMergedGridAndTheDaysLeftDropByThem) {
    // Bought on day 100 and last claimed on day 101, with today being 103, so days 102 and 103 are
    // owed. The counter shows 29 with one day used, and 27 once these two are claimed.
    Subscribed(100, 101);
    VipProgramSubscriberView* view = Open();
    ASSERT_NE(view, nullptr) << "no shipped subscriber template or table entry";
    EXPECT_TRUE(view->InClaimState());
    EXPECT_TRUE(Shown(view->pivot_claim));
    EXPECT_FALSE(Shown(view->pivot_wait));
    EXPECT_FALSE(Shown(view->pivot_sync));
    ASSERT_NE(view->dialog, nullptr);
    EXPECT_FALSE(view->dialog->HasCloseButton()) << "the player must claim";
    EXPECT_EQ(Text(view->daysDescriptionPart1), "29");

    // Bonus 1 gives 20 coins and a shield and bonus 2 gives 30 coins, hence one entry of 50 coins.
    // The inventory must also get a single change per item, not one per day.
    ClaimOn(*view);
    // Bonuses 1 and 2: the coins of both days merged into one entry.
    EXPECT_EQ(view->LastClaimed(), (std::vector<ItemAmount>{{"Coin", 50}, {"BoosterShield", 1}}));
    EXPECT_EQ(given, (std::vector<std::string>{"Coin 50 VipBonus", "BoosterShield 1 VipBonus"}));
    EXPECT_EQ(Text(view->daysDescriptionPart1), "27");
    EXPECT_EQ(settings->state->LatestConsumedBonusDayId, 103);
    EXPECT_EQ(sounds, 1);
    ASSERT_NE(view->box, nullptr);
    EXPECT_FALSE(view->box->IsOpen()) << "the box closes again after the grid";
    EXPECT_FALSE(OmbrelUI::UICamera::InputDisabled());

    // ClaimOn returned before the screen could react, so this single frame is the one that
    // switches it from claiming to waiting.
    Frames(1);
    EXPECT_FALSE(view->InClaimState()) << "the next frame shows the waiting state";
    EXPECT_TRUE(Shown(view->pivot_wait));
    EXPECT_TRUE(view->dialog->HasCloseButton());
    EXPECT_FALSE(view->IsClosing());
}

TEST_F(VipViewsTest, TheClaimThatUsesTheLastDayClosesTheScreenOnTheNextFrameAndDisablesTheSideButton) {
    Subscribed(100, 101);
    // Day 131 lies past the end of the term, yet the player still counts as VIP because bonuses
    // are unclaimed. The claim is what ends the subscription.
    today = 131;
    // The controller is created while the player is VIP and asked again after the claim, which
    // shows that its checker reads the current state and not the one at creation.
    auto controllers = VipProgramSideMapButtonProvider().CreateButtonControllers();
    ASSERT_EQ(controllers.size(), 1u);
    EXPECT_TRUE(controllers[0]->VisibilityChecker({}));

    VipProgramSubscriberView* view = Open();
    ASSERT_NE(view, nullptr);
    std::optional<int> closedWith;
    // Three outcomes can be told apart: empty means the screen did not close, -1 that it closed
    // without an int result, and 0 the expected close. The subscription is held in a local so that
    // it lasts through the claim.
    auto closed = view->OnClosed().Subscribe([&closedWith, view] { closedWith = OmbrelUI::ViewResultOr<int>(view->ClosingResult(), -1); });
    // Of bonuses 1 to 29, nine are multiples of three and give 10 coins, ten leave remainder 1 and
    // give 20 coins with a shield, and ten leave remainder 2 and give 30. That makes 90 + 200 +
    // 300 = 590 coins and 10 shields.
    ClaimOn(*view);
    // Bonuses 1 to 29 over the three daily rewards, merged.
    EXPECT_EQ(view->LastClaimed(), (std::vector<ItemAmount>{{"Coin", 10 * 9 + 20 * 10 + 30 * 10}, {"BoosterShield", 10}}));
    EXPECT_FALSE(manager->UserIsVip());
    Frames(1);
    EXPECT_EQ(closedWith, 0) << "closed by the next frame";
    EXPECT_FALSE(controllers[0]->VisibilityChecker({}));
}

TEST_F(VipViewsTest, TheWaitingStateCountsDownAndTurnsToTheClaimWhenTheNextDayBegins) {
    Subscribed(100, 103);
    // At 23:00 one hour of the day remains, which the timer must show as "01:00:00".
    secondsIntoToday = 23 * 3600;
    VipProgramSubscriberView* view = Open();
    ASSERT_NE(view, nullptr);
    EXPECT_FALSE(view->InClaimState());
    EXPECT_EQ(Text(view->waitTimer), "01:00:00");
    ASSERT_NE(view->stanchion, nullptr);
    // Two seconds, well past the half second after which the stanchion appears.
    Frames(60);
    EXPECT_TRUE(Shown(view->stanchion)) << "the stanchion appears after half a second";

    // The day changes while the screen is open. Nothing tells the screen, so it has to notice by
    // itself within these 20 frames, about 0.67 seconds.
    today = 104;
    secondsIntoToday = 0;
    Frames(20);
    EXPECT_TRUE(view->InClaimState());
    EXPECT_FALSE(view->dialog->HasCloseButton());
}

TEST_F(VipViewsTest, AClaimWithNothingOwedGivesNothingAndLeavesTheInputEnabled) {
    Subscribed(100, 103);
    VipProgramSubscriberView* view = Open();
    ASSERT_NE(view, nullptr);
    // Calls the handler directly instead of using ClaimOn, because the screen is in its waiting
    // state. The latest claimed day is already today, so there is no bonus to give and the saved
    // day must not move.
    view->ClaimClicked();
    for (int i = 0; i < 10 && view->Claiming(); ++i) Frames(1);
    EXPECT_TRUE(given.empty());
    EXPECT_EQ(settings->state->LatestConsumedBonusDayId, 103);
    EXPECT_FALSE(OmbrelUI::UICamera::InputDisabled());
}

TEST_F(VipViewsTest, TheScreenOfAPlayerNoLongerVipClosesAtOnce) {
    // No subscription is set up, so the default state counts as not VIP. The test looks at the
    // view without settling first, since a settled view would have finished closing and could no
    // longer be found.
    viewManager->ShowView<VipProgramSubscriberView>();
    VipProgramSubscriberView* view = viewManager->FindView<VipProgramSubscriberView>();
    ASSERT_NE(view, nullptr);
    EXPECT_TRUE(view->IsClosing());
    EXPECT_EQ(OmbrelUI::ViewResultOr<int>(view->ClosingResult(), -1), 0);
}

TEST_F(VipViewsTest, TheSellingScreenClosesOnLoadAndBuysTheItemThroughTheShopOnceAtATime) {
    viewManager->ShowView<VipProgramNotSubscriberView>();
    VipProgramNotSubscriberView* shown = viewManager->FindView<VipProgramNotSubscriberView>();
    ASSERT_NE(shown, nullptr) << "no shipped selling template or table entry";
    EXPECT_TRUE(shown->IsClosing()) << "retired: it closes as it loads";
    // Lets the retired screen finish closing before a second instance is made by hand, outside the
    // view manager's table.
    Settle();

    // Its buy button, on a screen that stays open.
    VipProgramNotSubscriberView& view = *engine.CreateGameObject("Selling")->AddComponent<VipProgramNotSubscriberView>();
    // Both further clicks come before a frame has passed, so the screen must mark itself busy
    // within the first click. Otherwise a second purchase would start or the screen would close
    // under a running one.
    view.BuyClicked();
    view.BuyClicked();
    view.CloseClicked();
    Frames(3);
    ASSERT_EQ(shop->purchases.size(), 1u) << "nothing while a purchase runs";
    EXPECT_FALSE(view.IsClosing()) << "no closing while a purchase runs";
    // The shop receives the general purchase type; the cast checks that it is the in-app kind,
    // which carries the product identifier and rewards.
    const auto* paid = dynamic_cast<const P::IAPPurchase*>(shop->purchases[0].get());
    ASSERT_NE(paid, nullptr);
    EXPECT_EQ(paid->IAPIdentifier(), "VipSubscription");
    EXPECT_EQ(paid->Rewards(), (std::vector<P::GameItem>{{"vip", "ShopItemVip", 1}}));
    EXPECT_EQ(shop->tags, (std::vector<std::string>{"ShopItemVip"}));

    // The held shop now answers, and the subscription is started by hand in the next step because
    // this shop delivers nothing. Without that, the subscriber screen opened afterwards would
    // close at once.
    shop->released = true;
    // The delivery of the game item starts the subscription; the screen waits 0.3 s first.
    manager->UserBoughtVipSubscription();
    // Two frames are about 0.07 seconds, still inside the wait of 0.3. The twelve after them bring
    // the total to 14 frames, about 0.47 seconds, which is past it.
    Frames(2);
    EXPECT_FALSE(view.IsClosing());
    Frames(12);
    EXPECT_TRUE(view.IsClosing());
    EXPECT_FALSE(view.ProcessingPurchase());
    EXPECT_NE(viewManager->FindView<VipProgramSubscriberView>(), nullptr);
}

TEST_F(VipViewsTest, AFailedPurchaseLeavesTheSellingScreenOpenForAnotherTry) {
    VipProgramNotSubscriberView& view = *engine.CreateGameObject("Selling")->AddComponent<VipProgramNotSubscriberView>();
    // Released before the click, so the purchase gets its failing answer without being held.
    shop->released = true;
    shop->succeed = false;
    view.BuyClicked();
    Frames(20);
    EXPECT_FALSE(view.IsClosing());
    EXPECT_FALSE(view.ProcessingPurchase());
    // A second purchase reaching the shop proves that the failure cleared the busy mark, which
    // would otherwise swallow this click.
    view.BuyClicked();
    Frames(2);
    EXPECT_EQ(shop->purchases.size(), 2u);
}

TEST_F(VipViewsTest, TheSideButtonShowsForAnUnlockedSubscriberWithItsBadgeExactlyWhileABonusIsOwed) {
    // The level needed is 5, so farthest 4 hides the button even from a subscriber. In the start
    // reward case the latest claim is today, so the start reward alone must light the badge.
    struct Case {
        const char* name;
        int start, latest, farthest;
        bool startOwed, enabled, badge;
    } cases[] = {
        {"not VIP", -1, -1, 10, false, false, false},
        {"VIP below the level", 100, 101, 4, false, false, false},
        {"a day bonus owed", 100, 101, 10, false, true, true},
        {"the start reward owed", 103, 103, 10, true, true, true},
        {"claimed today", 100, 103, 10, false, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Subscribed(c.start, c.latest, c.startOwed);
        farthest = c.farthest;
        auto controllers = VipProgramSideMapButtonProvider().CreateButtonControllers();
        ASSERT_EQ(controllers.size(), 1u);
        auto* button = dynamic_cast<VipProgramSideMapButton*>(controllers[0]->GetSideMapButtonInstance());
        ASSERT_NE(button, nullptr);
        ASSERT_NE(button->badge, nullptr) << "the shipped button has its badge";
        // One frame lets the button bring its badge up to date before it is read.
        Frames(1);
        EXPECT_EQ(controllers[0]->VisibilityChecker({}), c.enabled);
        // The badge is checked just for a visible button, as it has no meaning on a hidden one.
        if (c.enabled) {
            EXPECT_EQ(button->BadgeShown(), c.badge);
        }
        EXPECT_EQ(button->Side(), VantrelModules::SideMapButtons::AreaSide::Right);
        // Destroy takes effect during the engine's step, so the frame after it removes the button
        // before the next case creates its own.
        engine::Object::Destroy(button->gameObject());
        Frames(1);
    }
}

TEST_F(VipViewsTest, TheSideButtonsTapOpensTheSubscriberScreen) {
    Subscribed(100, 101);
    auto controllers = VipProgramSideMapButtonProvider().CreateButtonControllers();
    ASSERT_EQ(controllers.size(), 1u);
    Frames(1);
    auto* button = dynamic_cast<VipProgramSideMapButton*>(controllers[0]->GetSideMapButtonInstance());
    ASSERT_NE(button, nullptr);
    // Raises the click on the button itself, so no touch position or camera is involved.
    button->RaiseClicked();
    Settle();
    VipProgramSubscriberView* view = viewManager->FindView<VipProgramSubscriberView>();
    ASSERT_NE(view, nullptr);
    EXPECT_TRUE(view->InClaimState());
}

}  // namespace vip_views_test
