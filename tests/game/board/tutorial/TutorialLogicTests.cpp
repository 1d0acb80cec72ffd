// Tests of the in-level tutorial: each dismiss type's wait and locks, event timing, power steps,
// the step list's life and reading steps from JSON.
#include "tests/game/board/SessionFakes.h"

#include "core/fibers/FiberCtrl.h"
#include "engine/scene/Engine.h"
#include "game/board/setup/GameBoard.h"
#include "game/board/tutorial/ScriptedTutorialViews.h"
#include "game/board/tutorial/TutorialLogic.h"
#include "game/powers/cats/GamePowers.h"
#include "runtime/json/MiniJSON.h"
#include "tests/core/fibers/FiberTestSupport.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <variant>
#include <vector>

namespace board {
namespace {

// Stands in for the game view the tutorial asks about powers. A test sets charged by hand, and
// just its sign matters: 2 and 1 both mean powers are left, 0 means none.
struct FakeGameView : ITutorialGameView {
    bool PowerAreaHasChargedPowers() const override { return charged > 0; }
    int charged = 0;
};

// Keeps each state the tutorial sets, in order, so a test can check the whole sequence and not
// merely where the boss ends up.
struct FakeBoss : ITutorialBoss {
    void SetState(BossCharacterState s) override { states.push_back(s); }
    std::vector<BossCharacterState> states;
};

TutorialStep Step(DismissType type) {
    TutorialStep s;
    s.dismissType = type;
    return s;
}

// Runs the tutorial against a real event bus and scripted views, with no session or board. Time
// moves only when a test calls Frame, so whatever holds right after Start was done inside Begin
// itself.
class TutorialLogicTest : public ::testing::Test {
protected:
    TutorialLogicTest() {
        env_.deltaTime = 0.5f;
        TutorialServices services;
        services.events = bus_;
        services.views = views_;
        // The finders return pointers to fixture members, which the tutorial does not own.
        services.findGameView = [this]() -> ITutorialGameView* { return &gameView_; };
        services.findBoss = [this]() -> ITutorialBoss* { return &boss_; };
        tutorial_ = std::make_unique<TutorialLogic>(services);
        // Keeps the raw step pointers, with null marking the end of the tutorial. They point at
        // steps held elsewhere, so a test may read through them only while that step list is
        // alive.
        subscriptions_ += tutorial_->ChangedStep().Subscribe([this](const TutorialStep* s) { changes_.push_back(s); });
        emittedSubscription_ = bus_->Subscribe([this](const GameEvent& e) { emitted_.push_back(e.type); });
    }

    // Initialize has to come first, since it hands over the steps and the controls that Begin
    // works with. The controls are passed as functions returning pointers to the fixture's own
    // enablers, so the tutorial's locks can be read back through Locks.
    void Start(std::vector<TutorialStep> steps) {
        TutorialControls controls;
        controls.input = [this] { return &input_; };
        controls.swapping = [this] { return &swapping_; };
        controls.charging = [this] { return &charging_; };
        tutorial_->Initialize(std::move(steps), controls);
        tutorial_->Begin();
    }

    // Moves the fake clock on before the fibers run, so a waiting fiber sees the new time in this
    // step. Only the Update bucket is stepped.
    void Frame() {
        env_.NextFrame();
        Fibers::FiberCtrl::instance().StepBucket(Fibers::FiberBucket::Update);
    }
    // Runs one frame more than the time needs, so a wait of exactly this length is over at the
    // end. With half-second frames, 1.0 gives ceil(2) = 2 and the loop runs for i = 0, 1, 2, which
    // is three frames.
    void Frames(float seconds) {
        for (int i = 0; i <= static_cast<int>(std::ceil(seconds / env_.deltaTime)); ++i) Frame();
    }
    // Turns enabled into locked, so true means the player may not use the control. The order
    // input, swapping, charging must match DismissCase::locks.
    std::vector<bool> Locks() const { return {!input_.Enabled(), !swapping_.Enabled(), !charging_.Enabled()}; }

    engine::Engine engine_;
    Fibers::testing::FakeEnvironment env_;
    std::shared_ptr<GameEventBus> bus_ = std::make_shared<GameEventBus>();
    std::shared_ptr<ScriptedTutorialViews> views_ = std::make_shared<ScriptedTutorialViews>();
    FakeGameView gameView_;
    FakeBoss boss_;
    NestedEnabler input_, swapping_, charging_;
    std::vector<const TutorialStep*> changes_;
    std::vector<GameEventType> emitted_;
    // Declared after the enablers, views and bus, so it is destroyed before the things it works
    // on. The two subscriptions below it go earlier still, so no callback can reach changes_ or
    // emitted_ once those vectors are gone.
    std::unique_ptr<TutorialLogic> tutorial_;
    engine::Subscriptions subscriptions_;
    board::GameEventSubscription emittedSubscription_;
};

struct Tap {};
struct Seconds {
    float value;
};
using Action = std::variant<GameEventType, Tap, Seconds>;

// One row of the table test. A null view means that the step opens none while it waits. The
// actions in closeWith run in order with frames between them, and the step must survive all but
// the last.
struct DismissCase {
    DismissType type;
    const char* view;  // the view the step opens
    std::vector<bool> locks;  // input, swapping, charging while the step waits
    std::vector<Action> closeWith;
};

// A Seconds action stands for the pause between the closing event and the next step. For SwapQueue
// the step must still be current one frame after SwappedQueue, and must be gone after the five
// further frames that the Seconds{1.0f} round runs: one before the action, three in Frames and one
// after it.
TEST_F(TutorialLogicTest, EachDismissTypeLocksItsControlsAndEndsOnlyWhenItsWaitIsDone) {
    using E = GameEventType;
    const std::vector<DismissCase> cases = {
        {DismissType::TapToContinue, kTutorialMessageView, {false, false, false}, {Tap{}}},
        {DismissType::TapToContinueTight, kTutorialHintView, {true, true, true}, {Tap{}}},
        {DismissType::Shoot, kTutorialHintView, {false, true, true}, {E::ShotFired, E::BoardReadyForNextMove}},
        {DismissType::WaitATurn, nullptr, {false, false, false}, {E::BoardReadyForNextMove}},
        {DismissType::SwapQueue, kTutorialHintView, {true, false, true}, {E::SwappedQueue, Seconds{1.0f}}},
        {DismissType::UseBooster, kTutorialHintView, {true, true, true}, {E::BoosterUsed, Seconds{2.0f}}},
        {DismissType::WaitForClickingBeehive, kTutorialHintView, {true, true, false}, {E::BeehiveClicked}},
        {DismissType::WaitForFreePowerClaimed, kTutorialHintView, {true, true, false},
         {E::FreePowerClaimed, E::ActivatePower, Seconds{3.5f}}},
        {DismissType::UsePower, kTutorialHintView, {true, true, false}, {E::ActivatePower, Seconds{3.5f}}},
        {DismissType::BossNewStage, nullptr, {false, false, false}, {E::BossNewStage, Tap{}}},
    };
    for (const DismissCase& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.type));
        // A fresh tutorial for each row, so no locks or events carry over. It has no game view or
        // boss to ask, which is why the UsePower row needs just one ActivatePower. The recorder
        // behind changes_ was subscribed to the replaced tutorial and hears nothing from this one.
        tutorial_ = std::make_unique<TutorialLogic>(TutorialServices{bus_, views_, nullptr, nullptr, nullptr});
        // The views object is shared by all rows, so it is emptied to make shown[0] the view of
        // this row's own step.
        views_->shown.clear();
        // A second step follows so the first is never the last one.
        Start({Step(c.type), Step(DismissType::TapToContinue)});
        Frame();
        ASSERT_EQ(tutorial_->CurrentStep()->dismissType, c.type);
        EXPECT_EQ(Locks(), c.locks);
        if (c.view) {
            ASSERT_EQ(views_->shown.size(), 1u);
            EXPECT_EQ(views_->shown[0]->name, c.view);
        } else {
            EXPECT_TRUE(views_->shown.empty());
        }
        for (std::size_t i = 0; i < c.closeWith.size(); ++i) {
            // Checked before each action, so a step that closes on an earlier action than the last
            // one fails here with that action's index.
            EXPECT_EQ(tutorial_->CurrentStep()->dismissType, c.type) << "ended before action " << i;
            // Unrelated events never end a step.
            bus_->Emit(E::TutorialStarted);
            Frame();
            std::visit(
                [&](const auto& a) {
                    using A = std::decay_t<decltype(a)>;
                    // The branches must be if constexpr: the lambda is instantiated for each type
                    // in Action, and Emit(a) would not compile for a Tap or a Seconds.
                    if constexpr (std::is_same_v<A, GameEventType>) bus_->Emit(a);
                    if constexpr (std::is_same_v<A, Tap>) {
                        // ASSERT_TRUE returns from the lambda alone, so after a failed tap the
                        // test is marked failed but the loop carries on.
                        ASSERT_TRUE(views_->TapOpenView());
                    }
                    if constexpr (std::is_same_v<A, Seconds>) Frames(a.value);
                },
                c.closeWith[i]);
            Frame();
        }
        EXPECT_EQ(tutorial_->CurrentStep()->dismissType, DismissType::TapToContinue);
        EXPECT_EQ(Locks(), (std::vector<bool>{false, false, false}));
        // All but the next step's message view are closed.
        ASSERT_FALSE(views_->shown.empty());
        // Writing i + 1 < size leaves out the last view. A hint step has shown two views by now
        // and index 0 is checked; WaitATurn opened none, so only the next step's message is there
        // and the loop does nothing.
        for (std::size_t i = 0; i + 1 < views_->shown.size(); ++i) EXPECT_TRUE(views_->shown[i]->closed);
    }
}

// The first step is announced inside Start, before any frame. Two steps therefore give three
// changes: the first step, the second step, then null for the end. Neither of these dismiss types
// pauses, so one frame after the closing action is enough.
TEST_F(TutorialLogicTest, RunsStepsInOrderAnnouncingEachAndTheEnd) {
    Start({Step(DismissType::TapToContinue), Step(DismissType::WaitATurn)});
    ASSERT_FALSE(emitted_.empty());
    EXPECT_EQ(emitted_.front(), GameEventType::TutorialStarted);
    ASSERT_EQ(changes_.size(), 1u);
    EXPECT_FALSE(tutorial_->IsInLastStep());
    views_->TapOpenView();
    Frame();
    EXPECT_TRUE(tutorial_->IsInLastStep());
    bus_->Emit(GameEventType::BoardReadyForNextMove);
    Frame();
    ASSERT_EQ(changes_.size(), 3u);
    EXPECT_EQ(changes_[1]->dismissType, DismissType::WaitATurn);
    EXPECT_EQ(changes_[2], nullptr);
    EXPECT_EQ(tutorial_->CurrentStep(), nullptr);
    EXPECT_FALSE(tutorial_->IsRunning());
}

// With an empty list Begin does nothing visible: no TutorialStarted on the bus and no step change,
// not even the null that marks an end.
TEST_F(TutorialLogicTest, NoStepsNeverBegins) {
    Start({});
    Frame();
    EXPECT_TRUE(changes_.empty());
    EXPECT_TRUE(emitted_.empty());
    EXPECT_FALSE(tutorial_->HasSteps());
}

TEST_F(TutorialLogicTest, EventsBeforeTheWaitBeganDoNotCount) {
    Start({Step(DismissType::TapToContinue), Step(DismissType::WaitATurn)});
    bus_->Emit(GameEventType::BoardReadyForNextMove);  // during the message step
    views_->TapOpenView();
    // Five frames go by, enough to move on to WaitATurn and to close it as well if the earlier
    // event were still counted.
    Frames(2.0f);
    EXPECT_EQ(tutorial_->CurrentStep()->dismissType, DismissType::WaitATurn);
}

// ActivatePower closes the step only when no charged power is left. After the first event one
// remains, and eleven frames, longer than the 3.5 seconds the table allows for the pause, do not
// end it. After the second event a single frame does, since no step follows that would need the
// pause.
TEST_F(TutorialLogicTest, UsePowerWaitsForEveryChargedPowerAndTheLastStepSkipsThePause) {
    gameView_.charged = 2;
    Start({Step(DismissType::UsePower)});
    gameView_.charged = 1;
    bus_->Emit(GameEventType::ActivatePower);
    Frames(5.0f);
    ASSERT_NE(tutorial_->CurrentStep(), nullptr);
    EXPECT_FALSE(views_->shown[0]->closed) << "the hint stays while powers are left";
    gameView_.charged = 0;
    bus_->Emit(GameEventType::ActivatePower);
    Frame();
    EXPECT_EQ(tutorial_->CurrentStep(), nullptr);
    EXPECT_EQ(views_->shown[0]->result, 0);
    EXPECT_EQ(Locks(), (std::vector<bool>{false, false, false}));
}

// The claim alone must not end the step; the power has to be activated too. Then one frame is
// enough, where the same step followed by another one waits out a pause first.
TEST_F(TutorialLogicTest, LastFreePowerStepEndsWithoutPause) {
    Start({Step(DismissType::WaitForFreePowerClaimed)});
    bus_->Emit(GameEventType::FreePowerClaimed);
    Frame();
    bus_->Emit(GameEventType::ActivatePower);
    Frame();
    EXPECT_EQ(tutorial_->CurrentStep(), nullptr);
}

// The controls stay free until BossNewStage arrives and are all locked while the message is open.
// The recorded states show the boss made active, then inactive, then active again, so it is not
// left inactive once the message is tapped away.
TEST_F(TutorialLogicTest, BossStepWakesThePausesTheHighlightedBoss) {
    TutorialStep boss = Step(DismissType::BossNewStage);
    boss.highlightBoss = true;
    Start({boss});
    bus_->Emit(GameEventType::BossNewStage);
    Frame();
    EXPECT_EQ(Locks(), (std::vector<bool>{true, true, true}));
    views_->TapOpenView();
    Frame();
    EXPECT_EQ(boss_.states, (std::vector<BossCharacterState>{BossCharacterState::ACTIVE, BossCharacterState::INACTIVE,
                                                             BossCharacterState::ACTIVE}));
}

// The locks are already taken without a single frame, so Destroy has something to give back. The
// event sent afterwards must leave LastGameEvents empty, which shows that the bus subscription is
// gone too.
TEST_F(TutorialLogicTest, DestroyMidStepGivesTheLocksBackAndStopsListening) {
    Start({Step(DismissType::UseBooster)});
    EXPECT_EQ(Locks(), (std::vector<bool>{true, true, true}));
    tutorial_->Destroy();
    EXPECT_EQ(Locks(), (std::vector<bool>{false, false, false}));
    EXPECT_FALSE(tutorial_->IsRunning());
    bus_->Emit(GameEventType::ShotFired);
    EXPECT_TRUE(tutorial_->LastGameEvents().empty());
}

// A value with no wait of its own must not hold up the tutorial. No frame is run here, so the step
// is passed over inside Start and the next one is current at once.
TEST_F(TutorialLogicTest, UnknownDismissTypeEndsAtOnce) {
    Start({Step(static_cast<DismissType>(42)), Step(DismissType::WaitATurn)});
    EXPECT_EQ(tutorial_->CurrentStep()->dismissType, DismissType::WaitATurn);
}

// Bad input is dropped piece by piece instead of failing the whole list. The entry 7 is not an
// object, so three entries give two steps; "x" falls out of activeTiles; and "bad" leaves
// pointAtTile at -1. The number 1 is not taken as true for highlightBoss, though it does name a
// dismissType.
TEST(TutorialStepJson, ReadsFieldsKeepsDefaultsAndAcceptsNamesOrNumbers) {
    const auto parsed = VantrelModules::JSON::MiniJSON::jsonDecode(R"([
        {"activeTiles": [3, 4, "x"], "message": "Shoot!", "dismissType": 1, "pointAtTile": 4,
         "showTraceLine": true, "highlightFinger": false, "useBoosterType": "BoosterShield"},
        {"dismissType": "SwapQueue", "pointAtTile": "bad", "highlightBoss": 1},
        7
    ])");
    const auto steps = TutorialStepsFromJson(parsed.tryArrayList().get());
    ASSERT_EQ(steps.size(), 2u);
    EXPECT_EQ(steps[0].activeTiles, (std::vector<int>{3, 4}));
    EXPECT_EQ(steps[0].message, "Shoot!");
    EXPECT_EQ(steps[0].dismissType, DismissType::Shoot);
    // The finger follows pointAtTile and not highlightFinger: this step points at tile 4 with the
    // highlight off and shows it, while the next has the highlight on but no tile and does not.
    EXPECT_TRUE(steps[0].ShowsFinger());
    EXPECT_TRUE(steps[0].showTraceLine);
    EXPECT_FALSE(steps[0].highlightFinger);
    EXPECT_EQ(steps[0].useBoosterType, "BoosterShield");
    EXPECT_FALSE(steps[0].HintHasContinueButton());

    EXPECT_EQ(steps[1].dismissType, DismissType::SwapQueue);
    EXPECT_EQ(steps[1].message, "<Tutorial Message>");
    EXPECT_EQ(steps[1].pointAtTile, -1);
    EXPECT_FALSE(steps[1].ShowsFinger());
    EXPECT_FALSE(steps[1].highlightBoss);
    EXPECT_TRUE(steps[1].highlightFinger);
    EXPECT_TRUE(TutorialStepsFromJson(nullptr).empty());
}

}  // namespace
}  // namespace board

namespace board {
namespace {

// A tutorial level played through the session: the session's aim check, the queue and the cats
// read the tutorial's steps and locks, and the game events on the bus close the steps (the game
// view's listener puts the session's own there).
class SessionTutorialTest : public ::testing::Test {
protected:
    // Services are filled in and the level is put on the proxy before the session is built from
    // them. The board is then built over the session and given its pool before Initialize joins
    // the two. Begin is left to the test.
    SessionTutorialTest() : scope_(context_) {
        env_.deltaTime = 0.25f;
        auto level = testing::LevelWith(testing::SparseTiles(23, {{0, "R"}, {1, "B"}, {2, "R"}}));
        level->spawnInfos = testing::Spawns({{"NormalPiece:Red", 1.0}, {"NormalPiece:Blue", 1.0}});
        level->enabledPowerupColors = std::vector<std::string>{"Red", "Blue"};
        level->tutorialSteps = VantrelModules::JSON::MiniJSON::jsonDecode(
                                   R"([{"dismissType": "SwapQueue"}, {"dismissType": "Shoot"}, {"dismissType": 0}])")
                                   .tryArrayList();
        proxy_->asset = level;

        TutorialServices tutorialServices;
        tutorialServices.events = bus_;
        tutorialServices.views = views_;
        LevelSessionServices services;
        services.prefs = std::make_shared<testing::MemoryPrefs>();
        services.configuration = std::make_shared<testing::FakeConfig>();
        services.logicRandom = std::make_shared<VantrelModules::Random::SeededRandom>(3);
        services.gameTime = [] { return 0.0f; };
        services.makeSessionId = [] { return std::string("tutorial"); };
        services.makeTutorial = MakeTutorialFactory(tutorialServices);
        session_ = std::make_unique<LevelSession>(proxy_, nullptr, nullptr, nullptr, services);
        session_->SetPreGameBoosters({});
        board_ = std::make_unique<GameBoard>(*session_);
        board_->InitializePool(templates_.MakePool(), templates_.MakeDatabase());
        session_->Initialize(*board_, cannon_);
    }
    // The session is null here when a test has already dropped it, so it is checked before
    // Destroy.
    ~SessionTutorialTest() override {
        if (session_) session_->Destroy();
    }

    // The cast to a reference throws if the session made some other kind of tutorial, so a wrong
    // factory fails the test at once.
    TutorialLogic& Tutorial() { return dynamic_cast<TutorialLogic&>(*session_->Tutorial()); }
    void Frame() {
        env_.NextFrame();
        Fibers::FiberCtrl::instance().StepBucket(Fibers::FiberBucket::Update);
    }
    // Asks about the same aim each time, so a changed answer comes from the session's state and
    // not from the shot.
    bool CanShoot() const { return session_->IsAimValid(CannonShot{{CannonAim{{0.0f, -20.0f}, {0.0f, 1.0f}}}}); }

    engine::Engine engine_;
    Fibers::testing::FakeEnvironment env_;
    LevelContext context_;
    LevelContext::Scope scope_;
    testing::KindTemplates templates_ = testing::KindTemplates::Standard();
    std::shared_ptr<testing::FakeProxy> proxy_ = std::make_shared<testing::FakeProxy>();
    std::shared_ptr<GameEventBus> bus_ = std::make_shared<GameEventBus>();
    std::shared_ptr<ScriptedTutorialViews> views_ = std::make_shared<ScriptedTutorialViews>();
    testing::FakeCannon cannon_;
    std::unique_ptr<LevelSession> session_;
    // Holds a reference to the session, so it is declared after it and destroyed first.
    std::unique_ptr<GameBoard> board_;
};

TEST_F(SessionTutorialTest, StepsRestrictThePlayerAndTheBussEventsCloseThem) {
    ASSERT_TRUE(Tutorial().HasSteps());
    Tutorial().Begin();

    // Swap step: the queue may be swapped, but nothing may be fired or charged.
    EXPECT_EQ(Tutorial().CurrentStep()->dismissType, DismissType::SwapQueue);
    EXPECT_FALSE(CanShoot());
    EXPECT_FALSE(cannon_.input.Enabled());
    EXPECT_FALSE(session_->Powers()->ChargingEnabled.Enabled());
    EXPECT_TRUE(session_->BallQueue()->SwappingEnabled.Enabled());
    cannon_.Swap();
    Frame();
    EXPECT_EQ(Tutorial().CurrentStep()->dismissType, DismissType::SwapQueue) << "the tutorial listens to the bus alone";
    bus_->Emit(GameEventType::SwappedQueue);
    // Six frames of a quarter second make 1.5 seconds, which covers the pause after a swap before
    // the next step starts.
    for (int i = 0; i < 6; ++i) Frame();

    // Shoot step: fire, but no swap and no charging.
    ASSERT_EQ(Tutorial().CurrentStep()->dismissType, DismissType::Shoot);
    EXPECT_TRUE(cannon_.input.Enabled());
    EXPECT_TRUE(CanShoot());
    EXPECT_FALSE(session_->BallQueue()->SwappingEnabled.Enabled());
    EXPECT_FALSE(session_->Powers()->ChargingEnabled.Enabled());
    bus_->Emit(GameEventType::ShotFired);
    Frame();
    EXPECT_EQ(Tutorial().CurrentStep()->dismissType, DismissType::Shoot) << "waits for the board";
    bus_->Emit(GameEventType::BoardReadyForNextMove);
    Frame();
    EXPECT_EQ(Tutorial().CurrentStep()->dismissType, DismissType::TapToContinue);
    EXPECT_TRUE(session_->BallQueue()->SwappingEnabled.Enabled());
    EXPECT_TRUE(session_->Powers()->ChargingEnabled.Enabled());
    ASSERT_TRUE(views_->TapOpenView());
    Frame();
    EXPECT_EQ(Tutorial().CurrentStep(), nullptr);
}

// The session's destructor lets its queue go before its tutorial: nothing of the tutorial may
// stay on the bus after it.
TEST_F(SessionTutorialTest, ASessionDroppedWithoutDestroyTakesItsTutorialOffTheBus) {
    Tutorial().Begin();
    // Makes sure the tutorial is really listening first; otherwise the final check would pass
    // without showing anything.
    ASSERT_TRUE(bus_->HasSubscribers());
    // Runs the destructor alone, without Destroy. The bus is also held by the fixture, so it
    // outlives the session and can still be asked for subscribers.
    session_.reset();
    EXPECT_FALSE(bus_->HasSubscribers()) << "nothing of the gone tutorial listens to the bus";
}

}  // namespace
}  // namespace board
