// The hunt's shipped views and side button over the real feature manager and view manager: the
// information view's Continue (closes on the hunt's map, opens it elsewhere), one claim however
// often tapped, the back key on the map's overlay, the dots' look, and the side button hidden and
// inert once the time is over.
#include "tests/game/mapevents/treasurehunt/views/TreasureHuntViewsFixture.h"

#include "core/fibers/FiberCtrl.h"
#include "ui/toolkit/text/labels/UILabel.h"

namespace th_views_test {

TEST_F(TreasureHuntViewsTest, ContinueClosesOnTheHuntsMapAndOpensItFromTheMainMap) {
    ASSERT_TRUE(Activate());
    // Both cases share one test body and one stack, so each pass first empties the pushed list and
    // clears the top. Without that, the flow pushed in the first pass would be counted in the
    // second.
    for (const bool onHuntMap : {true, false}) {
        SCOPED_TRACE(onHuntMap ? "the hunt's map on top" : "the main map on top");
        stack.pushed.clear();
        stack.top = nullptr;
        if (onHuntMap) {
            handler->SwitchToTreasureHuntMapView();
            ASSERT_EQ(stack.pushed.size(), 1u);
            // The flow the handler just pushed becomes the stack's top, so the view compares
            // against a real map flow. The list is then emptied again, so the later count holds
            // only what Continue pushes.
            stack.top = stack.pushed.back();
            stack.pushed.clear();
        }
        // The show call stays running for as long as the view is open, which is why the end of the
        // test can ask the wait whether the view has closed.
        widgets_test::Driven wait(screenViews.ShowRewardInfoView());
        wait.RunFrames(engine, 3);
        auto* view = Shown<TH::TreasureHuntRewardInfoView>();
        ASSERT_NE(view, nullptr) << "no shipped template";
        ASSERT_TRUE(Tap(*view, "Continue"));
        // On the hunt's map Continue closes the view and pushes nothing; elsewhere it pushes one
        // map flow and leaves the view open.
        EXPECT_EQ(view->IsClosing(), onHuntMap) << "the button reaches the view";
        EXPECT_EQ(stack.pushed.size(), onHuntMap ? 0u : 1u);
        if (!onHuntMap) {
            EXPECT_TRUE(std::dynamic_pointer_cast<TH::TreasureHuntMapFlow>(stack.pushed.back()));
            // Continue did not close the view in this case, so Dismiss has to, or the wait below
            // would still be running.
            ASSERT_TRUE(Tap(*view, "Dismiss"));
        }
        wait.RunFrames(engine, 60);
        EXPECT_FALSE(wait.Running());
    }
}

TEST_F(TreasureHuntViewsTest, TheDefaultRewardFlowGrantsThenTheChestClaimsOnceHoweverOftenTapped) {
    ASSERT_TRUE(Activate());
    std::vector<std::pair<std::vector<ItemAmount>, std::string>> grants;
    TH::TreasureHuntDefaultRewardFlow flow([&](std::vector<ItemAmount> items, std::string tag) { grants.emplace_back(std::move(items), std::move(tag)); });
    widgets_test::Driven wait(flow.Run({ItemAmount{"Coin", 500}}));
    wait.RunFrames(engine, 3);
    // The grant is checked before any claim. It arrives while the view is still open, so claiming
    // decides only how the reward is presented, not whether it is given.
    ASSERT_EQ(grants.size(), 1u);
    EXPECT_EQ(grants[0].second, "TreasureHuntReward");
    auto* view = Shown<TH::TreasureHuntRewardView>();
    ASSERT_NE(view, nullptr) << "no shipped template";
    ASSERT_TRUE(view->ClaimButton && view->ClaimButtonDisabled);
    EXPECT_TRUE(view->ClaimButton->activeSelf());
    // The two claims come in the same frame, with no step between them, so the guard against a
    // second run has to take effect at once and cannot wait for the button to be redrawn.
    view->Claim();
    view->Claim();
    EXPECT_EQ(view->ClaimRuns(), 1);
    EXPECT_FALSE(view->ClaimButton->activeSelf());
    EXPECT_TRUE(view->ClaimButtonDisabled->activeSelf());
    // The chest opens and the grid carries the items before the view closes.
    wait.RunFrames(engine, 600);
    EXPECT_FALSE(wait.Running()) << "the claim closes the view";
}

TEST_F(TreasureHuntViewsTest, TheEndedViewsButtonClosesIt) {
    ASSERT_TRUE(Activate());
    widgets_test::Driven wait(screenViews.ShowEndedView());
    wait.RunFrames(engine, 3);
    auto* view = Shown<TH::TreasureHuntEndedView>();
    ASSERT_NE(view, nullptr) << "no shipped template";
    ASSERT_TRUE(Tap(*view, "Dismiss"));
    wait.RunFrames(engine, 60);
    EXPECT_FALSE(wait.Running());
}

TEST_F(TreasureHuntViewsTest, TheBackKeyOnTheMapsOverlayRaisesExit) {
    ASSERT_TRUE(Activate());
    int exits = 0;
    screenViews.ShowMapButtonView([&] { ++exits; });
    // Half a second of frames lets the overlay finish opening before the key is pressed. The zero
    // count that follows shows that opening alone raises no exit.
    for (int i = 0; i < 30; ++i) engine.Step(1.0f / 60.0f);
    auto* view = Shown<TH::TreasureHuntMapButtonView>();
    ASSERT_NE(view, nullptr) << "no shipped template";
    EXPECT_EQ(exits, 0);
    engine.input().TapKey(engine::KeyCode::Escape);
    // The key press is noticed only while frames are stepped, whereas Tap calls the button's
    // handler directly. That is why the count is read after three frames here, but immediately
    // after the tap below.
    for (int i = 0; i < 3; ++i) engine.Step(1.0f / 60.0f);
    EXPECT_EQ(exits, 1);
    ASSERT_TRUE(Tap(*view, "Exit"));
    EXPECT_EQ(exits, 2) << "the exit button reaches the view";
    screenViews.CloseMapButtonView();
    // Closing the overlay from code must not count as an exit, so the total stays at 2 for a
    // further second of frames.
    for (int i = 0; i < 60; ++i) engine.Step(1.0f / 60.0f);
    EXPECT_EQ(exits, 2);
}

TEST_F(TreasureHuntViewsTest, TheSideButtonShowsWhileTheHuntRunsAndIsInertOnceTheTimeIsOver) {
    auto controllers = TH::TreasureHuntMapButtonProvider().CreateButtonControllers();
    ASSERT_EQ(controllers.size(), 1u) << "no shipped template";
    auto* button = dynamic_cast<TH::TreasureHuntMapButton*>(controllers[0]->GetSideMapButtonInstance());
    ASSERT_NE(button, nullptr);
    engine.Step(1.0f / 60.0f);
    EXPECT_FALSE(controllers[0]->VisibilityChecker({})) << "no hunt";
    ASSERT_TRUE(Activate());
    EXPECT_TRUE(controllers[0]->VisibilityChecker({}));
    EXPECT_EQ(button->Side(), VantrelModules::SideMapButtons::AreaSide::Left);
    button->ButtonClicked();
    ASSERT_EQ(stack.pushed.size(), 1u);
    EXPECT_TRUE(std::dynamic_pointer_cast<TH::TreasureHuntMapFlow>(stack.pushed[0]));

    stack.pushed.clear();
    handler->CustomData()->rewardClaimed = true;
    EXPECT_FALSE(controllers[0]->VisibilityChecker({})) << "the chest was claimed";
    // The flag is put back before the clock moves, so the button can be hidden below only because
    // the time has run out.
    handler->CustomData()->rewardClaimed = false;
    Advance(7201);
    EXPECT_FALSE(controllers[0]->VisibilityChecker({})) << "the time is over";
    // The handler is called directly, past the visibility check, so the button itself has to
    // refuse to open the map after the end.
    button->ButtonClicked();
    EXPECT_TRUE(stack.pushed.empty());
}

TEST_F(TreasureHuntViewsTest, TheDotsShowCompletedPlayableAndLockedByTheProgress) {
    ASSERT_TRUE(Activate());
    // With level 0 as the farthest completed, id 0 is completed, id 1 is the next playable level
    // and id 2 is still locked. The table below lists these three looks.
    handler->CustomData()->farthestCompletedLevel = 0;
    engine::GameObject* object = engine.Instantiate("TreasureHunt/TreasureHuntLevelDot");
    ASSERT_NE(object, nullptr) << "no shipped template";
    auto* dot = object->GetComponent<TH::TreasureHuntLevelDot>();
    ASSERT_NE(dot, nullptr);
    engine.Step(1.0f / 60.0f);
    struct Case {
        int dot;
        bool enabled, completed, disabled, number;
    };
    const Case cases[] = {{0, false, true, false, false}, {1, true, false, false, true}, {2, false, false, true, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.dot);
        // One dot object takes all three ids in turn, so each call must also switch off the parts
        // the previous look had switched on.
        dot->SetLevelId(c.dot);
        EXPECT_EQ(dot->enabledRoot->activeSelf(), c.enabled);
        EXPECT_EQ(dot->completedRoot->activeSelf(), c.completed);
        EXPECT_EQ(dot->disabledRoot->activeSelf(), c.disabled);
        EXPECT_EQ(dot->lvlNumber->gameObject()->activeSelf(), c.number);
    }
    // The last id set was 2 and the label reads 3: ids count from zero, the printed numbers from
    // one.
    EXPECT_EQ(dot->lvlNumber->Text(), "3");
}

TEST_F(TreasureHuntViewsTest, ATapOnTheChestDotShowsTheHuntsInformation) {
    ASSERT_TRUE(Activate());
    engine::GameObject* object = engine.Instantiate("TreasureHunt/TreasureHuntChestDot");
    ASSERT_NE(object, nullptr) << "no shipped template";
    auto* button = object->GetComponent<OmbrelUI::UIButton>();
    ASSERT_NE(button, nullptr);
    button->OnClick();
    // The dot shows the view on the fiber pool, which the game steps every frame.
    for (int i = 0; i < 3; ++i) {
        // The pool is stepped by hand because the test has no game loop to do it. Without this
        // call the click would only queue the request and nothing would be recorded.
        Fibers::FiberCtrl::Pool().Step();
        engine.Step(1.0f / 60.0f);
    }
    // Comparing the whole list also proves that a single click asked for the view just once.
    EXPECT_EQ(views->shown, std::vector<std::string>{"info"}) << "the dot's button reaches the dot";
}

}  // namespace th_views_test
