// The game view over real sessions of shipped levels: the start-up sequence, the level-completed
// sequence and skip, and a pooled view serving two levels.
#include "tests/game/presentation/level/GameViewFixture.h"

#include "runtime/json/MiniJSON.h"
#include "engine/rendering/Camera.h"
#include "game/board/aim/GameCannon.h"
#include "game/board/modules/Seagull.h"
#include "game/board/modules/TurnModuleContext.h"
#include "game/presentation/level/camera/BoardCamera.h"
#include "game/presentation/level/view/UIElementBounds.h"

namespace gameview::testing {
namespace {

using board::LevelSessionState;

TEST_F(GameViewTest, EndlessAndBossLevelsStartWithoutTheIntroPan) {
    const struct {
        std::string level;
        bool pans;
    } cases[] = {{"level-01", true}, {"endless-01", false}, {"boss-01", false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.level);
        GameView& v = MakeView();
        Show(NewSession(Level(c.level)));
        const auto* bar = dynamic_cast<StandInBoosterBar*>(v.Parts().boosterBar.get());
        EXPECT_EQ(v.IsPanning(), c.pans);
        EXPECT_EQ(bar->Shown(), !c.pans);
        EXPECT_EQ(v.PanningRoot()->localPosition() == engine::Vector3::zero(), !c.pans);
        v.ViewDidDisappear();
        view = nullptr;
    }
}

TEST_F(GameViewTest, AHeldStartUpWaitsForItsStartAndOnlyForOneShowing) {
    GameView& v = MakeView();
    v.HoldStartupSequence();
    Show(NewSession(Level("level-01")));
    Frames(2);
    EXPECT_FALSE(v.IsPanning()) << "the held sequence started with the appearance";
    v.StartStartupSequence();
    EXPECT_TRUE(v.IsPanning());
    v.ViewDidDisappear();
    // The pooled view's next level starts its sequence itself again.
    Show(NewSession(Level("level-01")));
    EXPECT_TRUE(v.IsPanning());
}

// Counts the listeners made and the sessions each was given.
struct CountingAchievementsListener final : IAchievementsListener {
    explicit CountingAchievementsListener(std::vector<board::LevelSession*>& given) : given(given) {}
    void Initialize(board::LevelSession& session) override { given.push_back(&session); }
    std::vector<board::LevelSession*>& given;
};

TEST_F(GameViewTest, AViewAppearingAgainOverItsSessionKeepsItsOneAchievementsListener) {
    int made = 0;
    std::vector<board::LevelSession*> given;
    environment->services.makeAchievementsListener = [&] {
        ++made;
        return std::make_unique<CountingAchievementsListener>(given);
    };
    board::LevelSession& session = NewSession(Level("level-01"));
    Show(session);
    view->ViewWillAppear();
    EXPECT_EQ(made, 1) << "a second appearance made a second listener, which counted every event again";
    EXPECT_EQ(given, (std::vector<board::LevelSession*>{&session, &session}));
    view->ViewDidDisappear();
    Show(NewSession(Level("level-01")));
    EXPECT_EQ(made, 2) << "the next level gets a listener of its own";
}

TEST_F(GameViewTest, TwoTapsRunThePanAtSixteenTimesAndTheBoostersStepSeesOne) {
    boosters->frames = -1;
    GameView& v = MakeView();
    Show(NewSession(Level("level-01"), {board::BoosterInfo{"BoosterShield"}}));
    ASSERT_TRUE(v.IsPanning());
    Tap();
    Tap();
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 16.0f);
    FramesUntil([&] { return Logged("Boosters.Resolve(BoosterShield)"); });
    ASSERT_TRUE(Logged("Boosters.Resolve(BoosterShield)"));
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1.0f);
    EXPECT_FALSE(v.IsPanning());
}

TEST_F(GameViewTest, APanCutShortGivesBackTimeScaleAndInput) {
    GameView& v = MakeView();
    Show(NewSession(Level("level-01")));
    Tap();
    ASSERT_TRUE(v.IsPanning());
    ASSERT_TRUE(OmbrelUI::UICamera::InputDisabled());
    v.ViewDidDisappear();
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1.0f);
    EXPECT_FALSE(OmbrelUI::UICamera::InputDisabled());
    EXPECT_EQ(v.PanningRoot()->localPosition(), engine::Vector3::zero());
    view = nullptr;
}

TEST_F(GameViewTest, PreGameBoostersAreConsumedWithLevelStartedUnlessFreeAndUnlimited) {
    std::vector<board::BoosterInfo> pregame(4);
    const struct {
        const char* id;
        bool isFree, isUnlimited, consumed;
    } cases[] = {{"A", false, false, true}, {"B", true, false, true}, {"C", false, true, true}, {"D", true, true, false}};
    for (std::size_t i = 0; i < 4; ++i) {
        pregame[i].id = cases[i].id;
        pregame[i].isFree = cases[i].isFree;
        pregame[i].isUnlimited = cases[i].isUnlimited;
    }
    Show(NewSession(Level("endless-01"), pregame));
    FramesUntil([&] { return Logged("Dialogs.Objective"); });
    CallLog expected{"Inventory.StartBoosterCare"};
    for (const auto& c : cases) {
        if (c.consumed) expected.push_back(std::string("Inventory.Consume(") + c.id + ",1,LevelStarted)");
        expected.push_back(std::string("Boosters.Resolve(") + c.id + ")");
    }
    expected.push_back("Dialogs.Objective");
    EXPECT_EQ(log, expected);
}

TEST_F(GameViewTest, ClosingTheViewDuringThePreGameBoostersGivesUIInputBack) {
    boosters->frames = -1;
    GameView& v = MakeView();
    Show(NewSession(Level("endless-01"), {board::BoosterInfo{"BoosterShield"}}));
    Frames(2);
    ASSERT_TRUE(Logged("Boosters.Resolve(BoosterShield)"));
    ASSERT_TRUE(OmbrelUI::UICamera::InputDisabled());
    v.ViewDidDisappear();
    EXPECT_FALSE(OmbrelUI::UICamera::InputDisabled());
    view = nullptr;
}

// A booster's hold on the view's UI input is the UI cameras' counter, and a booster cut short by
// the view closing (its Pop never comes) leaves input on; a late Pop gives back no one else's.
TEST_F(GameViewTest, BoostersHoldTheUICamerasInputAndClosingTheViewGivesItBack) {
    GameView& v = MakeView();
    Show(NewSession(Level("endless-01")));
    Frames(2);
    const bool before = OmbrelUI::UICamera::InputDisabled();
    v.UiInput().Push();
    v.UiInput().Push();
    v.UiInput().Pop();
    EXPECT_TRUE(OmbrelUI::UICamera::InputDisabled());
    v.ViewDidDisappear();
    EXPECT_EQ(OmbrelUI::UICamera::InputDisabled(), false) << "was disabled before: " << before;
    OmbrelUI::UICamera::DisableInput();  // someone else's
    v.UiInput().Pop();
    EXPECT_TRUE(OmbrelUI::UICamera::InputDisabled());
    OmbrelUI::UICamera::EnableInput();
    view = nullptr;
}

// Frames from the view's showing until the objective view shows.
TEST_F(GameViewTest, AHotStreakBonusWaitsOnlyWhenItHoldsItems) {
    const struct {
        std::vector<board::InventoryItem> bonus;
        bool mainDatabase;
        bool waits;
    } cases[] = {{{}, true, false}, {{"BoosterRainbow", "BoosterShield"}, true, true}, {{"BoosterRainbow"}, false, false}};
    for (const auto& c : cases) {
        log.clear();
        features->hotStreak = c.bonus;
        levelData->mainDatabase = c.mainDatabase;
        GameView& v = MakeView();
        const std::size_t effectsBefore = effects::EffectPool::Instance->spawnCounterPerName().count("HotStreakEffect")
                                              ? effects::EffectPool::Instance->spawnCounterPerName().at("HotStreakEffect")
                                              : 0;
        Show(NewSession(Level("endless-01")));
        const int frames = FramesUntil([&] { return Logged("Dialogs.Objective"); });
        const auto& counts = effects::EffectPool::Instance->spawnCounterPerName();
        const std::size_t effectsAfter = counts.count("HotStreakEffect") ? counts.at("HotStreakEffect") : 0;
        EXPECT_EQ(effectsAfter - effectsBefore, c.waits ? 1u : 0u);
        if (c.waits) {
            EXPECT_GE(frames, 78);  // 1.3 s
            EXPECT_EQ(Count("Boosters.Resolve(BoosterRainbow)") + Count("Boosters.Resolve(BoosterShield)"), 2);
        } else {
            EXPECT_LE(frames, 3);
            EXPECT_EQ(Count("Boosters.Resolve(BoosterRainbow)"), 0);
        }
        v.ViewDidDisappear();
        view = nullptr;
    }
}

TEST_F(GameViewTest, ScheduledBoostersResolveTheirTemplatesWithTheLevelsContext) {
    inventory->scheduled = {"ExtraMovesLogic", "RainbowLogic"};
    Show(NewSession(Level("endless-01")));
    FramesUntil([&] { return Logged("Dialogs.Objective"); });
    const CallLog tail(log.end() - 4, log.end());
    EXPECT_EQ(tail, (CallLog{"Inventory.UseScheduledBooster(Main/level)", "Boosters.ResolveTemplate(ExtraMovesLogic)",
                             "Boosters.ResolveTemplate(RainbowLogic)", "Dialogs.Objective"}));
}

std::shared_ptr<levels::LevelAsset> WithTutorial(std::shared_ptr<levels::LevelAsset> asset) {
    auto copy = std::make_shared<levels::LevelAsset>(*asset);
    copy->tutorialSteps =
        VantrelModules::JSON::MiniJSON::jsonDecode(R"([{"dismissType": "TapToContinue"}])").tryArrayList();
    return copy;
}

TEST_F(GameViewTest, ATutorialLevelRaisesOnlyTheOverrideAndShowsNoObjective) {
    GameView& v = MakeView();
    int finished = 0, overridden = 0;
    auto a = v.OnLevelObjectiveViewFinished().Subscribe([&] { ++finished; });
    auto b = v.OnLevelObjectiveViewFinishedOverride().Subscribe([&] { ++overridden; });
    Show(NewSession(WithTutorial(Level("level-01"))));
    FramesUntil([&] { return overridden > 0; });
    Frames(10);
    EXPECT_EQ(overridden, 1);
    EXPECT_EQ(finished, 0);
    EXPECT_FALSE(Logged("Dialogs.Objective"));
}

TEST_F(GameViewTest, ABeehiveTestLevelWithTheBeehiveDisabledSkipsTheTutorial) {
    const struct {
        bool abTest, enabled, tutorialRuns;
    } cases[] = {{true, false, false}, {true, true, true}, {false, false, true}};
    for (const auto& c : cases) {
        auto asset = WithTutorial(Level("endless-01"));
        asset->beehiveAbTest = c.abTest;
        features->beehiveEnabled = c.enabled;
        GameView& v = MakeView();
        board::LevelSession& session = NewSession(asset);
        v.LoadedFromPool({&session});
        v.ViewWillAppear();
        auto* tutorial = dynamic_cast<board::TutorialLogicBase*>(session.Tutorial());
        ASSERT_NE(tutorial, nullptr);
        int stepsShown = 0;
        auto probe = tutorial->ChangedStep().Subscribe([&](const board::TutorialStep* step) { stepsShown += step != nullptr; });
        v.ViewDidAppear();
        FramesUntil([&] { return Logged("Dialogs.Objective") || v.Runner().IsDone(); }, 600);
        EXPECT_EQ(stepsShown > 0, c.tutorialRuns) << c.abTest << c.enabled;
        v.ViewDidDisappear();
        view = nullptr;
    }
}

TEST_F(GameViewTest, OnlyAFreebieBoughtGrantsTheGiftAsBought) {
    const struct {
        std::optional<int> result;
        const char* gift;
    } cases[] = {{0, nullptr}, {1, "Boosters.ResolveFreeGift(bought)"}, {2, "Boosters.ResolveFreeGift(not bought)"},
                 {std::nullopt, nullptr}, {7, nullptr}};
    for (const auto& c : cases) {
        log.clear();
        dialogs->objectiveResult = c.result;
        GameView& v = MakeView();
        int finished = 0;
        auto s = v.OnLevelObjectiveViewFinished().Subscribe([&] { ++finished; });
        Show(NewSession(Level("endless-01")));
        FramesUntil([&] { return finished > 0; });
        EXPECT_EQ(finished, 1);
        const bool gifted = Logged("Boosters.ResolveFreeGift(bought)") || Logged("Boosters.ResolveFreeGift(not bought)");
        EXPECT_EQ(gifted, c.gift != nullptr);
        if (c.gift) {
            EXPECT_TRUE(Logged(c.gift));
        }
        v.ViewDidDisappear();
        view = nullptr;
    }
}

// Counts the session's changes to Completed.
struct CompletedProbe {
    explicit CompletedProbe(board::LevelSession& session)
        : subscription(session.StateChanged().Subscribe([this](board::LevelSession& s) {
              if (s.SessionState == LevelSessionState::Completed) ++completed;
          })) {}
    int completed = 0;
    engine::Subscription subscription;
};

TEST_F(GameViewTest, TheLevelCompletedSequenceEndsWithTheSessionCompletedOnce) {
    GameView& v = MakeView();
    board::LevelSession& session = NewSession(Level("endless-01"));
    CompletedProbe probe(session);
    Show(session);
    FramesUntil([&] { return Logged("Dialogs.Objective"); });
    session.SetState(LevelSessionState::ReadyForAftermath);
    // Announced again: still one sequence.
    session.SetState(LevelSessionState::ReadyForAftermath);
    FramesUntil([&] { return probe.completed > 0; });
    Frames(5);
    EXPECT_EQ(probe.completed, 1);
    EXPECT_EQ(Count("Dialogs.SlideIn"), 1);
    EXPECT_EQ(session.SessionState, LevelSessionState::Completed);
    EXPECT_FALSE(session.skipLevelResultFlow);
    EXPECT_TRUE(Logged("Dialogs.SlideIn"));
    EXPECT_EQ(log.back(), "Analytics.LevelCompleted");
    (void)v;
}

TEST_F(GameViewTest, SkipDuringTheAftermathEndsItAtOnceAndCompletesOnce) {
    GameView& v = MakeView();
    board::LevelSession& session = NewSession(Level("level-01"));
    CompletedProbe probe(session);
    Show(session);
    FramesUntil([&] { return Logged("Dialogs.Objective"); });
    session.SetState(LevelSessionState::ReadyForAftermath);
    Frames(2);
    ASSERT_EQ(probe.completed, 0);
    v.SkipButtonClicked();
    EXPECT_EQ(probe.completed, 1);
    EXPECT_TRUE(v.Runner().IsDone());
    EXPECT_TRUE(session.skipLevelResultFlow);
    v.SkipButtonClicked();
    Frames(600);
    EXPECT_EQ(probe.completed, 1);
    EXPECT_FALSE(Logged("Dialogs.SlideIn"));
    EXPECT_EQ(Count("Analytics.TapToSkip"), 1);
    EXPECT_EQ(Count("PiggyBank.EndGame"), 1);
}

TEST_F(GameViewTest, APooledViewLetsGoOfTheLastLevelWhenItDisappears) {
    auto& pool = *effects::EffectPool::Instance;
    const std::size_t poolListeners = pool.EffectSpawned().size();
    const std::size_t cannonListeners = cannon.SuperAimActivated().size();
    GameView& v = MakeView(true);
    ASSERT_NE(v.cannonBallQueue.Get(), nullptr);
    Show(NewSession(Level("level-01")));
    EXPECT_EQ(pool.EffectSpawned().size(), poolListeners + 1);
    const std::size_t cannonListenersWhileShown = cannon.SuperAimActivated().size();
    ASSERT_EQ(Count("Inventory.StopBoosterCare"), 0);
    v.ViewDidDisappear();
    // A level that ended normally gives nothing back at a later crash.
    EXPECT_EQ(Count("Inventory.StopBoosterCare"), 1);
    EXPECT_EQ(pool.EffectSpawned().size(), poolListeners);
    EXPECT_EQ(cannon.SuperAimActivated().size(), cannonListeners);
    EXPECT_EQ(v.Session(), nullptr);

    // The same view serves the next level: one set of listeners, and the first session's end is
    // not heard.
    board::LevelSession& second = NewSession(Level("level-02"));
    Show(second);
    EXPECT_EQ(pool.EffectSpawned().size(), poolListeners + 1);
    EXPECT_EQ(cannon.SuperAimActivated().size(), cannonListenersWhileShown);
    EXPECT_EQ(v.Session(), &second);
    pool.SpawnEffect("BubblePopSmoke", engine::Vector3::zero(), 0);
    cannon.ActivateSuperAim();
    FramesUntil([&] { return Logged("Dialogs.Objective"); });
    EXPECT_EQ(Count("Dialogs.Objective"), 1);
    // The queue view follows the second level's queue; a won level's aftermath flies its balls.
    second.SetState(LevelSessionState::ReadyForAftermath);
    FramesUntil([&] { return second.SessionState == LevelSessionState::Completed; });
    EXPECT_EQ(second.SessionState, LevelSessionState::Completed);
}

TEST_F(GameViewTest, BoardBoundEffectsPanWithTheBoardAndOthersStay) {
    GameView& v = MakeView();
    Show(NewSession(Level("endless-01")));
    auto& pool = *effects::EffectPool::Instance;
    effects::SpawnedEffect* smoke = pool.SpawnEffect("BubblePopSmoke", engine::Vector3::zero(), 0);
    effects::SpawnedEffect* moves = pool.SpawnEffect("FlyingMoves", engine::Vector3::zero(), 0);
    ASSERT_NE(smoke, nullptr);
    ASSERT_NE(moves, nullptr);
    EXPECT_EQ(smoke->transform()->parent(), v.EffectsPanningRoot());
    EXPECT_NE(moves->transform()->parent(), v.EffectsPanningRoot());
    EXPECT_EQ(v.EffectsPanningRoot()->gameObject()->name(), "Effects");
}

}  // namespace
}  // namespace gameview::testing

namespace gameview::testing {
namespace {

TEST_F(GameViewTest, TheViewManagerShowsTheShippedTemplateWithTheSessionAsItsParameter) {
    board::LevelSession& session = NewSession(Level("endless-01"));
    GameView* shown = ShowThroughViewManager(session);
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(shown->Session(), &session);
    EXPECT_EQ(shown->PanningRoot()->gameObject()->name(), "PanningRoot");
    ASSERT_NE(shown->Board(), nullptr);
    FramesUntil([&] { return Logged("Dialogs.Objective"); });
    EXPECT_TRUE(Logged("Dialogs.Objective"));

    shown->Close();
    FramesUntil([&] { return shown->Session() == nullptr; }, 120);
    EXPECT_EQ(shown->Session(), nullptr);
    EXPECT_EQ(shown->Board(), nullptr);
}

// The view's pool keeps the boards' pieces: the next level spawns the last one's, its prewarmed
// stock included, instead of copying the pieces' templates again, and the pieces of a level that
// went wait inactive, not destroyed with its board.
TEST_F(GameViewTest, APooledViewsNextLevelTakesTheLastLevelsPiecesBack) {
    // The pieces under the board's pool object, and those still waiting under the view.
    const auto poolPieces = [](GameView& v) {
        std::vector<engine::GameObject*> pieces;
        for (engine::Transform* pool : {v.Board()->Root()->Find("PiecesPool"), v.transform()->Find("IdlePieces")})
            for (int i = 0; pool && i < pool->childCount(); ++i) pieces.push_back(pool->GetChild(i)->gameObject());
        std::sort(pieces.begin(), pieces.end());
        return pieces;
    };
    GameView* shown = ShowThroughViewManager(NewSession(Level("level-01")));
    ASSERT_NE(shown, nullptr);
    const std::vector<engine::GameObject*> first = poolPieces(*shown);
    ASSERT_GT(first.size(), shown->Board()->GetAllPiecesOnBoard().size()) << "the stock waits under the pool object too";
    std::vector<engine::Ref<engine::GameObject>> kept(first.begin(), first.end());

    shown->Close();
    FramesUntil([&] { return shown->Session() == nullptr; }, 120);
    Frames(2);
    for (const engine::Ref<engine::GameObject>& piece : kept) {
        ASSERT_NE(piece.Get(), nullptr) << "a piece went with its board";
        EXPECT_FALSE(piece->activeInHierarchy());
    }

    board::LevelSession& second = NewSession(Level("level-01"));
    const auto state = OmbrelUI::UIViewManager::Instance()->ShowView<GameView>(OmbrelUI::ViewParameters{&second});
    ASSERT_NE(state, nullptr);
    ASSERT_EQ(state->View(), shown) << "the manager's pool serves the same view";
    ASSERT_EQ(shown->Session(), &second);
    EXPECT_EQ(poolPieces(*shown), first);
    for (board::Piece* piece : shown->Board()->GetAllPiecesOnBoard()) EXPECT_TRUE(piece->gameObject()->activeInHierarchy());
}

// The shipped template hands the shield its umbrella and the ball-queue view before the session,
// and the sky the background's instance and the railing that pans with the board; the shield lets
// go of the level when the view disappears.
TEST_F(GameViewTest, TheShippedTemplateHandsTheShieldAndTheSkyTheirObjects) {
    auto shield = std::make_shared<StandInShield>();
    auto sky = std::make_shared<StandInSky>();
    environment->parts.shield = shield;
    environment->parts.sky = sky;
    board::LevelSession& session = NewSession(Level("level-01"));
    GameView* shown = ShowThroughViewManager(session);
    ASSERT_NE(shown, nullptr);

    ASSERT_NE(shield->umbrella, nullptr);
    EXPECT_EQ(shield->umbrella, shown->transform()->Find("Shield"));
    ASSERT_NE(shield->queue, nullptr);
    EXPECT_EQ(shield->queue, shown->cannonBallQueue.Get());
    ASSERT_NE(sky->sky, nullptr);
    EXPECT_EQ(sky->sky->parent(), shown->transform()->Find("Background"));
    ASSERT_NE(sky->topOfShipRailing, nullptr);
    EXPECT_EQ(sky->topOfShipRailing->parent(), shown->PanningRoot());
    EXPECT_EQ(shield->calls, (CallLog{"UseTemplate", "UseQueueView", "Initialize"}));
    EXPECT_EQ(sky->calls, (CallLog{"UseTemplate", "Initialize"}));

    shown->Close();
    FramesUntil([&] { return shown->Session() == nullptr; }, 120);
    EXPECT_EQ(shield->calls.back(), "Release");
}

// The shipped template fits the board into its rectangle under the panning root: the board's root
// is scaled to the rectangle's width and moves whenever the panning root does, and the board
// camera takes its pan limit from the rectangle and its top band from the view, and slides the
// template's booster bar.
TEST_F(GameViewTest, TheShippedTemplatesBoardStandsInItsRectangleAndPansWithTheRoot) {
    board::LevelSession& session = NewSession(Level("level-01"));
    GameView* shown = ShowShippedPastStartUp(session);
    ASSERT_NE(shown, nullptr);

    engine::Transform* bounds = shown->PanningRoot()->Find("BoardPortraitBounds");
    ASSERT_NE(bounds, nullptr);
    auto* rectangle = bounds->gameObject()->GetComponent<OmbrelUI::UIElement>();
    ASSERT_NE(rectangle, nullptr);
    board::GameBoard& board = *shown->Board();
    ASSERT_NE(board.Root(), nullptr);
    EXPECT_EQ(board.Root()->parent(), bounds);
    EXPECT_NEAR(board.Root()->localScale().x * board.Size().x, rectangle->Size().x, 1e-2f);
    // The intro pan has ended at the bottom; the board's top stands at the rectangle's top.
    EXPECT_NEAR(shown->PanningRoot()->localPosition().y, 0.0f, 1e-3f);
    EXPECT_GE(board.Root()->localPosition().y, rectangle->Size().y * 0.5f - 1e-2f);

    const float before = board.Root()->position().y;
    shown->PanningRoot()->SetLocalPosition(engine::Vector3(0.0f, 200.0f, 0.0f));
    EXPECT_NEAR(board.Root()->position().y - before, 200.0f * shown->transform()->lossyScale().y, 1e-2f);
    shown->SetPanningPosToTargetPosition();

    auto* camera = shown->gameObject()->GetComponent<boardcamera::BoardCamera>();
    ASSERT_NE(camera, nullptr);
    EXPECT_EQ(camera->panningRoot, shown->PanningRoot());
    EXPECT_FLOAT_EQ(camera->boardBoundsHeight, rectangle->Size().y);
    EXPECT_FLOAT_EQ(camera->ownHeight, shown->GetElementSize().y);
    // The whole board is in view: a shot on the top row pans nothing.
    board::Piece* topRow = nullptr;
    for (board::Piece* piece : board.GetAllPiecesOnBoard())
        if (board.Grid().GetCoordFromIndex(piece->TileIndex()).y == 0) topRow = piece;
    ASSERT_NE(topRow, nullptr);
    engine::Vector3 pan;
    EXPECT_FALSE(camera->TryGetFocusPosition(topRow->TileIndex(), pan));
    // Rows are measured from the rectangle's bottom edge: in a view no taller than the layout,
    // whose top band reaches the top row, that row pans the board down by a row, not up and out
    // of sight as measured from the root's origin (the view's centre).
    const engine::Rect area = rectangle->GetRectInWorldPos();
    EXPECT_NEAR(camera->boardBoundsBottom,
                shown->PanningRoot()->InverseTransformPoint(engine::Vector3(area.center().x, area.yMin(), 0.0f)).y, 1e-2f);
    const float ownHeight = camera->ownHeight;
    camera->ownHeight = 960.0f;
    ASSERT_TRUE(camera->TryGetFocusPosition(topRow->TileIndex(), pan));
    EXPECT_NEAR(pan.y, -board.TileSizeInParentSpace(), 1e-2f);
    camera->ownHeight = ownHeight;
    // The bar the camera slides out of the way is the template's, 300 down from where it rests.
    ASSERT_NE(camera->boosterBarPivot, nullptr);
    EXPECT_EQ(camera->boosterBarPivot->gameObject()->name(), "BoosterBar");
    EXPECT_EQ(camera->boosterBarPivot->parent(), shown->transform());
    const engine::Vector3 barRest = camera->boosterBarPivot->localPosition();
    EXPECT_EQ(camera->BoosterBarTargetLocations()[0], barRest);
    EXPECT_EQ(camera->BoosterBarTargetLocations()[1], barRest - engine::Vector3(0.0f, 300.0f, 0.0f));
    shown->Close();
    FramesUntil([&] { return shown->Session() == nullptr; }, 120);
}

// The shipped board takes its tile size from the blue piece's template and gets the level visuals'
// top line, as wide as the board and 16 high, its lower edge on the top row's top edge, on the
// board root's layer; the line goes with the board.
TEST_F(GameViewTest, TheShippedBoardTakesItsTileSizeAndTopLineFromTheTemplates) {
    board::LevelSession& session = NewSession(Level("level-01"));
    GameView* shown = ShowThroughViewManager(session);
    ASSERT_NE(shown, nullptr);
    board::GameBoard& board = *shown->Board();
    ASSERT_NE(board.Root(), nullptr);
    EXPECT_FLOAT_EQ(board.TileSize(), 100.0f);
    engine::Transform* line = board.Root()->Find("TopLine");
    ASSERT_NE(line, nullptr);
    const auto* element = line->gameObject()->GetComponent<OmbrelUI::UIElement>();
    ASSERT_NE(element, nullptr);
    EXPECT_FLOAT_EQ(element->Size().x, board.Size().x);
    EXPECT_FLOAT_EQ(element->Size().y, 16.0f);
    EXPECT_FLOAT_EQ(line->localPosition().y - element->Size().y / 2.0f, -board.GetTrimmedTop());
    EXPECT_EQ(line->gameObject()->layer(), board.Root()->gameObject()->layer());
    engine::Ref<engine::Transform> made(line);
    shown->Close();
    FramesUntil([&] { return shown->Session() == nullptr; }, 120);
    Frames(1);
    EXPECT_EQ(made.Get(), nullptr);
}

// The pieces stand under the board's root, where its tiles are: they pan and scale with it, and a
// picture of the board's root shows them. The root goes when the level does.
TEST_F(GameViewTest, TheBoardsPiecesStandUnderItsRootAndGoWithIt) {
    board::LevelSession& session = NewSession(Level("level-01"));
    GameView* shown = ShowShippedPastStartUp(session);
    ASSERT_NE(shown, nullptr);

    board::GameBoard& board = *shown->Board();
    engine::Ref<engine::Transform> root(board.Root());
    ASSERT_NE(root.Get(), nullptr);
    const std::vector<board::Piece*> pieces = board.GetAllPiecesOnBoard();
    ASSERT_FALSE(pieces.empty());
    for (board::Piece* piece : pieces) {
        ASSERT_NE(piece->transform(), nullptr);
        EXPECT_TRUE(piece->transform()->IsChildOf(root.Get())) << piece->gameObject()->name();
        const engine::Vector3 tile = root->TransformPoint(board.GetTilePosition(piece->TileIndex()));
        EXPECT_NEAR(piece->transform()->position().x, tile.x, 1e-2f);
        EXPECT_NEAR(piece->transform()->position().y, tile.y, 1e-2f);
    }
    board::Piece* first = pieces.front();
    const float before = first->transform()->position().y;
    shown->PanningRoot()->SetLocalPosition(engine::Vector3(0.0f, 200.0f, 0.0f));
    EXPECT_NEAR(first->transform()->position().y - before, 200.0f * shown->transform()->lossyScale().y, 1e-2f);
    shown->SetPanningPosToTargetPosition();

    shown->Close();
    FramesUntil([&] { return shown->Session() == nullptr; }, 120);
    Frames(2);
    EXPECT_EQ(root.Get(), nullptr);
}

// A rectangle whose element is gone reads as empty and hands out the fallback transform, so a
// board fitted into it later does not follow a freed element.
TEST_F(GameViewTest, BoundsWhoseElementIsGoneReadEmpty) {
    engine::GameObject* owner = engine.CreateGameObject("Owner");
    engine::GameObject* rect = engine.CreateGameObject("BoardPortraitBounds");
    auto* element = rect->AddComponent<OmbrelUI::UIElement>();
    element->SetSize(engine::Vector2(300.0f, 200.0f));
    UIElementBounds bounds(*element, *owner->transform());
    EXPECT_EQ(&bounds.ElementTransform(), rect->transform());
    EXPECT_EQ(bounds.Size(), engine::Vector2(300.0f, 200.0f));
    EXPECT_FLOAT_EQ(bounds.GetRectInWorldPos().height, 200.0f);

    engine::Object::DestroyImmediate(rect);
    EXPECT_EQ(&bounds.ElementTransform(), owner->transform());
    EXPECT_EQ(bounds.Size(), engine::Vector2::zero());
    EXPECT_FLOAT_EQ(bounds.GetRectInWorldPos().height, 0.0f);
}

// Without a cannon of the environment's the session fires through the template's: a press on the
// cannon's element through the view's UI camera, held three frames and released, shoots; a tap on
// the queue box swaps.
TEST_F(GameViewTest, TheShippedTemplatesCannonShootsAndSwapsFromTouchesThroughTheViewsCamera) {
    environment->cannon = nullptr;
    board::LevelSession& session = NewSession(Level("level-01"));
    GameView* shown = ShowShippedPastStartUp(session);
    ASSERT_NE(shown, nullptr);
    auto* gameCannon = shown->gameObject()->GetComponentInChildren<board::GameCannon>(true);
    ASSERT_NE(gameCannon, nullptr);
    ASSERT_NE(gameCannon->muzzlePivot, nullptr);
    EXPECT_EQ(session.Cannon()->AimingCannon(), gameCannon);
    engine::Camera* camera = shown->transform()->parent()->Find("ViewCamera")->gameObject()->GetComponent<engine::Camera>();
    ASSERT_NE(camera, nullptr);
    const auto touchAt = [&](engine::Vector3 world) {
        const engine::Vector3 screen = camera->WorldToScreenPoint(world);
        engine.input().SetMousePosition({screen.x, screen.y, 0.0f});
    };
    int swapped = 0;
    auto swaps = session.Cannon()->Swapped().Subscribe([&] { ++swapped; });
    engine::Vector2 fired;
    auto shots = gameCannon->Shoot().Subscribe([&](board::AimingState& aims) { fired = aims.Main().direction; });

    const int movesBefore = session.MovesUsed;
    touchAt(gameCannon->muzzlePivot->TransformPoint({60.0f, 400.0f, 0.0f}));
    engine.input().PressMouseButton(0);
    Frames(3);
    engine.input().ReleaseMouseButton(0);
    Frames(1);
    EXPECT_EQ(session.MovesUsed, movesBefore + 1);
    // Aimed from the muzzle at the touch: 60 across, 400 up.
    const engine::Vector2 expected = engine::Vector2(60.0f, 400.0f).normalized();
    EXPECT_NEAR(fired.x, expected.x, 1e-3f);
    EXPECT_NEAR(fired.y, expected.y, 1e-3f);
    FramesUntil([&] { return !session.IsTurnResolving; });

    touchAt(gameCannon->transform()->Find("QueueBox")->position());
    Tap();
    Frames(1);
    EXPECT_EQ(swapped, 1);
    EXPECT_EQ(session.MovesUsed, movesBefore + 1);
    // The view, still on screen, has let go of the level: its cannon no longer reaches the
    // level's board, and a touch on it fires nothing.
    shown->ViewDidDisappear();
    fired = engine::Vector2();
    touchAt(gameCannon->muzzlePivot->TransformPoint({60.0f, 400.0f, 0.0f}));
    engine.input().PressMouseButton(0);
    Frames(3);
    engine.input().ReleaseMouseButton(0);
    Frames(1);
    EXPECT_EQ(fired, engine::Vector2());
    shown->Close();
    FramesUntil([&] { return shown->Session() == nullptr; }, 120);
}

// Super aim lights the game cannon the session fires through: the shipped template's, or, in a
// view whose template has none, one the view makes under itself.
TEST_F(GameViewTest, SuperAimReachesTheViewsGameCannonAlsoWhenTheTemplateHasNone) {
    environment->cannon = nullptr;
    struct Case {
        const char* what;
        bool shippedTemplate;
    };
    for (const Case& c : {Case{"shipped template", true}, Case{"bare view", false}}) {
        SCOPED_TRACE(c.what);
        board::LevelSession& session = NewSession(Level("level-01"));
        GameView* shown = nullptr;
        std::shared_ptr<OmbrelUI::UIViewState> state;
        if (c.shippedTemplate) {
            OmbrelUI::UIViewManager* manager = OmbrelUI::UIViewManager::CreateInstance(nullptr, true, 10, 0.75f);
            engine.Step(kFrame);
            state = manager->ShowView<GameView>(OmbrelUI::ViewParameters{&session});
            ASSERT_TRUE(state);
            shown = dynamic_cast<GameView*>(state->View());
        } else {
            shown = &MakeView();
            ASSERT_EQ(shown->gameObject()->GetComponentInChildren<board::GameCannon>(true), nullptr);
            Show(session);
        }
        ASSERT_NE(shown, nullptr);
        auto* gameCannon = shown->gameObject()->GetComponentInChildren<board::GameCannon>(true);
        ASSERT_NE(gameCannon, nullptr);
        ASSERT_NE(session.Cannon(), nullptr);
        EXPECT_EQ(session.Cannon()->AimingCannon(), gameCannon);
        int activated = 0;
        auto listener = session.Cannon()->SuperAimActivated().Subscribe([&] { ++activated; });
        EXPECT_FALSE(gameCannon->HasSuperAim());
        shown->ActivateSuperAim();
        EXPECT_TRUE(gameCannon->HasSuperAim());
        EXPECT_EQ(activated, 1);
        shown->ViewDidDisappear();
        if (c.shippedTemplate) {
            shown->Close();
            FramesUntil([&] { return shown->Session() == nullptr; }, 120);
        } else {
            view = nullptr;
        }
    }
}

// A shot of the aimer on a shipped level: what the turn clears drifts its points and pops.
TEST_F(GameViewTest, ClearedPiecesDriftTheirPointsAndPopInSequence) {
    environment->services.sounds = std::make_shared<RecordingSounds>(log);
    environment->services.soundDatabase = NamedSoundDatabase();
    GameView& v = MakeView();
    board::LevelSession& session = NewSession(Level("level-01"));
    Show(session);
    EXPECT_EQ(log.front(), "Sounds.Music(ingameMusic,loop)");
    FramesUntil([&] { return Logged("Dialogs.Objective"); });

    auto* turn = dynamic_cast<board::TurnLogic*>(session.TurnLogic());
    ASSERT_NE(turn, nullptr);
    int scoring = 0, popSounds = 0;
    auto probe = turn->PieceCleared().Subscribe([&](board::FWPiece* piece, int points, const board::HitMark& hit) {
        scoring += gameview::ShowsDriftingPoints(points, hit.cause, false);
        popSounds += dynamic_cast<board::DeathPiece*>(piece) == nullptr && hit.cause != board::HitCause::Power;
    });
    auto& counts = effects::EffectPool::Instance->spawnCounterPerName();
    const auto spawned = [&counts](const char* name) { return counts.count(name) ? counts.at(name) : 0; };
    const int driftingBefore = spawned("DriftingPoints");
    board::GameBoard& board = *v.Board();
    float bottom = -board.GetTrimmedTop();
    if (const board::Piece* lowest = board.GetLowestPiece()) bottom = board.GetTilePosition(lowest->TileIndex()).y;
    const engine::Vector2 muzzle(0.0f, bottom - 1000.0f);
    for (int shot = 0; shot < 6 && scoring == 0 && session.IsPlaying(); ++shot) {
        log.clear();
        cannon.Fire(muzzle, board::AutoAimer(session, board, *turn).ChooseAngle(muzzle));
        FramesUntil([&] { return !session.IsTurnResolving && !turn->FloatersAreAnimating(); });
    }
    ASSERT_GT(scoring, 0) << "the aimer cleared nothing in six shots";
    EXPECT_EQ(spawned("DriftingPoints") - driftingBefore, scoring);
    EXPECT_EQ(Count("Sounds.Next(bubblePop)"), popSounds);
    EXPECT_EQ(Count("Sounds.Next(poppedByPower)"), 0);
    // The turn's end starts both pop sequences again.
    EXPECT_TRUE(Logged("Sounds.Reset(bubblePop)"));
    EXPECT_TRUE(Logged("Sounds.Reset(poppedByPower)"));
}

}  // namespace
}  // namespace gameview::testing

namespace gameview::testing {
namespace {

// Listeners of the state change (the attempt's statistics among them) see the queue as the
// winning turn left it: the first ball flies out a frame later.
TEST_F(GameViewTest, TheAftermathBeginsAFrameAfterTheSessionIsReadyForIt) {
    board::LevelSession& session = NewSession(Level("endless-01"));
    Show(session);
    FramesUntil([&] { return Logged("Dialogs.Objective"); });
    ASSERT_NE(session.BallQueue(), nullptr);
    const int balls = session.BallQueue()->BallsLeft();
    ASSERT_GT(balls, 0);
    int ballsSeen = -1;
    auto late = session.StateChanged().Subscribe([&](board::LevelSession& s) { ballsSeen = s.BallQueue()->BallsLeft(); });
    session.SetState(LevelSessionState::ReadyForAftermath);
    EXPECT_EQ(ballsSeen, balls);
    EXPECT_EQ(session.BallQueue()->BallsLeft(), balls);
    FramesUntil([&] { return session.BallQueue()->BallsLeft() < balls; }, 600);
    EXPECT_LT(session.BallQueue()->BallsLeft(), balls);
}

}  // namespace
}  // namespace gameview::testing

namespace gameview::testing {
namespace {

TEST_F(GameViewTest, TheTracerDotsTakeTheAimColourOfThePieceAboutToBeShot) {
    engine::GameObject* object = engine.CreateGameObject("GameView");
    object->AddComponent<OmbrelUI::UIElement>()->SetSize(engine::Vector2(640.0f, 960.0f));
    engine::GameObject* dotsObject = engine.CreateGameObject("TracerDots");
    dotsObject->transform()->SetParent(object->transform(), false);
    auto* dots = dotsObject->AddComponent<cannonview::CannonTracerDots>();
    view = object->AddComponent<GameView>();
    board::LevelSession& session = NewSession(Level("level-01"));
    Show(session);
    ASSERT_TRUE(dots->ColorRetriever);
    const board::PieceId next = session.GetNextPieceToShoot();
    ASSERT_EQ(next.TypeName(), "NormalPiece");
    const engine::Color aim = board::PieceContext::Current().levelVisuals->GetAimColorFromMatchColor(next.MatchFlag());
    const engine::Color colour = dots->ColorRetriever(120.0f);
    EXPECT_FLOAT_EQ(colour.r, aim.r);
    EXPECT_FLOAT_EQ(colour.g, aim.g);
    EXPECT_FLOAT_EQ(colour.b, aim.b);
}

}  // namespace
}  // namespace gameview::testing

namespace gameview::testing {
namespace {

// Frames a stand-in view stays open, run on a manual fiber; `press` taps at that frame.
int FramesOpen(engine::Engine& engine, Fibers::Coroutine view, int press = -1, int limit = 1000) {
    Fibers::Fiber fiber(std::move(view), Fibers::FiberBucket::Manual);
    int frames = 0;
    while (fiber.Step() && frames < limit) {
        if (frames == press) engine.input().PressMouseButton(0);
        engine.Step(kFrame);
        if (frames == press) engine.input().ReleaseMouseButton(0);
        ++frames;
    }
    return frames;
}

TEST_F(GameViewTest, TheStandInViewsCloseAsTheirViewsDo) {
    StandInLevelViews views;
    board::LevelSession& session = NewSession(Level("level-01"));
    Fibers::EnumeratorResult<std::optional<int>> result;
    EXPECT_NEAR(FramesOpen(engine, views.ShowLevelObjective(session, result)), 300, 1);
    EXPECT_EQ(result.value(), std::optional<int>(0));

    // Paused time does not count.
    engine::Time::SetTimeScale(0.0f);
    Fibers::EnumeratorResult<std::optional<int>> paused;
    EXPECT_EQ(FramesOpen(engine, views.ShowLevelObjective(session, paused), -1, 400), 400);
    EXPECT_FALSE(paused.value().has_value());
    engine::Time::SetTimeScale(1.0f);

    EXPECT_NEAR(FramesOpen(engine, views.ShowLevelCompleteSlideIn()), 120, 1);
    EXPECT_LE(FramesOpen(engine, views.ShowLevelCompleteSlideIn(), 10), 12);
}

// The seagull of the composition flies on the view's layer: the view installs it for the turn
// modules before the session begins them.
TEST_F(GameViewTest, TheViewInstallsTheSeagullOnItsLayerBeforeTheTurnModulesBegin) {
    board::TurnModuleContext turnModules;
    board::TurnModuleContext::Scope scope(turnModules);
    auto seagull = std::make_shared<board::SeagullServices>();
    int spawnedOnLayer = -1;
    seagull->manager = std::make_shared<board::SeagullManager>(nullptr, [] {
        board::SeagullConfig config;
        config.IsActive = true;
        return config;
    });
    seagull->spawnSeagull = [&spawnedOnLayer](const board::SeagullSetupParameters&, int layer) {
        spawnedOnLayer = layer;
        return std::shared_ptr<board::ISeagullFlight>();
    };
    environment->services.seagull = seagull;
    GameView& v = MakeView();
    v.gameObject()->SetLayer(9);
    Show(NewSession(Level("level-01")));
    EXPECT_EQ(turnModules.seagull, seagull);
    EXPECT_EQ(seagull->gameViewLayer, 9);
    // Its flight starts 15 to 60 seconds into play and asks for the effect on that layer.
    FramesUntil([&] { return spawnedOnLayer != -1; }, 60 * 90);
    EXPECT_EQ(spawnedOnLayer, 9);
    v.ViewDidDisappear();
}

// The turn modules' effects (the bonus pickup, the one-turn stamp) come from the view's effect
// pool, the stamp on the view's layer.
TEST_F(GameViewTest, TheViewGivesTheTurnModulesTheirEffectsFromThePoolOnItsLayer) {
    board::TurnModuleContext turnModules;
    board::TurnModuleContext::Scope scope(turnModules);
    GameView& v = MakeView();
    v.gameObject()->SetLayer(9);
    Show(NewSession(Level("level-01")));
    ASSERT_TRUE(turnModules.effects);
    EXPECT_EQ(turnModules.gameViewLayer, 9);
    int finished = 0;
    turnModules.effects->Spawn({board::kOneTurnBoosterStampEffect, turnModules.gameViewLayer, std::nullopt, std::nullopt},
                               [&finished] { ++finished; });
    const auto& running = effects::EffectPool::Instance->runningEffects();
    ASSERT_FALSE(running.empty());
    effects::SpawnedEffect* stamp = running.back().Get();
    ASSERT_NE(stamp, nullptr);
    EXPECT_EQ(stamp->gameObject()->name(), board::kOneTurnBoosterStampEffect);
    EXPECT_EQ(stamp->gameObject()->layer(), 9);
    FramesUntil([&] { return finished > 0; }, 120);
    EXPECT_EQ(finished, 1);
    v.ViewDidDisappear();
}

}  // namespace
}  // namespace gameview::testing
