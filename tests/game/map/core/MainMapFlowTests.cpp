// The main map flow on a real flow stack, full-screen manager and streamed map: which flow a dot
// starts, the post-level sequence with scripted placements and popups, the automatic opening of
// the next level, new game sessions, and the jump after a login's settings synchronisation.
#include "game/map/core/MainMapFlow.h"
#include "game/screens/flows/FlowStack.h"
#include "game/screens/flows/FullScreenManager.h"
#include "services/device/bridges/ActivityManager.h"
#include "tests/game/map/core/MainRoadFakes.h"

#include <algorithm>
#include <set>
#include <stdexcept>

namespace main_road_test {
namespace {

// A flow a dot started: it holds the full screen until `finished`, then names `nextDot`.
class HeldFlow : public screens::IFlow,
                 public screens::IFullScreenOwner,
                 public INextMapDot,
                 public std::enable_shared_from_this<HeldFlow> {
public:
    HeldFlow(screens::IFullScreenManager& screens, std::string name, int nextDot) : screens(screens), name(std::move(name)), nextDot(nextDot) {}
    // The coroutine gets its own shared reference, so the flow lives as long as its body does.
    // This needs the object to be owned by a shared_ptr already, which Make ensures.
    Coroutine Run() override { return Body(shared_from_this()); }
    void OnExit() override {}
    Coroutine ScreenAcquired() override { return {}; }
    void ScreenLost() override {}
    void ScreenReady() override {}
    // The map reads this once the flow is over: 3 asks for dot 3 to open by itself, -1 asks for
    // nothing.
    int NextDotIndexToOpen() const override { return nextDot; }
    // The test's manager, which outlives the flow as the game's does.
    screens::IFullScreenManager& screens;
    std::string name;
    int nextDot;
    // Polled by the body each time it is resumed, so setting it takes effect on a later frame and
    // not at once.
    bool finished = false;

private:
    // Static with `self` by value, so the coroutine frame holds the flow and never relies on a
    // bare `this` that could be gone between two frames.
    static Coroutine Body(std::shared_ptr<HeldFlow> self) {
        Coroutine push = self->screens.Push(self);
        co_yield std::move(push);
        while (!self->finished) co_yield nullptr;
        // The screen is given back only after `finished`. Until this pop the map underneath stays
        // without the screen and runs no sequence.
        Coroutine pop = self->screens.Pop();
        co_yield std::move(pop);
    }
};

// One object plays both the level factory and the story provider, so story, gate and level flows
// share the log and `last`.
class RecordingLevelsFactory : public IMainLevelsFlowFactory, public IStoryIntroProvider {
public:
    RecordingLevelsFactory(Log* log, screens::IFullScreenManager& screens) : log(log), screens(screens) {}
    std::shared_ptr<screens::IFlow> CreateGateFlow() override { return Make("gate", -1); }
    // The name carries the proxy's level index, as in "level 3". `nextDot` is copied into the flow
    // here, so a test must set it before the flow is created; later changes go to `last->nextDot`.
    std::shared_ptr<screens::IFlow> CreateMainLevelFlow(levels::LevelProxy proxy) override {
        return Make("level " + std::to_string(proxy.Index()), nextDot);
    }
    std::shared_ptr<screens::IFlow> CreateStoryFlow() override { return Make("story", 1); }
    // The entry is logged on creation, not when the flow runs, so asking for a flow without
    // pushing it leaves a trace in the log too.
    std::shared_ptr<HeldFlow> Make(std::string name, int next) {
        log->push_back("flow " + name);
        last = std::make_shared<HeldFlow>(screens, std::move(name), next);
        return last;
    }
    Log* log;
    screens::IFullScreenManager& screens;
    int nextDot = -1;
    // The newest flow only: creating another one replaces it, and Finish always acts on this one.
    std::shared_ptr<HeldFlow> last;
};

// Notes each placement; the ones in `breaking` break the flow.
class RecordingPlacements : public placements::IPlacementRunner {
public:
    explicit RecordingPlacements(Log* log) : log(log) {}
    // The result is written only for a broken placement and is left untouched otherwise. The
    // returned coroutine is empty, so a placement takes no time of its own.
    Coroutine Run(const placements::BreakablePlacementIdentifier& placement, EnumeratorResult<bool> wasFlowBroken) override {
        log->push_back("placement " + placement.ID());
        if (breaking.count(placement.ID())) wasFlowBroken.Set(true);
        return {};
    }
    // This overload has no result to write, so naming such a placement in `breaking` changes
    // nothing.
    Coroutine Run(const placements::NonBreakablePlacementIdentifier& placement) override {
        log->push_back("placement " + placement.ID());
        return {};
    }
    void SetOverrideCategoryViewLimit(placements::PlacementCategory, int) override {}
    void RemoveOverrideCategoryViewLimit(placements::PlacementCategory) override {}
    std::string RunningPlacementId() const override { return ""; }
    Log* log;
    std::set<std::string> breaking;
};

// Runs the provider's progress animation when a level was unlocked and writes the scripted result.
class ScriptedPopupManager : public placements::IMapPopupManager {
public:
    explicit ScriptedPopupManager(Log* log) : log(log) {}
    bool IsPopupFlowRunning() const override { return false; }
    std::shared_ptr<placements::IPopupManagerProvider> popupManagerProvider() const override { return nullptr; }
    // Returns `written`, not the scripted `result`: a caller sees the script only after a run has
    // reached its end.
    const placements::PopupResult& popupResult() const override { return written; }
    void ConsumeNewSession() override {}
    void RegisterPopupObject(std::shared_ptr<placements::IMapPopup>) override {}
    // The provider's shared pointer moves into the coroutine, so the popups own their provider
    // while they run. AFlowTerminatedWhileItsPopupsRunIsReleased depends on that ownership.
    Coroutine Run(std::shared_ptr<placements::IPopupManagerProvider> provider, bool willShowLevelStartView, int levelUnlockedIndex) override {
        return RunPopups(this, std::move(provider), willShowLevelStartView, levelUnlockedIndex);
    }
    Coroutine RunCustomLocation(std::shared_ptr<placements::IPopupManagerProvider>, bool, int, placements::PopupLocation) override {
        return {};
    }
    Log* log;
    // What the next completed run will publish. Tests may change it up to the end of that run,
    // since it is copied last.
    placements::PopupResult result;
    // The popups wait while set, as a popup the player has not answered.
    bool stall = false;

private:
    static Coroutine RunPopups(ScriptedPopupManager* self, std::shared_ptr<placements::IPopupManagerProvider> provider, bool startView,
                               int unlocked) {
        // Logged before the stall, so a run that never gets further still shows up. The entry
        // reads "popups moving 3" when a start view will follow and dot 3 was unlocked, "popups
        // still -1" when neither holds.
        self->log->push_back("popups " + std::string(startView ? "moving" : "still") + " " + std::to_string(unlocked));
        while (self->stall) co_yield nullptr;
        // -1 stands for no unlocked level, and then the avatar does not walk. 0 is a valid index
        // and does walk.
        if (unlocked >= 0) {
            Coroutine walk = provider->AnimateProgress();
            co_yield std::move(walk);
            // Reached only after the yielded walk has finished, so this entry proves that the
            // popups waited for the avatar.
            self->log->push_back("walked");
        }
        // Published after the walk, so even a run scripted as broken animates the progress first
        // and is found broken afterwards.
        self->written = self->result;
    }
    placements::PopupResult written;
};

// Keeps a single pending flag for all recipients: whoever consumes the session consumes it for
// everybody.
class FakeSessions : public game::IGameSessionManager {
public:
    VantrelModules::Foundation::EventView<> NewSessionStarted() override { return started; }
    void StartNewSession() override {
        // Set before the event is raised, so a listener that asks for the pending session from
        // inside its handler already finds it.
        pending = true;
        started.Invoke();
    }
    bool HasPendingSessionForRecipient(const void*) override { return pending; }
    void ConsumeSessionForRecipient(const void*) override { pending = false; }
    void CheckNewSession() override {}
    engine::Event<> started;
    bool pending = false;
};

// Both directions return empty coroutines, so a change of screen owner adds no transition frames
// to the counts the tests use.
class InstantTransition : public screens::IFullScreenTransition {
public:
    Coroutine TransitionOut() override { return {}; }
    Coroutine TransitionIn() override { return {}; }
    void FullyOut() override {}
};

// Notes each request to take in newly available level databases.
class RecordingLevelDatabases : public levels::ILevelDatabaseCollection {
public:
    explicit RecordingLevelDatabases(Log* log) : log(log) {}
    void RegisterLevelDatabaseListener(const std::string&) override {}
    void UpdateLevelDatabasesIfAvailable() override { log->push_back("level databases updated"); }
    std::shared_ptr<levels::LevelDatabase> GetLevelDatabase(const levels::MapIdentifier&) override { return nullptr; }
    Log* log;
};

class MainMapFlowTest : public saga_core_test::SagaCoreTest {
protected:
    MainMapFlowTest() {
        // The main map cuts itself off above the release cap with an end piece.
        collection->settings->endPiecePrefabPath = "Assets/Resources/StreamEnd.prefab";
        collection->settings->endPieceVisibleHeight = 30;
    }
    // The activity manager is reset through a static call, because its state would otherwise carry
    // over into the next test.
    ~MainMapFlowTest() override { VantrelModules::DeviceUtils::ActivityManager::ResetForNewRun(); }
    // Builds a fresh flow from the fixture's current fakes, pushes it and lets its opening
    // sequence run. A test may call it repeatedly, but should terminate the stack in between.
    // Whatever the opening sequence has to see must be set before the call.
    void Show(bool withStory = false, bool withButtons = false) {
        MainMapServices services;
        if (withButtons) {
            RegisterMainMapButtonsView(engine.registry());
            engine.RegisterTemplate("Map/MainMapButtonsView", streamed_map_test::Parsed(R"({"name": "MainMapButtonsView", "components": [
                {"class": "UIElement", "fields": {"mSize": [640, 960]}}, {"class": "MainMapButtonsView", "fields": {"blockOtherViews": false}}]})"));
            services.assetModel = std::make_shared<AssetModel>();
            services.viewPresenter = viewManager;
            // Given only together with the buttons view, so the logs of the other tests have no
            // "level databases updated" entry.
            services.levelDatabases = std::make_shared<RecordingLevelDatabases>(&log);
        }
        services.mainProgression = progression;
        services.mapPopupManager = popups;
        services.gameSessionManager = sessions;
        services.placementRunner = placementRunner;
        services.mainLevelsFlowFactory = levels;
        if (withStory) services.storyIntroProvider = levels;
        // The set is read on each question, so a test can change `gates` after the flow was built.
        // Every gate dot answers index 0, all others -1.
        services.gateIndexOfDot = [this](int dot) { return gates.count(dot) ? 0 : -1; };
        services.events.loggedIn = loggedIn;
        services.events.loggedOut = loggedOut;
        services.events.settingsSynced = synced;
        // Null unless the test made a hook list before Show, which means no settled hooks at all.
        services.afterMapPopups = afterMapPopups;
        flow = std::make_shared<MainMapFlow>(facade, *screenManager, *flowStack, std::move(services));
        flowStack->Push(flow);
        // Enough frames for the opening sequence to run to its end, or up to a stalled popup.
        Frames(30);
    }
    std::string CreatedFor(int dot) {
        log.clear();
        // Only creates the flow and never pushes it, so no level runs and the map stays as it was.
        // A null flow gives "none".
        auto created = std::dynamic_pointer_cast<HeldFlow>(Create(dot));
        return created ? created->name : "none";
    }
    std::shared_ptr<screens::IFlow> Create(int dot) { return flow->CreateFlowForDot(dot); }
    // Finishes the flow a dot started, after the player reached `farthestAfter`.
    void Finish(int farthestAfter) {
        // The progress must change before the flow ends: the map compares it on its return, and a
        // later change would not count as an unlocked level.
        progression->farthest = farthestAfter;
        levels->last->finished = true;
        // Long enough for the pop, the whole sequence with the walk, and the start of a flow that
        // opens by itself.
        Frames(120);
    }
    // Empties the log as it returns it, so each call sees only what happened since the one before.
    Log Take() { return std::exchange(log, {}); }
    void Tap(int levelId) {
        auto* streamer = flow->GetMapContentController().MapView()->MapStreamer();
        // A dot made on the spot with nothing but its level id stands in for a streamed one, so a
        // tap works wherever the map is scrolled.
        auto* dot = engine.CreateGameObject("Dot")->AddComponent<streamed_map_test::StreamDot>();
        dot->levelId = levelId;
        streamer->DebugMapDotClick(dot);
    }

    // Declared first and so destroyed last: the fakes below keep a raw pointer to it.
    Log log;
    std::shared_ptr<RecordingProgression> progression = std::make_shared<RecordingProgression>(&log);
    std::shared_ptr<ScriptedPopupManager> popups = std::make_shared<ScriptedPopupManager>(&log);
    std::shared_ptr<FakeSessions> sessions = std::make_shared<FakeSessions>();
    std::shared_ptr<RecordingPlacements> placementRunner = std::make_shared<RecordingPlacements>(&log);
    // Dot 2 is a gate by default. Tests that play level 2 clear the set first, otherwise the tap
    // at farthest 2 would start the gate.
    std::set<int> gates{2};
    engine::Event<> loggedIn, loggedOut, synced;
    // Must stay above `levels`, whose initializer dereferences it. `flow` is declared below both
    // the manager and the stack, so it is released before them.
    std::shared_ptr<screens::FullScreenManager> screenManager = std::make_shared<screens::FullScreenManager>(std::make_shared<InstantTransition>());
    std::shared_ptr<screens::FlowStack> flowStack = std::make_shared<screens::FlowStack>();
    std::shared_ptr<RecordingLevelsFactory> levels = std::make_shared<RecordingLevelsFactory>(&log, *screenManager);
    std::shared_ptr<MainMapFlow> flow;
    std::shared_ptr<screens::HookList<>> afterMapPopups;
};

// The farthest dot decides between gate and level. With a gate at dot 2 and farthest 2 the gate
// starts; with farthest 3 it is passed and level 3 is meant, which opens under cap 4 but not under
// cap 2.
TEST_F(MainMapFlowTest, EachDotStartsTheStoryAGateOrALevelWithinTheReleaseCap) {
    const struct {
        int farthest, maxAvailable, dot;
        bool story;
        std::string created;
    } cases[] = {
        {3, 4, 0, true, "story"},      // the story even far along the map
        {3, 4, 0, false, "level 0"},   // no story provider: dot 0 is a level
        {2, 4, 2, true, "gate"},       // the gate at the farthest unlocked dot
        {3, 4, 2, true, "level 3"},    // a passed gate opens the level behind it
        {3, 2, 2, true, "none"},       // ... unless that level is above the cap
        {3, 2, 3, true, "none"},       // a dot above the cap
        {3, 4, 1, true, "level 1"},
    };
    for (const auto& c : cases) {
        Show(c.story);
        // Set after Show, because only the creation of the flow is checked here and it reads both
        // values when asked.
        progression->farthest = c.farthest;
        progression->maxAvailable = c.maxAvailable;
        EXPECT_EQ(CreatedFor(c.dot), c.created) << "dot " << c.dot << " farthest " << c.farthest << " cap " << c.maxAvailable;
        flowStack->TerminateAll();
    }
}

TEST_F(MainMapFlowTest, ACompletedLevelWalksTheAvatarAndOpensTheNextLevelByItself) {
    progression->farthest = 2;
    gates.clear();
    Show();
    // The first visit has nothing new to show: no unlocked level, no walk, and no SessionStart
    // since no session is pending.
    EXPECT_EQ(Take(), (Log{"placement PreAnimateAvatar", "placement MapIdle", "popups still -1", "placement PostAnimateAvatar"}));

    levels->nextDot = 3;
    Tap(2);
    Frames(3);
    // Farthest goes from 2 to 3 while the level holds the screen, hence "popups moving 3" and the
    // walk. The level's own next dot then opens level 3 without a second tap.
    Finish(3);
    EXPECT_EQ(Take(), (Log{"flow level 2", "placement PreAnimateAvatar", "placement MapIdle", "popups moving 3", "walked",
                           "placement PostAnimateAvatar", "flow level 3"}));
    EXPECT_EQ(flowStack->Top(), levels->last);
    EXPECT_EQ(flow->VisibleAvatarDotIndex(), 3);

    // Set on the running flow itself, since it copied its next dot when it was created.
    levels->last->nextDot = -1;
    // Farthest stays at 3, so this return counts as no progress: the popups get -1 and the avatar
    // stays where it is.
    Finish(3);
    EXPECT_EQ(Take(), (Log{"placement PreAnimateAvatar", "placement MapIdle", "popups still -1", "placement PostAnimateAvatar"}))
        << "with Exit nothing opens";
}

TEST_F(MainMapFlowTest, ABrokenPlacementOrPopupFlowSkipsTheRest) {
    // `tail` lists what follows PreAnimateAvatar. The first three cases stop at the broken step.
    // In the last one nothing is broken, but the blocked start view keeps level 3 from opening,
    // and SessionStart runs instead.
    const struct {
        std::string breaking;
        bool popupsBroken, startViewBlocked;
        Log tail;
    } cases[] = {
        {"MapIdle", false, false, {"placement MapIdle"}},
        {"", true, false, {"placement MapIdle", "popups moving 3", "walked"}},
        {"PostAnimateAvatar", false, false, {"placement MapIdle", "popups moving 3", "walked", "placement PostAnimateAvatar"}},
        {"", false, true, {"placement MapIdle", "popups moving 3", "walked", "placement PostAnimateAvatar", "placement SessionStart"}},
    };
    for (const auto& c : cases) {
        // Put back for each case, since Finish of the case before left it at 3 and no level would
        // be unlocked.
        progression->farthest = 2;
        gates.clear();
        Show();
        placementRunner->breaking = {c.breaking};
        popups->result = placements::PopupResult{};
        popups->result.flowBroken = c.popupsBroken;
        popups->result.startViewBlocked = c.startViewBlocked;
        // Set after the opening sequence, so the session is still pending for the run under test.
        // It shows that a broken run never reaches SessionStart.
        sessions->pending = true;
        levels->nextDot = 3;
        Tap(2);
        Frames(3);
        // Drops the entries of Show and of the tap. Show still ran with the placements broken by
        // the previous case, so its entries are not worth comparing.
        Take();
        Finish(3);
        Log expected{"placement PreAnimateAvatar"};
        expected.insert(expected.end(), c.tail.begin(), c.tail.end());
        EXPECT_EQ(Take(), expected) << c.breaking << c.popupsBroken << c.startViewBlocked;
        flowStack->TerminateAll();
    }
}

// The popups hold the map flow as their provider while they run on the flow's own fiber: a map
// flow terminated in the middle of its popups is let go, not kept alive by its own sequence.
TEST_F(MainMapFlowTest, AFlowTerminatedWhileItsPopupsRunIsReleased) {
    progression->farthest = 2;
    // Must be set before Show, because the popups already start within its frames.
    popups->stall = true;
    Show();
    ASSERT_TRUE(flow->IsSequenceRunning());
    EXPECT_EQ(Take(), (Log{"placement PreAnimateAvatar", "placement MapIdle", "popups still -1"}));
    std::weak_ptr<MainMapFlow> held = flow;
    // Stack, screen manager and fixture let go one after the other. After that only the popups'
    // coroutine could still hold the flow, and `held` tells whether it was released with the
    // flow's fiber.
    flowStack->TerminateAll();
    screenManager->ReleaseOwners();
    flow.reset();
    EXPECT_TRUE(held.expired());
}

TEST_F(MainMapFlowTest, ANewPlayerWithAStoryRunsOnlyTheFirstPlacement) {
    // Both 0 and 1 count as new when there is a story provider: the sequence ends after its first
    // placement, without popups.
    for (int farthest : {0, 1}) {
        progression->farthest = farthest;
        Show(true);
        EXPECT_EQ(Take(), (Log{"placement PreAnimateAvatar"})) << farthest;
        flowStack->TerminateAll();
    }
}

TEST_F(MainMapFlowTest, TheSettledHooksRunAfterThePopupsOfEveryVisitBeforeALevelOpensByItself) {
    // Made before Show, which hands the list over to the flow's services.
    afterMapPopups = std::make_shared<screens::HookList<>>();
    const screens::HookToken token = afterMapPopups->Register([this]() -> Fibers::Coroutine {
        log.push_back("settled");
        return {};
    });
    progression->farthest = 2;
    gates.clear();
    Show();
    EXPECT_EQ(Take(), (Log{"placement PreAnimateAvatar", "placement MapIdle", "popups still -1", "placement PostAnimateAvatar", "settled"}));
    levels->nextDot = 3;
    Tap(2);
    Frames(3);
    Finish(3);
    // The order is the point: "settled" comes after the last placement but before "flow level 3",
    // so hooks finish while the map still has the screen.
    EXPECT_EQ(Take(), (Log{"flow level 2", "placement PreAnimateAvatar", "placement MapIdle", "popups moving 3", "walked",
                           "placement PostAnimateAvatar", "settled", "flow level 3"}));
    flowStack->TerminateAll();

    progression->farthest = 0;
    Show(true);
    EXPECT_EQ(Take(), (Log{"placement PreAnimateAvatar", "settled"})) << "a new player's visit settles after its one placement";
    flowStack->TerminateAll();
    // The hook captures this test, so it is taken out before the test ends.
    afterMapPopups->Unregister(token);
}

TEST_F(MainMapFlowTest, ANewSessionRunsTheSequenceWhileTheMapIsIdleAndNothingWhileALevelRuns) {
    progression->farthest = 3;
    Show();
    Take();
    // No tap and no return from a level is needed: the event alone starts the sequence on an idle
    // map, and the pending session adds SessionStart at its end.
    sessions->StartNewSession();
    Frames(5);
    EXPECT_EQ(Take(), (Log{"placement PreAnimateAvatar", "placement MapIdle", "popups still -1", "placement PostAnimateAvatar",
                           "placement SessionStart"}));

    Tap(3);
    Frames(3);
    Take();
    // The level holds the screen now, so the same event must leave the log empty.
    sessions->StartNewSession();
    Frames(5);
    EXPECT_TRUE(Take().empty()) << "a level runs";
}

TEST_F(MainMapFlowTest, ALoginThenASynchronisationJumpsToTheNewFarthestDotOnce) {
    progression->farthest = 1;
    Show();
    auto& content = flow->GetMapContentController();
    loggedIn.Invoke();
    // The login alone does not move the map; it only notes that the next synchronisation should.
    EXPECT_TRUE(flow->NeedsFocusAfterSyncedSettings());
    // Changed between login and synchronisation, as progress arriving with the account would be.
    // Jumping at login would have gone to dot 1.
    progression->farthest = 4;
    synced.Invoke();
    // Checked without running a frame, so the jump has to happen inside the event handler.
    EXPECT_EQ(content.CurrentFocusedDotIndex(), 4);
    EXPECT_FALSE(flow->NeedsFocusAfterSyncedSettings());
    // Moves away from dot 4, so that a second jump would be visible.
    content.JumpToDot(0);
    synced.Invoke();
    EXPECT_EQ(content.CurrentFocusedDotIndex(), 0) << "the second synchronisation does not jump";
}

TEST_F(MainMapFlowTest, TheButtonsViewShowsWhileTheMapHoldsTheScreen) {
    progression->farthest = 2;
    gates.clear();
    Show(false, true);
    EXPECT_EQ(Take().front(), "level databases updated") << "new databases are taken in before the map's content is used";
    // Held as an engine reference, since the view may be destroyed while the level runs and is
    // looked at again afterwards.
    engine::Ref<MainMapButtonsView> first(flow->ButtonsView());
    ASSERT_TRUE(first);
    EXPECT_EQ(viewManager->FindView<MainMapButtonsView>(), first.Get()) << "shown through the view manager";
    // Passes for an empty parameter list as well as for one with only empty values.
    EXPECT_TRUE(std::none_of(first->Parameters().begin(), first->Parameters().end(), [](const std::any& p) { return p.has_value(); }))
        << "shown without parameters";

    int escapes = 0;
    engine::Subscription escaped = first->DidEscape().Subscribe([&] { ++escapes; });
    engine.input().TapKey(engine::KeyCode::Escape);
    Frames(3);
    EXPECT_EQ(escapes, 1) << "once for one press of the back key";

    Tap(2);
    Frames(30);
    EXPECT_EQ(flow->ButtonsView(), nullptr) << "a level holds the screen";
    EXPECT_EQ(viewManager->FindView<MainMapButtonsView>(), nullptr);
    // Closing may take longer than the frames run here, so a view already gone and one still
    // closing are both accepted.
    EXPECT_TRUE(!first || first->IsClosing()) << "closed when the map lost the screen";

    Finish(3);
    ASSERT_NE(flow->ButtonsView(), nullptr) << "back on the map";
    EXPECT_NE(flow->ButtonsView(), first.Get()) << "a new instance every time";
    EXPECT_EQ(viewManager->FindView<MainMapButtonsView>(), flow->ButtonsView());
    flowStack->TerminateAll();
}

TEST_F(MainMapFlowTest, TheFactoryMakesANewFlowEachTimeAndThePopupsBuilderTheOneManager) {
    MainMapServices services;
    services.mainProgression = progression;
    services.mainLevelsFlowFactory = levels;
    // The services are passed as a plain copyable value, so the same set can be used again for the
    // failing constructors below.
    MainMapFlowFactory factory(facade, screenManager, flowStack, services);
    auto first = factory.CreateMainMapFlow();
    EXPECT_NE(std::dynamic_pointer_cast<MainMapFlow>(first), nullptr);
    EXPECT_NE(first, factory.CreateMainMapFlow());
    // A missing manager or stack is refused on construction, before any flow could be made with
    // it.
    EXPECT_THROW(MainMapFlowFactory(facade, nullptr, flowStack, services), std::invalid_argument);
    EXPECT_THROW(MainMapFlowFactory(facade, screenManager, nullptr, services), std::invalid_argument);

    // The manager is shared by the whole process. It is reset before, so that Build starts from a
    // clean instance, and after, so that later tests do not meet one tied to this test's sessions.
    placements::MapPopupManager::ResetInstance();
    const MapPopupsSystem popupsSystem = MapPopupsSystemBuilder(sessions).Build();
    EXPECT_EQ(popupsSystem.mapPopupManager, placements::MapPopupManager::Instance());
    placements::MapPopupManager::ResetInstance();
}

}  // namespace
}  // namespace main_road_test
