// The daily quest's flows over the shipped views, the model of the fakes, scripted quest levels
// and recorded gifts: a won and a lost quest, Close during the gift, the unlock with a head start,
// the silent start, two missed days, and one synchronisation per visit.
#include "tests/game/sidefeatures/dailyquest/DailyQuestScreens.h"

#include "game/map/core/LevelVictoryPorts.h"
#include "game/screens/flows/hooks/IFlowStack.h"
#include "game/sidefeatures/dailyquest/flows/DailyQuestFlows.h"
#include "tests/game/tournaments/map/flows/TournamentFlowsFakes.h"
#include "ui/toolkit/text/labels/UILabel.h"

namespace dailyquest_flows_test {

using namespace dailyquest_test;
namespace LP = VantrelModules::PuzzleCore::LevelPlaying;
using widgets_test::Driven;

// Each gift is recorded; it ends at once unless held.
class RecordingGifts final : public VantrelModules::SagaCore::IGiftPresenter {
public:
    // The item list, title, tier and tag are recorded when the body runs, before the first yield,
    // so a test can read them while the gift still shows. The unnamed string and bool are ignored.
    // The hold flag is read again on each step, so a test ends a held gift by clearing it and
    // running more frames.
    Fibers::Coroutine GivePresent(std::vector<game::ItemAmount> items, std::string title, std::string, bool, std::string tier,
                                  std::string tag) override {
        // Only the first item is kept, as id and amount: ten coins read as "Coins 10". An empty
        // list is recorded as "-", so a gift without items still counts as one entry.
        gifts.push_back(items.empty() ? std::string("-") : items.front().ItemId + " " + std::to_string(items.front().Amount));
        // The parameters hide the members of the same name, so the assignments need this->.
        this->title = title;
        this->tier = tier;
        this->tag = tag;
        while (hold) co_yield nullptr;
    }
    std::vector<std::string> gifts;
    std::string title, tier, tag;
    bool hold = false;
};

// Each quest level plays the next scripted outcome: true a win, false a loss.
class ScriptedLevels final : public LP::IPlayFlowFactory {
public:
    // Takes the next outcome off the script and returns a flow with one attempt that ends that
    // way. The level's index and the context are kept so that a test can check which quest was
    // played and under which rules.
    std::shared_ptr<LP::ICorePlayFlow> CreateCorePlayFlow(const levels::LevelProxy& proxy, std::shared_ptr<LP::IPlayFlowContext> context) override {
        auto flow = std::make_shared<tournament_flows_test::ScriptedCorePlayFlow>();
        // Read before the erase below. Once the script has run out, a level counts as lost, so a
        // test that expects a win must script it.
        const bool won = !outcomes.empty() && outcomes.front();
        if (!outcomes.empty()) outcomes.erase(outcomes.begin());
        flow->attempts.push_back(std::make_shared<tournament_flows_test::Attempt>(won, 1000));
        played.push_back(proxy.Index());
        contexts.push_back(context);
        return flow;
    }
    std::vector<bool> outcomes;
    std::vector<int> played;
    std::vector<std::shared_ptr<LP::IPlayFlowContext>> contexts;
};

// A stack that runs nothing: Push and PushAndWait only note the flow, and a test that wants it to
// run drives it itself. Nothing here sets the top or raises the change event.
class RecordingFlowStack final : public screens::IFlowStack {
public:
    engine::EventView<const std::shared_ptr<screens::IFlow>&, const std::shared_ptr<screens::IFlow>&> Changed() override { return changed; }
    const std::shared_ptr<screens::IFlow>& Top() const override { return top; }
    void Push(std::shared_ptr<screens::IFlow> c) override { pushed.push_back(std::move(c)); }
    Fibers::Coroutine PushAndWait(std::shared_ptr<screens::IFlow> c) override {
        // The flow is noted just as in Push, and the caller gets a default-constructed coroutine
        // back: the wait does not depend on the pushed flow ending.
        pushed.push_back(std::move(c));
        return {};
    }
    const std::vector<std::shared_ptr<screens::IFlow>>& TraverseStack() const override { return pushed; }
    void TerminateAll() override {}
    std::vector<std::shared_ptr<screens::IFlow>> pushed;
    std::shared_ptr<screens::IFlow> top;
    engine::Event<const std::shared_ptr<screens::IFlow>&, const std::shared_ptr<screens::IFlow>&> changed;
};

class DailyQuestFlowsTest : public DailyQuestScreensTest {
protected:
    // The fakes below have initialisers in the class, so they exist before this body hands them to
    // the services. The tests and the factory share one model: what a test does to quest is what
    // the flows see.
    DailyQuestFlowsTest() {
        quest = DailyQuestWorld::Make();
        DQ::DailyQuestFlowServices services;
        services.model = quest;
        services.playFlowFactory = levels;
        services.rewardFlow = std::make_shared<DQ::DailyQuestRewardFlow>(gifts);
        services.flowStack = flowStack;
        factory = std::make_shared<DQ::DailyQuestFactory>(services);
    }
    ~DailyQuestFlowsTest() override {
        // The fakes keep what they were handed (the play flows' contexts, the pushed flows), which
        // hold the services the fakes are part of: let go of them so the rings end with the test.
        levels->contexts.clear();
        flowStack->pushed.clear();
        flowStack->top.reset();
    }

    template <class View>
    View* Shown() {
        return manager->FindView<View>();
    }
    // Frames until the view shows (at most two seconds); none when it never does.
    template <class View>
    View* WaitFor(Driven& flow) {
        // Two seconds are 120 frames, so a frame lasts a sixtieth of a second; the frame counts in
        // the tests can be read the same way.
        for (int i = 0; i < 120; ++i) {
            if (View* view = Shown<View>()) return view;
            flow.RunFrames(engine, 1);
        }
        // The last frame of the loop runs after the loop's last look, so one more look is needed.
        return Shown<View>();
    }
    template <class View>
    void Dismiss(Driven& flow) {
        // The assertion returns from this helper only. After a failure the calling test goes on,
        // with the view never dismissed.
        View* view = WaitFor<View>(flow);
        ASSERT_NE(view, nullptr) << typeid(View).name();
        view->Dismiss();
        // One second for the view to go away and for the flow to get on to its next step.
        flow.RunFrames(engine, 60);
    }
    std::shared_ptr<RecordingGifts> gifts = std::make_shared<RecordingGifts>();
    std::shared_ptr<ScriptedLevels> levels = std::make_shared<ScriptedLevels>();
    std::shared_ptr<RecordingFlowStack> flowStack = std::make_shared<RecordingFlowStack>();
    std::shared_ptr<DQ::DailyQuest> quest;
    std::shared_ptr<DQ::DailyQuestFactory> factory;
};

// The whole round of one visit: the map opens, Play runs the scripted level, the completed view is
// dismissed, and the reopened map presents the gift in its check-in and moves the avatar.
TEST_F(DailyQuestFlowsTest, AWonQuestShowsTheCompletedViewThenTheMapPresentsTheGiftAndWalksOn) {
    levels->outcomes = {true};
    auto flow = factory->CreateMapFlow();
    Driven run(flow->Run());
    run.RunFrames(engine, 30);
    ASSERT_NE(flow->View(), nullptr) << "no shipped map";
    EXPECT_TRUE(Active(flow->View()->playPivot));
    flow->View()->PlayButtonClicked();
    Dismiss<DQ::DailyQuestCompletedView>(run);
    EXPECT_EQ(levels->played, std::vector<int>{0});
    ASSERT_FALSE(levels->contexts.empty());
    // A quest level takes none of the normal lives, yet it may be retried.
    EXPECT_FALSE(levels->contexts[0]->ConsumesNormalLives());
    EXPECT_TRUE(levels->contexts[0]->AllowRetries());
    run.RunFrames(engine, 120);
    // The first quest's reward; the head start test below shows the next two as 20 and 30 coins.
    EXPECT_EQ(gifts->gifts, std::vector<std::string>{"Coins 10"});
    EXPECT_EQ(gifts->title, "Daily Quest");
    EXPECT_EQ(gifts->tier, "BRONZE");
    EXPECT_EQ(gifts->tag, "dailyQuest");
    ASSERT_NE(flow->View(), nullptr) << "the map reopened";
    // The avatar stands on the node of the current quest: quest 0 is collected, so that is node 1.
    widgets_test::ExpectVector(flow->View()->Avatar()->transform()->localPosition(), flow->View()->GetNode(1)->transform()->localPosition());
    EXPECT_TRUE(Active(flow->View()->waitPivot)) << "the cooldown shows";
    EXPECT_EQ(quest->CurrentQuestIndex(), 1);
    flow->View()->CloseButtonClicked();
    run.RunFrames(engine, 60);
    EXPECT_FALSE(run.Running());
}

// A loss leaves the model as it was: no reward is pending, so the reopened map has nothing to
// present and shows Play again, not the cooldown.
TEST_F(DailyQuestFlowsTest, ALostQuestShowsNoCompletedViewAndTheMapOffersPlayAgain) {
    levels->outcomes = {false};
    auto flow = factory->CreateMapFlow();
    Driven run(flow->Run());
    run.RunFrames(engine, 30);
    ASSERT_NE(flow->View(), nullptr);
    flow->View()->PlayButtonClicked();
    run.RunFrames(engine, 60);
    EXPECT_EQ(Shown<DQ::DailyQuestCompletedView>(), nullptr);
    ASSERT_NE(flow->View(), nullptr);
    EXPECT_TRUE(Active(flow->View()->playPivot));
    EXPECT_TRUE(gifts->gifts.empty());
    EXPECT_FALSE(quest->HasPendingReward());
}

TEST_F(DailyQuestFlowsTest, CloseDuringTheCheckInsGiftClosesOnceTheCheckInEnded) {
    auto flow = factory->CreateMapFlow();
    // The quest is won on the model directly, so the reward is already pending when the map opens
    // and its check-in goes straight to the gift.
    quest->StartChallenge();
    quest->SubmitCurrentDailyQuestCompletion();
    // Counted after the win, since submitting a completion synchronises by itself; only the
    // visit's own synchronisation may be added to it.
    const int syncsBefore = sync->syncs;
    gifts->hold = true;
    Driven run(flow->Run());
    run.RunFrames(engine, 30);
    ASSERT_EQ(gifts->gifts.size(), 1u);
    ASSERT_NE(flow->View(), nullptr);
    // The click must be remembered, not acted on: the view stays and the flow runs until the held
    // gift ends, and then the flow closes without a second click.
    flow->View()->CloseButtonClicked();
    run.RunFrames(engine, 30);
    EXPECT_TRUE(run.Running()) << "the gift still shows";
    EXPECT_NE(flow->View(), nullptr);
    gifts->hold = false;
    run.RunFrames(engine, 60);
    EXPECT_FALSE(run.Running());
    EXPECT_EQ(sync->syncs, syncsBefore + 1) << "the visit synchronises once, when it closes";
}

TEST_F(DailyQuestFlowsTest, ReachingTheRequiredLevelShowsTheUnlockThenTheMapWithTheHeadStart) {
    config->config->HeadStartAmountInDays = 3;
    auto held = std::make_shared<DQ::DailyQuestUnlockPopup>(quest, factory);
    placements::PopupFlow popups(nullptr);
    held->TryShowPopup(9, popups);  // the required level 10 was just unlocked
    ASSERT_EQ(popups.GetPopups().size(), 1u);
    // Both flags are checked before the popup runs: offering it is enough to start the challenge
    // and to mark the head start.
    EXPECT_TRUE(State().GiveHeadStart);
    EXPECT_TRUE(State().IsChallengeRunning());
    Driven unlock(std::move(popups.GetPopups().front()));
    Dismiss<DQ::DailyQuestUnlockedView>(unlock);
    EXPECT_FALSE(unlock.Running());
    // The unlock flow ends after pushing the map. The fake stack does not run what it gets, so the
    // test drives the pushed flow itself.
    ASSERT_EQ(flowStack->pushed.size(), 1u) << "the map opens";
    Driven map(flowStack->pushed[0]->Run());
    Dismiss<DQ::DailyQuestWelcomeView>(map);
    map.RunFrames(engine, 120);
    // A head start of three grants quests 0, 1 and 2 in order, one gift each, and leaves quest 3
    // as the current one.
    EXPECT_EQ(gifts->gifts, (std::vector<std::string>{"Coins 10", "Coins 20", "Coins 30"}));
    EXPECT_FALSE(State().GiveHeadStart);
    EXPECT_EQ(quest->CurrentQuestIndex(), 3);
}

// Level 20 lies well past the required 10, so no popup is offered. The start comes as a silent
// action, and nothing changes until that action is called.
TEST_F(DailyQuestFlowsTest, APlayerPastTheLevelWithoutAChallengeGetsOneSilently) {
    config->config->HeadStartAmountInDays = 3;
    auto popup = std::make_shared<DQ::DailyQuestUnlockPopup>(quest, factory);
    placements::PopupFlow popups(nullptr);
    popup->TryShowPopup(20, popups);
    EXPECT_TRUE(popups.GetPopups().empty());
    ASSERT_EQ(popups.GetSilentActions().size(), 1u);
    EXPECT_FALSE(State().IsChallengeRunning());
    popups.GetSilentActions().front()();
    EXPECT_TRUE(State().IsChallengeRunning());
    EXPECT_FALSE(State().GiveHeadStart) << "no head start then";

    placements::PopupFlow again(nullptr);
    popup->TryShowPopup(20, again);
    EXPECT_TRUE(again.GetSilentActions().empty() && again.GetPopups().empty()) << "started once";
    // The state is wiped below, so from here only the level can hold the start back. The same
    // collector is used again, which works because the check before found it empty.
    progression->farthestUnlockedHumanNumber = 5;
    *settings->state = DQ::PersistableState();
    popup->TryShowPopup(4, again);
    EXPECT_TRUE(again.GetSilentActions().empty() && again.GetPopups().empty()) << "nothing below the level";
}

TEST_F(DailyQuestFlowsTest, TwoMissedDaysShowTheInfoViewThenCrossOutTwoNodes) {
    quest->StartChallenge();
    // At 10:00 of D+2 that expiry lies 34 hours back. The first quest counts as one missed day and
    // the full day since then as another, which makes two.
    SetNow(Day(2, 10));  // the first quest expired at 00:00 of D+1
    auto flow = factory->CreateMapFlow();
    Driven run(flow->Run());
    // Twenty frames are a third of a second, still short of the view's delay.
    run.RunFrames(engine, 20);
    EXPECT_EQ(Shown<DQ::DailyQuestInfoDaysView>(), nullptr) << "not before half a second";
    auto* info = WaitFor<DQ::DailyQuestInfoDaysView>(run);
    ASSERT_NE(info, nullptr);
    EXPECT_EQ(info->message->Text(), "You missed 2 daily quests!");
    info->Dismiss();
    run.RunFrames(engine, 90);
    ASSERT_NE(flow->View(), nullptr);
    using Display = DQ::DailyQuestNode::Display;
    // Missed days are crossed out from the end of the path: with seven nodes, two days take nodes
    // 6 and 5, and node 4 stays available.
    EXPECT_EQ(flow->View()->GetNode(6)->CurrentDisplay(), Display::Missed);
    EXPECT_EQ(flow->View()->GetNode(5)->CurrentDisplay(), Display::Missed);
    EXPECT_EQ(flow->View()->GetNode(4)->CurrentDisplay(), Display::Available);
    EXPECT_EQ(State().MissedQuestCount, 2);
}

}  // namespace dailyquest_flows_test
