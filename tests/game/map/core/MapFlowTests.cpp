// The map flow on a real flow stack and full-screen manager: taps that start a flow or are
// ignored, the dot the post-play sequence is given, one sequence at a time, the start sequence
// waiting for the screen, a walk cut short by losing the screen, the resume subscription, and the
// plug-ins told of views.
#include "core/fibers/FiberHelper.h"
#include "game/map/core/MapFlow.h"
#include "game/screens/flows/FlowStack.h"
#include "game/screens/flows/FullScreenManager.h"
#include "services/device/bridges/ActivityManager.h"
#include "tests/game/map/core/SagaCoreFakes.h"

namespace saga_core_test {
namespace {

// The screen comes back `inFrames` frames after the change's middle.
class SlowTransition : public screens::IFullScreenTransition {
public:
    Fibers::Coroutine TransitionOut() override { return {}; }
    Fibers::Coroutine TransitionIn() override { return Fibers::FiberHelper::WaitForFrames(inFrames); }
    void FullyOut() override {}
    // Read when a change asks for its way back in, so a test may alter it between changes.
    int inFrames = 0;
};

// A level flow: holds the full screen until `finished`, then ends; with `leaveScreenLate` it ends
// first and gives the screen back on a fiber of its own afterwards.
class LevelFlow : public screens::IFlow,
                  public screens::IFullScreenOwner,
                  public INextMapDot,
                  public std::enable_shared_from_this<LevelFlow> {
public:
    LevelFlow(screens::IFullScreenManager& screens, int nextDot) : screens(screens), nextDot(nextDot) {}
    // The body is static and receives a shared pointer, which lives in the coroutine's frame and
    // keeps the flow alive until the body ends. A member coroutine would hold nothing but a bare
    // this.
    Fibers::Coroutine Run() override { return Body(shared_from_this()); }
    void OnExit() override {}
    Fibers::Coroutine ScreenAcquired() override { return {}; }
    void ScreenLost() override {}
    void ScreenReady() override {}
    int NextDotIndexToOpen() const override { return nextDot; }

    bool finished = false;
    // When false the flow sits on the stack above the map but never touches the full screen, so
    // the map stays shown.
    bool takesScreen = true;
    bool leaveScreenLate = false;
    // A member and not a local, because it has to go on after the body has returned. The flow must
    // then be held by someone else, as lastLevel does for flows started by a tap.
    Fibers::Fiber lateScreenPop{Fibers::FiberBucket::Update};

private:
    static Fibers::Coroutine Body(std::shared_ptr<LevelFlow> self) {
        if (self->takesScreen) {
            Fibers::Coroutine push = self->screens.Push(self);
            co_yield std::move(push);
        }
        while (!self->finished) co_yield nullptr;
        // The screen was not taken, so popping here would take it from its real owner.
        if (!self->takesScreen) co_return;
        if (self->leaveScreenLate) {
            // The pop runs on its own fiber and the body ends at once. The stack therefore sees
            // the flow finish while the screen is still on its way back.
            self->lateScreenPop.Start(self->screens.Pop());
            co_return;
        }
        // The usual order: the body waits for the pop, so the flow counts as finished only after
        // the screen has been given back.
        Fibers::Coroutine pop = self->screens.Pop();
        co_yield std::move(pop);
    }
    // The test's manager, which outlives the flow as the game's does.
    screens::IFullScreenManager& screens;
    int nextDot;
};

// Gives the map flow simple answers and writes down its hooks in the order they are called. Most
// tests compare that log, so an added or moved entry changes what they expect.
class TestMapFlow : public MapFlow {
public:
    TestMapFlow(std::shared_ptr<IMapFacade> facade, screens::IFullScreenManager& screens, screens::IFlowStack& stack,
                std::vector<std::string>& log)
        : MapFlow(levels::MapIdentifier("Main"), std::move(facade), screens, stack), screens(screens), log(log) {}

    int GetFarthestUnlockedDotIndex() override { return farthest; }
    FriendsAvatarInfos CreateFriendsAvatarInfos() override { return {}; }
    // The avatar stands at the same number that limits taps. Raising farthest therefore both
    // unlocks a dot and gives the avatar somewhere to walk.
    std::optional<SagaAvatarInfo> CreateMeAvatarInfo() override { return SagaAvatarInfo{nullptr, farthest}; }

    int farthest = 1;
    int nextDotOfLevels = 0;
    int foregrounds = 0;
    std::shared_ptr<LevelFlow> lastLevel;
    // Optional, so that a test can clear it and then tell a new acquisition from an old one.
    std::optional<engine::Vector3> meWhenAcquired;

protected:
    Fibers::Coroutine PostPlayFlowSequence(int nextDotIndexToOpen) override { return PostPlay(this, nextDotIndexToOpen); }
    Fibers::Coroutine AfterScreenAcquired() override {
        log.push_back("acquired");
        // At this hook the avatars are already rebuilt but the post-play walk has not begun, so
        // the position is the one the walk will start from.
        if (MapAvatar* me = GetMapContentController().Avatars().GetMeAvatar()) meWhenAcquired = me->transform()->localPosition();
        return {};
    }
    void AfterScreenLost() override { log.push_back("lost"); }
    std::shared_ptr<screens::IFlow> CreateFlowForDot(int dotIndex) override {
        log.push_back("flow:" + std::to_string(dotIndex));
        // The next dot is copied into the level now. A test that wants another one has to set
        // nextDotOfLevels before it taps.
        lastLevel = std::make_shared<LevelFlow>(screens, nextDotOfLevels);
        return lastLevel;
    }
    void OnApplicationWillEnterForeground() override { ++foregrounds; }

private:
    // Static with a raw pointer, so a running sequence does not keep the flow alive and must not
    // outlast it.
    static Fibers::Coroutine PostPlay(TestMapFlow* self, int nextDot) {
        self->log.push_back("postplay:" + std::to_string(nextDot));
        Fibers::Coroutine walk = self->AnimateAvatarProgressIfAny();
        // Waits for the whole walk. A sequence that is cut short leaves its first entry in the log
        // without the done entry, which is how the tests tell the two apart.
        co_yield std::move(walk);
        self->log.push_back("postplay done");
    }
    screens::IFullScreenManager& screens;
    std::vector<std::string>& log;
};

// Puts the map flow on a real stack and screen manager and moves time by counted frames. A test
// changes the flow's numbers or flags, runs some frames, then looks at the log and at what is on
// top.
class MapFlowTest : public SagaCoreTest {
protected:
    // Runs long enough for the first start sequence to finish, so each test begins with an idle
    // map, the avatar on dot 1 and the entries of that first showing still in the log.
    MapFlowTest() {
        flow = std::make_shared<TestMapFlow>(facade, *screenManager, *flowStack, log);
        flowStack->Push(flow);
        Frames(30);
    }
    // The resume event is static and would otherwise carry subscribers from one test into the
    // next.
    ~MapFlowTest() override { VantrelModules::DeviceUtils::ActivityManager::ResetForNewRun(); }

    // Builds a dot of its own carrying the level's number and hands it to the streamer as a click,
    // so no real input is needed. The map must have a view, because the streamer is reached
    // through it.
    void Tap(int levelId) {
        auto* streamer = flow->GetMapContentController().MapView()->MapStreamer();
        engine::GameObject* object = engine.CreateGameObject("Dot");
        auto* dot = object->AddComponent<streamed_map_test::StreamDot>();
        dot->levelId = levelId;
        streamer->DebugMapDotClick(dot);
    }
    // Plays a level from dot `dot` to its end and back to the map, frame by frame.
    void PlayLevel(int dot, int nextDot, int unlockedAfter) {
        // Set before the tap, since the level copies it when it is created.
        flow->nextDotOfLevels = nextDot;
        Tap(dot);
        Frames(3);
        // Raised while the level has the screen. The map's remembered dot is then still the old
        // one when it comes back, which is what makes the avatar walk.
        flow->farthest = unlockedAfter;
        // This only sets a flag. The level notices it on a later step, so the caller has to run
        // frames before it looks for results.
        flow->lastLevel->finished = true;
    }
    // Empties the log as it returns it, so each check sees only what happened since the one
    // before.
    std::vector<std::string> TakeLog() { return std::exchange(log, {}); }
    // Asked for anew each time, since the avatars are rebuilt with the views and an older pointer
    // may be stale.
    MapAvatar* Me() { return flow->GetMapContentController().Avatars().GetMeAvatar(); }

    // First, so that it outlives the flows that write it: they go with the stack and the manager.
    std::vector<std::string> log;
    std::shared_ptr<SlowTransition> transition = std::make_shared<SlowTransition>();
    std::shared_ptr<screens::FullScreenManager> screenManager = std::make_shared<screens::FullScreenManager>(transition);
    std::shared_ptr<screens::FlowStack> flowStack = std::make_shared<screens::FlowStack>();
    std::shared_ptr<TestMapFlow> flow;
};

TEST_F(MapFlowTest, TheFirstShowingRunsTheStartSequenceOnce) {
    // The -1 means that no finished flow named a dot to open.
    EXPECT_EQ(TakeLog(), (std::vector<std::string>{"acquired", "postplay:-1", "postplay done"}));
    EXPECT_EQ(screenManager->Top(), flow);
    EXPECT_TRUE(flow->IsMapIdle());
    EXPECT_EQ(flow->VisibleAvatarDotIndex(), 1);
    EXPECT_EQ(Local(Me()), Dot(1));
}

TEST_F(MapFlowTest, OnlyATapOnAPlayableDotWhileTheMapIsTopStartsAFlow) {
    TakeLog();
    Tap(2);
    EXPECT_TRUE(TakeLog().empty()) << "above the farthest unlocked dot";
    Tap(1);
    // No frame has run since the tap, so the flow is created and the map loses its screen within
    // the tap itself.
    EXPECT_EQ(TakeLog(), (std::vector<std::string>{"flow:1", "lost"}));
    EXPECT_EQ(flowStack->Top(), flow->lastLevel);
    flow->lastLevel->finished = true;
    Frames(30);
    TakeLog();

    // A flow on top that leaves the map on screen.
    auto overlay = std::make_shared<LevelFlow>(*screenManager, 0);
    overlay->takesScreen = false;
    flowStack->Push(overlay);
    // Dot 0 lies below the farthest dot and would be playable, so the refusal can come only from
    // the flow on top.
    Tap(0);
    EXPECT_TRUE(TakeLog().empty()) << "another flow is top";
    overlay->finished = true;
}

TEST_F(MapFlowTest, TheFinishedFlowNamesTheDotToOpen) {
    // Zero and negative numbers all become -1, so only a number above 0 names a dot. The last case
    // passes 2 on although dot 1 is the farthest, so the number is not held back to what is
    // unlocked.
    struct Case {
        int nextDot;
        std::string postPlay;
    } cases[] = {{0, "postplay:-1"}, {-3, "postplay:-1"}, {1, "postplay:1"}, {2, "postplay:2"}};
    for (const Case& c : cases) {
        TakeLog();
        PlayLevel(1, c.nextDot, 1);
        Frames(6);
        const std::vector<std::string> entries = TakeLog();
        // Searched for and not compared with the whole log, which also holds the entries for the
        // tap and for the screen going and coming back.
        EXPECT_NE(std::find(entries.begin(), entries.end(), c.postPlay), entries.end()) << "next dot " << c.nextDot;
    }
}

TEST_F(MapFlowTest, TheStartSequenceWaitsForTheScreenEvenWhenTheMapIsTopFirst) {
    TakeLog();
    transition->inFrames = 4;
    flow->nextDotOfLevels = 0;
    Tap(1);
    // Long enough for the level to have the screen for good, with its four frames of transition
    // behind it.
    Frames(8);
    flow->lastLevel->leaveScreenLate = true;
    flow->lastLevel->finished = true;
    // One frame ends the level and starts its late pop. The map is top and has acquired the
    // screen, but the four frames until it is ready have only begun.
    Frames(1);
    ASSERT_EQ(flowStack->Top(), flow) << "the stack made the map top before the screen came back";
    // A sequence counts as running from the moment it starts to wait, which is what keeps a second
    // one from starting.
    EXPECT_TRUE(flow->IsSequenceRunning());
    EXPECT_EQ(TakeLog(), (std::vector<std::string>{"flow:1", "lost", "acquired"})) << "the screen is back, not yet ready";

    // Another flow ends while the sequence still waits: no second sequence starts.
    auto passing = std::make_shared<LevelFlow>(*screenManager, 2);
    passing->takesScreen = false;
    // Already finished when pushed, so it ends as soon as it is stepped.
    passing->finished = true;
    flowStack->Push(passing);
    Frames(2);
    EXPECT_TRUE(TakeLog().empty()) << "the sequence still waits for the screen";
    Frames(30);
    // The -1 belongs to the level that ended first. The dot 2 named by the passing flow is not
    // taken over by the waiting sequence.
    EXPECT_EQ(TakeLog(), (std::vector<std::string>{"postplay:-1", "postplay done"}));
}

TEST_F(MapFlowTest, AFlowThatNeverTookTheScreenStillGetsItsStartSequence) {
    // The first sequence must be over, or the flows below would be swallowed by it as in the test
    // above.
    ASSERT_FALSE(flow->IsSequenceRunning());
    TakeLog();
    for (int nextDot : {3, 4}) {
        auto overMap = std::make_shared<LevelFlow>(*screenManager, nextDot);
        overMap->takesScreen = false;
        overMap->finished = true;
        flowStack->Push(overMap);
        Frames(30);
        // There is no lost or acquired entry because the screen never changed hands. The sequence
        // must not depend on a new acquisition to start.
        EXPECT_EQ(TakeLog(), (std::vector<std::string>{"postplay:" + std::to_string(nextDot), "postplay done"}))
            << "the map kept a ready screen, so the dot it names opens";
    }
}

TEST_F(MapFlowTest, LosingTheScreenMidWalkStopsItAndTheNextShowingWalksAgain) {
    // The level names no dot but unlocks dot 2, so the sequence has a walk from 1 to 2 to show.
    PlayLevel(1, 0, 2);
    int frames = 0;
    while (!flow->GetMapContentController().Avatars().IsAnimating()) {
        // The bound turns a walk that never starts into a failure instead of an endless loop.
        ASSERT_LT(++frames, 20) << "the walk starts after the level";
        Frames(1);
    }
    EXPECT_TRUE(OmbrelUI::UICamera::InputDisabled());
    // Moves into the middle of the walk, so the loss of the screen interrupts something that is
    // really under way.
    Frames(3);
    TakeLog();

    // A full-screen flow takes the screen in the middle of the walk.
    auto other = std::make_shared<LevelFlow>(*screenManager, 0);
    flowStack->Push(other);
    Frames(2);
    // No done entry follows: the sequence was stopped and did not run on to its end.
    EXPECT_EQ(TakeLog(), std::vector<std::string>{"lost"});
    EXPECT_FALSE(flow->IsSequenceRunning());
    EXPECT_FALSE(OmbrelUI::UICamera::InputDisabled()) << "both walks' handlers enabled input again";
    EXPECT_FALSE(flow->GetMapContentController().Avatars().IsAnimating());
    EXPECT_EQ(flow->GetMapContentController().MapView(), nullptr);
    // The avatar's dot is still the old one. It moves on when a walk completes, so an interrupted
    // one can be shown again.
    EXPECT_EQ(flow->VisibleAvatarDotIndex(), 1);

    // Clears the position left by an earlier showing, which could otherwise satisfy the check
    // below.
    flow->meWhenAcquired.reset();
    other->finished = true;
    Frames(2);
    ASSERT_NE(Me(), nullptr) << "the avatars are rebuilt";
    EXPECT_EQ(flow->meWhenAcquired, Dot(1)) << "where they stood before the walk";
    Frames(60);
    EXPECT_EQ(Local(Me()), Dot(2));
    EXPECT_EQ(flow->VisibleAvatarDotIndex(), 2);
    EXPECT_FALSE(OmbrelUI::UICamera::InputDisabled());
}

TEST_F(MapFlowTest, AvatarProgressHooksHearTheNewDot) {
    std::vector<int> heard;
    screens::HookToken token = flow->AvatarProgressedToDotIndex().Register([&heard](int dot) -> Fibers::Coroutine {
        heard.push_back(dot);
        return {};
    });
    std::vector<int> opened;
    screens::HookToken pre = flow->PreAvatarProgression().Register([&opened](MapFlow::SequenceInfo info) -> Fibers::Coroutine {
        opened.push_back(info.AnyDotToOpen() ? info.DotIndexToOpen : -1);
        return {};
    });
    // Dot 2 is both the one to open and the newly unlocked one, so the two hooks are expected to
    // hear the same number, each once.
    PlayLevel(1, 2, 2);
    Frames(60);
    EXPECT_EQ(heard, std::vector<int>{2});
    EXPECT_EQ(opened, std::vector<int>{2});
    // Both hooks write to this test's local lists, while the flow lives in the fixture and goes
    // later. They are removed before the lists disappear.
    flow->AvatarProgressedToDotIndex().Unregister(token);
    flow->PreAvatarProgression().Unregister(pre);
}

TEST_F(MapFlowTest, TheResumeSubscriptionLastsWhileTheFlowHoldsTheScreen) {
    using VantrelModules::DeviceUtils::ActivityManager;
    EXPECT_TRUE(flow->IsSubscribedToEnterForeground());
    ActivityManager::onResumeEvent().Invoke();
    EXPECT_EQ(flow->foregrounds, 1);

    Tap(1);
    Frames(3);
    EXPECT_FALSE(flow->IsSubscribedToEnterForeground());
    ActivityManager::onResumeEvent().Invoke();
    // The count stays at 1, so the event was not heard while the level had the screen.
    EXPECT_EQ(flow->foregrounds, 1);

    flow->lastLevel->finished = true;
    Frames(3);
    EXPECT_TRUE(flow->IsSubscribedToEnterForeground());
}

TEST_F(MapFlowTest, PluginsHearOfEveryShowingAndALateOneFromTheNextAcquisition) {
    std::vector<std::string> plugins;
    // The views already exist and creation is not announced again to a latecomer. The first thing
    // this plug-in hears is therefore the end of a showing whose start it missed.
    facade->MapPlugins().push_back(std::make_shared<RecordingPlugin>(plugins));
    EXPECT_TRUE(plugins.empty()) << "added after the views were shown";
    Tap(1);
    Frames(3);
    EXPECT_EQ(plugins, std::vector<std::string>{"destroyed:Main"});
    flow->lastLevel->finished = true;
    Frames(3);
    EXPECT_EQ(plugins, (std::vector<std::string>{"destroyed:Main", "created:Main"}));
    facade->MapPlugins().clear();  // the plugin writes to this test's list, which goes first
}

TEST_F(MapFlowTest, AFlowOnScreenGoesWithTheStackAndTheManagerItDoesNotKeepAlive) {
    // A weak pointer watches the flow without keeping it alive, so the checks see the owners that
    // remain.
    std::weak_ptr<TestMapFlow> shown = flow;
    flow.reset();
    // With the test's pointer and the stack gone, the screen manager is the remaining owner.
    flowStack.reset();
    ASSERT_FALSE(shown.expired()) << "the manager holds the owner of its screen";
    screenManager.reset();
    // If the flow held the manager as well, the two would keep each other alive and this would
    // never expire.
    EXPECT_TRUE(shown.expired()) << "the flow does not hold the manager in turn";
}

TEST_F(MapFlowTest, EndingTheFlowGivesTheScreenBackAndLeavesTheStack) {
    flow->EndThisFlow();
    // The end is carried out over some frames, so the state is looked at after them and not right
    // after the call.
    Frames(4);
    EXPECT_EQ(screenManager->Top(), nullptr);
    EXPECT_TRUE(flowStack->TraverseStack().empty());
    EXPECT_EQ(flow->GetMapContentController().MapView(), nullptr);
}

}  // namespace
}  // namespace saga_core_test
