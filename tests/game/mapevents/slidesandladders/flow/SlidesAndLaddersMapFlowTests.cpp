// The event map's flow: the spin and the walk with the automatic level start, each level's result,
// resuming from the record, and the end chest paid once even when the run is cut during its gift.
#include "tests/game/mapevents/slidesandladders/flow/SnlFlowFakes.h"

namespace snl_flow_test {

// Follows one spin through three stages: the click writes the record, the stop starts the timed
// walk, and the end of the walk pushes the level. The checks between the calls pin down which
// stage makes which change, so their order matters.
TEST_F(SnlFlowTest, ASpinStoresTheMoveWalksAfterTheWaitPansTheCameraAndStartsTheLandedLevel) {
    // The fake map has indexes 0 to 19, so a roll of 5 from 18 would reach 23 and has to be cut to
    // 19.
    R().FarthestUnlockedLevelIndex = R().CurrentLevelIndex = 18;
    R().NumberOfCurrentWheelSpins = 0;
    auto flow = Enter();
    std::vector<std::vector<int>> results;
    engine::Subscription listening = flow->OnWheelSpinResult().Subscribe(
        [&results](const WheelSlot& slot, int before, int after, int spins) { results.push_back({slot.stepsToAdd, before, after, spins}); });
    // Counts the spin by hand, as the fixture's Spin() does, because this test calls WheelClicked
    // and WheelStopped directly to look at the record between them.
    ++R().SpinCount;
    flow->WheelClicked({5, ""});
    // Stored before the wheel stops: a restart now finds the avatar at its target.
    EXPECT_EQ(R().FarthestUnlockedLevelIndex, 19);
    EXPECT_EQ(R().NumberOfCurrentWheelSpins, 1);
    // Level 19 is not won yet, so the wheel is locked until that level has a result.
    EXPECT_FALSE(R().CanSpinWheel);
    flow->WheelStopped({5, ""});
    EXPECT_EQ(R().State, ResultState::WheelSpin);
    // Input is held from the stop of the wheel until the landed level has been pushed; the last
    // check of the test expects the hold to be released.
    EXPECT_EQ(stage->inputDisabled, 1);
    // Both fibers are stepped by hand and the clock moves after them. Seven frames stay inside the
    // 0.4 s wait, so neither the walk nor the camera may have begun.
    for (int frame = 0; frame < 7; ++frame) {
        flow->MoveStepsFiber().Step();
        flow->CameraFollowFiber().Step();
        environment.NextFrame();
    }
    EXPECT_FALSE(stage->Called("walk 18-19")) << "the walk waits 0.4 s after the wheel";
    EXPECT_TRUE(stage->pans.empty());
    StepWalk(*flow);
    ASSERT_EQ(results.size(), 1u);
    // The slot is reported as rolled, with 5 steps, although the avatar moved only from 18 to 19;
    // a listener must take the real distance from the two indexes.
    EXPECT_EQ(results[0], (std::vector<int>{5, 18, 19, 1}));
    ASSERT_FALSE(stage->pans.empty());
    EXPECT_EQ(stage->pans[0].first, 19);
    EXPECT_FLOAT_EQ(stage->pans[0].second, 2.3f);
    EXPECT_TRUE(stage->Called("walk 18-19"));
    EXPECT_EQ(R().CurrentLevelIndex, 19);
    EXPECT_EQ(R().State, ResultState::None);
    EXPECT_EQ(PushedLevels(), std::vector<int>{19});
    EXPECT_EQ(stage->inputDisabled, 0);
}

TEST_F(SnlFlowTest, LandingOnAWonLevelKeepsTheWheelAndARewardSlotMovesNothing) {
    R().FarthestUnlockedLevelIndex = R().CurrentLevelIndex = 2;
    // Level 4 is already won, so landing there from 2 with a roll of 2 leaves nothing to play and
    // the wheel stays open.
    R().CompletedLevels = {4};
    auto flow = Enter();
    Spin(*flow, {2, ""});
    EXPECT_EQ(R().FarthestUnlockedLevelIndex, 4);
    EXPECT_TRUE(R().CanSpinWheel);
    EXPECT_TRUE(PushedLevels().empty());
    // Looks at the last call, not just any call, so the effect has to come after the walk.
    EXPECT_EQ(stage->calls.back(), "wheel available");

    std::vector<std::pair<int, int>> results;
    // Subscribed after the first spin, so the list holds the second spin's result alone.
    engine::Subscription listening = flow->OnWheelSpinResult().Subscribe(
        [&results](const WheelSlot&, int before, int after, int) { results.emplace_back(before, after); });
    // A slot with 0 steps still raises a result, with 4 both before and after, and the level the
    // avatar stands on is not started.
    Spin(*flow, {0, "Coin"});
    EXPECT_EQ(R().FarthestUnlockedLevelIndex, 4);
    EXPECT_TRUE(R().CanSpinWheel);
    EXPECT_EQ(results, (std::vector<std::pair<int, int>>{{4, 4}}));
    EXPECT_EQ(R().State, ResultState::None);
    // The wheel's gift runs in a fiber of the reward controller, apart from the walk. Enter() puts
    // it in the manual bucket, so the test has to run it before looking at the inventory.
    Fibers::Fiber& reward = flow->RewardController().DiceRewardViewFiber();
    Run(reward);
    ASSERT_EQ(inventory->granted.size(), 1u);
    EXPECT_EQ(inventory->granted[0].analyticsId, "snlWheelReward");
}

// Lives decide only whether the landed level starts by itself; the stored move and the playable
// dot are the same in all three cases.
TEST_F(SnlFlowTest, OutOfLivesAfterAWalkNothingStartsAndTheDotStillOpensTheLevel) {
    struct Case {
        const char* what;
        bool outOfLives;
        bool unlimited;
        bool started;
    };
    const Case cases[] = {{"lives left", false, false, true}, {"out of lives", true, false, false}, {"out, but unlimited", true, true, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The record, stack and stage are shared by the cases, so what the previous spin left must
        // be put back before the next flow is made.
        R().FarthestUnlockedLevelIndex = R().CurrentLevelIndex = 0;
        R().CanSpinWheel = true;
        stack.pushed.clear();
        stage->calls.clear();
        lives->outOfLives = c.outOfLives;
        lives->unlimited = c.unlimited;
        auto flow = Enter();
        Spin(*flow, {3, ""});
        // Unlimited lives win over being out of lives: the third case sets both flags and still
        // expects a pushed level.
        EXPECT_EQ(PushedLevels().empty(), !c.started);
        // Level 3 is still to be won, so the wheel is not offered again even when no level could
        // start.
        EXPECT_FALSE(stage->Called("wheel available"));
        // The player's tap on the avatar's dot: the play flow deals with the lives.
        EXPECT_TRUE(flow->CreateFlowForDot(3));
        // Only the dot at the farthest unlocked index gives a flow: from 0 a roll of 3 makes that
        // 3, so the dots 2 and 4 on either side are refused.
        EXPECT_FALSE(flow->CreateFlowForDot(2));
        EXPECT_TRUE(flow->IsLevelDotPlayable(3));
        EXPECT_FALSE(flow->IsLevelDotPlayable(4));
    }
}

TEST_F(SnlFlowTest, LevelResultsClimbLaddersSlideWithARewardOrLeaveTheAvatarWhereItIs) {
    // A win on 5 climbs to 8 and a loss on 6 slides to 2. Path ids use human numbers, one above
    // the index, which is why the table expects Ladder6 and Slide7.
    map->ladders = {{5, 8}};
    map->slides = {{6, 2}};
    struct Case {
        const char* what;
        int level;
        ResultState state;
        // The index expected in both the farthest and the current field once the result has been
        // played.
        int progress;
        int laddered, slid;
        // How many rewards the result adds to the record's collected list; in this table only the
        // slide adds one.
        std::size_t collected;
        // Whether the wheel is handed back. Only the lost plain level keeps it locked, since the
        // avatar stays there with the level still to be won.
        bool wheel;
        std::string ride;
    };
    const Case cases[] = {
        {"a won ladder level", 5, ResultState::Completed, 8, 3, 0, 0, true, "climb Ladder6"},
        {"a lost slide level", 6, ResultState::Failed, 2, 0, 4, 1, true, "slide Slide7"},
        {"a lost plain level", 3, ResultState::Failed, 3, 0, 0, 0, false, ""},
        {"a won plain level", 3, ResultState::Completed, 3, 0, 0, 0, true, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Assigns into the existing record instead of replacing the object, so the stage's pointer
        // to the same record stays good.
        R() = SNL::SlidesAndLaddersInstanceCustomData();
        R().FarthestUnlockedLevelIndex = R().CurrentLevelIndex = c.level;
        R().CanSpinWheel = false;
        R().NumberOfCurrentWheelSpins = 2;
        stage->calls.clear();
        // The flow is made before the result is written: a result already in the record on entry
        // is settled without any ride, which would leave nothing to check here.
        auto flow = Enter();
        // Written by the play flow while it ran.
        R().State = c.state;
        int laddered = 0, slid = 0, completed = 0;
        engine::Subscription up = flow->OnLaddderUsed().Subscribe([&laddered](int steps) { laddered = steps; });
        engine::Subscription down = flow->OnSlideUsed().Subscribe([&slid](int steps) { slid = steps; });
        engine::Subscription done = flow->OnLevelResultFlowCompleted().Subscribe([&completed] { ++completed; });
        BackOnTop(*flow);
        EXPECT_EQ(R().FarthestUnlockedLevelIndex, c.progress);
        EXPECT_EQ(R().CurrentLevelIndex, c.progress);
        EXPECT_EQ(laddered, c.laddered);
        // Slide steps are reported as a positive distance: 6 to 2 gives 4.
        EXPECT_EQ(slid, c.slid);
        EXPECT_EQ(completed, 1);
        EXPECT_EQ(R().AddedChestRewards.size(), c.collected);
        EXPECT_EQ(R().CanSpinWheel, c.wheel);
        // Handing the wheel back clears the spin count; otherwise the 2 set above has to survive.
        EXPECT_EQ(R().NumberOfCurrentWheelSpins, c.wheel ? 0 : 2);
        EXPECT_EQ(R().State, ResultState::None);
        EXPECT_EQ(stage->Called(c.ride), !c.ride.empty());
        const bool won = c.state == ResultState::Completed;
        // Counts the entries rather than looking for one, so a level recorded twice would fail as
        // well.
        EXPECT_EQ(std::count(R().CompletedLevels.begin(), R().CompletedLevels.end(), c.level), won ? 1 : 0);
    }
}

TEST_F(SnlFlowTest, AWonTreasureLevelPaysItsChestOnceOnTheWayBack) {
    map->treasures = {4};
    R().FarthestUnlockedLevelIndex = R().CurrentLevelIndex = 4;
    R().CanSpinWheel = false;
    auto flow = Enter();
    R().State = ResultState::Completed;
    BackOnTop(*flow);
    ASSERT_EQ(inventory->granted.size(), 1u);
    EXPECT_EQ(inventory->granted[0].analyticsId, "snlChestReward1");
    // Reports a second win on the same level. The grant count must stay at 1, so payment depends
    // on what the record says was paid and not on the result alone.
    R().State = ResultState::Completed;
    BackOnTop(*flow);
    EXPECT_EQ(inventory->granted.size(), 1u);
}

// Enter() only constructs the flow, so whatever has changed right after it was done during
// construction. Each block therefore fills in the record first and makes its own flow.
TEST_F(SnlFlowTest, EnteringResumesFromTheRecordWithoutPayingOrMoving) {
    map->treasures = {7};
    map->ladders = {{7, 10}};
    map->slides = {{9, 3}};
    {
        SCOPED_TRACE("a win not processed is recorded only");
        R().State = ResultState::Completed;
        // Level 7 has both a chest and a ladder to 10, so a payment or a climb made by mistake
        // would show in the checks below.
        R().FarthestUnlockedLevelIndex = R().CurrentLevelIndex = 7;
        R().CanSpinWheel = false;
        auto flow = Enter();
        EXPECT_EQ(R().CompletedLevels, std::vector<std::int32_t>{7});
        EXPECT_EQ(R().State, ResultState::None);
        // Entry has already cleared the state, so coming back on top finds no result to play.
        BackOnTop(*flow);
        EXPECT_TRUE(inventory->granted.empty());
        EXPECT_EQ(R().FarthestUnlockedLevelIndex, 7);
        EXPECT_FALSE(R().CanSpinWheel);
    }
    {
        SCOPED_TRACE("a slide stored but not finished gives the wheel back");
        R().State = ResultState::Failed;
        // Current 9 with farthest 3 is the record of a slide whose target was stored before the
        // ride ended. Entry brings current down to 3 instead of riding again.
        R().CurrentLevelIndex = 9;
        R().FarthestUnlockedLevelIndex = 3;
        R().CanSpinWheel = false;
        auto flow = Enter();
        EXPECT_TRUE(R().CanSpinWheel);
        EXPECT_EQ(R().State, ResultState::None);
        EXPECT_EQ(R().CurrentLevelIndex, 3);
    }
    {
        SCOPED_TRACE("before the wheel tutorial only the tutorial runs");
        progression->tutorialShown = false;
        R().State = ResultState::Failed;
        // Index 9 is a slide to 3, so if the loss were processed before the tutorial, the farthest
        // index would drop to 3.
        R().FarthestUnlockedLevelIndex = R().CurrentLevelIndex = 9;
        R().CanSpinWheel = false;
        stage->calls.clear();
        auto flow = Enter();
        BackOnTop(*flow);
        // Compares the whole list, so an extra walk, ride or wheel reset would fail here too.
        EXPECT_EQ(stage->calls, (std::vector<std::string>{"refresh wheel", "tutorial"}));
        EXPECT_EQ(R().State, ResultState::Failed);
        EXPECT_EQ(R().FarthestUnlockedLevelIndex, 9);
        // The tutorial's spin records it.
        R().CanSpinWheel = true;
        flow->WheelClicked({2, ""});
        EXPECT_TRUE(progression->tutorialShown);
    }
}

TEST_F(SnlFlowTest, TheEndChestPaysTheFinalChestOnceEndsTheFlowAndDeactivates) {
    progression->endChest = 19;
    // From 17 a roll of 4 points at 21 and is cut to 19, which is both the last index and the end
    // chest.
    R().FarthestUnlockedLevelIndex = R().CurrentLevelIndex = 17;
    R().AddedChestRewards = {Item("Star", 2)};
    auto flow = Enter();
    Spin(*flow, {4, ""});
    EXPECT_TRUE(R().CompletedFeature);
    ASSERT_EQ(inventory->granted.size(), 1u);
    EXPECT_EQ(inventory->granted[0].analyticsId, "snlFinalChestReward");
    // The final grant is a single one: first the rewards collected on the way (Star 2), then the
    // end chest's own (Coin 50 from the metadata).
    EXPECT_EQ(inventory->granted[0].items, (std::vector<ItemAmount>{Item("Star", 2), Item("Coin", 50)}));
    EXPECT_TRUE(flow->Ended());
    EXPECT_EQ(deactivated, 1);
    // The end chest is not a level to play, so reaching it pushes no play flow even though the
    // avatar has landed.
    EXPECT_TRUE(PushedLevels().empty());
    EXPECT_EQ(stage->inputDisabled, 0);
}

TEST_F(SnlFlowTest, ARestartDuringTheFinalChestsGiftDoesNotPayItAgain) {
    progression->endChest = 19;
    R().FarthestUnlockedLevelIndex = R().CurrentLevelIndex = 17;
    // Keeps the gift open, so the walk's fiber cannot finish and Spin() returns through the step
    // limit of StepWalk.
    rewardFlow->dismissed = false;
    {
        auto flow = Enter();
        Spin(*flow, {3, ""});
        ASSERT_EQ(rewardFlow->showing, 1);
        ASSERT_EQ(inventory->granted.size(), 1u);
        ASSERT_TRUE(R().CompletedFeature);
        // This is the moment under test: the grant and the completed flag are already stored, but
        // the feature is still active.
        EXPECT_EQ(deactivated, 0);
        // The run is cut here: the gift's save already holds "cf" and "current".
        flow->MoveStepsFiber().Terminate();
        // Takes the cut flow off the fake stack before the second one is made.
        stack.top = nullptr;
    }
    // Set back to 0 so that the later check proves no second gift was opened.
    rewardFlow->showing = 0;
    rewardFlow->dismissed = true;
    auto flow = Enter();
    // No spin follows the restart: the completed flag in the record is enough for this sequence to
    // end the flow and deactivate the feature.
    BackOnTop(*flow);
    EXPECT_EQ(inventory->granted.size(), 1u);
    EXPECT_EQ(rewardFlow->showing, 0);
    EXPECT_TRUE(flow->Ended());
    EXPECT_EQ(deactivated, 1);
}

TEST_F(SnlFlowTest, TheOverlayShowsWithTheScreenItsExitEndsTheFlowAndASpinStopsAtTheLastLevel) {
    auto flow = Enter();
    ASSERT_TRUE(flow->AfterScreenAcquired().IsDone());
    EXPECT_EQ(stage->overlays, 1);
    // Calls the exit callback that the stage kept when the overlay was shown, in place of a tap on
    // the button.
    stage->exitClicked();
    EXPECT_TRUE(flow->Ended());
    flow->AfterScreenLost();
    EXPECT_EQ(stage->overlays, 0);
    // 18 plus 5 would be 23, so the last index, 19, is returned. Zero or negative steps give back
    // the starting level, as the two checks below show.
    const levels::LevelProxy last = flow->NextLevel(map->GetLevelProxy(18), 5);
    EXPECT_EQ(last.Index(), 19);
    EXPECT_EQ(flow->NextLevel(map->GetLevelProxy(4), 0).Index(), 4);
    EXPECT_EQ(flow->NextLevel(map->GetLevelProxy(4), -2).Index(), 4);
}

}  // namespace snl_flow_test
