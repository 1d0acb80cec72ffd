// The season's view controllers over the bundle's real views: fresh views per request, how each
// small screen ends, the ended view's one grant, and the main view's bar, columns, scroll, claims,
// purchases and closes.
#include <gtest/gtest.h>

#include "tests/game/seasonpass/views/controllers/SeasonPassControllersFakes.h"
#include "ui/toolkit/text/labels/UILabel.h"

namespace seasoncontrollers_test {
namespace {

using Category = SP::SeasonPassRewardsCategoryEnum;

// Drives each season screen through the fixture's fakes: a test sets fields on a fake, starts a
// controller's ShowView as a fiber with Run, presses buttons on the view that the presenter showed
// last, and steps frames with Frame before it looks at the result. The fakes belong to the
// fixture, so loops that show several views in one test reset or overwrite their fields first. The
// main view tests build on this through Show and Column, and one of them puts together a
// controller by hand around a logging factory.
class SeasonPassViewControllersTest : public SeasonControllersTest {
protected:
    // One factory serves a whole test, and its SharedState carries the flag for the unlock
    // animation from one main view to the next.
    std::shared_ptr<SP::SeasonPassViewControllersFactory> factory = Factory();
};

TEST_F(SeasonPassViewControllersTest, EveryRequestMakesAFreshView) {
    using Make = std::function<std::shared_ptr<void>(SP::SeasonPassViewControllersFactory&)>;
    // Each maker turns its own interface pointer into shared_ptr<void>, which still owns the
    // controller, so that nine unrelated types can go through one loop.
    const std::vector<std::pair<const char*, Make>> cases = {
        {"main", [](auto& f) { return std::shared_ptr<void>(f.CreateMainViewController()); }},
        {"reminder", [](auto& f) { return std::shared_ptr<void>(f.CreateReminderViewController()); }},
        {"ended", [](auto& f) { return std::shared_ptr<void>(f.CreateEndedViewController()); }},
        {"info", [](auto& f) { return std::shared_ptr<void>(f.CreateInfoViewController()); }},
        {"buy pass", [](auto& f) { return std::shared_ptr<void>(f.CreateBuyPassViewController()); }},
        {"points info", [](auto& f) { return std::shared_ptr<void>(f.CreatePointsInfoViewController()); }},
        {"update to play", [](auto& f) { return std::shared_ptr<void>(f.CreateUpdateToPlayViewController()); }},
        {"purchase reward", [](auto& f) { return std::shared_ptr<void>(f.CreatePurchaseRewardViewController()); }},
        {"intro", [](auto& f) { return std::shared_ptr<void>(f.CreateIntroViewController(nullptr)); }},
    };
    for (const auto& [name, make] : cases) {
        SCOPED_TRACE(name);
        // Clearing the list per case makes the count below exact: two requests, two views made.
        assets->made.clear();
        const std::shared_ptr<void> first = make(*factory);
        const std::shared_ptr<void> second = make(*factory);
        // Both controllers are held at once, so different addresses prove two objects; had the
        // first been released, the second could have landed at its address.
        ASSERT_TRUE(first && second);
        EXPECT_NE(first, second);
        ASSERT_EQ(assets->made.size(), 2u);
        EXPECT_NE(assets->made[0], assets->made[1]);
    }
    // With the assets not ready and a model that holds no bundle there is nothing to make a view
    // from, and the request gives null instead of a controller without a view. Callers have to
    // check for that.
    assets->ready = false;
    assets->model.reset(new SP::SeasonPassAssetModelAssetBundle(nullptr, nullptr));
    EXPECT_EQ(factory->CreateInfoViewController(), nullptr);
}

TEST_F(SeasonPassViewControllersTest, TheIntroEndsOnEitherButtonOnce) {
    for (const char* button : {"CloseButton", "ContinueButton"}) {
        SCOPED_TRACE(button);
        // The returned controller is a temporary that this caller drops at the end of the
        // statement, so the running routine can't count on the caller to keep it alive.
        auto routine = Run(factory->CreateIntroViewController(presenter)->ShowView());
        auto* view = presenter->Last<SP::SeasonPassIntroView>();
        ASSERT_NE(view, nullptr);
        EXPECT_FALSE(routine->IsTerminated());
        // The routine is looked at after a frame, which gives the fiber its chance to resume and
        // see the press.
        Press(*view, button);
        Frame();
        EXPECT_TRUE(routine->IsTerminated());
        // The other button after the end reaches no handler of the finished showing.
        Press(*view, std::string(button) == "CloseButton" ? "ContinueButton" : "CloseButton");
        // A frame follows the late press as well, so anything it had set off would come up within
        // this pass and not in the next one.
        Frame();
    }
}

TEST_F(SeasonPassViewControllersTest, InfoAndPointsInfoShowTheSeasonAndEndWithTheirView) {
    auto info = Run(factory->CreateInfoViewController()->ShowView());
    // Checked before the points view opens, so the one entry belongs to the info view alone.
    EXPECT_EQ(specialRewardViews->shown, std::vector<std::string>{"frame"});
    auto points = Run(factory->CreatePointsInfoViewController()->ShowView());
    auto* pointsView = presenter->Last<SP::SeasonPassPointsInfoView>();
    ASSERT_NE(pointsView, nullptr);
    EXPECT_EQ(pointsView->seasonName->Text(), "[Golden]");
    // Both screens run side by side here: opening the second has not ended the first, and each
    // waits for the button of its own view.
    EXPECT_FALSE(info->IsTerminated());
    Press(*presenter->Last<SP::SeasonPassInfoView>(), "ContinueButton");
    Press(*pointsView, "ContinueButton");
    Frame();
    EXPECT_TRUE(info->IsTerminated());
    EXPECT_TRUE(points->IsTerminated());
}

TEST_F(SeasonPassViewControllersTest, UpdateOpensTheStorePageAndEndsTheRoutine) {
    auto routine = Run(factory->CreateUpdateToPlayViewController()->ShowView());
    auto* view = presenter->Last<SP::SeasonPassUpdateToPlayView>();
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->seasonName->Text(), "[Golden]");
    Press(*view, "UpdateButton");
    Frame();
    EXPECT_EQ(liveVersion->storePagesOpened, 1);
    EXPECT_TRUE(routine->IsTerminated());
}

TEST_F(SeasonPassViewControllersTest, TheEndedViewGrantsOnceAtTheClaimAndWaitsForTheAnimation) {
    // Both passes expect the same course, because an empty list still has to go through claim,
    // grant and animation before the view ends.
    for (bool nothingLeft : {false, true}) {
        SCOPED_TRACE(nothingLeft ? "nothing unclaimed" : "two rewards unclaimed");
        gameItems->log.clear();
        progression->unclaimedClaimed = 0;
        animator->animated.clear();
        // Holds the fake animation back, so the time between the grant and the end of the routine
        // can be looked at for as long as the test likes.
        animator->release = false;
        unclaimed->all = nothingLeft ? UnclaimedRewards::List{} : UnclaimedRewards::List{Reward("Coin", 20), Reward("Heart", 2)};
        auto routine = Run(factory->CreateEndedViewController()->ShowView());
        auto* view = presenter->Last<SP::SeasonPassEndedView>();
        ASSERT_NE(view, nullptr);
        // The widget is filled once, with the whole list: one entry of 2 in the first pass and one
        // of 0 in the second.
        EXPECT_EQ(widgets->filled[view->SeasonPassRewardsWidget()], std::vector<std::size_t>{unclaimed->all.size()});
        // Five frames without a press show that time alone neither grants the rewards nor ends the
        // view.
        Frame(5);
        EXPECT_FALSE(routine->IsTerminated());
        EXPECT_TRUE(gameItems->log.empty());
        Press(*view, "ClaimButton");
        Frame(3);
        // The log reads "Purchase 2" and then "Purchase 0": with nothing unclaimed the purchase is
        // still made, with an empty list.
        EXPECT_EQ(gameItems->log, std::vector<std::string>{"Purchase " + std::to_string(unclaimed->all.size())});
        EXPECT_EQ(progression->unclaimedClaimed, 1);
        ASSERT_EQ(animator->animated.size(), 1u);
        EXPECT_EQ(animator->animated[0].size(), unclaimed->all.size());
        EXPECT_FALSE(routine->IsTerminated());
        // Letting the animation finish is the one change before the next frame, so the end of the
        // routine follows from it.
        animator->release = true;
        Frame();
        EXPECT_TRUE(routine->IsTerminated());
        // Read again after the end, so a second grant made on the way out would show.
        EXPECT_EQ(gameItems->log.size(), 1u);
    }
}

// This test has no fixture, so it installs the localization runtime itself and clears it at the
// end. The loop uses EXPECT and not ASSERT: an ASSERT would return early and leave the runtime set
// for later tests.
TEST(SeasonPassProgressBar, CountsWithinTheStageWorkedOn) {
    VantrelModules::Localization::L::SetRuntime(std::make_shared<test_support::BracketLocalization>());
    struct Case {
        int points;
        std::vector<std::pair<int, int>> stages;
        std::string text;
        int number;
    };
    // A stage's points are a running total from the season's start, while the bar counts within
    // one stage. At 150 points with stages at 100 and 250, the first is reached, so the text is
    // 150-100 over 250-100, "50/150", for stage 2. Exactly 100 points already counts as reached
    // and gives "0/150". Once the last stage is reached the number stays on it and the text is the
    // localized word, in the brackets that the fake runtime adds.
    const std::vector<Case> cases = {
        {0, {{1, 100}}, "0/100", 1},
        {150, {{1, 100}, {2, 250}}, "50/150", 2},
        {100, {{1, 100}, {2, 250}}, "0/150", 2},
        {250, {{1, 100}, {2, 250}}, "[Completed]", 2},
        {900, {{1, 0}, {2, 100}, {3, 250}}, "[Completed]", 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.points);
        const SP::SeasonPassProgressBarState state = SP::SeasonPassProgressBar(c.points, Stages(c.stages));
        EXPECT_EQ(state.progress, c.text);
        EXPECT_EQ(state.nextUnlockableStageNumber, c.number);
    }
    VantrelModules::Localization::L::SetRuntime(nullptr);
}

class SeasonPassMainViewControllerTest : public SeasonPassViewControllersTest {
protected:
    // Shows a main view; its routine's result is `purchase`.
    SP::SeasonPassMainView* Show() {
        // Assigning here replaces the controller and fiber of the showing before, so a test that
        // shows several views closes the old one and runs a frame first.
        controller = factory->CreateMainViewController();
        routine = Run(controller->ShowView(purchase));
        return presenter->Last<SP::SeasonPassMainView>();
    }
    SP::SeasonPassMainViewColumnTemplate* Column(int stage) {
        // Looks a column up by its stage value, not by its place in the list, and passes over
        // columns whose free reward is switched off. The pointer is borrowed from the list, whose
        // columns go back to the pool when the showing ends, so look it up again after each Show.
        for (const auto& column : scrollList->Columns())
            if (column && column->Stage() == stage && column->FreePassReward()->gameObject()->activeSelf()) return column.Get();
        return nullptr;
    }
    std::shared_ptr<SP::ISeasonPassMainViewController> controller;
    Fibers::EnumeratorResult<bool> purchase;
    std::unique_ptr<Fibers::Fiber> routine;
};

TEST_F(SeasonPassMainViewControllerTest, TheBarNameTicketAndEffectsOfAShowing) {
    progression->points = 150;
    // The low device tier is what turns the particle effects off in the check below.
    tier->type = Tiers::Tier::TierType::Low;
    SP::SeasonPassMainView* view = Show();
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->ProgressText(), "50/150");
    EXPECT_EQ(view->ProgressStageNumber(), 3);
    EXPECT_EQ(view->seasonNameText->Text(), "[Golden]");
    EXPECT_FALSE(view->ParticleEffectsOn());
    // A claim moves the bar a frame later.
    progression->points = 260;
    // The points are changed before the event is raised. The fake raises nothing by itself, so
    // this event is what tells the view to read them again; 260 is past the last stage at 250.
    rewardsController->claimed.Invoke(Category::Free, 2);
    Frame(2);
    EXPECT_EQ(view->ProgressText(), "[Completed]");
}

TEST_F(SeasonPassMainViewControllerTest, LockDividerClaimsAndScrollFollowTheStageValues) {
    // The divider is a stage value, with -1 for no divider, while the scroll is a column's place
    // counted from 1. With stage values 5, 6 and 7, a divider of 7 and a scroll of 3 would mean
    // the same column.
    struct Case {
        const char* name;
        int points;
        bool pass;
        std::set<int> freeCollected, premiumCollected;
        int divider;
        int scroll;
    };
    // Stage values 5, 6 and 7 at 0, 100 and 250 points.
    const std::vector<Case> cases = {
        {"exactly at the second stage", 100, false, {5}, {}, 7, 2},
        {"everything reached", 300, false, {5, 6, 7}, {}, -1, 3},
        {"nothing claimable", 150, false, {5, 6}, {}, 7, 2},
        {"premium left counts for a buyer", 150, true, {5, 6}, {5}, 7, 2},
        {"premium left counts only for a buyer", 150, false, {5}, {}, 7, 2},
        {"the first stage left", 50, false, {}, {}, 6, 1},
        {"a middle stage left", 300, false, {5, 7}, {}, -1, 2},
    };
    data->metadata->Rewards = Stages({{5, 0}, {6, 100}, {7, 250}});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        progression->points = c.points;
        // The fake keeps the stage apart from the points, so it is set by hand to agree with them.
        // It is the place of the last stage reached counted from 0: 50 points give 0, 150 give 1
        // and 300 give 2.
        progression->stage = c.points >= 250 ? 2 : c.points >= 100 ? 1 : 0;
        progression->purchased = c.pass;
        progression->freeCollected = c.freeCollected;
        progression->premiumCollected = c.premiumCollected;
        SP::SeasonPassMainView* view = Show();
        ASSERT_NE(view, nullptr);
        EXPECT_EQ(scrollList->StageToPutLockDivider(), c.divider);
        for (int stage : {5, 6, 7}) {
            ASSERT_NE(Column(stage), nullptr) << stage;
            // Checking all three columns also proves that no second divider is on, and that none
            // is on when the expected value is -1, which matches no stage.
            EXPECT_EQ(Column(stage)->lockDivider->activeSelf(), stage == c.divider) << stage;
        }
        EXPECT_EQ(view->ScrolledToReward(), c.scroll);
        Press(*view, "CloseButton");
        Frame();
        EXPECT_TRUE(routine->IsTerminated());
    }
}

TEST_F(SeasonPassMainViewControllerTest, AClaimGoesByTheStageValueAndAnimatesFromItsColumn) {
    data->metadata->Rewards = Stages({{5, 0}, {6, 100}, {7, 250}});
    progression->points = 150;
    progression->freeCollected = {5};
    SP::SeasonPassMainView* view = Show();
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->ScrolledToReward(), 2);
    SP::SeasonPassMainViewColumnTemplate* column = Column(6);
    ASSERT_NE(column, nullptr);
    Press(*column->FreePassReward(), "ClaimButton");
    // Read at the claim: the list is still scrolling.
    const engine::Vector3 expected = column->GetStagePosition(Category::Free);
    Frame(2);
    ASSERT_EQ(rewardsController->claims.size(), 1u);
    // The claim carries the stage value 6, not the column's place 2 or its index 1.
    EXPECT_EQ(rewardsController->claims[0], std::make_pair(Category::Free, 6));
    ASSERT_EQ(animator->positions.size(), 1u);
    EXPECT_EQ(animator->positions[0].x, expected.x);
    EXPECT_EQ(animator->positions[0].y, expected.y);
    // A refused claim animates nothing.
    rewardsController->grant = false;
    ASSERT_NE(Column(7), nullptr);
    // Calls the controller directly, with no button and no frame, so the count is compared at
    // once: it stays at the 1 left by the first claim.
    static_cast<SP::SeasonPassMainViewController&>(*controller).ClaimReward(SP::SeasonPassRewardClaimedInfo(Category::Free, 7));
    EXPECT_EQ(animator->animated.size(), 1u);
}

TEST_F(SeasonPassMainViewControllerTest, ABoughtPassMarksThePreviewItemClaimed) {
    data->metadata->Rewards = Stages({{1, 0}, {2, 100}});
    data->metadata->Rewards[1].PremiumRewards = {Reward("", 1, SP::SeasonPassSpecialRewardsRegistry::PreviewItemId)};
    progression->points = 150;
    // The two passes differ in the purchased flag alone, and the test records no premium claim in
    // either, so the claimed mark follows the purchase itself.
    for (bool pass : {false, true}) {
        SCOPED_TRACE(pass);
        progression->purchased = pass;
        SP::SeasonPassMainView* view = Show();
        ASSERT_NE(view, nullptr);
        ASSERT_NE(Column(2), nullptr);
        EXPECT_EQ(Column(2)->SeasonPassReward()->RewardProperties().AlreadyClaimedPremiumReward, pass);
        Press(*view, "CloseButton");
        Frame();
    }
}

TEST_F(SeasonPassMainViewControllerTest, ASpecialRewardShownDuringAClaimEndsTheShowing) {
    progression->points = 150;
    SP::SeasonPassMainView* view = Show();
    ASSERT_NE(view, nullptr);
    ASSERT_NE(Column(2), nullptr);
    Press(*Column(2)->FreePassReward(), "ClaimButton");
    // Raised with no frame since the press, so it arrives while the claim is still under way.
    animator->special.Invoke();
    Frame(2);
    EXPECT_TRUE(view->IsClosing());
    EXPECT_TRUE(routine->IsTerminated());
    // The showing ended for the special reward and no purchase was started, so the result has to
    // be false.
    EXPECT_FALSE(purchase.value());
    // The columns went back to the pool.
    EXPECT_TRUE(scrollList->Columns().empty());
}

TEST_F(SeasonPassMainViewControllerTest, BuyingFromTheBuyPassView) {
    // Completed: the purchase closes the main view, which reports the initiation.
    SP::SeasonPassMainView* view = Show();
    ASSERT_NE(view, nullptr);
    Press(*view, "ActivateSeasonPassButton");
    Frame();
    auto* buyPass = presenter->Last<SP::SeasonPassBuyPassView>();
    ASSERT_NE(buyPass, nullptr);
    Press(*buyPass, "BuyButton");
    Frame(2);
    // Pressing buy only starts the purchase. The main view stays open until the progression
    // reports the pass as bought, which the test does by raising the event below.
    EXPECT_EQ(gameItems->log, std::vector<std::string>{"BuySeasonPass"});
    EXPECT_FALSE(routine->IsTerminated());
    progression->passPurchased.Invoke();
    Frame();
    EXPECT_TRUE(view->IsClosing());
    EXPECT_TRUE(routine->IsTerminated());
    EXPECT_TRUE(purchase.value());
    // The next main view of this factory plays the unlock and uses up the flag; another
    // factory's views share nothing with this one.
    EXPECT_TRUE(factory->SharedState()->shouldAnimatePassPurchase);
    auto other = Factory();
    // The fiber is kept in a variable so that the other factory's view stays shown while the flag
    // is compared.
    auto otherRoutine = Run(other->CreateMainViewController()->ShowView(Fibers::EnumeratorResult<bool>()));
    EXPECT_TRUE(factory->SharedState()->shouldAnimatePassPurchase);
    // Both factories show through the same presenter, so the last main view here is the other
    // factory's.
    Press(*presenter->Last<SP::SeasonPassMainView>(), "CloseButton");
    Frame();
    // A new result replaces the one already set to true, which would otherwise pass for the answer
    // of the next showing.
    purchase = Fibers::EnumeratorResult<bool>();
    Show();
    EXPECT_FALSE(factory->SharedState()->shouldAnimatePassPurchase);
    Press(*presenter->Last<SP::SeasonPassMainView>(), "CloseButton");
    Frame();

    // Started and never completed: the main view stays until closed and still reports it.
    purchase = Fibers::EnumeratorResult<bool>();
    view = Show();
    Press(*view, "ActivateSeasonPassButton");
    Frame();
    Press(*presenter->Last<SP::SeasonPassBuyPassView>(), "BuyButton");
    // Three frames pass without the purchase event, so neither the press nor the waiting closes
    // the main view.
    Frame(3);
    EXPECT_FALSE(view->IsClosing());
    EXPECT_FALSE(routine->IsTerminated());
    Press(*view, "CloseButton");
    Frame();
    EXPECT_TRUE(routine->IsTerminated());
    // The result tells that a purchase was started, not that it went through: it is true here
    // although the event was never raised for this showing.
    EXPECT_TRUE(purchase.value());
}

// Secondary screens that stay until the test ends; each logs its start and its end.
class LoggingScreens final : public SP::ISeasonPassViewControllersFactory {
public:
    // Keeps a reference to the factory's log, so the factory has to outlive each screen and each
    // routine started from one.
    struct Screen final : SP::ISeasonPassInfoViewController {
        Screen(std::vector<std::string>& log, std::string name) : log(log), name(std::move(name)) {}
        Fibers::Coroutine ShowView() override { return Wait(log, name); }
        // Static, with the name taken by value: the coroutine frame holds its own copy and needs
        // no Screen object, so the controller may be dropped while its routine still runs.
        static Fibers::Coroutine Wait(std::vector<std::string>& log, std::string name) {
            log.push_back(name + " shown");
            Fibers::OnExitHandler gone = [&log, name] { log.push_back(name + " gone"); };
            // Registers the end entry with the fiber before the endless wait. The loop below never
            // returns, so "gone" is logged when somebody else stops the fiber.
            co_yield Fibers::Fiber::OnExit(std::move(gone));
            while (true) co_yield nullptr;
        }
        std::vector<std::string>& log;
        std::string name;
    };
    using Presenter = std::shared_ptr<OmbrelUI::IViewPresenter>;
    std::shared_ptr<SP::ISeasonPassInfoViewController> CreateInfoViewController() override {
        // The running number tells the first screen from the second in the log.
        return std::make_shared<Screen>(log, "info" + std::to_string(++made));
    }
    std::shared_ptr<SP::ISeasonPassMainViewController> CreateMainViewController(Presenter) override { return nullptr; }
    std::shared_ptr<SP::ISeasonPassMainViewController> CreateMainViewController() override { return nullptr; }
    std::shared_ptr<SP::ISeasonPassReminderViewController> CreateReminderViewController() override { return nullptr; }
    std::shared_ptr<SP::ISeasonPassReminderViewController> CreateReminderViewController(Presenter) override { return nullptr; }
    std::shared_ptr<SP::ISeasonPassEndedViewController> CreateEndedViewController() override { return nullptr; }
    std::shared_ptr<SP::ISeasonPassBuyPassViewController> CreateBuyPassViewController() override { return nullptr; }
    std::shared_ptr<SP::ISeasonPassPointsInfoViewController> CreatePointsInfoViewController() override { return nullptr; }
    std::shared_ptr<SP::ISeasonPassUpdateToPlayViewController> CreateUpdateToPlayViewController() override { return nullptr; }
    std::shared_ptr<SP::ISeasonPassPurchaseRewardViewController> CreatePurchaseRewardViewController() override { return nullptr; }
    std::shared_ptr<SP::ISeasonPassIntroViewController> CreateIntroViewController(Presenter) override { return nullptr; }
    std::vector<std::string> log;
    int made = 0;
};

TEST_F(SeasonPassMainViewControllerTest, OpeningTheSameSecondaryViewTwiceRestartsIt) {
    auto screens = std::make_shared<LoggingScreens>();
    // The controller below gets an engine::Ref made from the raw pointer, so this shared pointer
    // is what the test holds the view by until the end.
    auto view = std::dynamic_pointer_cast<SP::SeasonPassMainView>(assets->CreateSeasonPassMainView());
    ASSERT_NE(view, nullptr);
    // The services are filled in by hand so that the secondary screens come from the logging
    // factory, while most of the others stay the fixture's.
    SP::SeasonPassMainViewController::Services s;
    s.seasonPassViewControllersFactory = screens;
    s.viewPresenter = presenter;
    s.seasonPassFeatureDataProvider = data;
    s.seasonPassProgression = progression;
    s.seasonPassRewardsController = rewardsController;
    s.seasonPassMainViewScrollListController = scrollList;
    s.seasonPassMainViewProgressBarController = std::make_shared<SP::SeasonPassMainViewProgressBarController>(progression);
    s.seasonPassTooltipController = tooltips;
    s.sharedState = std::make_shared<SP::SeasonPassMainViewSharedState>();
    auto main = std::make_shared<SP::SeasonPassMainViewController>(engine::Ref<SP::SeasonPassMainView>(view.get()), s);
    routine = Run(main->ShowView(purchase));
    Press(*view, "InfoButton");
    Frame();
    Press(*view, "InfoButton");
    Frame();
    // The order is the point: the first screen is gone before the second is shown, so two never
    // overlap. The log is read before the close below, which keeps the end of info2 out of the
    // comparison.
    EXPECT_EQ(screens->log, (std::vector<std::string>{"info1 shown", "info1 gone", "info2 shown"}));
    Press(*view, "CloseButton");
    Frame();
    EXPECT_TRUE(routine->IsTerminated());
}

}  // namespace
}  // namespace seasoncontrollers_test
