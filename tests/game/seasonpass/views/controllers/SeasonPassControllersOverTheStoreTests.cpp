// The main view over a real season: its claims, the pass and the purchased-reward flow over the
// game's store and the billing plug-in's stand-in, with the bundle's shipped views.
#include <gtest/gtest.h>

#include "tests/game/seasonpass/rewards/SeasonOverTheStore.h"
#include "tests/game/seasonpass/views/controllers/SeasonPassControllersFakes.h"

namespace seasoncontrollers_test {
namespace {

namespace Store = seasonpass_rewards_test;
using Category = SP::SeasonPassRewardsCategoryEnum;

// 150 points of stages at 100 and 250: the first reached, the second worked on.
class MainViewOverTheStore {
public:
    explicit MainViewOverTheStore(std::function<void(platform::billing::BillingPlugin&)> script = {})
        : world(std::move(script), {{1, 100, {{"Coin", 50}}, {{"Coin", 100}}}, {2, 250, {{"BoosterShield", 1}}, {{"Coin", 200}}}}, 150) {
        VantrelModules::Localization::L::SetRuntime(std::make_shared<test_support::BracketLocalization>());
        engine::ComponentRegistry& registry = world.run.engine.registry();
        SP::RegisterSeasonPassWidgetComponents(registry);
        SP::RegisterSeasonPassMainViewComponents(registry);
        SP::RegisterSeasonPassRewardsWidgetComponents(registry);
        SP::RegisterSeasonPassScreenComponents(registry);
        Fablewick::SeasonPass::RegisterSeasonPassViewExtensionComponents(registry);
        assets = std::make_shared<AssetFactory>();
        SP::SeasonPassMainViewScrollListController::Services list;
        list.progression = world.progression;
        list.tooltipController = tooltips;
        list.activation = world.activation;
        SP::SeasonPassViewControllersFactory::Services s;
        s.viewPresenter = presenter;
        s.assetFactory = assets;
        s.featureDataProvider = world.provider;
        s.featureHandler = world.handler;
        s.progression = world.progression;
        s.rewardsController = world.controller;
        s.mainViewScrollListController = scrollList = std::make_shared<SP::SeasonPassMainViewScrollListController>(list);
        s.progressBarController = std::make_shared<SP::SeasonPassMainViewProgressBarController>(world.progression);
        s.rewardsAnimator = animator;
        s.tooltipController = tooltips;
        s.gameItemsHandler = world.items;
        s.unclaimedRewardsPersister = std::make_shared<UnclaimedRewards>();
        s.account = std::make_shared<Account>();
        s.activation = world.activation;
        factory = SP::SeasonPassViewControllersFactory::Create(std::move(s));
        flow = std::make_unique<SP::SeasonPassPurchasedRewardFlow>(factory, *world.progression);
        animator->release = true;
    }
    ~MainViewOverTheStore() {
        Fibers::FiberCtrl::TerminateAll();
        VantrelModules::Localization::L::SetRuntime(nullptr);
    }
    void Frames(int count) {
        for (int i = 0; i < count; ++i) {
            world.run.Frames(1);
            Fibers::FiberCtrl::ForceUpdate();
        }
    }
    SP::SeasonPassMainView* ShowMainView() {
        routine = std::make_unique<Fibers::Fiber>(Fibers::FiberBucket::Update);
        routine->Start(factory->CreateMainViewController()->ShowView(initiated));
        Frames(1);
        return presenter->Last<SP::SeasonPassMainView>();
    }
    SP::SeasonPassMainViewColumnTemplate* Column(int stage) {
        for (const auto& column : scrollList->Columns())
            if (column && column->Stage() == stage && column->FreePassReward()->gameObject()->activeSelf()) return column.Get();
        return nullptr;
    }
    void BuyThePass(SP::SeasonPassMainView& view) {
        Press(view, "ActivateSeasonPassButton");
        Frames(1);
        Press(*presenter->Last<SP::SeasonPassBuyPassView>(), "BuyButton");
        Frames(60);
    }

    Store::SeasonOverTheStore world;
    std::shared_ptr<Presenter> presenter = std::make_shared<Presenter>();
    std::shared_ptr<AssetFactory> assets;
    std::shared_ptr<SP::SeasonPassTooltipController> tooltips = std::make_shared<SP::SeasonPassTooltipController>();
    std::shared_ptr<Animator> animator = std::make_shared<Animator>();
    std::shared_ptr<SP::SeasonPassMainViewScrollListController> scrollList;
    std::shared_ptr<SP::SeasonPassViewControllersFactory> factory;
    std::unique_ptr<SP::SeasonPassPurchasedRewardFlow> flow;
    Fibers::EnumeratorResult<bool> initiated;
    std::unique_ptr<Fibers::Fiber> routine;
};

TEST(SeasonPassMainViewOverTheStore, TheBarAndAClaimThatReachesTheInventory) {
    MainViewOverTheStore run;
    SP::SeasonPassMainView* view = run.ShowMainView();
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->ProgressText(), "50/150");
    EXPECT_EQ(view->ProgressStageNumber(), 2);
    ASSERT_NE(run.Column(1), nullptr);
    Press(*run.Column(1)->FreePassReward(), "ClaimButton");
    run.Frames(2);
    ASSERT_EQ(run.animator->animated.size(), 1u);
    EXPECT_EQ(run.world.inventory->Amount("Coin"), 50);
    EXPECT_TRUE(run.world.progression->HasCollectedFreeReward(1));
}

TEST(SeasonPassMainViewOverTheStore, BuyingThePassClosesTheViewAndTheNextOnePlaysTheUnlock) {
    MainViewOverTheStore run;
    SP::SeasonPassMainView* view = run.ShowMainView();
    ASSERT_NE(view, nullptr);
    run.BuyThePass(*view);
    EXPECT_TRUE(run.world.progression->HasPurchasedSeasonPass());
    EXPECT_TRUE(view->IsClosing());
    EXPECT_TRUE(run.routine->IsTerminated());
    EXPECT_TRUE(run.initiated.value());
    // The purchased-reward flow: the thank-you view, then the main view that plays the unlock.
    auto* thanks = run.presenter->Last<SP::SeasonPassPurchaseRewardView>();
    ASSERT_NE(thanks, nullptr);
    EXPECT_TRUE(run.factory->SharedState()->shouldAnimatePassPurchase);
    Press(*thanks, "ContinueButton");
    run.Frames(2);
    EXPECT_EQ(run.presenter->Count<SP::SeasonPassMainView>(), 2);
    EXPECT_FALSE(run.factory->SharedState()->shouldAnimatePassPurchase);
    SP::SeasonPassMainView* next = run.presenter->Last<SP::SeasonPassMainView>();
    ASSERT_NE(next, nullptr);
    EXPECT_NE(next, view);
    EXPECT_TRUE(run.flow->IsRunning());
}

TEST(SeasonPassMainViewOverTheStore, ACancelledPurchaseChangesNothing) {
    MainViewOverTheStore run([](platform::billing::BillingPlugin& billing) {
        billing.Script().outcome = platform::billing::BillingScript::Outcome::Failed;
    });
    SP::SeasonPassMainView* view = run.ShowMainView();
    ASSERT_NE(view, nullptr);
    run.BuyThePass(*view);
    EXPECT_FALSE(run.world.progression->HasPurchasedSeasonPass());
    EXPECT_FALSE(view->IsClosing());
    EXPECT_FALSE(run.flow->IsRunning());
    EXPECT_EQ(run.presenter->Count<SP::SeasonPassPurchaseRewardView>(), 0);
    EXPECT_FALSE(run.factory->SharedState()->shouldAnimatePassPurchase);
    EXPECT_EQ(run.world.inventory->Amount("Coin"), 0);
    Press(*view, "CloseButton");
    run.Frames(1);
    EXPECT_TRUE(run.routine->IsTerminated());
    // Started, so reported, though it did not go through.
    EXPECT_TRUE(run.initiated.value());
}

}  // namespace
}  // namespace seasoncontrollers_test
